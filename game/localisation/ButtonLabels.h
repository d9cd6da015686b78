#pragma once
// What each of the game's buttons says to a player who cannot see it (the web
// page puts a control of its own, with this label, over each drawn button):
// the text drawn on the button, or for a button drawn as an icon alone, its
// name from the string table, in the game's language.
#include <string>

#include "engine/GameObject.h"

namespace eng {
class World;
}

namespace game {

std::string ButtonLabel(const eng::World& world, eng::GameObject button);
// What a panel says besides its buttons (a tutorial's lesson, a question).
std::string PanelText(eng::GameObject panel);
// The game's language as a BCP 47 tag: "en", "zh-Hans" or "zh-Hant".
std::string LanguageTag(const eng::World& world);

}  // namespace game
