#include "Renderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

#include "frontends/render/Shaders.h"
#include "frontends/render/models/Materials.h"
#include "frontends/render/models/Models.h"
#include "stb_image.h"

namespace rookery::render {
namespace {

// The picture's shape: 9:16 on a phone held upright, widening up to 3:4 on a
// wider screen so that a landscape window gives the board more room.
constexpr float kPortraitAspect = 9.0f / 16.0f, kWidestAspect = 3.0f / 4.0f;

GLint Uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

int ShapeCode(const std::string& shape) {
  if (shape == "circle") return 1;
  if (shape == "ring") return 2;
  if (shape == "panel" || shape == "roundrect") return 3;
  if (shape == "speaker") return 4;
  if (shape == "speaker_muted") return 5;
  return 0;
}

GLuint LoadAtlas(const std::string& path) {
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 1);
  if (!pixels) throw std::runtime_error(path + ": cannot read the font atlas");
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  stbi_image_free(pixels);
  return texture;
}

// The camera's view drawn over the whole framebuffer: the picture keeps its
// place and scale, and bars beside it show more of the same world instead of
// an empty band (a phone taller than 9:16, a wide desktop window).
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

// Limits drawing to the item's scroll view, if it has one.
void ClipTo(const DrawItem& item, const Viewport& view) {
  if (!item.clip) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  const glm::vec4 c = (*item.clip + 1.0f) * 0.5f;
  const int left = view.x + static_cast<int>(c.x * static_cast<float>(view.width));
  const int bottom = view.y + static_cast<int>(c.y * static_cast<float>(view.height));
  const int right = view.x + static_cast<int>(c.z * static_cast<float>(view.width) + 0.5f);
  const int top = view.y + static_cast<int>(c.w * static_cast<float>(view.height) + 0.5f);
  glEnable(GL_SCISSOR_TEST);
  glScissor(left, bottom, std::max(0, right - left), std::max(0, top - bottom));
}

}  // namespace

struct Renderer::Programs {
  GLuint mesh = LinkProgram(kMeshVertex, kMeshFragment, "mesh");
  GLuint shadow = LinkProgram(kShadowVertex, kShadowFragment, "shadow");
  GLuint sprite = LinkProgram(kSpriteVertex, kSpriteFragment, "sprite");
  GLuint text = LinkProgram(kTextVertex, kTextFragment, "text");
  ~Programs() {
    for (GLuint p : {mesh, shadow, sprite, text}) glDeleteProgram(p);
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
  const float aspect = static_cast<float>(w) / static_cast<float>(h);
  if (aspect > kPortraitAspect) {
    v.height = h;
    v.width = std::max(
        1, static_cast<int>(static_cast<float>(h) * std::min(aspect, kWidestAspect) + 0.5f));
  } else {
    v.width = w;
    v.height = std::max(1, static_cast<int>(static_cast<float>(w) / kPortraitAspect + 0.5f));
  }
  v.x = (w - v.width) / 2;
  v.y = (h - v.height) / 2;
  return v;
}

Renderer::Renderer(const std::string& contentDir)
    : programs_(std::make_unique<Programs>()),
      font_(FontAtlas::Load(contentDir + "/fonts/font.json")) {
  atlas_ = LoadAtlas(contentDir + "/fonts/font.png");
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f,  0.5f,
                           -0.5f, -0.5f, 0.5f, 0.5f,  -0.5f, 0.5f};
  glGenVertexArrays(1, &quadVao_);
  glGenBuffers(1, &quadVbo_);
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenVertexArrays(1, &textVao_);
  glGenBuffers(1, &textVbo_);
  glBindVertexArray(textVao_);
  glBindBuffer(GL_ARRAY_BUFFER, textVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                        reinterpret_cast<const void*>(2 * sizeof(float)));
  glBindVertexArray(0);
}

