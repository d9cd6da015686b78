/*
 * Registers the notification channel at Start, then schedules two reminders on it. Both go through
 * Remind, which keeps one saved id per reminder in the preferences. That id is the only link
 * between runs: the next Start uses it to cancel what this one scheduled.
 */
#include "game/platform/NotyManager.h"

#include "engine/Notifications.h"
#include "engine/World.h"
#include "game/level/SavedKeys.h"

namespace game {

void NotyManager::Describe(eng::TypeInfo<NotyManager>&) {}

eng::NotificationChannel NotyManager::Channel() {
  eng::NotificationChannel c;
  c.id = kChannelId;
  c.name = "Default Channel";
  c.description = "Generic notifications";
  c.importance = 4;  // high
  c.canBypassDnd = false;
  c.canShowBadge = false;
  c.enableLights = false;
  c.enableVibration = false;
  c.lockScreenVisibility = 0;
  return c;
}

void NotyManager::Start() {
  world().GetNotifications().RegisterChannel(Channel());
  Notify();
  Notify4();
}

void NotyManager::Notify() { Remind(keys::kNotify, Titles(), Descript(), 24); }

void NotyManager::Notify4() { Remind(keys::kNotify4, Titles2(), Descript2(), 100); }

void NotyManager::Remind(const char* idKey, const std::string& title, const std::string& text,
                         int hours) {
  eng::Notifications& service = world().GetNotifications();
  eng::Preferences& prefs = world().Prefs();
  // A saved id of 0 counts as none. Cancel before SetInt replaces the id, or the old reminder
  // could no longer be found and would fire beside the new one.
  if (const int32_t previous = prefs.GetInt(idKey); previous != 0) service.Cancel(previous);
  // Counts on the local calendar: 24 hours from 08:20 on the day before clocks go forward gives
  // 08:20 again, though only 23 hours pass.
  const eng::TimePoint fire = eng::LocalTimePlusHours(world().GetPlatform().Now(), hours);
  prefs.SetInt(idKey, service.Schedule(title, text, fire, kChannelId));
}

bool NotyManager::Russian() const { return world().GetPlatform().SystemLanguage() == "Russian"; }

std::string NotyManager::Titles() const { return Russian() ? "МЫ СКУЧАЕМ ПО ТЕБЕ" : "WE MISS YOU"; }

std::string NotyManager::Descript() const {
  return Russian() ? "Возвращайся в игру =(" : "Return to game = (";
}

std::string NotyManager::Titles2() const {
  return Russian() ? "Ты совсем забыл меня?" : "Have you forgotten me?";
}

std::string NotyManager::Descript2() const {
  return Russian() ? "Я тебя очень жду, заходи поиграть!"
                   : "I'm really looking forward to you, come and play!";
}

ROOKERY_BEHAVIOUR(NotyManager);

}  // namespace game
