#pragma once
// The small notice that progress cannot be saved (a full disk, a folder that
// cannot be written): its text is shown while the preference store's last
// save failed and hidden again once a save works. The store tries again after
// the next change and at exit, so the notice goes by itself when it can.
//
// The same place tells, for a while, that saved progress could not be read
// and was kept aside (an unreadable or damaged file): play may have started
// anew, and the player should know that nothing was thrown away.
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

  // How long the notice that saved progress was kept aside stands.
  static constexpr float kKeptAsideSeconds = 12;

  eng::GameObject notice;      // the text object, active only while saving fails
  eng::GameObject keptNotice;  // the text that saved progress was kept aside
  float keptShown = 0;         // seconds the kept-aside notice has stood

  void Update() override;
};

}  // namespace game
