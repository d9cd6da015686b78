// The on-screen stick and the standalone host of the desktop and web builds.
#include <gtest/gtest.h>

#include <algorithm>

#include "frontends/common/PointerStick.h"
#include "frontends/common/StandaloneHost.h"

namespace {

using rookery::frontend::PointerStick;
using rookery::frontend::StandaloneHost;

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
  stick.Drag({0.0f, 400.0f});
  EXPECT_EQ(stick.Axes(), glm::vec2(0.0f, -1.0f));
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
      for (float t = 0.1f; t <= 1.0f; t += 0.1f) stick.Drag(press + way * radius * length * t);
      rookery::render::Overlay overlay;
      stick.AddTo(overlay);
      ASSERT_FALSE(overlay.empty());
      for (const auto& item : overlay)
        EXPECT_LE(glm::distance(item.centre, press) + item.size.x / 2, 0.45f * radius);
      const glm::vec2 knob = overlay.back().centre - press;
      EXPECT_GT(glm::dot(knob, way), 0.0f);
    }
}

class Host : public ::testing::Test {
 protected:
  StandaloneHost host{[this](const std::string& object, const std::string& message) {
    delivered.push_back(object + "." + message);
  }};
  std::vector<std::string> delivered;
  const glm::vec2 picture{540.0f, 960.0f};

  // The centre of the overlay's button labelled `label`.
  glm::vec2 Button(const std::string& label) const {
    rookery::render::Overlay overlay;
    host.AddTo(overlay, picture, {0.0f, 0.0f, picture.x, picture.y});
    for (const auto& item : overlay) {
      if (item.text == label) return item.centre;
    }
    ADD_FAILURE() << "no button " << label;
    return {};
  }
};

TEST_F(Host, RewardedVideoAsksAndOnlyYesRewards) {
  struct Case {
    std::string group, question, answer;
    std::vector<std::string> delivered;
  };
  const std::vector<Case> cases = {
      {"A", "Skip this level?", "Yes", {"ASSDK.SDKCallBack"}},
      {"A", "Skip this level?", "No", {}},
      {"B", "Unlock this knight?", "Yes", {"ASSDK.SDKCallBack"}},
  };
  for (const Case& c : cases) {
    delivered.clear();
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
    EXPECT_EQ(delivered, c.delivered) << c.group << " " << c.answer;
  }
}

TEST_F(Host, AdvertsAndBannersShowNothing) {
  host.CallStatic("Activity", "showBanner", {"C"});
  host.CallStatic("Activity", "showInsert", {"A"});
  host.CallStatic("Activity", "showRateUs", {});
  EXPECT_FALSE(host.Showing());
  EXPECT_FALSE(host.Tap(picture * 0.5f, picture));
  rookery::render::Overlay overlay;
  host.AddTo(overlay, picture, {0.0f, -100.0f, picture.x, picture.y + 100.0f});
  EXPECT_TRUE(overlay.empty());
  EXPECT_EQ(host.Recorded(), (std::vector<std::string>{"showBanner", "showInsert", "showRateUs"}));
}

TEST_F(Host, AgreementPageOpensAndCloses) {
  host.CallStatic("Activity", "showAgreement", {});
  ASSERT_EQ(host.Shown(), StandaloneHost::Dialog::Agreement);
  EXPECT_TRUE(host.Tap(Button("Close"), picture));
  EXPECT_FALSE(host.Showing());
  EXPECT_TRUE(delivered.empty());
}

}  // namespace
