/*
 * Opens an address by starting xdg-open; a failed start is logged and not reported to the caller.
 */
#include "frontends/desktop/DesktopPlatform.h"

#include "engine/Log.h"
#include "frontends/desktop/Programs.h"

namespace rookery::desktop {

void DesktopPlatform::Launch(const std::string& url) {
  if (!StartProgram({"xdg-open", url})) eng::Log::Error("cannot start xdg-open to open " + url);
}

}  // namespace rookery::desktop
