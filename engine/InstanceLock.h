#pragma once
// One running copy owns the saved progress: the game holds an exclusive lock
// on its data folder (the runner on a lock file beside its store file) for as
// long as it runs, and a second copy finds it taken. The lock is advisory
// (flock) and goes with the process, so a crash never leaves it stuck.
#include <memory>
#include <string>

namespace eng {

class InstanceLock {
 public:
  // Locks the folder `directory`, creating it (private to the user) when it
  // is missing. Null when another process holds the lock; a place that cannot
  // be locked at all is logged and yields a lock that holds nothing.
  static std::unique_ptr<InstanceLock> OnFolder(const std::string& directory);
  // Locks the file `path`, creating it (mode 0600) when it is missing.
  static std::unique_ptr<InstanceLock> OnFile(const std::string& path);

  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

 private:
  explicit InstanceLock(int fd) : fd_(fd) {}
  // `cause`: what kept the place from being made, if anything.
  static std::unique_ptr<InstanceLock> Take(int fd, const std::string& path,
                                            const std::string& cause);
  int fd_;
};

}  // namespace eng
