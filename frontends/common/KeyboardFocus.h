// Play by keyboard or gamepad alone. The keys press the game's own buttons by
// tapping them where they stand on screen, so every screen answers exactly as
// it does to a finger: Back closes the open panel or opens the in-level menu
// (or leaves skin select), Confirm presses the chosen button, and the arrows
// choose among the buttons of a menu screen or an open panel. In a level with
// no panel open the arrows are the knight's, not this class's.
#pragma once

#include <optional>
#include <vector>

#include "engine/World.h"
#include "frontends/render/Overlay.h"

namespace rookery::frontend {

class KeyboardFocus {
 public:
  // Whether the arrows choose a button here rather than push the knight.
  bool Choosing(eng::World& world) const;
  // Moves the choice one button along `step` (screen axes: +x right, +y
  // down), scrolling a list so that the chosen button is in view.
  void Move(eng::World& world, glm::vec2 step);
  // Where Confirm and Back tap, in the picture's pixels; none when there is
  // nothing to press.
  std::optional<glm::vec2> ConfirmPoint(eng::World& world);
  std::optional<glm::vec2> BackPoint(eng::World& world);
  // Where the undo key presses: the level's undo button, when no panel is open.
  std::optional<glm::vec2> UndoPoint(eng::World& world);
  // Where a tap presses the named button, when it is on screen and nothing
  // stands in front of it.
  std::optional<glm::vec2> ButtonPoint(eng::World& world, const char* name) const;
  // The button chosen last (none before the first choice).
  eng::GameObject ChosenButton() const { return chosen_; }
  // The highlight around the chosen button, while choosing.
  void AddTo(eng::World& world, render::Overlay& overlay);

 private:
  struct Target {
    eng::GameObject button;
    glm::vec2 at;          // the tap point
    glm::vec2 size{0.0f};  // width and height on screen, in pixels
  };
  // The buttons a key may press now: the open panel's, else (outside a level)
  // the screen's.
  std::vector<Target> Targets(eng::World& world) const;
  // The chosen target, or the first one in reading order.
  std::optional<Target> Chosen(eng::World& world);

  eng::GameObject chosen_;
};

}  // namespace rookery::frontend
