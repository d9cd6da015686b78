#include "DrawList.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <set>

#include "frontends/render/models/Materials.h"
#include "frontends/render/models/Models.h"

namespace rookery::render {
namespace {

constexpr float kBurstSeconds = 1.0f;
// Shared by the one-second bursts and the endless shower.
constexpr int kBurstParticles = 14;
constexpr float kSplashOpening = 2.2f;  // world units from the splash's middle
// The time one shower particle takes to fall its whole way before it starts again at the top.
constexpr float kShowerSeconds = 3.0f;
constexpr float kFlashSeconds = 0.9f;

// Models that lie on or under the floor, float as badges or fly as particles cast
// no blob shadow.
bool CastsShadow(const std::string& mesh) {
  // Built once, on the first call. A model not named here casts a shadow.
  static const std::set<std::string> none = {
      "floor",  "water",  "hole",        "marker", "kill",       "notkill", "sky",
      "arrow",  "portal", "portal_exit", "trap",   "guard_aura", "stars1",  "stars2",
      "stars3", "spark",  "shard",       "drop",   "cube",       "confetti"};
  return !none.contains(mesh);
}

// The fourth column of a matrix is its translation.
glm::vec3 Position(const glm::mat4& m) { return glm::vec3(m[3]); }

// How far a grown text may come to its box's edge or the picture's, as a share
// of the room between them.
constexpr float kMargin = 0.94f;

bool IsBox(const eng::Object& o) {
  if (!o.sprite || o.sprite->color.a < 0.5f) return false;
  const std::string& shape = o.sprite->sprite;
  return shape == "panel" || shape == "quad" || shape == "circle";
}

// Whether the point (in world space) lies inside the object's sprite.
bool Holds(const eng::World& world, const eng::Object& box, const glm::vec3& point) {
  const glm::vec2 at(glm::inverse(world.WorldMatrix(box)) * glm::vec4(point, 1.0f));
  const glm::vec2 half = box.sprite->size * 0.5f;
  return std::abs(at.x) < half.x && std::abs(at.y) < half.y;
}

// The box a text stands on: the nearest box-like sprite at or above its object
// that holds the text's origin, or one drawn beneath the text beside that
// object (a button's face under its label); of those, the one drawn last.
const eng::Object* BoxUnder(const eng::World& world, const eng::Object& text) {
  const glm::vec3 origin = Position(world.WorldMatrix(text));
  const int order = text.text3d   ? text.text3d->sortingOrder
                    : text.uiText ? text.uiText->sortingOrder
                                  : 0;
  for (const eng::Object* o = &text; o; o = world.Get(o->parent)) {
    const eng::Object* best = IsBox(*o) && Holds(world, *o, origin) ? o : nullptr;
    for (const eng::ObjectId id : o->children) {
      const eng::Object* c = world.Get(id);
      if (!c || c == &text || !IsBox(*c) || c->sprite->sortingOrder >= order ||
          !world.ActiveInHierarchy(*c) || !Holds(world, *c, origin))
        continue;
      if (!best || c->sprite->sortingOrder >= best->sprite->sortingOrder) best = c;
    }
    if (best) return best;
    // A box above that leaves the text out: the text stands on what is behind.
    if (IsBox(*o)) return nullptr;
  }
  return nullptr;
}

}  // namespace

// A button's press box or a board block, in the picture, for growing texts
// to keep off.
void DrawList::KeepOff(const eng::World& world, const eng::Object& o,
                       const glm::mat4& viewProjection) {
  glm::vec3 low, high;
  if ((o.button || o.tag == "Button") && !o.colliders.empty()) {
    const eng::BoxCollider& box = o.colliders.front();
    low = box.center - glm::vec3(glm::vec2(box.size) * 0.5f, 0.0f);
    high = box.center + glm::vec3(glm::vec2(box.size) * 0.5f, 0.0f);
  } else if (const Mesh* mesh =
                 o.mesh && IsBoardModel(o.mesh->mesh) ? FindModel(o.mesh->mesh) : nullptr) {
    low = mesh->boundsMin;
    high = mesh->boundsMax;
  } else {
    return;
  }
  glm::vec4 rect(1e9f, 1e9f, -1e9f, -1e9f);
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z);
    const glm::vec4 at = viewProjection * world.WorldMatrix(o) * glm::vec4(corner, 1.0f);
    if (at.w <= 0.0f) return;
    const glm::vec2 ndc = glm::vec2(at) / at.w;
    rect = {std::min(rect.x, ndc.x), std::min(rect.y, ndc.y), std::max(rect.z, ndc.x),
            std::max(rect.w, ndc.y)};
  }
  keepOff_.push_back(rect);
}

