// The settings: the sound values as the store keeps them beside the progress
// (older saves, damaged values, the keys each write touches), and the settings
// panel's buttons in a level scene and on the start screen.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/Game.h"
#include "game/hero/Controll.h"
#include "game/menus/AccessSettings.h"
#include "game/menus/OnAccessPanel.h"
#include "game/menus/SoundSettings.h"
#include "game/platform/ASSDK.h"
#include "menus_support.h"

namespace {

using game::SoundSettings;
using menustest::kFrame;

// Checks how the sound and accessibility values are read from, reported on and written to the
// store, then works the settings panel with simulated presses in a loaded level and on the start
// screen. The value tests build a store from a JSON document and compare whole structs or whole
// documents, so a write that touched a neighbouring key would fail. The panel tests share one
// world: a scene must be loaded before a tap, and a tap steps frames, so the panel has reacted
// before its objects and the stored keys are read. Each panel test ends by requiring an error-free
// log.
eng::Preferences Store(const nlohmann::json& document) {
  eng::Preferences prefs;
  prefs.ReplaceFromJson(document, "test");
  return prefs;
}

// One saved document and what must come out of it. `read` lists music volume, effects volume and
// muted, in that order; `name` becomes the end of the test's name.
struct StoredSound {
  const char* name;
  nlohmann::json stored;
  SoundSettings read;
  size_t damaged;  // lines Damaged() gives
};

class SoundSettingsRead : public testing::TestWithParam<StoredSound> {};

TEST_P(SoundSettingsRead, ReadsWhatTheStoreHoldsAndNamesWhatIsDamaged) {
  const StoredSound& c = GetParam();
  const eng::Preferences prefs = Store(c.stored);
  EXPECT_EQ(SoundSettings::Read(prefs), c.read);
  const auto damaged = SoundSettings::Damaged(prefs);
  EXPECT_EQ(damaged.size(), c.damaged);
  // The count alone would not show what the lines speak of, so each must also quote a saved value.
  for (const std::string& line : damaged) EXPECT_NE(line.find("saved '"), std::string::npos);
}

// OutOfRange shows that reading does not clamp: 11 and -1 both come back as 10, the value a
// missing key gives, and each adds one damaged line. In Texts only the two unreadable values fall
// back; the effects volume beside them stays 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundSettingsRead,
    testing::Values(
        // A save from before the settings: full volume, sound on.
        StoredSound{
            "OlderSave", {{"firstStart", 1}, {"level", 7}, {"score", 900}}, {10, 10, false}, 0},
        StoredSound{"OlderSaveMuted", {{"level", 7}, {"mute", 1}}, {10, 10, true}, 0},
        StoredSound{
            "Set", {{"musicVolume", 3}, {"effectsVolume", 0}, {"mute", 0}}, {3, 0, false}, 0},
        // Spelled otherwise, still the same number.
        StoredSound{"Spelled", {{"musicVolume", "7"}, {"mute", "1"}}, {7, 10, true}, 0},
        StoredSound{"OutOfRange", {{"musicVolume", 11}, {"effectsVolume", -1}}, {10, 10, false}, 2},
        StoredSound{"Texts",
                    {{"musicVolume", "loud"}, {"effectsVolume", 4}, {"mute", "yes"}},
                    {10, 4, false},
                    2}),
    [](const auto& info) { return std::string(info.param.name); });

// Starts with a music volume that cannot be read, beside unrelated progress keys. Writing the
// effects volume and the mute must leave "abc" in place; only a write to the music volume itself
// replaces it.
TEST(SoundSettingsWrite, EachWriteTouchesItsOwnKeyAndLeavesADamagedOneForThePlayer) {
  const nlohmann::json before = {{"firstStart", 1}, {"level", 12},         {"score", 4000},
                                 {"curSkin", 2},    {"isSkip3", 1},        {"languageName", "ft"},
                                 {"showRateUs", 0}, {"musicVolume", "abc"}};
  eng::Preferences prefs = Store(before);
  SoundSettings::SetEffects(prefs, 4);
  SoundSettings::SetMuted(prefs, true);
  SoundSettings::SetEffects(prefs, 99);  // held to full
  nlohmann::json expected = before;
  expected["effectsVolume"] = 10;
  expected["mute"] = 1;
  // The whole document is compared, so a key added, dropped or rewritten by the way is caught as
  // well. The effects volume is 10 here because the later 99 replaced the 4.
  EXPECT_EQ(prefs.ToJson(), expected);
  SoundSettings::SetMusic(prefs, -5);  // the player sets it: the damage goes
  // The fallback of -1 keeps a missing key from passing as the 0 that -5 is raised to.
  EXPECT_EQ(prefs.GetInt("musicVolume", -1), 0);
  EXPECT_TRUE(SoundSettings::Damaged(prefs).empty());
}

