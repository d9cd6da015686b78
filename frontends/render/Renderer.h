// The renderer: draws the world's active scene with OpenGL ES 3 / WebGL 2. Meshes
// come from the procedural models, text from the baked distance-field font.
//
// The scene is framed for a phone held upright: the picture is the whole
// drawable area up to 3:4, centred in a wider one, where the camera's view
// simply goes on beyond the picture. The scenes' cameras keep the field of a
// 9:16 screen across on a taller one, so a tall phone sees more above and below
// (and a level spreads its board and bars over that height). Front-ends give
// the world's input the size of that picture and pointer positions inside it
// (PortraitViewport).
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/World.h"
#include "frontends/render/DrawList.h"
#include "frontends/render/FlatBatch.h"
#include "frontends/render/FontAtlas.h"
#include "frontends/render/Gl.h"
#include "frontends/render/GlState.h"
#include "frontends/render/GpuMesh.h"
#include "frontends/render/Look.h"
#include "frontends/render/Overlay.h"
#include "frontends/render/StaticBatch.h"

namespace rookery::render {

struct Viewport {
  int x = 0, y = 0, width = 1, height = 1;  // GL viewport (origin bottom left)
  // Pointer position in the framebuffer (origin top left) to the picture's pixels.
  glm::vec2 ToPicture(glm::vec2 framebufferPoint, glm::ivec2 framebuffer) const;
  glm::vec2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
  // The whole framebuffer in the picture's pixels: left, top, right, bottom.
  glm::vec4 Screen(glm::ivec2 framebuffer) const;
};

// The centred picture inside a framebuffer of the given size: all of it, but
// no wider than 3:4.
Viewport PortraitViewport(glm::ivec2 framebuffer);

// The font's metrics and atlas image, read without GL, so any thread may read
// them ahead of the renderer.
struct FontFiles {
  FontAtlas metrics;
  std::vector<unsigned char> pixels;  // one byte a pixel, rows top down
  int width = 0, height = 0;
  // Reads fonts/font.json and fonts/font.png of the content; throws
  // std::runtime_error naming the file on failure.
  static FontFiles Read(const eng::ContentSource& content);
  // The same from the content folder `contentDir`.
  static FontFiles Read(const std::string& contentDir);
};

class Renderer {
 public:
  // Needs a current GL ES 3 context; reads the font (see FontFiles::Read).
  explicit Renderer(const std::string& contentDir) : Renderer(FontFiles::Read(contentDir)) {}
  explicit Renderer(FontFiles font);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The look of the frames drawn from now on (larger text, high contrast).
  void SetLook(const Look& look) {
    look_ = look;
    drawList_.SetLook(look);
  }

  // Draws one frame into the current framebuffer of the given size. Sets the
  // world's input screen size to the picture's size first.
  void Draw(eng::World& world, glm::ivec2 framebuffer);
  // Draws flat shapes and texts over the picture, in its pixels (they may reach
  // beyond it, up to Viewport::Screen).
  void DrawOverlay(const Overlay& overlay, glm::ivec2 framebuffer);

  // A later page of the font atlas (see FontAtlas::NoteInk), a PNG named
  // `name` in errors: its glyphs join the atlas.
  void AddAtlasPage(const std::string& png, const std::string& name);
  // The last frame showed a text with glyphs still to come.
  bool DrewWaitingGlyphs() const { return drewWaitingGlyphs_; }

  // What the last frame (Draw and DrawOverlay) cost.
  const RenderStats& Stats() const { return gl_.Stats(); }
  // The bytes given to the driver and kept there: the models' and the merged
  // board's buffers and the font atlas.
  size_t GlBytes() const;

 private:
  struct Programs;

  const GpuMesh* MeshFor(const std::string& name);
  void BeginMeshes(const Frame& frame);
  // Copies of one mesh in one material, all mirrored or none, in one clip box.
  struct MeshGroup {
    const GpuMesh* mesh;
    const Material* material;
    bool mirrored;
    std::optional<glm::vec4> clip;
    std::vector<MeshInstance> copies;
  };
  void UseMaterial(const Material* material);
  void DrawMeshes(const MeshGroup& group, const Viewport& view);
  void DrawBoard();
  void DrawItemMesh(const DrawItem& item, const Viewport& view);
  void ClearToSky(const Frame& frame);
  void BeginOpaque(const Frame& frame);
  // Opaque pieces, copies of one model in one material drawn together.
  void DrawPieces(const std::vector<DrawItem>& items, const Viewport& view);
  // Shadows, then the see-through items back to front, flat ones batched.
  void DrawSeeThrough(const std::vector<Shadow>& shadows, const std::vector<DrawItem>& items,
                      const glm::mat4& viewProjection, const Viewport& view);
  void BeginFlat(const glm::mat4& viewProjection);
  void AddFlat(const DrawItem& item);

  GlState gl_;
  std::unique_ptr<Programs> programs_;
  std::unordered_map<std::string, GpuMesh> meshes_;
  FontAtlas font_;
  GLuint atlas_ = 0;
  size_t atlasBytes_ = 0;
  glm::ivec2 atlasSize_{0, 0};
  bool drewWaitingGlyphs_ = false;
  GLuint instances_ = 0;  // the copies' matrices of the mesh being drawn
  std::vector<MeshGroup> groups_;
  FlatBatch flat_;
  StaticBatch board_;
  Look look_;
  DrawList drawList_;
};

}  // namespace rookery::render
