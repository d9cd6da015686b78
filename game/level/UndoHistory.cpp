/*
 * Pairs each snapshot in steps_ with the count of swipes made before it. RecordBeforeSwipe fills
 * next_, SwipeStarted turns it into a step, and undoing restores one and cuts the swipes back to
 * match.
 */
#include "game/level/UndoHistory.h"

#include "engine/World.h"

namespace game {

UndoHistory& UndoHistory::Of(eng::World& world) {
  if (UndoHistory* history = world.FindService<UndoHistory>()) return *history;
  return world.OwnService(std::make_unique<UndoHistory>());
}

void UndoHistory::Clear() {
  next_.reset();
  steps_.clear();
  swipes_.clear();
  swipesBefore_.clear();
}

void UndoHistory::RecordBeforeSwipe(eng::World& world) {
  next_ = std::make_shared<eng::SceneSnapshot>();
  world.RecordScene(next_, steps_.empty() ? nullptr : steps_.back());
}

void UndoHistory::SwipeStarted(const ReplaySwipe& swipe) {
  if (next_ && next_->Recorded()) {
    steps_.push_back(std::move(next_));
    swipesBefore_.push_back(swipes_.size());
  }
  swipes_.push_back(swipe);
  next_.reset();
  // The front step stays because UndoAll restores it: counts 0, 1, 2 become 0, 2, while swipes_
  // keeps every swipe.
  if (steps_.size() > kMostSteps) {
    steps_.erase(steps_.begin() + 1);
    swipesBefore_.erase(swipesBefore_.begin() + 1);
  }
}

bool UndoHistory::UndoLast(eng::World& world, std::function<void()> then) {
  if (steps_.empty()) return false;
  world.RestoreScene(steps_.back(), std::move(then));
  steps_.pop_back();
  // Also drops swipes that joined this step without a snapshot of their own.
  swipes_.resize(swipesBefore_.back());
  swipesBefore_.pop_back();
  next_.reset();
  return true;
}

bool UndoHistory::UndoAll(eng::World& world, std::function<void()> then) {
  if (steps_.empty()) return false;
  world.RestoreScene(steps_.front(), std::move(then));
  Clear();
  return true;
}

}  // namespace game
