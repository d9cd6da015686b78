#include "engine/Preferences.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "engine/JsonLimits.h"
#include "engine/Log.h"

namespace eng {
namespace {

using json = nlohmann::json;

// What could be read back from a stored document, and what could not.
struct Recovery {
  std::map<std::string, Preferences::Value> values;
  std::vector<std::string> problems;
};

// Keeps a long key or value from filling the log: 40 bytes are shown whole, 41 are cut to 40 and
// "...".
std::string Shorten(const std::string& text) {
  constexpr size_t kMaxShown = 40;
  return text.size() <= kMaxShown ? text : text.substr(0, kMaxShown) + "...";
}

// A number by its value, whatever its spelling: 57, 57.0 and 5.7e1 are 57;
// a flag written as true or false is 1 or 0.
std::optional<int32_t> IntegerValue(const json& value) {
  constexpr auto kMin = std::numeric_limits<int32_t>::min();
  constexpr auto kMax = std::numeric_limits<int32_t>::max();
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_number_unsigned()) {
    const auto number = value.get<uint64_t>();
    if (number <= static_cast<uint64_t>(kMax)) return static_cast<int32_t>(number);
  } else if (value.is_number_integer()) {
    const auto number = value.get<int64_t>();
    if (number >= kMin && number <= kMax) return static_cast<int32_t>(number);
  } else if (value.is_number_float()) {
    const double number = value.get<double>();
    if (std::trunc(number) == number && number >= kMin && number <= kMax) {
      return static_cast<int32_t>(number);
    }
  }
  return std::nullopt;
}

// The text of a number (a hand edit or another tool may quote one) read as
// that number: "57" and "57.0" are 57.
std::optional<int32_t> IntegerText(const std::string& text) {
  constexpr size_t kLongestNumber = 64;
  if (text.empty() || text.size() > kLongestNumber) return std::nullopt;
  const json parsed = json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_number()) return std::nullopt;
  return IntegerValue(parsed);
}

std::string Dump(const json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The one rule for what the store accepts: numbers that are 32-bit integers
// by value, flags, and texts.
std::optional<Preferences::Value> ToValue(const json& value, std::string* problem) {
  if (value.is_string()) return value.get<std::string>();
  if (auto number = IntegerValue(value)) return *number;
  if (!value.is_number()) {
    *problem = "expected an integer or a text, found " + Shorten(Dump(value));
  } else if (const double number = value.get<double>(); std::trunc(number) != number) {
    *problem = Shorten(Dump(value)) + " is not a whole number";
  } else {
    *problem = Shorten(Dump(value)) + " is outside the 32-bit integer range";
  }
  return std::nullopt;
}

// Either stores the value or records a problem. When a streamed document repeats a key, the last
// convertible value wins: {"a":1,"a":true} keeps 1 and reports the second entry.
void AddEntry(Recovery& recovery, const std::string& key, const json& value) {
  std::string problem;
  if (auto converted = ToValue(value, &problem)) {
    recovery.values[key] = std::move(*converted);
  } else {
    recovery.problems.push_back("key \"" + Shorten(key) + "\": " + problem);
  }
}

// Streams through a document and keeps every top-level entry that is complete
// and well typed, so a file cut short or damaged half way still yields the
// entries in front of the damage.
class RecoveringReader : public json::json_sax_t {
 public:
  explicit RecoveringReader(Recovery& recovery) : recovery_(recovery) {}

  // The scalar callbacks wrap their value as JSON so that Primitive can put it through the same
  // type rule as a parsed document. A callback that returns false ends the parse.
  bool null() override { return Primitive(nullptr); }
  bool boolean(bool value) override { return Primitive(value); }
  bool number_integer(number_integer_t value) override { return Primitive(value); }
  bool number_unsigned(number_unsigned_t value) override { return Primitive(value); }
  bool number_float(number_float_t value, const string_t&) override { return Primitive(value); }
  bool string(string_t& value) override { return Primitive(value); }
  bool binary(binary_t&) override { return Primitive("binary data"); }

  // A nested value is reported once, by its key, and then skipped by depth:
  // {"a":1,"b":{"c":2},"d":3} keeps a and d and gives one problem for b.
  bool start_object(std::size_t) override {
    if (depth_ == 1) recovery_.problems.push_back(Nested("an object"));
    ++depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    if (depth_ == 0) return TopLevel("an array");
    if (depth_ == 1) recovery_.problems.push_back(Nested("an array"));
    ++depth_;
    return true;
  }
  bool end_object() override { return Leave(); }
  bool end_array() override { return Leave(); }
  bool key(string_t& key) override {
    // Keys of nested objects are ignored, so key_ keeps naming the top-level entry that the
    // messages are about.
    if (depth_ == 1) key_ = key;
    return true;
  }

  // Entries in front of the damage are already in recovery_ by now, so the error only adds a
  // problem and stops: {"a":1,"b":"x cut off there still yields a.
  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& error) override {
    // Drop the library's "[json.exception.parse_error.101] " prefix.
    const std::string text = error.what();
    const auto start = text.find("] ");
    recovery_.problems.push_back(start == std::string::npos ? text : text.substr(start + 2));
    return false;
  }

 private:
  // At depth 0 the document itself is a scalar, which ends the read. Deeper than 1 the value
  // belongs to a nested entry that was reported when it opened, so it is passed over.
  bool Primitive(const json& value) {
    if (depth_ == 0) return TopLevel(Shorten(value.dump()));
    if (depth_ == 1) AddEntry(recovery_, key_, value);
    return true;
  }
  bool Leave() {
    --depth_;
    return true;
  }
  bool TopLevel(const std::string& found) {
    recovery_.problems.push_back("expected a JSON object, found " + found);
    return false;
  }
  std::string Nested(const std::string& found) const {
    return "key \"" + Shorten(key_) + "\": expected an integer or a text, found " + found;
  }

  Recovery& recovery_;
  // 0 outside the document's object, 1 among its entries, 2 or more inside a nested value.
  int depth_ = 0;
  std::string key_;
};

