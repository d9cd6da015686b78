#pragma once
// Shows the reminders that fell due while the game was closed, on a worker
// thread of its own, one after another: a slow notification service (each
// notify-send waiting on D-Bus) never holds up the window. The desktop starts
// it once the first frame is on the screen, so nothing is shown before it.
// What waits for what: nothing waits for the worker but the destructor, which
// lets the reminder being shown finish (the shower bounds how long that
// takes) and skips the rest.
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Notifications.h"

namespace rookery::desktop {

// Shows one notification on the desktop; false when it could not.
using NotificationShower = std::function<bool(const std::string& title, const std::string& text)>;

class ReminderDelivery {
 public:
  // `show` defaults to notify-send, with its time limit.
  explicit ReminderDelivery(std::vector<eng::ScheduledNotification> due,
                            NotificationShower show = {});
  ~ReminderDelivery();
  ReminderDelivery(const ReminderDelivery&) = delete;
  ReminderDelivery& operator=(const ReminderDelivery&) = delete;

  // Waits until every reminder has been offered to the shower.
  void Wait();

 private:
  std::atomic<bool> stopping_{false};
  std::thread worker_;
};

}  // namespace rookery::desktop
