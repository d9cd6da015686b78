#pragma once
// The keys the player plays with: each action of the keyboard (the four
// directions, confirm, back, undo, hint, sound on or off, full screen) holds up
// to two keys, kept in the preference store beside the other settings, one
// text an action ("keyUp": "Up W").
//
// Keys go by the names the front-ends give them, the caps of a US keyboard:
// "A" to "Z", "0" to "9", "Up", "Down", "Left", "Right", "Enter", "Space",
// "Escape", "Tab", "Backspace", "F1" to "F12", "KP0" for the keypad's 0, ...
// The game only stores and shows them; a name this front-end does not know
// (saved by another) is kept and shown, and no key of this one matches it.
//
// An older save has none of these keys and reads as the action's own keys. A
// damaged value (a number, more than two names, a name twice) reads as the
// action's own keys too and is left in the store until the player binds that
// action again.
#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/Preferences.h"

namespace game {

struct KeyBindings {
  enum class Action { Up, Down, Left, Right, Confirm, Back, Undo, Hint, Mute, FullScreen };
  static constexpr Action kAll[] = {Action::Up,      Action::Down,      Action::Left, Action::Right,
                                    Action::Confirm, Action::Back,      Action::Undo, Action::Hint,
                                    Action::Mute,    Action::FullScreen};
  static constexpr int kSlots = 2;
  // An action's keys, an empty name for an empty slot.
  using Keys = std::array<std::string, kSlots>;

  static KeyBindings Defaults();
  static KeyBindings Read(const eng::Preferences& prefs);
  // A line for each damaged value, naming its key and what it holds.
  static std::vector<std::string> Damaged(const eng::Preferences& prefs);
  // The action's key in the store, which is also its label's key in the
  // string tables.
  static const char* KeyOf(Action action);

  // Gives slot `slot` of `action` the key `name` and writes the actions that
  // changed. A slot that held that key before takes this slot's old key in
  // exchange (or is left empty when this one was), so no key does two
  // things; returns the other action that changed so, if any.
  static std::optional<Action> Bind(eng::Preferences& prefs, Action action, int slot,
                                    const std::string& name);
  // Every action back to its own keys.
  static void Reset(eng::Preferences& prefs);

  const Keys& Of(Action action) const;
  // The action a key stands for; none for an unbound key or an empty name.
  std::optional<Action> ActionOf(const std::string& name) const;

  bool operator==(const KeyBindings&) const = default;

  std::array<Keys, std::size(kAll)> keys;
};

}  // namespace game
