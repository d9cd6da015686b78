/*
 * Turns a level's counts into one line of "name=value" words in the preferences and back. Reading
 * sorts each word into a known count, a damaged one or an unknown one; unknown words collect in
 * `rest`, which writing appends last. The overloads taking a level number only build the key.
 */
#include "game/level/LevelResult.h"

#include <charconv>
#include <sstream>

#include "engine/Log.h"

namespace game {
namespace {

// A count as this version writes it: decimal digits, no sign, no more than a
// 32-bit value holds.
bool ReadCount(const std::string& text, int& out) {
  if (text.empty() || text.size() > 9) return false;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars accepts a minus sign and stops at the first non-digit, so "-3" and "7x" are refused
  // here, leaving `out` as it was.
  if (error != std::errc{} || end != text.data() + text.size() || value < 0) return false;
  out = value;
  return true;
}

}  // namespace

std::string LevelResult::Key(int level) { return "result" + std::to_string(level); }

LevelResult LevelResult::Read(eng::Preferences& prefs, int level) {
  return Read(prefs, Key(level));
}

void LevelResult::Write(eng::Preferences& prefs, int level) const { Write(prefs, Key(level)); }

LevelResult LevelResult::Read(eng::Preferences& prefs, const std::string& key) {
  LevelResult r;
  const std::string text = prefs.GetString(key, "");
  std::istringstream words(text);
  bool damaged = false;
  for (std::string word; words >> word;) {
    const auto eq = word.find('=');
    const std::string name = eq == std::string::npos ? "" : word.substr(0, eq);
    const std::string value = eq == std::string::npos ? "" : word.substr(eq + 1);
    int* known = name == "best"      ? &r.best
                 : name == "optimum" ? &r.optimum
                 : name == "hints"   ? &r.hints
                 : name == "score"   ? &r.score
                                     : nullptr;
    if (known && ReadCount(value, *known)) continue;
    // A word without '=' or with nothing before it, such as "=5", also counts as damaged; it stays
    // out of `rest`, so the next Write drops it.
    if (known || name.empty()) {
      damaged = true;
      continue;
    }
    r.rest += (r.rest.empty() ? "" : " ") + word;
  }
  if (damaged) {
    eng::Log::Error("saved result '" + key + "' does not read: \"" + text + "\"; kept as '" + key +
                    ".damaged'");
    // The first damaged text is kept; later ones do not replace it.
    if (!prefs.Has(key + ".damaged")) prefs.SetString(key + ".damaged", text);
  }
  return r;
}

void LevelResult::Write(eng::Preferences& prefs, const std::string& key) const {
  std::string text = "best=" + std::to_string(best) + " optimum=" + std::to_string(optimum) +
                     " hints=" + std::to_string(hints);
  if (score > 0) text += " score=" + std::to_string(score);
  if (!rest.empty()) text += " " + rest;
  prefs.SetString(key, text);
}

}  // namespace game
