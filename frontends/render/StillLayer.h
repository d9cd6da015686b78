// The still part of the picture kept from frame to frame: the sky, the board,
// the water, and the pieces, shadows, sprites and texts that stand still
// (Stillness), drawn once into a framebuffer of its own, the layer.
//
// A frame is drawn into a framebuffer that keeps the last frame's picture:
// the shown one itself where it keeps its pixels from frame to frame (an
// offscreen framebuffer, a window whose swaps preserve the back buffer), else
// a second framebuffer of ours, the work buffer. Where the last frame drew over
// the layer (what moved, and its rectangles only), the layer's colour and depth
// are copied back; then this frame's moving draws go on top, and the work
// buffer's colour, if there is one, is copied to the framebuffer that is shown.
// A software renderer spends most of a frame on the board's triangles and the
// pixels of the water and the clear; this costs a few small copies (and one
// copy of the colour through a work buffer).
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
  // `keepsPicture`: the framebuffer keeps its pixels from one frame to the
  // next, so frames are drawn straight into it, without a work buffer, where
  // its depth buffer is one the layer's can be copied to.
  bool Suits(GLuint framebuffer, bool keepsPicture);
  // This frame's use of the layer for what is still now. A frame drawn whole
  // is to be told with DrawnWhole.
  Use Plan(Key key);
  void DrawnWhole() {
    workKnown_ = false;
    last_ = Use::Whole;
  }
  // Draws from now on go into the layer, made at the key's size.
  void BeginRemake();
  // Makes the framebuffer drawn into show the layer where the last frame drew
  // over it, and binds it; `over` is where this frame will (StillPart::over).
  void BeginOver(const std::vector<ScreenBox>& over);
  // Copies the work buffer's colour, if frames go through one, to
  // `framebuffer` and binds it. False when the driver refused a copy: the
  // frame is to be drawn whole.
  bool Show(GLuint framebuffer);
  // Whether this frame went straight into the framebuffer shown, over the
  // layer: then whatever else is drawn into it afterwards is to be told with
  // DrawnOver, so that the next frame puts the layer back there too.
  bool DrawnStraight() const { return straight_ && last_ != Use::Whole && workKnown_; }
  void DrawnOver(const std::vector<ScreenBox>& boxes);

 private:
  struct Buffers {
    GLuint framebuffer = 0, colour = 0, depth = 0;
  };
  static Buffers Make(glm::ivec2 size, GLenum depthFormat);
  static void Release(Buffers& buffers);
  void Release();

  Key shown_;              // what the layer holds
  Key previous_;           // what was still in the last frame
  Use last_ = Use::Whole;  // what the last frame planned
  bool holds_ = false;
  Buffers layer_, work_;
  glm::ivec2 made_{0};  // the buffers' size
  // The framebuffer drawn into shows the layer but for these boxes (and their
  // pixels, x, y, width, height), unless it is not known to show it at all.
  std::vector<ScreenBox> overBoxes_;
  std::vector<glm::ivec4> drawnOver_;
  bool workKnown_ = false;
  bool copied_ = false;  // shown since the buffers were made
  bool refused_ = false;
  // The framebuffer Suits last looked at, and whether it suits.
  GLuint checked_ = 0;
  bool checkedKnown_ = false, suits_ = false, checkedKeeps_ = false;
  // Frames go straight into it (it keeps its pixels, and its depth buffer's
  // format is `depthFormat_`, the layer's).
  bool straight_ = false;
  GLenum depthFormat_ = GL_DEPTH_COMPONENT24;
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
