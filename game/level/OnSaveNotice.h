#pragma once
// The small notice that progress cannot be saved (a full disk, a folder that
// cannot be written): its text is shown while the preference store's last
// save failed and hidden again once a save works. The store tries again after
// the next change and at exit, so the notice goes by itself when it can.
//
// One notice serves every scene: it is made once for the world, outlives
// scene loads and, while shown, stands in front of whichever camera is the
// main one, where every scene keeps its interface.
#include "engine/TypeInfo.h"

namespace eng {
class World;
}

namespace game {

class OnSaveNotice : public eng::BehaviourOf<OnSaveNotice> {
 public:
  static constexpr const char* kTypeName = "OnSaveNotice";
  static void Describe(eng::TypeInfo<OnSaveNotice>& t);

  // Makes the world's notice, persistent; call once the SDK bridge exists, so
  // its label follows the language.
  static void Create(eng::World& world);

  eng::GameObject notice;  // the text object, active only while saving fails

  void Update() override;
};

}  // namespace game