// Grown by the look's scale as far as the box the text stands on leaves room
// (or, on no box, the picture), and never below the size it was made at.
float DrawList::ShownSize(const eng::World& world, const eng::Object& object, float size,
                          const std::string& text, eng::TextAnchor anchor,
                          const glm::mat4& viewProjection) const {
  const float wanted = size * look_.textScale;
  if (wanted <= size || !font_ || text.empty()) return size;
  glm::vec2 low(0.0f), high(0.0f);  // the glyphs' bounds at a line height of one
  for (const GlyphQuad& q : font_->Layout(text, anchor)) {
    low = glm::min(low, q.min);
    high = glm::max(high, q.max);
  }
  const glm::vec2 corners[] = {low, high, {low.x, high.y}, {high.x, low.y}};
  const glm::mat4 matrix = world.WorldMatrix(object);
  if (const eng::Object* box = BoxUnder(world, object)) {
    // In the box's plane: the text's origin and where each corner lies from it
    // for each unit of line height.
    const glm::mat4 toBox = glm::inverse(world.WorldMatrix(*box)) * matrix;
    const glm::vec2 origin(toBox[3]);
    const glm::vec2 half = box->sprite->size * 0.5f * kMargin;
    float room = wanted;
    for (const glm::vec2 c : corners) {
      const glm::vec2 along(toBox * glm::vec4(c, 0.0f, 0.0f));
      for (int k = 0; k < 2; ++k) {
        if (along[k] > 1e-6f) room = std::min(room, (half[k] - origin[k]) / along[k]);
        if (along[k] < -1e-6f) room = std::min(room, (-half[k] - origin[k]) / along[k]);
      }
    }
    return std::max(size, room);
  }
  // On no box: as large as keeps every corner in the picture and the text
  // off every button it was clear of.
  auto rectAt = [&](float s) {
    glm::vec4 rect(1e9f, 1e9f, -1e9f, -1e9f);
    for (const glm::vec2 c : corners) {
      const glm::vec4 at = viewProjection * matrix * glm::vec4(c * s, 0.0f, 1.0f);
      const glm::vec2 ndc = glm::vec2(at) / std::max(at.w, 1e-6f);
      rect = {std::min(rect.x, ndc.x), std::min(rect.y, ndc.y), std::max(rect.z, ndc.x),
              std::max(rect.w, ndc.y)};
    }
    return rect;
  };
  auto overlap = [](const glm::vec4& a, const glm::vec4& b) {
    return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
  };
  const glm::vec4 own = rectAt(size);
  auto fits = [&](float s) {
    const glm::vec4 rect = rectAt(s);
    if (std::max(std::abs(rect.x), std::abs(rect.z)) > kMargin ||
        std::max(std::abs(rect.y), std::abs(rect.w)) > kMargin)
      return false;
    for (const glm::vec4& other : keepOff_)
      if (overlap(rect, other) && !overlap(own, other)) return false;
    return true;
  };
  if (fits(wanted)) return wanted;
  float shown = size;
  for (float step = (wanted - size) * 0.5f; step > size * 0.01f; step *= 0.5f)
    if (fits(shown + step)) shown += step;
  return shown;
}

