#pragma once
// A second launch of the game finds the first one's window: the running copy
// listens on a local socket in its data folder (beside the lock that makes it
// the one copy, see eng::InstanceLock), and a launch that finds the lock taken
// sends it a word there, on which the running copy brings its window to the
// front. Nothing else is said on the socket, and nothing answers.
#include <memory>
#include <string>

namespace rookery::desktop {

class RunningCopy {
 public:
  // Where the copy that owns `dataFolder` listens.
  static std::string SocketIn(const std::string& dataFolder);
  // Listens at `path`. Call it only while holding the instance lock: a socket
  // left there by a copy that crashed is taken over. Null where no socket can
  // be made there (the game then plays on; a second launch only says so).
  static std::unique_ptr<RunningCopy> Listen(const std::string& path);
  // Asks the copy listening at `path` to show its window; false when none
  // listens there.
  static bool Ask(const std::string& path);

  // Whether a launch asked since the last call (never waits).
  bool Asked();

  ~RunningCopy();
  RunningCopy(const RunningCopy&) = delete;
  RunningCopy& operator=(const RunningCopy&) = delete;

 private:
  RunningCopy(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_;
  std::string path_;
};

}  // namespace rookery::desktop