// A sound document keeps every entry: what reads as one of the store's two
// types as a value, and, for saving back, the document's own spelling of
// every entry the store would write otherwise (57.0, true) or cannot read at
// all (from a later version of the game, or a hand edit).
bool ReadSoundDocument(const std::string& document,
                       std::map<std::string, Preferences::Value>& values,
                       std::map<std::string, json>& foreign) {
  if (!JsonLimitProblem(document, "").empty()) return false;
  const json j = json::parse(document, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  for (const auto& [key, value] : j.items()) {
    std::string problem;
    auto converted = ToValue(value, &problem);
    if (converted) values[key] = *converted;
    const bool ownSpelling =
        converted &&
        std::visit([&stored = value](const auto& v) { return Dump(json(v)) == Dump(stored); },
                   *converted);
    if (!ownSpelling) foreign[key] = value;
  }
  return true;
}

Recovery ReadDocument(const std::string& document) {
  Recovery recovery;
  RecoveringReader reader(recovery);
  // The returned success flag is not needed: whatever stopped the parse has already been added to
  // the problems.
  json::sax_parse(document, &reader);
  return recovery;
}

// Names four problems at most and counts the rest: six problems give four texts and "; and 2
// more".
std::string ListProblems(const std::vector<std::string>& problems) {
  constexpr size_t kMaxListed = 4;
  std::string text;
  for (size_t i = 0; i < problems.size() && i < kMaxListed; ++i) {
    text += (i == 0 ? "" : "; ") + problems[i];
  }
  if (problems.size() > kMaxListed) {
    text += "; and " + std::to_string(problems.size() - kMaxListed) + " more";
  }
  return text;
}

std::string Entries(size_t count) {
  return std::to_string(count) + (count == 1 ? " entry" : " entries");
}

}  // namespace

Preferences::Preferences(std::unique_ptr<PreferencesBackend> backend)
    : backend_(std::move(backend)) {
  if (!backend_) return;
  const std::string document = backend_->Load();
  keptAside_ = backend_->MovedAside();
  if (document.empty()) return;
  if (ReadSoundDocument(document, values_, foreign_)) {
    loaded_ = document;
    return;
  }
  values_.clear();
  foreign_.clear();
  Recovery recovery = ReadDocument(document);
  values_ = std::move(recovery.values);
  if (recovery.problems.empty()) return;
  backend_->KeepBackup(document);
  loadedKept_ = true;
  keptAside_ = true;
  Log::Error(backend_->Describe() + ": damaged preferences (" + ListProblems(recovery.problems) +
             "); kept " + Entries(values_.size()) + ", the rest reads as defaults");
  // Rewrite at once so the next launch finds a sound document.
  Persist();
}

Preferences::~Preferences() {
  // A failed save clears dirty_ as well, so saveFailing_ is what brings about the last try at
  // exit.
  if (dirty_ || saveFailing_) Persist();
}

