// The day's level in the game: opened from level select and the start screen
// for the date of the device's clock, won by the solver's solution, its result
// kept under its date with its own award while the 120 levels' progress, other
// dates' results and keys this version does not know stay as they were.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>

#include "engine/Platform.h"
#include "game/Game.h"
#include "game/level/DailyRun.h"
#include "game/level/DailyService.h"
#include "game/level/OnForLevelTimer.h"
#include "game/levelfile/LevelValidator.h"
#include "game/menus/LockedShake.h"
#include "game/scene/SceneNames.h"
#include "tools/levelgen/Daily.h"
#include "tools/run/Runner.h"
#include "tools/solve/LevelBoard.h"
#include "tools/solve/Solver.h"

namespace {

const std::string kContent = ROOKERY_SOURCE_DIR "/content";
// The day after the daily result in kSaved, so an older day's result is present in each test.
const eng::CalendarDate kToday{2027, 1, 6};

// The device's clock on the afternoon of kToday (UTC).
class Clock : public eng::Platform {
 public:
  std::chrono::system_clock::time_point Now() const override {
    // Seconds since 1970-01-01, so DayNumber must count days from there; 15 * 3600 adds 54000
    // seconds, giving 15:00. The time stands still, so the date cannot change however many frames
    // a script runs.
    return std::chrono::system_clock::time_point(
        std::chrono::seconds(kToday.DayNumber() * 86400 + 15 * 3600));
  }
};

std::unique_ptr<run::Runner> Started(const std::string& scene, nlohmann::json prefs) {
  run::Options o;
  o.contentRoot = kContent;
  o.prefsSeed = std::move(prefs);
  auto runner = std::make_unique<run::Runner>(o);
  // Set before Load, so the scene already sees this date while it starts.
  runner->World().SetPlatform(std::make_unique<Clock>());
  // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
  // function that returns one.
  EXPECT_TRUE(runner->Load(scene)) << runner->Error();
  runner->Run(run::ParseScript("frames 10", "settle"));
  return runner;
}

// The runner script that plays the solver's shortest win of `text`.
std::string Winning(const std::string& text) {
  const auto checked = game::levelfile::CheckLevel(text, "daily.txt");
  std::string error;
  // The text must be a level that the checker accepts and the solver can win; the result is used
  // without a further test.
  const solve::Solution s = solve::Solve(*solve::BoardFromLevel(checked.file, error));
  std::ostringstream out;
  out << "frames 45\n";
  for (const solve::Step& step : s.steps) {
    if (step.wait > 0) out << "frames " << step.wait << "\n";
    out << "swipe " << solve::DirWord(step.dir) << "\n";
    // Waits out the whole move before the next swipe. A step with wait 0, travel 12 and settle 3
    // becomes the swipe and then "frames 15".
    out << "frames " << step.travel + step.settle << "\n";
  }
  // The win leads back to level select, so the script ends there, with two frames for the scene to
  // start.
  out << "until-scene " << game::scenes::kLevelSelect << " 20\nframes 2\n";
  return out.str();
}

// Holds numbers and text only, since the loop that reads it back picks GetInt or GetString by the
// value's type.
const nlohmann::json kSaved = {{"firstStart", 1},
                               {"level", 7},
                               {"score", 1234},
                               {"curSkin", 1},
                               {"result3", "best=4 optimum=4 hints=0"},
                               {"daily2027-01-05", "best=6 optimum=5 hints=0 score=500 stars=2"},
                               {"laterKey", "kept"}};

TEST(DailyPlay, WonFromLevelSelectKeepsItsResultApartFromTheProgress) {
  const auto daily = levelgen::MakeDaily(kToday);
  ASSERT_TRUE(daily);
  const auto runner = Started(game::scenes::kLevelSelect, kSaved);
  eng::World& world = runner->World();
  ASSERT_TRUE(world.Find(game::names::kTodayButton));
  // Yesterday's result is already saved, so the mark must go by today's date and not by the
  // presence of any daily result.
  EXPECT_FALSE(world.Find(game::names::kTodayButton).FindChild("done").ActiveSelf());
  runner->Run(run::ParseScript("tap b_today\nframes 5", "open"));
  ASSERT_EQ(world.CurrentScene(), game::scenes::kDailyLevel);
  // Compares the level the game opened with one made separately from the same date.
  EXPECT_EQ(game::DailyRun::Of(world).text, daily->text);
  const auto* timer = world.Find("forLevelTimer").Get<game::OnForLevelTimer>();
  EXPECT_EQ(timer->level, game::OnForLevelTimer::DailyNumber(kToday));
  EXPECT_GT(timer->timer, 100) << "the day's level counts down";

  runner->Run(run::ParseScript(Winning(daily->text), "win"));
  ASSERT_EQ(world.CurrentScene(), game::scenes::kLevelSelect);
  eng::Preferences& prefs = world.Prefs();
  const game::LevelResult result = game::LevelResult::Read(prefs, "daily2027-01-06");
  // The script plays a shortest solution, so the swipes used equal the optimum.
  EXPECT_EQ(result.best, daily->optimum);
  EXPECT_EQ(result.optimum, daily->optimum);
  EXPECT_GT(result.score, 200);
  EXPECT_TRUE(world.Find(game::names::kTodayButton).FindChild("done").ActiveSelf());
  // Covers the score too: 1234 must still be 1234, so the day's award is not added to it.
  for (const auto& [key, value] : kSaved.items()) {
    if (value.is_number()) {
      EXPECT_EQ(prefs.GetInt(key), value.get<int>()) << key;
    } else {
      EXPECT_EQ(prefs.GetString(key, ""), value.get<std::string>()) << key;
    }
  }
  // Keys of this form belong to numbered levels, like result3 above; none may appear for a level
  // 0.
  EXPECT_FALSE(prefs.Has("isSkip0"));
  EXPECT_FALSE(prefs.Has("result0"));
}

TEST(DailyPlay, ADefeatTriesTheSameDaysLevelAgainAndTheCountdownGoesOn) {
  const auto runner = Started(game::kStartScene, kSaved);
  eng::World& world = runner->World();
  runner->Run(run::ParseScript("tap b_today\nframes 60", "open"));
  ASSERT_EQ(world.CurrentScene(), game::scenes::kDailyLevel);
  // Copies the value and not the pointer, since loading the scene again replaces its objects.
  const float left = world.Find("forLevelTimer").Get<game::OnForLevelTimer>()->timer;
  // Sends the defeat directly, so the test does not depend on a losing move in this day's level.
  world.Find(game::names::kGameManager).SendMessage(game::messages::kDefeat);
  runner->Run(run::ParseScript("frames 150", "lost"));
  EXPECT_EQ(world.CurrentScene(), game::scenes::kDailyLevel);
  // The timer is looked up afresh and must show less than before the defeat: time spent on a lost
  // attempt is not given back.
  EXPECT_LT(world.Find("forLevelTimer").Get<game::OnForLevelTimer>()->timer, left);
  // Only a win is kept, so the date still has no entry.
  EXPECT_FALSE(world.Prefs().Has("daily2027-01-06"));
  EXPECT_EQ(world.Prefs().GetInt("level"), 7);
}

TEST(DailyPlay, WithoutADayLevelTheButtonShakesAndNothingLoads) {
  const auto runner = Started(game::scenes::kLevelSelect, kSaved);
  eng::World& world = runner->World();
  // Withdrawn after the scene has loaded, so the button is there and the tap itself meets the lack
  // of a service.
  world.LendService<game::DailyService>(nullptr);
  runner->Run(run::ParseScript("tap b_today\nframes 3", "open"));
  EXPECT_EQ(world.CurrentScene(), game::scenes::kLevelSelect);
  // The component on the button is the evidence of the shake, looked for three frames after the
  // tap.
  EXPECT_TRUE(world.Find(game::names::kTodayButton).Get<game::LockedShake>());
}

}  // namespace
