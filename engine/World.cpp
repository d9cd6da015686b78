/*
 * Keeps a game's objects in numbered slots reached through generation-checked handles, and drives
 * their behaviours frame by frame. Creation, spawning and reparenting keep the slots, the root
 * list, the name index and the flat list of behaviours in step, and matrices are worked out only
 * when asked for. Calls into game code can add objects, behaviours or routines, so loops here copy
 * a list, fix its length or look things up again. Destroy and a LoadScene made during Step only
 * leave a request, which EndOfFrame carries out after the updates, routines and contacts have run.
 */
#include "engine/World.h"

#include <algorithm>
#include <cmath>

#include "engine/Failure.h"
#include "engine/Log.h"
#include "engine/PackedContent.h"

namespace eng {

// A null source is replaced by an empty PackedContent, because Content() dereferences the pointer
// without a test.
void World::SetContent(std::shared_ptr<const ContentSource> content) {
  content_ = content ? std::move(content) : std::make_shared<PackedContent>(PackedContent::Files{});
}

World::World()
    : prefs_(std::make_unique<Preferences>()),
      platform_(std::make_unique<Platform>()),
      content_(std::make_shared<PackedContent>(PackedContent::Files{})) {
  slots_.emplace_back();  // slot 0 is never used, so a zero handle is null
}

// Frees the objects while the world's other members still exist. No OnDestroy is called here,
// unlike in DestroyNow.
World::~World() {
  for (Slot& s : slots_) s.object.reset();
}

// The headless service is stored under the type Notifications, so the next call finds it in the
// first line and no second one is made.
Notifications& World::GetNotifications() {
  if (Notifications* lent = FindService<Notifications>()) return *lent;
  return OwnService<Notifications>(std::make_unique<Notifications::Headless>());
}

void World::RemoveObserver(WorldObserver* o) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), o), observers_.end());
}

// An empty range returns before touching the generator, so such a call does not shift the numbers
// that later calls draw.
int World::RandomRange(int min, int max) {
  if (max <= min) return min;
  // Our own reduction (not std::uniform_int_distribution) so that every
  // standard library draws the same sequence from the same seed.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Scales a 32-bit draw down to [0, span). For min 2 and max 5 the span is 3; a draw of 2^31
  // gives (2^31 * 3) >> 32 = 1, so the result is 3. Both factors are below 2^32, so the product
  // fits in 64 bits.
  const uint64_t draw = (static_cast<uint64_t>(rng_()) * span) >> 32;
  return static_cast<int>(min + static_cast<int64_t>(draw));
}

// ---------------------------------------------------------------- objects

