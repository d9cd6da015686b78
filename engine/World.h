#pragma once
// The World runs the game: it owns the scene objects and their behaviours,
// steps the frame loop, answers ray queries, delivers contacts and messages,
// resumes timed routines and loads scenes by name.
//
// One frame (Step):
//   1. game time advances by the frame time;
//   2. Start for every behaviour that has not started (all of a freshly loaded
//      scene before any of its Updates);
//   3. the interface (button clicks, scroll drags);
//   4. Update for every enabled behaviour on an active object;
//   5. timed routines whose wait has passed;
//   6. contact events for overlaps that began this frame;
//   7. removal of destroyed objects and behaviours, then a requested scene load;
//   8. the preference writes of the frame go to the store's backend together.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/BroadPhase.h"
#include "engine/ContentSource.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Notifications.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/Preferences.h"
#include "engine/Routine.h"
#include "engine/SceneRegistry.h"
#include "engine/SceneSnapshot.h"
#include "engine/TypeInfo.h"

namespace eng {

struct RaycastHit {
  GameObject object;
  int collider = 0;
  Vec3 point{0};
  float distance = 0;
};

// The view and projection of a camera whose world matrix is `cameraWorld`, for a
// screen of `screenSize` pixels; and a world point's place on that screen
// (pixels, origin top left; none behind the camera). Plain numbers, for code
// that projects many points without looking the camera up each time.
Mat4 CameraViewProjection(const Mat4& cameraWorld, const Camera& camera, const Vec2& screenSize);
// The tangent of half the camera's vertical field on a screen of that size.
float HalfHeightTangent(const Camera& camera, const Vec2& screenSize);
// How much further out the top and bottom edges of the view lie, at `depth`
// in front of the camera, than on a screen of the camera's narrowest aspect
// (zero on a screen that is not narrower).
float EdgesBeyondNarrowest(const Camera& camera, const Vec2& screenSize, float depth);
std::optional<Vec2> ProjectToScreen(const Mat4& viewProjection, const Vec3& point,
                                    const Vec2& screenSize);

// Hooks for the runner's trace, the renderer and the audio mixer.
class WorldObserver {
 public:
  virtual ~WorldObserver() = default;
  // Before the scene's objects are built (the world's current scene is already `name`).
  virtual void OnSceneLoading(const std::string& /*name*/) {}
  virtual void OnSceneLoaded(const std::string& /*name*/) {}
  virtual void OnSound(GameObject /*source*/) {}
  virtual void OnSpawn(GameObject /*templ*/, GameObject /*copy*/) {}
  virtual void OnMessage(GameObject /*receiver*/, const std::string& /*name*/,
                         const MessageArgument& /*arg*/) {}
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- services ----
  Preferences& Prefs() { return *prefs_; }
  void SetPreferences(std::unique_ptr<Preferences> prefs) { prefs_ = std::move(prefs); }
  Platform& GetPlatform() { return *platform_; }
  void SetPlatform(std::unique_ptr<Platform> p) { platform_ = std::move(p); }
  // Where scenes and levels are read from (ContentSource.h); shared, so that
  // worlds side by side share the scene files it has parsed. Without one the
  // world has no content: every read names the file it lacks.
  void SetContent(std::shared_ptr<const ContentSource> content);
  const ContentSource& Content() const { return *content_; }
  std::shared_ptr<const ContentSource> SharedContent() const { return content_; }
  // The notification service lent to the world, else a headless one of its own.
  Notifications& GetNotifications();
  // Lends a service (not owned); null puts a headless one back.
  void SetNotifications(Notifications* service) { LendService<Notifications>(service); }
  // One service of each type that the world's behaviours reach through it
  // (the game keeps its SDK bridge and host here): two worlds in one process
  // never share one.
  template <class T>
  T* FindService() const;
  // A service that stays its owner's; null removes the one of that type.
  template <class T>
  void LendService(T* service);
  // A service that lives as long as the world.
  template <class T>
  T& OwnService(std::unique_ptr<T> service);
  SceneRegistry& Scenes() { return scenes_; }
  Input& GetInput() { return input_; }
  void AddObserver(WorldObserver* o) { observers_.push_back(o); }
  void RemoveObserver(WorldObserver* o);
  const std::vector<WorldObserver*>& Observers() const { return observers_; }

