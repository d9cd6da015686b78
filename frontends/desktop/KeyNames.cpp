/*
 * Turns a GLFW key code into the name that bindings use. Runs of consecutive codes are worked out
 * by arithmetic, and the other keys are looked up in kNamed. Left and right Shift, Ctrl and Alt
 * share a name, as do the two Enter keys, so a name does not always lead back to one key.
 */
#include "frontends/desktop/KeyNames.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <utility>

namespace rookery::desktop {
namespace {

// The keys whose name is not a run of letters, digits or F-keys.
constexpr std::pair<int, const char*> kNamed[] = {
    {GLFW_KEY_SPACE, "Space"},
    {GLFW_KEY_APOSTROPHE, "'"},
    {GLFW_KEY_COMMA, ","},
    {GLFW_KEY_MINUS, "-"},
    {GLFW_KEY_PERIOD, "."},
    {GLFW_KEY_SLASH, "/"},
    {GLFW_KEY_SEMICOLON, ";"},
    {GLFW_KEY_EQUAL, "="},
    {GLFW_KEY_LEFT_BRACKET, "["},
    {GLFW_KEY_BACKSLASH, "\\"},
    {GLFW_KEY_RIGHT_BRACKET, "]"},
    {GLFW_KEY_GRAVE_ACCENT, "`"},
    {GLFW_KEY_ESCAPE, "Escape"},
    {GLFW_KEY_ENTER, "Enter"},
    {GLFW_KEY_KP_ENTER, "Enter"},
    {GLFW_KEY_TAB, "Tab"},
    {GLFW_KEY_BACKSPACE, "Backspace"},
    {GLFW_KEY_INSERT, "Insert"},
    {GLFW_KEY_DELETE, "Delete"},
    {GLFW_KEY_RIGHT, "Right"},
    {GLFW_KEY_LEFT, "Left"},
    {GLFW_KEY_DOWN, "Down"},
    {GLFW_KEY_UP, "Up"},
    {GLFW_KEY_PAGE_UP, "PageUp"},
    {GLFW_KEY_PAGE_DOWN, "PageDown"},
    {GLFW_KEY_HOME, "Home"},
    {GLFW_KEY_END, "End"},
    {GLFW_KEY_KP_DECIMAL, "KP."},
    {GLFW_KEY_KP_DIVIDE, "KP/"},
    {GLFW_KEY_KP_MULTIPLY, "KP*"},
    {GLFW_KEY_KP_SUBTRACT, "KP-"},
    {GLFW_KEY_KP_ADD, "KP+"},
    {GLFW_KEY_LEFT_SHIFT, "Shift"},
    {GLFW_KEY_RIGHT_SHIFT, "Shift"},
    {GLFW_KEY_LEFT_CONTROL, "Ctrl"},
    {GLFW_KEY_RIGHT_CONTROL, "Ctrl"},
    {GLFW_KEY_LEFT_ALT, "Alt"},
    {GLFW_KEY_RIGHT_ALT, "Alt"},
};

}  // namespace

std::string KeyName(int key) {
  // GLFW numbers letters and digits by their ASCII codes, so the cast gives the character: 65
  // becomes "A".
  if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) return std::string(1, static_cast<char>(key));
  if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9) return std::string(1, static_cast<char>(key));
  // GLFW_KEY_F11 lies 10 past F1, giving "F11". F13 and above match nothing below and get an empty
  // name.
  if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F12) return "F" + std::to_string(key - GLFW_KEY_F1 + 1);
  if (key >= GLFW_KEY_KP_0 && key <= GLFW_KEY_KP_9)
    return "KP" + std::to_string(key - GLFW_KEY_KP_0);
  for (const auto& [code, name] : kNamed) {
    if (code == key) return name;
  }
  // GLFW_KEY_UNKNOWN ends here too.
  return "";
}

}  // namespace rookery::desktop
