// The look the player's accessibility switches ask of the renderer.
#pragma once

#include "engine/Preferences.h"
#include "frontends/render/Look.h"
#include "game/menus/AccessSettings.h"

namespace rookery::frontend {

inline render::Look PlayerLook(const eng::Preferences& prefs) {
  const game::AccessSettings settings = game::AccessSettings::Read(prefs);
  return {settings.largeText ? render::Look::kLargeText : 1.0f, settings.highContrast};
}

}  // namespace rookery::frontend
