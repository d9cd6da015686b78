#pragma once
// Sets the draw order of a 3D text (or mesh) once its object starts.
#include <cstdint>

#include "engine/TypeInfo.h"

namespace game {

class OnTextLayer : public eng::BehaviourOf<OnTextLayer> {
 public:
  static constexpr const char* kTypeName = "OnTextLayer";
  static void Describe(eng::TypeInfo<OnTextLayer>& t);

  int32_t Order = 0;  // 0 means 500

  void Start() override;
};

}  // namespace game
