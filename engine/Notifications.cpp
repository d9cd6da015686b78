/*
 * Turns the pending-notifications document into a NotificationFile and back, and adds hours on the
 * local calendar. Reading first checks the size and nesting of the text and parses it, then
 * converts entry by entry: the field helpers throw on a bad value, and the reader catches this
 * around each entry, logs it and keeps the raw JSON aside. Fields it does not recognise are
 * collected next to the entry they came from. Writing merges both back in, so that reading and
 * rewriting a file keeps them.
 */
#include "engine/Notifications.h"

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/JsonLimits.h"
#include "engine/Log.h"

namespace eng {
namespace {

using Json = nlohmann::json;

// The cast drops the fraction of a second, so a fire time 10.9 s after the epoch is stored as 10.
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

// The file's numbers are checked before use: a float or an out-of-range
// integer converted to int would be undefined behaviour.
int64_t CheckedInteger(const Json& v, const std::string& name, int64_t low, int64_t high) {
  // The order of the tests matters: an unsigned value above INT64_MAX would come out of
  // get<int64_t> as a negative number, so it is refused before the range is compared. 3.0 is
  // refused as well, because the library holds it as a float.
  if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<uint64_t>() > INT64_MAX) ||
      v.get<int64_t>() < low || v.get<int64_t>() > high) {
    throw std::runtime_error("'" + name + "' must be an integer from " + std::to_string(low) +
                             " to " + std::to_string(high));
  }
  return v.get<int64_t>();
}

int64_t Integer(const Json& j, const char* key, int64_t low, int64_t high) {
  return CheckedInteger(j.at(key), key, low, high);
}

int32_t Int32(const Json& j, const char* key, int32_t fallback) {
  // The fallback covers a missing key only; a key that is present with a wrong type, null
  // included, throws.
  if (!j.contains(key)) return fallback;
  return static_cast<int32_t>(Integer(j, key, INT32_MIN, INT32_MAX));
}

bool Bool(const Json& j, const char* key) {
  if (!j.contains(key)) return false;
  // operator[] on a const Json requires the key to exist, hence the contains test above.
  if (!j[key].is_boolean()) throw std::runtime_error(std::string("'") + key + "' must be a flag");
  return j[key].get<bool>();
}

std::string Text(const Json& j, const char* key, bool required) {
  if (!required && !j.contains(key)) return "";
  // For a required key, at() is what reports its absence, by throwing; past this line the key is
  // known to exist.
  if (!j.at(key).is_string()) throw std::runtime_error(std::string("'") + key + "' must be a text");
  return j[key].get<std::string>();
}

NotificationChannel ChannelFromJson(const Json& j) {
  if (!j.is_object()) throw std::runtime_error("a channel must be an object");
  NotificationChannel c;
  c.id = Text(j, "id", true);
  c.name = Text(j, "name", false);
  c.description = Text(j, "description", false);
  c.importance = Int32(j, "importance", 3);
  c.canBypassDnd = Bool(j, "canBypassDnd");
  c.canShowBadge = Bool(j, "canShowBadge");
  c.enableLights = Bool(j, "enableLights");
  c.enableVibration = Bool(j, "enableVibration");
  c.lockScreenVisibility = Int32(j, "lockScreenVisibility", 0);
  if (j.contains("vibrationPattern")) {
    const Json& pattern = j["vibrationPattern"];
    if (!pattern.is_array()) throw std::runtime_error("'vibrationPattern' must be a list");
    for (size_t k = 0; k < pattern.size(); ++k) {
      const std::string name = "vibrationPattern[" + std::to_string(k) + "]";
      // One bad element throws out of the whole conversion, so the channel is rejected rather than
      // given a shortened pattern.
      c.vibrationPattern.push_back(CheckedInteger(pattern[k], name, 0, INT32_MAX));
    }
  }
  return c;
}

