#pragma once
// The desktop's notification service. Pending notifications (and the
// channels) live in a JSON file, written atomically with mode 0600 (what a
// later version wrote there is kept). With reminder timers, each reminder
// also gets a timer that shows it when due, even while the game is closed;
// TakeDue, called at start-up, drops every due reminder and hands back the
// ones that no timer showed, for a ReminderDelivery to show.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Notifications.h"
#include "engine/Preferences.h"
#include "frontends/desktop/ReminderDelivery.h"
#include "frontends/desktop/ReminderTimers.h"

namespace rookery::desktop {

class DesktopNotifications : public eng::Notifications {
 public:
  // `timers` may be null (no timers here).
  explicit DesktopNotifications(std::string path, ReminderTimers* timers = nullptr);

  void RegisterChannel(const eng::NotificationChannel& channel) override;
  int32_t Schedule(const std::string& title, const std::string& text, eng::TimePoint fireTime,
                   const std::string& channelId) override;
  void Cancel(int32_t id) override;

  // Drops every notification due at `now` (fire time not after it) and
  // returns those still to be shown: a due reminder whose timer stands has
  // been shown by it.
  std::vector<eng::ScheduledNotification> TakeDue(eng::TimePoint now);

  const std::vector<eng::ScheduledNotification>& Pending() const { return file_.pending; }
  const std::map<std::string, eng::NotificationChannel>& Channels() const { return file_.channels; }

  // "notifications.json" in the user's data directory for the game.
  static std::string DefaultPath();

 private:
  void Load();
  void Save();
  void Forget(int32_t id);

  std::string path_;
  // One for the run, so that a save that keeps failing is reported once.
  std::unique_ptr<eng::PreferencesBackend> store_;
  ReminderTimers* timers_;
  eng::NotificationFile file_;
};

// Shows the pending reminder `id` of the file at `path` (what a reminder's
// timer runs), leaving the file as it is; false when it is not pending.
bool ShowReminder(const std::string& path, int32_t id, const NotificationShower& show);

}  // namespace rookery::desktop
