// The undo button of a level: refused while a swipe is under way (the slide,
// a barrel's roll, the portal jump) and once the level is won or lost; a tap
// takes back one swipe, a held press goes back to the level's start, and
// neither touches the saved progress or gives the countdown back.
#include <gtest/gtest.h>

#include <string>

#include "LevelFixture.h"
#include "game/level/OnUndoButton.h"
#include "game/level/UndoHistory.h"

namespace {

using leveltest::LevelLayout;
using leveltest::Near;

class Undo : public testing::Test {
 protected:
  void Play(std::vector<std::string> board) {
    LevelLayout layout;
    layout.board = std::move(board);
    layout.heroLevel = 1;
    level.Play(7, layout);
    level.Frames(40);
  }
  bool Offered() const { return game::OnUndoButton::Offered(level.world); }
  size_t Steps() { return game::UndoHistory::Of(level.world).Steps(); }
  eng::Vec3 HeroAt() const { return level.Object("Hero").Position(); }
  // A press on the undo button held for `frames` frames, then let go.
  void HoldUndo(int frames) {
    level.PointAt(level.Object(game::names::kUndoButton));
    level.Press();
    level.Frames(frames);
    level.Release();
    level.Frames(1);
  }

  leveltest::LevelWorld level;
};

struct Moving {
  const char* name;
  const char* mover;  // what the swipe moves
  std::vector<std::string> board;
  float h, v;      // the swipe
  int framesIn;    // frames after its release, when it is still under way
  int framesDone;  // frames after which it is all over
};

// A swipe under way: undo is not offered, and a tap on the button changes nothing.
const Moving kMoving[] = {
    {"Slide", "Hero", {"#  H  .  .  .  .  #", "#  #  #  #  #  E1 #"}, 1, 0, 3, 60},
    {"BarrelRoll", "Barrel_2_1", {"#  H  R  .  .  .  #", "#  #  #  #  #  E1 #"}, 1, 0, 3, 90},
    {"PortalJump", "Hero", {"H . P _ E1", "O . . # #"}, 1, 0, 30, 400},
};

class UndoRefused : public Undo, public testing::WithParamInterface<Moving> {};

TEST_P(UndoRefused, WhileTheSwipeIsUnderWay) {
  Play(GetParam().board);
  const auto moverAt = [&] { return level.Object(GetParam().mover).Position(); };
  const eng::Vec3 start = moverAt();
  level.Swipe(GetParam().h, GetParam().v);
  level.Frames(GetParam().framesIn);
  EXPECT_EQ(Steps(), 1u);
  EXPECT_FALSE(Offered());
  EXPECT_TRUE(level.Object(game::names::kUndoButton).FindChild("shade").ActiveSelf());
  level.Tap(game::names::kUndoButton);
  level.Frames(GetParam().framesDone);
  EXPECT_FALSE(Near(moverAt(), start)) << "the tap during the swipe took it back";
  EXPECT_EQ(Steps(), 1u);
  // Once it is all over, the same tap takes it back.
  EXPECT_TRUE(Offered());
  EXPECT_FALSE(level.Object(game::names::kUndoButton).FindChild("shade").ActiveSelf());
  level.Tap(game::names::kUndoButton);
  EXPECT_TRUE(Near(moverAt(), start));
  EXPECT_EQ(Steps(), 0u);
  EXPECT_EQ(level.log.ErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Moves, UndoRefused, testing::ValuesIn(kMoving),
                         [](const auto& info) { return std::string(info.param.name); });

// A win and a defeat end the level: the button goes with the others.
TEST_F(Undo, IsGoneOnceTheLevelIsWonOrLost) {
  for (const char* row : {"#  H  .  E1  #", "#  H  .  _  E1"}) {
    Play({row});
    level.Swipe(1, 0);
    level.Frames(30);
    EXPECT_FALSE(Offered()) << row;
    EXPECT_FALSE(level.world.Find(game::names::kUndoButton)) << row;
    EXPECT_EQ(Steps(), 0u) << row;
  }
}

TEST_F(Undo, TapTakesBackOneSwipeAndHoldingGoesBackToTheStart) {
  Play({"#  #  #  #  #", "#  .  .  .  #", "#  H  .  .  #", "#  #  #  E1 #"});
  const eng::Vec3 start = HeroAt();
  level.Swipe(0, 1);
  level.Frames(30);
  const eng::Vec3 up = HeroAt();
  level.Swipe(1, 0);
  level.Frames(30);
  ASSERT_EQ(Steps(), 2u);
  const nlohmann::json saved = level.world.Prefs().ToJson();
  const float countdown = level.Timer().timer;
  level.Tap(game::names::kUndoButton);
  EXPECT_TRUE(Near(HeroAt(), up));
  EXPECT_EQ(Steps(), 1u);
  level.Swipe(1, 0);
  level.Frames(30);
  EXPECT_EQ(Steps(), 2u);
  HoldUndo(static_cast<int>(game::OnUndoButton::kHoldToStart / leveltest::kFrame) + 2);
  EXPECT_TRUE(Near(HeroAt(), start));
  EXPECT_EQ(Steps(), 0u);
  EXPECT_FALSE(Offered() && Steps() > 0);
  EXPECT_EQ(level.world.Prefs().ToJson(), saved);
  EXPECT_LE(level.Timer().timer, countdown);
  // The knight steers as before: the level is still won from here.
  level.Swipe(0, 1);
  level.Frames(30);
  level.Swipe(1, 0);
  level.Frames(30);
  level.Swipe(0, -1);
  level.Frames(30);
  EXPECT_EQ(level.Manager().numEnemy, game::GameManager::kEndSequence);
  EXPECT_EQ(level.log.ErrorCount(), 0);
}

// A language chosen after the swipe stays: the restored labels show it.
TEST_F(Undo, LeavesTheLanguageChosenSince) {
  Play({"#  #  #  #  #", "#  .  .  .  #", "#  H  .  .  #", "#  #  #  E1 #"});
  level.Swipe(0, 1);
  level.Frames(30);
  eng::GameObject label = level.Object(game::names::kSelectButton).FindChild("TXT");
  const auto text = [&] {
    return label.HasTextMesh() ? label.Text3D().text : label.UITextComponent().text;
  };
  const std::string before = text();
  level.Bridge().changeLanguageName();
  const std::string chosen = text();
  ASSERT_NE(chosen, before);
  level.Tap(game::names::kUndoButton);
  EXPECT_EQ(Steps(), 0u);
  EXPECT_EQ(text(), chosen);
}

}  // namespace
