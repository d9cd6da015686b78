#pragma once
// The runner's input scripts: one command a line, '#' starts a comment.
//
//   frames N               step N frames with the input as it stands
//   wait SECONDS           step frames until that much game time has passed
//   press X Y              the pointer goes down at pixel (X, Y) and stays held
//   move X Y               the held pointer moves to (X, Y)
//   release                the pointer goes up
//   stick H V              the on-screen stick's axes, each -1..1
//   swipe up|down|left|right   press on the hero, push the stick, release
//   tap NAME               press and release on the named object (through the camera)
//   until-scene [NAME] [MAX_SECONDS]   step until a scene loads (default 60 s)
//   message OBJECT NAME [int N | float F | text T]   send a named message
//   video earn|abandon     the host reports the last rewarded video as earned, or never does
//   load NAME              load a scene by name
//   dt SECONDS             the fixed frame time from now on
#include <stdexcept>
#include <string>
#include <vector>

namespace run {

class ScriptError : public std::runtime_error {
 public:
  explicit ScriptError(const std::string& what) : std::runtime_error(what) {}
};

struct Command {
  std::string verb;
  std::vector<std::string> args;
  int line = 0;
};

// Parses a whole script; the first mistake throws ScriptError "file:line: message".
std::vector<Command> ParseScript(const std::string& text, const std::string& fileName);

}  // namespace run
