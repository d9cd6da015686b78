#pragma once
// The local-notification service: channels, notifications scheduled for a
// local date and time, cancelling by identifier. Each build lends one to its
// world; the headless service (a world's default) records every call so that
// tests and the runner's trace can see them. The pending-notifications file's
// format is here too; a front-end's service keeps its reminders in one.
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace eng {

using TimePoint = std::chrono::system_clock::time_point;

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;  // none 0, low 2, default 3, high 4
  bool canBypassDnd = false;
  bool canShowBadge = false;
  bool enableLights = false;
  bool enableVibration = false;
  int lockScreenVisibility = 0;
  std::vector<int64_t> vibrationPattern;
};

struct ScheduledNotification {
  int32_t id = 0;
  std::string channel;
  std::string title;
  std::string text;
  TimePoint fireTime;
  // A front-end's timer delivers it even while the game is closed.
  bool timer = false;
};

// "2026-12-24 08:20:51": a time as the device's local date and time.
inline std::string FormatLocalTime(TimePoint time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// `hours` on from `now` on the local calendar: the clock reading `hours` later
// on the device's clock, so 08:20 on the day before daylight saving time
// changes is followed by 08:20 the day after, 23 or 25 hours on.
TimePoint LocalTimePlusHours(TimePoint now, int hours);

class Notifications {
 public:
  virtual ~Notifications() = default;
  // Registering an id again replaces the channel.
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Returns the new notification's identifier (never 0).
  virtual int32_t Schedule(const std::string& title, const std::string& text, TimePoint fireTime,
                           const std::string& channelId) = 0;
  // Cancelling an identifier that is not pending does nothing.
  virtual void Cancel(int32_t id) = 0;

  class Headless;
};

// Records channels and pending notifications in memory, with a journal of
// every call for traces.
class Notifications::Headless : public Notifications {
 public:
  struct Record {
    std::string call;  // "channel", "schedule" or "cancel"
    int32_t id = 0;    // schedule and cancel
    std::string channel;
    std::string title;
    std::string text;
    TimePoint fireTime;
  };

  void RegisterChannel(const NotificationChannel& channel) override {
    channels_[channel.id] = channel;
    Note({"channel", 0, channel.id, "", "", {}});
  }
  int32_t Schedule(const std::string& title, const std::string& text, TimePoint fireTime,
                   const std::string& channelId) override {
    const int32_t id = nextId_++;
    pending_.push_back({id, channelId, title, text, fireTime});
    Note({"schedule", id, channelId, title, text, fireTime});
    return id;
  }
  void Cancel(int32_t id) override {
    std::erase_if(pending_, [id](const ScheduledNotification& n) { return n.id == id; });
    Note({"cancel", id, "", "", "", {}});
  }

  const std::map<std::string, NotificationChannel>& Channels() const { return channels_; }
  const std::vector<ScheduledNotification>& Pending() const { return pending_; }
  const std::vector<Record>& Records() const { return records_; }
  // Forgets everything (identifiers go on counting, as a device's would).
  void Clear() {
    channels_.clear();
    pending_.clear();
    records_.clear();
  }
  // Called for each call as it happens (the runner's trace).
  std::function<void(const Record&)> onRecord;

 private:
  void Note(Record r) {
    records_.push_back(std::move(r));
    if (onRecord) onRecord(records_.back());
  }
  std::map<std::string, NotificationChannel> channels_;
  std::vector<ScheduledNotification> pending_;
  std::vector<Record> records_;
  int32_t nextId_ = 1;
};

// What a pending-notifications file holds. `damaged` when the document as a
// whole could not be read (it is then worth keeping aside).
struct NotificationFile {
  std::map<std::string, NotificationChannel> channels;
  std::vector<ScheduledNotification> pending;
  int32_t nextId = 1;
  bool damaged = false;

  // What this version does not know (written by a later one, or by hand) is
  // written back as it was found: entries of the document, fields of a
  // channel (by its id) or of a pending notification (by its id, until it is
  // cancelled), and whole channels and notifications it could not read.
  nlohmann::json unknownEntries = nlohmann::json::object();
  std::map<std::string, nlohmann::json> unknownChannelFields;
  std::map<int32_t, nlohmann::json> unknownPendingFields;
  nlohmann::json unreadableChannels = nlohmann::json::object();
  std::vector<nlohmann::json> unreadablePending;
};

// Reads a pending-notifications document. Never throws: a damaged document,
// a bad entry or a bad field is logged with `origin` (the file) and left out.
NotificationFile ReadNotificationFile(const std::string& document, const std::string& origin);

// The document that ReadNotificationFile reads back (fire times also as local
// date and time, for a reader of the file).
std::string WriteNotificationFile(const NotificationFile& file);

}  // namespace eng