// In high contrast, legible against the box the text stands on (laid over the
// sky when it is see-through), or against the sky.
eng::Color DrawList::ShownColour(const eng::World& world, const eng::Object& object,
                                 const eng::Color& colour, const eng::Color& sky) const {
  if (!look_.highContrast) return colour;
  const eng::Object* box = BoxUnder(world, object);
  return Legible(colour, box ? Over(box->sprite->color, sky) : Over(sky, sky));
}

bool IsBoardModel(const std::string& mesh) { return mesh == "floor" || mesh == "wall"; }

// Returns the matrix to draw with and leaves the object itself as it is. The extra transforms are
// multiplied on the right, so they act along the object's own axes and inside its scale. A
// disabled animation or another clip gives back the matrix unchanged.
glm::mat4 DrawList::Animated(const eng::Object& object, const glm::mat4& world, double time,
                             float dt) {
  if (!object.animation || !object.animation->enabled) return world;
  const std::string& clip = object.animation->clip;
  Motion& motion = motion_[object.self];
  if (clip == "roll") {
    // The angle is summed from frame to frame and not taken from the time, so an object whose
    // animation is switched off and on again while it stays active goes on from where it had got
    // to. At 60 frames a second a step is about 6.7 degrees.
    motion.angle += 400.0f * dt;
    return world * glm::rotate(glm::mat4(1.0f), glm::radians(motion.angle), glm::vec3(1, 0, 0));
  }
  if (clip == "spin") {
    // One full turn in four seconds.
    motion.angle += 90.0f * dt;
    return world * glm::rotate(glm::mat4(1.0f), glm::radians(motion.angle), glm::vec3(0, 1, 0));
  }
  // Needs no stored state: the height comes straight from the game time, so objects with this clip
  // move in step, 0.3 up and down about every 2.5 seconds.
  if (clip == "bob")
    return glm::translate(world,
                          glm::vec3(0.0f, 0.3f * static_cast<float>(std::sin(time * 2.5)), 0.0f));
  // The scale swings between 0.92 and 1.08.
  if (clip == "pulse")
    return glm::scale(world, glm::vec3(1.0f + 0.08f * static_cast<float>(std::sin(time * 5.0))));
  return world;
}

// Replaces the object's mesh by particles whose places are worked out afresh from the age, so no
// particle is stored. The caller must have made sure that the object has both a mesh and an
// animation.
void DrawList::AddBurst(const eng::Object& object, const glm::mat4& matrix, double time,
                        Frame& frame) {
  Motion& motion = motion_[object.self];
  // A negative time means not seen yet; the first frame that draws the object starts its clock.
  if (motion.bornAt < 0.0) motion.bornAt = time;
  const float age = static_cast<float>(time - motion.bornAt);
  const std::string& clip = object.animation->clip;
  if (clip == "shower") return AddShower(object, matrix, age, frame);
  if (age > kBurstSeconds) return;
  // Used as a scale below: particles shrink to nothing and do not turn transparent. At 0.25 s they
  // are at three quarters of their size.
  const float fade = 1.0f - age / kBurstSeconds;
  for (int i = 0; i < kBurstParticles; ++i) {
    // Even steps round the circle, pushed on by 0, 0.7 or 1.4 radians in turn, so that the ring
    // looks irregular yet is the same in each frame.
    const float a =
        6.2831853f * static_cast<float>(i) / kBurstParticles + 0.7f * static_cast<float>(i % 3);
    // 6, 9, 12 or 15 units a second.
    const float speed = 6.0f + 3.0f * static_cast<float>(i % 4);
    glm::vec3 offset(std::cos(a) * speed * age, 0.0f, std::sin(a) * speed * age);
    if (clip == "rise" || clip == "splash") {
      offset = offset * 0.3f + glm::vec3(0.0f, 6.0f * age + 0.5f * static_cast<float>(i % 5), 0.0f);
      // A splash opens around the middle, where the knight went down, so
      // that he still shows through it.
      if (clip == "splash") offset += kSplashOpening * glm::vec3(std::cos(a), 0.0f, std::sin(a));
    } else if (clip == "rain") {
      // Starts 12 to 14 units up and falls 14 in the second, ending between 2 below the object and
      // level with it.
      offset = glm::vec3(std::cos(a) * (2.0f + i % 5), 12.0f - 14.0f * age + (i % 3),
                         std::sin(a) * (2.0f + i % 4));
    } else {
      // A throw under gravity: it starts at 0.5, peaks near 2.2 after 0.375 s and ends 2.5 below
      // the object.
      offset.y = 9.0f * age - 12.0f * age * age + 0.5f;
    }
    DrawItem item;
    item.kind = DrawKind::Mesh;
    item.object = object.self;
    item.mesh = object.mesh->mesh;
    item.material = object.mesh->material;
    // Of the object's matrix only the position and the length of the X axis are used, so its
    // rotation does not tilt the burst.
    item.world = glm::translate(glm::mat4(1.0f), Position(matrix) + offset) *
                 glm::rotate(glm::mat4(1.0f), age * 9.0f + static_cast<float>(i),
                             glm::vec3(0.3f, 1.0f, 0.5f)) *
                 glm::scale(glm::mat4(1.0f), glm::vec3(fade) * glm::length(glm::vec3(matrix[0])));
    frame.opaque.push_back(item);
  }
}

