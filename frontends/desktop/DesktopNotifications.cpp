#include "frontends/desktop/DesktopNotifications.h"

#include <algorithm>
#include <climits>
#include <memory>

namespace rookery::desktop {

namespace {

// What the file holds, in its messages ("cannot save reminders").
const char* const kContents = "reminders";

}  // namespace

DesktopNotifications::DesktopNotifications(std::string path, ReminderTimers* timers)
    : path_(std::move(path)), store_(eng::MakeFileBackend(path_, kContents)), timers_(timers) {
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
  const bool hadTimer = std::ranges::any_of(file_.pending, timed);
  const size_t removed = std::erase_if(
      file_.pending, [id](const eng::ScheduledNotification& n) { return n.id == id; });
  Forget(id);
  if (removed != 0) Save();
  if (hadTimer && timers_) timers_->Remove(id);
}

// A notification gone from the file takes what a later version kept with it.
void DesktopNotifications::Forget(int32_t id) { file_.unknownPendingFields.erase(id); }

std::vector<eng::ScheduledNotification> DesktopNotifications::TakeDue(eng::TimePoint now) {
  std::vector<eng::ScheduledNotification> show;
  std::vector<eng::ScheduledNotification> later;
  bool anyDue = false;
  for (const eng::ScheduledNotification& n : file_.pending) {
    if (n.fireTime > now) {
      later.push_back(n);
      continue;
    }
    anyDue = true;
    Forget(n.id);
    // Its timer has shown it; the timer is done with.
    if (n.timer && timers_ && timers_->Has(n.id)) {
      timers_->Remove(n.id);
    } else {
      show.push_back(n);
    }
  }
  if (!anyDue) return show;
  file_.pending = std::move(later);
  Save();
  return show;
}

// A damaged file is kept aside (the file store's backup) and the service
// starts empty; single bad entries are skipped, each named in the log.
void DesktopNotifications::Load() {
  const std::string document = store_->Load();
  if (document.empty()) return;
  file_ = eng::ReadNotificationFile(document, path_);
  if (file_.damaged) store_->KeepBackup(document);
  file_.damaged = false;
}

bool ShowReminder(const std::string& path, int32_t id, const NotificationShower& show) {
  const std::string document = eng::MakeFileBackend(path, kContents)->Load();
  for (const eng::ScheduledNotification& n : eng::ReadNotificationFile(document, path).pending) {
    if (n.id == id) return show(n.title, n.text);
  }
  return false;
}

void DesktopNotifications::Save() { store_->Save(eng::WriteNotificationFile(file_)); }

}  // namespace rookery::desktop