Object* World::Get(ObjectId id) const {
  // A handle resolves only while its slot holds an object of the same generation, so an old handle
  // gives null even after its slot has been used again.
  if (id.index == 0 || id.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[id.index];
  if (s.generation != id.generation || !s.object) return nullptr;
  return s.object.get();
}

Object& World::Require(ObjectId id) const {
  Object* o = Get(id);
  if (!o) throw MissingObject("object no longer exists");
  return *o;
}

// Takes the most recently freed slot first and grows the table only when none is free. Growing
// moves the Slot records but not the objects, which are held by pointer, so an Object reference
// outlives the growth while a Slot reference does not.
ObjectId World::Allocate() {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.generation = nextGeneration_++;
  s.object = std::make_unique<Object>();
  s.object->self = {index, s.generation};
  ++liveCount_;
  return s.object->self;
}

GameObject World::CreateObject(const std::string& name, GameObject parent) {
  const ObjectId id = Allocate();
  Object& o = *Get(id);
  o.name = name;
  if (parent) {
    o.parent = parent.Id();
    Require(parent.Id()).children.push_back(id);
  } else {
    roots_.push_back(id);
  }
  byName_.emplace(name, id);
  return GameObject(this, id);
}

// Made like an ordinary object and then taken off the root list, which keeps it out of AllObjects.
// It stays in the name index, but Find passes over it because ActiveInHierarchy is false for a
// template.
GameObject World::CreateTemplate(const std::string& name) {
  GameObject t = CreateObject(name);
  roots_.erase(std::remove(roots_.begin(), roots_.end(), t.Id()), roots_.end());
  Get(t.Id())->isTemplate = true;
  return t;
}

// Climbs to the root: one inactive or template ancestor makes the whole branch inactive. The climb
// ends when the parent handle resolves to nothing.
bool World::ActiveInHierarchy(const Object& o) const {
  const Object* cur = &o;
  while (cur) {
    if (!cur->activeSelf || cur->isTemplate) return false;
    cur = Get(cur->parent);
  }
  return true;
}

// Switching on an object under an inactive parent awakens nothing yet; its behaviours wait until
// the parent is switched on. Behaviours are not told when they are switched off.
void World::SetActive(Object& o, bool active) {
  if (o.activeSelf == active) return;
  o.activeSelf = active;
  QueueContactsTree(o);
  if (active && !loading_ && ActiveInHierarchy(o)) AwakeTree(o);
}

// Works from a copied list, since an Awake may add behaviours to the same object. The flag is set
// before the call, so a nested pass does not run Awake twice and one that throws is not tried
// again.
void World::AwakeBehaviours(Object& o) {
  std::vector<Behaviour*> list;
  for (auto& b : o.behaviours) list.push_back(b.get());
  for (Behaviour* b : list) {
    if (!b->awoken_ && !b->destroyed_) {
      b->awoken_ = true;
      Guarded(b, "Awake", [b] { b->Awake(); });
    }
  }
}

// Parents awaken before their children. Only the object's own switch is tested on the way down, so
// the caller must have checked the ancestors first.
void World::AwakeTree(Object& o) {
  if (!o.activeSelf) return;
  AwakeBehaviours(o);
  const std::vector<ObjectId> children = o.children;
  for (ObjectId c : children) {
    if (Object* child = Get(c)) AwakeTree(*child);
  }
}

void World::BeginLoading() { loading_ = true; }

void World::FinishLoading() {
  // Cleared before the walk, so that behaviours added by one of these Awakes are awoken at once
  // instead of being held back.
  loading_ = false;
  for (GameObject g : AllObjects()) {
    Object* o = Get(g.Id());
    if (o && ActiveInHierarchy(*o)) AwakeBehaviours(*o);
  }
}

// During loading, on a template or on an inactive object the behaviour is only registered; its
// Awake comes later from AwakeBehaviours.
Behaviour* World::AddBehaviour(GameObject object, const TypeInfoBase& type) {
  Object& o = Require(object.Id());
  std::unique_ptr<Behaviour> b = type.Create();
  b->world_ = this;
  b->object_ = o.self;
  b->serial_ = nextSerial_++;
  Behaviour* raw = b.get();
  o.behaviours.push_back(std::move(b));
  behaviours_.push_back({o.self, raw});
  if (!loading_ && !o.isTemplate && ActiveInHierarchy(o)) {
    raw->awoken_ = true;
    Guarded(raw, "Awake", [raw] { raw->Awake(); });
  }
  return raw;
}

GameObject World::CloneTree(const Object& src, ObjectId parent,
                            std::unordered_map<uint32_t, ObjectId>& map) {
  GameObject copy = CreateObject(src.name, parent ? GameObject(this, parent) : GameObject());
  Object& dst = *Get(copy.Id());
  map[src.self.index] = dst.self;
  // Assigns only the ObjectState part of the source. Behaviours are cloned one by one below, so
  // that each copy has its own serial, owner and entry in the update list.
  static_cast<ObjectState&>(dst) = src;
  if (!dst.colliders.empty()) CollidersChanged(dst);
  for (const auto& b : src.behaviours) {
    if (b->destroyed_) continue;
    std::unique_ptr<Behaviour> nb = b->Clone();
    nb->world_ = this;
    nb->object_ = dst.self;
    nb->serial_ = nextSerial_++;
    // Clone carries the fields over, so both flags are cleared to let the copy run its own Awake
    // and Start.
    nb->awoken_ = nb->started_ = false;
    behaviours_.push_back({dst.self, nb.get()});
    dst.behaviours.push_back(std::move(nb));
  }
  const std::vector<ObjectId> children = src.children;
  for (ObjectId c : children) {
    if (const Object* child = Get(c)) CloneTree(*child, dst.self, map);
  }
  return copy;
}

GameObject World::Spawn(GameObject templ) {
  const Object& t = Require(templ.Id());
  Vec3 pos = t.localPosition;
  Quat rot = t.localRotation;
  return Spawn(templ, pos, rot);
}

// The order matters: the tree is copied, placed, and its references redirected before observers
// hear of it and Awake runs, so an Awake already sees the final position and links.
GameObject World::Spawn(GameObject templ, const Vec3& position, const Quat& rotation,
                        GameObject parent) {
  Require(templ.Id());
  std::unordered_map<uint32_t, ObjectId> map;
  GameObject copy = CloneTree(*Get(templ.Id()), parent ? parent.Id() : ObjectId{}, map);
  copy.SetPosition(position);
  copy.SetRotation(rotation);
  // References into the copied tree follow the copy; other references stay.
  auto remap = [&](GameObject g) {
    // The map is keyed by slot index alone, so the handle must also still be live: a stale one
    // whose slot now holds a template part is left as it is. If slot 7 was copied to slot 20, a
    // field naming 7 now names 20, while a field naming an object outside the tree is unchanged.
    auto it = map.find(g.Id().index);
    if (it != map.end() && Get(g.Id())) return GameObject(this, it->second);
    return g;
  };
  for (const auto& [oldIndex, newId] : map) {
    Object& o = *Get(newId);
    for (auto& b : o.behaviours) {
      for (const auto& f : b->Type().Fields()) f.remap(*b, remap);
    }
    if (o.button) {
      for (ClickBinding* click : {&o.button->onClick, &o.button->onRefused}) {
        click->target = remap(GameObject(this, click->target)).Id();
        click->argument = remap(GameObject(this, click->argument)).Id();
      }
    }
    if (o.scroll) o.scroll->content = remap(GameObject(this, o.scroll->content)).Id();
  }
  for (WorldObserver* obs : observers_) obs->OnSpawn(templ, copy);
  Object& root = *Get(copy.Id());
  if (!loading_ && ActiveInHierarchy(root)) AwakeTree(root);
  return copy;
}

// The object stays live and can be found until EndOfFrame; a second request for it is ignored.
void World::Destroy(GameObject object) {
  Object* o = Get(object.Id());
  if (!o || o->pendingDestroy) return;
  o->pendingDestroy = true;
  destroyQueue_.push_back(o->self);
}

// The mark takes effect at once, so the start, update and message passes skip the behaviour from
// here on, though its memory stays until EndOfFrame.
void World::Destroy(Behaviour* b) {
  if (!b || b->destroyed_) return;
  b->destroyed_ = true;
  behaviourDestroyQueue_.push_back({b->object_, b});
}

void World::MarkPersistent(GameObject object) {
  Object& o = Require(object.Id());
  // Moved to the root, keeping its place in the world, because UnloadScene tests the persistent
  // mark on parentless objects only and would otherwise remove it with its parent.
  if (o.parent) Reparent(o, {}, true);
  o.persistent = true;
}

// The taken marks let a list name both an object and its ancestor: for {child, parent} the child
// is appended first, then the parent, and the child is not added again. The marks must cover every
// slot in use.
void World::CollectForRemoval(ObjectId id, std::vector<ObjectId>& order,
                              std::vector<bool>& taken) const {
  const Object* o = Get(id);
  if (!o || taken[id.index]) return;
  taken[id.index] = true;
  for (ObjectId c : o->children) CollectForRemoval(c, order, taken);
  order.push_back(id);
}

// In two passes: first every OnDestroy of the removed trees (children before
// their parents), while every object of the scene still stands and can be
// looked up by name, by type or through a handle; then the freeing of them
// all. An OnDestroy that reaches an object going in the same removal meets it
// whole.
void World::DestroyNow(const std::vector<ObjectId>& ids) {
  std::vector<ObjectId> order;
  std::vector<bool> taken(slots_.size());
  for (ObjectId id : ids) CollectForRemoval(id, order, taken);
  for (ObjectId id : order) {
    // By index and looked up again each time: an OnDestroy may add
    // behaviours or objects.
    for (size_t i = 0; Get(id) && i < Get(id)->behaviours.size(); ++i) {
      Behaviour* raw = Get(id)->behaviours[i].get();
      // A behaviour that never had its Awake gets no OnDestroy either.
      if (raw->awoken_) Guarded(raw, "OnDestroy", [raw] { raw->OnDestroy(); });
    }
  }
  for (ObjectId id : order) FreeNow(id);
  // These entries hold plain pointers to behaviours that have just been freed, so they are picked
  // out by object handle and the pointer is not followed.
  behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(),
                                   [this](const BehaviourEntry& e) { return !Get(e.object); }),
                    behaviours_.end());
}

