/*
 * Turns the parsed languages.json into a checked LanguageList, or throws an eng::SceneError at the
 * first mistake it meets. Read drives the work: it takes the document from the content, lets a
 * ListReader check the members, fills the languages entry by entry, and only then resolves the
 * default and the fallback, which must name listed languages. The lookups search that finished
 * list from front to back and answer an unlisted name instead of failing on it. Nothing is cached
 * here, so each Read or Of builds a new list.
 */
#include "game/localisation/LanguageList.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "engine/ContentSource.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"

namespace game {
namespace {

using Json = nlohmann::json;

// A language's name is part of a file name: letters, digits, "-" and "_".
bool FileNameSafe(const std::string& name) {
  // The name goes into a path, so dots and slashes are refused: "../x" could otherwise lead
  // StringsFile out of strings/. The empty name needs its own test because all_of is true for an
  // empty range.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
  });
}

class ListReader {
 public:
  explicit ListReader(const eng::PlacedJson& doc) : doc_(doc) {}

  // Does not return, which is why callers use an iterator or a value right after a failed check
  // without an else. An empty place drops its colon too.
  [[noreturn]] void Fail(const Json& at, const std::string& what) const {
    const std::string place = doc_.PlaceOf(at);
    throw eng::SceneError(std::string(LanguageList::kFile) + (place.empty() ? "" : ":" + place) +
                          ": " + what);
  }

  // `object` must already be known to be an object: it.key() throws an error of the JSON library
  // on an array's iterator, not a SceneError with a place.
  void OnlyMembers(const Json& object, std::initializer_list<const char*> known) const {
    for (auto it = object.begin(); it != object.end(); ++it) {
      if (std::none_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }))
        Fail(it.value(), "unknown member '" + it.key() + "'");
    }
  }

  // The result refers into the document and lives no longer than it does.
  const std::string& Text(const Json& object, const char* member, const std::string& what) const {
    const auto it = object.find(member);
    if (it == object.end()) Fail(object, "no \"" + std::string(member) + "\": " + what);
    if (!it->is_string() || it->get_ref<const std::string&>().empty())
      Fail(*it, "\"" + std::string(member) + "\" must be a text that is not empty: " + what);
    return it->get_ref<const std::string&>();
  }

  const eng::PlacedJson& doc_;
};

}  // namespace

std::string LanguageList::StringsFile(const std::string& name) {
  return "strings/" + name + ".json";
}

LanguageList LanguageList::Read(const eng::ContentSource& content) {
  // Held to the end of the call, since the root, the entries and the texts from Text are all
  // references into this document.
  const std::shared_ptr<const eng::PlacedJson> doc = content.ParsedScene(kFile);
  const ListReader reader(*doc);
  const Json& root = doc->Root();
  if (!root.is_object()) reader.Fail(root, "the list is an object with \"languages\"");
  reader.OnlyMembers(root, {"default", "fallback", "languages"});
  const auto list = root.find("languages");
  // The missing member is tested first, as the later tests dereference the iterator. An empty list
  // is refused because Next falls back to the front entry.
  if (list == root.end() || !list->is_array() || list->empty())
    reader.Fail(list == root.end() ? root : *list,
                "\"languages\" must be a list of the languages, in the order of the cycle");
  LanguageList out;
  for (const Json& entry : *list) {
    if (!entry.is_object()) reader.Fail(entry, "a language is {\"name\": ..., \"face\": ...}");
    reader.OnlyMembers(entry, {"name", "face"});
    const std::string& name = reader.Text(entry, "name", "the language's name, as \"cn\"");
    if (!FileNameSafe(name))
      reader.Fail(entry.at("name"), "the name '" + name +
                                        "' names its file of texts: use letters, digits, "
                                        "'-' and '_' only");
    // The entry is not yet in `out`, so a match is an earlier one and the error points at the
    // second of the two.
    if (out.Holds(name))
      reader.Fail(entry.at("name"), "the language '" + name + "' is listed twice");
    const std::string& face = reader.Text(entry, "face", "the font face of its glyphs");
    // Name and face are copied here, so the finished list does not depend on the document.
    out.languages_.push_back({name, face, doc->PlaceOf(entry)});
  }
  using Member = std::pair<const char*, std::string*>;
  // Runs after the loop over the entries because Holds needs the full list.
  for (auto [member, field] :
       {Member{"default", &out.default_}, Member{"fallback", &out.fallback_}}) {
    *field = reader.Text(root, member, "one of the languages listed");
    if (!out.Holds(*field))
      reader.Fail(root.at(member),
                  "\"" + std::string(member) + "\" is '" + *field + "', which is not in the list");
  }
  return out;
}

LanguageList LanguageList::Of(const eng::World& world) { return Read(world.Content()); }

bool LanguageList::Holds(const std::string& name) const {
  return std::any_of(languages_.begin(), languages_.end(),
                     [&](const Language& l) { return l.name == name; });
}

const std::string& LanguageList::Next(const std::string& name) const {
  // Stops before the last entry, so the last language and an unlisted name both reach the front.
  // With cn, en, de: "cn" gives "en", while "de" and "xx" give "cn". Writing i + 1 on the left
  // also keeps an empty list from wrapping size_t.
  for (size_t i = 0; i + 1 < languages_.size(); ++i) {
    if (languages_[i].name == name) return languages_[i + 1].name;
  }
  return languages_.front().name;
}

std::string LanguageList::TableFor(const std::string& name) const {
  return Holds(name) ? name : fallback_;
}

}  // namespace game
