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
  t.Field("notice", &OnSaveNotice::notice)
      .Field("keptNotice", &OnSaveNotice::keptNotice)
      .Field("keptShown", &OnSaveNotice::keptShown);
}

void OnSaveNotice::Create(eng::World& world) {
  eng::GameObject holder = world.CreateObject("saveNotice");
  world.MarkPersistent(holder);
  // The text is active when it is made, so its label wakes and takes the
  // language; the notice hides it in its first frame.
  const auto label = [&world, holder](const char* name, const char* key) {
    eng::GameObject text = world.CreateObject(name, holder);
    text.Raw().text3d =
        eng::TextMesh{"", eng::Color(1, 0.72f, 0.3f, 1), 0.3f, eng::TextAnchor::Center, 20};
    text.Add<languageKey>()->key = key;
    return text;
  };
  OnSaveNotice* behaviour = holder.Add<OnSaveNotice>();
  behaviour->notice = label("t_saveNotice", "cantSave");
  behaviour->keptNotice = label("t_keptAsideNotice", "keptAside");
}

void OnSaveNotice::Update() {
  const eng::Preferences& prefs = world().Prefs();
  const bool failing = prefs.SaveFailing();
  // Saving that fails is the more pressing news; the other waits behind it.
  const bool kept = !failing && prefs.KeptAside() && keptShown < kKeptAsideSeconds;
  if (kept) keptShown += world().DeltaTime();
  if (!notice) return;
  if (notice.ActiveSelf() != failing) notice.SetActive(failing);
  if (keptNotice && keptNotice.ActiveSelf() != kept) keptNotice.SetActive(kept);
  eng::GameObject camera = world().MainCamera();
  if (!(failing || kept) || !camera) return;
  const eng::Quat facing = camera.Rotation();
  const float shift = eng::EdgesBeyondNarrowest(
      camera.CameraComponent(), world().GetInput().screenSize, kPlaceBeforeCamera.z);
  const eng::Vec3 place = kPlaceBeforeCamera - eng::Vec3(0, shift, 0);
  gameObject().SetPosition(camera.Position() + facing * place);
  gameObject().SetRotation(facing);
}

ROOKERY_BEHAVIOUR(OnSaveNotice);

}  // namespace game
