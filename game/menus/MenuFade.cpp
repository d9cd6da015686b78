/*
 * Turns the saved level number into one that has a scene by clamping it on each read; the store
 * itself is corrected only when the number is below 1.
 */
#include "game/menus/MenuFade.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/level/SavedKeys.h"
#include "game/menus/SelectLevel.h"
#include "game/platform/ASSDK.h"

namespace game {

int OpenableLevel(const eng::Preferences& prefs) {
  return std::clamp(prefs.GetInt(keys::kLevel), 1, SelectLevel::kLevels + 1);
}

void MendFurthestLevel(eng::Preferences& prefs) {
  const int saved = prefs.GetInt(keys::kLevel);
  const int openable = OpenableLevel(prefs);
  // A missing key goes on to the warning even if the value read for it happens to be in range.
  if (saved == openable && prefs.Has(keys::kLevel)) return;
  const std::string what =
      prefs.Has(keys::kLevel) ? "the saved level " + std::to_string(saved) : "no saved level";
  eng::Log::Warning(what + " names no level scene; opening level " + std::to_string(openable));
  // A saved 0 or -3 is overwritten with 1; a number that is too high is logged and stays in the
  // store.
  if (saved < 1) prefs.SetInt(keys::kLevel, openable);
}

void OpenFurthestLevel(eng::World& world) {
  const int level = OpenableLevel(world.Prefs());
  ASSDK::Required(world).curLevel = level;
  world.LoadScene(std::to_string(level));
}

}  // namespace game