  // ---- time and randomness ----
  // Game time in seconds since the world began: a double, so that a frame
  // still moves it on after weeks of play (a float stops at about 2^19 s).
  double Time() const { return time_; }
  float DeltaTime() const { return deltaTime_; }
  uint64_t FrameCount() const { return frame_; }
  void Seed(uint32_t seed) { rng_.seed(seed); }
  // Uniform integer in [min, max); min when max <= min.
  int RandomRange(int min, int max);

  // ---- the frame loop ----
  void Step(float deltaTime);
  // Loads a scene by name at the end of the frame (at once when no frame is running).
  // An unknown name is logged and ignored.
  bool LoadScene(const std::string& name);
  void ReloadScene() { LoadScene(currentScene_); }
  const std::string& CurrentScene() const { return currentScene_; }
  bool SceneLoadPending() const { return pendingScene_.has_value(); }

  // ---- objects ----
  GameObject CreateObject(const std::string& name, GameObject parent = {});
  // A template object: kept out of the scene (never found, stepped or drawn).
  GameObject CreateTemplate(const std::string& name);
  // Copies `templ` with its children, components and behaviours; references
  // inside the copied tree point into the copy. Awake runs on the copy at once.
  GameObject Spawn(GameObject templ, const Vec3& position, const Quat& rotation,
                   GameObject parent = {});
  GameObject Spawn(GameObject templ);
  // Removes the object (and its children) at the end of the frame.
  void Destroy(GameObject object);
  void Destroy(Behaviour* behaviour);
  void MarkPersistent(GameObject object);

  GameObject Find(const std::string& name) const;  // active objects, first in scene order
  std::vector<GameObject> Roots() const;
  // Every live non-template object in scene order (depth first).
  std::vector<GameObject> AllObjects() const;
  size_t ObjectCount() const { return liveCount_; }

  template <class T>
  T* FindObjectOfType() const;  // first behaviour of type T on an active object
  template <class T>
  T* AddBehaviour(GameObject object);
  Behaviour* AddBehaviour(GameObject object, const TypeInfoBase& type);

  // ---- messages ----
  void SendMessage(GameObject receiver, const std::string& name, const MessageArgument& arg);
  // Calls a registered click method (interface buttons).
  void Invoke(const ClickBinding& binding);

  // ---- recorded states of the scene (SceneSnapshot.h) ----
  // Fills `into` with the scene as it stands at the end of this frame (at
  // once outside a frame). A scene load in the frame leaves it unfilled.
  // Objects without behaviours that have not changed since `earlier` share
  // its records (a board's floor and walls).
  void RecordScene(std::shared_ptr<SceneSnapshot> into,
                   std::shared_ptr<const SceneSnapshot> earlier = {});
  // Puts the scene back as `from` recorded it at the end of this frame (at
  // once outside a frame), before the frame's recordings, and then calls
  // `then`. A later request in the frame replaces an earlier one; a scene load
  // in the frame drops it.
  void RestoreScene(std::shared_ptr<const SceneSnapshot> from, std::function<void()> then = {});
  bool RestorePending() const { return pendingRestore_ != nullptr; }

  // ---- timed routines ----
  void StartRoutine(Behaviour* owner, std::unique_ptr<RoutineBase> routine);
  size_t RoutineCount() const { return routines_.size(); }
  // The game time at which the earliest waiting routine of `owner` resumes
  // (on the first frame at or past it), or none.
  std::optional<double> ResumeTimeOf(const Behaviour& owner) const;

