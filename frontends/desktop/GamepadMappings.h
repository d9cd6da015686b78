// The community's gamepad mappings (SDL_GameControllerDB's gamecontrollerdb.txt,
// frontends/desktop/gamecontrollerdb.txt), handed to GLFW at start so that
// many more pads play than GLFW's built-in mappings know. A file that cannot
// be read or holds a malformed line is not handed over at all: the game warns,
// naming the file and the line, and plays with GLFW's own mappings.
#pragma once

#include <string>

namespace rookery::desktop {

// The shipped file: where the package installs it, or in the source tree for
// a build that is not installed.
std::string GamepadMappingsPath();

// The first line of `text` that is neither a mapping ("GUID,name,a:b0,...")
// nor a comment or a blank line, as "line 12: what is wrong"; empty when
// every line is good.
std::string CheckGamepadMappings(const std::string& text);

// Reads the file at `path` and hands its mappings to GLFW, which must be
// initialised. Returns what went wrong, naming the file (it could not be
// read, a line is malformed, or GLFW refused a mapping); empty when GLFW took
// them all.
std::string LoadGamepadMappings(const std::string& path);

}  // namespace rookery::desktop
