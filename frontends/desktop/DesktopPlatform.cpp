/*
 * Starts a program for an address and prints speech; a failed start is only logged.
 */
#include "frontends/desktop/DesktopPlatform.h"

#include <iostream>

#include "engine/Log.h"
#include "frontends/desktop/Programs.h"

namespace rookery::desktop {

void DesktopPlatform::Launch(const std::string& url) {
  if (!StartProgram({"xdg-open", url})) eng::Log::Error("cannot start xdg-open to open " + url);
}

// std::endl flushes, so the line is out at once even through a pipe.
void DesktopPlatform::Speak(const std::string& text) { std::cout << text << std::endl; }

}  // namespace rookery::desktop