void World::FreeNow(ObjectId id) {
  Object* o = Get(id);
  if (!o) return;
  // Children made by an OnDestroy go with their parent.
  const std::vector<ObjectId> children = o->children;
  for (ObjectId c : children) FreeNow(c);
  // Each freed child has erased itself from this object's child list, which is why the loop above
  // walked a copy.
  o = Get(id);
  for (auto& b : o->behaviours) b->destroyed_ = true;
  if (Object* p = Get(o->parent)) {
    p->children.erase(std::remove(p->children.begin(), p->children.end(), id), p->children.end());
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), id), roots_.end());
  }
  // Several objects can share a name, so only the entry with this handle is erased, not the whole
  // key.
  auto range = byName_.equal_range(o->name);
  for (auto it = range.first; it != range.second; ++it) {
    if (it->second == id) {
      byName_.erase(it);
      break;
    }
  }
  if (pressedButton_ == id) pressedButton_ = {};
  if (!o->colliders.empty()) {
    ++colliderEpoch_;
    contactQueue_.push_back(id);
  }
  // The slot keeps its old generation while empty; Get fails on the missing object until Allocate
  // gives the slot a new generation.
  Slot& s = slots_[id.index];
  s.object.reset();
  freeSlots_.push_back(id.index);
  --liveCount_;
}

