// The programs themselves. Two copies of the game on one store: the first owns
// it, the second says in one line that the game is already running (the
// desktop game's first copy is asked to show its window) and leaves at once,
// writing nothing, so the first one's progress stays whole.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/InstanceLock.h"
#include "frontends/desktop/RunningCopy.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Finished {
  int exitCode = -1;
  std::string output;
};

// Runs a shell command line (the test's own fixed text) and collects stdout.
Finished RunProgram(const std::string& command) {
  Finished result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

#ifdef ROOKERY_RUN_PROGRAM
TEST(TwoCopies, ASecondRunnerOnTheSameStoreLeavesTheFirstOnesProgressWhole) {
  rookery_test::TempDir dir;
  const fs::path store = dir.path() / "preferences.json";
  std::ofstream(dir.path() / "play.txt") << "until-scene 1 20\nwait 600\n";
  const std::string runner = std::string(ROOKERY_RUN_PROGRAM) + " --prefs-file " + Quoted(store);

  // The first copy: a first launch that plays on for ten minutes of game time (a second or two).
  std::thread first([&] {
    const Finished done =
        RunProgram(runner + " Start " + Quoted(dir.path() / "play.txt") + " >/dev/null");
    EXPECT_EQ(done.exitCode, 0);
  });
  // It holds its lock before it writes anything: wait for its first save.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!fs::exists(store) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Its refusal, on stderr alone, with an exit status of its own.
  const Finished second = RunProgram(runner + " Start 2>&1 >/dev/null");
  first.join();

  EXPECT_EQ(second.exitCode, 4);
  EXPECT_EQ(second.output, "rookery-run: the game is already running on " + store.string() +
                               "; nothing was played\n");
  std::ifstream in(store);
  const json saved = json::parse(in);
  EXPECT_EQ(saved["firstStart"], 1);
  EXPECT_EQ(saved["level"], 1);
  EXPECT_EQ(saved["numLvlPlayer"], 1) << "only the first copy played a level";
}
#endif

#ifdef ROOKERY_DESKTOP_PROGRAM
// The desktop game locks its data folder before it opens a window, so the
// second copy needs no display to find the first one there.
TEST(TwoCopies, ASecondDesktopGameSaysTheGameIsRunningAndLeaves) {
  rookery_test::TempDir dir;
  const fs::path data = dir.path() / "rookery";
  const auto first = eng::InstanceLock::OnFolder(data.string());
  ASSERT_TRUE(first);
  std::ofstream(data / "preferences.json") << R"({"level": 6, "score": 1132})";

  const Finished second =
      RunProgram("XDG_DATA_HOME=" + Quoted(dir.path()) + " " + ROOKERY_DESKTOP_PROGRAM + " 2>&1");
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_EQ(second.output, "Rookery is already running.\n");
  std::ifstream in(data / "preferences.json");
  EXPECT_EQ(json::parse(in), json({{"level", 6}, {"score", 1132}}));
}

// Where the first copy listens, the second asks it to show its window and
// says so.
TEST(TwoCopies, ASecondDesktopGameBringsTheFirstOnesWindowToTheFront) {
  rookery_test::TempDir dir;
  const fs::path data = dir.path() / "rookery";
  const auto first = eng::InstanceLock::OnFolder(data.string());
  ASSERT_TRUE(first);
  const auto listening =
      rookery::desktop::RunningCopy::Listen(rookery::desktop::RunningCopy::SocketIn(data));
  ASSERT_TRUE(listening);

  const Finished second =
      RunProgram("XDG_DATA_HOME=" + Quoted(dir.path()) + " " + ROOKERY_DESKTOP_PROGRAM + " 2>&1");
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_EQ(second.output, "Rookery is already running: its window is brought to the front.\n");
  EXPECT_TRUE(listening->Asked());
  EXPECT_FALSE(listening->Asked()) << "one launch asks once";
}
#endif

}  // namespace
