// The web game: the session on a WebGL 2 canvas ("#canvas", sized by the page to
// fill the screen), sound through emscripten's OpenAL, progress in local storage.
//
// Started with the arguments "--level TEXT" (the editor page), it plays that
// level with a store in memory only, so the saved progress is never touched;
// rookery_play_level plays another. "--replay LINK [TEXT]" (the page, opened
// with a replay link) plays the link's swipes back the same way on its
// numbered level or on TEXT, the level the page read out of the link.
//
// Touch and mouse drive the pointer through emscripten's html5 callbacks (its
// GLFW knows a touch is down but not where). Arrow keys or WASD push the stick
// in a level and choose a button on a menu screen or panel, Escape closes the
// panel or opens the in-level menu, Enter or Space presses the chosen button,
// Z or Backspace is undo (held: back to the level's start), M turns the sound
// on or off: the keys the game starts with, which the player's own (the keys
// panel) replace; L says what lies each way from the knight. Enter or Space
// on one of the page's own buttons over the canvas (WebButtons) presses that
// one. Key events reach the session as they come, so that a press
// let go before the next frame is still a move. The game pauses
// while the tab is hidden or the window has lost focus.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/CalendarDate.h"
#include "engine/Log.h"
#include "engine/PackedContent.h"
#include "engine/Platform.h"
#include "engine/Preferences.h"
#include "frontends/audio/AlMixer.h"
#include "frontends/web/App.h"
#include "frontends/web/LocalStorage.h"
#include "frontends/web/WebButtons.h"
#include "frontends/web/WebHost.h"
#include "game/level/Replay.h"
#include "game/level/ReplayPlayer.h"
#include "game/menus/KeyBindings.h"
#include "game/menus/OnKeysPanel.h"
#include "tools/levelgen/Daily.h"

namespace {

using rookery::frontend::GameSession;

// clang-format off
EM_JS(void, rookery_console, (int error, const char* line), {
  (error ? console.error : console.log)(UTF8ToString(line));
});
EM_JS(void, rookery_open_url, (const char* url), {
  window.open(UTF8ToString(url), "_blank", "noopener");
});
// The page hides its loading screen and notes the time of the first frame.
EM_JS(void, rookery_page_ready, (), {
  if (Module.onFirstFrame) Module.onFirstFrame();
});
EM_JS(void, rookery_page_failed, (const char* message), {
  if (Module.onFailure) Module.onFailure(UTF8ToString(message));
});
// The page's cap on framebuffer pixels per CSS pixel (page.js, ?ratio=N).
EM_JS(double, rookery_max_pixel_ratio, (), {
  return Module.maxPixelRatio || 2;
});
// The page's live region says what just happened; a screen reader reads it out.
// Each text stands a moment before the next (a swipe's outcome and the win,
// said in one frame, are both heard), and the same words again (what lies
// each way, asked twice) are news too: the region is emptied first.
EM_JS(void, rookery_announce, (const char* text), {
  const region = document.getElementById("announce");
  if (!region) return;
  const queue = Module.toSay || (Module.toSay = []);
  queue.push(UTF8ToString(text));
  if (queue.length > 1) return;
  const put = () => {
    region.textContent = queue[0];
    setTimeout(() => {
      queue.shift();
      if (queue.length) show();
    }, 300);
  };
  const show = () => {
    if (region.textContent != queue[0]) return put();
    region.textContent = "";
    setTimeout(put, 150);
  };
  show();
});
// A control of the page has the focus (Enter and Space are then its own).
EM_JS(int, rookery_page_control_focused, (), {
  const focused = document.activeElement;
  return focused && focused != document.body && focused.id != "canvas" ? 1 : 0;
});
// The browser's prefers-reduced-motion, followed as the player changes it.
EM_JS(int, rookery_reduced_motion, (), {
  if (!Module.reducedMotion) {
    Module.reducedMotion = window.matchMedia ? window.matchMedia("(prefers-reduced-motion: reduce)")
                                             : { matches: false };
  }
  return Module.reducedMotion.matches ? 1 : 0;
});
// An archive the page downloaded (page.js), held as Module[key]: its size
// (-1 without one), then its bytes copied into the game's memory, and the
// page's copy let go.
EM_JS(double, rookery_archive_size, (const char* key), {
  const archive = Module[UTF8ToString(key)];
  return archive ? archive.byteLength : -1;
});
EM_JS(void, rookery_archive_take, (const char* key, char* to), {
  HEAPU8.set(new Uint8Array(Module[UTF8ToString(key)]), to);
  Module[UTF8ToString(key)] = null;
});
// The first frame wants glyphs of rookery-more.data: the page fetches it now.
EM_JS(void, rookery_want_more, (), {
  if (Module.wantMore) Module.wantMore();
});
// clang-format on

constexpr const char* kCanvas = "#canvas";

// The archive the page holds as Module[key], unpacked; errors name `name`.
std::shared_ptr<const eng::ContentSource> TakeArchive(const char* key, const std::string& name) {
  const double size = rookery_archive_size(key);
  if (size < 0) throw std::runtime_error("the page has not handed the game " + name);
  std::string archive(static_cast<size_t>(size), '\0');
  rookery_archive_take(key, archive.data());
  return eng::PackedContent::Unpack(archive, name);
}

std::shared_ptr<const eng::ContentSource> Content() {
  static const std::shared_ptr<const eng::ContentSource> content =
      TakeArchive("contentArchive", "rookery.data");
  return content;
}

// The device's pixel ratio up to the page's cap: beyond 2 a phone's picture
// gets no sharper, only slower to fill.
double DrawnPixelRatio() {
  return std::min(emscripten_get_device_pixel_ratio(), rookery_max_pixel_ratio());
}

class WebPlatform : public eng::Platform {
 public:
  bool MirrorsButtons() const override { return true; }

