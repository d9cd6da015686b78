#pragma once
// Services of the device the game runs on: its system language, the clock and
// opening a web address. The headless platform records what it is asked.
#include <chrono>
#include <string>
#include <vector>

namespace eng {

// True for an http or https address with a host and no spaces or control characters.
bool IsWebAddress(const std::string& url);

class Platform {
 public:
  virtual ~Platform() = default;
  // The device's language as an English name: "English", "Russian", "Chinese", ...
  virtual std::string SystemLanguage() const { return language_; }
  void SetSystemLanguage(const std::string& language) { language_ = language; }
  // The device asks for less motion (a browser's prefers-reduced-motion).
  bool ReducedMotion() const { return reducedMotion_; }
  void SetReducedMotion(bool reduced) { reducedMotion_ = reduced; }
  // Opens an http(s) address in the browser; anything else is refused and logged.
  void OpenUrl(const std::string& url);
  virtual std::chrono::system_clock::time_point Now() const {
    return std::chrono::system_clock::now();
  }
  const std::vector<std::string>& OpenedUrls() const { return opened_; }
  // Says what just happened to a player who may not see the screen (the web
  // page's live region, which a screen reader reads out); the last ones said
  // are kept.
  void Announce(const std::string& text);
  const std::vector<std::string>& Announced() const { return announced_; }

 protected:
  // Hands a checked address to the system; the default only records it.
  virtual void Launch(const std::string& /*url*/) {}
  // Hands an announcement to the system; the default only records it.
  virtual void Speak(const std::string& /*text*/) {}

 private:
  std::string language_ = "English";
  bool reducedMotion_ = false;
  std::vector<std::string> opened_;
  std::vector<std::string> announced_;
};

// The language named by the usual environment (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG): "ru_RU.UTF-8" gives "Russian". Unknown codes give "English".
std::string LanguageFromEnvironment();

}  // namespace eng