Renderer::~Renderer() {
  for (auto& [name, mesh] : meshes_) {
    glDeleteBuffers(1, &mesh.vbo);
    glDeleteVertexArrays(1, &mesh.vao);
  }
  glDeleteBuffers(1, &quadVbo_);
  glDeleteVertexArrays(1, &quadVao_);
  glDeleteBuffers(1, &textVbo_);
  glDeleteVertexArrays(1, &textVao_);
  glDeleteTextures(1, &atlas_);
}

const Renderer::GpuMesh* Renderer::MeshFor(const std::string& name) {
  if (auto found = meshes_.find(name); found != meshes_.end())
    return found->second.vao ? &found->second : nullptr;
  GpuMesh& gpu = meshes_[name];
  const Mesh* mesh = FindModel(name);
  if (!mesh) return nullptr;  // an unknown model draws nothing (remembered, so looked up once)
  glGenVertexArrays(1, &gpu.vao);
  glGenBuffers(1, &gpu.vbo);
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
               mesh->vertices.data(), GL_STATIC_DRAW);
  for (GLuint attribute = 0; attribute < 3; ++attribute) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(attribute * sizeof(glm::vec3)));
  }
  gpu.count = static_cast<GLsizei>(mesh->vertices.size());
  glBindVertexArray(0);
  return &gpu;
}

