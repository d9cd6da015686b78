#include "engine/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/Log.h"
#include "engine/Preferences.h"

namespace eng {

std::unique_ptr<InstanceLock> InstanceLock::OnFolder(const std::string& directory) {
  // The folder missing after this is the work of what made it fail (a
  // permission, say), which is then the cause to give, not "No such file".
  const std::string cause = CreatePrivateDirectories(directory);
  return Take(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), directory, cause);
}

std::unique_ptr<InstanceLock> InstanceLock::OnFile(const std::string& path) {
  return Take(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600),
              path, "");
}

// A place that cannot be locked at all (a full disk, a folder that cannot be
// written) is no reason to refuse to play: the store reports its own trouble.
std::unique_ptr<InstanceLock> InstanceLock::Take(int fd, const std::string& path,
                                                 const std::string& cause) {
  int error = fd < 0 ? errno : 0;
  while (error == 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) error = errno;
  }
  if (error == EWOULDBLOCK) {
    close(fd);
    return nullptr;
  }
  if (error != 0) {
    if (fd >= 0) close(fd);
    const std::string why = error == ENOENT && !cause.empty() ? cause : std::strerror(error);
    Log::Error(path + ": cannot lock (" + why + "); going on without the lock");
    fd = -1;
  }
  return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace eng
