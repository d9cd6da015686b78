// The player's keys: what the store holds for them (older saves, damaged
// values), a key bound where another action held it (swapped or cleared, and
// every other key of the store left alone), the default keys, and the keys
// panel in a level: waiting for a key, taking it, giving up, the note.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/Game.h"
#include "game/menus/KeyBindings.h"
#include "game/menus/OnKeysPanel.h"
#include "game/platform/ASSDK.h"
#include "menus_support.h"

namespace {

using game::KeyBindings;
using Action = game::KeyBindings::Action;
using menustest::kFrame;

eng::Preferences Store(const nlohmann::json& document) {
  eng::Preferences prefs;
  prefs.ReplaceFromJson(document, "test");
  return prefs;
}

struct StoredKeys {
  const char* name;
  nlohmann::json stored;
  Action action;
  KeyBindings::Keys read;
  size_t damaged;  // lines Damaged() gives
};

class KeyBindingsRead : public testing::TestWithParam<StoredKeys> {};

TEST_P(KeyBindingsRead, ReadsWhatTheStoreHoldsAndNamesWhatIsDamaged) {
  const StoredKeys& c = GetParam();
  const eng::Preferences prefs = Store(c.stored);
  const KeyBindings read = KeyBindings::Read(prefs);
  EXPECT_EQ(read.Of(c.action), c.read);
  EXPECT_EQ(KeyBindings::Damaged(prefs).size(), c.damaged);
  for (const std::string& key : c.read) {
    if (key.empty()) continue;
    EXPECT_EQ(read.ActionOf(key), c.action) << key;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyBindingsRead,
    testing::Values(
        // A save from before the keys: the keys the game starts with.
        StoredKeys{"OlderSave", {{"level", 7}, {"mute", 1}}, Action::Up, {"Up", "W"}, 0},
        StoredKeys{"Chosen", {{"keyHint", "Q F1"}}, Action::Hint, {"Q", "F1"}, 0},
        StoredKeys{"OneKey", {{"keyUndo", "Backspace"}}, Action::Undo, {"Backspace", ""}, 0},
        StoredKeys{"NoKey", {{"keyMute", ""}}, Action::Mute, {"", ""}, 0},
        // Saved by another front-end: kept and shown, matched by no key here.
        StoredKeys{"Foreign", {{"keyBack", "BrowserBack"}}, Action::Back, {"BrowserBack", ""}, 0},
        StoredKeys{"Number", {{"keyUp", 5}}, Action::Up, {"Up", "W"}, 1},
        StoredKeys{"ThreeKeys", {{"keyDown", "A B C"}}, Action::Down, {"Down", "S"}, 1},
        StoredKeys{"Twice", {{"keyLeft", "X X"}}, Action::Left, {"Left", "A"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyBindingsRead, NoKeyBelongsToTwoActionsAtFirstAndAnEmptyNameToNone) {
  const KeyBindings keys = KeyBindings::Defaults();
  std::set<std::string> seen;
  for (Action action : KeyBindings::kAll) {
    for (const std::string& key : keys.Of(action)) {
      if (key.empty()) continue;
      EXPECT_TRUE(seen.insert(key).second) << key;
      EXPECT_EQ(keys.ActionOf(key), action) << key;
    }
  }
  EXPECT_FALSE(keys.ActionOf(""));
  EXPECT_FALSE(keys.ActionOf("Q"));
}

struct Binding {
  const char* name;
  nlohmann::json stored;  // before, beside the unknown and progress keys
  Action action;
  int slot;
  const char* key;
  nlohmann::json written;  // the keys the bind writes
  std::optional<Action> moved;
};

class KeyBindingsBind : public testing::TestWithParam<Binding> {};

TEST_P(KeyBindingsBind, WritesOnlyTheActionsThatChangeAndNoKeyDoesTwoThings) {
  const Binding& c = GetParam();
  nlohmann::json before = {{"level", 12}, {"score", 4000}, {"someday", "kept"}};
  if (c.stored.is_object()) before.update(c.stored);
  eng::Preferences prefs = Store(before);
  EXPECT_EQ(KeyBindings::Bind(prefs, c.action, c.slot, c.key), c.moved);
  nlohmann::json expected = before;
  if (c.written.is_object()) expected.update(c.written);
  EXPECT_EQ(prefs.ToJson(), expected);
  const KeyBindings after = KeyBindings::Read(prefs);
  EXPECT_EQ(after.ActionOf(c.key), c.action);
  std::set<std::string> seen;
  for (Action action : KeyBindings::kAll) {
    for (const std::string& key : after.Of(action)) {
      if (key.empty()) continue;
      EXPECT_TRUE(seen.insert(key).second) << key << " does two things";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyBindingsBind,
    testing::Values(
        Binding{"FreeKey", {}, Action::Up, 0, "I", {{"keyUp", "I W"}}, std::nullopt},
        // Undo held Z: it takes up's old key in exchange.
        Binding{"Swapped",
                {},
                Action::Up,
                0,
                "Z",
                {{"keyUp", "Z W"}, {"keyUndo", "Up Backspace"}},
                Action::Undo},
        // The hint's second place was empty: the sound's only key is taken.
        Binding{"Cleared",
                {},
                Action::Hint,
                1,
                "M",
                {{"keyHint", "H M"}, {"keyMute", ""}},
                Action::Mute},
        Binding{"SecondTaken",
                {},
                Action::Back,
                1,
                "Space",
                {{"keyBack", "Escape Space"}, {"keyConfirm", "Enter"}},
                Action::Confirm},
        // An emptied first place takes the second's key.
        Binding{"FirstTaken",
                {},
                Action::Hint,
                1,
                "Enter",
                {{"keyHint", "H Enter"}, {"keyConfirm", "Space"}},
                Action::Confirm},
        Binding{"OwnOtherPlace", {}, Action::Up, 1, "Up", {{"keyUp", "W Up"}}, std::nullopt},
        Binding{"AlreadyThere", {}, Action::Confirm, 0, "Enter", {}, std::nullopt},
        // A damaged value is mended by the bind, from the action's own keys.
        Binding{"OverDamaged",
                {{"keyHint", 3}},
                Action::Hint,
                0,
                "Q",
                {{"keyHint", "Q"}},
                std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyBindingsReset, GivesEveryActionItsOwnKeysAndWritesOnlyWhatWasStored) {
  eng::Preferences prefs = Store({{"level", 3}, {"keyUp", "Z"}, {"keyUndo", ""}, {"keyHint", 9}});
  KeyBindings::Reset(prefs);
  EXPECT_EQ(KeyBindings::Read(prefs), KeyBindings::Defaults());
  EXPECT_EQ(prefs.ToJson(),
            nlohmann::json(
                {{"level", 3}, {"keyUp", "Up W"}, {"keyUndo", "Z Backspace"}, {"keyHint", "H"}}));
  EXPECT_TRUE(KeyBindings::Damaged(prefs).empty());
}

class KeysPanel : public testing::Test {
 protected:
  void SetUp() override {
    game::SetUpWorld(w, std::string(ROOKERY_SOURCE_DIR) + "/content");
    game::ASSDK::Required(w).curLevel = 3;
    w.Prefs().ReplaceFromJson({{"firstStart", 1}, {"level", 3}, {"curSkin", 1}}, "test");
    ASSERT_TRUE(w.LoadScene("3"));
    menustest::StepFor(w, 0.6f);
    Tap(w.Find("b_menu"));
    Tap(w.Find("menuPanel").FindChild("b_settings"));
    Tap(w.Find("settingsPanel").FindChild("b_access"));
    Tap(w.Find("accessPanel").FindChild("b_keys"));
    panel = w.Find("keysPanel");
    ASSERT_TRUE(panel);
  }
  void Tap(eng::GameObject target) {
    ASSERT_TRUE(target);
    const auto screen = w.WorldToScreen(target.Position());
    ASSERT_TRUE(screen.has_value()) << target.Path();
    TapAt(*screen);
  }
  void TapAt(glm::vec2 at) {
    auto& input = w.GetInput();
    input.pointer = at;
    input.pointerDown = input.pointerHeld = true;
    w.Step(kFrame);
    input.pointerHeld = false;
    input.pointerUp = true;
    w.Step(kFrame);
    menustest::StepFor(w, 0.3f);
  }
  // A key pressed as the front-end hands it over while the panel waits.
  void Press(const std::string& key) {
    w.GetInput().keyPressed = key;
    w.Step(kFrame);
  }
  eng::GameObject Slot(Action action, int slot) {
    return panel.FindChild(std::string("row_") + KeyBindings::KeyOf(action))
        .FindChild(game::OnKeysPanel::ButtonOf(action, slot));
  }
  std::string Shown(Action action, int slot) {
    return Slot(action, slot).FindChild("key").Text3D().text;
  }
  std::string Note() { return panel.FindChild("t_note").Text3D().text; }

  eng::LogCapture log;
  eng::World w;
  eng::GameObject panel;
};

TEST_F(KeysPanel, ARowAnActionWithItsKeysAndItsName) {
  for (Action action : KeyBindings::kAll) {
    const eng::GameObject row = panel.FindChild(std::string("row_") + KeyBindings::KeyOf(action));
    ASSERT_TRUE(row) << KeyBindings::KeyOf(action);
    EXPECT_FALSE(row.FindChild("TXT").Text3D().text.empty()) << KeyBindings::KeyOf(action);
  }
  EXPECT_EQ(panel.FindChild("row_keyUndo").FindChild("TXT").Text3D().text, "撤销");
  EXPECT_EQ(Shown(Action::Up, 0), "Up");
  EXPECT_EQ(Shown(Action::Up, 1), "W");
  EXPECT_EQ(Shown(Action::Hint, 1), "-") << "an empty place";
  EXPECT_FALSE(game::OnKeysPanel::Waiting(w));
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(KeysPanel, APressWaitsForAKeyWhichTakesThePlaceAndTheOldHolderShowsItsNewKey) {
  Tap(Slot(Action::Up, 0));
  EXPECT_TRUE(game::OnKeysPanel::Waiting(w));
  EXPECT_EQ(Shown(Action::Up, 0), "请按");
  Press("Z");
  EXPECT_FALSE(game::OnKeysPanel::Waiting(w));
  EXPECT_EQ(w.Prefs().GetString("keyUp", ""), "Z W");
  EXPECT_EQ(w.Prefs().GetString("keyUndo", ""), "Up Backspace");
  EXPECT_EQ(Shown(Action::Up, 0), "Z");
  EXPECT_EQ(Shown(Action::Undo, 0), "Up");
  EXPECT_EQ(Note(), "撤销也改了");
  EXPECT_EQ(w.GetPlatform().Announced().back(), "撤销也改了");

  // Escape gives up waiting, and so does a second press on the same place.
  Tap(Slot(Action::Hint, 0));
  EXPECT_EQ(Note(), "") << "a new choice clears the note";
  Press("Escape");
  EXPECT_FALSE(game::OnKeysPanel::Waiting(w));
  EXPECT_EQ(Shown(Action::Hint, 0), "H");
  Tap(Slot(Action::Hint, 1));
  Tap(Slot(Action::Hint, 1));
  EXPECT_FALSE(game::OnKeysPanel::Waiting(w));
  Press("Q");
  EXPECT_FALSE(w.Prefs().Has("keyHint")) << "a key pressed while not waiting binds nothing";

  Tap(panel.FindChild("b_defaultKeys"));
  EXPECT_EQ(KeyBindings::Read(w.Prefs()), KeyBindings::Defaults());
  EXPECT_EQ(Shown(Action::Up, 0), "Up");
  Tap(panel.FindChild("b_closeKeys"));
  EXPECT_FALSE(w.Find("keysPanel"));
  EXPECT_TRUE(w.Find("accessPanel")) << "closing goes back to the accessibility panel";
  EXPECT_EQ(w.CurrentScene(), "3");
  EXPECT_EQ(log.ErrorCount(), 0);
}

// The panel's backdrop takes a press between its buttons: the accessibility
// panel's switch behind is not turned.
TEST_F(KeysPanel, APressBetweenItsButtonsReachesNothingBehind) {
  // The row of "press" stands over the switch of calm motion; between its
  // name and its first key lies nothing of the keys panel's own.
  const eng::GameObject row = panel.FindChild("row_keyConfirm");
  const auto label = w.WorldToScreen(row.FindChild("TXT").Position());
  const auto key = w.WorldToScreen(Slot(Action::Confirm, 0).Position());
  ASSERT_TRUE(label && key);
  TapAt((*label + *key) * 0.5f);
  EXPECT_FALSE(game::OnKeysPanel::Waiting(w));
  for (const char* key : {"arrowButtons", "reduceMotion"}) EXPECT_FALSE(w.Prefs().Has(key)) << key;
  EXPECT_TRUE(w.Find("keysPanel"));
}

}  // namespace
