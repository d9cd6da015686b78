#pragma once
// The soak: the headless game played by random input for a long time. Play is
// split into episodes, each a fresh launch (a new world from the start-up
// scene) with a store seeded to open one level, so that the episodes together
// visit every level. Every frame is checked:
//   - no error line in the engine's log;
//   - the object count stays bounded, both within a scene and across its loads;
//   - the saved "level" never decreases;
//   - wherever the hero's slide ends, he stands on a cell centre (cells are 5
//     units; he starts on one);
//   - once a swipe in a level has come to rest, the solver's model, asked what
//     that swipe does from the board before it, agrees with the game
//     (ModelGuard.h);
//   - an undo after the soak's own swipes gives back the board before the
//     last one;
//   - the input keeps having effects: half a minute of game time without a
//     slide, a scene load, an object made or removed, a sound or a host call
//     means the game (or the soak's own play) is stuck.
// Random choices come from one seed; each episode's own seed is derived from
// it and the episode's number, so one episode replays alone.
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace soak {

struct Options {
  uint64_t seed = 20240611;
  uint64_t frames = 1000000;      // in all
  uint64_t episodeFrames = 6000;  // one launch: 100 s of play at 60 frames a second
  // Replays just this episode (its frames are episodeFrames) when set.
  int64_t onlyEpisode = -1;
  std::string contentRoot;  // empty: the game's own
  // The levels episodes open, in turn; empty: every level file in content/levels.
  std::vector<int> levels;
  // Fills the world's scene registry; by default the game's scenes.
  std::function<void(eng::World&, const std::string& contentRoot)> registerScenes;
  std::string startScene = "Start";
  size_t maxFailures = 1;  // stops after this many
  // When set, every input played and every scene loaded is written here, a line each.
  std::ostream* trace = nullptr;
};

struct Failure {
  uint64_t episode = 0;
  uint64_t frame = 0;  // within the episode
  std::string scene;
  std::string what;
};

struct Result {
  uint64_t frames = 0;
  uint64_t episodes = 0;
  uint64_t sceneLoads = 0;
  uint64_t slides = 0;                      // finished slides of the hero, each one checked
  uint64_t modelChecks = 0;                 // swipes the solver's model was asked about
  uint64_t undoChecks = 0;                  // undos held to the board before their swipe
  std::map<std::string, uint64_t> actions;  // how often each kind of input was played
  std::map<std::string, uint64_t> hostCalls;
  std::set<std::string> scenes;  // every scene that loaded
  size_t peakObjects = 0;
  std::vector<Failure> failures;
  bool Ok() const { return failures.empty(); }
};

Result Run(const Options& options);

// The seed of episode `index` of a soak started with `seed`.
uint64_t EpisodeSeed(uint64_t seed, uint64_t index);

}  // namespace soak
