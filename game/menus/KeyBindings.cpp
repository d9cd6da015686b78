/*
 * Keeps the keys of each action as one text in the preference store and rebinds them by exchange.
 * Read lays the valid stored texts over the defaults; Bind works on such a copy and writes back
 * only the actions it changed. Stored parses the form that Text writes, so the two must change
 * together.
 */
#include "game/menus/KeyBindings.h"

#include <sstream>
#include <utility>
#include <variant>

#include "game/level/SavedKeys.h"

namespace game {
namespace {

// A row an action: its key in the store and the keys it starts with.
struct Row {
  KeyBindings::Action action;
  const char* key;
  KeyBindings::Keys keys;
};
// The rows must stand in the order of the Action enum, because RowOf takes the action's number as
// the index.
const Row kRows[] = {
    {KeyBindings::Action::Up, keys::kKeyUp, {"Up", "W"}},
    {KeyBindings::Action::Down, keys::kKeyDown, {"Down", "S"}},
    {KeyBindings::Action::Left, keys::kKeyLeft, {"Left", "A"}},
    {KeyBindings::Action::Right, keys::kKeyRight, {"Right", "D"}},
    {KeyBindings::Action::Confirm, keys::kKeyConfirm, {"Enter", "Space"}},
    {KeyBindings::Action::Back, keys::kKeyBack, {"Escape", ""}},
    {KeyBindings::Action::Undo, keys::kKeyUndo, {"Z", "Backspace"}},
    {KeyBindings::Action::Hint, keys::kKeyHint, {"H", ""}},
    {KeyBindings::Action::Mute, keys::kKeyMute, {"M", ""}},
    {KeyBindings::Action::FullScreen, keys::kKeyFullScreen, {"F11", ""}},
};

size_t IndexOf(KeyBindings::Action action) { return static_cast<size_t>(action); }

const Row& RowOf(KeyBindings::Action action) { return kRows[IndexOf(action)]; }

// The stored keys of an action, or none when the store holds no text of at
// most two different names there.
std::optional<KeyBindings::Keys> Stored(const eng::Preferences& prefs, const char* key) {
  const auto found = prefs.Values().find(key);
  if (found == prefs.Values().end()) return std::nullopt;
  const auto* text = std::get_if<std::string>(&found->second);
  if (!text) return std::nullopt;
  std::istringstream names(*text);
  KeyBindings::Keys keys;
  std::string name;
  for (int slot = 0; names >> name; ++slot) {
    // The slot test comes before the write, so a third name cannot run past the array. keys[0] is
    // still empty at the first name, so only a second can match it: "Up W" gives both slots, "Up
    // Up" and "A B C" give none. An empty text is valid and gives two empty slots.
    if (slot == KeyBindings::kSlots || name == keys[0]) return std::nullopt;
    keys[static_cast<size_t>(slot)] = name;
  }
  return keys;
}

// "Up W", "Escape", or "" for an action left without a key.
std::string Text(const KeyBindings::Keys& keys) {
  // Counts on the first slot being filled whenever the second is, which Bind restores before it
  // writes.
  if (keys[1].empty()) return keys[0];
  return keys[0] + " " + keys[1];
}

}  // namespace

KeyBindings KeyBindings::Defaults() {
  KeyBindings bindings;
  for (const Row& row : kRows) bindings.keys[IndexOf(row.action)] = row.keys;
  return bindings;
}

KeyBindings KeyBindings::Read(const eng::Preferences& prefs) {
  KeyBindings bindings = Defaults();
  for (const Row& row : kRows) {
    // A stored empty text replaces the defaults, so an action left without keys stays so; only an
    // absent or damaged one keeps them.
    if (const auto stored = Stored(prefs, row.key)) bindings.keys[IndexOf(row.action)] = *stored;
  }
  return bindings;
}

std::vector<std::string> KeyBindings::Damaged(const eng::Preferences& prefs) {
  std::vector<std::string> damaged;
  for (const Row& row : kRows) {
    if (prefs.Has(row.key) && !Stored(prefs, row.key))
      damaged.push_back(std::string("saved '") + row.key + "' holds " +
                        prefs.ToJson().value(row.key, nlohmann::json()).dump() +
                        ", not up to two key names: the action's own keys until it is bound again");
  }
  return damaged;
}

const char* KeyBindings::KeyOf(Action action) { return RowOf(action).key; }

const KeyBindings::Keys& KeyBindings::Of(Action action) const { return keys[IndexOf(action)]; }

std::optional<KeyBindings::Action> KeyBindings::ActionOf(const std::string& name) const {
  // Empty slots hold empty names, so without this test an empty name would match Back's second
  // slot in the defaults.
  if (name.empty()) return std::nullopt;
  // Should two actions hold the same key in the store, the first in kAll gets it.
  for (Action action : kAll) {
    for (const std::string& key : Of(action))
      if (key == name) return action;
  }
  return std::nullopt;
}

std::optional<KeyBindings::Action> KeyBindings::Bind(eng::Preferences& prefs, Action action,
                                                     int slot, const std::string& name) {
  KeyBindings bindings = Read(prefs);
  // `slot` must be 0 or 1; it is not checked here. The reference keeps the old key readable until
  // the exchange below is done.
  std::string& target = bindings.keys[IndexOf(action)][static_cast<size_t>(slot)];
  if (target == name) return std::nullopt;
  std::optional<Action> moved;
  for (Action other : kAll) {
    for (std::string& held : bindings.keys[IndexOf(other)]) {
      if (held != name) continue;
      // From the defaults, giving Undo's first slot "H" hands "Z" to Hint and returns Hint. Giving
      // Up's first slot "W" only swaps Up's own two keys, and no other action is returned.
      held = target;
      if (other != action) moved = other;
    }
  }
  target = name;
  // From the defaults, giving Hint's second slot "Z" leaves Undo's first slot empty. Its
  // "Backspace" then moves forward, and the store gets "H Z" for Hint and "Backspace" for Undo.
  for (std::optional<Action> changed : {std::optional<Action>(action), moved}) {
    if (!changed) continue;
    Keys& keys = bindings.keys[IndexOf(*changed)];
    // An emptied first slot takes the second's key: an action's first key
    // is the one it is known by.
    if (keys[0].empty()) std::swap(keys[0], keys[1]);
    prefs.SetString(KeyOf(*changed), Text(keys));
  }
  return moved;
}

void KeyBindings::Reset(eng::Preferences& prefs) {
  for (const Row& row : kRows) {
    // An absent key already reads as the defaults, so only keys in the store are rewritten,
    // damaged ones included.
    if (prefs.Has(row.key)) prefs.SetString(row.key, Text(row.keys));
  }
}

}  // namespace game
