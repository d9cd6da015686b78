#pragma once
// Services of the device the game runs on: its system language, the clock and
// opening a web address. The headless platform records what it is asked.
#include <chrono>
#include <string>
#include <vector>

namespace eng {

// A button of the game on screen, for a page that puts a control of its own
// over each (the web's, which the Tab key and a screen reader reach).
struct ScreenButton {
  std::string id;     // the same button keeps its id while it stays on screen
  std::string label;  // what it says or does, in the game's language
  // Its centre and size in framebuffer pixels, origin top left.
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenButton&) const = default;
};

// The buttons a press reaches now, in reading order, and the language of
// their labels as a BCP 47 tag ("en", "zh-Hans").
struct ScreenButtons {
  std::string language;
  std::vector<ScreenButton> buttons;
  bool operator==(const ScreenButtons&) const = default;
};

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
  // Whether this device mirrors the game's buttons (ShowButtons is then worth
  // its cost).
  virtual bool MirrorsButtons() const { return false; }
  // The buttons on screen now; handed on only when they change.
  void ShowButtons(const ScreenButtons& buttons);
  const ScreenButtons& Buttons() const { return buttons_; }

 protected:
  // Hands a checked address to the system; the default only records it.
  virtual void Launch(const std::string& /*url*/) {}
  // Hands an announcement to the system; the default only records it.
  virtual void Speak(const std::string& /*text*/) {}
  // Hands changed buttons to the system; the default only keeps them.
  virtual void Mirror(const ScreenButtons& /*buttons*/) {}

 private:
  std::string language_ = "English";
  bool reducedMotion_ = false;
  std::vector<std::string> opened_;
  std::vector<std::string> announced_;
  ScreenButtons buttons_;
};

// The language named by the usual environment (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG): "ru_RU.UTF-8" gives "Russian". Unknown codes give "English".
std::string LanguageFromEnvironment();

}  // namespace eng
