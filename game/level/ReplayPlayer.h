#pragma once
// A replay in the level, on the object "hintGiver": the swipes of a replay
// link played back by themselves, each as soon as the hero stands ready (and a
// barrel has come to rest), after its recorded wait where a guard walks and a
// short pause elsewhere so that the eye can follow. The bar "replayBar" shows
// how far it has come and holds pause and step. A replay that wins ends as the
// level does, and the level then starts again for the player with "try it
// yourself"; one that loses, or runs out of swipes before the win, says so and
// stops there. The state belongs to the world (ReplayRun), so the level's
// restart after the win knows a replay was shown.
#include <cstdint>
#include <vector>

#include "engine/ContentSource.h"
#include "engine/TypeInfo.h"
#include "game/level/Replay.h"

namespace game {

struct ReplayRun {
  enum class Stage { None, Playing, Won, Diverged };
  Stage stage = Stage::None;
  Stage ended = Stage::None;  // how the last replay ended: Won, Diverged (or None yet)
  std::vector<ReplaySwipe> swipes;
  size_t next = 0;  // the next swipe to play
  bool paused = false;
  bool stepOnce = false;

  static ReplayRun& Of(eng::World& world);
  // Plays `swipes` from the next level scene loaded on.
  void Begin(std::vector<ReplaySwipe> swipesToPlay);
  void End(Stage how) { stage = ended = how; }
  bool Playing() const { return stage == Stage::Playing; }
};

class ReplayPlayer : public eng::BehaviourOf<ReplayPlayer> {
 public:
  static constexpr const char* kTypeName = "ReplayPlayer";
  static void Describe(eng::TypeInfo<ReplayPlayer>& t);

  // Seconds between two swipes where no guard walks.
  static constexpr float kPace = 0.4f;

  // Checks `text` and plays `swipes` on it as the custom level, apart from the
  // progress; returns the check's report (empty when the replay started).
  static std::string Play(eng::World& world, const std::string& text,
                          std::vector<ReplaySwipe> swipes);
  // The level text of a numbered level, for a replay that names it; empty
  // with `error` set when there is none.
  static std::string LevelText(const eng::ContentSource& content, int level, std::string& error);

  void Start() override;
  void Update() override;

  // The bar's buttons (through the level manager).
  void Pause();
  void Step();

 private:
  void ShowBar(bool shown, bool buttons);
  void Say(const char* key, const std::string& suffix);

  double readyAt_ = -1;  // game time since the hero has stood ready, or -1
};

}  // namespace game