// A "flash" sprite fades out over its first moments on screen.
float DrawList::Flash(const eng::Object& object, double time) {
  if (!object.animation || !object.animation->enabled || object.animation->clip != "flash")
    return 1.0f;
  Motion& motion = motion_[object.self];
  if (motion.bornAt < 0.0) motion.bornAt = time;
  // Half of the colour's alpha is left after 0.45 s, and the clamp keeps it at nothing from 0.9 s
  // on.
  return std::max(0.0f, 1.0f - static_cast<float>(time - motion.bornAt) / kFlashSeconds);
}

// Particles falling without end along the object's own down axis, each on
// its own beat so that the shower never thins out.
void DrawList::AddShower(const eng::Object& object, const glm::mat4& matrix, float age,
                         Frame& frame) {
  const float scale = glm::length(glm::vec3(matrix[0]));
  // Dividing out the scale leaves the rotation. This takes the scale to be the same on the three
  // axes and not zero.
  const glm::mat3 axes = glm::mat3(matrix) / scale;
  for (int i = 0; i < kBurstParticles; ++i) {
    // Each particle is 0.29 s ahead of the one before and wraps at three seconds: at age 0, number
    // 10 is at 2.9 and number 11 at 0.19.
    const float t = std::fmod(age + 0.29f * static_cast<float>(i), kShowerSeconds);
    const float a = 2.3f * static_cast<float>(i);
    // Falls from 6.5 to -5.5 along the object's Y axis. The offset is in world units, as the axes
    // have lost their scale.
    const glm::vec3 offset(0.6f * std::cos(a) * static_cast<float>(1 + i % 3),
                           6.5f - 12.0f * t / kShowerSeconds, 0.4f * std::sin(a));
    DrawItem item;
    item.kind = DrawKind::Mesh;
    item.object = object.self;
    item.mesh = object.mesh->mesh;
    item.material = object.mesh->material;
    item.world = glm::translate(glm::mat4(1.0f), Position(matrix) + axes * offset) *
                 glm::mat4(axes) *
                 glm::rotate(glm::mat4(1.0f), 4.0f * t + static_cast<float>(i),
                             glm::vec3(0.3f, 1.0f, 0.5f)) *
                 glm::scale(glm::mat4(1.0f), glm::vec3(scale));
    frame.opaque.push_back(item);
  }
}

