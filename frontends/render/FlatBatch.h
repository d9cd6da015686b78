// Flat things drawn many to a call: blob shadows, sprites (quads, circles, rings,
// rounded panels, a padlock, a star, a striped band) and texts. Each is turned into triangles on
// the CPU, in the space of the pass (the world, or the overlay's pixels), and a run of them in
// drawing order goes to the GPU as one vertex buffer and one draw.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "frontends/render/FontAtlas.h"
#include "frontends/render/GlState.h"

namespace rookery::render {

// What the flat program's fragment shader draws; sprite shapes come first.
enum class FlatShape {
  Quad = 0,
  Circle = 1,
  Ring = 2,
  Panel = 3,
  Speaker = 4,
  SpeakerMuted = 5,
  Text = 6,
  Shadow = 7,
  Lock = 8,
  Star = 9,
  Stripes = 10
};

FlatShape SpriteShape(const std::string& name);

class FlatBatch {
 public:
  FlatBatch();
  ~FlatBatch();
  FlatBatch(const FlatBatch&) = delete;
  FlatBatch& operator=(const FlatBatch&) = delete;

  // A sprite of `size` centred on the origin of `world`'s X-Y plane.
  void AddSprite(const glm::mat4& world, glm::vec2 size, const glm::vec4& colour, FlatShape shape);
  // Glyph quads laid out in `model`'s X-Y plane.
  void AddText(const glm::mat4& model, const std::vector<GlyphQuad>& quads,
               const glm::vec4& colour);
  // A soft round shadow on the floor: world x, y, z and radius.
  void AddShadow(const glm::vec4& shadow);
  // Draws what was added with the program bound now, then starts empty.
  void Flush(GlState& gl);

 private:
  struct Vertex {
    glm::vec3 position;
    glm::vec2 local;  // point in the sprite, atlas position or shadow corner
    glm::vec4 colour;
    glm::vec3 shape;  // shape code, sprite size
  };
  void AddQuad(const Vertex (&corners)[4]);

  std::vector<Vertex> vertices_;
  GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace rookery::render
