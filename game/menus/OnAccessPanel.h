#pragma once
// The accessibility panel, opened from the settings panel and standing in front
// of it: a row a switch of AccessSettings (arrow buttons, reduced motion,
// larger text, high contrast), each button showing on or off, and a close
// button that goes back to the settings. A press writes the store at once, and the game
// follows what the store holds.
#include "engine/TypeInfo.h"
#include "game/menus/AccessSettings.h"

namespace game {

class OnAccessPanel : public eng::BehaviourOf<OnAccessPanel> {
 public:
  static constexpr const char* kTypeName = "OnAccessPanel";
  static void Describe(eng::TypeInfo<OnAccessPanel>& t);

  // The button of each switch, named after its key ("b_arrowButtons", ...),
  // with an on/off label "state".
  static std::string ButtonOf(AccessSettings::Switch which);

  void Start() override;
  void Update() override;

  // The buttons' clicks: a switch's button is the click's argument.
  void Toggle(eng::GameObject button);
  void Close(eng::GameObject);

 private:
  void Show(const AccessSettings& settings);

  AccessSettings shown_;
};

}  // namespace game