 protected:
  void Launch(const std::string& url) override { rookery_open_url(url.c_str()); }
  void Speak(const std::string& text) override { rookery_announce(text.c_str()); }
  void Mirror(const eng::ScreenButtons& buttons) override {
    rookery::web::MirrorButtons(buttons, rookery::web::PixelRatio());
  }
};

struct Shell {
  std::unique_ptr<GameSession> session;
  rookery::web::WebHost host;
  glm::ivec2 framebuffer{1, 1};
  float pixelRatio = 1.0f;
  double lastFrame = 0.0;
  long frames = 0;
  long touch = -1;  // the finger that is the pointer, or -1
  bool visible = true, focused = true;
  bool shelved = false;  // the embedding page has put the game aside
  // The page shows the game from the first frame that has all its glyphs, or
  // once rookery-more.data has come (or failed to).
  bool shown = false, moreCame = false;

  void UpdateFocus() { session->SetFocused(visible && focused && !shelved); }
};

Shell& TheShell() {
  static Shell shell;
  return shell;
}

glm::vec2 ToFramebuffer(long cssX, long cssY) {
  const float ratio = TheShell().pixelRatio;
  return {static_cast<float>(cssX) * ratio, static_cast<float>(cssY) * ratio};
}

// The canvas fills the page (the page's style); its drawing buffer follows its
// CSS size times the device's pixel ratio, up to the page's cap.
void FitCanvas(Shell& s) {
  double cssWidth = 1, cssHeight = 1;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const double ratio = DrawnPixelRatio();
  const glm::ivec2 size(std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
                        std::max(1, static_cast<int>(std::lround(cssHeight * ratio))));
  if (size != s.framebuffer) {
    emscripten_set_canvas_element_size(kCanvas, size.x, size.y);
    s.framebuffer = size;
  }
  s.pixelRatio = static_cast<float>(size.x / std::max(cssWidth, 1.0));
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
  Shell& s = TheShell();
  if (s.shelved || s.touch >= 0 || e->button != 0) return EM_FALSE;
  const glm::vec2 at = ToFramebuffer(e->clientX, e->clientY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    s.session->PointerDown(at);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    s.session->PointerMove(at);
  } else {
    s.session->PointerUp();
  }
  return EM_TRUE;
}

// The first finger down is the pointer until it lifts; other fingers are ignored.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
  Shell& s = TheShell();
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    const glm::vec2 at = ToFramebuffer(t.clientX, t.clientY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART && s.touch < 0) {
      s.touch = t.identifier;
      s.session->PointerDown(at);
    } else if (t.identifier != s.touch) {
      continue;
    } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
      s.session->PointerMove(at);
    } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
      s.session->PointerMove(at);
      s.session->PointerUp();
      s.touch = -1;
    }
  }
  return EM_TRUE;  // no scrolling, zooming or mouse events made from the touch
}

