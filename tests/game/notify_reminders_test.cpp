// The return reminders: the channel, the two reminders at +24 h and +100 h
// (on the local calendar), cancelling the previous start's ones, and the Russian texts.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/Notifications.h"
#include "engine/World.h"
#include "game/platform/NotyManager.h"
#include "menus_support.h"
#include "support/TimeZone.h"

namespace {

using eng::Notifications;
using std::chrono::hours;

// A device whose clock stands still where the test puts it.
class StoppedClock : public eng::Platform {
 public:
  std::chrono::system_clock::time_point Now() const override { return now; }
  // Public so that a test can move time by assigning to it; the world sees the change at its next
  // call to Now.
  std::chrono::system_clock::time_point now{std::chrono::seconds(1'800'000'000)};
};

class NotifyReminders : public testing::Test {
 protected:
  // The raw pointer is taken before the move, since the world owns the platform afterwards. It
  // stays usable for as long as the world keeps this platform.
  void SetUp() override {
    w.SetNotifications(&service);
    auto platform = std::make_unique<StoppedClock>();
    clock = platform.get();
    w.SetPlatform(std::move(platform));
  }
  void TearDown() override { w.SetNotifications(nullptr); }
  // Adding the component is not enough: the reminders are scheduled during the step, so clock,
  // language and time zone must be set before this call.
  void StartScene() {
    w.CreateObject("NotyManager").Add<game::NotyManager>();
    w.Step(menustest::kFrame);
  }
  const eng::ScheduledNotification& Pending(int32_t id) {
    for (const auto& n : service.Pending()) {
      if (n.id == id) return n;
    }
    // ADD_FAILURE does not leave the function, so an empty static record is returned to give the
    // caller something valid to compare.
    ADD_FAILURE() << "no pending notification " << id;
    static const eng::ScheduledNotification none;
    return none;
  }

  Notifications::Headless service;
  eng::World w;
  StoppedClock* clock = nullptr;
};

TEST_F(NotifyReminders, FirstStartRegistersTheChannelAndSchedulesTwoReminders) {
  StartScene();
  ASSERT_EQ(service.Channels().count("channel_id"), 1u);
  const eng::NotificationChannel& c = service.Channels().at("channel_id");
  EXPECT_EQ(c.name, "Default Channel");
  EXPECT_EQ(c.description, "Generic notifications");
  EXPECT_EQ(c.importance, 4);
  EXPECT_FALSE(c.canBypassDnd || c.canShowBadge || c.enableLights || c.enableVibration);
  EXPECT_EQ(c.lockScreenVisibility, 0);
  EXPECT_TRUE(c.vibrationPattern.empty());

  // No identifiers are saved before the first start, so there is nothing to cancel.
  for (const auto& r : service.Records()) EXPECT_NE(r.call, "cancel");
  ASSERT_EQ(service.Pending().size(), 2u);
  // The preferences hold the identifiers of the scheduled reminders, which is how a later start
  // finds the ones to cancel.
  const auto& first = Pending(w.Prefs().GetInt("Notify"));
  EXPECT_EQ(first.channel, "channel_id");
  EXPECT_EQ(first.title, "WE MISS YOU");
  EXPECT_EQ(first.text, "Return to game = (");
  EXPECT_EQ(first.fireTime, clock->now + hours(24));
  const auto& second = Pending(w.Prefs().GetInt("Notify4"));
  EXPECT_EQ(second.title, "Have you forgotten me?");
  EXPECT_EQ(second.text, "I'm really looking forward to you, come and play!");
  EXPECT_EQ(second.fireTime, clock->now + hours(100));
}

TEST_F(NotifyReminders, TheDelaysCountOnTheLocalCalendarAcrossDaylightSaving) {
  // Clocks in Berlin go forward one hour in the night after this start. The same local time next
  // day is therefore 23 elapsed hours away, and 100 calendar hours, four days and four hours, end
  // at 12:20:51 after 99 elapsed hours.
  const rookery_test::TimeZone berlin("Europe/Berlin");
  clock->now = eng::TimePoint(std::chrono::seconds(1774682451));  // 2026-03-28 08:20:51
  StartScene();
  EXPECT_EQ(Pending(w.Prefs().GetInt("Notify")).fireTime, clock->now + hours(23));
  EXPECT_EQ(Pending(w.Prefs().GetInt("Notify4")).fireTime, clock->now + hours(99));
}

TEST_F(NotifyReminders, AStartThreeHoursLaterCancelsBothAndSchedulesAfresh) {
  StartScene();
  const int32_t oldFirst = w.Prefs().GetInt("Notify");
  const int32_t oldSecond = w.Prefs().GetInt("Notify4");
  const auto firstStart = clock->now;
  clock->now += hours(3);
  // Drops the first start's records, so the indexes below count from the second start.
  service.Clear();
  StartScene();  // the scene starts again
  ASSERT_GE(service.Records().size(), 5u);
  EXPECT_EQ(service.Records()[1].call, "cancel");
  EXPECT_EQ(service.Records()[1].id, oldFirst);
  EXPECT_EQ(service.Records()[3].call, "cancel");
  EXPECT_EQ(service.Records()[3].id, oldSecond);
  ASSERT_EQ(service.Pending().size(), 2u);
  const int32_t newFirst = w.Prefs().GetInt("Notify");
  EXPECT_NE(newFirst, oldFirst);
  // Measured from the first start: 3 hours of waiting plus 24 give 27, and 3 plus 100 give 103.
  EXPECT_EQ(Pending(newFirst).fireTime, firstStart + hours(27));
  EXPECT_EQ(Pending(w.Prefs().GetInt("Notify4")).fireTime, firstStart + hours(103));
}

TEST_F(NotifyReminders, ARussianDeviceGetsRussianTextsWhateverTheGameLanguage) {
  // The device language and the saved game language disagree on purpose, which shows that the
  // reminder texts follow the device.
  w.GetPlatform().SetSystemLanguage("Russian");
  w.Prefs().SetString("languageName", "en");
  StartScene();
  const auto& first = Pending(w.Prefs().GetInt("Notify"));
  EXPECT_EQ(first.title, "МЫ СКУЧАЕМ ПО ТЕБЕ");
  EXPECT_EQ(first.text, "Возвращайся в игру =(");
  const auto& second = Pending(w.Prefs().GetInt("Notify4"));
  EXPECT_EQ(second.title, "Ты совсем забыл меня?");
  EXPECT_EQ(second.text, "Я тебя очень жду, заходи поиграть!");
}

}  // namespace
