#pragma once
// The level's undo: the scene as it stood before each swipe of the level, in
// order. A state is recorded at the end of a frame in which the player holds
// a press and the hero could start a swipe from it (nothing half done); the
// swipe that then starts keeps it as its step. Undoing restores the recorded
// scene whole (the engine's SceneSnapshot), so it cannot drift from the rules:
// nothing is played backwards. The history belongs to the world, not to the
// scene, so that restoring the scene does not take it back too; the level's
// undo button clears it when its level starts. Beside the steps it keeps the
// swipes themselves, so a win can be sent as a replay of the swipes that stand.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/SceneSnapshot.h"
#include "game/level/Replay.h"

namespace eng {
class World;
}

namespace game {

class UndoHistory {
 public:
  // A step takes 50 to 70 KB (its board's unchanged floor and walls shared
  // with the step before): past this many the oldest after the level's start
  // are let go, so taps go back at most this far while a held press still
  // reaches the start.
  static constexpr size_t kMostSteps = 100;

  // The world's history, made on first use.
  static UndoHistory& Of(eng::World& world);

  void Clear();
  // Records the scene at the end of this frame, the state that the next swipe
  // starts from if one starts before the next recording.
  void RecordBeforeSwipe(eng::World& world);
  // A swipe has started: the state recorded before it becomes its step. A
  // swipe without a recorded state (none was finished) joins the one before.
  void SwipeStarted(const ReplaySwipe& swipe);
  size_t Steps() const { return steps_.size(); }
  // The swipes from the level's start to the board as it stands.
  const std::vector<ReplaySwipe>& Swipes() const { return swipes_; }

  // Puts the scene back as it was before the last swipe (or before the
  // first, the level's start) at the end of this frame, then calls `then`.
  // False when there is nothing to take back.
  bool UndoLast(eng::World& world, std::function<void()> then);
  bool UndoAll(eng::World& world, std::function<void()> then);

 private:
  std::shared_ptr<eng::SceneSnapshot> next_;
  std::vector<std::shared_ptr<const eng::SceneSnapshot>> steps_;
  std::vector<ReplaySwipe> swipes_;
  std::vector<size_t> swipesBefore_;  // of each step: the swipes before it
};

}  // namespace game