// Tries the name index first and walks the whole scene only when more than one active object
// matches, because the index does not hold equal names in scene order. No match gives an empty
// GameObject.
GameObject World::Find(const std::string& name) const {
  auto range = byName_.equal_range(name);
  GameObject best;
  int candidates = 0;
  for (auto it = range.first; it != range.second; ++it) {
    const Object* o = Get(it->second);
    if (o && ActiveInHierarchy(*o)) {
      ++candidates;
      best = GameObject(const_cast<World*>(this), it->second);
    }
  }
  if (candidates <= 1) return best;
  // Several active objects share the name: the first in scene order wins.
  for (GameObject g : AllObjects()) {
    if (g.Name() == name && ActiveInHierarchy(*Get(g.Id()))) return g;
  }
  return best;
}

std::vector<GameObject> World::Roots() const {
  std::vector<GameObject> out;
  for (ObjectId id : roots_) out.emplace_back(const_cast<World*>(this), id);
  return out;
}

void World::CollectInOrder(ObjectId id, std::vector<GameObject>& out) const {
  const Object* o = Get(id);
  if (!o) return;
  out.emplace_back(const_cast<World*>(this), id);
  for (ObjectId c : o->children) CollectInOrder(c, out);
}

std::vector<GameObject> World::AllObjects() const {
  std::vector<GameObject> out;
  out.reserve(liveCount_);
  for (ObjectId id : roots_) CollectInOrder(id, out);
  return out;
}

// ---------------------------------------------------------------- transforms

void World::MarkDirty(Object& o) {
  // A dirty object has only dirty descendants, so the walk can stop here. WorldMatrix keeps this
  // true by cleaning the ancestors before the object itself.
  if (o.worldDirty) return;
  o.worldDirty = true;
  // A clean matrix means the contact pass has seen this place: queue the move.
  if (!o.colliders.empty()) QueueContacts(o);
  for (ObjectId c : o.children) {
    if (Object* child = Get(c)) MarkDirty(*child);
  }
}

