#pragma once
// A recorded state of the scene's own objects: every object that belongs to
// the scene (neither persistent nor a template, nor under one), with its
// handle, name, place in the tree, data components, behaviours (their fields
// copied whole, as a spawn copies them), timed routines (with the time each
// still has to wait) and the contact pass's memory of what overlaps.
//
// World::RecordScene fills one at the end of a frame, when nothing is half
// done; World::RestoreScene puts the scene back as it was recorded at the end
// of a frame. Restoring keeps the recorded handles, so every handle taken
// before the recording reaches the same object again: objects made since go
// (their OnDestroy runs), objects removed since come back in their own slots,
// the rest take their recorded state. Objects outside the scene (the
// persistent ones) and game time are not touched, and overlaps that stood at
// the recording do not begin again. What an OnDestroy did outside the scene
// (a subscription to a persistent object let go) is not given back.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/BroadPhase.h"
#include "engine/Handle.h"
#include "engine/Object.h"

namespace eng {

class SceneSnapshot {
 public:
  SceneSnapshot() = default;
  SceneSnapshot(const SceneSnapshot&) = delete;
  SceneSnapshot& operator=(const SceneSnapshot&) = delete;

  // The world has filled it (RecordScene asked for it and its frame ended).
  bool Recorded() const { return recorded_; }
  size_t ObjectCount() const { return objects_.size(); }

 private:
  friend class World;

  struct Kept {
    ObjectId id;
    std::string name;
    ObjectId parent;
    std::vector<ObjectId> children;
    ObjectState state;
    std::vector<std::unique_ptr<Behaviour>> behaviours;  // live ones, in the object's order
  };
  struct Timed {
    ObjectId object;
    uint64_t owner = 0;  // the behaviour's serial
    std::unique_ptr<RoutineBase> routine;
    double wait = 0;  // from the recording to its next step
  };

  bool recorded_ = false;
  // Shared with an earlier recording where the object, without behaviours,
  // has not changed since.
  std::vector<std::shared_ptr<const Kept>> objects_;
  std::vector<ObjectId> roots_;           // the world's roots then, in scene order
  std::vector<uint64_t> behaviourOrder_;  // the scene's behaviours, in update order
  std::vector<Timed> routines_;
  BroadPhase contacts_;
};

}  // namespace eng
