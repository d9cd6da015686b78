/*
 * Builds the announced texts from the string table and hands them to the platform. Said looks up
 * and fills a text, and Announce passes on a finished one.
 */
#include "game/localisation/Narration.h"

#include "engine/World.h"
#include "game/localisation/languages.h"
#include "game/platform/ASSDK.h"

namespace game {

std::string Said(const eng::World& world, const std::string& key,
                 const std::vector<std::string>& values) {
  const ASSDK* bridge = ASSDK::Instance(world);
  std::string text =
      languages::getText(world, bridge ? bridge->languageName : "", key).value_or(key);
  size_t at = 0;
  for (const std::string& value : values) {
    at = text.find("{}", at);
    if (at == std::string::npos) break;
    text.replace(at, 2, value);
    // Continues behind the inserted value, so a "{}" inside it is not filled in turn. "{} of {}"
    // with "3" and "5" becomes "3 of 5"; spare placeholders stay and spare values are dropped.
    at += value.size();
  }
  return text;
}

void Announce(eng::World& world, const std::string& text) { world.GetPlatform().Announce(text); }

}  // namespace game