// Recomputes on demand, parents first, and stores the result. With a parent at x = 10 scaled by 3
// and a child at local x = 2, the child's world x is 10 + 3 * 2 = 16.
const Mat4& World::WorldMatrix(const Object& o) const {
  if (o.worldDirty) {
    Mat4 local = glm::translate(Mat4(1), o.localPosition) * glm::mat4_cast(o.localRotation) *
                 glm::scale(Mat4(1), o.localScale);
    const Object* p = Get(o.parent);
    o.world = p ? WorldMatrix(*p) * local : local;
    o.inverseDirty = true;
    o.worldDirty = false;
    o.boxesDirty = true;
  }
  return o.world;
}

const Mat4* World::WorldInverse(const Object& o) const {
  const Mat4& m = WorldMatrix(o);
  if (o.inverseDirty) {
    // A matrix flattened by a zero or tiny scale has no usable inverse. A uniform scale of 0.001
    // gives a determinant near 1e-9 and passes; 0.00001 gives about 1e-15 and yields null.
    o.invertible = std::fabs(glm::determinant(m)) > 1e-12f;
    if (o.invertible) o.worldInverse = glm::inverse(m);
    o.inverseDirty = false;
  }
  return o.invertible ? &o.worldInverse : nullptr;
}

void World::Reparent(Object& child, ObjectId newParent, bool keepWorld) {
  // Taken by value before any link changes, since the child's stored matrix is recomputed under
  // the new parent later.
  const Mat4 oldWorld = WorldMatrix(child);
  if (Object* p = Get(child.parent)) {
    p->children.erase(std::remove(p->children.begin(), p->children.end(), child.self),
                      p->children.end());
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), child.self), roots_.end());
  }
  Object* np = Get(newParent);
  // A new parent that no longer exists makes the child a root object.
  child.parent = np ? newParent : ObjectId{};
  if (np) {
    np->children.push_back(child.self);
  } else {
    roots_.push_back(child.self);
  }
  if (keepWorld) {
    const Mat4 parentWorld = np ? WorldMatrix(*np) : Mat4(1);
    // Solves parentWorld * local = oldWorld. With the parent at x = 10 and the child at world x =
    // 12, both unrotated and unscaled, local x becomes 2.
    const Mat4 local = glm::inverse(parentWorld) * oldWorld;
    child.localPosition = Vec3(local[3]);
    Vec3 scale(glm::length(Vec3(local[0])), glm::length(Vec3(local[1])),
               glm::length(Vec3(local[2])));
    child.localScale = scale;
    // Dividing each column by its length leaves the rotation; a column of zero length is divided
    // by 1 to avoid a division by zero.
    const glm::mat3 rot{Vec3(local[0]) / (scale.x == 0 ? 1 : scale.x),
                        Vec3(local[1]) / (scale.y == 0 ? 1 : scale.y),
                        Vec3(local[2]) / (scale.z == 0 ? 1 : scale.z)};
    child.localRotation = glm::normalize(glm::quat_cast(rot));
  }
  // MarkDirty returns at once for an object already dirty, so the flag is cleared to make sure the
  // whole branch is marked and its contacts queued.
  child.worldDirty = false;
  MarkDirty(child);
}

// ---------------------------------------------------------------- messages

void World::SendMessage(GameObject receiver, const std::string& name, const MessageArgument& arg) {
  Object& o = Require(receiver.Id());
  for (WorldObserver* obs : observers_) obs->OnMessage(receiver, name, arg);
  std::vector<Behaviour*> list;
  for (auto& b : o.behaviours) list.push_back(b.get());
  for (Behaviour* b : list) {
    if (b->destroyed_) continue;
    if (const auto* h = b->Type().FindHandler(name)) (*h)(*b, arg);
  }
}

void World::Invoke(const ClickBinding& binding) {
  Object* target = Get(binding.target);
  if (!target) return;
  for (auto& b : target->behaviours) {
    if (b->destroyed_ || b->Type().Name() != binding.behaviour) continue;
    if (const auto* m = b->Type().FindMethod(binding.method)) {
      Behaviour* raw = b.get();
      GameObject arg(this, binding.argument);
      Guarded(raw, "click", [&] { (*m)(*raw, arg); });
    }
    // Only the first live behaviour of that name is considered, whether or not it has the method.
    // Leaving here also means the list is not walked further after a click method that may have
    // added to it.
    return;
  }
}

void World::NotifySound(GameObject source) {
  for (WorldObserver* obs : observers_) obs->OnSound(source);
}

