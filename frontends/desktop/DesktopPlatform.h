#pragma once
// The desktop's platform: checked web addresses open in the user's browser
// through xdg-open, the address passed as one argument; what the game says
// for a player who may not see the screen (after a swipe, what lies each
// way) goes to standard output, a line each, for a terminal's screen reader.
#include <string>

#include "engine/Platform.h"

namespace rookery::desktop {

class DesktopPlatform : public eng::Platform {
 protected:
  void Launch(const std::string& url) override;
  void Speak(const std::string& text) override;
};

}  // namespace rookery::desktop
