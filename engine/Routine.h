#pragma once
// Timed routines. A routine is a small copyable state machine with a Step
// function that runs until it has to wait: it returns Wait(seconds) to be
// resumed on the first frame whose game time has passed the wait (at least one
// frame later), or Done() to end. Routines belong to a behaviour and end with
// its object. Being plain values, they are copied with the scene.
#include <memory>

namespace eng {

class Behaviour;

struct RoutineStep {
  bool done = false;
  float wait = 0;
};
inline RoutineStep Wait(float seconds) { return {false, seconds}; }
inline RoutineStep Done() { return {true, 0}; }

class RoutineBase {
 public:
  virtual ~RoutineBase() = default;
  virtual RoutineStep Step(Behaviour& owner) = 0;
  virtual std::unique_ptr<RoutineBase> Clone() const = 0;
};

// R names its behaviour class as `using Owner = ...;` and has
// `RoutineStep Step(Owner&)`.
template <class R>
class RoutineOf final : public RoutineBase {
 public:
  explicit RoutineOf(R r) : routine_(std::move(r)) {}
  RoutineStep Step(Behaviour& owner) override {
    return routine_.Step(static_cast<typename R::Owner&>(owner));
  }
  std::unique_ptr<RoutineBase> Clone() const override {
    return std::make_unique<RoutineOf<R>>(routine_);
  }

 private:
  R routine_;
};

}  // namespace eng
