// The runner's input scripts and its handling of scenes it cannot load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/World.h"
#include "game/Game.h"
#include "support/TempDir.h"
#include "tools/run/Runner.h"
#include "tools/run/Script.h"

namespace {

TEST(RunnerScript, ParsesCommandsAndSkipsCommentsAndBlankLines) {
  const auto commands = run::ParseScript(
      "# a level\n\nswipe right   # slide\nwait 1.5\nmessage ASSDK SDKCallBack\n"
      "message GameManager SetNewLevel int 4\nuntil-scene 2 10\n",
      "win.txt");
  // Seven lines of text give five commands: the first is only a comment and the second is empty.
  ASSERT_EQ(commands.size(), 5u);
  EXPECT_EQ(commands[0].verb, "swipe");
  EXPECT_EQ(commands[0].line, 3);
  // Arguments stay text at this stage, the 4 included, and the verb is not among them.
  EXPECT_EQ(commands[3].args, (std::vector<std::string>{"GameManager", "SetNewLevel", "int", "4"}));
}

TEST(RunnerScript, MistakesNameFileAndLine) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"jump\n", "s.txt:1: unknown command 'jump'"},
      {"wait\n", "s.txt:1: wait: wrong number of arguments"},
      {"\nwait soon\n", "s.txt:2: wait: 'soon' is not a number"},
      {"swipe north\n", "direction must be up, down, left or right"},
      {"press 10\n", "press: wrong number of arguments"},
      {"video maybe\n", "expected 'earn' or 'abandon'"},
      {"message A B int\n", "an argument kind needs a value"},
      {"message A B int x\n", "'x' is not a number"},
      {"message A B list 3\n", "argument kind must be int, float or text"},
  };
  for (const Case& c : cases) {
    try {
      run::ParseScript(c.text, "s.txt");
      // Reached only when the parser accepted the bad text; without it such a case would pass
      // unnoticed. It does not end the test, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const run::ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

TEST(Runner, UnknownSceneIsAClearErrorAndTheStoreIsUntouched) {
  run::Options options;
  options.prefsSeed = {{"level", 7}};
  run::Runner runner(options);
  // An unknown name comes back as false with the reason in Error(), not as an exception.
  EXPECT_FALSE(runner.Load("no-such-scene"));
  EXPECT_NE(runner.Error().find("unknown scene 'no-such-scene'"), std::string::npos);
  EXPECT_EQ(runner.World().Prefs().GetInt("level"), 7);
}

// The game mends a save whose furthest level names no scene and plays on; so
// does the runner, with the mend as a warning in the trace.
TEST(Runner, AMendedSaveIsAWarningAndTheRunGoesOn) {
  run::Options options;
  options.prefsSeed = {{"firstStart", 1}, {"level", 500}};
  run::Runner runner(options);
  ASSERT_TRUE(runner.Load("Start")) << runner.Error();
  runner.Run(run::ParseScript("until-scene 121 10\n", "s.txt"), "s.txt");
  EXPECT_EQ(runner.World().CurrentScene(), "121");
  EXPECT_EQ(runner.ErrorLines(), 0);
  const std::string trace = runner.Trace().dump();
  EXPECT_NE(trace.find(R"({"warning":"the saved level 500 names no level scene)"),
            std::string::npos)
      << trace.substr(0, 400);
}

// A first launch writes its five initial values and the level's first count
// in its first frame: all of it reaches the file in one save.
TEST(Runner, AFirstLaunchSavesItsFirstFrameInOneWrite) {
  rookery_test::TempDir dir;
  run::Options options;
  // The folder is new and no values are seeded, so the store starts empty, which makes this a
  // first launch.
  options.prefsFile = (dir.path() / "preferences.json").string();
  run::Runner runner(options);
  ASSERT_TRUE(runner.Load("Start")) << runner.Error();
  runner.StepFrame();
  EXPECT_EQ(runner.World().Prefs().Saves(), 1);
  // A second store opened on the same file shows what reached the disk, not what the runner holds
  // in memory.
  EXPECT_EQ(eng::Preferences(eng::MakeFileBackend(options.prefsFile)).GetInt("firstStart"), 1);
}

TEST(Runner, PlaysASceneFileAndTracesMessagesAndFields) {
  const auto dir = std::filesystem::temp_directory_path() / "rookery-runner-test";
  std::filesystem::create_directories(dir);
  const auto file = dir / "tiny.json";
  // The unnamed stream closes at the end of this statement, so the whole text is on disk before
  // the runner loads it.
  std::ofstream(file) << R"({"objects": [
    {"name": "Camera", "position": [0, 0, -10], "camera": {}},
    {"name": "Bell", "audio": {"clip": "hit"}}
  ]})";
  run::Runner runner({});
  // Load also takes the path of a scene file; the scene is then called by the file's name without
  // its extension, "tiny" below.
  ASSERT_TRUE(runner.Load(file.string())) << runner.Error();
  runner.Run(run::ParseScript("frames 2\nmessage Bell Ring text loud\n", "s"));
  const auto trace = runner.Trace();
  EXPECT_EQ(trace["final"]["scene"], "tiny");
  // Sending the message takes no frame of its own, so the count stays at the two frames stepped
  // before it.
  EXPECT_EQ(trace["final"]["frame"], 2);
  bool sawMessage = false;
  for (const auto& f : trace["frames"]) {
    for (const auto& e : f["events"]) {
      // A later message event overwrites the result of an earlier one, so the last message in the
      // trace decides.
      if (e.contains("message")) sawMessage = e["message"]["arg"] == "loud";
    }
  }
  EXPECT_TRUE(sawMessage);
  std::filesystem::remove_all(dir);
}

// The bridge's line for each host call and level select's two values are for
// the developer: the runner's trace keeps them; the console of the game (the
// default sink, as the desktop writes it) shows them in a debug build only.
TEST(Runner, DebugLinesReachTheTraceButNotAReleaseConsole) {
  const std::vector<std::string> lines = {"横幅，分组为，X", "(0, 430, 0)"};
  const nlohmann::json progress = {{"firstStart", 1}, {"level", 11}};
  {
    run::Options options;
    options.prefsSeed = progress;
    run::Runner runner(options);
    ASSERT_TRUE(runner.Load("Level")) << runner.Error();
    runner.StepFrame();
    const auto trace = runner.Trace();
    std::string traced;
    for (const auto& f : trace["frames"]) {
      for (const auto& e : f["events"]) {
        if (e.contains("log")) traced += e["log"].get<std::string>() + "\n";
      }
    }
    for (const std::string& line : lines) EXPECT_NE(traced.find(line), std::string::npos) << line;
  }
  testing::internal::CaptureStderr();
  {
    eng::World world;
    game::SetUpWorld(world, game::DefaultContentRoot());
    world.Prefs().ReplaceFromJson(progress, "progress");
    ASSERT_TRUE(world.LoadScene("Level"));
    world.Step(1.0f / 60.0f);
  }
  const std::string console = testing::internal::GetCapturedStderr();
#ifdef NDEBUG
  for (const std::string& line : lines) EXPECT_EQ(console.find(line), std::string::npos) << line;
#else
  for (const std::string& line : lines) EXPECT_NE(console.find(line), std::string::npos) << line;
#endif
}

}  // namespace
