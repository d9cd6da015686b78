/*
 * Connects the accessibility switches with their keys in the preference store. kRows ties each
 * switch to its key and its field, and both reading and writing go through it. Stored alone
 * decides which saved values count, so Read and Damaged agree on what is valid.
 */
#include "game/menus/AccessSettings.h"

#include "engine/World.h"
#include "game/level/SavedKeys.h"

namespace game {
namespace {

// Lies outside 0 and 1, so it cannot be mistaken for a stored switch.
constexpr int32_t kUnread = -1;

// A row a switch: its key and where the settings hold it.
struct Row {
  AccessSettings::Switch which;
  const char* key;
  bool AccessSettings::*field;
};
// A new switch needs a row here as well as its enum value and its place in kAll.
constexpr Row kRows[] = {
    {AccessSettings::Switch::ArrowButtons, keys::kArrowButtons, &AccessSettings::arrowButtons},
    {AccessSettings::Switch::ReduceMotion, keys::kReduceMotion, &AccessSettings::reduceMotion},
    {AccessSettings::Switch::LargeText, keys::kLargeText, &AccessSettings::largeText},
    {AccessSettings::Switch::HighContrast, keys::kHighContrast, &AccessSettings::highContrast}};

const Row& RowOf(AccessSettings::Switch which) {
  for (const Row& row : kRows)
    if (row.which == which) return row;
  // Reached only by a value without a row; the four switches each have one.
  return kRows[0];
}

// The stored switch when the key holds 0 or 1, else -1 (absent or damaged).
int32_t Stored(const eng::Preferences& prefs, const char* key) {
  const int32_t value = prefs.GetInt(key, kUnread);
  return value == 0 || value == 1 ? value : kUnread;
}

}  // namespace

const char* AccessSettings::KeyOf(Switch which) { return RowOf(which).key; }

bool AccessSettings::Get(Switch which) const { return this->*RowOf(which).field; }

AccessSettings AccessSettings::Read(const eng::Preferences& prefs) {
  AccessSettings settings;
  // Only a stored 1 turns a switch on; an absent and a damaged value both come back as -1 and read
  // as off.
  for (const Row& row : kRows) settings.*row.field = Stored(prefs, row.key) == 1;
  return settings;
}

std::vector<std::string> AccessSettings::Damaged(const eng::Preferences& prefs) {
  std::vector<std::string> damaged;
  for (const Row& row : kRows) {
    // Stored gives kUnread for an absent key too, so Has tells them apart: a saved 2 is reported,
    // a missing key is not.
    if (prefs.Has(row.key) && Stored(prefs, row.key) == kUnread)
      damaged.push_back(std::string("saved '") + row.key + "' holds " +
                        prefs.ToJson().value(row.key, nlohmann::json()).dump() +
                        ", not 0 or 1: off until it is set again");
  }
  return damaged;
}

bool CalmMotion(eng::World& world) {
  // Reads the store on each call, so a changed switch counts from the next call on.
  return AccessSettings::Read(world.Prefs()).CalmMotion(world.GetPlatform().ReducedMotion());
}

void AccessSettings::Set(eng::Preferences& prefs, Switch which, bool on) {
  prefs.SetInt(RowOf(which).key, on ? 1 : 0);
}

}  // namespace game
