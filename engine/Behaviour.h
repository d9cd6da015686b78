#pragma once
// Behaviours: the game's code, attached to scene objects. The engine calls
// Awake when the object is created (spawned or loaded), Start before the
// behaviour's first Update, Update once a frame while enabled on an active
// object, OnTriggerEnter when a contact begins and OnDestroy when it goes.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace eng {

class World;
class TypeInfoBase;
struct Input;

class Behaviour {
 public:
  virtual ~Behaviour() = default;

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnTriggerEnter(GameObject /*other*/) {}
  virtual void OnDestroy() {}

  virtual std::unique_ptr<Behaviour> Clone() const = 0;
  virtual const TypeInfoBase& Type() const = 0;

  bool enabled = true;

  GameObject gameObject() const { return GameObject(world_, object_); }
  World& world() const { return *world_; }
  uint64_t Serial() const { return serial_; }
  bool IsDestroyed() const { return destroyed_; }

 protected:
  // Conveniences for the code of behaviours.
  GameObject Find(const std::string& name) const;
  GameObject RequireObject(const std::string& name) const;  // stops the step if absent
  double Time() const;
  float DeltaTime() const;
  const Input& GetInput() const;
  // Starts a timed routine owned by this behaviour; its first step runs now.
  template <class R>
  void StartRoutine(R routine);

  Behaviour() = default;
  Behaviour(const Behaviour&) = default;
  Behaviour& operator=(const Behaviour&) = default;

 private:
  friend class World;
  void StartRoutineErased(std::unique_ptr<RoutineBase> routine);

  World* world_ = nullptr;
  ObjectId object_;
  uint64_t serial_ = 0;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;
};

template <class R>
void Behaviour::StartRoutine(R routine) {
  StartRoutineErased(std::make_unique<RoutineOf<R>>(std::move(routine)));
}

// A reference to a behaviour that knows when it is gone: the object's handle
// plus the behaviour's serial number.
template <class T>
class BehaviourRef {
 public:
  BehaviourRef() = default;
  explicit BehaviourRef(T* b) {
    if (b) {
      object_ = b->gameObject();
      serial_ = b->Serial();
    }
  }
  T* Get() const;
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }

 private:
  GameObject object_;
  uint64_t serial_ = 0;
};

}  // namespace eng
