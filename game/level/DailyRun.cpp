/*
 * Opens, builds and leaves the level of one date. Open copies the service's offer into the run the
 * world owns before it loads the scene, and Build works from that copy alone, so loading the scene
 * again asks neither the service nor the clock.
 */
#include "game/level/DailyRun.h"

#include <memory>

#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "game/level/DailyService.h"
#include "game/levelfile/LevelBuilder.h"
#include "game/levelfile/LevelValidator.h"
#include "game/platform/ASSDK.h"
#include "game/scene/SceneNames.h"

namespace game {

DailyRun& DailyRun::Of(eng::World& world) {
  if (DailyRun* run = world.FindService<DailyRun>()) return *run;
  return world.OwnService(std::make_unique<DailyRun>());
}

eng::CalendarDate DailyRun::Today(eng::World& world) {
  return eng::CalendarDate::UtcOf(world.GetPlatform().Now());
}

bool DailyRun::Open(eng::World& world) {
  DailyService* service = DailyService::Of(world);
  const eng::CalendarDate today = Today(world);
  // Settled before the run is touched: without an offer an earlier run keeps its date, optimum and
  // text.
  const auto offer = service ? service->LevelOf(today) : std::nullopt;
  if (!offer) return false;
  DailyRun& run = Of(world);
  run.date = today;
  run.optimum = offer->optimum;
  run.text = offer->text;
  ASSDK::Required(world).curLevel = 0;
  return world.LoadScene(scenes::kDailyLevel);
}

void DailyRun::Build(eng::World& world) const {
  // The date goes into the name passed along with the text, as in "daily/2027-01-04.txt"; a text
  // that fails the check throws before anything is built.
  const auto checked = levelfile::CheckLevel(text, "daily/" + date.Text() + ".txt");
  if (!checked.Ok()) throw eng::SceneError(checked.Report());
  levelfile::BuildLevel(world, checked);
}

bool DailyRun::Playing(const eng::World& world) {
  return world.CurrentScene() == scenes::kDailyLevel;
}

std::string DailyRun::ResultKey(const eng::CalendarDate& date) { return "daily" + date.Text(); }

void DailyRun::Leave(eng::World& world, const std::string& scene) const {
  world.LoadScene(scene.empty() ? scenes::kLevelSelect : scene);
}

}  // namespace game
