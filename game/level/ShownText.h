#pragma once
// Texts on screen are either 3D texts or interface texts; these set whichever
// the object carries (stopping the step when it carries neither).
#include <string>

#include "engine/GameObject.h"

namespace game {

inline void SetShownText(eng::GameObject o, const std::string& text) {
  if (o.HasUIText() && !o.HasTextMesh()) {
    o.UITextComponent().text = text;
  } else {
    o.Text3D().text = text;
  }
}

inline void SetShownColor(eng::GameObject o, const eng::Color& color) {
  if (o.HasUIText() && !o.HasTextMesh()) {
    o.UITextComponent().color = color;
  } else {
    o.Text3D().color = color;
  }
}

}  // namespace game
