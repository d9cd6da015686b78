#pragma once
// The desktop's notification service. Pending notifications (and the
// channels) live in a JSON file, written atomically with mode 0600. With
// reminder timers, each reminder also gets a timer that shows it when due,
// even while the game is closed; DeliverDue, called at start-up, shows what
// fell due without a timer and drops every due reminder.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Notifications.h"
#include "frontends/desktop/ReminderTimers.h"

namespace rookery::desktop {

// Shows one notification on the desktop; false when it could not.
using NotificationShower = std::function<bool(const std::string& title, const std::string& text)>;

class DesktopNotifications : public eng::Notifications {
 public:
  // `show` defaults to notify-send; `timers` may be null (no timers here).
  explicit DesktopNotifications(std::string path, NotificationShower show = {},
                                ReminderTimers* timers = nullptr);

  void RegisterChannel(const eng::NotificationChannel& channel) override;
  int32_t Schedule(const std::string& title, const std::string& text, eng::TimePoint fireTime,
                   const std::string& channelId) override;
  void Cancel(int32_t id) override;

  // Shows every notification due at `now` (fire time not after it) and drops
  // it, shown or not; returns how many were due.
  int DeliverDue(eng::TimePoint now);

  const std::vector<eng::ScheduledNotification>& Pending() const { return file_.pending; }
  const std::map<std::string, eng::NotificationChannel>& Channels() const { return file_.channels; }

  // "notifications.json" in the user's data directory for the game.
  static std::string DefaultPath();

 private:
  void Load();
  void Save();

  std::string path_;
  NotificationShower show_;
  ReminderTimers* timers_;
  eng::NotificationFile file_;
};

// Shows the pending reminder `id` of the file at `path` (what a reminder's
// timer runs), leaving the file as it is; false when it is not pending.
bool ShowReminder(const std::string& path, int32_t id, const NotificationShower& show);

}  // namespace rookery::desktop
