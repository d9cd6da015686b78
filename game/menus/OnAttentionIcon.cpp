/*
 * Hangs the icon on the menu button and shows it when the saved score has reached the threshold
 * that the saved count points at. Each showing raises the count by one.
 */
#include "game/menus/OnAttentionIcon.h"

#include "engine/World.h"
#include "game/level/SavedKeys.h"
#include "game/scene/SceneNames.h"

namespace game {

void OnAttentionIcon::Describe(eng::TypeInfo<OnAttentionIcon>&) {}

void OnAttentionIcon::Start() {
  eng::GameObject icon = gameObject();
  icon.SetParent(RequireObject(names::kMenuButton), true);
  eng::Preferences& prefs = world().Prefs();
  const int32_t shown = prefs.GetInt(keys::kAtt, 0);
  if (shown > 10) {
    world().Destroy(icon);
    return;
  }
  const int32_t score = prefs.GetInt(keys::kScore, 0);
  // A negative count is no index of the table: nothing to show.
  if (shown < 0 || score < kThresholds[shown] || score == 0) {
    icon.SetActive(false);
    return;
  }
  // With a count of 0 and a score of 7000 the icon shows now, and again at the next start, against
  // 6000.
  prefs.SetInt(keys::kAtt, shown + 1);
  icon.SetActive(true);
  icon.SetLocalPosition(eng::Vec3(2, 3, 0));
}

ROOKERY_BEHAVIOUR(OnAttentionIcon);

}  // namespace game
