// The on-screen stick and the standalone host of the desktop and web builds.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/FolderContent.h"
#include "frontends/common/PointerStick.h"
#include "frontends/common/StandaloneHost.h"
#include "game/localisation/languages.h"

namespace {

using rookery::frontend::PointerStick;
using rookery::frontend::StandaloneHost;

// With a radius of 100, a drag of 50 pixels right gives 0.5 on x. Screen y grows downwards, so
// going from y 300 to y 200 must give +1: the stick flips the sign. Axes are zero both before a
// press and after the release.
TEST(PointerStick, AxesFollowTheDragWithUpPositive) {
  PointerStick stick(100.0f);
  EXPECT_EQ(stick.Axes(), glm::vec2(0.0f));
  stick.Press({200.0f, 300.0f});
  stick.Drag({250.0f, 300.0f});
  EXPECT_EQ(stick.Axes(), glm::vec2(0.5f, 0.0f));
  stick.Drag({200.0f, 200.0f});
  EXPECT_EQ(stick.Axes(), glm::vec2(0.0f, 1.0f));
  stick.Release();
  EXPECT_EQ(stick.Axes(), glm::vec2(0.0f));
  EXPECT_FALSE(stick.Held());
}

// A drag past the rim pulls the base along, so turning round steers at once.
TEST(PointerStick, LongDragPullsTheBaseAndTurnsAtOnce) {
  PointerStick stick(100.0f);
  stick.Press({0.0f, 0.0f});
  // Four radii down, yet the axis stops at -1.
  stick.Drag({0.0f, 400.0f});
  EXPECT_EQ(stick.Axes(), glm::vec2(0.0f, -1.0f));
  // With the base left at y 0, a pointer at 200 would still read fully down. Pulled along to 300,
  // one radius behind the pointer, the base now lies below it and the axis turns to about +1.
  stick.Drag({0.0f, 200.0f});
  EXPECT_GT(stick.Axes().y, 0.9f);
}

TEST(PointerStick, DrawsOnlyWhileHeld) {
  PointerStick stick;
  rookery::render::Overlay overlay;
  stick.AddTo(overlay);
  EXPECT_TRUE(overlay.empty());
  stick.Press({10.0f, 10.0f});
  stick.AddTo(overlay);
  EXPECT_FALSE(overlay.empty());
}

// The aim's first marker stands a cell from the knight, and a press on him is
// where a drag starts: the stick's picture keeps within a small disc around the
// press however far the drag goes, its knob towards the push.
TEST(PointerStick, ThePictureKeepsToThePressAndPointsTheWay) {
  const float radius = 100.0f;
  const glm::vec2 press(300.0f, 300.0f);
  for (const glm::vec2 way : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)})
    for (const float length : {0.5f, 1.0f, 4.0f}) {
      SCOPED_TRACE(testing::Message() << way.x << "," << way.y << " x" << length);
      PointerStick stick(radius);
      stick.Press(press);
      // The drag goes out in small steps, as a pointer moves, so the base may be pulled along many
      // times before the picture is measured.
      for (float t = 0.1f; t <= 1.0f; t += 0.1f) stick.Drag(press + way * radius * length * t);
      rookery::render::Overlay overlay;
      stick.AddTo(overlay);
      ASSERT_FALSE(overlay.empty());
      // Centre distance plus half the width is the item's farthest reach from the press; with this
      // radius it may be 45 pixels at most, even for the drag aimed at four radii.
      for (const auto& item : overlay)
        EXPECT_LE(glm::distance(item.centre, press) + item.size.x / 2, 0.45f * radius);
      // The knob is taken to be the last item added, so a change in the stick's drawing order
      // breaks this check. The dot product tests only the side the knob leans to, not how far.
      const glm::vec2 knob = overlay.back().centre - press;
      EXPECT_GT(glm::dot(knob, way), 0.0f);
    }
}

class Host : public ::testing::Test {
 protected:
  // Both callbacks capture the fixture and use members declared after the host, which are
  // constructed later, so they may run only once the whole fixture exists.
  StandaloneHost host{[this](const std::string& object, const std::string& message) {
                        delivered.push_back(object + "." + message);
                      },
                      [this](const std::string& key) {
                        // The language is read at each call, so a test switches the dialogs' texts
                        // by assigning the member. A key without a text comes back as itself, and
                        // the search for the expected label then fails by name.
                        return game::languages::getText(*content, language, key).value_or(key);
                      }};
  std::vector<std::string> delivered;
  std::string language = "en";
  const std::shared_ptr<const eng::ContentSource> content =
      eng::FolderContent::Open(std::string(ROOKERY_SOURCE_DIR) + "/content");
  const glm::vec2 picture{540.0f, 960.0f};

