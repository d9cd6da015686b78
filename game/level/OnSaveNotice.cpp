#include "game/level/OnSaveNotice.h"

#include "engine/World.h"
#include "game/localisation/languageKey.h"

namespace game {
namespace {

// In the camera's frame: just before the plane at 10 units where the scenes
// lay out their interface, in the strip along the bottom that every scene
// leaves free beside the sound button (on a 9:16 screen; a taller one moves
// the strip down with its bottom edge).
const eng::Vec3 kPlaceBeforeCamera(0, -5.2f, 9.7f);

}  // namespace

void OnSaveNotice::Describe(eng::TypeInfo<OnSaveNotice>& t) {
  t.Field("notice", &OnSaveNotice::notice);
}

void OnSaveNotice::Create(eng::World& world) {
  eng::GameObject holder = world.CreateObject("saveNotice");
  world.MarkPersistent(holder);
  // The text is active when it is made, so its label wakes and takes the
  // language; the notice hides it in its first frame.
  eng::GameObject text = world.CreateObject("t_saveNotice", holder);
  text.Raw().text3d =
      eng::TextMesh{"", eng::Color(1, 0.72f, 0.3f, 1), 0.3f, eng::TextAnchor::Center, 20};
  text.Add<languageKey>()->key = "cantSave";
  holder.Add<OnSaveNotice>()->notice = text;
}

void OnSaveNotice::Update() {
  const bool failing = world().Prefs().SaveFailing();
  if (!notice) return;
  if (notice.ActiveSelf() != failing) notice.SetActive(failing);
  eng::GameObject camera = world().MainCamera();
  if (!failing || !camera) return;
  const eng::Quat facing = camera.Rotation();
  const float shift = eng::EdgesBeyondNarrowest(
      camera.CameraComponent(), world().GetInput().screenSize, kPlaceBeforeCamera.z);
  const eng::Vec3 place = kPlaceBeforeCamera - eng::Vec3(0, shift, 0);
  gameObject().SetPosition(camera.Position() + facing * place);
  gameObject().SetRotation(facing);
}

ROOKERY_BEHAVIOUR(OnSaveNotice);

}  // namespace game
