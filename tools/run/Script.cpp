/*
 * Turns script text into commands and rejects bad ones before any of them runs. ParseScript splits
 * each line into words, checks the word count against a table, then has CheckArgs test the values.
 * The runner depends on this: it indexes and converts arguments without checks of its own.
 */
#include "tools/run/Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <sstream>

namespace run {
namespace {

// Both bounds are inclusive.
struct Arity {
  size_t min, max;
};

const std::map<std::string, Arity> kVerbs = {
    {"frames", {1, 1}},      {"wait", {1, 1}},    {"press", {2, 2}}, {"move", {2, 2}},
    {"release", {0, 0}},     {"stick", {2, 2}},   {"swipe", {1, 1}}, {"tap", {1, 1}},
    {"until-scene", {0, 2}}, {"message", {2, 4}}, {"video", {1, 1}}, {"load", {1, 1}},
    {"dt", {1, 1}}};

// A finite number that the runner can read as a float (std::stof).
bool IsNumber(const std::string& s) {
  if (s.empty()) return false;
  char* end = nullptr;
  // strtof sets errno only on failure, so an old value must be cleared first. The end test refuses
  // "12px", ERANGE refuses "1e99", and isfinite refuses "inf" and "nan", which parse without an
  // error.
  errno = 0;
  const float value = std::strtof(s.c_str(), &end);
  return end == s.c_str() + s.size() && errno != ERANGE && std::isfinite(value);
}

// A decimal whole number within the 32-bit range (std::stoi).
bool IsInteger(const std::string& s) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  // Parsed in a wider type so that 3000000000 is read correctly and then refused by the range
  // test. "2.5" fails because parsing stops at the dot.
  const long long value = std::strtoll(s.c_str(), &end, 10);
  return end == s.c_str() + s.size() && errno != ERANGE &&
         value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// Call only after the word count has been checked, since the arguments are indexed directly. A
// failed test throws, so later conversions see only valid numbers.
void CheckArgs(const Command& c, const std::string& where) {
  auto fail = [&](const std::string& what) {
    throw ScriptError(where + ": " + c.verb + ": " + what);
  };
  auto number = [&](size_t i) {
    if (!IsNumber(c.args[i])) fail("'" + c.args[i] + "' is not a number");
  };
  if (c.verb == "frames" || c.verb == "wait" || c.verb == "dt") number(0);
  // Time must pass, and a frame count must fit the runner's counter.
  if (c.verb == "dt" && std::stof(c.args[0]) <= 0) fail("the frame time must be above 0");
  // As a float the int maximum rounds up to 2147483648, so >= is needed to refuse that value,
  // which no int can hold.
  if (c.verb == "frames" &&
      std::stof(c.args[0]) >= static_cast<float>(std::numeric_limits<int>::max())) {
    fail("too many frames");
  }
  if (c.verb == "press" || c.verb == "move" || c.verb == "stick") {
    number(0);
    number(1);
  }
  if (c.verb == "swipe" && c.args[0] != "up" && c.args[0] != "down" && c.args[0] != "left" &&
      c.args[0] != "right") {
    fail("direction must be up, down, left or right");
  }
  if (c.verb == "video" && c.args[0] != "earn" && c.args[0] != "abandon") {
    fail("expected 'earn' or 'abandon'");
  }
  // A single argument is the scene name, even if it looks like a number: "until-scene 5" waits for
  // scene "5".
  if (c.verb == "until-scene" && c.args.size() == 2) number(1);
  if (c.verb == "message" && c.args.size() > 2) {
    const std::string& kind = c.args[2];
    if (kind != "int" && kind != "float" && kind != "text")
      fail("argument kind must be int, float or text");
    // The table lets three words through, and this catches them: a kind without its value.
    if (c.args.size() != 4) fail("an argument kind needs a value");
    if (kind == "float") number(3);
    if (kind == "int" && !IsInteger(c.args[3]))
      fail("'" + c.args[3] + "' is not a number of kind int (a whole number)");
  }
}

}  // namespace

std::vector<Command> ParseScript(const std::string& text, const std::string& fileName) {
  std::vector<Command> commands;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    // Cuts at the first '#' wherever it stands, so no argument can contain one. Blank and comment
    // lines are skipped below but still counted, which keeps reported line numbers right.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    Command c;
    c.line = lineNo;
    if (!(words >> c.verb)) continue;
    // Words split at whitespace without quoting, so a name or text value with a space cannot be
    // written.
    for (std::string w; words >> w;) c.args.push_back(w);
    const std::string where = fileName + ":" + std::to_string(lineNo);
    auto it = kVerbs.find(c.verb);
    if (it == kVerbs.end()) throw ScriptError(where + ": unknown command '" + c.verb + "'");
    if (c.args.size() < it->second.min || c.args.size() > it->second.max) {
      throw ScriptError(where + ": " + c.verb + ": wrong number of arguments");
    }
    CheckArgs(c, where);
    commands.push_back(std::move(c));
  }
  return commands;
}

}  // namespace run