Json NotificationToJson(const ScheduledNotification& n) {
  // fireLocal is for people only: reading takes the time from fireTime, so editing fireLocal by
  // hand changes nothing and the next write replaces it.
  Json j = {{"id", n.id},
            {"channel", n.channel},
            {"title", n.title},
            {"text", n.text},
            {"fireTime", EpochSeconds(n.fireTime)},
            {"fireLocal", FormatLocalTime(n.fireTime)}};
  // Written only when set; Bool reads the missing key back as false.
  if (n.timer) j["timer"] = true;
  return j;
}

// Fire times from 1970 to the end of year 9999, or to the last whole second
// the clock can hold if that comes first: with nanosecond ticks that is in
// April 2262, and one second more would overflow converting seconds to ticks.
constexpr int64_t kLastFireTime = std::min<int64_t>(
    253'402'300'799,
    std::chrono::duration_cast<std::chrono::seconds>(TimePoint::duration::max()).count());

ScheduledNotification NotificationFromJson(const Json& j) {
  if (!j.is_object()) throw std::runtime_error("a notification must be an object");
  ScheduledNotification n;
  n.id = static_cast<int32_t>(Integer(j, "id", 1, INT32_MAX));
  n.channel = Text(j, "channel", true);
  n.title = Text(j, "title", true);
  n.text = Text(j, "text", true);
  // The range check has to precede the conversion below, which multiplies the seconds up to clock
  // ticks.
  const int64_t seconds = Integer(j, "fireTime", 0, kLastFireTime);
  n.fireTime = std::chrono::time_point_cast<TimePoint::duration>(
      std::chrono::sys_seconds(std::chrono::seconds(seconds)));
  n.timer = Bool(j, "timer");
  return n;
}

// Throws for text over the limits, for a syntax error (empty text is one) and for a root that is
// not an object; ReadNotificationFile turns each of these into `damaged`.
Json ParseNotificationDocument(const std::string& document, const std::string& origin) {
  if (const std::string problem = JsonLimitProblem(document, origin); !problem.empty()) {
    throw std::runtime_error(problem);
  }
  Json j = Json::parse(document);
  if (!j.is_object()) throw std::runtime_error("the document is not a JSON object");
  return j;
}

// The fields of `j` that are not among `known`; null when there are none.
Json UnknownFields(const Json& j, std::initializer_list<const char*> known) {
  Json unknown;
  if (!j.is_object()) return unknown;
  for (const auto& [key, value] : j.items()) {
    if (std::find_if(known.begin(), known.end(),
                     [&key = key](const char* k) { return key == k; }) == known.end()) {
      // The first assignment turns the null value into an object, so null keeps meaning that
      // nothing was found.
      unknown[key] = value;
    }
  }
  return unknown;
}

Json WithFields(Json j, const Json& more) {
  if (more.is_object()) {
    // emplace leaves an existing key alone, so a field already in `j` wins over one of the same
    // name in `more`. A null `more` adds nothing.
    for (const auto& [key, value] : more.items()) j.emplace(key, value);
  }
  return j;
}

}  // namespace

TimePoint LocalTimePlusHours(TimePoint now, int hours) {
  // time_t carries whole seconds here, so the fraction is split off and added back at the end.
  const auto whole = std::chrono::floor<std::chrono::seconds>(now);
  const std::time_t seconds = std::chrono::system_clock::to_time_t(whole);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The hour may run past 23, since mktime normalises it: 24 hours on from 08:20 gives hour 32,
  // which becomes 08:20 on the next day.
  local.tm_hour += hours;
  local.tm_isdst = -1;  // whatever holds on the later day
  const std::time_t later = std::mktime(&local);
  // mktime reports failure as -1; the result is then plain elapsed hours, without the calendar.
  if (later == -1) return now + std::chrono::hours(hours);
  return std::chrono::system_clock::from_time_t(later) + (now - whole);
}

