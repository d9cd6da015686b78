/*
 * Refits the level when the screen size or the arrow buttons' lift differs from the values last
 * fitted. FrameBoard supplies the view, and Follow moves the camera with it while only part of the
 * board shows.
 */
#include "game/level/ScreenFit.h"

#include <algorithm>

#include "engine/World.h"
#include "game/board/PieceRules.h"
#include "game/scene/SceneNames.h"

namespace game {

void ScreenFit::Describe(eng::TypeInfo<ScreenFit>& t) {
  t.Field("columns", &ScreenFit::columns)
      .Field("rows", &ScreenFit::rows)
      .Field("hint", &ScreenFit::hint);
}

void ScreenFit::Start() {
  fitted_ = world().GetInput().screenSize;
  lift_ = levelfile::ArrowsLift(world());
  if (columns > 0 && rows > 0) {
    view_ = levelfile::FrameBoard(world(), columns, rows, hint);
    // With 20 rows and 8 in view this is 19 - 3.5 = 15.5 cells from the near row's centre.
    viewZ_ = kCellSize * static_cast<float>(rows - 1) -
             kCellSize * static_cast<float>(view_.rowsInView - 1) / 2;
  }
}

void ScreenFit::Fit() {
  if (columns > 0 && rows > 0) {
    view_ = levelfile::FrameBoard(world(), columns, rows, hint);
  } else {
    levelfile::FitBars(world());
  }
}

void ScreenFit::Follow() {
  const float half = kCellSize * static_cast<float>(view_.rowsInView - 1) / 2;
  const float farthest = kCellSize * static_cast<float>(rows - 1) - half;
  // Capped so that the slack cannot push the lower bound past the upper, which std::clamp
  // requires.
  const float nearest = std::min(half + view_.nearSlack, farthest);
  opening_ -= DeltaTime();
  const eng::GameObject hero = world().Find(names::kHero);
  if (opening_ <= 0 && hero) {
    const float wanted = std::clamp(hero.Position().z, nearest, farthest);
    // The cap on the factor stops a frame longer than 1/4 second from overshooting the target.
    viewZ_ += (wanted - viewZ_) * std::min(1.0f, kGlide * DeltaTime());
  }
  // Needed during the opening too, since a refit can change the range.
  viewZ_ = std::clamp(viewZ_, nearest, farthest);
  const eng::Vec3 middle(kCellSize * static_cast<float>(columns - 1) / 2, 0, viewZ_);
  world().MainCamera().SetPosition(middle + view_.fromMiddle);
}

void ScreenFit::Update() {
  const eng::Vec2 screen = world().GetInput().screenSize;
  const float lift = levelfile::ArrowsLift(world());
  if (screen != fitted_ || lift != lift_) {
    fitted_ = screen;
    lift_ = lift;
    Fit();
  }
  if (view_.rowsInView > 0) Follow();
}

ROOKERY_BEHAVIOUR(ScreenFit);

}  // namespace game
