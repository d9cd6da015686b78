// The level timer (a countdown on the furthest level that outlives the scene),
// the score award at a win and its count-up, and the level badges.
#include <gtest/gtest.h>

#include <string>

#include "LevelFixture.h"
#include "game/Game.h"
#include "game/board/PieceRules.h"
#include "game/level/OnPlayerStar.h"

namespace {

using leveltest::Journal;
using leveltest::kFrame;
using leveltest::LevelLayout;
using leveltest::LevelWorld;

LevelLayout Playing() {
  LevelLayout layout;
  layout.numEnemy = 1;
  layout.delayWin = 0;
  return layout;
}

class LevelTimer : public testing::Test {
 protected:
  std::string Shown() { return level.Object("levelTimer").Text3D().text; }
  void Win() {
    level.Manager().numEnemy = 0;
    level.Frames(1);
  }
  LevelWorld level;
};

TEST_F(LevelTimer, FurthestLevelCountsDownFrom120) {
  level.world.Prefs().SetInt("level", 7);
  level.Play(7, Playing());
  level.Frames(1);
  EXPECT_EQ(Shown(), "119");
  EXPECT_NEAR(level.Timer().timer, 120 - kFrame, 1e-4f);
  level.Seconds(10);
  EXPECT_EQ(Shown(), "109");
}

// Its countdown starts at 0: the text is set to "0" and removed in the first frame.
TEST_F(LevelTimer, EarlierLevelHasNoCountdownAndAwardsNothing) {
  level.world.Prefs().SetInt("level", 9);
  level.Play(3, Playing());
  level.Frames(1);
  EXPECT_EQ(level.Timer().timer, 0);
  EXPECT_FALSE(level.world.Find("levelTimer"));
  Win();
  EXPECT_EQ(Journal::Count(level.journal.messages, "scoreLevel:SetScore"), 0);
}

// A defeat 30 s in: the countdown runs on through the end sequence and the
// reload, and the retry continues from there.
TEST_F(LevelTimer, CarriesOverDefeatsOfTheSameLevel) {
  level.world.Prefs().SetInt("level", 7);
  level.Play(7, Playing());
  level.Seconds(30);
  level.Manager().Defeat();
  const size_t loads = level.journal.scenes.size();
  while (level.journal.scenes.size() == loads) level.Frames(1);
  level.Frames(1);
  const float left = level.Timer().timer;
  EXPECT_LT(left, 89);
  EXPECT_GT(left, 87);
  EXPECT_EQ(Shown(), std::to_string(static_cast<int>(left)));
}

TEST_F(LevelTimer, AnotherLevelAndBackStartsAgainAt120) {
  level.world.Prefs().SetInt("level", 7);
  level.Play(7, Playing());
  level.Seconds(5);
  level.Play(3, Playing());
  level.Frames(1);
  EXPECT_EQ(level.Timer().timer, 0);
  level.Play(7, Playing());
  level.Frames(1);
  EXPECT_EQ(Shown(), "119");
}

// 45.7 s left awards 200 + 319.9 with the fraction dropped; the saved score
// rises at once, the display counts up at 1000 a second, the countdown drains
// at 80 times its speed.
TEST_F(LevelTimer, WinTurnsTheSecondsLeftIntoTheAward) {
  level.world.Prefs().SetInt("level", 7);
  level.world.Prefs().SetInt("score", 1000);
  level.Play(7, Playing());
  level.Frames(1);
  level.Timer().timer = 45.7f;  // the level manager notices the win before the frame drains it
  Win();
  const auto& award = *level.Object("scoreLevel").Get<game::OnTextScoreAfterLevel>();
  EXPECT_EQ(award.score, 519);
  EXPECT_EQ(level.world.Prefs().GetInt("score"), 1519);
  EXPECT_EQ(level.Timer().speed, 80);
  level.Seconds(0.25f);
  const int counted = std::stoi(level.Object("scoreLevel").Text3D().text);
  EXPECT_NEAR(counted, 250, 20);
  EXPECT_EQ(level.Object("t_curScore").Text3D().text, std::to_string(1000 + counted));
  level.Seconds(0.4f);
  EXPECT_EQ(level.Object("scoreLevel").Text3D().text, "519");
  EXPECT_EQ(level.Object("t_curScore").Text3D().text, "1519");
  EXPECT_EQ(level.Timer().timer, 0) << "45.7 s drain in 0.57 s";
  EXPECT_FALSE(level.world.Find("levelTimer"));
}

// The countdown running out in play says so: its pill red for the last ten
// seconds, then a sound and a flash where it stood. A win's drain and an
// earlier level's empty countdown run out without a word.
struct TimeUpCase {
  const char* name;
  int played;  // the furthest level is 7
  bool win;
  bool cue;
};

class LevelTimeUp : public LevelTimer, public testing::WithParamInterface<TimeUpCase> {};

TEST_P(LevelTimeUp, OnlyTimeRunningOutInPlayIsCued) {
  const TimeUpCase& c = GetParam();
  level.world.Prefs().SetInt("level", 7);
  level.Play(c.played, Playing());
  level.Frames(1);
  if (c.played == 7) {
    level.Timer().timer = 10.5f;
    level.Frames(1);
    const auto pill = [&] { return level.Object("levelTimer").FindChild("pill").Sprite().color; };
    EXPECT_LT(pill().r, 0.5f) << "blue above ten seconds";
    level.Seconds(0.6f);
    EXPECT_GT(pill().r, 0.5f) << "red in the last ten";
    level.Timer().timer = 0.3f;
  }
  if (c.win) Win();
  level.journal.sounds.clear();
  level.Seconds(0.5f);
  EXPECT_EQ(Journal::Count(level.journal.sounds, "s_timeUp"), c.cue ? 1 : 0);
  EXPECT_EQ(static_cast<bool>(level.world.Find("timeUp")), c.cue);
  level.Seconds(1.0f);
  EXPECT_FALSE(level.world.Find("timeUp")) << "the flash goes by itself";
  EXPECT_EQ(level.Timer().timer, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelTimeUp,
                         testing::Values(TimeUpCase{"RunsOutInPlay", 7, false, true},
                                         TimeUpCase{"DrainedByAWin", 7, true, false},
                                         TimeUpCase{"EarlierLevel", 3, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// At a low frame rate one step of the count-up is large; the shown award and
// total rise to their targets and never past them.
TEST_F(LevelTimer, TheCountUpNeverPassesTheAwardAtLowFrameRates) {
  level.world.Prefs().SetInt("score", 100);
  level.Play(7, Playing());
  level.Frames(1);
  eng::GameObject award = level.Object("scoreLevel");
  award.SendMessage("SetScore", 950);
  int last = 0;
  for (int frame = 0; frame < 12; ++frame) {
    level.world.Step(1.0f / 7);
    const int counted = std::stoi(award.Text3D().text);
    EXPECT_GE(counted, last);
    EXPECT_LE(counted, 950);
    EXPECT_EQ(level.Object("t_curScore").Text3D().text, std::to_string(100 + counted));
    last = counted;
  }
  EXPECT_EQ(last, 950);
}

struct LargeAward {
  int32_t before, award, total;
};

class LevelLargeAward : public testing::TestWithParam<LargeAward> {
 protected:
  LevelWorld level;
};

// A total past the largest 32-bit number stays there instead of wrapping to a
// negative score, saved and shown alike.
TEST_P(LevelLargeAward, TheTotalStopsAtTheLargestNumber) {
  const LargeAward& c = GetParam();
  level.world.Prefs().SetInt("score", c.before);
  level.Play(7, Playing());
  level.Frames(1);
  eng::GameObject award = level.Object("scoreLevel");
  award.SendMessage("SetScore", c.award);
  EXPECT_EQ(level.world.Prefs().GetInt("score"), c.total);
  auto& countUp = *award.Get<game::OnTextScoreAfterLevel>();
  countUp.timer = static_cast<float>(c.award) - 100;  // skip most of a long count
  level.Seconds(0.5f);
  EXPECT_EQ(award.Text3D().text, std::to_string(c.award));
  EXPECT_EQ(level.Object("t_curScore").Text3D().text, std::to_string(c.total));
}

INSTANTIATE_TEST_SUITE_P(Totals, LevelLargeAward,
                         testing::Values(LargeAward{2147483000, 1000, 2147483647},
                                         LargeAward{0, 2147483647, 2147483647},
                                         LargeAward{5, 2147483647, 2147483647},
                                         LargeAward{2147482647, 1000, 2147483647}));

TEST_F(LevelTimer, WithoutItsTextTheCountdownIsFrozen) {
  level.world.Prefs().SetInt("level", 7);
  LevelLayout layout = Playing();
  layout.levelTimerText = false;
  level.Play(7, layout);
  level.Seconds(2);
  EXPECT_EQ(level.Timer().timer, 120);
  Win();
  EXPECT_EQ(level.Object("scoreLevel").Get<game::OnTextScoreAfterLevel>()->score, 1040);
}

struct BadgeCase {
  int level;
  bool s1, s2, s3;
};

class LevelBadge : public testing::TestWithParam<BadgeCase> {
 protected:
  LevelWorld level;
};

TEST_P(LevelBadge, KeepsTheStarOfTheLevelAndFollowsThePiece) {
  const BadgeCase& c = GetParam();
  LevelLayout layout = Playing();
  layout.heroLevel = c.level;
  level.Play(3, layout);
  level.Frames(1);
  eng::GameObject badge = level.Object("HeroStars");
  EXPECT_EQ(static_cast<bool>(badge.FindChild("s1")), c.s1);
  EXPECT_EQ(static_cast<bool>(badge.FindChild("s2")), c.s2);
  EXPECT_EQ(static_cast<bool>(badge.FindChild("s3")), c.s3);
  level.Object("Hero").SetPosition({3, 0, 4});
  level.Frames(1);
  EXPECT_EQ(badge.Position(), eng::Vec3(3, 0, 4));
  level.world.Destroy(level.Object("Hero"));
  level.Frames(2);
  EXPECT_FALSE(badge) << "a badge goes one frame after its piece";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelBadge,
                         testing::Values(BadgeCase{0, true, false, false},
                                         BadgeCase{1, false, true, false},
                                         BadgeCase{2, false, false, true},
                                         BadgeCase{3, true, true, true}));

// Seen from each shipped level's camera on a phone, the lowest star row of
// every badge stands straight over its own piece, within a third of a cell of
// the point above it at the row's height, not up over the cell behind: the
// badge plainly belongs to the piece under it.
TEST(LevelBadges, EveryBadgeStandsOverItsOwnPiece) {
  for (int number = 1; number <= 120; ++number) {
    eng::World w;
    game::SetUpWorld(w, std::string(ROOKERY_SOURCE_DIR) + "/content");
    w.GetInput().screenSize = {780, 1688};
    w.Prefs().SetInt("firstStart", 1);
    w.Prefs().SetInt("level", 120);
    ASSERT_TRUE(w.LoadScene(std::to_string(number)));
    for (int i = 0; i < 3; ++i) w.Step(kFrame);
    for (const eng::GameObject& o : w.AllObjects()) {
      const auto* badge = o.Get<game::OnPlayerStar>();
      if (!badge || !badge->target || o.ChildCount() == 0) continue;
      const eng::Vec3 at = o.Child(0).Position();
      const eng::Vec3 over(badge->target.Position().x, at.y, badge->target.Position().z);
      const auto row = w.WorldToScreen(at);
      const auto head = w.WorldToScreen(over);
      const auto beside = w.WorldToScreen(over + eng::Vec3(game::kCellSize, 0, 0));
      ASSERT_TRUE(row && head && beside);
      const float cell = glm::distance(*head, *beside);
      EXPECT_LT(glm::distance(*row, *head), cell / 3)
          << "level " << number << ": " << o.Name() << " stands " << glm::distance(*row, *head)
          << " px from over its piece, a cell being " << cell;
    }
  }
}

}  // namespace
