#include "Renderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <utility>

#include "engine/FolderContent.h"
#include "frontends/render/Shaders.h"
#include "frontends/render/models/Materials.h"
#include "frontends/render/models/Models.h"
#include "stb_image.h"

namespace rookery::render {
namespace {

// The widest picture: a landscape window shows the board in a 3:4 frame (the
// board framed larger than in a phone's width), the world going on beside it.
constexpr float kWidestAspect = 3.0f / 4.0f;

GLuint UploadAtlas(const FontFiles& font) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.width, font.height, 0, GL_RED, GL_UNSIGNED_BYTE,
               font.pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

// The camera's view drawn over the whole framebuffer: the picture keeps its
// place and scale, and bars beside it show more of the same world instead of
// an empty band (a wide desktop window).
glm::mat4 BeyondThePicture(const Viewport& view, glm::ivec2 framebuffer) {
  const glm::vec2 size(std::max(1, framebuffer.x), std::max(1, framebuffer.y));
  const glm::vec2 scale = view.Size() / size;
  const glm::vec2 shift =
      (2.0f * glm::vec2(static_cast<float>(view.x), static_cast<float>(view.y)) + view.Size()) /
          size -
      1.0f;
  return glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(shift, 0.0f)),
                    glm::vec3(scale, 1.0f));
}

// The box of a scroll view's rectangle (normalised device coordinates of the
// picture) in framebuffer pixels; none for an item outside scroll views.
std::optional<glm::ivec4> ClipBox(const std::optional<glm::vec4>& clip, const Viewport& view) {
  if (!clip) return std::nullopt;
  const glm::vec4 c = (*clip + 1.0f) * 0.5f;
  const int left = view.x + static_cast<int>(c.x * static_cast<float>(view.width));
  const int bottom = view.y + static_cast<int>(c.y * static_cast<float>(view.height));
  const int right = view.x + static_cast<int>(c.z * static_cast<float>(view.width) + 0.5f);
  const int top = view.y + static_cast<int>(c.w * static_cast<float>(view.height) + 0.5f);
  return glm::ivec4(left, bottom, std::max(0, right - left), std::max(0, top - bottom));
}

// A mirroring matrix turns a model's faces inside out.
bool Mirrors(const glm::mat4& world) { return glm::determinant(glm::mat3(world)) < 0.0f; }

}  // namespace

// The programs with the places of their uniforms, looked up once at link time.
struct Renderer::Programs {
  struct Mesh {
    GLuint id = LinkProgram(kMeshVertex, kMeshFragment, "mesh");
    GLint viewProjection = glGetUniformLocation(id, "uViewProjection");
    GLint palette = glGetUniformLocation(id, "uPalette");
    GLint light = glGetUniformLocation(id, "uLight");
    GLint camera = glGetUniformLocation(id, "uCamera");
    GLint fog = glGetUniformLocation(id, "uFog");
    GLint emission = glGetUniformLocation(id, "uEmission");
    GLint alpha = glGetUniformLocation(id, "uAlpha");
  } mesh;
  struct Flat {
    GLuint id = LinkProgram(kFlatVertex, kFlatFragment, "flat");
    GLint viewProjection = glGetUniformLocation(id, "uViewProjection");
    GLint atlas = glGetUniformLocation(id, "uAtlas");
  } flat;
  ~Programs() {
    glDeleteProgram(mesh.id);
    glDeleteProgram(flat.id);
  }
};

glm::vec2 Viewport::ToPicture(glm::vec2 point, glm::ivec2 framebuffer) const {
  const float top = static_cast<float>(framebuffer.y - (y + height));
  return {point.x - static_cast<float>(x), point.y - top};
}

glm::vec4 Viewport::Screen(glm::ivec2 framebuffer) const {
  const float top = static_cast<float>(framebuffer.y - (y + height));
  return {static_cast<float>(-x), -top, static_cast<float>(framebuffer.x - x),
          static_cast<float>(height + y)};
}

