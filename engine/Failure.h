#pragma once
// The failure rule: a required object that is missing stops the step that
// needed it. Game code asks for what it needs with Require(); the engine
// catches the error around every entry point, logs it naming the behaviour and
// the object, and carries on with the next step and the next frame.
#include <stdexcept>
#include <string>

namespace eng {

class MissingObject : public std::runtime_error {
 public:
  explicit MissingObject(const std::string& what) : std::runtime_error(what) {}
};

// Returns `value` when it is set; otherwise stops the step with an error that
// names `what` (for example "object 'Hero'").
template <class T>
T Require(T value, const std::string& what) {
  if (!value) throw MissingObject("missing " + what);
  return value;
}

}  // namespace eng
