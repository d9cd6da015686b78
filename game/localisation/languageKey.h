#pragma once
// A localised label: shows the text of one table key in the language of the
// SDK bridge and follows every language change while its object exists.
#include <cstdint>
#include <string>

#include "engine/TypeInfo.h"

namespace game {

class languageKey : public eng::BehaviourOf<languageKey> {
 public:
  static constexpr const char* kTypeName = "languageKey";
  static void Describe(eng::TypeInfo<languageKey>& t);

  std::string key;     // the table key this label shows
  std::string suffix;  // shown after the key's text (a count that goes with it)

  languageKey() = default;
  // A copy is a label of its own: it subscribes when it awakes, never under
  // the original's subscription.
  languageKey(const languageKey& other)
      : eng::BehaviourOf<languageKey>(other), key(other.key), suffix(other.suffix) {}

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Shows the text of `key` in the language `name` (3D text first, else UI text).
  void changeLanguage(const std::string& name);
  // Shows the text again in the current language (after a change of `suffix`).
  void Refresh();

 private:
  int subscription_ = 0;  // id in the bridge's changeLanguage event; 0 when none
};

}  // namespace game