Viewport PortraitViewport(glm::ivec2 framebuffer) {
  Viewport v;
  const int w = std::max(1, framebuffer.x), h = std::max(1, framebuffer.y);
  v.height = h;
  v.width =
      std::min(w, std::max(1, static_cast<int>(static_cast<float>(h) * kWidestAspect + 0.5f)));
  v.x = (w - v.width) / 2;
  return v;
}

FontFiles FontFiles::Read(const std::string& contentDir) {
  return Read(eng::FolderContent(contentDir));
}

FontFiles FontFiles::Read(const eng::ContentSource& content) {
  const std::string metricsPath = "fonts/font.json", path = "fonts/font.png";
  const std::optional<std::string> metrics = content.Read(metricsPath);
  if (!metrics) throw std::runtime_error(metricsPath + ": cannot open the font metrics");
  FontFiles font{FontAtlas::Parse(*metrics, metricsPath), {}, 0, 0};
  const std::optional<std::string> png = content.Read(path);
  int channels = 0;
  unsigned char* pixels =
      png ? stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png->data()),
                                  static_cast<int>(png->size()), &font.width, &font.height,
                                  &channels, 1)
          : nullptr;
  if (!pixels) throw std::runtime_error(path + ": cannot read the font atlas");
  font.pixels.assign(pixels, pixels + static_cast<size_t>(font.width) * font.height);
  stbi_image_free(pixels);
  return font;
}

Renderer::Renderer(FontFiles font)
    : programs_(std::make_unique<Programs>()), font_(std::move(font.metrics)), drawList_(&font_) {
  atlas_ = UploadAtlas(font);
  atlasBytes_ = font.pixels.size();
  atlasSize_ = {font.width, font.height};
  font_.NoteInk(font.pixels.data(), font.width, font.height);
  glGenBuffers(1, &instances_);
  glUseProgram(programs_->flat.id);
  glUniform1i(programs_->flat.atlas, 0);
  glUseProgram(programs_->mesh.id);
  glUniform3fv(programs_->mesh.light, 1,
               glm::value_ptr(glm::normalize(glm::vec3(-0.35f, 1.0f, -0.45f))));
  // Both programs are linked and no other shader is ever compiled, so the
  // driver may drop its compiler's state (Mesa frees its built-in function
  // library, about 4 MiB of a software renderer's heap).
  glReleaseShaderCompiler();
}

Renderer::~Renderer() {
  for (auto& [name, mesh] : meshes_) ReleaseMesh(mesh);
  glDeleteTextures(1, &atlas_);
  glDeleteBuffers(1, &instances_);
}

void Renderer::AddAtlasPage(const std::string& png, const std::string& name) {
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels =
      stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png.data()),
                            static_cast<int>(png.size()), &width, &height, &channels, 1);
  if (!pixels) throw std::runtime_error(name + ": cannot read the font page");
  const std::unique_ptr<unsigned char, void (*)(void*)> held(pixels, stbi_image_free);
  if (glm::ivec2(width, height) != atlasSize_) {
    throw std::runtime_error(name + ": the font page is " + std::to_string(width) + "x" +
                             std::to_string(height) + ", the atlas " +
                             std::to_string(atlasSize_.x) + "x" + std::to_string(atlasSize_.y));
  }
  // Only the rectangles of the glyphs it brings: the rest of the page is
  // blank where the atlas already holds other glyphs.
  gl_.BindTexture(atlas_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, width);
  for (char32_t c : font_.NoteInk(pixels, width, height)) {
    const auto [x, y, w, h] = font_.Place(c);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, x);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, y);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RED, GL_UNSIGNED_BYTE, pixels);
  }
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
}

size_t Renderer::GlBytes() const {
  size_t bytes = atlasBytes_;
  for (const auto& [name, mesh] : meshes_) bytes += mesh.bytes;
  for (const StaticBatch::Part& part : board_.Parts()) bytes += part.mesh.bytes;
  return bytes;
}