// Only the ends are pinned to exact values. Between them the test asks no more than that step 5 is
// louder than step 4, so the curve may change shape; a step beyond 10 stays at full gain.
TEST(SoundSettingsWrite, GainRisesFromSilenceToFull) {
  EXPECT_EQ(SoundSettings::Gain(0), 0.0f);
  EXPECT_EQ(SoundSettings::Gain(10), 1.0f);
  EXPECT_LT(SoundSettings::Gain(4), SoundSettings::Gain(5));
  EXPECT_EQ(SoundSettings::Gain(12), 1.0f);
}

// The accessibility counterpart of the sound cases. `read` starts with arrow buttons, then reduced
// motion, with large text and high contrast after them; an empty `{}` stands for the defaults.
struct StoredAccess {
  const char* name;
  nlohmann::json stored;
  game::AccessSettings read;
  size_t damaged;
};

class AccessSettingsRead : public testing::TestWithParam<StoredAccess> {};

TEST_P(AccessSettingsRead, ReadsWhatTheStoreHoldsAndNamesWhatIsDamaged) {
  const StoredAccess& c = GetParam();
  const eng::Preferences prefs = Store(c.stored);
  EXPECT_EQ(game::AccessSettings::Read(prefs), c.read);
  EXPECT_EQ(game::AccessSettings::Damaged(prefs).size(), c.damaged);
}

