// How a level went, kept beside the progress keys in one text key a level: a
// save without it reads as nothing yet, a later version's words survive a
// write, and a value that does not read is logged and kept aside, never lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "game/level/LevelResult.h"

namespace {

using game::LevelResult;

struct ReadCase {
  const char* stored;  // null: no key at all (a save from before results)
  int best, optimum, hints;
  const char* rest;
  bool damaged;
};

class LevelResultRead : public testing::TestWithParam<ReadCase> {};

TEST_P(LevelResultRead, ReadsWhatItCanAndKeepsTheRest) {
  const ReadCase& c = GetParam();
  eng::Preferences prefs;
  prefs.SetInt("level", 9);
  prefs.SetInt("isSkip3", 1);
  if (c.stored) prefs.SetString("result3", c.stored);
  std::vector<std::string> errors;
  const eng::Log::Sink previous = eng::Log::SetSink([&](eng::LogLevel level, const std::string& l) {
    if (level == eng::LogLevel::Error) errors.push_back(l);
  });
  LevelResult r = LevelResult::Read(prefs, 3);
  eng::Log::SetSink(previous);
  EXPECT_EQ(r.best, c.best);
  EXPECT_EQ(r.optimum, c.optimum);
  EXPECT_EQ(r.hints, c.hints);
  EXPECT_EQ(r.rest, c.rest);
  EXPECT_EQ(errors.size(), c.damaged ? 1u : 0u);
  EXPECT_EQ(prefs.GetString("result3.damaged", ""), c.damaged ? c.stored : "");

  r.hints += 1;
  r.Write(prefs, 3);
  const LevelResult again = LevelResult::Read(prefs, 3);
  EXPECT_EQ(again.hints, c.hints + 1);
  EXPECT_EQ(again.rest, c.rest) << "a later version's words are written back";
  // The progress keys stay as they were.
  EXPECT_EQ(prefs.GetInt("level"), 9);
  EXPECT_EQ(prefs.GetInt("isSkip3"), 1);
  EXPECT_EQ(prefs.Values().size(), c.damaged ? 4u : 3u);
}

INSTANTIATE_TEST_SUITE_P(Values, LevelResultRead,
                         testing::Values(ReadCase{nullptr, 0, 0, 0, "", false},
                                         ReadCase{"best=7 optimum=7 hints=1", 7, 7, 1, "", false},
                                         ReadCase{"stars=3 best=9 optimum=7 hints=0 note=x", 9, 7,
                                                  0, "stars=3 note=x", false},
                                         ReadCase{"best=x optimum=4 hints=2", 0, 4, 2, "", true},
                                         ReadCase{"best=-2 optimum=4", 0, 4, 0, "", true},
                                         ReadCase{"garbled", 0, 0, 0, "", true}));

TEST(LevelResult, OptimalOnlyOnceWonInTheSolversFewest) {
  EXPECT_FALSE((LevelResult{0, 5, 0, "", 0}).Optimal()) << "not won yet";
  EXPECT_FALSE((LevelResult{6, 5, 0, "", 0}).Optimal());
  EXPECT_FALSE((LevelResult{5, 0, 0, "", 0}).Optimal()) << "no optimum known";
  EXPECT_TRUE((LevelResult{5, 5, 0, "", 0}).Optimal());
}

TEST(LevelResult, ADamagedValueKeptAsideIsNotOverwrittenByALaterOne) {
  eng::Preferences prefs;
  const eng::Log::Sink previous = eng::Log::SetSink([](eng::LogLevel, const std::string&) {});
  prefs.SetString("result4", "best=?");
  LevelResult::Read(prefs, 4);
  prefs.SetString("result4", "hints=??");
  LevelResult::Read(prefs, 4);
  eng::Log::SetSink(previous);
  EXPECT_EQ(prefs.GetString("result4.damaged", ""), "best=?");
}

}  // namespace
