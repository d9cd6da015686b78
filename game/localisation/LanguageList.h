#pragma once
// The list of the game's languages, the content file languages.json: their
// order (the language button's cycle), the default (a first launch's
// language), the fallback (the language whose texts every name outside the
// list reads) and the font face each one's glyphs are baked from. Every part
// of the game and every tool that knows the languages reads them here; adding
// a language is a line in that file and its texts in strings/<name>.json.
#include <string>
#include <vector>

namespace eng {
class ContentSource;
class World;
}  // namespace eng

namespace game {

class LanguageList {
 public:
  struct Language {
    std::string name;   // what the bridge keeps in languageName ("cn")
    std::string face;   // the font face of its glyphs
    std::string place;  // "line:column" of its entry in the list
  };

  static constexpr const char* kFile = "languages.json";
  // The content file of a language's texts: "strings/cn.json".
  static std::string StringsFile(const std::string& name);

  // The list of `content`; a mistake in it is an eng::SceneError naming the
  // file, line and column.
  static LanguageList Read(const eng::ContentSource& content);
  // The list of the world's content.
  static LanguageList Of(const eng::World& world);

  const std::vector<Language>& Languages() const { return languages_; }
  const std::string& Default() const { return default_; }
  const std::string& Fallback() const { return fallback_; }
  bool Holds(const std::string& name) const;

  // The language after `name`: the next in the list; the first after the
  // last one and after a name the list does not hold.
  const std::string& Next(const std::string& name) const;
  // The language whose texts `name` selects: itself when listed, else the
  // fallback.
  std::string TableFor(const std::string& name) const;

 private:
  std::vector<Language> languages_;
  std::string default_;
  std::string fallback_;
};

}  // namespace game
