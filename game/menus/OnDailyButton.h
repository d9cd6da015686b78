#pragma once
// The "today" button, on the start screen and in level select: it opens the
// day's level (DailyRun) and, once today's has been won, shows the mark
// "done" (a child of the button, shown only then). Without a day's level to
// offer it shakes as a locked button does.
#include "engine/TypeInfo.h"

namespace game {

class OnDailyButton : public eng::BehaviourOf<OnDailyButton> {
 public:
  static constexpr const char* kTypeName = "OnDailyButton";
  static void Describe(eng::TypeInfo<OnDailyButton>& t);

  void Start() override;
  // The button's click.
  void Open(eng::GameObject);
};

}  // namespace game
