/*
 * Keeps a window's rectangle and full-screen flag as five integers in a preference store, and
 * decides whether what was kept can still be used. Restore refuses values that are incomplete, too
 * small or off the known monitors, and then returns nothing rather than a corrected place. Save
 * writes the same keys and flushes them.
 */
#include "frontends/desktop/WindowPlacement.h"

#include <algorithm>

namespace rookery::desktop {
namespace {

constexpr const char* kX = "x";
constexpr const char* kY = "y";
constexpr const char* kWidth = "width";
constexpr const char* kHeight = "height";
constexpr const char* kFullScreen = "fullScreen";

// How much of a window must lie on a monitor for it to be found there again.
constexpr int kOnScreen = 64;

// Each overlap is negative when the two lie apart. A window at x 1900, 540 wide, on a screen from
// 0 to 1920 gives 1920 - 1900 = 20 across, under 64, so it does not count as there.
bool Meets(const ScreenArea& window, const ScreenArea& screen) {
  const int across =
      std::min(window.x + window.width, screen.x + screen.width) - std::max(window.x, screen.x);
  const int down =
      std::min(window.y + window.height, screen.y + screen.height) - std::max(window.y, screen.y);
  return across >= kOnScreen && down >= kOnScreen;
}

}  // namespace

std::string WindowPlacement::DefaultPath() {
  return eng::UserDirectory("XDG_CONFIG_HOME", ".config") + "/rookery/window.json";
}

WindowPlacement::WindowPlacement(const std::string& path)
    : store_(eng::MakeFileBackend(path, "window settings")) {}

std::optional<Placement> WindowPlacement::Restore(const std::vector<ScreenArea>& screens) const {
  // The full-screen flag is not among the required keys.
  for (const char* key : {kX, kY, kWidth, kHeight}) {
    if (!store_.Has(key)) return std::nullopt;
  }
  Placement placement;
  placement.window = {store_.GetInt(kX), store_.GetInt(kY), store_.GetInt(kWidth),
                      store_.GetInt(kHeight)};
  placement.fullScreen = store_.GetInt(kFullScreen) != 0;
  if (placement.window.width < kMinimumWidth || placement.window.height < kMinimumHeight)
    return std::nullopt;
  if (!screens.empty() && std::none_of(screens.begin(), screens.end(), [&](const ScreenArea& s) {
        return Meets(placement.window, s);
      }))
    return std::nullopt;
  return placement;
}

void WindowPlacement::Save(const Placement& placement) {
  store_.SetInt(kX, placement.window.x);
  store_.SetInt(kY, placement.window.y);
  store_.SetInt(kWidth, placement.window.width);
  store_.SetInt(kHeight, placement.window.height);
  store_.SetInt(kFullScreen, placement.fullScreen ? 1 : 0);
  store_.Flush();
}

}  // namespace rookery::desktop
