#include "engine/Notifications.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Preferences.h"

namespace eng {
namespace {

using Json = nlohmann::json;

int64_t EpochSeconds(TimePoint t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

Json ChannelToJson(const NotificationChannel& c) {
  return {{"id", c.id},
          {"name", c.name},
          {"description", c.description},
          {"importance", c.importance},
          {"canBypassDnd", c.canBypassDnd},
          {"canShowBadge", c.canShowBadge},
          {"enableLights", c.enableLights},
          {"enableVibration", c.enableVibration},
          {"lockScreenVisibility", c.lockScreenVisibility},
          {"vibrationPattern", c.vibrationPattern}};
}

NotificationChannel ChannelFromJson(const Json& j) {
  NotificationChannel c;
  c.id = j.at("id").get<std::string>();
  c.name = j.value("name", "");
  c.description = j.value("description", "");
  c.importance = j.value("importance", 3);
  c.canBypassDnd = j.value("canBypassDnd", false);
  c.canShowBadge = j.value("canShowBadge", false);
  c.enableLights = j.value("enableLights", false);
  c.enableVibration = j.value("enableVibration", false);
  c.lockScreenVisibility = j.value("lockScreenVisibility", 0);
  c.vibrationPattern = j.value("vibrationPattern", std::vector<int64_t>{});
  return c;
}

Json NotificationToJson(const ScheduledNotification& n) {
  return {{"id", n.id},
          {"channel", n.channel},
          {"title", n.title},
          {"text", n.text},
          {"fireTime", EpochSeconds(n.fireTime)},
          {"fireLocal", FormatLocalTime(n.fireTime)}};
}

ScheduledNotification NotificationFromJson(const Json& j) {
  ScheduledNotification n;
  n.id = j.at("id").get<int32_t>();
  n.channel = j.at("channel").get<std::string>();
  n.title = j.at("title").get<std::string>();
  n.text = j.at("text").get<std::string>();
  n.fireTime = TimePoint(std::chrono::seconds(j.at("fireTime").get<int64_t>()));
  return n;
}

#ifndef __EMSCRIPTEN__
// The first executable file named `program` in the PATH directories.
std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return "";
  const std::string dirs = path;
  for (size_t start = 0; start <= dirs.size();) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string dir = dirs.substr(start, end - start);
    if (!dir.empty()) {
      const std::string candidate = dir + "/" + program;
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    start = end + 1;
  }
  return "";
}
#endif

}  // namespace

bool NotifySend(const std::string& title, const std::string& text) {
#ifdef __EMSCRIPTEN__
  (void)title;
  (void)text;
  return false;
#else
  if (FindOnPath("notify-send").empty()) return false;
  // "--" ends the options, so a title that starts with "-" stays a title.
  std::vector<std::string> args = {"notify-send", "--app-name=Rookery", "--", title, text};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
#endif
}

DesktopNotifications::DesktopNotifications(std::string path, NotificationShower show)
    : path_(std::move(path)), show_(std::move(show)) {
  Load();
}

std::string DesktopNotifications::DefaultPath() {
  return Preferences::DefaultDirectory() + "/notifications.json";
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
  channels_[channel.id] = channel;
  Save();
}

int32_t DesktopNotifications::Schedule(const std::string& title, const std::string& text,
                                       TimePoint fireTime, const std::string& channelId) {
  const int32_t id = nextId_;
  nextId_ = nextId_ == INT32_MAX ? 1 : nextId_ + 1;
  pending_.push_back({id, channelId, title, text, fireTime});
  Save();
  return id;
}

void DesktopNotifications::Cancel(int32_t id) {
  const size_t removed =
      std::erase_if(pending_, [id](const ScheduledNotification& n) { return n.id == id; });
  if (removed != 0) Save();
}

int DesktopNotifications::DeliverDue(TimePoint now) {
  std::vector<ScheduledNotification> due;
  std::vector<ScheduledNotification> later;
  for (const ScheduledNotification& n : pending_) (n.fireTime <= now ? due : later).push_back(n);
  if (due.empty()) return 0;
  for (const ScheduledNotification& n : due) {
    if (!show_ || !show_(n.title, n.text)) {
      Log::Info(path_ + ": no desktop notification service showed '" + n.title + "'");
    }
  }
  pending_ = std::move(later);
  Save();
  return static_cast<int>(due.size());
}

// A damaged file is kept aside (the file store's backup) and the service
// starts empty; single bad entries are skipped, each named in the log.
void DesktopNotifications::Load() {
  const std::unique_ptr<PreferencesBackend> file = MakeFileBackend(path_);
  const std::string document = file->Load();
  if (document.empty()) return;
  Json j;
  try {
    j = Json::parse(document);
    if (!j.is_object()) throw std::runtime_error("the document is not a JSON object");
  } catch (const std::exception& e) {
    Log::Error(path_ + ": cannot read the pending notifications: " + e.what());
    file->KeepBackup(document);
    return;
  }
  nextId_ = std::max(1, j.value("nextId", 1));
  const Json& pending = j.contains("pending") ? j["pending"] : Json::array();
  for (size_t k = 0; k < pending.size(); ++k) {
    try {
      pending_.push_back(NotificationFromJson(pending[k]));
      if (pending_.back().id < INT32_MAX) nextId_ = std::max(nextId_, pending_.back().id + 1);
    } catch (const std::exception& e) {
      Log::Error(path_ + ": pending[" + std::to_string(k) + "] skipped: " + e.what());
    }
  }
  if (j.contains("channels") && j["channels"].is_object()) {
    for (const auto& [id, channel] : j["channels"].items()) {
      try {
        channels_[id] = ChannelFromJson(channel);
      } catch (const std::exception& e) {
        Log::Error(path_ + ": channels." + id + " skipped: " + e.what());
      }
    }
  }
}

void DesktopNotifications::Save() {
  Json channels = Json::object();
  for (const auto& [id, c] : channels_) channels[id] = ChannelToJson(c);
  Json pending = Json::array();
  for (const ScheduledNotification& n : pending_) pending.push_back(NotificationToJson(n));
  const Json doc = {{"nextId", nextId_}, {"channels", channels}, {"pending", pending}};
  MakeFileBackend(path_)->Save(doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
}

}  // namespace eng
