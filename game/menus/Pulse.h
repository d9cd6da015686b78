#pragma once
// The pulse shared by ButtonZfix and ScaleZfromZero: the X and Y scale move by
// `d` a frame between `startSc` and `startSc` × `peak`, the Z scale held at 1.
#include <cstdint>

#include "engine/GameObject.h"

namespace game {

// One frame of the pulse on `object`. `step` 1 shrinks, 0 grows. Returns true
// on the frame the scale comes back below `startSc`.
inline bool PulseStep(eng::GameObject object, float& sc, int32_t& step, float startSc, float peak,
                      float d) {
  if (step == 1) {
    sc -= d;
    object.SetLocalScale(eng::Vec3(sc, sc, 1));
    if (sc < startSc) {
      step = 0;
      return true;
    }
  } else if (step == 0) {
    sc += d;
    object.SetLocalScale(eng::Vec3(sc, sc, 1));
    if (sc > startSc * peak) step = 1;
  }
  return false;
}

}  // namespace game
