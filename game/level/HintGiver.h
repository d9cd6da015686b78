#pragma once
// The level's hint, on the object "hintGiver": a press of the hint button asks
// the world's HintService for the next swipe of a shortest win from the board
// as it stands, and shows it with the hero's arrow and markers as aiming would;
// a second press, the board unchanged, plays that swipe (and, where a guard
// leaves no time to stop after it, the swipes after it until there is). A
// board that can no longer be won gets the panel that says so and offers undo
// and a restart. Each hint shown counts in the level's saved result; the
// progress keys stay as they are.
#include <optional>
#include <vector>

#include "engine/TypeInfo.h"
#include "game/level/HintService.h"
#include "game/levelfile/LevelFile.h"

namespace game {

class Controll;

class HintGiver : public eng::BehaviourOf<HintGiver> {
 public:
  static constexpr const char* kTypeName = "HintGiver";
  static void Describe(eng::TypeInfo<HintGiver>& t);

  levelfile::LevelFile level;  // the level file the board was built from (the builder's)
  int32_t shown = 0;           // hints shown in this try

  void Start() override;
  void Update() override;

  // The hint button. Nothing happens while the board moves or the level is over.
  void Press();
  // An undo brings back the hint shown before the swipe: it is forgotten, so
  // that the next press shows a hint again before one is played.
  void Forget();
  // The board as it stands now, in the level file's terms.
  BoardNow ReadBoard() const;
  // The level's guards as the frame now running began.
  std::vector<GuardNow> ReadGuards() const;
  // The hero standing ready in a level still played, or null.
  Controll* RestingHero() const;
  bool BarrelsAtRest() const;

 private:
  // `playOn`: the swipe before left no time to stop, so this one is played
  // at once.
  void Answer(Controll& hero, bool playOn = false);
  void ShowPanel(bool on);

  eng::GameObject panel_;        // the panel that says the board cannot be won
  uint64_t pressedInFrame_ = 0;  // a press waits for a frame without the pointer
  bool pressed_ = false;
  // The hint on show, and the board it was worked out for.
  std::optional<HintAnswer> hint_;
  BoardNow hintBoard_;
  double playAt_ = -1;      // game time at which the hinted swipe starts, or -1
  uint64_t playFrame_ = 0;  // ... in a frame after this one
  bool playOn_ = false;     // the swipe played asks for the next at once
};

}  // namespace game
