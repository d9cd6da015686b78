// Localised labels: subscription to the bridge's language event exactly while
// the label exists, the language cycle, Russian texts and the shipped
// "tl23 (3)".
#include <gtest/gtest.h>

#include <string>

#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "game/Game.h"
#include "game/localisation/languageKey.h"
#include "game/localisation/languages.h"
#include "game/localisation/translateLanguages.h"
#include "game/platform/ASSDK.h"
#include "menus_support.h"

namespace {

using game::ASSDK;
using game::languageKey;
using game::translateLanguages;

// A world with the game's content and a language bridge, but no scene: each test adds the labels
// it needs. Without a stored choice the bridge starts in simplified Chinese, and three changes
// bring it round again.
class LocalisationLabels : public testing::Test {
 protected:
  // The bridge is created before any label, because a label subscribes to the bridge's event as
  // soon as it is created.
  void SetUp() override {
    w.SetContent(menustest::GameContent());
    eng::GameObject bridge = w.CreateObject("ASSDK");
    sdk = bridge.Add<ASSDK>();
  }
  // Makes an object with a 3D text and a label on it. The key is set after the label is added,
  // which is early enough because the text is looked up on the first frame. The object's name
  // plays no part in the lookup.
  eng::GameObject Label3D(const std::string& name, const std::string& key) {
    eng::GameObject o = w.CreateObject(name);
    o.Raw().text3d = eng::TextMesh{"scene text"};
    o.Add<languageKey>()->key = key;
    return o;
  }
  eng::World w;
  // Points into the world, which owns the component; the test must not delete it.
  ASSDK* sdk = nullptr;
};

// The preference is stored after SetUp has created the bridge and still decides the language, so
// the choice must not be fixed at the bridge's creation.
TEST_F(LocalisationLabels, ShowsTheBridgeLanguageOnItsFirstFrame) {
  w.Prefs().SetString("languageName", "ft");
  eng::GameObject label = Label3D("t_select", "select");
  EXPECT_EQ(label.Text3D().text, "scene text");  // untouched before its first frame
  w.Step(menustest::kFrame);
  EXPECT_EQ(label.Text3D().text, "選擇關卡");
}

// The object has no 3D text, so the label must write to its UI text instead.
TEST_F(LocalisationLabels, UITextIsUsedWhenThereIsNo3DText) {
  eng::GameObject label = w.CreateObject("loading");
  label.Raw().uiText = eng::UIText{"x"};
  label.Add<languageKey>()->key = "loading";
  w.Step(menustest::kFrame);
  EXPECT_EQ(label.UITextComponent().text, "加载中\n请稍等");
}

// Keys are case-sensitive: "level" is in the tables, "Level" is not, so that label keeps its scene
// text. Three rounds take the bridge through its whole cycle.
TEST_F(LocalisationLabels, EmptyKeyShowsNAInEveryLanguageAndAMissingKeyKeepsTheText) {
  eng::GameObject empty = Label3D("empty", "");
  eng::GameObject missing = Label3D("missing", "Level");
  w.Step(menustest::kFrame);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(empty.Text3D().text, "N/A") << sdk->languageName;
    EXPECT_EQ(missing.Text3D().text, "scene text");
    sdk->changeLanguageName();
  }
}

// The first entry is checked before any change, the last after three, and the two are equal. No
// frame passes between a change and the next check, so the labels must rewrite their texts inside
// changeLanguageName itself.
TEST_F(LocalisationLabels, ThreeLanguageChangesReturnEveryLabelToItsFirstText) {
  eng::GameObject level = Label3D("t_levelText", "level");
  eng::GameObject skip = Label3D("TXT", "skip");
  w.Step(menustest::kFrame);
  const std::vector<std::pair<std::string, std::string>> seen = {{"关卡", "跳过\n本关"},
                                                                 {"關卡", "跳過\n本關"},
                                                                 {"LEVEL", "SKIP\nLEVEL"},
                                                                 {"关卡", "跳过\n本关"}};
  for (const auto& [levelText, skipText] : seen) {
    EXPECT_EQ(level.Text3D().text, levelText);
    EXPECT_EQ(skip.Text3D().text, skipText);
    sdk->changeLanguageName();
  }
}

// The event has to lose a label together with its object, or the next change would call into a
// label that is gone.
TEST_F(LocalisationLabels, ALabelIsSubscribedExactlyWhileItExists) {
  EXPECT_FALSE(sdk->changeLanguage.HasSubscribers());
  eng::GameObject a = Label3D("a", "level");
  EXPECT_TRUE(sdk->changeLanguage.HasSubscribers());  // from its creation on
  eng::GameObject b = Label3D("b", "level");
  w.Step(menustest::kFrame);
  w.Destroy(a);
  // The check waits for a frame after Destroy; the test doesn't ask that the subscription end
  // within the call.
  w.Step(menustest::kFrame);
  // With "a" gone, this change must still reach "b".
  sdk->changeLanguageName();
  EXPECT_EQ(b.Text3D().text, "關卡");
  EXPECT_TRUE(sdk->changeLanguage.HasSubscribers());
  w.Destroy(b);
  w.Step(menustest::kFrame);
  EXPECT_FALSE(sdk->changeLanguage.HasSubscribers());
}

// If the copy shared the original's subscription, destroying it would cut the original off. If it
// left its own behind, the event would still have a subscriber at the end.
TEST_F(LocalisationLabels, ACopiedLabelHasASubscriptionOfItsOwn) {
  eng::GameObject original = Label3D("original", "close");
  w.Step(menustest::kFrame);
  eng::GameObject copy = w.Spawn(original);
  w.Step(menustest::kFrame);
  w.Destroy(copy);
  w.Step(menustest::kFrame);
  sdk->changeLanguageName();  // the original still follows
  EXPECT_EQ(original.Text3D().text, "關閉");
  w.Destroy(original);
  w.Step(menustest::kFrame);
  EXPECT_FALSE(sdk->changeLanguage.HasSubscribers());
}

