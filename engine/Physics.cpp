// Ray queries, contact events and the camera's screen mapping.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/World.h"

namespace eng {
namespace {

struct Aabb {
  Vec3 min, max;
};

// Slab test of a ray against a box given in the ray's space. Returns the entry
// distance, or a negative value for a miss or a ray starting inside the box.
float RayBox(const Vec3& o, const Vec3& d, const Vec3& bmin, const Vec3& bmax) {
  // Each axis narrows the span of t in which the ray is between that axis's two faces. Starting at
  // minus infinity leaves tmin negative for a start inside the box or a box behind. From z = -5
  // along +Z, a box from -1 to 1 gives 4 to 6, so 4 is returned.
  float tmin = -std::numeric_limits<float>::infinity();
  float tmax = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-9f) {
      if (o[i] < bmin[i] || o[i] > bmax[i]) return -1;
      continue;
    }
    float t1 = (bmin[i] - o[i]) / d[i];
    float t2 = (bmax[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return -1;
  }
  if (tmin < 0) return -1;
  return tmin;
}

// Bounds of a transformed box: the centre moves with the matrix, the half
// extents with its absolute values.
Aabb WorldBox(const Mat4& m, const BoxCollider& c) {
  const Vec3 centre = Vec3(m * Vec4(c.center, 1));
  const Vec3 half = c.size * 0.5f;
  Vec3 extent(0);
  // A 2 x 2 x 2 box turned 45 degrees about Y gets an x extent of 0.707 + 0.707 = 1.414. The
  // bounds enclose the box but can be larger, so meeting them is not yet a hit.
  for (int col = 0; col < 3; ++col) extent += glm::abs(Vec3(m[col])) * half[col];
  return {centre - extent, centre + extent};
}

// Whether a ray can meet a world-space box within maxDistance (negative: any).
bool RayMayHit(const Ray& ray, const Vec3& bmin, const Vec3& bmax, float maxDistance) {
  // Starting at 0 rather than minus infinity drops what lies behind the ray but accepts a start
  // inside the bounds, which can still be outside the box itself.
  float tmin = 0;
  float tmax = maxDistance < 0 ? std::numeric_limits<float>::infinity() : maxDistance;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(ray.direction[i]) < 1e-9f) {
      if (ray.origin[i] < bmin[i] || ray.origin[i] > bmax[i]) return false;
      continue;
    }
    float t1 = (bmin[i] - ray.origin[i]) / ray.direction[i];
    float t2 = (bmax[i] - ray.origin[i]) / ray.direction[i];
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  return true;
}

}  // namespace

const std::vector<ObjectId>& World::ColliderObjects() const {
  // The list is rebuilt only when colliderEpoch_ has moved on, so a change to which objects have
  // colliders must advance it. Disabled colliders and inactive objects stay listed; Raycast
  // filters them.
  if (colliderListEpoch_ != colliderEpoch_) {
    colliderObjects_.clear();
    for (uint32_t i = 1; i < slots_.size(); ++i) {
      const Object* o = slots_[i].object.get();
      if (!o) continue;
      o->rayListed = !o->colliders.empty();
      if (o->rayListed) colliderObjects_.push_back(o->self);
    }
    colliderListEpoch_ = colliderEpoch_;
  }
  return colliderObjects_;
}

const std::vector<std::pair<Vec3, Vec3>>& World::WorldBoxes(const Object& o) const {
  const Mat4& m = WorldMatrix(o);
  if (o.boxesDirty) {
    o.worldBoxes.clear();
    // Disabled colliders get a box too, since callers index boxes and colliders with the same
    // number.
    for (const BoxCollider& c : o.colliders) {
      const Aabb b = WorldBox(m, c);
      o.worldBoxes.emplace_back(b.min, b.max);
    }
    o.boxesDirty = false;
  }
  return o.worldBoxes;
}