  // ---- physics ----
  // First collider hit along the ray within maxDistance (infinite by default),
  // skipping objects that ignore rays and colliders the ray starts inside.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = -1) const;
  GameObject MainCamera() const;
  // Ray from the main camera through a screen point (pixels, origin top left).
  std::optional<Ray> ScreenPointToRay(const Vec2& screen) const;
  std::optional<Vec2> WorldToScreen(const Vec3& point) const;
  Mat4 ViewProjection() const;

  // ---- used by GameObject and the loaders ----
  Object* Get(ObjectId id) const;
  Object& Require(ObjectId id) const;
  const Mat4& WorldMatrix(const Object& o) const;
  // The inverse of WorldMatrix, or null for a matrix that has none.
  const Mat4* WorldInverse(const Object& o) const;
  // World-space bounds (min, max) of each of the object's colliders.
  const std::vector<std::pair<Vec3, Vec3>>& WorldBoxes(const Object& o) const;
  // Called whenever an object's colliders may have changed.
  void CollidersChanged(Object& o) {
    o.boxesDirty = true;
    // Rays pass over an object in the list whose colliders are gone, so only
    // an object not yet in it makes the list be gathered again.
    if (!o.rayListed) ++colliderEpoch_;
    QueueContacts(o);
  }
  void MarkDirty(Object& o);
  void Reparent(Object& child, ObjectId newParent, bool keepWorld);
  void SetActive(Object& o, bool active);
  bool ActiveInHierarchy(const Object& o) const;
  void NotifySound(GameObject source);
  // While true, Awake waits until FinishLoading (used while a scene is assembled).
  void BeginLoading();
  void FinishLoading();
  // Calls fn on the behaviour, logging instead of throwing when it fails.
  bool Guarded(Behaviour* b, const char* entry, const std::function<void()>& fn);

 private:
  struct Slot {
    uint32_t generation = 1;
    std::unique_ptr<Object> object;
  };
  struct BehaviourEntry {
    ObjectId object;
    Behaviour* behaviour;
  };
  struct RoutineEntry {
    ObjectId object;
    uint64_t owner;
    Behaviour* ownerPtr;
    std::unique_ptr<RoutineBase> routine;
    double resumeAt;
    uint64_t startedFrame;
  };

  ObjectId Allocate();
  GameObject CloneTree(const Object& source, ObjectId parent,
                       std::unordered_map<uint32_t, ObjectId>& map);
  void AwakeBehaviours(Object& o);  // Awake for those not yet awoken
  void AwakeTree(Object& o);
  void RunStarts();
  void RunUpdates();
  void RunRoutines();
  void RunContacts();
  // The contact pass looks again only at queued objects: those whose
  // colliders, place or activity changed since it last ran.
  void QueueContacts(Object& o);
  void QueueContactsTree(Object& o);
  void RunInterface();
  void EndOfFrame();
  // Removes the trees of `ids` at once: every OnDestroy first, then the
  // freeing.
  void DestroyNow(const std::vector<ObjectId>& ids);
  // Appends the tree of `id` to `order`, children first, once each.
  void CollectForRemoval(ObjectId id, std::vector<ObjectId>& order, std::vector<bool>& taken) const;
  void FreeNow(ObjectId id);
  void UnloadScene();
  void CollectInOrder(ObjectId id, std::vector<GameObject>& out) const;
  // Belongs to the scene: neither it nor an ancestor is persistent or a template.
  bool InScene(const Object& o) const;
  void RecordNow(SceneSnapshot& into, const SceneSnapshot* earlier) const;
  void RestoreNow(const SceneSnapshot& from);
  void RestoreObject(const SceneSnapshot::Kept& kept,
                     std::vector<std::unique_ptr<Behaviour>>& replaced);
  void RestoreLists(const SceneSnapshot& from);
  void RunRestoreAndRecords();
  bool BehaviourLive(const Behaviour* b) const;

