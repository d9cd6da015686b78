/*
 * Looks up texts in the language tables and checks the tables against each other. getText and Keys
 * read the list first and let it choose the table; getText turns a SceneError into a log line and
 * an empty result, while Keys lets it pass to the caller. Problems gathers mistakes instead of
 * stopping at the first: it checks each table alone, then compares the key sets with the
 * fallback's. That comparison needs the fallback's table, and without a readable list no table is
 * checked at all.
 */
#include "game/localisation/languages.h"

#include <algorithm>
#include <memory>

#include "engine/ContentSource.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "game/localisation/LanguageList.h"

namespace game {
namespace {

using Json = nlohmann::json;

// The table of `name`'s language, parsed once and kept by the content.
std::shared_ptr<const eng::PlacedJson> Table(const eng::ContentSource& content,
                                             const LanguageList& list, const std::string& name) {
  return content.ParsedScene(LanguageList::StringsFile(list.TableFor(name)));
}

std::string At(const std::string& file, const eng::PlacedJson& doc, const Json& value) {
  const std::string place = doc.PlaceOf(value);
  return file + (place.empty() ? "" : ":" + place) + ": ";
}

}  // namespace

std::optional<std::string> languages::getText(const eng::ContentSource& content,
                                              const std::string& name, const std::string& key) {
  // Declared outside the try so that the last log line can name the table that was searched.
  std::string file;
  try {
    const LanguageList list = LanguageList::Read(content);
    file = LanguageList::StringsFile(list.TableFor(name));
    // The pointer from Table is gone after this statement, so `table` relies on the content
    // keeping the parsed document.
    const Json& table = Table(content, list, name)->Root();
    const auto it = table.is_object() ? table.find(key) : table.end();
    if (it != table.end() && it->is_string()) return it->get<std::string>();
  } catch (const eng::SceneError& error) {
    eng::Log::Error(std::string("languages: ") + error.what());
    return std::nullopt;
  }
  // Reached for a missing key, for a value that is not a string and for a root that is not an
  // object.
  eng::Log::Error("languages: no text for key '" + key + "' in " + file);
  return std::nullopt;
}

std::optional<std::string> languages::getText(const eng::World& world, const std::string& name,
                                              const std::string& key) {
  return getText(world.Content(), name, key);
}

std::set<std::string> languages::Keys(const eng::ContentSource& content) {
  const LanguageList list = LanguageList::Read(content);
  const Json& table = Table(content, list, list.Fallback())->Root();
  std::set<std::string> keys;
  // A root that is not an object gives an empty set, not an error.
  if (table.is_object()) {
    for (auto it = table.begin(); it != table.end(); ++it) keys.insert(it.key());
  }
  return keys;
}

std::vector<std::string> languages::Problems(const eng::ContentSource& content) {
  std::vector<std::string> problems;
  std::optional<LanguageList> list;
  try {
    list = LanguageList::Read(content);
  } catch (const eng::SceneError& error) {
    // The list names the tables, so its error is the only problem that can be reported.
    return {error.what()};
  }
  const std::vector<std::string> present = content.List("strings");
  struct Loaded {
    std::string file;
    std::shared_ptr<const eng::PlacedJson> doc;
  };
  std::vector<Loaded> tables;
  for (const LanguageList::Language& language : list->Languages()) {
    const std::string file = LanguageList::StringsFile(language.name);
    // Checked against the directory listing before parsing, so a missing file is reported at the
    // language's entry in languages.json. `present` is compared with bare file names, without
    // "strings/".
    if (std::find(present.begin(), present.end(), language.name + ".json") == present.end()) {
      problems.push_back(std::string(LanguageList::kFile) + ":" + language.place +
                         ": the language '" + language.name + "' has no texts: " + file +
                         " is not in the content");
      continue;
    }
    std::shared_ptr<const eng::PlacedJson> doc;
    try {
      doc = content.ParsedScene(file);
    } catch (const eng::SceneError& error) {
      problems.push_back(error.what());
      continue;
    }
    const Json& root = doc->Root();
    if (!root.is_object()) {
      problems.push_back(At(file, *doc, root) + "the texts are one object of \"key\": \"text\"");
      continue;
    }
    // A JSON object holds one value for a key, so the loop over root below cannot see a repeat.
    for (const eng::PlacedJson::Repeat& repeat : doc->Repeats()) {
      problems.push_back(file + ":" + repeat.place + ": the key '" + repeat.key +
                         "' is written twice");
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
      if (!it->is_string())
        problems.push_back(At(file, *doc, *it) + "the text of '" + it.key() +
                           "' must be a string in quotes");
    }
    // Keeps the fallback's table at index 0, whatever its position in the list. With cn, en, de
    // and the fallback en, the tables end as en, cn, de.
    if (language.name == list->Fallback()) {
      tables.insert(tables.begin(), {file, doc});
    } else {
      tables.push_back({file, doc});
    }
  }
  // If the fallback's table was skipped above, the front is another language's or there is none.
  // The reason is already among the problems, and comparing with the wrong reference would only
  // add false ones.
  if (tables.empty() || tables.front().file != LanguageList::StringsFile(list->Fallback()))
    return problems;
  // Every table holds the fallback's keys and no others: a label shows the
  // same key in every language.
  const Loaded& reference = tables.front();
  const Json& keys = reference.doc->Root();
  // Starts at 1 because index 0 is the reference itself.
  for (size_t i = 1; i < tables.size(); ++i) {
    const Json& table = tables[i].doc->Root();
    for (auto it = table.begin(); it != table.end(); ++it) {
      // Only the key counts here: a text of the wrong type was reported above and is not reported
      // again as missing.
      if (!keys.contains(it.key()))
        problems.push_back(At(tables[i].file, *tables[i].doc, *it) + "the key '" + it.key() +
                           "' is not one of the keys of " + reference.file +
                           ", the fallback language's, which every language holds");
    }
    for (auto it = keys.begin(); it != keys.end(); ++it) {
      // A missing key has no place of its own, so the message points at the table's root and adds
      // where the fallback has the key.
      if (!table.contains(it.key()))
        problems.push_back(At(tables[i].file, *tables[i].doc, table) + "no text for the key '" +
                           it.key() + "', which " + reference.file + " has at " +
                           reference.doc->PlaceOf(*it));
    }
  }
  return problems;
}

}  // namespace game
