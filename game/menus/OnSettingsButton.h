#pragma once
// A button that opens the settings panel on the screen-fixed interface ("GUI"),
// on the start screen and in the in-level menu alike. A second press while the
// panel is open opens no second one.
#include "engine/TypeInfo.h"

namespace game {

class OnSettingsButton : public eng::BehaviourOf<OnSettingsButton> {
 public:
  static constexpr const char* kTypeName = "OnSettingsButton";
  static void Describe(eng::TypeInfo<OnSettingsButton>& t);

  eng::GameObject panel;  // the settings panel's template

  // The button's click.
  void Open(eng::GameObject);
};

}  // namespace game
