#pragma once
// Gives a label a Russian text, shown only on devices whose system language is
// Russian. The object "tl23 (3)" also becomes the localised "continue" label
// on every device.
#include <string>

#include "engine/TypeInfo.h"

namespace game {

class translateLanguages : public eng::BehaviourOf<translateLanguages> {
 public:
  static constexpr const char* kTypeName = "translateLanguages";
  static void Describe(eng::TypeInfo<translateLanguages>& t);

  std::string rus;       // the Russian text; empty when the label has none
  bool canvass = false;  // true: UI text component, false: 3D text

  void Start() override;

  // `text` with every backslash-n pair and every "*" turned into a line break.
  static std::string WithLineBreaks(const std::string& text);
};

}  // namespace game
