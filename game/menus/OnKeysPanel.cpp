/*
 * Builds a row for each action, then binds keys through the state in waiting_: Choose sets or
 * clears it, Update hands the next pressed key to Take, and Take clears it and writes the store.
 * Show redraws every place from the bindings and waiting_. Rows and buttons are found by the names
 * that RowOf and ButtonOf build, so Start has to name the copies before its first Show.
 */
#include "game/menus/OnKeysPanel.h"

#include "engine/Failure.h"
#include "engine/World.h"
#include "game/localisation/Narration.h"
#include "game/localisation/languageKey.h"
#include "game/scene/SceneNames.h"

namespace game {
namespace {

// What a key's button looks like: waiting for a key, or not.
const eng::Color kWaitingColour(1.0f, 1.0f, 1.0f, 1.0f);
const eng::Color kSlotColour(0.98f, 0.84f, 0.3f, 1.0f);
// What an empty place shows.
constexpr const char* kNoKey = "-";

std::string RowOf(KeyBindings::Action action) {
  return std::string("row_") + KeyBindings::KeyOf(action);
}

}  // namespace

void OnKeysPanel::Describe(eng::TypeInfo<OnKeysPanel>& t) {
  t.Field("row", &OnKeysPanel::row)
      .Field("spacing", &OnKeysPanel::spacing)
      .Method("Choose", &OnKeysPanel::Choose)
      .Method("Reset", &OnKeysPanel::Reset)
      .Method("Close", &OnKeysPanel::Close);
}

// Slots count from 0 in the code and from 1 in the names, so slot 0 gives a name ending in 1.
std::string OnKeysPanel::ButtonOf(KeyBindings::Action action, int slot) {
  return std::string("b_") + KeyBindings::KeyOf(action) + std::to_string(slot + 1);
}

// Static, so a caller needs no panel at hand; with no panel in the world the answer is false.
bool OnKeysPanel::Waiting(eng::World& world) {
  const eng::GameObject panel = world.Find(names::kKeysPanel);
  const OnKeysPanel* keys = panel ? panel.Get<OnKeysPanel>() : nullptr;
  return keys && keys->waiting_.has_value();
}

// The rows are copies of one, an action each, so that the table of actions
// is the one place they are listed.
void OnKeysPanel::Start() {
  const eng::GameObject proto = eng::Require(row, "field 'row'");
  float down = 0.0f;
  for (KeyBindings::Action action : KeyBindings::kAll) {
    eng::GameObject copy = world().Spawn(proto, proto.Position(), proto.Rotation(), gameObject());
    copy.SetName(RowOf(action));
    // The first row lies on the prototype and each next one `spacing` lower: 0, -0.76, -1.52 with
    // the default.
    copy.SetLocalPosition(proto.LocalPosition() - eng::Vec3(0.0f, down, 0.0f));
    down += spacing;
    if (eng::GameObject label = copy.FindChild("TXT")) {
      if (auto* text = label.Get<languageKey>()) text->key = KeyBindings::KeyOf(action);
    }
    for (int slot = 0; slot < KeyBindings::kSlots; ++slot) {
      // The generic slot name is replaced by one that holds the action, which is how Choose tells
      // the buttons of different rows apart.
      if (eng::GameObject button = copy.FindChild("slot" + std::to_string(slot + 1)))
        button.SetName(ButtonOf(action, slot));
    }
    copy.SetActive(true);
  }
  Show(KeyBindings::Read(world().Prefs()));
}

void OnKeysPanel::Update() {
  // The key is taken before the store is read, so the comparison below already sees the new
  // binding. The check on waiting_ is what allows Take to dereference it.
  if (waiting_ && !world().GetInput().keyPressed.empty()) Take(world().GetInput().keyPressed);
  const KeyBindings stored = KeyBindings::Read(world().Prefs());
  if (stored != shown_) Show(stored);
}

void OnKeysPanel::Choose(eng::GameObject button) {
  for (KeyBindings::Action action : KeyBindings::kAll) {
    for (int slot = 0; slot < KeyBindings::kSlots; ++slot) {
      if (!button || button.Name() != ButtonOf(action, slot)) continue;
      // A second press on the waiting place gives up waiting.
      const Slot chosen{action, slot};
      // An empty waiting_ equals no slot, so a first press starts the wait, and a press on another
      // place moves the wait there.
      if (waiting_ == chosen) {
        waiting_.reset();
      } else {
        waiting_ = chosen;
      }
    }
  }
  Note("");
  // Waiting is not part of the stored bindings, so Update would not notice this change; the redraw
  // has to be asked for here.
  Show(KeyBindings::Read(world().Prefs()));
}

void OnKeysPanel::Take(const std::string& key) {
  const Slot slot = *waiting_;
  // Cleared before any Show, so that the place is drawn with its key again and not with the
  // prompt.
  waiting_.reset();
  if (key == kCancelKey) {
    Show(KeyBindings::Read(world().Prefs()));
    return;
  }
  eng::Preferences& prefs = world().Prefs();
  const auto moved = KeyBindings::Bind(prefs, slot.action, slot.slot, key);
  // When no other action was affected the text is empty, which wipes an earlier note.
  Note(moved ? Said(world(), "keyMoved", {Said(world(), KeyBindings::KeyOf(*moved))}) : "");
  Show(KeyBindings::Read(prefs));
}

void OnKeysPanel::Reset(eng::GameObject) {
  // Without this the next key pressed would still go to the waiting place and replace the default
  // just restored there.
  waiting_.reset();
  KeyBindings::Reset(world().Prefs());
  Note("");
  Show(KeyBindings::Read(world().Prefs()));
}

void OnKeysPanel::Close(eng::GameObject) { world().Destroy(gameObject()); }

void OnKeysPanel::Show(const KeyBindings& bindings) {
  shown_ = bindings;
  for (KeyBindings::Action action : KeyBindings::kAll) {
    const eng::GameObject line = gameObject().FindChild(RowOf(action));
    for (int slot = 0; slot < KeyBindings::kSlots; ++slot) {
      eng::GameObject button = line ? line.FindChild(ButtonOf(action, slot)) : eng::GameObject();
      eng::GameObject text = button ? button.FindChild("key") : eng::GameObject();
      if (!text || !text.HasTextMesh()) continue;
      // At most one place matches, as waiting_ holds a single slot; it shows the prompt in place
      // of its key.
      const bool waiting = waiting_ == Slot{action, slot};
      const std::string& name = bindings.Of(action)[static_cast<size_t>(slot)];
      text.Text3D().text = waiting ? Said(world(), "pressKey") : name.empty() ? kNoKey : name;
      if (button.HasSprite()) button.Sprite().color = waiting ? kWaitingColour : kSlotColour;
    }
  }
}

// The note says which other action changed with the last key bound, on the
// panel and to a screen reader.
void OnKeysPanel::Note(const std::string& text) {
  eng::GameObject note = gameObject().FindChild("t_note");
  if (note && note.HasTextMesh()) note.Text3D().text = text;
  if (!text.empty()) Announce(world(), text);
}

ROOKERY_BEHAVIOUR(OnKeysPanel);

}  // namespace game
