#pragma once
// The desktop's platform: checked web addresses open in the user's browser
// through xdg-open, the address passed as one argument.
#include <string>

#include "engine/Platform.h"

namespace rookery::desktop {

class DesktopPlatform : public eng::Platform {
 protected:
  void Launch(const std::string& url) override;
};

}  // namespace rookery::desktop
