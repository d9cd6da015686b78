/*
 * Spawns copies of numbered templates and places them in the scene, on the main camera or under
 * the GUI. Template is the common way in: it checks the number before anything is spawned. Effects
 * and the end-of-level copy then pass through Calm, which respects the player's motion setting;
 * badges and menu panels do not.
 */
#include "game/level/OnSystemObject.h"

#include <string>

#include "engine/Failure.h"
#include "engine/World.h"
#include "game/level/OnPlayerStar.h"
#include "game/menus/AccessSettings.h"
#include "game/scene/SceneNames.h"

namespace game {

void OnSystemObject::Describe(eng::TypeInfo<OnSystemObject>& t) {
  t.Field("effect", &OnSystemObject::effect);
}

void OnSystemObject::Awake() {
  eng::GameObject display = RequireObject(names::kLevelTimerObject);
  // The position is set after the new parent, because it is measured from that parent.
  display.SetParent(RequireObject(names::kTopBar), true);
  display.SetLocalPosition(eng::Vec3(0));
}

eng::GameObject OnSystemObject::Template(int num) const {
  // With 11 templates the numbers 0 to 10 pass, while -1 and 11 throw with the number in the
  // message.
  if (num < 0 || num >= static_cast<int>(effect.size())) {
    throw eng::MissingObject("missing effect template " + std::to_string(num) + " (the list has " +
                             std::to_string(effect.size()) + ")");
  }
  return eng::Require(effect[num], "effect template " + std::to_string(num));
}

void OnSystemObject::DoEffect(int num, const eng::Vec3& pos) {
  eng::GameObject templ = Template(num);
  Calm(world().Spawn(templ, pos, templ.Rotation()));
}

void OnSystemObject::Calm(eng::GameObject effect) {
  if (!CalmMotion(world())) return;
  // Its bursts, flashes and confetti are its animated parts: they stay away.
  for (int k = 0; k < effect.ChildCount(); ++k) {
    eng::GameObject part = effect.Child(k);
    // Parts are switched off and not destroyed, so the child indices stay valid during the loop.
    // Only direct children are looked at.
    if (part.HasAnimation()) part.SetActive(false);
  }
}

void OnSystemObject::SetStarsOnPlayer(eng::GameObject go, int level) {
  // The badge is found again by its piece's name, so pieces that carry badges need different
  // names: a second "a" would take away the badge "aStars" of the first.
  const std::string badgeName = go.Name() + "Stars";
  if (eng::GameObject old = Find(badgeName)) world().Destroy(old);
  eng::GameObject templ = Template(kBadge);
  eng::GameObject badge = world().Spawn(templ, go.Position(), templ.Rotation());
  badge.SetName(badgeName);
  eng::Require(badge.Get<OnPlayerStar>(), "OnPlayerStar on the badge template")
      ->SetStars(go, level);
}

void OnSystemObject::EndLevelEffect() {
  eng::GameObject camera = eng::Require(world().MainCamera(), "main camera");
  eng::GameObject templ = Template(kEndLevel);
  eng::GameObject copy = world().Spawn(templ, camera.Position(), templ.Rotation());
  copy.SetParent(camera, true);
  // Zero position and angles make the copy sit exactly at the camera and turn with it.
  copy.SetLocalPosition(eng::Vec3(0));
  copy.SetLocalEulerAngles(eng::Vec3(0));
  Calm(copy);
}

void OnSystemObject::ShowMenu(int num) {
  eng::GameObject gui = RequireObject(names::kGui);
  eng::GameObject templ = Template(num);
  eng::GameObject panel = world().Spawn(templ, gui.Position(), templ.Rotation());
  panel.SetParent(gui, true);
  panel.SetLocalPosition(eng::Vec3(0));
  panel.SetLocalEulerAngles(eng::Vec3(0));
}

ROOKERY_BEHAVIOUR(OnSystemObject);

}  // namespace game
