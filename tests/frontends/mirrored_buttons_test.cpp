// The buttons the session hands a platform that mirrors them (the web page's
// own buttons over the canvas): on every screen each button a tap reaches,
// labelled in the game's language, handed on only when something changed,
// and pressed by its id as a finger presses it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/FolderContent.h"
#include "frontends/common/GameSession.h"
#include "frontends/render/offscreen/OffscreenContext.h"
#include "game/scene/SceneNames.h"

namespace {

using rookery::frontend::GameSession;
using rookery::render::OffscreenContext;

constexpr int kWidth = 270, kHeight = 480;

class MirroringPlatform : public eng::Platform {
 public:
  bool MirrorsButtons() const override { return true; }
  int handedOn = 0;

 protected:
  void Mirror(const eng::ScreenButtons&) override { ++handedOn; }
};

// A first launch with the game in English.
class Stored : public eng::PreferencesBackend {
 public:
  std::string Load() override { return R"({"languageName": "en"})"; }
  bool Save(const std::string&) override { return true; }
  void KeepBackup(const std::string&) override {}
  std::string Describe() const override { return "memory"; }
};

class MirroredButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    try {
      context_ = std::make_unique<OffscreenContext>(kWidth, kHeight);
    } catch (const std::exception& error) {
      GTEST_SKIP() << "no offscreen GL ES 3: " << error.what();
    }
    rookery::frontend::SessionOptions options;
    options.content = eng::FolderContent::Open(ROOKERY_SOURCE_DIR "/content");
    options.preferences = std::make_unique<Stored>();
    auto platform = std::make_unique<MirroringPlatform>();
    platform_ = platform.get();
    options.platform = std::move(platform);
    session_ = std::make_unique<GameSession>(std::move(options));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) session_->Frame(1.0f / 60.0f, {kWidth, kHeight});
  }
  bool UntilScene(const std::string& name) {
    for (int i = 0; i < 900 && session_->World().CurrentScene() != name; ++i) Frames(1);
    return session_->World().CurrentScene() == name;
  }
  const eng::ScreenButtons& Shown() const { return platform_->Buttons(); }
  std::string Labels() const {
    std::string all;
    for (const eng::ScreenButton& b : Shown().buttons) all += "[" + b.label + "]";
    return all;
  }
  // Presses the mirrored button with this label, as the page's button does.
  bool Press(const std::string& label) {
    for (const eng::ScreenButton& b : Shown().buttons) {
      if (b.label != label) continue;
      session_->PressButton(b.id);
      Frames(60);
      return true;
    }
    ADD_FAILURE() << "no button '" << label << "' among " << Labels();
    return false;
  }

  std::unique_ptr<OffscreenContext> context_;
  MirroringPlatform* platform_ = nullptr;
  std::unique_ptr<GameSession> session_;
};

// Through the level's buttons, the menu, the settings and accessibility
// panels to level select and back into a level, by the mirrored buttons
// alone; each screen offers exactly what is on it, every label said in words.
TEST_F(MirroredButtons, EveryScreenIsLabelledAndPlayedByItsMirroredButtons) {
  ASSERT_TRUE(UntilScene("1"));
  Frames(60);
  const struct {
    const char* press;  // on the screen before; nothing for level 1 itself
    const char* shows;  // every label, in order, or nothing to check
    bool still;         // nothing on it moves: nothing more is handed on
  } screens[] = {
      {nullptr,
       "[menu][restart][select level][SKIP LEVEL][hint][undo][what lies each way][sound on]",
       false},
      {"menu",
       "[select level][knights free][language EN][settings][GAME DEVELOPER][close][sound on]",
       true},
      {"settings",
       "[music −][music +][sound effects −][sound effects +][sound on][language EN]"
       "[accessibility][close][sound on]",
       true},
      {"accessibility",
       "[arrow buttons off][reduce motion off][larger text off][high contrast off][keys][close]"
       "[sound on]",
       true},
      {"close", "", false},
      {"close", "", false},
      {"close",
       "[menu][restart][select level][SKIP LEVEL][hint][undo][what lies each way][sound on]",
       false},
  };
  for (const auto& screen : screens) {
    if (screen.press) {
      ASSERT_TRUE(Press(screen.press));
    }
    SCOPED_TRACE(screen.press ? screen.press : "level 1");
    EXPECT_EQ(Shown().language, "en");
    if (*screen.shows) {
      EXPECT_EQ(Labels(), screen.shows);
    }
    for (const eng::ScreenButton& b : Shown().buttons) {
      EXPECT_FALSE(b.label.empty() || b.label.starts_with("b_")) << "unnamed button " << b.id;
      EXPECT_TRUE(b.x > 0 && b.y > 0 && b.x < kWidth && b.y < kHeight && b.width > 0)
          << b.label << " is not on screen";
    }
    const int handedOn = platform_->handedOn;
    Frames(30);
    if (screen.still) {
      EXPECT_EQ(platform_->handedOn, handedOn);
    }
  }
  ASSERT_TRUE(Press("menu"));
  ASSERT_TRUE(Press("select level"));
  ASSERT_TRUE(UntilScene(game::scenes::kLevelSelect));
  Frames(30);
  ASSERT_TRUE(Press("level 1"));
  EXPECT_TRUE(UntilScene("1"));
}

// The button on the knight, and the L key, say what lies each way.
TEST_F(MirroredButtons, TheKnightsButtonSaysWhatLiesEachWay) {
  ASSERT_TRUE(UntilScene("1"));
  Frames(60);
  ASSERT_TRUE(Press("what lies each way"));
  const auto& said = session_->World().GetPlatform().Announced();
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(),
            "the knight: level 1. up: 3 cells, a wall. down: he does not move, a wall. left: he "
            "does not move, a wall. right: he does not move, a wall");
}

}  // namespace
