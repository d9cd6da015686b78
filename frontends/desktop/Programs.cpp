#include "frontends/desktop/Programs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <thread>

extern "C" char** environ;

namespace rookery::desktop {
namespace {

// A waiting child is looked at often at first (notify-send is quick when the
// service answers), then every 50 ms.
constexpr std::chrono::milliseconds kLongestPause{50};

// Starts the program; 0 when it could not be started.
pid_t Spawn(const std::vector<std::string>& args, bool quiet) {
  if (args.empty()) return 0;
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  // The pointers refer into copy, which must stay unchanged and alive until the spawn call has
  // read them.
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (quiet) {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed ? 0 : pid;
}

int Wait(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

// Waits for the child until `limit` has passed, then kills it (its status is
// then that of a killed program).
int WaitAtMost(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (auto pause = std::chrono::milliseconds(1);; pause = std::min(pause * 2, kLongestPause)) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return status;
    if (done < 0 && errno != EINTR) return -1;
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(pause);
  }
  kill(pid, SIGKILL);
  return Wait(pid);
}

}  // namespace

bool RunProgram(const std::vector<std::string>& args, std::chrono::milliseconds limit) {
  const pid_t pid = Spawn(args, true);
  if (pid == 0) return false;
  const int status = limit > std::chrono::milliseconds::zero() ? WaitAtMost(pid, limit) : Wait(pid);
  return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool StartProgram(const std::vector<std::string>& args) {
  const pid_t pid = Spawn(args, false);
  if (pid == 0) return false;
  // Without this wait the finished child would stay a zombie; pid is captured by value because the
  // thread can outlive this call.
  std::thread([pid] { Wait(pid); }).detach();
  return true;
}

bool NotifySend(const std::string& title, const std::string& text,
                std::chrono::milliseconds limit) {
  return RunProgram({"notify-send", "--app-name=Rookery", "--", title, text}, limit);
}

}  // namespace rookery::desktop
