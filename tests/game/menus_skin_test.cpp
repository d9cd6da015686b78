// Skin select: the tiles' looks and tags, presses, the rewarded video for the
// skins beyond 4 and leaving for the furthest level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"
#include "game/menus/OnSkinMenu.h"
#include "game/menus/SelectSkin.h"
#include "game/platform/ASSDK.h"
#include "game/platform/Host.h"
#include "menus_support.h"

namespace {

using game::OnSkinMenu;
using menustest::kFrame;

// Plays skin select in a small hand-built scene, with a headless host that keeps the calls made to
// it and scene loads that are recorded instead of opening real scenes. A test first writes the
// score, skin and unlock keys, then calls MakeScene, whose closing frame lets the tiles take their
// looks from those values; keys meant to affect the first look must therefore be set before it.
// Presses then go through the camera to a collider, and the outcome is read from the stored skin,
// the leaving timer, the host's calls and the recorded loads.
class MenusSkinSelect : public testing::Test {
 protected:
  void SetUp() override {
    game::Host::Install(w, &host);
    w.SetContent(menustest::GameContent());
    menustest::RecordSceneLoads(w, loads);
    sdk = w.CreateObject("ASSDK").Add<game::ASSDK>();
    eng::GameObject camera = w.CreateObject("Main Camera");
    camera.Raw().camera = eng::Camera{};
    // The saved level the tests expect to open on leaving, hence the "9" in the recorded loads.
    w.Prefs().SetInt("level", 9);
    w.Prefs().SetInt("curSkin", 1);
  }
  // Takes the host out of the world while both still exist.
  void TearDown() override { game::Host::Install(w, nullptr); }

  // Tiles "1".."8" in a row 30 units in front of the camera.
  void MakeScene(const std::vector<int>& scoreUnlock) {
    for (size_t k = 0; k < scoreUnlock.size(); ++k) {
      const std::string name = std::to_string(k + 1);
      eng::GameObject tile = w.CreateObject(name);
      // Eight tiles run from x = -14 to -14 + 4 * 7 = 14, centred on the camera's axis, so that
      // each has a screen position to press.
      tile.SetPosition(eng::Vec3(-14.0f + 4.0f * static_cast<float>(k), 0, 30));
      tile.Colliders().push_back(eng::BoxCollider{eng::Vec3(0), eng::Vec3(3, 3, 1)});
      eng::GameObject ring = w.CreateObject("circle", tile);
      ring.Raw().sprite = eng::SpriteRenderer{};
      eng::GameObject text = w.CreateObject("text", tile);
      text.Raw().text3d = eng::TextMesh{};
      // Only tiles that need more than a score get a video mark. It starts hidden, and the tile's
      // own code has to show it.
      if (!OnSkinMenu::ScoreAlone(name)) w.CreateObject("Video", tile).SetActive(false);
      auto* menu = tile.Add<OnSkinMenu>();
      // The component's references are filled in before the first step, since it uses them from
      // that frame on.
      menu->circle = ring;
      menu->text = text;
      menu->scoreUnlock = scoreUnlock[k];
    }
    eng::GameObject back = w.CreateObject("back");
    // Tagged by hand, unlike the tiles: those get no tag here, and the tests check that a tile
    // open to choice has become a "Button" and a locked one has not.
    back.SetTag("Button");
    back.SetPosition(eng::Vec3(0, -6, 30));
    back.Colliders().push_back(eng::BoxCollider{eng::Vec3(0), eng::Vec3(3, 3, 1)});
    bg = w.CreateObject("whiteBg");
    bg.Raw().sprite = eng::SpriteRenderer{};
    select = w.CreateObject("SelectSkin").Add<game::SelectSkin>();
    select->whiteBg = bg;
    w.Step(kFrame);
  }
  eng::GameObject Tile(int n) { return w.Find(std::to_string(n)); }
  eng::Color Ring(int n) { return Tile(n).FindChild("circle").Sprite().color; }
  // One frame with the pointer going down and no release: the menu acts on the press itself, so
  // results can be read straight after.
  void Press(const std::string& name) {
    const auto screen = w.WorldToScreen(w.Find(name).Position());
    ASSERT_TRUE(screen.has_value());
    w.GetInput().pointer = *screen;
    w.GetInput().pointerDown = true;
    w.Step(kFrame);
  }
  int VideoRequests() const {
    int n = 0;
    for (const auto& c : host.Calls()) n += c.method == "showVideo";
    return n;
  }

