// rookery_icon OUT.png SIZE CONTENT_DIR: the game's icon, the knight on a grass tile over
// water, drawn offscreen at SIZE x SIZE pixels (the desktop icons of the package).
// rookery_icon OUT.svg: the same picture as vector shapes, for the scalable icon: the
// models' faces seen through the same camera, flat lit and painted back to front.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <iostream>
#include <string>
#include <vector>

#include "engine/World.h"
#include "frontends/render/Renderer.h"
#include "frontends/render/models/Materials.h"
#include "frontends/render/models/Models.h"
#include "frontends/render/offscreen/OffscreenContext.h"

namespace {

// The picture's camera and pieces, shared by both forms of the icon.
const glm::vec3 kCameraAt(0.0f, 7.5f, -8.0f);
constexpr float kCameraPitch = 32.0f, kFieldOfView = 42.0f, kKnightYaw = 200.0f;

void BuildIcon(eng::World& world) {
  eng::GameObject camera = world.CreateObject("Main Camera");
  camera.SetPosition(kCameraAt);
  camera.SetEulerAngles({kCameraPitch, 0.0f, 0.0f});
  camera.Raw().camera = eng::Camera{kFieldOfView, 0.3f, 1000.0f, true, {0.18f, 0.56f, 0.79f, 1.0f}};
  const auto mesh = [&world](const std::string& model, const std::string& material,
                             const glm::vec3& position) {
    eng::GameObject object = world.CreateObject(model);
    object.SetLocalPosition(position);
    object.Raw().mesh = eng::MeshRenderer{model, material, 0};
    return object;
  };
  mesh("water", "water", {0.0f, -4.0f, 0.0f});
  mesh("floor", "grass1", {0.0f, 0.0f, 0.0f}).SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  mesh("knight1", "default", {0.0f, 0.0f, 0.0f}).SetLocalEulerAngles({0.0f, kKnightYaw, 0.0f});
}

struct Face {
  glm::vec2 corners[3];
  float depth;  // of the farthest corner: a small face on a big one comes after it
  glm::vec3 colour;
};

std::string Hex(const glm::vec3& colour) {
  char text[8];
  const glm::ivec3 c = glm::ivec3(glm::clamp(colour, 0.0f, 1.0f) * 255.0f + 0.5f);
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

// The faces of a model placed by `place`, as the camera sees them in a 512-unit
// square (the ones turned away left out), lit by one light from above.
void AddFaces(std::vector<Face>& faces, const std::string& model, const std::string& material,
              const glm::mat4& place) {
  const rookery::render::Mesh* mesh = rookery::render::FindModel(model);
  const rookery::render::Material* paint = rookery::render::FindMaterial(material);
  if (!mesh || !paint) throw std::runtime_error("no model " + model + " in " + material);
  const glm::mat4 camera =
      glm::rotate(glm::mat4(1.0f), glm::radians(kCameraPitch), glm::vec3(1, 0, 0));
  const glm::vec3 right(1, 0, 0), up(camera * glm::vec4(0, 1, 0, 0)),
      forward(camera * glm::vec4(0, 0, 1, 0));
  const float focal = 256.0f / std::tan(glm::radians(kFieldOfView) * 0.5f);
  const glm::vec3 light = glm::normalize(glm::vec3(-0.4f, 1.0f, -0.5f));
  for (size_t i = 0; i + 2 < mesh->vertices.size(); i += 3) {
    Face face{};
    glm::vec3 at[3];
    for (int k = 0; k < 3; ++k) {
      at[k] = glm::vec3(place * glm::vec4(mesh->vertices[i + k].position, 1.0f)) - kCameraAt;
      const float depth = glm::dot(at[k], forward);
      face.corners[k] = {256.0f + focal * glm::dot(at[k], right) / depth,
                         256.0f - focal * glm::dot(at[k], up) / depth};
      face.depth = std::max(face.depth, depth);
    }
    const glm::vec3 normal = glm::normalize(glm::mat3(place) * mesh->vertices[i].normal);
    if (glm::dot(normal, at[0]) >= 0.0f) continue;
    const float lit =
        glm::mix(0.55f + 0.6f * std::max(0.0f, glm::dot(normal, light)), 1.0f, paint->emission);
    face.colour = paint->Apply(mesh->vertices[i].colour) * lit;
    faces.push_back(face);
  }
}

// Each face is stroked in its own colour as well, so that no seam of the
// background shows between neighbours once a viewer smooths the edges.
void WriteSvg(const std::string& path) {
  // The tile lies under the knight: painted first whatever its depth.
  std::vector<Face> faces, knight;
  AddFaces(faces, "floor", "grass1",
           glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), glm::vec3(1, 0, 0)));
  AddFaces(knight, "knight1", "default",
           glm::rotate(glm::mat4(1.0f), glm::radians(kKnightYaw), glm::vec3(0, 1, 0)));
  const auto backToFront = [](const Face& a, const Face& b) { return a.depth > b.depth; };
  std::stable_sort(faces.begin(), faces.end(), backToFront);
  std::stable_sort(knight.begin(), knight.end(), backToFront);
  faces.insert(faces.end(), knight.begin(), knight.end());
  std::ofstream out(path);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 512 512\">\n"
      << "<rect width=\"512\" height=\"512\" rx=\"48\" fill=\"#489de6\"/>\n"
      << "<g stroke-width=\"0.8\" stroke-linejoin=\"round\">\n";
  char corner[40];
  for (const Face& face : faces) {
    out << "<path d=\"";
    for (int k = 0; k < 3; ++k) {
      std::snprintf(corner, sizeof corner, "%c%.1f %.1f", k == 0 ? 'M' : 'L', face.corners[k].x,
                    face.corners[k].y);
      out << corner;
    }
    const std::string colour = Hex(face.colour);
    out << "Z\" fill=\"" << colour << "\" stroke=\"" << colour << "\"/>\n";
  }
  out << "</g>\n</svg>\n";
  if (!out.flush()) throw std::runtime_error(path + ": cannot be written");
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && EndsWith(argv[1], ".svg")) {
    try {
      WriteSvg(argv[1]);
      return 0;
    } catch (const std::exception& error) {
      std::cerr << "rookery_icon: " << error.what() << "\n";
      return 1;
    }
  }
  const int size = argc == 4 ? std::atoi(argv[2]) : 0;
  if (size < 8 || size > 2048) {
    std::cerr << "usage: rookery_icon OUT.png SIZE CONTENT_DIR (SIZE: 8 to 2048 pixels)\n"
              << "       rookery_icon OUT.svg\n";
    return 2;
  }
  try {
    rookery::render::OffscreenContext context(size, size);
    rookery::render::Renderer renderer(argv[3]);
    eng::World world;
    BuildIcon(world);
    world.GetInput().screenSize = glm::vec2(static_cast<float>(size));
    for (int i = 0; i < 2; ++i) {
      world.Step(1.0f / 60.0f);
      renderer.Draw(world, {size, size});
    }
    context.SavePng(argv[1]);
  } catch (const std::exception& error) {
    std::cerr << "rookery_icon: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
