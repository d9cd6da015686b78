// The shared command line: help and version exit 0 on standard output, and
// every mistake names the option and the bad value and exits 2.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/CommandLine.h"

namespace {

// What one parse leaves behind: no status means the tool goes on, a status is its exit code.
struct Outcome {
  std::optional<int> status;
  std::string out, err;
};

// Builds a new command line for each call, so no value carries over from one case to the next.
Outcome ParseWith(std::vector<std::string> args) {
  eng::CommandLine line("tool", "A tool.");
  int frames = 1;
  float dt = 0.5f;
  uint32_t seed = 0;
  std::string scene;
  line.Options().add_option("SCENE", scene)->required();
  line.Options().add_option("--frames", frames)->check(eng::WholeNumber(1, 1000));
  line.Options().add_option("--dt", dt)->check(eng::NumberAbove(0, 1));
  line.Options().add_option("--seed", seed)->check(eng::WholeNumber(0, UINT32_MAX));
  // The first argument is the program's name. It must go in before the pointers are taken, since
  // inserting moves the strings and would leave earlier pointers dangling.
  args.insert(args.begin(), "tool");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  Outcome outcome;
  outcome.status = line.Parse(static_cast<int>(argv.size()), argv.data(), out, err);
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

TEST(CommandLine, GoodValuesGoOn) {
  // 1000 and 4294967295 are the upper limits themselves, so both bounds are inclusive; the 7 fills
  // SCENE.
  const Outcome o = ParseWith({"--frames", "1000", "--dt", "0.25", "--seed", "4294967295", "7"});
  EXPECT_FALSE(o.status.has_value()) << o.err;
  EXPECT_EQ(o.err, "");
}

TEST(CommandLine, HelpAndVersionPrintToStandardOutput) {
  for (const char* flag : {"--help", "-h", "--version"}) {
    // SCENE is required and absent here, yet these flags must still end with status 0.
    const Outcome o = ParseWith({flag});
    EXPECT_EQ(o.status, 0) << flag;
    EXPECT_EQ(o.err, "") << flag;
    // Stops the test on empty output, because back() on an empty string is undefined.
    ASSERT_FALSE(o.out.empty()) << flag;
    EXPECT_EQ(o.out.back(), '\n') << flag;
  }
  EXPECT_EQ(ParseWith({"--version"}).out, eng::VersionLine("tool") + "\n");
  EXPECT_NE(ParseWith({"--help"}).out.find("--frames"), std::string::npos);
}

TEST(CommandLine, MistakesNameTheOptionAndTheValue) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> named;  // each must appear in the message
  };
  // Several values sit just past a limit: 0 frames where 1 is the least, seed 4294967296 where
  // 4294967295 is the most, and dt 0, which is itself excluded. The last case passes nothing and
  // so lacks SCENE.
  const Case cases[] = {
      {{"--frames", "abc", "7"}, {"--frames", "'abc'", "1 to 1000"}},
      {{"--frames", "0", "7"}, {"--frames", "'0'"}},
      {{"--frames", "12abc", "7"}, {"--frames", "'12abc'"}},
      {{"--frames", "99999999999999999999", "7"}, {"--frames", "'99999999999999999999'"}},
      {{"--frames", "1.5", "7"}, {"--frames", "'1.5'"}},
      {{"--seed", "-1", "7"}, {"--seed", "'-1'"}},
      {{"--seed", "4294967296", "7"}, {"--seed", "'4294967296'"}},
      {{"--dt", "abc", "7"}, {"--dt", "'abc'"}},
      {{"--dt", "0", "7"}, {"--dt", "'0'", "above 0"}},
      {{"--dt", "-1", "7"}, {"--dt", "'-1'"}},
      {{"--dt", "nan", "7"}, {"--dt", "'nan'"}},
      {{"--dt", "inf", "7"}, {"--dt", "'inf'"}},
      {{"--dt", "2", "7"}, {"--dt", "'2'", "at most 1"}},
      {{"--bogus", "7"}, {"--bogus"}},
      {{"7", "8"}, {"8"}},
      {{"7", "--frames"}, {"--frames"}},
      {{}, {"SCENE"}},
  };
  for (const Case& c : cases) {
    const Outcome o = ParseWith(c.args);
    std::string shown;
    // The joined arguments tell which case failed, as all of them run in one test.
    for (const std::string& a : c.args) shown += a + " ";
    EXPECT_EQ(o.status, 2) << shown;
    EXPECT_EQ(o.out, "") << shown;
    // A search from the end limited to position 0 can match only at the start, so the message must
    // begin with the tool's name.
    EXPECT_EQ(o.err.rfind("tool: ", 0), 0u) << shown << "-> " << o.err;
    EXPECT_EQ(o.err.back(), '\n') << shown;
    for (const std::string& word : c.named)
      EXPECT_NE(o.err.find(word), std::string::npos) << shown << "-> " << o.err;
  }
}

}  // namespace
