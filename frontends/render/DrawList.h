// What one frame shows, gathered from the world without touching GL: every mesh,
// sprite and text of the active objects with its world matrix, sorted into the
// order the renderer draws them. Keeps the visual state of animations (a rolling
// barrel's angle, a particle burst's age) from frame to frame.
//
// Animation clips the renderer plays (on the object's own drawing, visual only):
//   "roll"   turns about the object's X axis while enabled (the barrel's model)
//   "spin"   turns about Y while enabled (portals, pick-ups)
//   "bob"    floats up and down while enabled
//   "pulse"  swells and shrinks while enabled
//   "burst"  the object's mesh is drawn as particles flying out and falling for
//            one second from the first frame the object is seen ("rise" floats
//            them up instead, "splash" floats them up from a ring around the
//            middle, "rain" drops them from above); the object itself is
//            removed by the game when its effect is over
//   "shower" the object's mesh is drawn as particles falling down its own axes,
//            over and over while it lasts (confetti)
//   "flash"  a sprite fades from its colour to nothing over 0.9 seconds from the
//            first frame it is seen
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/World.h"
#include "frontends/render/FontAtlas.h"
#include "frontends/render/Look.h"

namespace rookery::render {

enum class DrawKind { Mesh, Sprite, Text };

struct DrawItem {
  DrawKind kind = DrawKind::Mesh;
  glm::mat4 world{1.0f};
  eng::ObjectId object;
  std::string mesh;         // model name (Mesh)
  std::string material;     // material name (Mesh)
  std::string shape;        // sprite shape (Sprite)
  glm::vec2 size{1.0f};     // sprite size (Sprite)
  eng::Color colour{1.0f};  // sprite or text colour
  std::string text;         // Text
  float textSize = 1.0f;    // line height in world units (Text)
  eng::TextAnchor anchor = eng::TextAnchor::Center;
  int sortingOrder = 0;
  float distance = 0.0f;   // from the camera, for sorting see-through items
  bool interface = false;  // an interface text (UIText)
  // Inside a scroll view: the view's rectangle in the picture's normalised device
  // coordinates (left, bottom, right, top); nothing outside it is drawn.
  std::optional<glm::vec4> clip;
};

// A soft round shadow on the floor under an object's mesh.
struct Shadow {
  glm::vec4 spot{0.0f};  // world x, y, z and radius
  eng::ObjectId object;
};

struct Frame {
  bool hasCamera = false;
  glm::mat4 viewProjection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  eng::Color background{0.18f, 0.56f, 0.79f, 1.0f};
  std::vector<DrawItem> opaque;       // meshes with opaque materials, nearest first
  std::vector<DrawItem> board;        // floor blocks and walls (IsBoardModel), scene order
  std::vector<DrawItem> underneath;   // sheets under everything (the water)
  std::vector<DrawItem> transparent;  // sprites, texts and see-through meshes, back to front
  std::vector<Shadow> shadows;
};

// Models of the board that stay where the level puts them.
bool IsBoardModel(const std::string& mesh);

class DrawList {
 public:
  // Without a font a text keeps its own size whatever the look asks.
  explicit DrawList(const FontAtlas* font = nullptr) : font_(font) {}
  void SetLook(const Look& look) { look_ = look; }

  // Gathers the frame. The world's input screen size must already be the size of
  // the area drawn into, so that the camera's aspect matches it.
  Frame Gather(const eng::World& world);

 private:
  struct Motion {
    float angle = 0.0f;    // accumulated turn of "roll" and "spin", degrees
    double bornAt = -1.0;  // game time the object was first seen ("burst")
  };

  glm::mat4 Animated(const eng::Object& object, const glm::mat4& world, double time, float dt);
  void AddMesh(const eng::Object& object, const glm::mat4& matrix, Frame& frame);
  void AddBurst(const eng::Object& object, const glm::mat4& matrix, double time, Frame& frame);
  float Flash(const eng::Object& object, double time);
  void AddShower(const eng::Object& object, const glm::mat4& matrix, float age, Frame& frame);
  std::optional<glm::vec4> ClipOf(const eng::World& world, const eng::Object& object,
                                  const glm::mat4& viewProjection);
  void KeepOff(const eng::World& world, const eng::Object& object, const glm::mat4& viewProjection);
  float ShownSize(const eng::World& world, const eng::Object& object, float size,
                  const std::string& text, eng::TextAnchor anchor,
                  const glm::mat4& viewProjection) const;
  eng::Color ShownColour(const eng::World& world, const eng::Object& object,
                         const eng::Color& colour, const eng::Color& sky) const;

  const FontAtlas* font_;
  Look look_;
  // While texts grow: this frame's button press boxes and board blocks in
  // normalised device coordinates (left, bottom, right, top), which a text on
  // no box keeps off.
  std::vector<glm::vec4> keepOff_;

  std::unordered_map<eng::ObjectId, Motion> motion_;
  std::unordered_map<eng::ObjectId, std::optional<glm::vec4>> clips_;  // this frame's, by object
  double lastTime_ = 0.0;
};

}  // namespace rookery::render
