// model_sheet: draws models into a PNG contact sheet with a small software
// rasteriser, so their look can be checked without a GPU.
//
//   model_sheet [--front] sheet.png [model[:material] ...]    (no names: every model)
//
// Models are seen from behind and above, as the game's camera sees a piece that
// faces up the screen; --front turns them round.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <iostream>
#include <string>
#include <vector>

#include "frontends/render/models/Materials.h"
#include "frontends/render/models/Models.h"
#include "stb_image_write.h"

namespace {

using namespace rookery::render;

// Side in pixels of the square that each model gets on the sheet.
constexpr int kCell = 320;
constexpr int kColumns = 6;

// Both buffers are stored row by row from the top, so pixel (x, y) is at y * width + x. A smaller
// depth is nearer.
struct Image {
  int width, height;
  std::vector<glm::vec3> colour;
  std::vector<float> depth;
};

// Maps a point to pixels without perspective: centre lands in the middle of the cell, scale is
// pixels per unit, and origin is the cell's top left pixel.
struct View {
  glm::mat3 axes;  // rows: right, up, forward
  glm::vec3 centre;
  float scale;
  glm::ivec2 origin;
};

// Projects the corners, then tests each pixel in the triangle's bounding box with barycentric
// weights and keeps the nearest surface in the depth buffer.
void FillTriangle(Image& image, const View& view, const glm::vec3 (&p)[3],
                  const glm::vec3& colour) {
  glm::vec3 s[3];
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 v = view.axes * (p[i] - view.centre);
    // Y is subtracted because image rows run downwards while the view's up axis points up.
    s[i] = {view.origin.x + kCell * 0.5f + v.x * view.scale,
            view.origin.y + kCell * 0.5f - v.y * view.scale, v.z};
  }
  // Twice the signed area. The weights are divided by it, so its sign cancels and triangles of
  // either winding are filled; near zero the division would be meaningless, so edge-on triangles
  // are dropped.
  const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
  if (std::abs(area) < 1e-6f) return;
  // The box is clamped to the model's own cell, not just to the image, so nothing spills into a
  // neighbour.
  const int x0 =
      std::max(view.origin.x, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
  const int x1 = std::min(view.origin.x + kCell - 1,
                          static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
  const int y0 =
      std::max(view.origin.y, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
  const int y1 = std::min(view.origin.y + kCell - 1,
                          static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      const float w0 = ((s[1].x - px) * (s[2].y - py) - (s[2].x - px) * (s[1].y - py)) / area;
      const float w1 = ((s[2].x - px) * (s[0].y - py) - (s[0].x - px) * (s[2].y - py)) / area;
      const float w2 = 1.0f - w0 - w1;
      // A negative weight means the pixel's centre lies outside the edge opposite that corner.
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      const float z = w0 * s[0].z + w1 * s[1].z + w2 * s[2].z;
      const size_t i = static_cast<size_t>(y) * image.width + x;
      if (z >= image.depth[i]) continue;
      image.depth[i] = z;
      image.colour[i] = colour;
    }
  }
}

// Models that the game lays out turned: floor blocks stand up by the decoration's
// turn, path markers are pitched flat.
glm::mat4 LayoutTurn(const std::string& model) {
  const float pitch = model == "floor" ? -90.0f : (model == "marker" ? 90.0f : 0.0f);
  return glm::rotate(glm::mat4(1.0f), glm::radians(pitch), glm::vec3(1, 0, 0));
}

// Fits the model to its cell, then shades it flat, one colour to a triangle. The layout turn moves
// the model itself, while yaw moves the viewer around it.
void DrawModel(Image& image, const Mesh& mesh, const glm::mat4& layout, const Material& material,
               glm::ivec2 origin, float yaw) {
  // The columns of this rotation are the viewer's axes. The pitch applies first, so forward tips
  // 30 degrees below the horizon before the yaw swings it round.
  const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(yaw), glm::vec3(0, 1, 0)) *
                         glm::rotate(glm::mat4(1.0f), glm::radians(30.0f), glm::vec3(1, 0, 0));
  View view;
  const glm::vec3 right(turn[0]), up(turn[1]), forward(turn[2]);
  // Transposing turns the axes into rows, so multiplying by a point yields its distances along
  // right, up and forward.
  view.axes = glm::transpose(glm::mat3(right, up, forward));
  // After a quarter turn low may exceed high on an axis. That does no harm, since just their
  // midpoint and distance are used.
  const glm::vec3 low(layout * glm::vec4(mesh.boundsMin, 1.0f)),
      high(layout * glm::vec4(mesh.boundsMax, 1.0f));
  view.centre = (low + high) * 0.5f;
  // The bounds' diagonal spans 0.8 * 320 = 256 pixels. No projection of the box is longer than its
  // diagonal, so it fits at every yaw; the lower limit avoids dividing by zero for a model without
  // extent.
  view.scale = 0.8f * kCell / std::max(glm::length(high - low), 1e-3f);
  view.origin = origin;
  const glm::vec3 light = glm::normalize(glm::vec3(-0.4f, 1.0f, -0.5f));
  // Vertices come in threes without an index list, and the first of each three supplies the normal
  // and colour for the whole triangle.
  for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
    const Vertex& v = mesh.vertices[i];
    const glm::vec3 normal = glm::mat3(layout) * v.normal;
    const float diffuse = std::max(0.0f, glm::dot(normal, light));
    // Faces turned from the light keep 0.45 of their colour and those facing it reach 1.10, which
    // the clamp below limits. An emission of 1 ignores the light altogether.
    const float lit = glm::mix(0.45f + 0.65f * diffuse, 1.0f, material.emission);
    glm::vec3 p[3];
    for (int k = 0; k < 3; ++k)
      p[k] = glm::vec3(layout * glm::vec4(mesh.vertices[i + k].position, 1.0f));
    FillTriangle(image, view, p, glm::clamp(material.Apply(v.colour) * lit, 0.0f, 1.0f));
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool front = !args.empty() && args[0] == "--front";
  if (front) args.erase(args.begin());
  if (args.empty()) {
    std::cerr << "usage: model_sheet [--front] OUT.png [model[:material] ...]\n";
    return 1;
  }
  const std::string out = args[0];
  std::vector<std::string> names(args.begin() + 1, args.end());
  if (names.empty()) names = ModelNames();
  // Rounds up to whole rows: 7 names give (7 + 5) / 6 = 2.
  const int rows = (static_cast<int>(names.size()) + kColumns - 1) / kColumns;
  Image image{kColumns * kCell, rows * kCell, {}, {}};
  image.colour.assign(static_cast<size_t>(image.width) * image.height,
                      glm::vec3(0.16f, 0.2f, 0.26f));
  // Starts farther away than any model, so the first surface drawn at a pixel passes the depth
  // test.
  image.depth.assign(image.colour.size(), 1e30f);
  for (size_t i = 0; i < names.size(); ++i) {
    const size_t colon = names[i].find(':');
    // Without a colon the position is npos, and substr then returns the whole name.
    const std::string model = names[i].substr(0, colon);
    const std::string materialName =
        colon == std::string::npos ? "default" : names[i].substr(colon + 1);
    const Mesh* mesh = FindModel(model);
    const Material* material = FindMaterial(materialName);
    if (!mesh || !material) {
      // When both are unknown the model is the one reported. Returning here means that no sheet is
      // written.
      std::cerr << "model_sheet: unknown " << (mesh ? "material " + materialName : "model " + model)
                << "\n";
      return 1;
    }
    // Index 7 falls in column 1 of row 1, so its cell starts at pixel (320, 320).
    const glm::ivec2 origin(static_cast<int>(i) % kColumns * kCell,
                            static_cast<int>(i) / kColumns * kCell);
    DrawModel(image, *mesh, LayoutTurn(model), *material, origin, front ? 145.0f : -35.0f);
    std::cout << i << ": " << names[i] << " (" << mesh->vertices.size() / 3 << " triangles)\n";
  }
  std::vector<unsigned char> bytes;
  for (const glm::vec3& c : image.colour) {
    // Adding 0.5 rounds to the nearest step; colours stay within 0 to 1, so the largest value,
    // 255.5, still truncates to 255.
    for (int k = 0; k < 3; ++k) bytes.push_back(static_cast<unsigned char>(c[k] * 255.0f + 0.5f));
  }
  // stb_image_write returns non-zero on success, the reverse of an exit status.
  return stbi_write_png(out.c_str(), image.width, image.height, 3, bytes.data(), image.width * 3)
             ? 0
             : 1;
}
