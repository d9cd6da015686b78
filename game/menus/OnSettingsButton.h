#pragma once
// A button that opens the settings panel on the screen-fixed interface ("GUI"),
// on the start screen and in the in-level menu alike, or (the settings panel's
// own "b_access") a panel in front of it. A second press while the panel is
// open opens no second one.
#include <string>

#include "engine/TypeInfo.h"

namespace game {

class OnSettingsButton : public eng::BehaviourOf<OnSettingsButton> {
 public:
  static constexpr const char* kTypeName = "OnSettingsButton";
  static void Describe(eng::TypeInfo<OnSettingsButton>& t);

  eng::GameObject panel;                // the settings panel's template
  std::string named = "settingsPanel";  // the name the open panel goes by

  // The button's click.
  void Open(eng::GameObject);
};

}  // namespace game
