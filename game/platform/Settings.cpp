/*
 * Reads each setting from its environment variable on every call, with a built-in fallback.
 */
#include "game/platform/Settings.h"

#include <cstdlib>

namespace game::settings {
namespace {

std::string FromEnvironment(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  // A variable set to empty text counts as unset.
  return value && *value ? value : fallback;
}

}  // namespace

std::string HostActivityClass() {
  return FromEnvironment("ROOKERY_HOST_CLASS", "com.rookery.game.MainActivity");
}

std::string StorePageUrl() { return FromEnvironment("ROOKERY_STORE_URL", ""); }

}  // namespace game::settings
