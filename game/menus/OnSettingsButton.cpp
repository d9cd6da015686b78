/*
 * Opens one copy of the panel template under the GUI object. The copy is given the name that Open
 * looks for first, and that is what stops a second one.
 */
#include "game/menus/OnSettingsButton.h"

#include "engine/Failure.h"
#include "engine/World.h"
#include "game/scene/SceneNames.h"

namespace game {

void OnSettingsButton::Describe(eng::TypeInfo<OnSettingsButton>& t) {
  t.Field("panel", &OnSettingsButton::panel)
      .Field("named", &OnSettingsButton::named)
      .Method("Open", &OnSettingsButton::Open);
}

void OnSettingsButton::Open(eng::GameObject) {
  if (Find(named)) return;
  eng::GameObject gui = RequireObject(names::kGui);
  eng::GameObject templ = eng::Require(panel, "field 'panel'");
  eng::GameObject copy = world().Spawn(templ, gui.Position(), templ.Rotation());
  copy.SetName(named);
  copy.SetParent(gui, true);
  // Local values are relative to the parent, so they are zeroed after SetParent to line the panel
  // up with the GUI.
  copy.SetLocalPosition(eng::Vec3(0));
  copy.SetLocalEulerAngles(eng::Vec3(0));
}

ROOKERY_BEHAVIOUR(OnSettingsButton);

}  // namespace game
