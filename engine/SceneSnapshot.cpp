// The World's recording and restoring of the scene (SceneSnapshot.h).
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/Log.h"
#include "engine/World.h"

namespace eng {

// One persistent object or template among the ancestors takes everything below it out of the
// scene, so a plain child of a template is not recorded or restored.
bool World::InScene(const Object& o) const {
  for (const Object* cur = &o; cur; cur = Get(cur->parent)) {
    if (cur->persistent || cur->isTemplate) return false;
  }
  return true;
}

void World::RecordScene(std::shared_ptr<SceneSnapshot> into,
                        std::shared_ptr<const SceneSnapshot> earlier) {
  if (!into) return;
  // Inside a frame the request only waits, and `into` keeps its old contents until
  // RunRestoreAndRecords. Outside one it is filled before the call returns.
  if (inFrame_) {
    pendingRecords_.emplace_back(std::move(into), std::move(earlier));
  } else {
    RecordNow(*into, earlier.get());
  }
}

void World::RestoreScene(std::shared_ptr<const SceneSnapshot> from, std::function<void()> then) {
  // With nothing recorded, `then` is not called either. That includes a new snapshot whose first
  // recording still waits in pendingRecords_.
  if (!from || !from->Recorded()) return;
  if (inFrame_) {
    // There is room for one restore: a second request in the same frame replaces the first,
    // together with its `then`.
    pendingRestore_ = std::move(from);
    afterRestore_ = std::move(then);
    return;
  }
  RestoreNow(*from);
  if (then) then();
}

void World::RunRestoreAndRecords() {
  if (pendingRestore_) {
    // The request is moved out and its fields are cleared before it runs, so `then` may ask for
    // another restore without it being wiped here.
    const std::shared_ptr<const SceneSnapshot> from = std::move(pendingRestore_);
    std::function<void()> then = std::move(afterRestore_);
    pendingRestore_.reset();
    afterRestore_ = nullptr;
    RestoreNow(*from);
    if (then) then();
  }
  // Records come after the restore and see the restored scene. They are taken out only now, so one
  // that `then` has queued is still served in this pass.
  auto records = std::move(pendingRecords_);
  pendingRecords_.clear();
  for (const auto& [into, earlier] : records) RecordNow(*into, earlier.get());
}

// ---------------------------------------------------------------- recording

void World::RecordNow(SceneSnapshot& into, const SceneSnapshot* earlier) const {
  into.objects_.clear();
  into.routines_.clear();
  into.behaviourOrder_.clear();
  std::unordered_map<ObjectId, const std::shared_ptr<const SceneSnapshot::Kept>*> before;
  if (earlier) {
    for (const auto& k : earlier->objects_) before[k->id] = &k;
  }
  for (uint32_t i = 1; i < slots_.size(); ++i) {
    const Object* o = slots_[i].object.get();
    if (!o || !InScene(*o)) continue;
    // Only objects without behaviours are compared with the earlier record, as a behaviour's own
    // fields are not compared here. An object that has behaviours is copied each time.
    if (o->behaviours.empty()) {
      const auto it = before.find(o->self);
      const SceneSnapshot::Kept* k = it == before.end() ? nullptr : it->second->get();
      if (k && k->behaviours.empty() && k->name == o->name && k->parent == o->parent &&
          k->children == o->children && k->state == static_cast<const ObjectState&>(*o)) {
        // Unchanged since `earlier`: both snapshots now share one const record, at the cost of a
        // pointer.
        into.objects_.push_back(*it->second);
        continue;
      }
    }
    auto kept = std::make_shared<SceneSnapshot::Kept>();
    kept->id = o->self;
    kept->name = o->name;
    kept->parent = o->parent;
    kept->children = o->children;
    // Copies only the ObjectState part of the object. The flags and lists Object adds to it stay
    // out.
    kept->state = *o;
    for (const auto& b : o->behaviours) {
      // A clone has to carry serial_ along, because restoring matches behaviours, their order and
      // their routines by it.
      if (!b->destroyed_) kept->behaviours.push_back(b->Clone());
    }
    into.objects_.push_back(std::move(kept));
  }
  into.roots_ = roots_;
  for (const BehaviourEntry& e : behaviours_) {
    const Object* o = Get(e.object);
    if (o && !e.behaviour->destroyed_ && InScene(*o))
      into.behaviourOrder_.push_back(e.behaviour->serial_);
  }
  for (const RoutineEntry& e : routines_) {
    const Object* o = Get(e.object);
    if (!e.routine || !o || !BehaviourLive(e.ownerPtr) || !InScene(*o)) continue;
    // The wait is kept as time left: a routine due at 12.5 and recorded at 10 keeps 2.5, and
    // restored at 40 it is due at 42.5.
    into.routines_.push_back({e.object, e.owner, e.routine->Clone(), e.resumeAt - time_});
  }
  into.contacts_ = broadPhase_;
  into.recorded_ = true;
}

// ---------------------------------------------------------------- restoring

void World::RestoreNow(const SceneSnapshot& from) {
  std::unordered_set<ObjectId> kept;
  for (const auto& k : from.objects_) kept.insert(k->id);
  // What the scene made since goes as a removal takes it, the highest first
  // (its children with it).
  std::vector<ObjectId> extras;
  for (uint32_t i = 1; i < slots_.size(); ++i) {
    const Object* o = slots_[i].object.get();
    if (!o || !InScene(*o) || kept.count(o->self)) continue;
    const Object* parent = Get(o->parent);
    // Takes only the top of each new branch. If a new A holds a new B, A is listed and B goes with
    // it.
    if (!parent || kept.count(parent->self)) extras.push_back(o->self);
  }
  // The removal comes before the objects are restored, which frees slots that recorded objects may
  // need back.
  DestroyNow(extras);
  // Destroys still waiting were asked for before the restore and would otherwise strike the
  // objects it brings back. The queues are emptied after DestroyNow so that what the removal adds
  // is dropped too.
  destroyQueue_.clear();
  behaviourDestroyQueue_.clear();
  // Replaced behaviours are let go once every list points at their copies.
  std::vector<std::unique_ptr<Behaviour>> replaced;
  for (const auto& k : from.objects_) RestoreObject(*k, replaced);
  RestoreLists(from);
}

void World::RestoreObject(const SceneSnapshot::Kept& kept,
                          std::vector<std::unique_ptr<Behaviour>>& replaced) {
  Object* o = Get(kept.id);
  if (!o) {
    Slot& slot = slots_[kept.id.index];
    if (slot.object) {
      // Only a persistent object or a template made since can hold the slot.
      Log::Error("'" + kept.name + "' cannot come back: its slot is taken");
      return;
    }
    // The slot must leave the free list, or a later object would be given the same one.
    freeSlots_.erase(std::remove(freeSlots_.begin(), freeSlots_.end(), kept.id.index),
                     freeSlots_.end());
    // With the recorded generation back, the ids that other recorded objects hold for this one are
    // valid again.
    slot.generation = kept.id.generation;
    slot.object = std::make_unique<Object>();
    slot.object->self = kept.id;
    ++liveCount_;
    o = slot.object.get();
  }
  static_cast<ObjectState&>(*o) = kept.state;
  o->name = kept.name;
  o->parent = kept.parent;
  o->children = kept.children;
  o->pendingDestroy = false;
  o->worldDirty = o->inverseDirty = o->boxesDirty = true;
  o->rayListed = false;
  o->contactQueued = false;
  // Behaviours added since go as a removal takes them; the recorded ones come
  // back as copies of the record, which may be restored again.
  for (auto& b : o->behaviours) {
    const bool recorded =
        std::any_of(kept.behaviours.begin(), kept.behaviours.end(),
                    [&](const std::unique_ptr<Behaviour>& r) { return r->serial_ == b->serial_; });
    // OnDestroy is called only on a behaviour the record does not know, and only if it had awoken.
    // A recorded one is replaced without it, since its copy carries on.
    if (!recorded && !b->destroyed_ && b->awoken_) {
      Behaviour* raw = b.get();
      Guarded(raw, "OnDestroy", [raw] { raw->OnDestroy(); });
    }
    b->destroyed_ = true;
    replaced.push_back(std::move(b));
  }
  o->behaviours.clear();
  for (const auto& r : kept.behaviours) {
    std::unique_ptr<Behaviour> copy = r->Clone();
    // World and object are set on the copy itself; the record keeps its own behaviour unchanged.
    copy->world_ = this;
    copy->object_ = kept.id;
    o->behaviours.push_back(std::move(copy));
  }
}

void World::RestoreLists(const SceneSnapshot& from) {
  // Roots in their recorded order, then those outside the scene made since.
  std::vector<ObjectId> roots;
  for (ObjectId id : from.roots_) {
    const Object* o = Get(id);
    // An object that could not come back is null here and is left out.
    if (o && !o->parent) roots.push_back(id);
  }
  for (ObjectId id : roots_) {
    const Object* o = Get(id);
    if (o && !o->parent && std::find(roots.begin(), roots.end(), id) == roots.end())
      roots.push_back(id);
  }
  roots_ = std::move(roots);
  byName_.clear();
  for (uint32_t i = 1; i < slots_.size(); ++i) {
    if (const Object* o = slots_[i].object.get()) byName_.emplace(o->name, o->self);
  }
  // Behaviours: those outside the scene keep their places, the scene's follow
  // in their recorded order.
  std::unordered_map<uint64_t, BehaviourEntry> scene;
  std::vector<BehaviourEntry> order;
  // Entries of the scene's behaviours still point at the replaced ones, so they are not carried
  // over; the copies are added below.
  for (const BehaviourEntry& e : behaviours_) {
    const Object* o = Get(e.object);
    if (o && !InScene(*o) && !e.behaviour->destroyed_) order.push_back(e);
  }
  for (const auto& k : from.objects_) {
    Object* o = Get(k->id);
    if (!o) continue;
    // Maps each serial to its new copy, so that the recorded order and the routines find the right
    // address.
    for (auto& b : o->behaviours) scene[b->serial_] = {o->self, b.get()};
  }
  for (uint64_t serial : from.behaviourOrder_) {
    if (auto it = scene.find(serial); it != scene.end()) order.push_back(it->second);
  }
  behaviours_ = std::move(order);
  // Routines: those outside the scene go on; the scene's wait what they had left.
  std::vector<RoutineEntry> routines;
  for (RoutineEntry& e : routines_) {
    const Object* o = Get(e.object);
    if (e.routine && o && !InScene(*o) && BehaviourLive(e.ownerPtr))
      routines.push_back(std::move(e));
  }
  for (const SceneSnapshot::Timed& t : from.routines_) {
    const auto it = scene.find(t.owner);
    // A routine whose owner did not come back is dropped.
    if (it == scene.end()) continue;
    routines.push_back(
        {t.object, t.owner, it->second.behaviour, t.routine->Clone(), time_ + t.wait, frame_});
  }
  routines_ = std::move(routines);
  // The contact pass remembers what overlapped at the recording and looks at
  // every object again, so that only overlaps new since then begin.
  broadPhase_ = from.contacts_;
  contactQueue_.clear();
  for (uint32_t i = 1; i < slots_.size(); ++i) {
    // The queue has just been emptied, so each object's flag is lowered before it is queued again.
    if (Object* o = slots_[i].object.get()) {
      o->contactQueued = false;
      QueueContacts(*o);
    }
  }
  ++colliderEpoch_;
  // A pressed button or dragged scroll is let go only if its object is gone; one that still stands
  // stays held.
  if (!Get(pressedButton_)) pressedButton_ = {};
  if (!Get(dragScroll_)) dragScroll_ = {};
}

}  // namespace eng
