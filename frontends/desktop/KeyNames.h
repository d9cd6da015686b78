// The names the game knows keys by (see game/menus/KeyBindings.h), for GLFW's
// keys: "A", "7", "Up", "Enter", "F11", "KP4", ... The names are those of a
// US keyboard's caps, whatever the layout, since GLFW's keys are places on
// the keyboard. The keypad's Enter is "Enter" too. Keys without a name (the
// system keys, the media keys) are never bound.
#pragma once

#include <string>

namespace rookery::desktop {

// The key's name, or an empty one.
std::string KeyName(int glfwKey);

}  // namespace rookery::desktop
