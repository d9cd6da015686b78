/*
 * Offers the due reminders in order to the shower on one worker thread, which holds both; a failed
 * one is logged, not retried.
 */
#include "frontends/desktop/ReminderDelivery.h"

#include "engine/Log.h"
#include "frontends/desktop/Programs.h"

namespace rookery::desktop {

ReminderDelivery::ReminderDelivery(std::vector<eng::ScheduledNotification> due,
                                   NotificationShower show) {
  // No thread is started here, so Wait() returns at once.
  if (due.empty()) return;
  if (!show)
    show = [](const std::string& title, const std::string& text) {
      return NotifySend(title, text);
    };
  worker_ = std::thread([this, due = std::move(due), show = std::move(show)] {
    for (const eng::ScheduledNotification& n : due) {
      if (stopping_) return;
      if (!show(n.title, n.text)) {
        eng::Log::Info("no desktop notification service showed the reminder '" + n.title + "'");
      }
    }
  });
}

ReminderDelivery::~ReminderDelivery() {
  // Set before joining: the worker reads it ahead of each reminder.
  stopping_ = true;
  Wait();
}

void ReminderDelivery::Wait() {
  if (worker_.joinable()) worker_.join();
}

}  // namespace rookery::desktop
