// The on-screen stick: it appears where a press goes down on the board, its knob
// follows the drag, and its offset gives the axes "Horizontal" and "Vertical"
// (each -1 to 1, up positive). Keys and gamepads push it too.
#pragma once

#include "frontends/render/Overlay.h"

namespace rookery::frontend {

class PointerStick {
 public:
  // `radius`: how far in pixels the knob travels for a full push.
  explicit PointerStick(float radius = 90.0f) : radius_(radius) {}
  void SetRadius(float radius) { radius_ = radius; }

  void Press(glm::vec2 at);
  void Drag(glm::vec2 to);
  void Release();
  bool Held() const { return held_; }

  // A direct push (keys, gamepad): axes each -1 to 1, up positive.
  glm::vec2 Axes() const;

  // The stick's base ring and knob while it is held, all of it within
  // kReach of the radius from where the press went down.
  void AddTo(render::Overlay& overlay) const;

  static constexpr float kReach = 0.42f;  // the picture's outer edge, in radii
  static constexpr float kKnob = 0.14f;   // the knob's ring, in radii

 private:
  float radius_;
  bool held_ = false;
  glm::vec2 pressed_{0.0f}, base_{0.0f}, knob_{0.0f};
};

}  // namespace rookery::frontend
