#pragma once
// Keeps a level fitted to the screen's shape. The builder fits the interface's
// bars and frames the board for the screen the level loads on; when the shape
// changes (a window resized, a phone turned) this does it again, so the bars
// stay at the screen's edges and the board between them.
#include <cstdint>

#include "engine/TypeInfo.h"

namespace game {

class ScreenFit : public eng::BehaviourOf<ScreenFit> {
 public:
  static constexpr const char* kTypeName = "ScreenFit";
  static void Describe(eng::TypeInfo<ScreenFit>& t);

  int32_t columns = 0, rows = 0;  // the board's cells; none: only the bars
  bool hint = false;              // the level shows a hint under its board

  void Start() override;
  void Update() override;

 private:
  eng::Vec2 fitted_{0};  // the screen the level is fitted to
};

}  // namespace game