// ---------------------------------------------------------------- routines

void World::StartRoutine(Behaviour* owner, std::unique_ptr<RoutineBase> routine) {
  RoutineStep step = routine->Step(*owner);
  if (step.done) return;
  routines_.push_back(
      {owner->object_, owner->serial_, owner, std::move(routine), time_ + step.wait, frame_});
}

std::optional<double> World::ResumeTimeOf(const Behaviour& owner) const {
  std::optional<double> earliest;
  for (const RoutineEntry& e : routines_) {
    // A finished routine leaves an empty entry until RunRoutines sweeps the list, hence the test
    // for a routine.
    if (e.routine && e.ownerPtr == &owner && (!earliest || e.resumeAt < *earliest)) {
      earliest = e.resumeAt;
    }
  }
  return earliest;
}

bool World::BehaviourLive(const Behaviour* b) const { return b && !b->destroyed_; }

void World::RunRoutines() {
  // The length is fixed up front, so routines started by a step in this pass are first looked at
  // next frame.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& e = routines_[i];
    if (!e.routine) continue;
    Object* o = Get(e.object);
    if (!o || !BehaviourLive(e.ownerPtr) || !ActiveInHierarchy(*o)) {
      // Switching the object off ends its routines for good; they do not pick up again when it is
      // switched on. Disabling just the behaviour does not end them.
      e.routine.reset();
      continue;
    }
    // A routine takes at most one stored step a frame, and none in the frame it started, even with
    // a wait of zero.
    if (e.startedFrame >= frame_ || time_ < e.resumeAt) continue;
    RoutineStep step{true, 0};
    RoutineBase* r = e.routine.get();
    Behaviour* owner = e.ownerPtr;
    const bool ok = Guarded(owner, "routine", [&] { step = r->Step(*owner); });
    RoutineEntry& again = routines_[i];  // the step may have started new routines
    if (!ok || step.done) {
      again.routine.reset();
    } else {
      // The wait counts from the current time, not from when the routine was due: due at 10.5 but
      // resumed at 10.52, a wait of 0.5 leads to 11.02.
      again.resumeAt = time_ + step.wait;
      again.startedFrame = frame_;
    }
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const RoutineEntry& e) { return !e.routine; }),
                  routines_.end());
}

// ---------------------------------------------------------------- frame loop

bool World::Guarded(Behaviour* b, const char* entry, const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    std::string where = "?";
    if (Object* o = Get(b->object_)) where = GameObject(this, o->self).Path();
    Log::Error(b->Type().Name() + " on '" + where + "' stopped in " + entry + ": " + e.what());
    return false;
  }
}

// Collects first and calls afterwards, so a behaviour added by a Start waits for the next frame.
// The second check is needed because one Start may destroy a behaviour later in the list.
void World::RunStarts() {
  std::vector<Behaviour*> pending;
  for (const BehaviourEntry& e : behaviours_) {
    Behaviour* b = e.behaviour;
    if (b->started_ || b->destroyed_ || !b->awoken_ || !b->enabled) continue;
    const Object* o = Get(e.object);
    if (o && ActiveInHierarchy(*o)) pending.push_back(b);
  }
  for (Behaviour* b : pending) {
    if (b->destroyed_ || b->started_) continue;
    // Set before the call, so a Start that throws is not repeated and the behaviour still goes on
    // to its updates.
    b->started_ = true;
    Guarded(b, "Start", [b] { b->Start(); });
  }
}

void World::RunUpdates() {
  // Behaviours added during this pass lie beyond the fixed length. Indexing is used because such
  // additions can move the list's storage.
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i].behaviour;
    if (!b->started_ || b->destroyed_ || !b->enabled) continue;
    const Object* o = Get(behaviours_[i].object);
    if (!o || !ActiveInHierarchy(*o)) continue;
    Guarded(b, "Update", [b] { b->Update(); });
  }
}

void World::Step(float deltaTime) {
  inFrame_ = true;
  deltaTime_ = deltaTime;
  time_ += deltaTime;
  ++frame_;
  RunStarts();
  RunInterface();
  RunUpdates();
  RunRoutines();
  RunContacts();
  EndOfFrame();
  // The frame's writes, including those of a scene it loaded, in one save.
  prefs_->Flush();
  input_.EndFrame();
  inFrame_ = false;
}

