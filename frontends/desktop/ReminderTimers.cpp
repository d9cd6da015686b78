/*
 * Turns reminders into pairs of systemd user units, a .service and a .timer, and enables or
 * removes them through systemctl. Create and Remove only queue a job; one worker thread takes the
 * jobs in order, so a Remove posted after a Create for the same id also runs after it. The mutex
 * guards the queue and the stop flag. Has looks at the unit folder directly, so it can answer
 * before queued jobs have taken effect.
 */
#include "frontends/desktop/ReminderTimers.h"

#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "frontends/desktop/Programs.h"

namespace rookery::desktop {
namespace {

namespace fs = std::filesystem;

// A timer's calendar time in UTC, so that an hour that a daylight saving
// change repeats is never ambiguous.
std::string CalendarTime(eng::TimePoint time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return text;
}

// FNV-1a: a short stable mark of the pending file for the units' names.
uint32_t Mark(const std::string& text) {
  uint32_t hash = 2166136261u;
  // Taking the bytes as unsigned keeps the mark independent of the signedness of char, and the
  // product wraps modulo 2^32, so a given path yields the same unit names on every run.
  for (const unsigned char c : text) hash = (hash ^ c) * 16777619u;
  return hash;
}

bool WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::trunc);
  out << text;
  // Flushing first brings out a write error still hidden in the buffer; a failed open also ends up
  // as false here.
  return static_cast<bool>(out.flush());
}

}  // namespace

std::string UnitFileArgument(const std::string& argument) {
  std::string quoted = "\"";
  for (const char c : argument) {
    // The empty result is distinct from an empty argument, which comes back as two quote
    // characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "";
    if (c == '\\' || c == '"') quoted += '\\';
    // For 50% the sign is added here and again below, giving 50%%.
    if (c == '%' || c == '$') quoted += c;  // "%%" and "$$" stand for themselves
    quoted += c;
  }
  return quoted + "\"";
}

// worker_ is declared last in the class, so the mutex, queue and stop flag exist before the thread
// starts to use them.
SystemdTimers::SystemdTimers(std::string unitFolder, std::string program, std::string pendingFile)
    : unitFolder_(std::move(unitFolder)),
      program_(std::move(program)),
      pendingFile_(std::move(pendingFile)),
      worker_([this] { Work(); }) {}

SystemdTimers::~SystemdTimers() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

bool SystemdTimers::Available() { return RunProgram({"systemctl", "--user", "show-environment"}); }

std::unique_ptr<SystemdTimers> SystemdTimers::ForThisProgram(const std::string& pendingFile) {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error || !Available()) return nullptr;
  return std::make_unique<SystemdTimers>(DefaultUnitFolder(), program.string(), pendingFile);
}

std::string SystemdTimers::DefaultUnitFolder() {
  return eng::UserDirectory("XDG_CONFIG_HOME", ".config") + "/systemd/user";
}

std::string SystemdTimers::UnitName(int32_t id) const {
  char mark[16];
  std::snprintf(mark, sizeof mark, "%08x", Mark(pendingFile_));
  return "rookery-reminder-" + std::string(mark) + "-" + std::to_string(id);
}

void SystemdTimers::Create(int32_t id, eng::TimePoint fireTime) {
  Post([this, id, fireTime] {
    if (!Install(id, fireTime)) {
      eng::Log::Info("no timer for reminder " + std::to_string(id) +
                     "; it is shown at the next start if due");
      // A failed Install may have left unit files behind; removing them makes Has report false.
      Uninstall(id);
    }
  });
}

void SystemdTimers::Remove(int32_t id) {
  Post([this, id] { Uninstall(id); });
}

bool SystemdTimers::Has(int32_t id) const {
  std::error_code error;
  return fs::exists(fs::path(unitFolder_) / (UnitName(id) + ".timer"), error);
}

void SystemdTimers::Post(std::function<void()> job) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void SystemdTimers::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    // Stopping alone does not end the loop: with stopping_ set and two jobs queued, both run
    // before the empty queue lets the worker return.
    if (jobs_.empty()) return;
    const std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    // The job runs unlocked, so Post does not wait for a slow systemctl call.
    lock.unlock();
    job();
    lock.lock();
  }
}

bool SystemdTimers::Install(int32_t id, eng::TimePoint fireTime) {
  const std::string name = UnitName(id);
  const std::string program = UnitFileArgument(program_);
  const std::string pending = UnitFileArgument(pendingFile_);
  if (program.empty() || pending.empty()) return false;
  std::error_code error;
  fs::create_directories(unitFolder_, error);
  const std::string description = "Description=Rookery reminder " + std::to_string(id) + "\n";
  const std::string service = "[Unit]\n" + description +
                              "\n[Service]\nType=oneshot\nExecStart=" + program + " --remind " +
                              std::to_string(id) + " --reminders " + pending + "\n";
  // Persistent: a reminder that fell due while the computer was off comes
  // at the next login.
  const std::string timer =
      "[Unit]\n" + description + "\n[Timer]\nOnCalendar=" + CalendarTime(fireTime) +
      "\nAccuracySec=1s\nPersistent=true\n\n[Install]\nWantedBy=timers.target\n";
  const fs::path folder(unitFolder_);
  // The timer activates the service of the same name, so both files are written before it is
  // enabled; a failed step skips the rest.
  return WriteFile(folder / (name + ".service"), service) &&
         WriteFile(folder / (name + ".timer"), timer) &&
         RunProgram({"systemctl", "--user", "enable", "--now", name + ".timer"});
}

void SystemdTimers::Uninstall(int32_t id) {
  const std::string name = UnitName(id);
  const fs::path folder(unitFolder_);
  std::error_code error;
  // A reminder without a timer file costs no systemctl call, and the files are deleted only after
  // the disable, while systemctl can still find the unit.
  if (fs::exists(folder / (name + ".timer"), error)) {
    RunProgram({"systemctl", "--user", "disable", "--now", name + ".timer"});
  }
  fs::remove(folder / (name + ".timer"), error);
  fs::remove(folder / (name + ".service"), error);
}

}  // namespace rookery::desktop
