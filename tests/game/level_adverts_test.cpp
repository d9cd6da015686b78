// Interstitial pacing and the one-time rating prompt, over a run of wins,
// defeats and restarts: the counters live in the bridge across scene loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelFixture.h"

namespace {

using leveltest::LevelLayout;
using leveltest::LevelWorld;

// One run of events at a single level number, with the host calls expected from it in order.
struct PacingCase {
  const char* name;
  int level;
  const char* events;                 // W win, D defeat, R restart
  std::vector<std::string> requests;  // host calls other than the banner
};

class LevelAdvertPacing : public testing::TestWithParam<PacingCase> {
 protected:
  // Plays the level once, brings about the given ending and waits for the scene load that closes
  // it.
  void RunEvent(int number, char event) {
    LevelLayout layout;
    // With no enemies the level wins by itself. Defeat and restart need a count of 1, or the win
    // would come first.
    layout.numEnemy = event == 'W' ? 0 : 1;
    layout.delayWin = 0;
    level.Play(number, layout);
    level.Frames(1);
    if (event == 'D') level.Manager().Defeat();
    if (event == 'R') level.Tap("b_restart");
    // Taken after the ending is triggered, so that only the load at the end of its sequence stops
    // the wait.
    const size_t loads = level.journal.scenes.size();
    for (int i = 0; i < 600 && level.journal.scenes.size() == loads; ++i) level.Frames(1);
    ASSERT_GT(level.journal.scenes.size(), loads) << event << " never ended";
    // Winning level 10 loads "11", while a defeat or restart loads "10" again. The next event
    // still plays the same number, so the counters build up at one level.
    EXPECT_EQ(level.journal.scenes.back(), std::to_string(event == 'W' ? number + 1 : number));
  }
  std::vector<std::string> Requests() const {
    std::vector<std::string> out;
    for (const auto& call : level.host.Calls()) {
      if (call.method == "showInsert") out.push_back("showInsert:" + call.args.at(0));
      if (call.method == "showRateUs") out.push_back("showRateUs");
    }
    return out;
  }
  LevelWorld level;
};

TEST_P(LevelAdvertPacing, RequestsWhatTheCountersSay) {
  const PacingCase& c = GetParam();
  for (const char* e = c.events; *e; ++e) RunEvent(c.level, *e);
  EXPECT_EQ(Requests(), c.requests);
  const bool asked =
      std::find(c.requests.begin(), c.requests.end(), "showRateUs") != c.requests.end();
  // The preference reads as 1 until the prompt has been shown and 0 afterwards, which is why a
  // second win does not ask again.
  EXPECT_EQ(level.world.Prefs().GetInt("showRateUs", 1), asked ? 0 : 1);
  EXPECT_EQ(level.log.ErrorCount(), 0);
}

// Wins request "M", defeats "N" and restarts "O", each with its own counter. In "WDWD" at level 10
// the first win brings the rating prompt, the first defeat nothing, the second win "M" and the
// second defeat "N". In "RRW" the win is only the first of its kind, so no "M" follows.
INSTANTIATE_TEST_SUITE_P(
    Runs, LevelAdvertPacing,
    testing::Values(
        PacingCase{"Level3WinsAskNothing", 3, "WW", {}},
        PacingCase{"Level5AsksForARatingOnce", 5, "WW", {"showRateUs"}},
        PacingCase{"Level5DefeatsNeverAsk", 5, "DDD", {}},
        PacingCase{"Level5RestartAsksForARating", 5, "R", {"showRateUs"}},
        PacingCase{
            "Level10EverySecondWin", 10, "WWWW", {"showRateUs", "showInsert:M", "showInsert:M"}},
        PacingCase{"Level20EveryWin", 20, "WW", {"showInsert:M", "showRateUs", "showInsert:M"}},
        PacingCase{"Level6OneDefeat", 6, "D", {}},
        PacingCase{"Level10EverySecondDefeat", 10, "DD", {"showInsert:N"}},
        PacingCase{"Level25EveryRestart", 25, "R", {"showRateUs", "showInsert:O"}},
        PacingCase{"Level10RestartsDoNotCountAsWins", 10, "RRW", {"showRateUs", "showInsert:O"}},
        PacingCase{
            "Level10SeparateCounters", 10, "WDWD", {"showRateUs", "showInsert:M", "showInsert:N"}}),
    [](const testing::TestParamInfo<PacingCase>& info) { return std::string(info.param.name); });

}  // namespace