// Removals come first, so that a restore or a recording meets a scene without objects waiting to
// go; a scene load comes last.
void World::EndOfFrame() {
  for (auto& entry : behaviourDestroyQueue_) {
    Behaviour* b = entry.second;
    Object* o = Get(entry.first);
    if (!o) continue;
    for (auto it = o->behaviours.begin(); it != o->behaviours.end(); ++it) {
      if (it->get() != b) continue;
      if (b->awoken_) Guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
      behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(),
                                       [b](const BehaviourEntry& e) { return e.behaviour == b; }),
                        behaviours_.end());
      o->behaviours.erase(it);
      break;
    }
  }
  behaviourDestroyQueue_.clear();
  if (!destroyQueue_.empty()) {
    // Destroying may queue more (OnDestroy handlers); loop until quiet.
    while (!destroyQueue_.empty()) {
      std::vector<ObjectId> queue;
      // Swapping hands DestroyNow a batch of its own, while OnDestroy calls fill the emptied queue
      // for the next round.
      queue.swap(destroyQueue_);
      DestroyNow(queue);
    }
  }
  if (pendingScene_) {
    // The scene about to be replaced is what these requests were for, so the load cancels them.
    pendingRestore_.reset();
    afterRestore_ = nullptr;
    pendingRecords_.clear();
  }
  RunRestoreAndRecords();
  if (pendingScene_) {
    std::string name = *pendingScene_;
    pendingScene_.reset();
    // With the flag still set, LoadScene would only store the request again instead of loading.
    inFrame_ = false;
    LoadScene(name);
    inFrame_ = true;
  }
}

void World::UnloadScene() {
  std::vector<ObjectId> doomed;
  // Scans the slots rather than the root list, because templates are not on that list and must go
  // too. Children are skipped here, as they leave with their root.
  for (uint32_t i = 1; i < slots_.size(); ++i) {
    Object* o = slots_[i].object.get();
    if (!o || o->parent) continue;
    if (!o->persistent) doomed.push_back(o->self);
  }
  DestroyNow(doomed);
  destroyQueue_.clear();
  // Routines on persistent objects are kept and carry on into the next scene.
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [this](const RoutineEntry& e) { return !Get(e.object); }),
                  routines_.end());
  // The survivors' contacts begin anew in the new scene.
  broadPhase_.Clear();
  contactQueue_.clear();
  for (const Slot& s : slots_) {
    if (!s.object) continue;
    // The queue has just been emptied, so the marks that say an object is in it are cleared before
    // queueing again.
    s.object->contactQueued = false;
    if (!s.object->colliders.empty()) QueueContacts(*s.object);
  }
  pressedButton_ = dragScroll_ = {};
  dragging_ = false;
}

// The name is looked up before anything is removed, so an unknown scene or a failed lookup leaves
// the current one standing.
bool World::LoadScene(const std::string& name) {
  std::optional<SceneRegistry::Builder> builder;
  try {
    builder = scenes_.Lookup(name);
  } catch (const std::exception& e) {
    Log::Error("scene '" + name + "' cannot be loaded: " + e.what());
    return false;
  }
  if (!builder) {
    Log::Error("unknown scene '" + name + "'");
    return false;
  }
  if (inFrame_) {
    // True here means accepted, not loaded. A later request in the same frame replaces this one.
    pendingScene_ = name;
    return true;
  }
  UnloadScene();
  currentScene_ = name;
  for (WorldObserver* obs : observers_) obs->OnSceneLoading(name);
  BeginLoading();
  bool ok = true;
  try {
    (*builder)(*this);
  } catch (const std::exception& e) {
    Log::Error("scene '" + name + "' failed to build: " + e.what());
    ok = false;
  }
  // Runs after a failed build as well: otherwise loading_ would stay set and hold back every later
  // Awake. What was built before the failure stays, and the failure shows only in the log and the
  // result.
  FinishLoading();
  for (WorldObserver* obs : observers_) obs->OnSceneLoaded(name);
  return ok;
}

}  // namespace eng
