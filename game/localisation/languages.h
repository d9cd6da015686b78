#pragma once
// The interface texts of the game in three languages: "cn" (simplified
// Chinese), "ft" (traditional Chinese) and "en" (English, also every other
// language name). A class-wide set of tables with one lookup.
#include <map>
#include <optional>
#include <string>

namespace game {

class languages {
 public:
  using Table = std::map<std::string, std::string>;

  // The text stored under `key` in the table that `name` selects; nullopt (and
  // one log line) when that table lacks the key.
  static std::optional<std::string> getText(const std::string& name, const std::string& key);

  // The table `name` selects: "cn", "ft", or "en" for any other name.
  static const Table& TableFor(const std::string& name);

  static const Table& cn();
  static const Table& ft();
  static const Table& en();

  languages() = delete;
};

}  // namespace game
