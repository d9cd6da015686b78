#pragma once
// Keeps a level fitted to the screen's shape. The builder fits the interface's
// bars and frames the board for the screen the level loads on; when the shape
// changes (a window resized, a phone turned) or the player switches the arrow
// buttons on or off, this does it again, so the bars stay at the screen's
// edges and the board between them. A thin board shown
// a part at a time (see FrameBoard) opens on its far rows, where the goal
// lies, then the view glides to the hero and follows him along the board.
#include <cstdint>

#include "engine/TypeInfo.h"
#include "game/levelfile/LevelBuilder.h"

namespace game {

class ScreenFit : public eng::BehaviourOf<ScreenFit> {
 public:
  static constexpr const char* kTypeName = "ScreenFit";
  static void Describe(eng::TypeInfo<ScreenFit>& t);

  int32_t columns = 0, rows = 0;  // the board's cells; none: only the bars
  bool hint = false;              // the level shows a hint under its board

  static constexpr float kOpening = 1.0f;  // seconds the view rests on the far rows
  static constexpr float kGlide = 4;       // how fast the view closes on the hero, per second

  void Start() override;
  void Update() override;

 private:
  void Fit();
  void Follow();

  eng::Vec2 fitted_{0};  // the screen the level is fitted to
  float lift_ = 0;       // ... and the arrow buttons' lift it is fitted for
  levelfile::BoardView view_;
  float viewZ_ = 0;  // the middle of the rows in view
  float opening_ = kOpening;
};

}  // namespace game
