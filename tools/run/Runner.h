#pragma once
// The headless runner: a world with the game's scenes, a preference store of
// its own, scripted input at a fixed frame time, and a JSON trace of what
// happened. rookery-run is a thin command line over it; tests drive it too.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Notifications.h"
#include "engine/World.h"
#include "game/level/Replay.h"
#include "game/platform/Host.h"
#include "tools/levelgen/DailyLevels.h"
#include "tools/run/Script.h"
#include "tools/solve/Hints.h"

namespace run {

struct Options {
  std::string contentRoot;   // empty: the game's default content folder
  nlohmann::json prefsSeed;  // initial preference store (an object), or null
  std::string prefsFile;     // a real store file to use instead (never by default)
  float frameTime = 1.0f / 60.0f;
  uint32_t seed = 1;
  std::string systemLanguage = "English";
  // "Object.Behaviour.field": reported at the end of the trace.
  std::vector<std::string> fields;
  // Same form: reported in the frame where their value changes.
  std::vector<std::string> watches;
};

class Runner : public eng::WorldObserver {
 public:
  explicit Runner(Options options);
  ~Runner() override;

  eng::World& World() { return world_; }
  // Loads a scene by name (a registered scene, or a path to a .json scene file).
  // Returns false, with the reason in Error(), when it cannot.
  bool Load(const std::string& scene);
  // Runs commands; throws ScriptError naming the line when one cannot be done.
  void Run(const std::vector<Command>& commands, const std::string& fileName = "script");
  void StepFrame();
  void StepSeconds(float seconds);

  // Plays `swipes` on the level `text` as the game plays a replay link, until
  // the replay has won or stopped (or `maxSeconds` of game time have passed).
  // True when it won; false with the reason in Error() otherwise.
  bool PlayReplay(const std::string& text, const std::vector<game::ReplaySwipe>& swipes,
                  float maxSeconds = 600);

  nlohmann::json Trace() const;  // the frames so far plus the final state
  const std::string& Error() const { return error_; }
  int ErrorLines() const { return errorLines_; }
  size_t SceneLoads() const { return sceneLoads_; }
  const game::HeadlessHost& Host() const { return host_; }

  // "Object.Behaviour.field" → its value as JSON, or null when not found.
  nlohmann::json FieldValue(const std::string& path) const;

 private:
  void OnSceneLoaded(const std::string& name) override;
  void OnSound(eng::GameObject source) override;
  void OnSpawn(eng::GameObject templ, eng::GameObject copy) override;
  void OnMessage(eng::GameObject receiver, const std::string& name,
                 const eng::MessageArgument& arg) override;
  void Event(nlohmann::json e);
  void RunOne(const Command& c, const std::string& where);
  void Swipe(const std::string& direction);
  std::optional<eng::Vec2> ScreenPointOf(const std::string& name) const;

  Options options_;
  // The services before the world, so that they outlive it.
  game::HeadlessHost host_;
  eng::Notifications::Headless notifications_;
  solve::SolverHints hints_;
  levelgen::DailyLevels daily_;
  eng::World world_;
  eng::Log::Sink previousSink_;
  nlohmann::json frames_ = nlohmann::json::array();
  nlohmann::json pending_ = nlohmann::json::array();
  std::vector<nlohmann::json> watched_;
  std::string error_;
  int errorLines_ = 0;
  size_t sceneLoads_ = 0;
};

}  // namespace run