NotificationFile ReadNotificationFile(const std::string& document, const std::string& origin) {
  NotificationFile read;
  Json j;
  try {
    j = ParseNotificationDocument(document, origin);
  } catch (const std::exception& e) {
    Log::Error(origin + ": cannot read the pending notifications: " + e.what());
    read.damaged = true;
    return read;
  }
  try {
    // A bad nextId does not condemn the file: the default of 1 stays, and the pending entries
    // below raise it as needed.
    read.nextId = Int32(j, "nextId", 1);
  } catch (const std::exception& e) {
    Log::Error(origin + ": nextId ignored: " + e.what());
  }
  read.nextId = std::max(read.nextId, 1);
  if (Json unknown = UnknownFields(j, {"nextId", "channels", "pending"}); !unknown.is_null()) {
    read.unknownEntries = std::move(unknown);
  }
  const Json pending = j.value("pending", Json::array());
  if (!pending.is_array()) Log::Error(origin + ": 'pending' ignored: it must be a list");
  if (pending.is_array()) {
    for (size_t k = 0; k < pending.size(); ++k) {
      try {
        read.pending.push_back(NotificationFromJson(pending[k]));
        const int32_t id = read.pending.back().id;
        // Keeps new identifiers clear of those in use even when the stored nextId is too low: with
        // nextId 3 and pending ids 4 and 9 it ends at 10. The test avoids overflow in id + 1.
        if (id < INT32_MAX) read.nextId = std::max(read.nextId, id + 1);
        Json unknown = UnknownFields(
            pending[k], {"id", "channel", "title", "text", "fireTime", "fireLocal", "timer"});
        if (!unknown.is_null()) read.unknownPendingFields[id] = std::move(unknown);
      } catch (const std::exception& e) {
        Log::Error(origin + ": pending[" + std::to_string(k) + "] skipped: " + e.what());
        read.unreadablePending.push_back(pending[k]);
      }
    }
  }
  const Json channels = j.value("channels", Json::object());
  if (!channels.is_object()) Log::Error(origin + ": 'channels' ignored: it must be an object");
  if (!channels.is_object()) return read;
  for (const auto& [id, channel] : channels.items()) {
    try {
      // The right side is evaluated first, so a throw leaves no empty channel under this id. The
      // map key is the member name in the document, not the channel's own "id" field.
      read.channels[id] = ChannelFromJson(channel);
      Json unknown = UnknownFields(
          channel, {"id", "name", "description", "importance", "canBypassDnd", "canShowBadge",
                    "enableLights", "enableVibration", "lockScreenVisibility", "vibrationPattern"});
      if (!unknown.is_null()) read.unknownChannelFields[id] = std::move(unknown);
    } catch (const std::exception& e) {
      Log::Error(origin + ": channels." + id + " skipped: " + e.what());
      read.unreadableChannels[id] = channel;
    }
  }
  return read;
}

std::string WriteNotificationFile(const NotificationFile& file) {
  // The unreadable channels go in first, so a good channel registered since under the same id
  // overwrites the old raw entry.
  Json channels = file.unreadableChannels.is_object() ? file.unreadableChannels : Json::object();
  for (const auto& [id, c] : file.channels) {
    const auto unknown = file.unknownChannelFields.find(id);
    channels[id] = WithFields(
        ChannelToJson(c), unknown != file.unknownChannelFields.end() ? unknown->second : Json());
  }
  Json pending = Json::array();
  for (const ScheduledNotification& n : file.pending) {
    // Looked up per pending notification, so the extra fields of one that has been cancelled are
    // not written.
    const auto unknown = file.unknownPendingFields.find(n.id);
    pending.push_back(WithFields(NotificationToJson(n), unknown != file.unknownPendingFields.end()
                                                            ? unknown->second
                                                            : Json()));
  }
  // Unreadable entries follow the good ones, whatever their position was in the document read.
  for (const Json& entry : file.unreadablePending) pending.push_back(entry);
  const Json doc = WithFields(
      {{"nextId", file.nextId}, {"channels", channels}, {"pending", pending}}, file.unknownEntries);
  // With `replace`, text that is not valid UTF-8 gets replacement characters; the default handler
  // would throw and nothing would be written.
  return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace eng
