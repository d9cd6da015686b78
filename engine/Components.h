#pragma once
// Data components that objects may carry. They hold plain values; the engine's
// systems (physics, interface, audio) and the renderer read them. Each one
// compares by value, so that a copy of an object can be checked whole.
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace eng {

// A box in the object's own coordinates.
struct BoxCollider {
  Vec3 center{0};
  Vec3 size{1};
  bool isTrigger = false;  // takes part in contact events
  bool enabled = true;
  bool operator==(const BoxCollider&) const = default;
};

struct MeshRenderer {
  std::string mesh;      // model name the renderer knows
  std::string material;  // material (palette) name
  int sortingOrder = 0;
  bool operator==(const MeshRenderer&) const = default;
};

// A flat coloured quad (fades, rings, panels, icons), in the object's X-Y plane.
struct SpriteRenderer {
  std::string sprite;  // shape name: "quad", "circle", "ring", ...
  Color color{1, 1, 1, 1};
  Vec2 size{1, 1};
  int sortingOrder = 0;
  bool operator==(const SpriteRenderer&) const = default;
};

enum class TextAnchor { Center, Left, Right };

// Text drawn in the scene, in the object's X-Y plane.
struct TextMesh {
  std::string text;
  Color color{1, 1, 1, 1};
  float size = 1;  // height of a line in world units
  TextAnchor anchor = TextAnchor::Center;
  int sortingOrder = 0;
  bool operator==(const TextMesh&) const = default;
};

// Text on an interface canvas; drawn like TextMesh but belongs to the interface.
struct UIText {
  std::string text;
  Color color{1, 1, 1, 1};
  float size = 1;
  TextAnchor anchor = TextAnchor::Center;
  int sortingOrder = 0;
  bool operator==(const UIText&) const = default;
};

// What a button's click calls: a method registered on a behaviour type, on the
// first behaviour of that type on `target`, with `argument` as its object argument.
struct ClickBinding {
  ObjectId target;
  std::string behaviour;
  std::string method;
  ObjectId argument;
  bool operator==(const ClickBinding&) const = default;
};

// An interface button. The press area is the object's first collider. A click
// on it while it is not interactable calls `onRefused` instead, so that the
// screen can say why nothing happens.
struct UIButton {
  bool interactable = true;
  ClickBinding onClick;
  ClickBinding onRefused;
  bool operator==(const UIButton&) const = default;
};

// A vertical scrolling view: dragging the pointer inside the object's first
// collider moves `content` along its local Y between `minY` and `maxY`.
struct ScrollRect {
  ObjectId content;
  float minY = 0;
  float maxY = 0;
  float unitsPerPixel = 0.01f;
  bool operator==(const ScrollRect&) const = default;
};

struct AudioSource {
  std::string clip;
  int playCount = 0;  // how often Play() was called
  bool operator==(const AudioSource&) const = default;
};

struct Animation {
  std::string clip;
  bool enabled = false;
  bool operator==(const Animation&) const = default;
};

// A perspective camera looking along the object's forward axis.
struct Camera {
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  bool isMain = true;
  Color background{0.1f, 0.2f, 0.3f, 1};
  // Screens narrower than this width:height keep the horizontal field they
  // would have at it, so a taller screen shows more above and below instead of
  // less beside (zero: the vertical field holds on every shape).
  float narrowestAspect = 0;
  bool operator==(const Camera&) const = default;
};

}  // namespace eng
