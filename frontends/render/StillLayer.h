// The still part of the picture kept from frame to frame: the sky, the board,
// the water, and the pieces, shadows, sprites and texts that stand still
// (Stillness), drawn once into a framebuffer of its own, the layer.
//
// A frame is drawn into a second framebuffer of ours, the work buffer, which
// keeps the last frame's picture. Where the last frame drew over the layer
// (what moved, and its rectangles only), the layer's colour and depth are
// copied back; then this frame's moving draws go on top, and the work buffer's
// colour is copied to the framebuffer that is shown. A software renderer spends
// most of a frame on the board's triangles and the pixels of the water and the
// clear; this costs a few small copies and one copy of the colour.
//
// The layer is remade when what it shows changes. While that changes frame
// after frame (a camera gliding, particles flying) the picture is drawn whole
// into the shown framebuffer and no layer is made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontends/render/GlState.h"
#include "frontends/render/Stillness.h"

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
    Whole,    // draw the whole picture into the shown framebuffer, no layer
    Remake,   // draw the still part into the layer, then draw over it
    PutBack,  // the layer shows what is still now: draw over it
  };

  StillLayer() = default;
  ~StillLayer();
  StillLayer(const StillLayer&) = delete;
  StillLayer& operator=(const StillLayer&) = delete;

  // Whether the layer's colour can be copied to `framebuffer` (bound): not when
  // it is multisampled (an antialiased canvas), nor once a copy was refused.
  bool Suits(GLuint framebuffer);
  // This frame's use of the layer for what is still now. A frame drawn whole
  // is to be told with DrawnWhole.
  Use Plan(Key key);
  void DrawnWhole() {
    workKnown_ = false;
    last_ = Use::Whole;
  }
  // Draws from now on go into the layer, made at the key's size.
  void BeginRemake();
  // Makes the work buffer show the layer where the last frame drew over it,
  // and binds it; `over` is where this frame will (StillPart::over).
  void BeginOver(const std::vector<ScreenBox>& over);
  // Copies the work buffer's colour to `framebuffer` and binds it. False when
  // the driver refused the copy: the frame is to be drawn whole.
  bool Show(GLuint framebuffer);

 private:
  struct Buffers {
    GLuint framebuffer = 0, colour = 0, depth = 0;
  };
  static Buffers Make(glm::ivec2 size);
  static void Release(Buffers& buffers);
  void Release();

  Key shown_;              // what the layer holds
  Key previous_;           // what was still in the last frame
  Use last_ = Use::Whole;  // what the last frame planned
  bool holds_ = false;
  Buffers layer_, work_;
  glm::ivec2 made_{0};  // the buffers' size
  // The work buffer shows the layer but for these rectangles (x, y, width,
  // height in pixels), unless it is not known to show it at all.
  std::vector<glm::ivec4> drawnOver_;
  bool workKnown_ = false;
  bool copied_ = false;  // shown since the buffers were made
  bool refused_ = false;
  // The framebuffer Suits last looked at, and whether it suits.
  GLuint checked_ = 0;
  bool checkedKnown_ = false, suits_ = false;
};

// Whether a GL renderer of this name (GL_RENDERER) is one of Mesa's that draw
// on the CPU, llvmpipe and softpipe, where a copy of the framebuffer is a copy
// of memory: there the layer pays for itself. A GPU draws the whole board in
// less time than the copies take, and the two framebuffers would cost its
// memory and bandwidth for nothing. A browser is never asked: WebGL names no
// renderer, and in Chromium drawing on the CPU (SwiftShader) the copies made
// a busy level's frames twice as long.
bool DrawsOnTheCpu(const std::string& renderer);

// The pixels of `boxes` in a framebuffer of `size`, overlapping ones joined:
// rectangles x, y, width, height.
std::vector<glm::ivec4> PixelRectangles(const std::vector<ScreenBox>& boxes, glm::ivec2 size);

}  // namespace rookery::render
