#pragma once
// Reminders delivered while the game is closed, the way desktop programs on
// Linux schedule their own: a systemd user timer per reminder, whose service
// runs the game with `--remind ID --reminders FILE`; that shows the reminder
// kept in the pending file. Only the identifier, the fire time and paths go
// into the unit files, never a reminder's title or text.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/Notifications.h"

namespace rookery::desktop {

class ReminderTimers {
 public:
  virtual ~ReminderTimers() = default;
  virtual void Create(int32_t id, eng::TimePoint fireTime) = 0;
  virtual void Remove(int32_t id) = 0;
  // Whether the reminder has a timer (a timer that could not be set has none,
  // and its reminder is then shown at the next start).
  virtual bool Has(int32_t id) const = 0;
};

// The units are handed to the user's systemd by a worker thread, in order,
// so that the game does not wait for systemctl; the destructor waits for what
// is left.
class SystemdTimers : public ReminderTimers {
 public:
  // Unit files go to `unitFolder`; the service runs `program` (an absolute
  // path) with the identifier and `pendingFile`.
  SystemdTimers(std::string unitFolder, std::string program, std::string pendingFile);
  ~SystemdTimers() override;

  void Create(int32_t id, eng::TimePoint fireTime) override;
  void Remove(int32_t id) override;
  bool Has(int32_t id) const override;

  // Whether this session has a systemd user manager to hand timers to.
  static bool Available();
  // Timers in the default unit folder that run this program, when Available().
  static std::unique_ptr<SystemdTimers> ForThisProgram(const std::string& pendingFile);
  // $XDG_CONFIG_HOME/systemd/user, or ~/.config/systemd/user.
  static std::string DefaultUnitFolder();
  // "rookery-reminder-1a2b3c4d-7": the units' name without the suffix, told
  // apart by the pending file, so that two stores never share a unit.
  std::string UnitName(int32_t id) const;

 private:
  void Post(std::function<void()> job);
  void Work();
  bool Install(int32_t id, eng::TimePoint fireTime);
  void Uninstall(int32_t id);

  std::string unitFolder_;
  std::string program_;
  std::string pendingFile_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread worker_;
};

// An argument for a unit file's ExecStart: quoted, with the characters that
// systemd would expand (specifiers, variables) or unquote escaped. Empty when
// the argument cannot be written there at all (a control character).
std::string UnitFileArgument(const std::string& argument);

}  // namespace rookery::desktop