  // First, so that services outlive every object (destroyed in reverse order).
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<ObjectId> roots_;
  std::unordered_multimap<std::string, ObjectId> byName_;
  std::vector<BehaviourEntry> behaviours_;
  std::vector<RoutineEntry> routines_;
  BroadPhase broadPhase_;
  std::vector<ObjectId> contactQueue_;
  std::vector<uint32_t> contactSlots_;
  std::vector<ContactBox> contactBoxes_;
  std::vector<ObjectId> destroyQueue_;
  std::vector<std::pair<ObjectId, Behaviour*>> behaviourDestroyQueue_;
  size_t liveCount_ = 0;
  // Objects that carry colliders, rebuilt when colliderEpoch_ moves on.
  mutable std::vector<ObjectId> colliderObjects_;
  mutable uint64_t colliderEpoch_ = 1;
  mutable uint64_t colliderListEpoch_ = 0;
  const std::vector<ObjectId>& ColliderObjects() const;
  uint64_t nextSerial_ = 1;
  // Every object made gets a generation never given before, so that an object
  // brought back in its old slot with its old handle meets no other handle.
  uint32_t nextGeneration_ = 1;
  bool loading_ = false;
  bool inFrame_ = false;

  double time_ = 0;
  float deltaTime_ = 0;
  uint64_t frame_ = 0;
  std::mt19937 rng_{12345};
  Input input_;
  std::string currentScene_;
  std::optional<std::string> pendingScene_;
  std::shared_ptr<const SceneSnapshot> pendingRestore_;
  std::function<void()> afterRestore_;
  std::vector<std::pair<std::shared_ptr<SceneSnapshot>, std::shared_ptr<const SceneSnapshot>>>
      pendingRecords_;

  // Interface state: the button pressed down and whether the press dragged.
  ObjectId pressedButton_;
  ObjectId dragScroll_;
  Vec2 pressStart_{0};
  Vec2 lastPointer_{0};
  bool dragging_ = false;

  std::unique_ptr<Preferences> prefs_;
  std::unique_ptr<Platform> platform_;
  std::shared_ptr<const ContentSource> content_;
  SceneRegistry scenes_;
  std::vector<WorldObserver*> observers_;

  friend class GameObject;
};

// ---- templates ----

template <class T>
T* GameObject::Get() const {
  Object& o = Raw();
  for (auto& b : o.behaviours) {
    if (b->IsDestroyed()) continue;
    if (auto* t = dynamic_cast<T*>(b.get())) return t;
  }
  return nullptr;
}

template <class T>
T* GameObject::Add() {
  return world_->AddBehaviour<T>(*this);
}

template <class T>
T* World::AddBehaviour(GameObject object) {
  return static_cast<T*>(AddBehaviour(object, BehaviourOf<T>::StaticType()));
}

template <class T>
T* World::FindService() const {
  const auto it = services_.find(typeid(T));
  return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
}

template <class T>
void World::LendService(T* service) {
  if (service) {
    services_[typeid(T)] = std::shared_ptr<void>(service, [](void*) {});
  } else {
    services_.erase(typeid(T));
  }
}

template <class T>
T& World::OwnService(std::unique_ptr<T> service) {
  T& kept = *service;
  services_[typeid(T)] = std::shared_ptr<T>(std::move(service));
  return kept;
}

template <class T>
T* World::FindObjectOfType() const {
  for (const BehaviourEntry& e : behaviours_) {
    if (e.behaviour->IsDestroyed()) continue;
    auto* t = dynamic_cast<T*>(e.behaviour);
    if (!t) continue;
    const Object* o = Get(e.object);
    if (o && !o->isTemplate && ActiveInHierarchy(*o)) return t;
  }
  return nullptr;
}

template <class T>
T* BehaviourRef<T>::Get() const {
  if (!object_.IsValid()) return nullptr;
  for (Behaviour* b : object_.Behaviours()) {
    if (b->Serial() == serial_ && !b->IsDestroyed()) return static_cast<T*>(b);
  }
  return nullptr;
}

}  // namespace eng