void DrawList::AddMesh(const eng::Object& object, const glm::mat4& matrix, Frame& frame) {
  const Material* material = FindMaterial(object.mesh->material);
  DrawItem item;
  item.kind = DrawKind::Mesh;
  item.object = object.self;
  item.world = matrix;
  item.mesh = object.mesh->mesh;
  item.material = object.mesh->material;
  item.sortingOrder = object.mesh->sortingOrder;
  item.distance = glm::distance(Position(matrix), frame.cameraPosition);
  if (material && material->alpha < 1.0f) {
    frame.transparent.push_back(item);
  } else if (IsBoardModel(item.mesh)) {
    frame.board.push_back(item);
  } else if (item.mesh == "water") {
    frame.underneath.push_back(item);
  } else {
    frame.opaque.push_back(item);
  }
  const Mesh* mesh = FindModel(item.mesh);
  if (mesh && CastsShadow(item.mesh)) {
    const glm::vec3 at = Position(matrix);
    const glm::vec3 extent =
        (mesh->boundsMax - mesh->boundsMin) * glm::length(glm::vec3(matrix[0]));
    if (at.y > -1.0f && at.y < 8.0f) {
      frame.shadows.push_back(
          {{at.x, 0.03f, at.z, 0.42f * std::max(extent.x, extent.z)}, object.self});
    }
  }
}

// The rectangle of the nearest scroll view above the object (its first box
// collider is the view), projected into the picture.
std::optional<glm::vec4> DrawList::ClipOf(const eng::World& world, const eng::Object& object,
                                          const glm::mat4& viewProjection) {
  // The search begins at the parent, so a scroll view does not clip its own drawing.
  const eng::Object* parent = world.Get(object.parent);
  if (!parent) return std::nullopt;
  // A stored "no clip" is an answer too, so siblings do not climb the hierarchy again.
  if (auto known = clips_.find(parent->self); known != clips_.end()) return known->second;
  std::optional<glm::vec4> clip;
  if (parent->scroll && !parent->colliders.empty()) {
    const eng::BoxCollider& box = parent->colliders.front();
    // Starts inside out, so that the first corner sets all four sides.
    glm::vec4 rect(1e9f, 1e9f, -1e9f, -1e9f);
    for (const glm::vec2 corner : {glm::vec2(-0.5f), glm::vec2(0.5f)}) {
      const glm::vec3 local = box.center + glm::vec3(corner * glm::vec2(box.size), 0.0f);
      const glm::vec4 at = viewProjection * world.WorldMatrix(*parent) * glm::vec4(local, 1.0f);
      // The perspective divide brings the corner to normalised device coordinates.
      const glm::vec2 ndc = glm::vec2(at) / at.w;
      rect = {std::min(rect.x, ndc.x), std::min(rect.y, ndc.y), std::max(rect.z, ndc.x),
              std::max(rect.w, ndc.y)};
    }
    clip = rect;
  } else {
    // Climbs until a scroll view or the root is met. The nearest view wins; it is not intersected
    // with one further up.
    clip = ClipOf(world, *parent, viewProjection);
  }
  clips_[parent->self] = clip;
  return clip;
}