// The game's name of a key (game/menus/KeyBindings.h) from the browser's code,
// the key's place on the keyboard: "KeyA" is "A", "ArrowUp" "Up", "Numpad4"
// "KP4", and the keypad's Enter is "Enter"; empty for a key without a name.
std::string KeyName(const std::string& code) {
  const auto after = [&code](const std::string& prefix, size_t length) {
    return code.size() == prefix.size() + length && code.rfind(prefix, 0) == 0
               ? code.substr(prefix.size())
               : std::string();
  };
  if (std::string letter = after("Key", 1); !letter.empty()) return letter;
  if (std::string digit = after("Digit", 1); !digit.empty()) return digit;
  if (std::string arrow = code.rfind("Arrow", 0) == 0 ? code.substr(5) : ""; !arrow.empty())
    return arrow;
  if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F' &&
      std::all_of(code.begin() + 1, code.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return code;
  if (std::string digit = after("Numpad", 1); !digit.empty() && digit[0] >= '0' && digit[0] <= '9')
    return "KP" + digit;
  static const std::pair<const char*, const char*> kNamed[] = {{"Space", "Space"},
                                                               {"Enter", "Enter"},
                                                               {"NumpadEnter", "Enter"},
                                                               {"Escape", "Escape"},
                                                               {"Tab", "Tab"},
                                                               {"Backspace", "Backspace"},
                                                               {"Insert", "Insert"},
                                                               {"Delete", "Delete"},
                                                               {"PageUp", "PageUp"},
                                                               {"PageDown", "PageDown"},
                                                               {"Home", "Home"},
                                                               {"End", "End"},
                                                               {"Quote", "'"},
                                                               {"Comma", ","},
                                                               {"Minus", "-"},
                                                               {"Period", "."},
                                                               {"Slash", "/"},
                                                               {"Semicolon", ";"},
                                                               {"Equal", "="},
                                                               {"BracketLeft", "["},
                                                               {"Backslash", "\\"},
                                                               {"BracketRight", "]"},
                                                               {"Backquote", "`"},
                                                               {"NumpadDecimal", "KP."},
                                                               {"NumpadDivide", "KP/"},
                                                               {"NumpadMultiply", "KP*"},
                                                               {"NumpadSubtract", "KP-"},
                                                               {"NumpadAdd", "KP+"},
                                                               {"ShiftLeft", "Shift"},
                                                               {"ShiftRight", "Shift"},
                                                               {"ControlLeft", "Ctrl"},
                                                               {"ControlRight", "Ctrl"},
                                                               {"AltLeft", "Alt"},
                                                               {"AltRight", "Alt"}};
  for (const auto& [browser, name] : kNamed) {
    if (code == browser) return name;
  }
  return "";
}

// A key the game plays (or the keys panel takes) is the game's alone; the
// others, and full screen, which the browser does itself, go on to the page.
EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
  Shell& s = TheShell();
  if (s.shelved) return EM_FALSE;  // the keys belong to the embedding page
  const std::string name = KeyName(e->code);
  const bool waiting = game::OnKeysPanel::Waiting(s.session->World());
  const game::KeyBindings keys = game::KeyBindings::Read(s.session->World().Prefs());
  // A page control with the focus takes its own Enter or Space.
  if (!waiting && keys.ActionOf(name) == game::KeyBindings::Action::Confirm &&
      rookery_page_control_focused())
    return EM_FALSE;
  const auto action =
      e->repeat ? keys.ActionOf(name) : s.session->Key(name, type == EMSCRIPTEN_EVENT_KEYDOWN);
  const bool theGames = waiting || (action && *action != game::KeyBindings::Action::FullScreen);
  return theGames ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  Shell& s = TheShell();
  s.visible = !e->hidden;
  s.UpdateFocus();
  return EM_FALSE;
}

