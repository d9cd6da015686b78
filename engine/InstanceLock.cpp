#include "engine/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace eng {

std::unique_ptr<InstanceLock> InstanceLock::OnFolder(const std::string& directory) {
  for (size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
    mkdir(directory.substr(0, slash).c_str(), 0700);
    if (slash == std::string::npos) break;
  }
  return Take(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), directory);
}

std::unique_ptr<InstanceLock> InstanceLock::OnFile(const std::string& path) {
  return Take(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600),
              path);
}

// A place that cannot be opened at all is an error of its own: the caller
// could not keep progress there either way.
std::unique_ptr<InstanceLock> InstanceLock::Take(int fd, const std::string& path) {
  if (fd < 0) throw std::runtime_error(path + ": cannot lock (" + std::strerror(errno) + ")");
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) return nullptr;
    throw std::runtime_error(path + ": cannot lock (" + std::strerror(error) + ")");
  }
  return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

InstanceLock::~InstanceLock() { close(fd_); }

}  // namespace eng
