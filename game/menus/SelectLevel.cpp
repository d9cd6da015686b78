/*
 * Fills the level grid once in Start and answers its clicks afterwards. Start reads the furthest
 * level from the preferences, and AddButton spawns and dresses one cell per level. The number
 * AddButton writes as a cell's text is what LoadLevel later parses back into a level. Both ways
 * out go through the bridge's curLevel: LoadLevel sets it, Back reads it, so the bridge must exist
 * before either is clicked.
 */
#include "game/menus/SelectLevel.h"

#include <charconv>
#include <sstream>
#include <string>

#include "engine/Failure.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/Game.h"
#include "game/level/LevelResult.h"
#include "game/level/SavedKeys.h"
#include "game/menus/LockedShake.h"
#include "game/platform/ASSDK.h"

namespace game {
namespace {

// What a tap on a locked level sounds like.
constexpr const char* kLockedSound = "s_locked";

std::string FormatVec3(const eng::Vec3& v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

}  // namespace

void SelectLevel::Describe(eng::TypeInfo<SelectLevel>& t) {
  t.Field("ButtonCell", &SelectLevel::ButtonCell)
      .Field("LoadingText", &SelectLevel::LoadingText)
      .Field("Content", &SelectLevel::Content)
      .Method("LoadLevel", &SelectLevel::LoadLevel)
      .Method("Refuse", &SelectLevel::Refuse)
      .Method("Back", &SelectLevel::Back);
}

void SelectLevel::Start() {
  const int furthest = world().Prefs().GetInt(keys::kLevel, 1);
  eng::GameObject content = RequireObject("Content");
  for (int i = 1; i <= kLevels; ++i) AddButton(content, i, furthest);
  // Scrolls to the player's progress: furthest 31 gives t = 30 / 120 = 0.25 and a content Y of
  // 1290. A stored level outside 1 to 120 leaves the grid at its beginning. Level 120 gives 119 /
  // 120, so t stays below 1.
  const float t =
      furthest >= 1 && furthest <= kLevels ? static_cast<float>(furthest - 1) / kLevels : 0.0f;
  Content.SetLocalPosition(eng::Vec3(0, kContentTravel * t, 0));
  std::ostringstream fraction;
  fraction << t * kLevels;
  eng::Log::Debug(fraction.str());
  eng::Log::Debug(FormatVec3(Content.LocalPosition()));
}

void SelectLevel::AddButton(eng::GameObject content, int number, int furthest) {
  eng::GameObject cell = world().Spawn(ButtonCell);
  cell.SetParent(content, false);
  eng::Require(cell.Child(0), "number text of 'ButtonCell'").UITextComponent().text =
      std::to_string(number);
  const eng::Vec3 own = cell.LocalPosition();
  cell.SetLocalPosition(eng::Vec3(own.x, own.y, 0));
  cell.SetLocalScale(eng::Vec3(1));
  eng::GameObject star = eng::Require(cell.FindChild("star"), "child 'star' of 'ButtonCell'");
  // Beside the star: won in the fewest swipes the solver knows of.
  if (eng::GameObject optimal = cell.FindChild("optimal")) {
    // The comparison comes first, so the saved result of a locked level is not even read.
    optimal.SetActive(number <= furthest && LevelResult::Read(world().Prefs(), number).Optimal());
  }
  if (number <= furthest) {
    eng::Require(cell.FindChild("Image"), "child 'Image' of 'ButtonCell'").SetActive(true);
    // The star is only ever switched off here: a nonzero saved value leaves it as the template has
    // it.
    if (world().Prefs().GetInt(keys::isSkip(number)) == 0) star.SetActive(false);
  } else {
    cell.Button().interactable = false;
    star.SetActive(false);
    if (eng::GameObject lock = cell.FindChild("lock")) lock.SetActive(true);
  }
}

void SelectLevel::Refuse(eng::GameObject cell) {
  if (!cell) return;
  // A cell that already carries the shake is told to go again, so repeated presses do not pile up
  // components on it.
  if (auto* shaking = cell.Get<LockedShake>()) {
    shaking->Again();
  } else {
    cell.Add<LockedShake>();
  }
  if (eng::GameObject sound = Find(kLockedSound)) sound.PlaySound();
}

void SelectLevel::Back(eng::GameObject) {
  const int from = ASSDK::Required(world()).curLevel;
  const std::string level = std::to_string(from);
  LoadingText.SetActive(true);
  Content.SetActive(false);
  // With curLevel at 7 this loads scene "7". A curLevel below 1, or one whose scene the world does
  // not list, leads to the start scene instead.
  world().LoadScene(from >= 1 && world().Scenes().Lookup(level) ? level : kStartScene);
}

void SelectLevel::LoadLevel(eng::GameObject LevelText) {
  const std::string text = eng::Require(LevelText, "level text").UITextComponent().text;
  int number = 0;
  // The whole text must be a number: "12" gives 12, while "12a" stops before the end and an empty
  // or overflowing text gives an error. Each of these returns before the screen or curLevel has
  // changed.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) {
    eng::Log::Error("SelectLevel: the level button's text '" + text + "' is no level number");
    return;
  }
  LoadingText.SetActive(true);
  Content.SetActive(false);
  ASSDK::Required(world()).curLevel = number;
  world().LoadScene(text);
}

ROOKERY_BEHAVIOUR(SelectLevel);

}  // namespace game
