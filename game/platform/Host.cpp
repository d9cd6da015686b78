/*
 * Gives each world a host on demand: a lent one wins, else the world gets a recording host that it
 * owns.
 */
#include "game/platform/Host.h"

#include <memory>

#include "engine/World.h"

namespace game {

Host& Host::Of(eng::World& world) {
  if (Host* lent = world.FindService<Host>()) return *lent;
  return world.OwnService<Host>(std::make_unique<HeadlessHost>());
}

void Host::Install(eng::World& world, Host* host) { world.LendService<Host>(host); }

void HeadlessHost::CallStatic(const std::string& /*activityClass*/, const std::string& method,
                              const std::vector<std::string>& args) {
  // Recorded before onCall runs, so the callback already finds this call in Calls().
  calls_.push_back({method, args});
  if (onCall) onCall(calls_.back());
}

}  // namespace game
