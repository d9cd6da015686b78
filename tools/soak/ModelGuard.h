#pragma once
// The solver's model held against the game. Before a swipe the guard reads the
// board off the world into the model's state, as the game's hint reads it; once the swipe has run
// its course (the hero's slides, portal jumps and barrel rolls all over) it asks the model what
// that swipe does from the state before and names the first thing the game did otherwise: the
// hero's cell or level, a piece taken, a lever thrown, a princess saved, a barrel's cell, a win or
// a loss.
//
// The model leaves guards to the solver's timeline, so on a board with guards
// a loss the model does not foresee is the guard's and is not compared. A
// swipe the model calls invalid (nothing within reach stops it) must leave
// the board as it was.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "tools/solve/Model.h"

namespace eng {
class World;
}

namespace soak {

enum class Ending { Playing, Won, Lost };

// What the guard reads off the world: the model's state and how the level stands.
struct Reading {
  solve::State state;
  Ending ending = Ending::Playing;
};

class ModelGuard {
 public:
  // A level scene, just built, gets the model of its level file and its
  // pieces are found; any other scene has no model.
  void SceneLoaded(const eng::World& world, const std::string& contentRoot);
  bool Active() const { return rules_.has_value(); }

  // The world as the model sees it, or none while anything still moves (a
  // slide, a portal jump, a rolling barrel).
  std::optional<Reading> Read(const eng::World& world);

  // The first difference between what the model makes of a swipe along `dir`
  // from `before` and what the game reached, `after`; empty when they agree.
  std::string Compare(const Reading& before, solve::Dir dir, const Reading& after) const;

 private:
  std::string Difference(const Reading& before, solve::Dir dir, const Reading& after) const;
  void FindBarrels(const eng::World& world);
  int CellAt(const eng::GameObject& object) const;
  std::string Where(int cell) const;

  std::optional<solve::Rules> rules_;
  std::vector<eng::GameObject> barrels_;  // per board barrel
};

}  // namespace soak
