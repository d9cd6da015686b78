#pragma once
// The keys panel, opened from the accessibility panel in front of it: a row
// an action of KeyBindings, its name and a button for each of its two keys.
// A press on a key's button waits for a key ("press a key"); the next key
// pressed takes that place (Escape gives up waiting), and an action that held
// that key before shows what it has in exchange, with a note naming it.
// "default keys" gives every action its own keys back; the close button goes
// back to the accessibility panel. Every choice writes the store at once,
// and the front-ends play the keys by what it holds.
#include <optional>
#include <string>

#include "engine/TypeInfo.h"
#include "game/menus/KeyBindings.h"

namespace game {

class OnKeysPanel : public eng::BehaviourOf<OnKeysPanel> {
 public:
  static constexpr const char* kTypeName = "OnKeysPanel";
  static void Describe(eng::TypeInfo<OnKeysPanel>& t);

  // The row every action's row is copied from (kept inactive): a label "TXT"
  // and the buttons "slot1" and "slot2", each with a text "key".
  eng::GameObject row;
  float spacing = 0.76f;  // between one row and the next

  // The button of an action's key: "b_keyUp1", "b_keyUp2", ...
  static std::string ButtonOf(KeyBindings::Action action, int slot);
  // Whether an open keys panel waits for a key: the front-end then hands it
  // the keys pressed (eng::Input::keyPressed) instead of playing them.
  static bool Waiting(eng::World& world);
  // The key that gives up waiting.
  static constexpr const char* kCancelKey = "Escape";

  void Start() override;
  void Update() override;

  // The buttons' clicks: a key's button is the click's argument.
  void Choose(eng::GameObject button);
  void Reset(eng::GameObject);
  void Close(eng::GameObject);

 private:
  struct Slot {
    KeyBindings::Action action;
    int slot;
    bool operator==(const Slot&) const = default;
  };
  void Take(const std::string& key);
  void Show(const KeyBindings& bindings);
  void Note(const std::string& text);

  std::optional<Slot> waiting_;
  std::optional<KeyBindings> shown_;
};

}  // namespace game