const GpuMesh* Renderer::MeshFor(const std::string& name) {
  if (auto found = meshes_.find(name); found != meshes_.end())
    return found->second.vao ? &found->second : nullptr;
  GpuMesh& gpu = meshes_[name];
  const Mesh* mesh = FindModel(name);
  if (!mesh) return nullptr;  // an unknown model draws nothing (remembered, so looked up once)
  gpu = UploadMesh(mesh->vertices, instances_, gl_);
  return &gpu;
}

// The uniforms every mesh of the frame shares.
void Renderer::BeginMeshes(const Frame& frame) {
  const Programs::Mesh& p = programs_->mesh;
  gl_.UseProgram(p.id);
  glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
  glUniform3fv(p.camera, 1, glm::value_ptr(frame.cameraPosition));
  glUniform3fv(p.fog, 1, glm::value_ptr(glm::vec3(frame.background)));
}

// The mesh program's uniforms of a material (null: an unknown one, drawn plain).
void Renderer::UseMaterial(const Material* material) {
  static const Material plain;
  const Material& own = material ? *material : plain;
  const Material& m = look_.highContrast ? HighContrast(own) : own;
  const Programs::Mesh& p = programs_->mesh;
  gl_.UseProgram(p.id);
  const glm::mat3 palette(m.red, m.green, m.blue);
  glUniformMatrix3fv(p.palette, 1, GL_FALSE, glm::value_ptr(palette));
  glUniform1f(p.emission, m.emission);
  glUniform1f(p.alpha, m.alpha);
}

void Renderer::DrawMeshes(const MeshGroup& group, const Viewport& view) {
  UseMaterial(group.material);
  gl_.Clip(ClipBox(group.clip, view));
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(group.copies.size() * sizeof(MeshInstance)),
               group.copies.data(), GL_STREAM_DRAW);
  gl_.FrontFace(group.mirrored ? GL_CCW : GL_CW);
  gl_.BindVertexArray(group.mesh->vao);
  gl_.DrawTriangles(group.mesh->count, static_cast<GLsizei>(group.copies.size()));
}

// The merged board, in world space: every corner's copy matrices are constant.
void Renderer::DrawBoard() {
  if (board_.Parts().empty()) return;
  gl_.Clip(std::nullopt);
  gl_.FrontFace(GL_CW);
  UseIdentityCopy();
  for (const StaticBatch::Part& part : board_.Parts()) {
    UseMaterial(part.material);
    gl_.BindVertexArray(part.mesh.vao);
    gl_.DrawIndexedTriangles(part.mesh.count);
  }
}

void Renderer::DrawItemMesh(const DrawItem& item, const Viewport& view) {
  if (const GpuMesh* mesh = MeshFor(item.mesh)) {
    DrawMeshes({mesh,
                FindMaterial(item.material),
                Mirrors(item.world),
                item.clip,
                {InstanceAt(item.world)}},
               view);
  }
}

