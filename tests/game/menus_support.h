#pragma once
// Helpers shared by the menu, localisation and reminder tests.
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/FolderContent.h"
#include "engine/Math.h"
#include "engine/World.h"

namespace glm {
// Readable vectors and colours in failure messages.
inline void PrintTo(const vec3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const vec4& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
}  // namespace glm

namespace menustest {

constexpr float kFrame = 1.0f / 60.0f;

// The shipped content, for a world whose labels and bridge read its languages
// and string tables.
inline std::shared_ptr<const eng::ContentSource> GameContent() {
  static const auto content =
      eng::FolderContent::Open(std::string(ROOKERY_SOURCE_DIR) + "/content");
  return content;
}

inline void StepFor(eng::World& w, float seconds) {
  for (float t = 0; t < seconds; t += kFrame) w.Step(kFrame);
}

// Answers every scene name with an empty scene and records the loads.
inline void RecordSceneLoads(eng::World& w, std::vector<std::string>& loads) {
  w.Scenes().AddProvider([&loads](const std::string& name) {
    return std::optional<eng::SceneRegistry::Builder>(
        [&loads, name](eng::World&) { loads.push_back(name); });
  });
}

}  // namespace menustest