// Only the window's own focus counts: a control of the page (a button of the
// notice, a field of the editor) that gains or loses focus says nothing about
// whether the player is looking at the game.
EM_BOOL OnFocus(int type, const EmscriptenFocusEvent* e, void*) {
  if (std::strcmp(e->nodeName, "#window") != 0) return EM_FALSE;
  Shell& s = TheShell();
  s.focused = type == EMSCRIPTEN_EVENT_FOCUS;
  s.UpdateFocus();
  return EM_FALSE;
}

void Frame(void*) {
  Shell& s = TheShell();
  if (s.shelved) return;
  FitCanvas(s);
  const double now = emscripten_get_now();
  const float seconds =
      s.frames == 0 ? 1.0f / 60.0f : static_cast<float>((now - s.lastFrame) / 1000.0);
  s.lastFrame = now;
  s.session->World().GetPlatform().SetReducedMotion(rookery_reduced_motion() != 0);
  s.session->Frame(seconds, s.framebuffer);
  ++s.frames;
  if (s.shown) return;
  if (s.session->DrewWaitingGlyphs() && !s.moreCame) {
    rookery_want_more();
  } else {
    s.shown = true;
    rookery_page_ready();
  }
}

void ListenToThePage() {
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(window, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(window, nullptr, EM_TRUE, OnMouse);
  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_keydown_callback(window, nullptr, EM_TRUE, OnKey);
  emscripten_set_keyup_callback(window, nullptr, EM_TRUE, OnKey);
  emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, OnVisibility);
  emscripten_set_blur_callback(window, nullptr, EM_FALSE, OnFocus);
  emscripten_set_focus_callback(window, nullptr, EM_FALSE, OnFocus);
}

// The page has made this context already, with the same attributes (page.js).
// Edges are smoothed only where the drawn pixels are large enough to show
// steps: at 2 or more per CSS pixel multisampling costs fill rate and shows
// nothing; sprites and texts smooth their own edges in the shader.
void CreateContext() {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.antialias = DrawnPixelRatio() < 2.0 ? EM_TRUE : EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
      emscripten_webgl_create_context(kCanvas, &attributes);
  if (context <= 0) throw std::runtime_error("this browser cannot draw with WebGL 2");
  emscripten_webgl_make_context_current(context);
}

void Start(const std::optional<std::string>& customLevel, std::vector<game::ReplaySwipe> replay) {
  eng::Log::SetSink([](eng::LogLevel level, const std::string& line) {
    if (level == eng::LogLevel::Debug && !eng::Log::ConsoleShowsDebug()) return;
    rookery_console(level == eng::LogLevel::Error ? 1 : 0, line.c_str());
  });
  Shell& s = TheShell();
  FitCanvas(s);
  CreateContext();
  rookery::frontend::SessionOptions options;
  options.content = Content();
  // A custom level plays with a store of its own, in memory.
  if (!customLevel) options.preferences = rookery::web::MakeLocalStorageBackend("rookery.prefs");
  options.customLevel = customLevel;
  options.replay = std::move(replay);
  options.systemLanguage = eng::LanguageFromEnvironment();
  options.host = &s.host;
  options.platform = std::make_unique<WebPlatform>();
  options.mixer = std::make_unique<rookery::audio::AlMixer>();
  s.session = std::make_unique<GameSession>(std::move(options));
  ListenToThePage();
  Frame(nullptr);  // the first frame at once, not at the next display refresh
  emscripten_set_main_loop_arg(Frame, nullptr, 0, EM_FALSE);
}

}  // namespace

