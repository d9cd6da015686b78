// The on-screen stick and the placeholder host of the desktop and web builds.
#include <gtest/gtest.h>

#include "frontends/common/PlaceholderHost.h"
#include "frontends/common/PointerStick.h"

namespace {

using rookery::frontend::PlaceholderHost;
using rookery::frontend::PointerStick;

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

class Host : public ::testing::Test {
 protected:
  PlaceholderHost host{[this](const std::string& object, const std::string& message) {
    delivered.push_back(object + "." + message);
  }};
  std::vector<std::string> delivered;
  const glm::vec2 picture{540.0f, 960.0f};
  const glm::vec2 close{270.0f, 960.0f * 0.77f};

  void Video() { host.CallStatic("Activity", "showVideo", {"ASSDK", "SDKCallBack", "B"}); }
};

TEST_F(Host, VideoWatchedToTheEndRewardsOnce) {
  Video();
  EXPECT_TRUE(host.Showing());
  host.Update(4.0f);
  EXPECT_TRUE(delivered.empty());
  host.Update(1.5f);
  host.Update(10.0f);
  EXPECT_EQ(delivered, std::vector<std::string>{"ASSDK.SDKCallBack"});
  EXPECT_TRUE(host.Showing());
  EXPECT_TRUE(host.Tap(close, picture));
  EXPECT_FALSE(host.Showing());
}

TEST_F(Host, VideoClosedEarlyEarnsNothing) {
  Video();
  host.Update(2.0f);
  EXPECT_TRUE(host.Tap(close, picture));
  host.Update(10.0f);
  EXPECT_FALSE(host.Showing());
  EXPECT_TRUE(delivered.empty());
}

TEST_F(Host, AdvertRewardsNothingAndTapsBesideCloseAreSwallowed) {
  host.CallStatic("Activity", "showInsert", {"A"});
  host.Update(5.0f);
  EXPECT_TRUE(host.Tap({20.0f, 20.0f}, picture));
  EXPECT_TRUE(host.Showing());
  EXPECT_TRUE(host.Tap(close, picture));
  EXPECT_FALSE(host.Tap(close, picture));
  EXPECT_TRUE(delivered.empty());
}

TEST_F(Host, OtherCallsAreRecordedAndTheBannerStays) {
  host.CallStatic("Activity", "showRateUs", {});
  host.CallStatic("Activity", "showBanner", {"C"});
  EXPECT_EQ(host.Recorded(), std::vector<std::string>{"showRateUs"});
  EXPECT_TRUE(host.BannerShown());
  EXPECT_FALSE(host.Showing());
}

TEST_F(Host, BannerKeepsToTheBottomEdgeOfATallScreen) {
  host.CallStatic("Activity", "showBanner", {"C"});
  // A tall phone: the screen reaches 100 pixels above and below the picture.
  const glm::vec4 screen(0.0f, -100.0f, 540.0f, 1060.0f);
  rookery::render::Overlay overlay;
  host.AddTo(overlay, picture, screen);
  ASSERT_FALSE(overlay.empty());
  const rookery::render::OverlayItem& bar = overlay.front();
  EXPECT_FLOAT_EQ(bar.centre.y + bar.size.y * 0.5f, screen.w);
  EXPECT_FLOAT_EQ(bar.size.x, 540.0f);
  EXPECT_FLOAT_EQ(bar.size.y, host.BannerHeight(picture));
}

}  // namespace