std::optional<RaycastHit> World::Raycast(const Ray& ray, float maxDistance) const {
  std::optional<RaycastHit> best;
  for (ObjectId id : ColliderObjects()) {
    const Object* o = Get(id);
    if (!o || o->colliders.empty() || o->ignoreRays) continue;
    const auto& boxes = WorldBoxes(*o);
    bool mayHit = false;
    for (size_t c = 0; c < boxes.size() && !mayHit; ++c) {
      // Once something is hit, its distance becomes the limit, so objects farther off are dropped
      // before their inverse matrix is needed.
      mayHit = o->colliders[c].enabled &&
               RayMayHit(ray, boxes[c].first, boxes[c].second, best ? best->distance : maxDistance);
    }
    if (!mayHit || !ActiveInHierarchy(*o)) continue;
    const Mat4* inverse = WorldInverse(*o);
    if (!inverse) continue;
    const Vec3 lo = Vec3(*inverse * Vec4(ray.origin, 1));
    // The direction is not normalised again, so t stays a world distance. For a unit box at scale
    // 2 seen from 5 units away, the local start is -2.5, the step 0.5 and the near face -0.5: t =
    // 2 / 0.5 = 4, as in the world.
    const Vec3 ld = Vec3(*inverse * Vec4(ray.direction, 0));
    for (size_t c = 0; c < o->colliders.size(); ++c) {
      const BoxCollider& box = o->colliders[c];
      if (!box.enabled) continue;
      const float t = RayBox(lo, ld, box.center - box.size * 0.5f, box.center + box.size * 0.5f);
      if (t < 0) continue;
      if (maxDistance >= 0 && t > maxDistance) continue;
      if (!best || t < best->distance) {
        best = RaycastHit{GameObject(const_cast<World*>(this), o->self), static_cast<int>(c),
                          ray.origin + ray.direction * t, t};
      }
    }
  }
  return best;
}

void World::QueueContacts(Object& o) {
  if (o.contactQueued) return;
  o.contactQueued = true;
  contactQueue_.push_back(o.self);
}

void World::QueueContactsTree(Object& o) {
  if (!o.colliders.empty()) QueueContacts(o);
  for (ObjectId c : o.children) {
    if (Object* child = Get(c)) QueueContactsTree(*child);
  }
}

void World::RunContacts() {
  contactSlots_.clear();
  contactBoxes_.clear();
  for (ObjectId id : contactQueue_) {
    // The slot is listed even when no boxes follow, as for a removed or inactive object, so that
    // Update can drop its old ones.
    contactSlots_.push_back(id.index);
    Object* o = Get(id);
    if (!o) continue;  // removed: its boxes go
    o->contactQueued = false;
    // Computed even for an inactive object: from a clean matrix on, a move
    // queues the object again.
    const auto& boxes = WorldBoxes(*o);
    if (!ActiveInHierarchy(*o)) continue;
    for (uint32_t c = 0; c < o->colliders.size(); ++c) {
      const BoxCollider& box = o->colliders[c];
      if (box.enabled)
        contactBoxes_.push_back({o->self, c, boxes[c].first, boxes[c].second, box.isTrigger});
    }
  }
  // Emptied before the callbacks run, so what they queue stays for the next pass.
  contactQueue_.clear();
  // A copy: the callbacks below may queue objects, never run the pass again.
  const std::vector<ContactPair> begun = broadPhase_.Update(contactSlots_, contactBoxes_);
  for (const ContactPair& pair : begun) {
    const ObjectId ida = pair.first.object, idb = pair.second.object;
    for (auto [self, other] : {std::pair{ida, idb}, std::pair{idb, ida}}) {
      Object* o = Get(self);
      if (!o || !Get(other)) continue;
      // A callback may add behaviours and so reallocate the vector; the copied pointers do not
      // depend on it. The flags are read just before each call because an earlier callback may
      // have changed them.
      std::vector<Behaviour*> list;
      for (auto& b : o->behaviours) list.push_back(b.get());
      for (Behaviour* b : list) {
        if (b->destroyed_ || !b->enabled || !b->awoken_) continue;
        GameObject otherObject(this, other);
        Guarded(b, "OnTriggerEnter", [&] { b->OnTriggerEnter(otherObject); });
      }
    }
  }
}

// The first match in slot order wins when several active cameras are marked main.
GameObject World::MainCamera() const {
  for (uint32_t i = 1; i < slots_.size(); ++i) {
    const Object* o = slots_[i].object.get();
    if (o && o->camera && o->camera->isMain && ActiveInHierarchy(*o)) {
      return GameObject(const_cast<World*>(this), o->self);
    }
  }
  return {};
}

// On a screen narrower than narrowestAspect the view grows in height so that its width does not
// shrink further. With a field of view of 60, narrowestAspect 0.5625 and aspect 0.45, the tangent
// goes from 0.577 to 0.722, and 0.722 * 0.45 matches 0.577 * 0.5625.
float HalfHeightTangent(const Camera& camera, const Vec2& screenSize) {
  const float aspect = screenSize.x / std::max(1.0f, screenSize.y);
  const float t = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  return aspect < camera.narrowestAspect ? t * camera.narrowestAspect / aspect : t;
}

