/*
 * Carries a one-word request between two processes over a Unix datagram socket. Listen binds a
 * non-blocking socket and hands it to an object that owns both the descriptor and the file, Ask
 * sends one datagram from a socket of its own, and Asked drains what has arrived. Listen and Ask
 * both build the address through AddressOf, so a path too long for one is refused by the other.
 */
#include "frontends/desktop/RunningCopy.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <optional>

namespace rookery::desktop {
namespace {

constexpr char kShow[] = "show";

std::optional<sockaddr_un> AddressOf(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The terminator is copied too: where sun_path holds 108 bytes, 107 characters fit and 108 do
  // not.
  if (path.size() >= sizeof address.sun_path) return std::nullopt;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

}  // namespace

std::string RunningCopy::SocketIn(const std::string& dataFolder) {
  return dataFolder + "/running.socket";
}

std::unique_ptr<RunningCopy> RunningCopy::Listen(const std::string& path) {
  const auto address = AddressOf(path);
  if (!address) return nullptr;
  const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  // bind fails on a path that exists, even when no process has it open.
  unlink(path.c_str());
  if (bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
    close(fd);
    return nullptr;
  }
  return std::unique_ptr<RunningCopy>(new RunningCopy(fd, path));
}

bool RunningCopy::Ask(const std::string& path) {
  const auto address = AddressOf(path);
  if (!address) return false;
  const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool sent = sendto(fd, kShow, sizeof kShow - 1, MSG_DONTWAIT,
                           reinterpret_cast<const sockaddr*>(&*address), sizeof *address) >= 0;
  close(fd);
  return sent;
}

bool RunningCopy::Asked() {
  // Several requests since the last call collapse into one true.
  bool asked = false;
  char word[16];
  while (recv(fd_, word, sizeof word, 0) >= 0) asked = true;
  return asked;
}

RunningCopy::~RunningCopy() {
  close(fd_);
  unlink(path_.c_str());
}

}  // namespace rookery::desktop
