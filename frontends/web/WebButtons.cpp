#include "frontends/web/WebButtons.h"

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "frontends/web/App.h"

namespace {

// The controls are kept by id (and in plain syntax: emscripten's optimizer
// mangles destructuring in a loop), so that the one with the focus stays while the
// list around it changes; when it goes (its panel closed), the focus moves to
// the first control of the new list, as a dialog's first button takes it.
// clang-format off
EM_JS(void, rookery_mirror_buttons, (const char* json), {
  const layer = document.getElementById("controls");
  if (!layer) return;
  const page = JSON.parse(UTF8ToString(json));
  const buttons = page.buttons;
  document.documentElement.lang = page.language;
  const shown = Module.controls || (Module.controls = new Map());
  const hadFocus = layer.contains(document.activeElement);
  const wanted = new Set(buttons.map((b) => b.id));
  shown.forEach((control, id) => {
    if (wanted.has(id)) return;
    control.remove();
    shown.delete(id);
  });
  const call = (name, id) => Module.ccall(name, null, ["string"], [id]);
  buttons.forEach((b, i) => {
    let control = shown.get(b.id);
    if (!control) {
      control = document.createElement("button");
      control.type = "button";
      control.addEventListener("click", () => call("rookery_press_button", b.id));
      control.addEventListener("focus", () => call("rookery_focus_button", b.id));
      shown.set(b.id, control);
    }
    if (control.getAttribute("aria-label") != b.label) control.setAttribute("aria-label", b.label);
    const style = control.style;
    style.left = b.left + "px";
    style.top = b.top + "px";
    style.width = b.width + "px";
    style.height = b.height + "px";
    if (layer.children[i] != control) layer.insertBefore(control, layer.children[i] || null);
  });
  if (hadFocus && !layer.contains(document.activeElement) && layer.firstElementChild)
    layer.firstElementChild.focus({preventScroll: true});
});
// clang-format on

}  // namespace

namespace rookery::web {

void MirrorButtons(const eng::ScreenButtons& buttons, float pixelRatio) {
  nlohmann::json list = nlohmann::json::array();
  for (const eng::ScreenButton& b : buttons.buttons) {
    list.push_back({{"id", b.id},
                    {"label", b.label},
                    {"left", (b.x - 0.5f * b.width) / pixelRatio},
                    {"top", (b.y - 0.5f * b.height) / pixelRatio},
                    {"width", b.width / pixelRatio},
                    {"height", b.height / pixelRatio}});
  }
  const nlohmann::json page{{"language", buttons.language}, {"buttons", list}};
  rookery_mirror_buttons(page.dump().c_str());
}

}  // namespace rookery::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void rookery_press_button(const char* id) {
  if (rookery::frontend::GameSession* session = rookery::web::Session())
    session->PressButton(id ? id : "");
}

EMSCRIPTEN_KEEPALIVE void rookery_focus_button(const char* id) {
  if (rookery::frontend::GameSession* session = rookery::web::Session())
    session->FocusButton(id ? id : "");
}

}  // extern "C"
