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
  struct Target {
    eng::GameObject button;
    glm::vec2 at;          // the tap point
    glm::vec2 size{0.0f};  // width and height on screen, in pixels
  };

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
  // Every button a tap may press now, a level's too: the open panel's, else
  // the screen's, in reading order (a list's buttons, scrolled away or not,
  // after the rest, so that scrolling keeps the order).
  std::vector<Target> Pressable(eng::World& world) const;
  // The panel in front, when one is open and has a button on screen.
  eng::GameObject Panel(eng::World& world) const;
  // Chooses `button`, scrolling its list as Move does to bring it into view.
  void Choose(eng::World& world, eng::GameObject button);
  // The button chosen last (none before the first choice).
  eng::GameObject ChosenButton() const { return chosen_; }
  // The highlight around the chosen button, while choosing.
  void AddTo(eng::World& world, render::Overlay& overlay);

 private:
  // The buttons a key may press now: the open panel's, else (outside a level)
  // the screen's.
  std::vector<Target> Targets(eng::World& world) const;
  // The buttons of `panel` (or of the screen, when null) that a tap reaches.
  std::vector<Target> ButtonsOf(eng::World& world, eng::GameObject panel) const;
  // Scrolls the chosen button's list so that it stands within the band.
  void KeepInView(eng::World& world);
  // The chosen target, or the first one in reading order.
  std::optional<Target> Chosen(eng::World& world);

  eng::GameObject chosen_;
};

}  // namespace rookery::frontend
