/*
 * Keeps the pending reminders in file_, a working copy of the JSON file that is loaded once at
 * construction and written back whole after each change. Schedule and Cancel keep the optional
 * timers in step with that list. DeliverDue clears out what has fallen due, and ShowReminder reads
 * the file afresh, without needing a service object.
 */
#include "frontends/desktop/DesktopNotifications.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "frontends/desktop/Programs.h"

namespace rookery::desktop {

DesktopNotifications::DesktopNotifications(std::string path, NotificationShower show,
                                           ReminderTimers* timers)
    : path_(std::move(path)), show_(show ? std::move(show) : NotifySend), timers_(timers) {
  Load();
}

std::string DesktopNotifications::DefaultPath() {
  return eng::Preferences::DefaultDirectory() + "/notifications.json";
}

void DesktopNotifications::RegisterChannel(const eng::NotificationChannel& channel) {
  file_.channels[channel.id] = channel;
  Save();
}

int32_t DesktopNotifications::Schedule(const std::string& title, const std::string& text,
                                       eng::TimePoint fireTime, const std::string& channelId) {
  const int32_t id = file_.nextId;
  // After INT32_MAX the count returns to 1, because adding one would overflow a signed integer.
  file_.nextId = id == INT32_MAX ? 1 : id + 1;
  file_.pending.push_back({id, channelId, title, text, fireTime, timers_ != nullptr});
  // Saved before the timer is created, because the timer's run looks the id up in the file and
  // would show nothing if it were not there yet.
  Save();
  if (timers_) timers_->Create(id, fireTime);
  return id;
}

void DesktopNotifications::Cancel(int32_t id) {
  const auto timed = [id](const eng::ScheduledNotification& n) { return n.id == id && n.timer; };
  // Must be asked before the erase below, which removes the entry that holds the answer.
  const bool hadTimer = std::ranges::any_of(file_.pending, timed);
  const size_t removed = std::erase_if(
      file_.pending, [id](const eng::ScheduledNotification& n) { return n.id == id; });
  if (removed != 0) Save();
  if (hadTimer && timers_) timers_->Remove(id);
}

int DesktopNotifications::DeliverDue(eng::TimePoint now) {
  std::vector<eng::ScheduledNotification> due;
  std::vector<eng::ScheduledNotification> later;
  for (const eng::ScheduledNotification& n : file_.pending) {
    (n.fireTime <= now ? due : later).push_back(n);
  }
  // With nothing due the file is not rewritten.
  if (due.empty()) return 0;
  for (const eng::ScheduledNotification& n : due) {
    // Its timer has shown it; the timer is done with.
    if (n.timer && timers_ && timers_->Has(n.id)) {
      timers_->Remove(n.id);
      continue;
    }
    // Reached by reminders without a timer and by those whose timer Has does not report. A failed
    // showing is only logged; the reminder is dropped all the same.
    if (!show_(n.title, n.text)) {
      eng::Log::Info(path_ + ": no desktop notification service showed '" + n.title + "'");
    }
  }
  file_.pending = std::move(later);
  Save();
  // Reminders already shown by their timers are counted too.
  return static_cast<int>(due.size());
}

// A damaged file is kept aside (the file store's backup) and the service
// starts empty; single bad entries are skipped, each named in the log.
void DesktopNotifications::Load() {
  const std::unique_ptr<eng::PreferencesBackend> file = eng::MakeFileBackend(path_);
  const std::string document = file->Load();
  if (document.empty()) return;
  file_ = eng::ReadNotificationFile(document, path_);
  // The backup takes the text as it was read, before a later Save replaces the file.
  if (file_.damaged) file->KeepBackup(document);
  file_.damaged = false;
}

bool ShowReminder(const std::string& path, int32_t id, const NotificationShower& show) {
  const std::string document = eng::MakeFileBackend(path)->Load();
  for (const eng::ScheduledNotification& n : eng::ReadNotificationFile(document, path).pending) {
    // The entry stays pending in the file until DeliverDue drops it.
    if (n.id == id) return show(n.title, n.text);
  }
  return false;
}

void DesktopNotifications::Save() {
  eng::MakeFileBackend(path_)->Save(eng::WriteNotificationFile(file_));
}

}  // namespace rookery::desktop