void Renderer::ClearToSky(const Frame& frame) {
  const glm::vec3 sky(frame.background);
  glClearColor(sky.x, sky.y, sky.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::BeginOpaque(const Frame& frame) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  BeginMeshes(frame);
}

// Nearest first, so the depth test spares the pixels behind: copies of one
// model in one material drawn together from where the nearest stands.
void Renderer::DrawPieces(const std::vector<DrawItem>& items, const Viewport& view) {
  groups_.clear();
  for (const DrawItem& item : items) {
    const GpuMesh* mesh = MeshFor(item.mesh);
    if (!mesh) continue;
    const Material* material = FindMaterial(item.material);
    const bool mirrored = Mirrors(item.world);
    auto group = std::find_if(groups_.begin(), groups_.end(), [&](const MeshGroup& g) {
      return g.mesh == mesh && g.material == material && g.mirrored == mirrored &&
             g.clip == item.clip;
    });
    if (group == groups_.end())
      group = groups_.insert(groups_.end(), {mesh, material, mirrored, item.clip, {}});
    group->copies.push_back(InstanceAt(item.world));
  }
  for (const MeshGroup& group : groups_) DrawMeshes(group, view);
}

void Renderer::BeginFlat(const glm::mat4& viewProjection) {
  gl_.UseProgram(programs_->flat.id);
  glUniformMatrix4fv(programs_->flat.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  gl_.BindTexture(atlas_);
}

void Renderer::AddFlat(const DrawItem& item) {
  if (item.kind == DrawKind::Sprite) {
    flat_.AddSprite(item.world, item.size, item.colour, SpriteShape(item.shape));
  } else if (item.kind == DrawKind::Text) {
    drewWaitingGlyphs_ = drewWaitingGlyphs_ || font_.Waits(item.text);
    flat_.AddText(glm::scale(item.world, glm::vec3(item.textSize)),
                  font_.Layout(item.text, item.anchor), item.colour);
  }
}

void Renderer::DrawSeeThrough(const std::vector<Shadow>& shadows,
                              const std::vector<DrawItem>& items, const glm::mat4& viewProjection,
                              const Viewport& view) {
  if (shadows.empty() && items.empty()) return;
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  BeginFlat(viewProjection);
  gl_.Clip(std::nullopt);
  for (const Shadow& shadow : shadows) flat_.AddShadow(shadow.spot);
  std::optional<glm::vec4> clip;
  for (const DrawItem& item : items) {
    if (item.clip != clip) {
      // Into or out of a scroll view: what came before is drawn in its own box.
      flat_.Flush(gl_);
      gl_.Clip(ClipBox(item.clip, view));
      clip = item.clip;
    }
    if (item.kind != DrawKind::Mesh) {
      AddFlat(item);
      continue;
    }
    // A see-through mesh between flat items: what came before it is drawn first.
    flat_.Flush(gl_);
    DrawItemMesh(item, view);
    BeginFlat(viewProjection);
  }
  flat_.Flush(gl_);
  gl_.Clip(std::nullopt);
  glDepthMask(GL_TRUE);
}

void Renderer::Draw(eng::World& world, glm::ivec2 framebuffer) {
  const Viewport view = PortraitViewport(framebuffer);
  world.GetInput().screenSize = view.Size();
  drewWaitingGlyphs_ = false;
  Frame frame = drawList_.Gather(world);
  frame.viewProjection = BeyondThePicture(view, framebuffer) * frame.viewProjection;
  board_.Update(frame.board, frame.cameraPosition, gl_);
  gl_.BeginFrame();

  glViewport(0, 0, framebuffer.x, framebuffer.y);
  glDisable(GL_SCISSOR_TEST);
  ClearToSky(frame);
  if (!frame.hasCamera) return;
  // The pieces nearest first, then the board behind them and the water sheet
  // under everything, so the depth test spares what is covered.
  BeginOpaque(frame);
  DrawPieces(frame.opaque, view);
  DrawBoard();
  for (const DrawItem& item : frame.underneath) DrawItemMesh(item, view);
  DrawSeeThrough(frame.shadows, frame.transparent, frame.viewProjection, view);
}

void Renderer::DrawOverlay(const Overlay& overlay, glm::ivec2 framebuffer) {
  if (overlay.empty()) return;
  const glm::vec4 screen = PortraitViewport(framebuffer).Screen(framebuffer);
  glViewport(0, 0, framebuffer.x, framebuffer.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl_.Clip(std::nullopt);
  // Picture pixels, y down; texts are laid out y up, so they are flipped back.
  const glm::mat4 pixels = glm::ortho(screen.x, screen.z, screen.w, screen.y);
  BeginFlat(pixels);
  for (const OverlayItem& o : overlay) {
    DrawItem item;
    item.world = glm::translate(glm::mat4(1.0f), glm::vec3(o.centre, 0.0f));
    item.colour = o.colour;
    if (o.shape.empty()) {
      item.kind = DrawKind::Text;
      item.world = glm::scale(item.world, glm::vec3(1.0f, -1.0f, 1.0f));
      item.text = o.text;
      item.textSize = o.textSize;
    } else {
      item.kind = DrawKind::Sprite;
      item.shape = o.shape;
      item.size = o.size;
    }
    AddFlat(item);
  }
  flat_.Flush(gl_);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace rookery::render
