#pragma once
// The two settings that stand outside the level data.
#include <string>

namespace game::settings {

// The host activity class whose static methods the SDK bridge calls:
// $ROOKERY_HOST_CLASS, else "com.rookery.game.MainActivity".
std::string HostActivityClass();

// The game's store page, opened by the rating panel's stars:
// $ROOKERY_STORE_URL, else none (empty): the game has no store page yet.
std::string StorePageUrl();

}  // namespace game::settings
