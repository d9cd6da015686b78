#pragma once
// The interface texts of the game, one table a language, read from the
// content: each language of the list (LanguageList.h) has its file
// strings/<name>.json, an object from every text key to its text. The
// lookup is class-wide and reads the tables of the content it is given.
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace eng {
class ContentSource;
class World;
}  // namespace eng

namespace game {

class languages {
 public:
  // The text stored under `key` in the table that `name` selects: its own
  // when the list holds it, the fallback language's otherwise. Nullopt, and
  // one log line, when that table lacks the key (or the content its tables).
  static std::optional<std::string> getText(const eng::ContentSource& content,
                                            const std::string& name, const std::string& key);
  static std::optional<std::string> getText(const eng::World& world, const std::string& name,
                                            const std::string& key);

  // The keys every language holds: those of the fallback language's table.
  static std::set<std::string> Keys(const eng::ContentSource& content);

  // Every mistake of the list and the tables, each "file:line:column: what":
  // a file that does not parse, a text that is not a string, a key written
  // twice, a key that a table lacks or that the fallback's does not have.
  // Empty when they are sound.
  static std::vector<std::string> Problems(const eng::ContentSource& content);

  languages() = delete;
};

}  // namespace game
