// How the camera frames every shipped level at three screen shapes (a tall
// phone, a portrait screen, the 3:4 picture of a landscape one): a board lies
// wholly on the screen, except a thin one whose cells would then be smaller
// than the first level's; that one shows cells at least as large as the first
// level's, opens on its far rows and follows the hero to the near ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/World.h"
#include "game/Game.h"
#include "game/board/PieceRules.h"
#include "game/level/ScreenFit.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Seen {
  // The smallest side of a cell in view, in pixels: wholly on the screen and
  // below the top bar and the level progress, in the top 30% of it.
  float smallest = 1e9f;
  bool whole = true;  // every cell's corners are on the screen
};

// What the main camera shows of the board's cells.
Seen Cells(eng::World& w, const game::ScreenFit& board) {
  const eng::Vec2 screen = w.GetInput().screenSize;
  const float h = game::kCellSize / 2;
  Seen seen;
  for (int c = 0; c < board.columns; ++c) {
    for (int r = 0; r < board.rows; ++r) {
      const eng::Vec3 at(game::kCellSize * static_cast<float>(c), 0,
                         game::kCellSize * static_cast<float>(r));
      const auto nearLeft = w.WorldToScreen(at + eng::Vec3(-h, 0, -h));
      const auto nearRight = w.WorldToScreen(at + eng::Vec3(h, 0, -h));
      const auto farLeft = w.WorldToScreen(at + eng::Vec3(-h, 0, h));
      const auto farRight = w.WorldToScreen(at + eng::Vec3(h, 0, h));
      bool inside = true;
      for (const auto& p : {nearLeft, nearRight, farLeft, farRight})
        inside = inside && p && p->x >= 0 && p->y >= 0 && p->x <= screen.x && p->y <= screen.y;
      seen.whole = seen.whole && inside;
      if (!inside || farLeft->y < 0.3f * screen.y) continue;
      seen.smallest = std::min({seen.smallest, glm::distance(*nearLeft, *nearRight),
                                glm::distance(*nearLeft, *farLeft)});
    }
  }
  return seen;
}

// A shipped level on a screen of the given shape.
struct LevelOnScreen {
  // Loads the level and lets its first half second pass.
  const game::ScreenFit& Open(int level, eng::Vec2 shape) {
    game::SetUpWorld(w, std::string(ROOKERY_SOURCE_DIR) + "/content");
    w.GetInput().screenSize = shape;
    w.Prefs().SetInt("firstStart", 1);
    w.Prefs().SetInt("level", 120);
    EXPECT_TRUE(w.LoadScene(std::to_string(level)));
    Seconds(0.5f);
    return *w.FindObjectOfType<game::ScreenFit>();
  }
  void Seconds(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) w.Step(kFrame);
  }
  bool HeroInView() {
    const auto at = w.WorldToScreen(w.Find("Hero").Position());
    const eng::Vec2 screen = w.GetInput().screenSize;
    return at && at->x > 0 && at->y > 0 && at->x < screen.x && at->y < screen.y;
  }
  eng::World w;
};

class Framing : public testing::TestWithParam<eng::Vec2> {};

TEST_P(Framing, ThinBoardsKeepTheFirstLevelsCellsAndTheRestShowWhole) {
  LevelOnScreen level1;
  const float first = Cells(level1.w, level1.Open(1, GetParam())).smallest;
  int following = 0;
  for (int level = 1; level <= 120; ++level) {
    LevelOnScreen one;
    const game::ScreenFit& board = one.Open(level, GetParam());
    const Seen seen = Cells(one.w, board);
    if (seen.whole) {
      const bool thin = board.rows >= 3 * board.columns;
      EXPECT_TRUE(!thin || seen.smallest >= first)
          << "level " << level << ": cells of " << seen.smallest << " px, the first level's "
          << first;
      continue;
    }
    ++following;
    EXPECT_GE(seen.smallest, first) << "level " << level << " shown in part";
    // It opens on the far rows, away from the hero, then finds him.
    EXPECT_FALSE(one.HeroInView()) << "level " << level;
    one.Seconds(3);
    EXPECT_TRUE(one.HeroInView()) << "level " << level;
    EXPECT_GE(Cells(one.w, board).smallest, first) << "level " << level;
  }
  EXPECT_LE(following, 1) << "only the long strip of level 5 is shown in part";
}

INSTANTIATE_TEST_SUITE_P(Shapes, Framing,
                         testing::Values(eng::Vec2(780, 1688), eng::Vec2(1080, 1920),
                                         eng::Vec2(810, 1080)),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
