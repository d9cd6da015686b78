#include "PointerStick.h"

#include <cmath>

namespace rookery::frontend {

void PointerStick::Press(glm::vec2 at) {
  held_ = true;
  pressed_ = base_ = knob_ = at;
}

void PointerStick::Drag(glm::vec2 to) {
  if (!held_) return;
  knob_ = to;
  // Past the rim the base is pulled along, so a long drag still steers at once
  // when it turns round.
  const glm::vec2 offset = knob_ - base_;
  const float length = glm::length(offset);
  if (length > radius_) base_ = knob_ - offset * (radius_ / length);
}

void PointerStick::Release() { held_ = false; }

glm::vec2 PointerStick::Axes() const {
  if (!held_) return glm::vec2(0.0f);
  const glm::vec2 offset = (knob_ - base_) / radius_;
  return glm::clamp(glm::vec2(offset.x, -offset.y), glm::vec2(-1.0f), glm::vec2(1.0f));
}

void PointerStick::AddTo(render::Overlay& overlay) const {
  if (!held_) return;
  // The picture stays small, where the press went down: a press on the knight
  // keeps it inside his own cell, and the arrow's first markers a cell away
  // stay clear of it however far the drag goes. The knob shows the push's
  // direction and strength; see-through rings keep the knight showing.
  const glm::vec2 push = (knob_ - base_) / radius_;
  const glm::vec2 knob = pressed_ + push * (kReach - kKnob) * radius_;
  overlay.push_back(
      {"ring", pressed_, glm::vec2(kReach * 2 * radius_), {1.0f, 1.0f, 1.0f, 0.45f}, "", 0.0f});
  overlay.push_back(
      {"ring", knob, glm::vec2(kKnob * 2 * radius_), {1.0f, 0.95f, 0.75f, 0.8f}, "", 0.0f});
  overlay.push_back(
      {"circle", knob, glm::vec2(kKnob * radius_), {1.0f, 0.95f, 0.75f, 0.8f}, "", 0.0f});
}

}  // namespace rookery::frontend
