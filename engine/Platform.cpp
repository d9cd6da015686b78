/*
 * Filters and records requests to the device, then passes them to the virtual hooks Launch, Speak
 * and Mirror. The record is updated before the hook runs, so it holds the request whatever the
 * hook does. The language lookup stands apart and reads only the environment.
 */
#include "engine/Platform.h"

#include <cstdlib>
#include <map>

#include "engine/Log.h"

namespace eng {

bool IsWebAddress(const std::string& url) {
  std::string rest;
  if (url.rfind("https://", 0) == 0) {
    rest = url.substr(8);
  } else if (url.rfind("http://", 0) == 0) {
    rest = url.substr(7);
  } else {
    return false;
  }
  if (rest.empty() || rest[0] == '/' || rest[0] == ':') return false;
  // Unsigned, so that UTF-8 bytes above 0x7f do not turn negative and fail the 0x20 test.
  for (unsigned char c : rest) {
    if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>') {
      return false;
    }
  }
  return true;
}

void Platform::Announce(const std::string& text) {
  constexpr size_t kKept = 50;
  if (announced_.size() == kKept) announced_.erase(announced_.begin());
  announced_.push_back(text);
  Speak(text);
}

void Platform::ShowButtons(const ScreenButtons& buttons) {
  if (buttons == buttons_) return;
  buttons_ = buttons;
  Mirror(buttons_);
}

void Platform::OpenUrl(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Error("refused to open '" + url + "': only http and https addresses are opened");
    return;
  }
  opened_.push_back(url);
  Launch(url);
}

std::string LanguageFromEnvironment() {
  static const std::map<std::string, std::string> kNames = {
      {"ru", "Russian"}, {"en", "English"}, {"zh", "Chinese"},  {"de", "German"},
      {"fr", "French"},  {"es", "Spanish"}, {"uk", "Ukrainian"}};
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    const std::string code = std::string(v).substr(0, 2);
    auto it = kNames.find(code);
    // The first non-empty variable decides, even with an unknown code: LANGUAGE=pl gives English
    // whatever LANG holds.
    return it == kNames.end() ? "English" : it->second;
  }
  return "English";
}

}  // namespace eng
