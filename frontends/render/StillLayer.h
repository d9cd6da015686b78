// The still part of the picture kept from frame to frame: the sky, the board,
// the water and the pieces that stand still (Stillness), drawn once into a
// framebuffer of its own. Each frame copies its colour and depth over the
// framebuffer drawn into, in place of the clear and of drawing all that again,
// and then only what moves and the see-through items are drawn. A software
// renderer spends most of a frame on the board's triangles and the pixels of
// the water; the two copies cost about what the clear does.
//
// The layer is remade when what it shows changes. While that changes frame
// after frame (a camera gliding, a level's pieces taking their places) the
// picture is drawn as a whole and no layer is made.
#pragma once

#include <cstdint>
#include <string>

#include "frontends/render/GlState.h"

namespace rookery::render {

class StillLayer {
 public:
  // What the layer would show, so that two frames' can be compared: the
  // framebuffer's size, the view, the sky, the merged board and the rest of
  // the still part (StillPart's signature).
  struct Key {
    glm::ivec2 size{0};
    glm::mat4 viewProjection{1.0f};
    glm::vec4 sky{0.0f};
    uint64_t board = 0;  // the merged board's version (StaticBatch)
    std::string still;
    bool operator==(const Key&) const = default;
  };

  enum class Use {
    Whole,    // draw the whole picture, no layer
    Remake,   // draw the still part into the layer, then put it back
    PutBack,  // the layer shows what is still now: put it back
  };

  StillLayer() = default;
  ~StillLayer();
  StillLayer(const StillLayer&) = delete;
  StillLayer& operator=(const StillLayer&) = delete;

  // This frame's use of the layer for what is still now.
  Use Plan(Key key);
  // Draws from now on go into the layer, made at the key's size with the depth
  // format of the framebuffer that Suits accepted, as copying depth needs.
  void BeginRemake();
  // Draws go to `framebuffer` again.
  void EndRemake(GLuint framebuffer);
  // Copies the layer's colour and depth over `framebuffer`, and binds it.
  // False when the driver refused the copy: the frame is to be drawn whole.
  bool PutBack(GLuint framebuffer);

  // Whether a layer can be copied over `framebuffer` (bound): not when it is
  // multisampled (an antialiased canvas) or has no depth buffer, nor once a
  // copy was refused.
  bool Suits(GLuint framebuffer);

 private:
  void Release();

  Key shown_;     // what the layer holds
  Key previous_;  // what was still in the last frame
  bool holds_ = false;
  GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
  glm::ivec2 made_{0};  // the buffers' size
  GLenum depthFormat_ = 0;
  bool copied_ = false;  // copied back since the buffers were made
  bool refused_ = false;
  // The framebuffer Suits last looked at, and its depth format (0: unsuited).
  GLuint checked_ = 0;
  bool checkedKnown_ = false;
  GLenum targetDepth_ = 0;
};

}  // namespace rookery::render
