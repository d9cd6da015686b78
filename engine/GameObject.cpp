/*
 * Turns a world pointer and an id into operations on a scene object. Nearly every operation goes
 * through Raw(), which looks the id up again on each call, so no object pointer is kept between
 * calls. Local placement is what the object stores; world placement is worked out from it and the
 * chain of parents, and world setters convert back to local values before storing. Changes that
 * the world tracks, such as names, placement, colliders and activity, are passed on to it as part
 * of the same call.
 */
#include "engine/GameObject.h"

#include "engine/Failure.h"
#include "engine/World.h"

namespace eng {

bool GameObject::IsValid() const { return world_ && world_->Get(id_) != nullptr; }

// A default-made handle has no world to ask, so it gets its own error before the lookup.
Object& GameObject::Raw() const {
  if (!world_) throw MissingObject("object (empty reference)");
  return world_->Require(id_);
}

const std::string& GameObject::Name() const { return Raw().name; }

// The world's name index may hold several objects under one name, so the entry to drop is picked
// by id, not by name alone. It must go before the name changes, because the old name is the key
// that finds it.
void GameObject::SetName(const std::string& name) {
  Object& o = Raw();
  auto range = world_->byName_.equal_range(o.name);
  for (auto it = range.first; it != range.second; ++it) {
    if (it->second == id_) {
      world_->byName_.erase(it);
      // The erased iterator cannot be advanced, so the loop has to end here.
      break;
    }
  }
  o.name = name;
  world_->byName_.emplace(name, id_);
}

const std::string& GameObject::Tag() const { return Raw().tag; }
void GameObject::SetTag(const std::string& tag) { Raw().tag = tag; }
bool GameObject::ActiveSelf() const { return Raw().activeSelf; }
bool GameObject::ActiveInHierarchy() const { return world_->ActiveInHierarchy(Raw()); }
void GameObject::SetActive(bool active) { world_->SetActive(Raw(), active); }
bool GameObject::IgnoresRays() const { return Raw().ignoreRays; }
void GameObject::SetIgnoresRays(bool ignore) { Raw().ignoreRays = ignore; }

// A parent id that no longer resolves gives a null handle, which ends the upward walks in
// Rotation() and Path() and makes the setters treat the object as a root.
GameObject GameObject::Parent() const {
  const Object& o = Raw();
  return o.parent && world_->Get(o.parent) ? GameObject(world_, o.parent) : GameObject();
}

int GameObject::ChildCount() const { return static_cast<int>(Raw().children.size()); }

GameObject GameObject::Child(int k) const {
  const Object& o = Raw();
  if (k < 0 || k >= static_cast<int>(o.children.size())) return {};
  return GameObject(world_, o.children[k]);
}

GameObject GameObject::FindChild(const std::string& name) const {
  for (ObjectId c : Raw().children) {
    if (const Object* child = world_->Get(c); child && child->name == name) {
      return GameObject(world_, c);
    }
  }
  return {};
}

void GameObject::SetParent(GameObject parent, bool keepWorld) {
  // A null or dead parent handle is passed on as the empty id.
  world_->Reparent(Raw(), parent ? parent.Raw().self : ObjectId{}, keepWorld);
}

Vec3 GameObject::LocalPosition() const { return Raw().localPosition; }
void GameObject::SetLocalPosition(const Vec3& p) {
  Object& o = Raw();
  o.localPosition = p;
  world_->MarkDirty(o);
}
Quat GameObject::LocalRotation() const { return Raw().localRotation; }
void GameObject::SetLocalRotation(const Quat& q) {
  Object& o = Raw();
  // Kept at unit length so that rounding does not build up over repeated Rotate() calls.
  o.localRotation = glm::normalize(q);
  world_->MarkDirty(o);
}
Vec3 GameObject::LocalEulerAngles() const { return EulerFromQuat(Raw().localRotation); }
void GameObject::SetLocalEulerAngles(const Vec3& d) { SetLocalRotation(QuatFromEuler(d)); }
Vec3 GameObject::LocalScale() const { return Raw().localScale; }
void GameObject::SetLocalScale(const Vec3& s) {
  Object& o = Raw();
  o.localScale = s;
  world_->MarkDirty(o);
}

Mat4 GameObject::LocalToWorld() const { return world_->WorldMatrix(Raw()); }
// GLM stores matrices by column, and the fourth column holds the translation.
Vec3 GameObject::Position() const { return Vec3(LocalToWorld()[3]); }

void GameObject::SetPosition(const Vec3& p) {
  GameObject parent = Parent();
  if (!parent) {
    SetLocalPosition(p);
    return;
  }
  const Mat4 inv = glm::inverse(parent.LocalToWorld());
  // With w = 1 the parent's translation counts too: under an unrotated parent at x = 10 with scale
  // 2, world x = 14 becomes local x = 2.
  SetLocalPosition(Vec3(inv * Vec4(p, 1)));
}

// Each ancestor's rotation is multiplied on the left, up to the root; scale plays no part. A 30
// degree turn under a parent turned 90 about the same axis gives 120.
Quat GameObject::Rotation() const {
  Quat q = Raw().localRotation;
  for (GameObject p = Parent(); p; p = p.Parent()) q = p.Raw().localRotation * q;
  return glm::normalize(q);
}

void GameObject::SetRotation(const Quat& q) {
  GameObject parent = Parent();
  // World rotation is parent times local, so the parent's inverse goes on the left: wanting 120
  // under a parent at 90 stores 30.
  SetLocalRotation(parent ? glm::inverse(parent.Rotation()) * q : q);
}

Vec3 GameObject::EulerAngles() const { return EulerFromQuat(Rotation()); }
void GameObject::SetEulerAngles(const Vec3& d) { SetRotation(QuatFromEuler(d)); }

// Column lengths lose the sign, so a scale of -2 reads as 2.
Vec3 GameObject::LossyScale() const {
  const Mat4 m = LocalToWorld();
  return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

Vec3 GameObject::Forward() const { return eng::Forward(Rotation()); }
Vec3 GameObject::Up() const { return eng::Up(Rotation()); }
Vec3 GameObject::Right() const { return eng::Right(Rotation()); }

// The step is measured in world units in both spaces: under a parent scaled by 2, moving by 1
// changes the local position by 0.5.
void GameObject::Translate(const Vec3& v, Space space) {
  SetPosition(Position() + (space == Space::Self ? Rotation() * v : v));
}

void GameObject::Rotate(const Vec3& degrees) {
  // Multiplying on the right turns about the object's own axes; on the left it would turn about
  // the parent's.
  SetLocalRotation(Raw().localRotation * QuatFromEuler(degrees));
}

// The caller may edit the returned list unseen, so the world is told on every call, even for a
// mere read. Edits made later through a kept reference send no further notice.
std::vector<BoxCollider>& GameObject::Colliders() {
  Object& o = Raw();
  world_->CollidersChanged(o);
  return o.colliders;
}

// Disabled boxes count as well. The pointer leads into the object's list and goes stale if that
// list reallocates.
BoxCollider* GameObject::FirstSolidCollider() {
  for (BoxCollider& c : Colliders()) {
    if (!c.isTrigger) return &c;
  }
  return nullptr;
}

namespace {
// Returns a reference into the object, so edits through it stick. The path is built only on
// failure, giving text such as "sprite on 'Root/Hero'".
template <class C>
C& RequireComponent(std::optional<C>& c, const GameObject& o, const char* what) {
  if (!c) throw MissingObject(std::string(what) + " on '" + o.Path() + "'");
  return *c;
}
}  // namespace

bool GameObject::HasMesh() const { return Raw().mesh.has_value(); }
MeshRenderer& GameObject::Mesh() { return RequireComponent(Raw().mesh, *this, "mesh renderer"); }
bool GameObject::HasSprite() const { return Raw().sprite.has_value(); }
SpriteRenderer& GameObject::Sprite() { return RequireComponent(Raw().sprite, *this, "sprite"); }
bool GameObject::HasTextMesh() const { return Raw().text3d.has_value(); }
TextMesh& GameObject::Text3D() { return RequireComponent(Raw().text3d, *this, "3D text"); }
bool GameObject::HasUIText() const { return Raw().uiText.has_value(); }
UIText& GameObject::UITextComponent() {
  return RequireComponent(Raw().uiText, *this, "interface text");
}
bool GameObject::HasButton() const { return Raw().button.has_value(); }
UIButton& GameObject::Button() { return RequireComponent(Raw().button, *this, "button"); }
bool GameObject::HasAudio() const { return Raw().audio.has_value(); }
AudioSource& GameObject::Audio() { return RequireComponent(Raw().audio, *this, "audio source"); }
bool GameObject::HasAnimation() const { return Raw().animation.has_value(); }
Animation& GameObject::AnimationComponent() {
  return RequireComponent(Raw().animation, *this, "animation");
}
bool GameObject::HasCamera() const { return Raw().camera.has_value(); }
Camera& GameObject::CameraComponent() { return RequireComponent(Raw().camera, *this, "camera"); }
bool GameObject::HasScroll() const { return Raw().scroll.has_value(); }
ScrollRect& GameObject::Scroll() { return RequireComponent(Raw().scroll, *this, "scroll view"); }

void GameObject::PlaySound() {
  // Without an audio source this throws before anything is counted or announced; otherwise the
  // count is already raised when the world is notified.
  ++Audio().playCount;
  world_->NotifySound(*this);
}

// Builds a separate list, leaving out behaviours marked destroyed that are still held by the
// object. The pointers do not own what they point to.
std::vector<Behaviour*> GameObject::Behaviours() const {
  std::vector<Behaviour*> out;
  for (auto& b : Raw().behaviours) {
    if (!b->IsDestroyed()) out.push_back(b.get());
  }
  return out;
}

void GameObject::SendMessage(const std::string& name) const {
  world_->SendMessage(*this, name, {});
}
void GameObject::SendMessage(const std::string& name, int value) const {
  MessageArgument a;
  // The kind tells the receiver which field of the argument carries the value.
  a.kind = MessageArgument::Kind::Int;
  a.i = value;
  world_->SendMessage(*this, name, a);
}
void GameObject::SendMessage(const std::string& name, float value) const {
  MessageArgument a;
  a.kind = MessageArgument::Kind::Float;
  a.f = value;
  world_->SendMessage(*this, name, a);
}
void GameObject::SendMessage(const std::string& name, const std::string& value) const {
  MessageArgument a;
  a.kind = MessageArgument::Kind::Text;
  a.s = value;
  world_->SendMessage(*this, name, a);
}

std::string GameObject::Path() const {
  // Answers with a placeholder instead of throwing, so an error message can be built even for a
  // dead handle.
  if (!IsValid()) return "<destroyed>";
  std::string path = Name();
  for (GameObject p = Parent(); p; p = p.Parent()) path = p.Name() + "/" + path;
  return path;
}

}  // namespace eng
