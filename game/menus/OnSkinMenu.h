#pragma once
// A skin tile of the skin select scene, named by its skin number: sets the
// tile's look once (locked, unlocked, chosen) and makes unlocked tiles
// pressable by tagging them "Button".
#include <cstdint>

#include "engine/TypeInfo.h"

namespace game {

class OnSkinMenu : public eng::BehaviourOf<OnSkinMenu> {
 public:
  static constexpr const char* kTypeName = "OnSkinMenu";
  static void Describe(eng::TypeInfo<OnSkinMenu>& t);

  eng::GameObject circle;   // the tile's ring, tinted by its state
  eng::GameObject text;     // shows the unlock score while the tile is locked
  int32_t scoreUnlock = 0;  // the saved "score" at which the skin unlocks

  static constexpr eng::Color kLocked{1, 0, 0, 0.5f};
  static constexpr eng::Color kUnlocked{1, 1, 1, 0.5f};
  static constexpr eng::Color kCurrent{0, 1, 0, 0.5f};

  // Skins 1 to 4 need the score alone; the others also a watched video.
  static bool ScoreAlone(const std::string& tileName);

  void Start() override;

 private:
  void ApplyUnlockedLook();
};

}  // namespace game
