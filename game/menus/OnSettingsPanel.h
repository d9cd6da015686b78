#pragma once
// The settings panel: the music's and the effects' volume (a bar each, with a
// button either side), the sound switch, the language and a close button.
// Every press goes straight to the preference store (SoundSettings, the SDK
// bridge's language), and the panel shows what the store holds, whoever
// changed it: the sound button beside it turns the same switch. While it is
// open in a level the knight does not move.
#include "engine/TypeInfo.h"
#include "game/menus/SoundSettings.h"

namespace game {

class OnSettingsPanel : public eng::BehaviourOf<OnSettingsPanel> {
 public:
  static constexpr const char* kTypeName = "OnSettingsPanel";
  static void Describe(eng::TypeInfo<OnSettingsPanel>& t);

  eng::GameObject musicBar;    // a bar of ten steps, the children "1" to "10"
  eng::GameObject effectsBar;  // the same for the effects
  eng::GameObject soundState;  // the label that says on or off

  void Start() override;
  void Update() override;

  // The buttons' clicks.
  void MusicDown(eng::GameObject);
  void MusicUp(eng::GameObject);
  void EffectsDown(eng::GameObject);
  void EffectsUp(eng::GameObject);
  void ToggleSound(eng::GameObject);
  void NextLanguage(eng::GameObject);
  void Close(eng::GameObject);

 private:
  void Show(const SoundSettings& settings);
  void SwitchHero(bool on);

  SoundSettings shown_;
  bool heroStopped_ = false;  // the panel switched the knight off and owes him a switch on
};

}  // namespace game
