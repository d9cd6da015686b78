#pragma once
// Where the desktop game's window stood when it last closed: its size and
// position (of the window, not the full screen) and whether it was full
// screen. Kept in the user's config folder ($XDG_CONFIG_HOME/rookery/window.json),
// apart from the saved progress: losing it costs a window's place, nothing more,
// and a second copy of the game never writes it. Written through the preference
// store, so it is as crash-safe as the progress.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Preferences.h"

namespace rookery::desktop {

// A rectangle on the desktop, in screen coordinates.
struct ScreenArea {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenArea&) const = default;
};

struct Placement {
  ScreenArea window;
  bool fullScreen = false;
  bool operator==(const Placement&) const = default;
};

class WindowPlacement {
 public:
  // The smallest window kept: a smaller one (or a damaged entry) is not used.
  static constexpr int kMinimumWidth = 180, kMinimumHeight = 320;

  // The file the placement lives in, after the XDG rules.
  static std::string DefaultPath();
  explicit WindowPlacement(const std::string& path);
  // A store of its own, in memory or not (tests).
  explicit WindowPlacement(eng::Preferences store) : store_(std::move(store)) {}

  // The placement last saved, if it is whole and its window still meets one
  // of the `screens` (the monitors now connected; none known: any place is
  // taken). A window left on a monitor that is gone opens where the game
  // opens it by default.
  std::optional<Placement> Restore(const std::vector<ScreenArea>& screens) const;
  // Saves it at once (the game is closing).
  void Save(const Placement& placement);

 private:
  eng::Preferences store_;
};

}  // namespace rookery::desktop
