#pragma once
// The key-value preference store: named 32-bit integers and texts that outlive
// the application. Reads are answered from memory; the writes of a frame reach
// the backend together in one durable write at the end of the frame (Flush,
// called by the world) and at exit.
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <variant>

namespace eng {

// Where the store's bytes live: a file (below), or what a front-end provides
// (local storage in the browser).
class PreferencesBackend {
 public:
  virtual ~PreferencesBackend() = default;
  // The stored document, or nullopt-like empty string when nothing is stored.
  virtual std::string Load() = 0;
  // Replaces the stored document; must be crash-safe (old or new, never half).
  // False when it could not (the old document then stays as it was).
  virtual bool Save(const std::string& document) = 0;
  // Keeps a copy of a document that could not be read, for later inspection
  // (once: a copy already kept with the same bytes is not made again).
  virtual void KeepBackup(const std::string& document) = 0;
  virtual std::string Describe() const = 0;
  // Whether Load met a document it could not read at all and moved it out of
  // the way (Load then answered as if nothing were stored).
  virtual bool MovedAside() const { return false; }
};

class Preferences {
 public:
  using Value = std::variant<int32_t, std::string>;

  // A store that lives only in memory (tests, the headless runner).
  Preferences() = default;
  // A store backed by `backend`: loads what it holds, recovering what it can.
  explicit Preferences(std::unique_ptr<PreferencesBackend> backend);
  Preferences(Preferences&&) = default;
  Preferences& operator=(Preferences&&) = default;
  // Writes what is not saved yet.
  ~Preferences();

  // A stored number is read by its value whatever its spelling (57, 57.0,
  // 5.7e1 and the text "57" all read 57; true reads 1, false 0). A stored
  // value that cannot be read as the type asked for answers `fallback` (the
  // first such read of a key in a run logs what the file holds); the file
  // keeps it, and the first write over it keeps the document as it was
  // loaded aside (KeepBackup), so it is never lost.
  int32_t GetInt(const std::string& key) const { return GetInt(key, 0); }
  int32_t GetInt(const std::string& key, int32_t fallback) const;
  std::string GetString(const std::string& key, const std::string& fallback) const;
  void SetInt(const std::string& key, int32_t value);
  void SetString(const std::string& key, const std::string& value);

  // Whether the store holds anything under `key`, readable or not.
  bool Has(const std::string& key) const {
    return values_.count(key) != 0 || foreign_.count(key) != 0;
  }
  const std::map<std::string, Value>& Values() const { return values_; }

  // Saves the changes made since the last save in one write; nothing when
  // there are none. A failed save is tried again after the next change and
  // at exit, and SaveFailing() tells the game meanwhile.
  void Flush();
  bool SaveFailing() const { return saveFailing_; }
  // Whether this run met saved data it could not read and kept it aside (a
  // file moved aside, a damaged document, a value written over): what the
  // player had may be missing from play, so the game says where it went.
  bool KeptAside() const { return keptAside_; }
  // How many writes reached the backend (benchmarks and tests count them).
  int Saves() const { return saves_; }

  // JSON object form: integers as numbers, texts as strings. Entries that a
  // stored document spelled otherwise (57.0, true) or that are no values of
  // this store (written by a later version of the game, or by hand) are saved
  // back untouched until the game writes their key.
  nlohmann::json ToJson() const;
  // Replaces the contents with a JSON object (a seed for tests and the runner).
  // Entries that are neither integers nor strings are skipped and logged.
  void ReplaceFromJson(const nlohmann::json& object, const std::string& origin);

  // The user's data directory for the game: $XDG_DATA_HOME/rookery, or
  // ~/.local/share/rookery when XDG_DATA_HOME is unset.
  static std::string DefaultDirectory();

 private:
  void Set(const std::string& key, Value value);
  void Persist();
  // Whether what the store holds under `key` cannot be read as a text
  // (`asText`) or as an integer; false for an absent key.
  bool Unreadable(const std::string& key, bool asText) const;
  void ReportUnreadable(const std::string& key, const std::string& wanted,
                        const std::string& fallback) const;

  std::map<std::string, Value> values_;
  // The document's own spelling of entries not written since the load.
  std::map<std::string, nlohmann::json> foreign_;
  std::unique_ptr<PreferencesBackend> backend_;
  // The document as loaded, kept aside before the game writes over a value
  // of it that cannot be read.
  std::string loaded_;
  bool loadedKept_ = false;
  bool keptAside_ = false;
  mutable std::set<std::string> reported_;
  bool dirty_ = false;
  bool saveFailing_ = false;
  int saves_ = 0;
};

// A folder of the user's after the XDG rules: the absolute path in the
// environment `variable` (XDG_CONFIG_HOME, say), else `fallback` (".config")
// in the home directory.
std::string UserDirectory(const char* variable, const std::string& fallback);

// Creates `directory` and any missing parents, each private to the user.
// Empty when it stands, else what failed ("cannot create /a/b (Permission
// denied)").
std::string CreatePrivateDirectories(const std::string& directory);

// A backend that keeps the store in one file, written by temporary file (a
// name of its own for each process), flush and rename, mode 0600. Only a
// regular file is read: anything else named like it is moved aside. A
// symbolic link is written through: the save replaces the file it leads to,
// by a temporary in that file's folder. `contents` names what the file holds
// in messages ("cannot save preferences").
std::unique_ptr<PreferencesBackend> MakeFileBackend(const std::string& path,
                                                    const std::string& contents = "preferences");

}  // namespace eng