Frame DrawList::Gather(const eng::World& world) {
  Frame frame;
  const double time = world.Time();
  const float dt = static_cast<float>(std::max(0.0, time - lastTime_));
  lastTime_ = time;
  if (eng::GameObject camera = world.MainCamera()) {
    const eng::Object& o = *world.Get(camera.Id());
    frame.hasCamera = true;
    frame.viewProjection = world.ViewProjection();
    frame.cameraPosition = Position(world.WorldMatrix(o));
    frame.background = look_.highContrast ? Look::kHighContrastSky : o.camera->background;
  }
  keepOff_.clear();
  for (const eng::GameObject& handle : world.AllObjects()) {
    const eng::Object* o = look_.textScale > 1.0f ? world.Get(handle.Id()) : nullptr;
    if (o && world.ActiveInHierarchy(*o)) KeepOff(world, *o, frame.viewProjection);
  }
  std::unordered_map<eng::ObjectId, Motion> alive;
  clips_.clear();
  for (const eng::GameObject& handle : world.AllObjects()) {
    const eng::Object* object = world.Get(handle.Id());
    if (!object || !world.ActiveInHierarchy(*object)) continue;
    const glm::mat4 matrix = Animated(*object, world.WorldMatrix(*object), time, dt);
    const size_t opaqueBefore = frame.opaque.size(), transparentBefore = frame.transparent.size();
    const size_t boardBefore = frame.board.size(), underneathBefore = frame.underneath.size();
    if (object->mesh) {
      const std::string clip = object->animation ? object->animation->clip : "";
      if (clip == "burst" || clip == "rise" || clip == "splash" || clip == "rain" ||
          clip == "shower") {
        AddBurst(*object, matrix, time, frame);
      } else {
        AddMesh(*object, matrix, frame);
      }
    }
    auto flat = [&](DrawKind kind) {
      DrawItem item;
      item.kind = kind;
      item.object = object->self;
      item.world = matrix;
      item.distance = glm::distance(Position(matrix), frame.cameraPosition);
      return item;
    };
    // A sprite faded out entirely (the level's opening fade, once it is over)
    // would still cover its pixels; it is left out rather than blended as nothing.
    if (object->sprite && object->sprite->color.a * Flash(*object, time) > 0.0f) {
      DrawItem item = flat(DrawKind::Sprite);
      item.shape = object->sprite->sprite;
      item.size = object->sprite->size;
      item.colour = object->sprite->color;
      item.colour.a *= Flash(*object, time);
      item.sortingOrder = object->sprite->sortingOrder;
      frame.transparent.push_back(item);
    }
    // 3D texts and interface texts draw alike; only the latter belong to the interface.
    auto text = [&](const auto& t, bool interface) {
      DrawItem item = flat(DrawKind::Text);
      item.text = t.text;
      item.colour = ShownColour(world, *object, t.color, frame.background);
      item.textSize = ShownSize(world, *object, t.size, t.text, t.anchor, frame.viewProjection);
      item.anchor = t.anchor;
      item.sortingOrder = t.sortingOrder;
      item.interface = interface;
      frame.transparent.push_back(item);
    };
    if (object->text3d) text(*object->text3d, false);
    if (object->uiText) text(*object->uiText, true);
    if (const auto clip = ClipOf(world, *object, frame.viewProjection)) {
      // Clipped pieces are drawn one by one, never merged into the board.
      auto unmerge = [&](std::vector<DrawItem>& from, size_t before) {
        frame.opaque.insert(frame.opaque.end(), from.begin() + static_cast<long>(before),
                            from.end());
        from.resize(before);
      };
      unmerge(frame.board, boardBefore);
      unmerge(frame.underneath, underneathBefore);
      for (size_t i = opaqueBefore; i < frame.opaque.size(); ++i) frame.opaque[i].clip = clip;
      for (size_t i = transparentBefore; i < frame.transparent.size(); ++i)
        frame.transparent[i].clip = clip;
    }
    if (auto found = motion_.find(object->self); found != motion_.end()) alive.insert(*found);
  }
  // Objects that are gone take their animation state with them.
  motion_.swap(alive);
  std::stable_sort(frame.opaque.begin(), frame.opaque.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
  // Back to front by sorting order, then by distance in steps of a tenth of a unit
  // so that a label on its panel keeps the scene order (children after parents).
  std::stable_sort(frame.transparent.begin(), frame.transparent.end(),
                   [](const DrawItem& a, const DrawItem& b) {
                     if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
                     return std::round(a.distance * 10.0f) > std::round(b.distance * 10.0f);
                   });
  return frame;
}

}  // namespace rookery::render
