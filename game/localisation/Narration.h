#pragma once
// What the game says after a swipe to a player who may not see the board: the
// enemy beaten and how many are left to win, the sword taken, the lever
// thrown, the princess rescued, the level won or lost. The texts are the string
// table's, in the game's language; the platform hands them on
// (Platform::Announce: the web page's live region).
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace game {

// The text of `key` in the game's language, each "{}" filled by the next value.
std::string Said(const eng::World& world, const std::string& key,
                 const std::vector<std::string>& values = {});
void Announce(eng::World& world, const std::string& text);

}  // namespace game