namespace rookery::web {

frontend::GameSession* Session() { return TheShell().session.get(); }
float PixelRatio() { return TheShell().pixelRatio; }

std::string ShellState() {
  const Shell& s = TheShell();
  return std::to_string(s.frames) + (s.visible ? " 1" : " 0") + (s.focused ? " 1" : " 0") +
         (s.shelved ? " 1" : " 0");
}

}  // namespace rookery::web

// Plays `text` as the custom level; returns the check's report, empty when it
// started.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rookery_play_level(const char* text) {
  static std::string report;
  rookery::frontend::GameSession* session = TheShell().session.get();
  report = session ? session->PlayLevel(text ? text : "") : "the game has not started";
  return report.c_str();
}

// The page has the rest of the font (rookery-more.data) as Module.moreArchive,
// or could not fetch it.
extern "C" EMSCRIPTEN_KEEPALIVE void rookery_more_content() {
  TheShell().moreCame = true;
  rookery::frontend::GameSession* session = TheShell().session.get();
  try {
    const std::string name = "rookery-more.data";
    const auto more = TakeArchive("moreArchive", name);
    for (const std::string& file : more->List("fonts")) {
      if (session) session->AddFontPage(*more->Read("fonts/" + file), name + ": fonts/" + file);
    }
  } catch (const std::exception& error) {
    eng::Log::Error(std::string("rookery: ") + error.what());
  }
}

// The embedding page puts the game aside (1) or brings it back (0): aside, it
// stands still and is silent.
extern "C" EMSCRIPTEN_KEEPALIVE void rookery_shelve(int shelved) {
  Shell& s = TheShell();
  s.shelved = shelved != 0;
  if (s.session) s.UpdateFocus();
}

// The last level won by play, for the page's replay link: {"wins", "level",
// "text" (a level of its own, else empty), "swipes"}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rookery_last_replay() {
  static std::string answer;
  rookery::frontend::GameSession* session = TheShell().session.get();
  const game::WonLevel won = session ? session->LastWin() : game::WonLevel{};
  answer = nlohmann::json{{"wins", won.wins},
                          {"level", won.level},
                          {"text", won.level > 0 ? "" : won.text},
                          {"swipes", game::SwipesText(won.swipes)}}
               .dump();
  return answer.c_str();
}

// The day's level of `date` ("YYYY-MM-DD") as the game makes it, or "".
extern "C" EMSCRIPTEN_KEEPALIVE const char* rookery_daily_level(const char* date) {
  static std::string text;
  const auto day = eng::CalendarDate::Parse(date ? date : "");
  const auto daily = day ? levelgen::MakeDaily(*day) : std::nullopt;
  text = daily ? daily->text : "";
  return text.c_str();
}

int main(int argc, char** argv) {
  std::optional<std::string> customLevel;
  std::vector<game::ReplaySwipe> replay;
  try {
    if (argc > 2 && std::string(argv[1]) == "--level") customLevel = argv[2];
    if (argc > 2 && std::string(argv[1]) == "--replay") {
      const game::ReplayLink link = game::ParseReplayLink(argv[2]);
      if (!link.error.empty()) throw std::runtime_error(link.error);
      std::string error;
      customLevel = link.level > 0 ? game::ReplayPlayer::LevelText(*Content(), link.level, error)
                    : argc > 3     ? std::string(argv[3])
                                   : std::string();
      if (!error.empty()) throw std::runtime_error(error);
      replay = link.swipes;
    }
    Start(customLevel, std::move(replay));
  } catch (const std::exception& error) {
    rookery_console(1, (std::string("rookery: ") + error.what()).c_str());
    rookery_page_failed(error.what());
    return 1;
  }
  return 0;
}