// The extra reach of the view at the top, and likewise at the bottom, at the given depth; 0 on
// screens at least as wide as narrowestAspect.
float EdgesBeyondNarrowest(const Camera& camera, const Vec2& screenSize, float depth) {
  const float nominal = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  return depth * (HalfHeightTangent(camera, screenSize) - nominal);
}

Mat4 CameraViewProjection(const Mat4& m, const Camera& camera, const Vec2& screenSize) {
  const Vec3 pos(m[3]);
  // The axes are normalised so that a scaled camera object does not scale the picture.
  const Vec3 right = glm::normalize(Vec3(m[0]));
  const Vec3 up = glm::normalize(Vec3(m[1]));
  const Vec3 fwd = glm::normalize(Vec3(m[2]));
  // View space: x right, y up, z forward (the camera looks along +z).
  Mat4 view(1);
  for (int c = 0; c < 3; ++c) {
    view[c][0] = right[c];
    view[c][1] = up[c];
    view[c][2] = fwd[c];
  }
  view[3][0] = -glm::dot(right, pos);
  view[3][1] = -glm::dot(up, pos);
  view[3][2] = -glm::dot(fwd, pos);
  const float aspect = screenSize.x / std::max(1.0f, screenSize.y);
  const float f = 1.0f / HalfHeightTangent(camera, screenSize);
  const float n = camera.nearClip;
  const float fa = camera.farClip;
  Mat4 proj(0);
  proj[0][0] = f / aspect;
  proj[1][1] = f;
  // Maps depth nearClip to -1 and farClip to 1 after the division by w, so the two must differ.
  proj[2][2] = (fa + n) / (fa - n);
  proj[3][2] = -2 * fa * n / (fa - n);
  proj[2][3] = 1;
  return proj * view;
}

std::optional<Vec2> ProjectToScreen(const Mat4& viewProjection, const Vec3& point,
                                    const Vec2& screenSize) {
  const Vec4 clip = viewProjection * Vec4(point, 1);
  // w is the distance in front of the camera; at or behind it the division would blow up or mirror
  // the point.
  if (clip.w <= 1e-6f) return std::nullopt;
  const Vec2 ndc(clip.x / clip.w, clip.y / clip.w);
  // Screen y runs down while ndc y runs up: on a 1080 x 1920 screen (0, 0.5) lands at (540, 480).
  // Points outside the view give coordinates off the screen, not nullopt.
  return Vec2((ndc.x + 1) * 0.5f * screenSize.x, (1 - ndc.y) * 0.5f * screenSize.y);
}

Mat4 World::ViewProjection() const {
  GameObject cam = MainCamera();
  if (!cam) return Mat4(1);
  const Object& o = *Get(cam.Id());
  return CameraViewProjection(WorldMatrix(o), *o.camera, input_.screenSize);
}

// Undoes ProjectToScreen: (540, 480) on a 1080 x 1920 screen gives nx = 0 and ny = 0.5. The ray
// starts at the camera's position, not at the near plane.
std::optional<Ray> World::ScreenPointToRay(const Vec2& screen) const {
  GameObject cam = MainCamera();
  if (!cam) return std::nullopt;
  const Object& o = *Get(cam.Id());
  const Mat4& m = WorldMatrix(o);
  const float aspect = input_.screenSize.x / std::max(1.0f, input_.screenSize.y);
  const float t = HalfHeightTangent(*o.camera, input_.screenSize);
  const float nx = 2 * screen.x / std::max(1.0f, input_.screenSize.x) - 1;
  const float ny = 1 - 2 * screen.y / std::max(1.0f, input_.screenSize.y);
  const Vec3 local(nx * t * aspect, ny * t, 1);
  const Vec3 dir =
      glm::normalize(glm::normalize(Vec3(m[0])) * local.x + glm::normalize(Vec3(m[1])) * local.y +
                     glm::normalize(Vec3(m[2])) * local.z);
  return Ray{Vec3(m[3]), dir};
}

std::optional<Vec2> World::WorldToScreen(const Vec3& point) const {
  GameObject cam = MainCamera();
  if (!cam) return std::nullopt;
  const Object& o = *Get(cam.Id());
  return ProjectToScreen(CameraViewProjection(WorldMatrix(o), *o.camera, input_.screenSize), point,
                         input_.screenSize);
}

}  // namespace eng
