/*
 * At Start, puts a Russian text on a label when the system language is Russian, and gives one
 * object, found by its name, a languageKey.
 */
#include "game/localisation/translateLanguages.h"

#include "engine/World.h"
#include "game/localisation/languageKey.h"

namespace game {

void translateLanguages::Describe(eng::TypeInfo<translateLanguages>& t) {
  t.Field("rus", &translateLanguages::rus).Field("canvass", &translateLanguages::canvass);
}

std::string translateLanguages::WithLineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The bound leaves a backslash at the very end as it is. Both characters of a pair are
    // consumed, so "a\nb*c" becomes three lines.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i] == '*' ? '\n' : text[i];
    }
  }
  return out;
}

void translateLanguages::Start() {
  eng::GameObject self = gameObject();
  if (world().GetPlatform().SystemLanguage() == "Russian" && !rus.empty()) {
    // canvass must match the component the object has; otherwise the text stays unchanged.
    if (canvass && self.HasUIText()) {
      self.UITextComponent().text = WithLineBreaks(rus);
    } else if (!canvass && self.HasTextMesh()) {
      self.Text3D().text = WithLineBreaks(rus);
    }
  }
  if (self.Name() == "tl23 (3)") self.Add<languageKey>()->key = "continue";
}

ROOKERY_BEHAVIOUR(translateLanguages);

}  // namespace game
