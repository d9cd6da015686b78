#pragma once
// The level timer, on "forLevelTimer", which survives scene loads: a 120 s
// countdown on the furthest level that carries over restarts and defeats of
// that level, and at a win turns the seconds left into the score award. Its
// pill turns red for the last ten seconds of play, and when it runs out in play
// a sound and a flash where it stood say so. The day's level has a countdown
// of its own, whose award goes to the day's result.
#include <cstdint>

#include "engine/CalendarDate.h"
#include "engine/TypeInfo.h"

namespace game {

class OnForLevelTimer : public eng::BehaviourOf<OnForLevelTimer> {
 public:
  static constexpr const char* kTypeName = "OnForLevelTimer";
  static void Describe(eng::TypeInfo<OnForLevelTimer>& t);

  static constexpr float kCountdown = 120;
  static constexpr float kDrainSpeed = 80;
  static constexpr float kWarning = 10;

  int32_t level = 0;             // the level the countdown belongs to (DailyNumber for a day's)
  float timer = 0;               // seconds left
  float speed = 0;               // countdown seconds per second
  eng::GameObject t_levelTimer;  // the countdown text of the current scene

  void Start() override;
  void Update() override;
  // A level scene started (message "SetNewLevel").
  void SetNewLevel(int lvl);
  // The level was won (message "EndLevel").
  void EndLevel();
  // The countdown's number for the day's level of `date`: below 0, one a date.
  static int32_t DailyNumber(const eng::CalendarDate& date);

 private:
  // `wasRunning`: time was left before this frame.
  void ShowTimeRunningOut(bool wasRunning);
};

}  // namespace game
