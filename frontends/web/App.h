// The web game's one running session, for the page-facing entry points (the
// host bridge and the test hook) that JavaScript calls by name.
#pragma once

#include <string>

#include "frontends/common/GameSession.h"

namespace rookery::web {

// The running session, or null before start-up has finished.
frontend::GameSession* Session();

// How many framebuffer pixels make one CSS pixel of the canvas.
float PixelRatio();

// How the page stands for the game, for the test hook: "frames visible focused
// shelved" (the frames drawn, then 1 or 0 each).
std::string ShellState();

}  // namespace rookery::web
