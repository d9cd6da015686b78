#include "game/platform/Host.h"

namespace game {
namespace {

HeadlessHost& Headless() {
  static HeadlessHost host;
  return host;
}

Host*& Installed() {
  static Host* host = nullptr;
  return host;
}

}  // namespace

Host& Host::Current() { return Installed() ? *Installed() : Headless(); }

void Host::Install(Host* host) { Installed() = host; }

void HeadlessHost::CallStatic(const std::string& /*activityClass*/, const std::string& method,
                              const std::vector<std::string>& args) {
  calls_.push_back({method, args});
  if (onCall) onCall(calls_.back());
}

}  // namespace game
