#include "game/level/OnTextScoreAfterLevel.h"

#include <string>

#include "engine/World.h"
#include "game/level/SavedKeys.h"
#include "game/level/ShownText.h"
#include "game/scene/SceneNames.h"

namespace game {

void OnTextScoreAfterLevel::Describe(eng::TypeInfo<OnTextScoreAfterLevel>& t) {
  t.Field("timer", &OnTextScoreAfterLevel::timer)
      .Field("score", &OnTextScoreAfterLevel::score)
      .Message(messages::kSetScore, &OnTextScoreAfterLevel::SetScore);
}

void OnTextScoreAfterLevel::SetScore(int scor) {
  score = scor;
  eng::Preferences& prefs = world().Prefs();
  prefs.SetInt(keys::kScore, prefs.GetInt(keys::kScore) + score);
}

void OnTextScoreAfterLevel::Update() {
  if (timer < static_cast<float>(score)) {
    timer += kCountRate * DeltaTime();
  } else {
    timer = static_cast<float>(score);
  }
  const int counted = static_cast<int>(timer);
  const int total = world().Prefs().GetInt(keys::kScore) - score + counted;
  SetShownText(RequireObject(names::kCurScore), std::to_string(total));
  SetShownText(gameObject(), std::to_string(counted));
}

ROOKERY_BEHAVIOUR(OnTextScoreAfterLevel);

}  // namespace game