void Preferences::Flush() {
  // After a failed save dirty_ is false, so Flush does not retry in every frame but waits for the
  // next Set.
  if (dirty_) Persist();
}

int32_t Preferences::GetInt(const std::string& key, int32_t fallback) const {
  const auto found = values_.find(key);
  if (found != values_.end()) {
    if (const auto* value = std::get_if<int32_t>(&found->second)) return *value;
    if (auto number = IntegerText(std::get<std::string>(found->second))) return *number;
  } else if (foreign_.count(key) == 0) {
    return fallback;
  }
  ReportUnreadable(key, "an integer", std::to_string(fallback));
  return fallback;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
  const auto found = values_.find(key);
  if (found != values_.end()) {
    if (const auto* value = std::get_if<std::string>(&found->second)) return *value;
  } else if (foreign_.count(key) == 0) {
    return fallback;
  }
  ReportUnreadable(key, "a text", Dump(json(fallback)));
  return fallback;
}

bool Preferences::Unreadable(const std::string& key, bool asText) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return foreign_.count(key) != 0;
  const auto* text = std::get_if<std::string>(&found->second);
  return asText ? text == nullptr : text != nullptr && !IntegerText(*text);
}

// Once per key and run: the line names what the file holds, which stays there
// until the game writes the key (and the file is kept aside then).
void Preferences::ReportUnreadable(const std::string& key, const std::string& wanted,
                                   const std::string& fallback) const {
  if (!reported_.insert(key).second) return;
  const auto spelled = foreign_.find(key);
  const json found = spelled != foreign_.end()
                         ? spelled->second
                         : std::visit([](const auto& v) { return json(v); }, values_.at(key));
  Log::Error((backend_ ? backend_->Describe() : std::string("preferences")) + ": key \"" +
             Shorten(key) + "\" holds " + Shorten(Dump(found)) + ", which cannot be read as " +
             wanted + "; reading " + fallback + " in its place");
}

void Preferences::SetInt(const std::string& key, int32_t value) { Set(key, value); }

void Preferences::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void Preferences::Set(const std::string& key, Value value) {
  // A value the game cannot read is never lost: the first write over one
  // keeps the file as it was loaded.
  if (backend_ && !loaded_.empty() && !loadedKept_ &&
      Unreadable(key, std::holds_alternative<std::string>(value))) {
    backend_->KeepBackup(loaded_);
    loadedKept_ = true;
    keptAside_ = true;
  }
  values_[key] = std::move(value);
  foreign_.erase(key);
  dirty_ = true;
}

// Covers the store's own values only; foreign entries are added by Persist.
nlohmann::json Preferences::ToJson() const {
  json object = json::object();
  for (const auto& [key, value] : values_) {
    // The capture names key anew because C++17 lambdas cannot capture a structured binding
    // directly.
    std::visit([&object, &key = key](const auto& v) { object[key] = v; }, value);
  }
  return object;
}

void Preferences::ReplaceFromJson(const nlohmann::json& object, const std::string& origin) {
  Recovery recovery;
  if (object.is_object()) {
    for (const auto& [key, value] : object.items()) AddEntry(recovery, key, value);
  } else {
    recovery.problems.push_back("expected a JSON object, found " + Shorten(object.dump()));
  }
  values_ = std::move(recovery.values);
  foreign_.clear();
  loaded_.clear();
  reported_.clear();
  if (!recovery.problems.empty()) {
    Log::Error(origin + ": skipped preferences (" + ListProblems(recovery.problems) + ")");
  }
  Persist();
}

std::string CreatePrivateDirectories(const std::string& directory) {
  for (size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
    const std::string folder = directory.substr(0, slash);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      return "cannot create " + folder + " (" + std::strerror(errno) + ")";
    }
    if (slash == std::string::npos) return "";
  }
}

std::string UserDirectory(const char* variable, const std::string& fallback) {
  // The XDG rules ignore a relative path in the variable.
  const char* set = std::getenv(variable);
  if (set != nullptr && set[0] == '/') return set;
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') {
    const passwd* user = getpwuid(getuid());
    home = user != nullptr ? user->pw_dir : ".";
  }
  // A home of "/" (a service's account) must not give "//.local".
  std::string folder = home;
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder + fallback;
}

std::string Preferences::DefaultDirectory() {
  return UserDirectory("XDG_DATA_HOME", ".local/share") + "/rookery";
}