  // Declared before the world and so destroyed after it.
  game::HeadlessHost host;
  eng::World w;
  game::ASSDK* sdk = nullptr;
  game::SelectSkin* select = nullptr;
  eng::GameObject bg;
  std::vector<std::string> loads;
};

// Score needed per tile; tile n uses entry n - 1, so tile 6 needs 10000.
const std::vector<int> kUnlocks = {0, 600, 1500, 3000, 6000, 10000, 16000, 25000};

TEST_F(MenusSkinSelect, FirstLaunchShowsSkinOneChosenAndTheRestLocked) {
  w.Prefs().SetInt("score", 0);
  MakeScene(kUnlocks);
  EXPECT_EQ(Ring(1), OnSkinMenu::kCurrent);
  EXPECT_EQ(Tile(1).Tag(), "Button");
  EXPECT_FALSE(Tile(1).FindChild("text"));  // removed at the end of the first frame
  for (int n = 2; n <= 8; ++n) {
    EXPECT_EQ(Ring(n), OnSkinMenu::kLocked) << n;
    EXPECT_NE(Tile(n).Tag(), "Button") << n;
    EXPECT_EQ(Tile(n).FindChild("text").Text3D().text, std::to_string(kUnlocks[n - 1]));
  }
  Press("2");
  EXPECT_EQ(select->timer, 0);  // a locked tile ignores the press
  EXPECT_EQ(w.Prefs().GetInt("curSkin"), 1);
}

// At a score of 6000, tile 5 opens and shows its video mark, while tile 6, at 10000, stays locked
// with its mark hidden: the mark belongs to skins that can be had now, not to locked ones.
TEST_F(MenusSkinSelect, ATileIsUnlockedAtExactlyItsScoreAndVideoSkinsShowTheirMark) {
  w.Prefs().SetInt("score", 6000);
  MakeScene(kUnlocks);
  EXPECT_EQ(Ring(4), OnSkinMenu::kUnlocked);
  EXPECT_EQ(Ring(5), OnSkinMenu::kUnlocked);  // 6000 is not below 6000
  EXPECT_TRUE(Tile(5).FindChild("Video").ActiveSelf());
  EXPECT_EQ(Ring(6), OnSkinMenu::kLocked);
  EXPECT_FALSE(Tile(6).FindChild("Video").ActiveSelf());
}

TEST_F(MenusSkinSelect, AScoreSkinIsChosenAtOnceAndLeavingOpensTheSavedLevel) {
  w.Prefs().SetInt("score", 2000);
  MakeScene(kUnlocks);
  Press("3");
  EXPECT_EQ(w.Prefs().GetInt("curSkin"), 3);
  EXPECT_EQ(VideoRequests(), 0);
  EXPECT_GT(select->timer, 0);
  // The white cover's alpha is the timer itself, so the screen fades as the timer runs.
  EXPECT_FLOAT_EQ(bg.Sprite().color.a, select->timer);
  menustest::StepFor(w, 0.9f);
  // Nothing is loaded after 0.9 seconds and exactly one scene after 1.1, which pins the fade to
  // about a second.
  EXPECT_TRUE(loads.empty());
  menustest::StepFor(w, 0.2f);
  EXPECT_EQ(loads, std::vector<std::string>{"9"});
  EXPECT_EQ(sdk->curLevel, 9);
}

TEST_F(MenusSkinSelect, AVideoSkinAsksForTheVideoOnceAndIsChosenWhenItIsEarned) {
  w.Prefs().SetInt("score", 20000);
  MakeScene(kUnlocks);
  Press("6");
  ASSERT_EQ(VideoRequests(), 1);
  // The host is told which object and message to call back, then the video's group.
  EXPECT_EQ(host.Calls().back().args, (std::vector<std::string>{"ASSDK", "SDKCallBack", "B"}));
  EXPECT_EQ(select->timer, 0);  // idle until the reward
  EXPECT_EQ(w.Prefs().GetInt("curSkin"), 1);
  menustest::StepFor(w, 2);
  EXPECT_TRUE(loads.empty());  // an abandoned video changes nothing

  // Plays the host's part and reports the video as earned. Only now is the skin unlocked, stored
  // and chosen, and the fade begun.
  w.Find("ASSDK").SendMessage("SDKCallBack");
  EXPECT_FALSE(Tile(6).FindChild("Video").ActiveSelf());
  EXPECT_EQ(w.Prefs().GetInt("Unlock6"), 1);
  EXPECT_EQ(w.Prefs().GetInt("curSkin"), 6);
  EXPECT_GT(select->timer, 0);
  menustest::StepFor(w, 1.1f);
  EXPECT_EQ(loads, std::vector<std::string>{"9"});
}

// The stored Unlock6 stands in for a video earned earlier: the mark stays hidden and the press
// chooses the skin without a host call.
TEST_F(MenusSkinSelect, AnUnlockedVideoSkinIsChosenWithoutAVideo) {
  w.Prefs().SetInt("score", 20000);
  w.Prefs().SetInt("Unlock6", 1);
  MakeScene(kUnlocks);
  EXPECT_FALSE(Tile(6).FindChild("Video").ActiveSelf());
  Press("6");
  EXPECT_EQ(VideoRequests(), 0);
  EXPECT_EQ(w.Prefs().GetInt("curSkin"), 6);
}

// Leaves without choosing. Skin 1 shows as unlocked rather than current here, so the highlight
// follows the stored skin and not the first tile.
TEST_F(MenusSkinSelect, BackKeepsTheSkinAndOpensTheSavedLevel) {
  w.Prefs().SetInt("curSkin", 2);
  w.Prefs().SetInt("score", 1000);
  MakeScene(kUnlocks);
  EXPECT_EQ(Ring(2), OnSkinMenu::kCurrent);
  EXPECT_EQ(Ring(1), OnSkinMenu::kUnlocked);
  Press("back");
  EXPECT_EQ(w.Prefs().GetInt("curSkin"), 2);
  menustest::StepFor(w, 1.1f);
  EXPECT_EQ(loads, std::vector<std::string>{"9"});
  EXPECT_EQ(sdk->curLevel, 9);
}

}  // namespace
