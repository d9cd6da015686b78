#pragma once
// GameObject: a handle to a scene object with the operations behaviours use.
// It is cheap to copy and safe to keep: once the object is gone the handle
// reads as false, and any operation on it stops the step (eng::MissingObject).
#include <string>
#include <vector>

#include "engine/Components.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace eng {

class World;
class Behaviour;
struct Object;

enum class Space { Self, World };

class GameObject {
 public:
  GameObject() = default;
  GameObject(World* world, ObjectId id) : world_(world), id_(id) {}

  // True while the object exists (including until the end of the frame in
  // which it was destroyed).
  bool IsValid() const;
  explicit operator bool() const { return IsValid(); }
  ObjectId Id() const { return id_; }
  World* GetWorld() const { return world_; }
  friend bool operator==(const GameObject& a, const GameObject& b) { return a.id_ == b.id_; }
  friend bool operator!=(const GameObject& a, const GameObject& b) { return !(a == b); }

  const std::string& Name() const;
  void SetName(const std::string& name);
  const std::string& Tag() const;
  void SetTag(const std::string& tag);
  bool ActiveSelf() const;
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  // Objects on this layer are passed over by ray queries.
  bool IgnoresRays() const;
  void SetIgnoresRays(bool ignore);

  GameObject Parent() const;
  int ChildCount() const;
  GameObject Child(int k) const;                        // null handle when out of range
  GameObject FindChild(const std::string& name) const;  // direct children only
  // Reparents; with keepWorld the world placement stays, else the local values stay.
  void SetParent(GameObject parent, bool keepWorld = true);

  Vec3 LocalPosition() const;
  void SetLocalPosition(const Vec3& p);
  Quat LocalRotation() const;
  void SetLocalRotation(const Quat& q);
  Vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const Vec3& degrees);
  Vec3 LocalScale() const;
  void SetLocalScale(const Vec3& s);

  Vec3 Position() const;
  void SetPosition(const Vec3& p);
  Quat Rotation() const;
  void SetRotation(const Quat& q);
  Vec3 EulerAngles() const;
  void SetEulerAngles(const Vec3& degrees);
  Vec3 LossyScale() const;
  Mat4 LocalToWorld() const;

  Vec3 Forward() const;
  Vec3 Up() const;
  Vec3 Right() const;
  // Moves by `v`, in the object's own axes (Space::Self) or world axes.
  void Translate(const Vec3& v, Space space = Space::Self);
  // Rotates by Euler angles about the object's own axes.
  void Rotate(const Vec3& degrees);

  // Data components. Accessors to a missing component stop the step.
  std::vector<BoxCollider>& Colliders();
  BoxCollider* FirstSolidCollider();  // first non-trigger box, or null
  bool HasMesh() const;
  MeshRenderer& Mesh();
  bool HasSprite() const;
  SpriteRenderer& Sprite();
  bool HasTextMesh() const;
  TextMesh& Text3D();
  bool HasUIText() const;
  UIText& UITextComponent();
  bool HasButton() const;
  UIButton& Button();
  bool HasAudio() const;
  AudioSource& Audio();
  bool HasAnimation() const;
  Animation& AnimationComponent();
  bool HasCamera() const;
  Camera& CameraComponent();
  bool HasScroll() const;
  ScrollRect& Scroll();

  // Plays the object's audio source from its start.
  void PlaySound();

  // Behaviours.
  template <class T>
  T* Get() const;  // first behaviour of type T on this object, or null
  template <class T>
  T* Add();  // adds a behaviour; its Awake runs at once if the object is active
  std::vector<Behaviour*> Behaviours() const;

  // Sends a named message to every behaviour on the object that handles it.
  void SendMessage(const std::string& name) const;
  void SendMessage(const std::string& name, int value) const;
  void SendMessage(const std::string& name, float value) const;
  void SendMessage(const std::string& name, const std::string& value) const;

  // "Root/Child/Grandchild", for error messages and traces.
  std::string Path() const;

  Object& Raw() const;  // stops the step if the object is gone

 private:
  World* world_ = nullptr;
  ObjectId id_;
};

}  // namespace eng