// No event reaches a label that doesn't exist yet, so it has to ask the bridge for the current
// language on its first frame. Two changes lead to English, where the text is spelled just like
// the key.
TEST_F(LocalisationLabels, ALabelCreatedAfterAChangeShowsTheNewLanguage) {
  w.Step(menustest::kFrame);
  sdk->changeLanguageName();
  sdk->changeLanguageName();
  eng::GameObject label = Label3D("late", "close");
  w.Step(menustest::kFrame);
  EXPECT_EQ(label.Text3D().text, "close");
}

// A level scene opened first, as the runner and a direct launch do: the
// world's bridge is there before the scene's labels wake, so every one of
// them ("t_levelText", the level-select button's label...) follows a change.
TEST(LocalisationLevelScene, EveryLabelOfALevelOpenedFirstFollowsALanguageChange) {
  eng::World w;
  game::SetUpWorld(w, std::string(ROOKERY_SOURCE_DIR) + "/content");
  ASSERT_TRUE(w.LoadScene("5"));
  w.Step(menustest::kFrame);
  ASSDK::Required(w).changeLanguageName();
  const std::string now = ASSDK::Required(w).languageName;
  ASSERT_EQ(now, "ft");
  int labels = 0;
  for (eng::GameObject o : w.AllObjects()) {
    const languageKey* label = o.Get<languageKey>();
    if (!label || !o.HasTextMesh()) continue;
    const auto text = game::languages::getText(w, now, label->key);
    // A key without a text in this language leaves the scene text in place, so there is nothing to
    // compare.
    if (!text) continue;
    ++labels;
    EXPECT_EQ(o.Text3D().text, *text) << o.Path();
  }
  // Keeps the test from passing when the loop has found no labels to compare.
  EXPECT_GT(labels, 1);
}

// ---- Russian texts ----

class LocalisationRussian : public LocalisationLabels {
 protected:
  // The flag picks both the kind of text the object gets and the one the component writes to, so
  // the two agree unless a test changes the flag afterwards.
  eng::GameObject Translated(const std::string& name, const std::string& rus, bool canvass) {
    eng::GameObject o = w.CreateObject(name);
    if (canvass) {
      o.Raw().uiText = eng::UIText{"scene text"};
    } else {
      o.Raw().text3d = eng::TextMesh{"scene text"};
    }
    auto* t = o.Add<translateLanguages>();
    t->rus = rus;
    t->canvass = canvass;
    return o;
  }
};

// In the source "\\n" is a backslash and the letter n, two characters as a scene would store them.
// That pair and the asterisk each become one line break.
TEST_F(LocalisationRussian, BothMarkersBreakLinesOnARussianDevice) {
  w.GetPlatform().SetSystemLanguage("Russian");
  eng::GameObject label = Translated("t_tip", "Один\\nдва*три", false);
  eng::GameObject ui = Translated("t_ui", "а*б", true);
  w.Step(menustest::kFrame);
  EXPECT_EQ(label.Text3D().text, "Один\nдва\nтри");
  EXPECT_EQ(ui.UITextComponent().text, "а\nб");
}

TEST_F(LocalisationRussian, OtherDevicesAndEmptyTextsKeepTheSceneText) {
  eng::GameObject english = Translated("t_tip", "Один", false);
  w.Step(menustest::kFrame);
  EXPECT_EQ(english.Text3D().text, "scene text");
  w.GetPlatform().SetSystemLanguage("Russian");
  eng::GameObject empty = Translated("t_empty", "", false);
  eng::GameObject wrongComponent = Translated("t_wrong", "Один", false);
  // The object has a 3D text only, so the component finds nothing to write to and must leave that
  // text alone.
  wrongComponent.Get<translateLanguages>()->canvass = true;  // names a UI text it lacks
  w.Step(menustest::kFrame);
  EXPECT_EQ(empty.Text3D().text, "scene text");
  EXPECT_EQ(wrongComponent.Text3D().text, "scene text");
}

// The tutorial panel's button label "tl23 (3)" shows the "continue" text in
// the chosen language on every device, Russian ones included.
TEST_F(LocalisationRussian, Tl23ShowsContinueOnEveryDevice) {
  eng::SceneLoader loader(w);
  loader.LoadFile("templates/panels.json");
  for (const std::string device : {"English", "Russian"}) {
    w.GetPlatform().SetSystemLanguage(device);
    // A fresh panel for each device, spawned after the device's language is set, so its first
    // frames run under that language.
    eng::GameObject panel = w.Spawn(loader.Template("tutor_axies"));
    eng::GameObject label = panel.FindChild("b_tutorAxies").FindChild("tl23 (3)");
    ASSERT_TRUE(label) << device;
    // Two frames, so that a text written over the label in the second one would be noticed too.
    for (int i = 0; i < 2; ++i) w.Step(menustest::kFrame);
    EXPECT_EQ(label.Text3D().text, "点击继续") << device;
    sdk->changeLanguageName();
    EXPECT_EQ(label.Text3D().text, "點擊繼續") << device;
    sdk->changeLanguageName();
    // Completes the three changes of the cycle, so that the next device starts from the same
    // language.
    sdk->changeLanguageName();  // back to "cn"
    w.Destroy(panel);
    w.Step(menustest::kFrame);
  }
}

}  // namespace
