#pragma once
// The data of one scene object, owned by the World. Game code reaches it
// through GameObject handles only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Components.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace eng {

// What a copy of an object takes over whole (World::CloneTree assigns it in
// one go): its tag, flags, transform and data components. A component added
// here is copied with the rest.
struct ObjectState {
  std::string tag = "Untagged";
  bool activeSelf = true;
  bool ignoreRays = false;

  Vec3 localPosition{0};
  Quat localRotation{1, 0, 0, 0};
  Vec3 localScale{1};

  std::vector<BoxCollider> colliders;
  std::optional<MeshRenderer> mesh;
  std::optional<SpriteRenderer> sprite;
  std::optional<TextMesh> text3d;
  std::optional<UIText> uiText;
  std::optional<UIButton> button;
  std::optional<ScrollRect> scroll;
  std::optional<AudioSource> audio;
  std::optional<Animation> animation;
  std::optional<Camera> camera;

  bool operator==(const ObjectState&) const = default;
};

// The object's identity, place in the scene and bookkeeping stay its own.
struct Object : ObjectState {
  std::string name;
  bool isTemplate = false;      // held as a template: never found, updated or drawn
  bool persistent = false;      // survives scene loads
  bool pendingDestroy = false;  // goes at the end of the frame

  ObjectId self;
  ObjectId parent;
  std::vector<ObjectId> children;

  std::vector<std::unique_ptr<Behaviour>> behaviours;

  // Cached local-to-world matrix; marked dirty with the whole subtree on change.
  mutable bool worldDirty = true;
  mutable Mat4 world{1};
  // Its inverse, worked out when a ray first needs it after a change.
  mutable bool inverseDirty = true;
  mutable Mat4 worldInverse{1};
  mutable bool invertible = true;
  // World-space bounds of each collider, recomputed after a move or a change
  // to the colliders.
  mutable std::vector<std::pair<Vec3, Vec3>> worldBoxes;
  mutable bool boxesDirty = true;
  // In the world's list of objects with colliders that rays look through.
  mutable bool rayListed = false;
  // Waiting for the contact pass to look at it again. Every change that can
  // move a collider or switch it on or off goes through World or GameObject
  // (not through the fields above), so that it is queued.
  bool contactQueued = false;
};

}  // namespace eng