  // The centre of the overlay's button labelled `label`.
  glm::vec2 Button(const std::string& label) const {
    // The overlay is drawn afresh, so the dialog must already be open and the label must be in the
    // current language. A missing label records a failure and returns the top left corner, and the
    // test goes on from there.
    rookery::render::Overlay overlay;
    host.AddTo(overlay, picture, {0.0f, 0.0f, picture.x, picture.y});
    for (const auto& item : overlay) {
      if (item.text == label) return item.centre;
    }
    ADD_FAILURE() << "no button " << label;
    return {};
  }
};

// The dialogs speak the game's language, whichever it is when they are drawn.
TEST_F(Host, RewardedVideoAsksAndOnlyYesRewards) {
  struct Case {
    std::string language, group, question, answer;
    std::vector<std::string> delivered;
  };
  // The group picks the question, A for skipping a level and B for unlocking a knight; the first
  // two arguments of the call name the object and message that a "yes" sends back.
  const std::vector<Case> cases = {
      {"en", "A", "SKIP THIS LEVEL?", "yes", {"ASSDK.SDKCallBack"}},
      {"en", "A", "SKIP THIS LEVEL?", "no", {}},
      {"en", "B", "UNLOCK THIS KNIGHT?", "yes", {"ASSDK.SDKCallBack"}},
      {"cn", "A", "跳过本关？", "确定", {"ASSDK.SDKCallBack"}},
      {"cn", "B", "解锁这位骑士？", "取消", {}},
      {"ft", "A", "跳過本關？", "取消", {}},
      {"ft", "B", "解鎖這位騎士？", "確定", {"ASSDK.SDKCallBack"}},
  };
  for (const Case& c : cases) {
    // One host serves all the cases, so the record is emptied here and each case has to end with
    // its dialog closed.
    delivered.clear();
    language = c.language;
    host.CallStatic("Activity", "showVideo", {"ASSDK", "SDKCallBack", c.group});
    ASSERT_EQ(host.Shown(), StandaloneHost::Dialog::Reward);
    rookery::render::Overlay overlay;
    host.AddTo(overlay, picture, {0.0f, 0.0f, picture.x, picture.y});
    EXPECT_TRUE(std::any_of(overlay.begin(), overlay.end(), [&](const auto& item) {
      return item.text == c.question;
    })) << c.group;
    // A tap beside the buttons is swallowed and changes nothing.
    EXPECT_TRUE(host.Tap({5.0f, 5.0f}, picture));
    EXPECT_TRUE(host.Showing());
    EXPECT_TRUE(host.Tap(Button(c.answer), picture));
    EXPECT_FALSE(host.Showing());
    // Comparing the whole list also catches a reward delivered twice.
    EXPECT_EQ(delivered, c.delivered) << c.group << " " << c.answer;
  }
}

TEST_F(Host, AdvertsAndBannersShowNothing) {
  host.CallStatic("Activity", "showBanner", {"C"});
  host.CallStatic("Activity", "showInsert", {"A"});
  host.CallStatic("Activity", "showRateUs", {});
  EXPECT_FALSE(host.Showing());
  // An unhandled tap returns false, which leaves it to the game; under an open dialog even a tap
  // beside the buttons returns true.
  EXPECT_FALSE(host.Tap(picture * 0.5f, picture));
  rookery::render::Overlay overlay;
  host.AddTo(overlay, picture, {0.0f, -100.0f, picture.x, picture.y + 100.0f});
  EXPECT_TRUE(overlay.empty());
  // Calls are recorded by method name in the order made, without their arguments.
  EXPECT_EQ(host.Recorded(), (std::vector<std::string>{"showBanner", "showInsert", "showRateUs"}));
}

TEST_F(Host, AgreementPageOpensAndClosesInTheGamesLanguage) {
  struct Case {
    std::string language, title, close;
  };
  for (const Case& c : {Case{"cn", "隐私与条款", "关闭"}, Case{"ft", "隱私與條款", "關閉"},
                        Case{"en", "PRIVACY & TERMS", "close"}}) {
    language = c.language;
    host.CallStatic("Activity", "showAgreement", {});
    ASSERT_EQ(host.Shown(), StandaloneHost::Dialog::Agreement);
    rookery::render::Overlay overlay;
    host.AddTo(overlay, picture, {0.0f, 0.0f, picture.x, picture.y});
    EXPECT_TRUE(std::any_of(overlay.begin(), overlay.end(), [&](const auto& item) {
      return item.text == c.title;
    })) << c.language;
    EXPECT_TRUE(host.Tap(Button(c.close), picture));
    EXPECT_FALSE(host.Showing());
  }
  // The record is not cleared between languages, so this covers all three rounds: closing the page
  // sends the game no message.
  EXPECT_TRUE(delivered.empty());
}

}  // namespace
