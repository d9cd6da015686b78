#include "game/level/OnTextScoreAfterLevel.h"

#include <algorithm>
#include <limits>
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
  keys::AddToSaved(world().Prefs(), keys::kScore, score);
}

void OnTextScoreAfterLevel::Update() {
  // The count stops at the award: a long frame must not show a step past it
  // and then drop back. Near a huge award a frame's step is lost in the
  // float's rounding; the count then ends at the award rather than stall.
  const float target = static_cast<float>(score);
  const float next = timer + kCountRate * DeltaTime();
  const bool stepLost = next == timer && DeltaTime() > 0;
  timer = timer < target && next < target && !stepLost ? next : target;
  // The award itself once reached: a large award has no exact float.
  const int32_t counted = timer < target ? static_cast<int32_t>(timer) : score;
  const int64_t total = int64_t{world().Prefs().GetInt(keys::kScore)} - score + counted;
  SetShownText(RequireObject(names::kCurScore),
               std::to_string(std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max())));
  SetShownText(gameObject(), std::to_string(counted));
}

ROOKERY_BEHAVIOUR(OnTextScoreAfterLevel);

}  // namespace game
