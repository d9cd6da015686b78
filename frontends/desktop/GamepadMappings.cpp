/*
 * Reads a mapping text whole, checks it line by line and only then gives it to GLFW, so that one
 * malformed line keeps the entire text back. LoadGamepadMappings drives this: CheckGamepadMappings
 * numbers the lines, CheckLine splits each into fields, and Element judges what a known part is
 * given. Errors travel back as strings, an empty one meaning good. GLFW's own complaints arrive
 * through the Hear callback and glfwSaid, a pointer shared by the file and set only during the
 * handover.
 */
#include "frontends/desktop/GamepadMappings.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

namespace rookery::desktop {
namespace {

// The parts of a pad a mapping may name, each given a button, an axis or a hat.
const std::set<std::string_view> kParts = {"a",
                                           "b",
                                           "x",
                                           "y",
                                           "back",
                                           "guide",
                                           "start",
                                           "leftstick",
                                           "rightstick",
                                           "leftshoulder",
                                           "rightshoulder",
                                           "dpup",
                                           "dpdown",
                                           "dpleft",
                                           "dpright",
                                           "leftx",
                                           "lefty",
                                           "rightx",
                                           "righty",
                                           "lefttrigger",
                                           "righttrigger",
                                           "misc1",
                                           "paddle1",
                                           "paddle2",
                                           "paddle3",
                                           "paddle4",
                                           "touchpad"};

bool Digits(std::string_view s) {
  // An element without its number, such as "b" or "h0.", fails here.
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// "b3", "a1", "+a2", "-a0", "a5~" or "h0.4".
bool Element(std::string_view v) {
  if (!v.empty() && (v[0] == '+' || v[0] == '-')) v.remove_prefix(1);
  if (v.empty()) return false;
  const char kind = v[0];
  v.remove_prefix(1);
  if (kind == 'h') {
    // For "h0.4", v is now "0.4": the dot at 1 leaves "0" and "4", and both must be numbers.
    const size_t dot = v.find('.');
    return dot != std::string_view::npos && Digits(v.substr(0, dot)) && Digits(v.substr(dot + 1));
  }
  // The "~" is taken off an axis only: "a5~" leaves "5", while "b5~" keeps it and fails in Digits.
  if (kind == 'a' && !v.empty() && v.back() == '~') v.remove_suffix(1);
  return (kind == 'a' || kind == 'b') && Digits(v);
}

// Returns what is wrong with the line, or an empty string. The line must not be empty, or no field
// would be left for fields[0]; CheckGamepadMappings skips blank lines first.
std::string CheckLine(std::string_view line) {
  std::vector<std::string_view> fields;
  // The "<=" lets a closing comma yield its empty field: "a,b," gives "a", "b" and "", after which
  // at is 5, past the size of 4, and the loop ends.
  for (size_t at = 0; at <= line.size();) {
    const size_t comma = std::min(line.find(',', at), line.size());
    fields.push_back(line.substr(at, comma - at));
    at = comma + 1;
  }
  // A mapping ends with a comma, which leaves an empty last field.
  if (!fields.empty() && fields.back().empty()) fields.pop_back();
  // "xinput" is SDL's id for every XInput pad; GLFW passes over it.
  const std::string_view guid = fields[0];
  const bool hex = guid.size() == 32 && std::all_of(guid.begin(), guid.end(), [](char c) {
                     return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                   });
  if (!hex && guid != "xinput") return "the pad's id is not 32 hexadecimal digits";
  if (fields.size() < 2 || fields[1].empty()) return "no name after the pad's id";
  for (size_t i = 2; i < fields.size(); ++i) {
    const std::string_view field = fields[i];
    const size_t colon = field.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == field.size())
      return "'" + std::string(field) + "' is not a part and what it is given";
    std::string_view part = field.substr(0, colon);
    // A signed part such as "+leftx" is looked up as "leftx". part[0] exists because a colon at 0
    // was refused above.
    if (part[0] == '+' || part[0] == '-') part.remove_prefix(1);
    // Other fields (the platform, a checksum) are for the readers that know them.
    if (kParts.count(part) && !Element(field.substr(colon + 1)))
      return "'" + std::string(field) + "' gives no button, axis or hat";
  }
  return "";
}

// What GLFW says while it reads the mappings.
std::vector<std::string>* glfwSaid = nullptr;

void Hear(int /*code*/, const char* description) {
  if (glfwSaid) glfwSaid->push_back(description ? description : "an error");
}

}  // namespace

std::string GamepadMappingsPath() { return ROOKERY_GAMEPAD_MAPPINGS; }

std::string CheckGamepadMappings(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  // Comments and blank lines are counted too, so the number reported matches the one an editor
  // shows.
  for (int number = 1; std::getline(lines, line); ++number) {
    // getline leaves the '\r' of a CRLF ending; kept, it would make a blank line look like a
    // mapping with a bad id.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (std::string wrong = CheckLine(line); !wrong.empty())
      return "line " + std::to_string(number) + ": " + wrong;
  }
  return "";
}

std::string LoadGamepadMappings(const std::string& path) {
  const std::string ignored = " (the game plays with GLFW's own gamepad mappings)";
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // Streaming a buffer that yields no characters sets the fail bit, so an empty file is also
  // reported as unreadable.
  if (!(in && text << in.rdbuf())) return "cannot read the gamepad mappings " + path + ignored;
  if (const std::string wrong = CheckGamepadMappings(text.str()); !wrong.empty())
    return "the gamepad mappings " + path + ", " + wrong + ignored;
  std::vector<std::string> said;
  // Hear gets no pointer of ours from GLFW, so it finds the list through glfwSaid. The list is
  // local: the pointer must be cleared, and the previous callback put back, before this function
  // returns.
  glfwSaid = &said;
  const GLFWerrorfun previous = glfwSetErrorCallback(Hear);
  const bool taken = glfwUpdateGamepadMappings(text.str().c_str()) == GLFW_TRUE;
  glfwSetErrorCallback(previous);
  glfwSaid = nullptr;
  // A message heard counts as a refusal even when the call returned GLFW_TRUE; only the first is
  // quoted. The text has been handed over by now, so this error does not promise GLFW's own
  // mappings.
  if (!taken || !said.empty())
    return "GLFW refused gamepad mappings of " + path + ": " +
           (said.empty() ? std::string("no reason given") : said.front());
  return "";
}

}  // namespace rookery::desktop
