#include "game/localisation/ButtonLabels.h"

#include <string_view>

#include "engine/World.h"
#include "game/localisation/Narration.h"
#include "game/platform/ASSDK.h"
#include "game/scene/SceneNames.h"

namespace game {
namespace {

// Buttons drawn as an icon, or whose drawn text is not what they do, and the
// string table's key of their name; some say what they show after it.
constexpr struct {
  std::string_view button, key;
  bool drawnToo = false;
} kNamed[] = {
    {"b_skin", "labelSkin", true},
    {"b_language", "language", true},
    {"b_musicDown", "music", true},
    {"b_musicUp", "music", true},
    {"b_effectsDown", "effects", true},
    {"b_effectsUp", "effects", true},
    {"b_menu", "labelMenu"},
    {"b_restart", "labelRestart"},
    {"b_hintRestart", "labelRestart"},
    {"b_undo", "labelUndo"},
    {"b_hintUndo", "labelUndo"},
    {"b_hint", "labelHint"},
    {"b_replayPause", "labelPause"},
    {"b_replayStep", "labelStep"},
    {"back", "labelBack"},
    {"b_aimUp", "wayUp"},
    {"b_aimDown", "wayDown"},
    {"b_aimLeft", "wayLeft"},
    {"b_aimRight", "wayRight"},
};
// The rating panel's stars, "star1" to "star5".
constexpr std::string_view kStar = "star";
// A level select cell shows its number only.
constexpr std::string_view kLevelCell = "ButtonCell";

bool IsButton(eng::GameObject o) { return o.HasButton() || o.Tag() == tags::kButton; }

// The texts drawn on the object and its active children, in order, each line
// break a space; without the buttons among them when `buttons` is false.
void AddDrawnText(eng::GameObject o, std::string& out, bool buttons = true) {
  if (!o.ActiveSelf() || (!buttons && IsButton(o))) return;
  std::string text = o.HasTextMesh() ? o.Text3D().text
                     : o.HasUIText() ? o.UITextComponent().text
                                     : "";
  for (char& c : text) {
    if (c == '\n') c = ' ';
  }
  if (text.find_first_not_of(' ') != std::string::npos) {
    if (!out.empty()) out += ' ';
    out += text.substr(text.find_first_not_of(' '));
    while (out.back() == ' ') out.pop_back();
  }
  for (int k = 0; k < o.ChildCount(); ++k) AddDrawnText(o.Child(k), out, buttons);
}

}  // namespace

std::string ButtonLabel(const eng::World& world, eng::GameObject button) {
  const std::string& name = button.Name();
  std::string drawn;
  AddDrawnText(button, drawn);
  for (const auto& named : kNamed) {
    if (name != named.button) continue;
    const std::string label = Said(world, std::string(named.key));
    return named.drawnToo && !drawn.empty() ? label + " " + drawn : label;
  }
  if (name.size() == kStar.size() + 1 && name.starts_with(kStar))
    return Said(world, "labelStars", {name.substr(kStar.size())});
  if (name.starts_with(kLevelCell)) return Said(world, "labelLevel", {drawn});
  return drawn.empty() ? name : drawn;
}

std::string PanelText(eng::GameObject panel) {
  std::string text;
  AddDrawnText(panel, text, false);
  return text;
}

std::string LanguageTag(const eng::World& world) {
  const ASSDK* bridge = ASSDK::Instance(world);
  const std::string name = bridge ? bridge->languageName : "";
  if (name == "cn") return "zh-Hans";
  if (name == "ft") return "zh-Hant";
  return "en";
}

}  // namespace game
