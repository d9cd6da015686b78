#pragma once
// The preference store's backend in the browser: one local storage item.
#include <memory>
#include <string>

#include "engine/Preferences.h"

namespace rookery::web {

// The store under `key` ("rookery.prefs" for the player's progress).
std::unique_ptr<eng::PreferencesBackend> MakeLocalStorageBackend(const std::string& key);

}  // namespace rookery::web
