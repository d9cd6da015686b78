// Read-only questions the page's test hook (window.RookeryTest, set up only when
// the page is opened with ?test) asks the running game: the current scene, an
// object's text, where an object appears on the page and whether a host dialog
// covers the game, and the sound: muted or not, how many sources play and where
// the sound button is. Objects are named by
// a path: an active object's name, then child names ("b_language/TXT").
#include <emscripten/emscripten.h>

#include <sstream>
#include <string>

#include "frontends/web/App.h"

namespace {

eng::GameObject FindPath(const std::string& path) {
  rookery::frontend::GameSession* session = rookery::web::Session();
  if (!session) return {};
  std::istringstream parts(path);
  std::string part;
  std::getline(parts, part, '/');
  eng::GameObject object = session->World().Find(part);
  while (object && std::getline(parts, part, '/')) object = object.FindChild(part);
  return object;
}

// A point of the picture (pixels, origin top left) on the page, in CSS pixels.
std::string ToPage(const rookery::frontend::GameSession& session, glm::vec2 at) {
  const rookery::render::Viewport view = session.Picture();
  const float top = static_cast<float>(session.Framebuffer().y - view.y - view.height);
  const float ratio = rookery::web::PixelRatio();
  std::ostringstream out;
  out << (static_cast<float>(view.x) + at.x) / ratio << ' ' << (top + at.y) / ratio;
  return out.str();
}

const char* Answer(std::string text) {
  static std::string answer;
  answer = std::move(text);
  return answer.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* rookery_test_scene() {
  rookery::frontend::GameSession* session = rookery::web::Session();
  return Answer(session ? session->World().CurrentScene() : "");
}

// The object's 3D or interface text; empty when it has none or is not found.
EMSCRIPTEN_KEEPALIVE const char* rookery_test_text(const char* path) {
  eng::GameObject object = FindPath(path ? path : "");
  if (object && object.HasTextMesh()) return Answer(object.Text3D().text);
  if (object && object.HasUIText()) return Answer(object.UITextComponent().text);
  return Answer("");
}

// The object's position on the page in CSS pixels ("x y"), or "" when it is
// not found or not in front of the camera.
EMSCRIPTEN_KEEPALIVE const char* rookery_test_point(const char* path) {
  rookery::frontend::GameSession* session = rookery::web::Session();
  const eng::GameObject object = FindPath(path ? path : "");
  if (!session || !object) return Answer("");
  const auto screen = session->World().WorldToScreen(object.Position());
  if (!screen) return Answer("");
  return Answer(ToPage(*session, *screen));
}

// "muted playing x y": 1 or 0, the sources playing (the music's included) and
// the sound button's centre on the page in CSS pixels.
EMSCRIPTEN_KEEPALIVE const char* rookery_test_sound() {
  rookery::frontend::GameSession* session = rookery::web::Session();
  if (!session) return Answer("");
  std::ostringstream out;
  out << (session->Mixer().Muted() ? 1 : 0) << ' ' << session->Mixer().Playing() << ' '
      << ToPage(*session, glm::vec2(session->SoundButton()));
  return Answer(out.str());
}

// "frames visible focused shelved": whether the page lets the game run.
EMSCRIPTEN_KEEPALIVE const char* rookery_test_shell() { return Answer(rookery::web::ShellState()); }

EMSCRIPTEN_KEEPALIVE int rookery_test_dialog() {
  rookery::frontend::GameSession* session = rookery::web::Session();
  return session && session->OwnHost().Showing() ? 1 : 0;
}

}  // extern "C"