// A switch takes 0 or 1, also when spelled as the text "1". Damaged holds three values outside
// that, 2, "big" and -1: each gives one line, and the result is the same as for a save without the
// keys.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccessSettingsRead,
    testing::Values(
        StoredAccess{"OlderSave", {{"level", 7}, {"mute", 1}}, {}, 0},
        StoredAccess{"Set", {{"arrowButtons", 1}, {"reduceMotion", 0}}, {true, false}, 0},
        StoredAccess{"Spelled", {{"reduceMotion", "1"}}, {false, true}, 0},
        StoredAccess{"Look",
                     {{"largeText", 1}, {"highContrast", 1}, {"arrowButtons", 0}},
                     {false, false, true, true},
                     0},
        StoredAccess{
            "Damaged", {{"reduceMotion", 2}, {"arrowButtons", "big"}, {"largeText", -1}}, {}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Turning a switch off stores a 0 even where the key was absent, rather than leaving it out. Keys
// that belong to others, such as "someday", must survive both writes.
TEST(AccessSettingsWrite, EachSwitchWritesItsOwnKeyAndUnknownKeysStay) {
  const nlohmann::json before = {{"level", 12}, {"musicVolume", 4}, {"someday", "kept"}};
  eng::Preferences prefs = Store(before);
  game::AccessSettings::Set(prefs, game::AccessSettings::Switch::ArrowButtons, true);
  game::AccessSettings::Set(prefs, game::AccessSettings::Switch::ReduceMotion, false);
  nlohmann::json expected = before;
  expected["arrowButtons"] = 1;
  expected["reduceMotion"] = 0;
  EXPECT_EQ(prefs.ToJson(), expected);
  const game::AccessSettings read = game::AccessSettings::Read(prefs);
  // The stored reduceMotion is 0 at this point, so the true can come only from the argument; with
  // both off, motion stays.
  EXPECT_TRUE(read.CalmMotion(true)) << "the device's wish calms the game too";
  EXPECT_FALSE(read.CalmMotion(false));
}

// Runs the real content and offers helpers to press and read the panels. The helpers look objects
// up by name on each call, because panels open and close during a test.
class SettingsPanel : public testing::Test {
 protected:
  void SetUp() override { game::SetUpWorld(w, std::string(ROOKERY_SOURCE_DIR) + "/content"); }
  // Sets the bridge's current level and the saved level before the load, so the scene starts with
  // both in agreement. ReplaceFromJson swaps the whole store: sound, language and accessibility
  // keys are absent afterwards, and the panels begin from their defaults.
  void OpenLevel(int level) {
    game::ASSDK::Required(w).curLevel = level;
    w.Prefs().ReplaceFromJson({{"firstStart", 1}, {"level", level}, {"curSkin", 1}}, "test");
    ASSERT_TRUE(w.LoadScene(std::to_string(level)));
    menustest::StepFor(w, 0.6f);
  }
  // A press and a release on the object's collider, through the main camera,
  // and `after` seconds to let it work.
  void Tap(eng::GameObject target, float after = 0.3f) {
    // An object that was not found fails here, before its position is asked for.
    ASSERT_TRUE(target);
    const auto screen = w.WorldToScreen(target.Position());
    ASSERT_TRUE(screen.has_value()) << target.Path();
    auto& input = w.GetInput();
    input.pointer = *screen;
    // Press and release fall in separate frames, so code that waits for either one gets a frame in
    // which to see it.
    input.pointerDown = input.pointerHeld = true;
    w.Step(kFrame);
    input.pointerHeld = false;
    input.pointerUp = true;
    w.Step(kFrame);
    menustest::StepFor(w, after);
  }
  // Looks only among the settings panel's children; buttons elsewhere are found by the caller and
  // passed to the overload above.
  void Tap(const std::string& button) { Tap(w.Find("settingsPanel").FindChild(button)); }
  std::string State(game::AccessSettings::Switch which) {
    return w.Find("accessPanel")
        .FindChild(game::OnAccessPanel::ButtonOf(which))
        .FindChild("state")
        .Text3D()
        .text;
  }
  // Counts the steps of a volume bar whose red is above 0.5, so a volume of 7 is expected to give
  // 7. It tells how many are lit, not which ones.
  int Lit(const std::string& bar) {
    int lit = 0;
    for (int step = 1; step <= 10; ++step) {
      const eng::Color c = w.Find("settingsPanel")
                               .FindChild(bar)
                               .FindChild("step" + std::to_string(step))
                               .Sprite()
                               .color;
      lit += c.r > 0.5f ? 1 : 0;
    }
    return lit;
  }
  // Walks a path of child names from the settings panel. For "b_sound/state" the slash is at 7, so
  // the first turn takes "b_sound" and sets `at` to 8; the second finds no slash, takes "state"
  // and ends the loop. A missing child stops the walk and gives "(none)", so a comparison fails
  // with readable text.
  std::string Text(const std::string& path) {
    eng::GameObject o = w.Find("settingsPanel");
    for (size_t at = 0, next; o && at != std::string::npos; at = next) {
      next = path.find('/', at);
      o = o.FindChild(path.substr(at, next == std::string::npos ? next : next - at));
      if (next != std::string::npos) ++next;
    }
    return o ? o.Text3D().text : "(none)";
  }
  // Reads the enabled flag of the hero's steering component, so it needs a scene with a "Hero" in
  // it.
  bool HeroSteers() { return w.Find("Hero").Get<game::Controll>()->enabled; }

  // Declared before the world, so it is already capturing when the world is built and still there
  // when the world is destroyed.
  eng::LogCapture log;
  eng::World w;
};

TEST_F(SettingsPanel, InTheLevelMenuEveryButtonChangesTheStoreAndThePanelShowsIt) {
  OpenLevel(3);
  // Taken before the first tap; the final comparison adds only the keys the panel may change.
  const nlohmann::json progress = w.Prefs().ToJson();
  Tap(w.Find("b_menu"));
  Tap(w.Find("menuPanel").FindChild("b_settings"));
  eng::GameObject panel = w.Find("settingsPanel");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel.Parent(), w.Find("GUI"));
  EXPECT_FALSE(HeroSteers()) << "a press on the panel must not move the knight";
  EXPECT_EQ(Text("t_title"), "设置");
  EXPECT_EQ(Lit("musicBar"), 10);

  for (int i = 0; i < 3; ++i) Tap("b_musicDown");
  // Were the press at 10 counted as 11, the press down after it would give 10 instead of the
  // expected 9.
  Tap("b_effectsUp");  // already full
  Tap("b_effectsDown");
  EXPECT_EQ(w.Prefs().GetInt("musicVolume", -1), 7);
  EXPECT_EQ(w.Prefs().GetInt("effectsVolume", -1), 9);
  EXPECT_EQ(Lit("musicBar"), 7);
  EXPECT_EQ(Lit("effectsBar"), 9);

  EXPECT_EQ(Text("b_sound/state"), "开");
  Tap("b_sound");
  EXPECT_EQ(w.Prefs().GetInt("mute", -1), 1);
  EXPECT_EQ(Text("b_sound/state"), "关");
  // Written straight to the store, past the panel: one frame later the label must have followed,
  // so the panel may not rely on its own presses alone to refresh.
  w.Prefs().SetInt("mute", 0);  // the sound button beside the panel
  w.Step(kFrame);
  EXPECT_EQ(Text("b_sound/state"), "开");

  // The panel opened in simplified Chinese; the first press gives traditional Chinese and the
  // second English, each relabelling the open panel.
  Tap("b_settingsLanguage");
  EXPECT_EQ(w.Prefs().GetString("languageName", ""), "ft");
  EXPECT_EQ(Text("t_title"), "設置");
  EXPECT_EQ(Text("b_settingsLanguage/name"), "繁");
  Tap("b_settingsLanguage");
  EXPECT_EQ(Text("t_effects"), "sound effects");

  Tap("b_closeSettings");
  EXPECT_FALSE(w.Find("settingsPanel"));
  EXPECT_TRUE(w.Find("menuPanel")) << "closing the settings goes back to the menu";
  EXPECT_TRUE(HeroSteers());
  EXPECT_EQ(w.CurrentScene(), "3") << "no press fell through to a button behind";

  nlohmann::json expected = progress;
  expected["musicVolume"] = 7;
  expected["effectsVolume"] = 9;
  expected["mute"] = 0;
  expected["languageName"] = "en";
  EXPECT_EQ(w.Prefs().ToJson(), expected) << "the progress keys stay as they were";
  EXPECT_EQ(log.ErrorCount(), 0);
}

// The menu closed beside the settings panel leaves the knight held by the
// panel, and nothing of the panel takes the name of one of the arrow's
// markers, which the knight's planner finds by name.
TEST_F(SettingsPanel, InTheLevelTheKnightWaitsForThePanelAndItsArrowKeepsItsMarkers) {
  OpenLevel(3);
  Tap(w.Find("b_menu"));
  // The menu's own close button, pressed while the panel still grows into place.
  Tap(w.Find("menuPanel").FindChild("b_settings"), 0);
  Tap(w.Find("b_exitMenu"));
  ASSERT_TRUE(w.Find("settingsPanel"));
  const eng::GameObject arrow = w.Find("OnHeroArrow");
  // Find searches the whole world by name. If a part of the panel were called "7", say, it could
  // be found in place of the arrow's own marker, and its parent would differ.
  for (int n = 0; n <= 17; ++n) {
    EXPECT_EQ(w.Find(std::to_string(n)).Parent(), arrow) << "marker " << n;
  }
  EXPECT_FALSE(w.Find("menuPanel"));
  EXPECT_FALSE(HeroSteers()) << "the knight steered under the settings panel";
  Tap("b_closeSettings");
  EXPECT_TRUE(HeroSteers());
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(SettingsPanel, OnTheStartScreenTheLevelWaitsUntilThePanelIsClosed) {
  w.Prefs().ReplaceFromJson({{"firstStart", 1}, {"level", 5}, {"curSkin", 1}}, "test");
  ASSERT_TRUE(w.LoadScene("Start"));
  w.Step(kFrame);
  Tap(w.Find("b_settings"));
  ASSERT_TRUE(w.Find("settingsPanel"));
  Tap(w.Find("b_settings"));  // behind the panel now: no second one
  // Longer than the 2 seconds that suffice for the level to open once the panel is closed, so
  // still being on "Start" shows that the panel holds the launch back.
  menustest::StepFor(w, 3.0f);
  EXPECT_EQ(w.CurrentScene(), "Start");
  Tap("b_musicUp");
  Tap("b_closeSettings");
  menustest::StepFor(w, 2.0f);
  EXPECT_EQ(w.CurrentScene(), "5");
  // The save had no music volume, so a 10 instead of the fallback -1 shows that a press at full
  // volume still writes the key.
  EXPECT_EQ(w.Prefs().GetInt("musicVolume", -1), 10);
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(SettingsPanel, TheAccessibilityPanelTurnsEachSwitchAndGoesBackToTheSettings) {
  OpenLevel(3);
  Tap(w.Find("b_menu"));
  Tap(w.Find("menuPanel").FindChild("b_settings"));
  Tap("b_access");
  ASSERT_TRUE(w.Find("accessPanel"));
  EXPECT_FALSE(HeroSteers());
  // Goes through kAll, so a switch added to that list is tested here too. Its button and key come
  // from the same lookups the game offers, and each must start off, as the save holds none of
  // these keys.
  for (game::AccessSettings::Switch which : game::AccessSettings::kAll) {
    const char* key = game::AccessSettings::KeyOf(which);
    EXPECT_EQ(State(which), "关") << key;
    Tap(w.Find("accessPanel").FindChild(game::OnAccessPanel::ButtonOf(which)));
    EXPECT_EQ(w.Prefs().GetInt(key, -1), 1) << key;
    EXPECT_EQ(State(which), "开") << key;
  }
  Tap(w.Find("accessPanel").FindChild("b_reduceMotion"));
  EXPECT_EQ(w.Prefs().GetInt("reduceMotion", -1), 0) << "a second press turns it off";
  Tap(w.Find("accessPanel").FindChild("b_closeAccess"));
  EXPECT_FALSE(w.Find("accessPanel"));
  EXPECT_TRUE(w.Find("settingsPanel")) << "closing goes back to the settings";
  // The settings panel is still open underneath and keeps holding the knight.
  EXPECT_FALSE(HeroSteers());
  EXPECT_EQ(w.CurrentScene(), "3");
  EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
