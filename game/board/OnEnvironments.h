#pragma once
// Level decoration: when the level starts, every floor block under "Blocks"
// gets a random quarter turn about the vertical and a material drawn from the
// level's material set, the first material being the common one.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/TypeInfo.h"

namespace game {

class OnEnvironments : public eng::BehaviourOf<OnEnvironments> {
 public:
  static constexpr const char* kTypeName = "OnEnvironments";
  static void Describe(eng::TypeInfo<OnEnvironments>& t);

  // 1 to 4 select decor1 to decor4; 0 switches the decoration off; any other
  // value turns the blocks but leaves their materials.
  int32_t numDecor = 0;
  // Material names; index 0 is the common floor, 1 and 2 the rare variants.
  std::vector<std::string> decor1;
  std::vector<std::string> decor2;
  std::vector<std::string> decor3;
  std::vector<std::string> decor4;

  void Start() override;

 private:
  eng::GameObject Holder() const;
  const std::vector<std::string>* MaterialSet() const;
  int DrawMaterialIndex();
  void Decorate(eng::GameObject block);
};

}  // namespace game