void Preferences::Persist() {
  dirty_ = false;
  // Reached with no backend for a store in memory and for one that was moved from; both have
  // nothing to write to.
  if (!backend_) return;
  json document = ToJson();
  // Foreign entries go in last and would win over a value of the same key, so a key must be in
  // only one of the two maps.
  for (const auto& [key, value] : foreign_) document[key] = value;
  // Counts attempts, including those that fail.
  ++saves_;
  // Invalid UTF-8 in a text is replaced rather than refused.
  saveFailing_ =
      !backend_->Save(document.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
}

namespace {

std::string ErrorText(int error) { return std::strerror(error); }

// "/a/b" gives "/a", "/b" gives "/" and a bare "b" gives ".", so the result is never empty.
std::string ParentDirectory(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes `data` to a new file of mode 0600 and flushes it to the disk.
// Returns 0 or the errno of the step that failed.
int WriteNewFile(const std::string& path, const std::string& data) {
  // O_EXCL makes an existing file an error (EEXIST) instead of overwriting it, which KeepBackup
  // relies on. That return comes before the unlink below, so a file someone else made is not
  // removed.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return errno;
  int error = 0;
  // write may take only part of the data or be interrupted by a signal, so the loop goes on from
  // what is done and treats EINTR as a retry.
  for (size_t done = 0; done < data.size() && error == 0;) {
    const ssize_t written = write(fd, data.data() + done, data.size() - done);
    if (written >= 0) {
      done += static_cast<size_t>(written);
    } else if (errno != EINTR) {
      error = errno;
    }
  }
  // The data must be on the disk before Save renames the file, or a crash could leave the final
  // name on incomplete contents.
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error != 0) unlink(path.c_str());
  return error;
}

// A rename is recorded in the directory, so that has to be flushed as well as the file. The errno
// of fsync is taken before close can change it.
int SyncDirectory(const std::string& directory) {
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = fsync(fd) == 0 ? 0 : errno;
  close(fd);
  return error;
}

// Where a save lands: the file itself, or, where it is a symbolic link (to a
// synced folder, say), the file at the end of the links, so that the link
// stays and its target keeps receiving the saves. Empty for a loop of links.
std::string SaveTarget(const std::string& path) {
  constexpr int kMostLinks = 40;  // as the kernel follows
  std::string target = path;
  for (int links = 0; links <= kMostLinks; ++links) {
    std::vector<char> buffer(PATH_MAX);
    const ssize_t length = readlink(target.c_str(), buffer.data(), buffer.size());
    if (length < 0 || static_cast<size_t>(length) >= buffer.size()) return target;
    const std::string next(buffer.data(), static_cast<size_t>(length));
    target = next.front() == '/' ? next : ParentDirectory(target) + "/" + next;
  }
  return "";
}

// Whether a document may be one the store wrote: empty, or a JSON object,
// whole or cut short (a damaged store of ours is still ours).
bool LooksLikeAStore(const std::string& document) {
  const auto first = document.find_first_not_of(" \t\r\n");
  return first == std::string::npos || document[first] == '{';
}

// lstat does not follow links, so a dangling symbolic link also counts as a taken name.
bool Exists(const std::string& path) {
  struct stat status;
  return lstat(path.c_str(), &status) == 0;
}

class FileBackend : public PreferencesBackend {
 public:
  FileBackend(std::string path, std::string contents)
      : path_(std::move(path)), contents_(std::move(contents)) {}

  std::string Load() override {
    // Without blocking: a FIFO or a device named like the file must not hang
    // the start; only a regular file is read.
    const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
      // A file in place of a folder on the way: nothing is stored there, and
      // the save says why it cannot be.
      if (errno != ENOENT && errno != ENOTDIR) MoveAsideUnreadable(ErrorText(errno));
      return "";
    }
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
      close(fd);
      MoveAsideUnreadable("not a regular file");
      return "";
    }
    std::string document;
    char buffer[4096];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) != 0) {
      if (got > 0) {
        document.append(buffer, static_cast<size_t>(got));
      } else if (errno != EINTR) {
        const int error = errno;
        close(fd);
        MoveAsideUnreadable(ErrorText(error));
        return "";
      }
    }
    close(fd);
    // A link is written through when it leads to a store of ours; one that
    // leads to some other file (planted, or made by mistake) is not, so the
    // file it names is never overwritten.
    struct stat link;
    writeThrough_ =
        lstat(path_.c_str(), &link) != 0 || !S_ISLNK(link.st_mode) || LooksLikeAStore(document);
    return document;
  }

  bool Save(const std::string& document) override {
    const std::string target = writeThrough_ ? SaveTarget(path_) : path_;
    if (target.empty()) return ReportSaveFailure("following the links of " + path_, ELOOP);
    if (!writeThrough_ && !linkReported_) {
      linkReported_ = true;
      Log::Error(path_ + ": a symbolic link to a file that holds no " + contents_ +
                 "; that file is left as it is and the link replaced by a file of its own");
    }
    const std::string directory = ParentDirectory(target);
    // A fresh temporary each time, so its mode is always our 0600; the rename
    // then swaps old for new in one step. The name carries the process id, so
    // two processes never write the same temporary.
    const std::string temporary = target + ".tmp-" + std::to_string(getpid());
    unlink(temporary.c_str());
    int error = WriteNewFile(temporary, document);
    // Only our own folder is made: a link's target folder that is missing (a
    // synced folder not mounted) is the player's to bring back.
    if (error == ENOENT && target == path_) {
      if (const std::string problem = CreatePrivateDirectories(directory); !problem.empty()) {
        return ReportSaveFailure(problem);
      }
      error = WriteNewFile(temporary, document);
    }
    if (error != 0) return ReportSaveFailure("writing " + temporary, error);
    if (rename(temporary.c_str(), target.c_str()) != 0) {
      error = errno;
      unlink(temporary.c_str());
      return ReportSaveFailure("replacing the file", error);
    }
    if ((error = SyncDirectory(directory)) != 0) {
      return ReportSaveFailure("flushing " + directory, error);
    }
    save_failing_ = false;
    return true;
  }

  void KeepBackup(const std::string& document) override {
    std::string backup;
    int error;
    do {
      backup = NextBackupPath(document);
      if (Holds(backup, document)) {
        Log::Info(path_ + ": a copy of these " + contents_ + " is already kept as " + backup);
        return;
      }
      error = WriteNewFile(backup, document);
    } while (error == EEXIST);
    if (error != 0) {
      Log::Error(path_ + ": cannot keep a backup of the damaged " + contents_ + " as " + backup +
                 " (" + ErrorText(error) + ")");
    } else {
      Log::Info(path_ + ": kept a copy of the damaged " + contents_ + " as " + backup);
    }
  }

  std::string Describe() const override { return path_; }
  bool MovedAside() const override { return movedAside_; }

 private:
  // The first free backup name, or, given a document, the first backup that
  // already holds exactly it (a value left unreadable is met at every launch).
  std::string NextBackupPath(const std::optional<std::string>& document = std::nullopt) const {
    for (int n = 1;; ++n) {
      std::string candidate = path_ + ".bad-" + std::to_string(n);
      if (!Exists(candidate) || (document && Holds(candidate, *document))) return candidate;
    }
  }

  // Whether `path` is a regular file with exactly these bytes.
  static bool Holds(const std::string& path, const std::string& document) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat status;
    bool same = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                static_cast<size_t>(status.st_size) == document.size();
    std::string held(same ? document.size() : 0, '\0');
    for (size_t done = 0; same && done < held.size();) {
      const ssize_t got = read(fd, held.data() + done, held.size() - done);
      if (got > 0) {
        done += static_cast<size_t>(got);
      } else if (got == 0 || errno != EINTR) {
        same = false;
      }
    }
    close(fd);
    return same && held == document;
  }

  // A file we cannot read is moved out of the way rather than overwritten.
  void MoveAsideUnreadable(const std::string& reason) {
    const std::string backup = NextBackupPath();
    const bool moved = rename(path_.c_str(), backup.c_str()) == 0;
    movedAside_ = true;
    Log::Error(path_ + ": cannot read " + contents_ + " (" + reason + "); " +
               (moved ? "moved it aside as " + backup : "could not move it aside") +
               ", starting with defaults");
  }

  bool ReportSaveFailure(const std::string& step, int error) {
    return ReportSaveFailure(step + ": " + ErrorText(error));
  }
  // Logged once per run of failures: a full disk should not flood the log.
  bool ReportSaveFailure(const std::string& problem) {
    if (!save_failing_) {
      Log::Error(path_ + ": cannot save " + contents_ + " (" + problem +
                 "); changes are kept in memory and saved again after the next change");
    }
    save_failing_ = true;
    return false;
  }

  std::string path_;
  std::string contents_;
  bool save_failing_ = false;
  bool movedAside_ = false;
  bool writeThrough_ = true;
  bool linkReported_ = false;
};

}  // namespace

std::unique_ptr<PreferencesBackend> MakeFileBackend(const std::string& path,
                                                    const std::string& contents) {
  return std::make_unique<FileBackend>(path, contents);
}

}  // namespace eng