void Renderer::DrawMesh(const DrawItem& item, const Frame& frame) {
  const GpuMesh* mesh = MeshFor(item.mesh);
  if (!mesh) return;
  static const Material plain;
  const Material* found = FindMaterial(item.material);
  const Material& material = found ? *found : plain;
  const GLuint p = programs_->mesh;
  glUseProgram(p);
  const glm::mat3 palette(material.red, material.green, material.blue);
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.world)));
  glUniformMatrix4fv(Uniform(p, "uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(frame.viewProjection));
  glUniformMatrix4fv(Uniform(p, "uModel"), 1, GL_FALSE, glm::value_ptr(item.world));
  glUniformMatrix3fv(Uniform(p, "uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniformMatrix3fv(Uniform(p, "uPalette"), 1, GL_FALSE, glm::value_ptr(palette));
  glUniform3fv(Uniform(p, "uLight"), 1,
               glm::value_ptr(glm::normalize(glm::vec3(-0.35f, 1.0f, -0.45f))));
  glUniform3fv(Uniform(p, "uCamera"), 1, glm::value_ptr(frame.cameraPosition));
  glUniform3fv(Uniform(p, "uFog"), 1, glm::value_ptr(glm::vec3(frame.background)));
  glUniform1f(Uniform(p, "uEmission"), material.emission);
  glUniform1f(Uniform(p, "uAlpha"), material.alpha);
  // A determinant below zero mirrors the model, which turns its faces inside out.
  glFrontFace(glm::determinant(glm::mat3(item.world)) < 0.0f ? GL_CCW : GL_CW);
  glBindVertexArray(mesh->vao);
  glDrawArrays(GL_TRIANGLES, 0, mesh->count);
}

void Renderer::DrawShadows(const Frame& frame) {
  const GLuint p = programs_->shadow;
  glUseProgram(p);
  glUniformMatrix4fv(Uniform(p, "uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(frame.viewProjection));
  glBindVertexArray(quadVao_);
  for (const glm::vec4& shadow : frame.shadows) {
    glUniform4fv(Uniform(p, "uShadow"), 1, glm::value_ptr(shadow));
    glDrawArrays(GL_TRIANGLES, 0, 6);
  }
}

void Renderer::DrawSprite(const DrawItem& item, const glm::mat4& viewProjection) {
  const GLuint p = programs_->sprite;
  glUseProgram(p);
  glUniformMatrix4fv(Uniform(p, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniformMatrix4fv(Uniform(p, "uModel"), 1, GL_FALSE, glm::value_ptr(item.world));
  glUniform2fv(Uniform(p, "uSize"), 1, glm::value_ptr(item.size));
  glUniform4fv(Uniform(p, "uColour"), 1, glm::value_ptr(item.colour));
  glUniform1i(Uniform(p, "uShape"), ShapeCode(item.shape));
  glBindVertexArray(quadVao_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
}

void Renderer::DrawText(const DrawItem& item, const glm::mat4& viewProjection) {
  const std::vector<GlyphQuad> quads = font_.Layout(item.text, item.anchor);
  if (quads.empty()) return;
  std::vector<float> vertices;
  vertices.reserve(quads.size() * 24);
  for (const GlyphQuad& q : quads) {
    const float corners[6][4] = {
        {q.min.x, q.min.y, q.uvMin.x, q.uvMax.y}, {q.max.x, q.min.y, q.uvMax.x, q.uvMax.y},
        {q.max.x, q.max.y, q.uvMax.x, q.uvMin.y}, {q.min.x, q.min.y, q.uvMin.x, q.uvMax.y},
        {q.max.x, q.max.y, q.uvMax.x, q.uvMin.y}, {q.min.x, q.max.y, q.uvMin.x, q.uvMin.y}};
    for (const auto& corner : corners) vertices.insert(vertices.end(), corner, corner + 4);
  }
  const GLuint p = programs_->text;
  glUseProgram(p);
  const glm::mat4 model = glm::scale(item.world, glm::vec3(item.textSize));
  glUniformMatrix4fv(Uniform(p, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniformMatrix4fv(Uniform(p, "uModel"), 1, GL_FALSE, glm::value_ptr(model));
  glUniform4fv(Uniform(p, "uColour"), 1, glm::value_ptr(item.colour));
  glUniform1i(Uniform(p, "uAtlas"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glBindVertexArray(textVao_);
  glBindBuffer(GL_ARRAY_BUFFER, textVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
               vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 4));
}

void Renderer::Draw(eng::World& world, glm::ivec2 framebuffer) {
  const Viewport view = PortraitViewport(framebuffer);
  world.GetInput().screenSize = view.Size();
  Frame frame = drawList_.Gather(world);
  frame.viewProjection = BeyondThePicture(view, framebuffer) * frame.viewProjection;

  glViewport(0, 0, framebuffer.x, framebuffer.y);
  glDisable(GL_SCISSOR_TEST);
  const glm::vec3 sky(frame.background);
  glClearColor(sky.x, sky.y, sky.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!frame.hasCamera) return;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  for (const DrawItem& item : frame.opaque) {
    ClipTo(item, view);
    DrawMesh(item, frame);
  }
  glDisable(GL_SCISSOR_TEST);

  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawShadows(frame);
  for (const DrawItem& item : frame.transparent) {
    ClipTo(item, view);
    switch (item.kind) {
      case DrawKind::Mesh:
        DrawMesh(item, frame);
        break;
      case DrawKind::Sprite:
        DrawSprite(item, frame.viewProjection);
        break;
      case DrawKind::Text:
        DrawText(item, frame.viewProjection);
        break;
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
}

void Renderer::DrawOverlay(const Overlay& overlay, glm::ivec2 framebuffer) {
  if (overlay.empty()) return;
  const glm::vec4 screen = PortraitViewport(framebuffer).Screen(framebuffer);
  glViewport(0, 0, framebuffer.x, framebuffer.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Picture pixels, y down; texts are laid out y up, so they are flipped back.
  const glm::mat4 pixels = glm::ortho(screen.x, screen.z, screen.w, screen.y);
  for (const OverlayItem& o : overlay) {
    DrawItem item;
    item.world = glm::translate(glm::mat4(1.0f), glm::vec3(o.centre, 0.0f));
    item.colour = o.colour;
    if (o.shape.empty()) {
      item.world = glm::scale(item.world, glm::vec3(1.0f, -1.0f, 1.0f));
      item.text = o.text;
      item.textSize = o.textSize;
      DrawText(item, pixels);
    } else {
      item.shape = o.shape;
      item.size = o.size;
      DrawSprite(item, pixels);
    }
  }
  glEnable(GL_DEPTH_TEST);
}

}  // namespace rookery::render
