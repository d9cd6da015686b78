/*
 * Compares the screen size each frame with the last one fitted and refits only on a change.
 */
#include "game/level/ScreenFit.h"

#include "engine/World.h"
#include "game/levelfile/LevelBuilder.h"

namespace game {

void ScreenFit::Describe(eng::TypeInfo<ScreenFit>& t) {
  t.Field("columns", &ScreenFit::columns)
      .Field("rows", &ScreenFit::rows)
      .Field("hint", &ScreenFit::hint);
}

// The builder has already fitted this size, so the first frame does no work.
void ScreenFit::Start() { fitted_ = world().GetInput().screenSize; }

void ScreenFit::Update() {
  const eng::Vec2 screen = world().GetInput().screenSize;
  if (screen == fitted_) return;
  fitted_ = screen;
  // FrameBoard divides by columns and fits the bars itself.
  if (columns > 0 && rows > 0) {
    levelfile::FrameBoard(world(), columns, rows, hint);
  } else {
    levelfile::FitBars(world());
  }
}

ROOKERY_BEHAVIOUR(ScreenFit);

}  // namespace game
