/*
 * Feeds one fuzz input to one of the program's text readers (scenes, preferences, notifications,
 * run scripts, level texts) and tests what comes back against rules that must hold for any input.
 * Each check returns an empty string when the rules hold and otherwise a sentence naming the
 * broken one. Refusing the input is a valid outcome; a check then looks only at how it was
 * refused. The checks for scenes and scripts catch just their reader's own error type, so any
 * other exception leaves them and reaches the caller. Preferences and notifications are also
 * written out and read again, to see that a save loses nothing.
 */
#include "fuzz/Checks.h"

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <sstream>

#include "engine/FolderContent.h"
#include "engine/JsonLimits.h"
#include "engine/Log.h"
#include "engine/Notifications.h"
#include "engine/Preferences.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "game/levelfile/LevelValidator.h"
#include "tools/run/Script.h"

namespace fuzz {
namespace {

// Kept outside the backend because the store takes ownership of the backend, while the check must
// still see what was written. The counters tell a call that passed an empty document from no call
// at all.
struct Stored {
  std::string document;
  std::string saved;
  std::string backup;
  int saves = 0;
  int backups = 0;
};

// A store "file" held in memory, fed the fuzz input as its document.
class BytesBackend : public eng::PreferencesBackend {
 public:
  explicit BytesBackend(Stored& stored) : stored_(stored) {}
  std::string Load() override { return stored_.document; }
  // Leaves the loaded document as it was, so reading a save back takes a second Stored whose
  // document is the first one's saved text.
  bool Save(const std::string& document) override {
    stored_.saved = document;
    ++stored_.saves;
    return true;
  }
  void KeepBackup(const std::string& document) override {
    stored_.backup = document;
    ++stored_.backups;
  }
  std::string Describe() const override { return "fuzz.json"; }

 private:
  Stored& stored_;
};

// The arguments of each verb that the runner reads as numbers.
std::set<size_t> NumberArguments(const run::Command& c) {
  // The indices are used on c.args as they stand, so a command must already have that many
  // arguments when it gets here.
  if (c.verb == "frames" || c.verb == "wait" || c.verb == "dt") return {0};
  if (c.verb == "press" || c.verb == "move" || c.verb == "stick") return {0, 1};
  // The number is optional for this verb, hence the test of the argument count.
  if (c.verb == "until-scene" && c.args.size() == 2) return {1};
  if (c.verb == "message" && c.args.size() == 4 && c.args[2] == "float") return {3};
  return {};
}

// Empty when the runner can use argument i of c as it does (std::stof, and a
// frame count or frame time it can step through).
std::string CheckNumber(const run::Command& c, size_t i) {
  const std::string& arg = c.args[i];
  const std::string where = "line " + std::to_string(c.line) + ": " + c.verb + " '" + arg + "'";
  float value = 0;
  try {
    // std::stof reads a leading number and ignores what follows, so "3x" passes as 3. It throws
    // both for text without a number and for one out of range, such as "1e50".
    value = std::stof(arg);
  } catch (const std::exception&) {
    return where + " accepted but not readable as a number";
  }
  // std::stof takes "inf" and "nan" without throwing, and a NaN would slip through both
  // comparisons below.
  if (!std::isfinite(value)) return where + " accepted but not finite";
  if (c.verb == "dt" && value <= 0) return where + " accepted: time would never pass";
  // As a float the largest int, 2147483647, rounds up to 2147483648, so the comparison needs >=.
  // The next float below is 2147483520, which still fits an int.
  if (c.verb == "frames" && value >= static_cast<float>(std::numeric_limits<int>::max())) {
    return where + " accepted but beyond any frame count";
  }
  return "";
}

// Empty when an int message argument is one std::stoi reads whole.
std::string CheckMessageInteger(const run::Command& c) {
  if (c.verb != "message" || c.args.size() != 4 || c.args[2] != "int") return "";
  const std::string& arg = c.args[3];
  try {
    size_t used = 0;
    std::stoi(arg, &used);
    // For "12x" used is 2 and the size 3, so the text falls through to the same message as one
    // that std::stoi throws on.
    if (used == arg.size()) return "";
  } catch (const std::exception&) {
  }
  return "line " + std::to_string(c.line) + ": message int '" + arg + "' accepted but not an int";
}

// The lengths of the text's lines, as the level parser counts them.
std::vector<size_t> LineLengths(const std::string& text) {
  std::vector<size_t> lengths;
  std::istringstream in(text);
  // A final newline adds no line: "ab\n\nc\n" gives 2, 0, 1, and an empty text gives no lengths.
  for (std::string line; std::getline(in, line);) lengths.push_back(line.size());
  return lengths;
}

}  // namespace

// The static's initialiser runs once per process, so calling this again costs nothing, but it also
// doesn't replace a sink set since.
void SilenceLog() {
  static const bool silenced = [] {
    eng::Log::SetSink([](eng::LogLevel, const std::string&) {});
    return true;
  }();
  (void)silenced;
}

std::string CheckScene(const std::string& input, const std::string& contentRoot) {
  eng::World world;
  world.BeginLoading();
  bool built = true;
  std::string problem;
  try {
    world.SetContent(eng::FolderContent::Open(contentRoot));
    eng::SceneLoader loader(world);
    loader.LoadDocument(*eng::ParseSceneText(input, "fuzz.json"), "fuzz.json");
  } catch (const eng::SceneError& e) {
    built = false;
    if (std::string(e.what()).find(": ") == std::string::npos) {
      problem = std::string("a scene error that names no place: ") + e.what();
    }
  }
  // Reached after a SceneError too, so the loading begun above is closed on both paths.
  world.FinishLoading();
  // A world whose scene broke off partway is not stepped. The second frame runs on the state the
  // first one left.
  if (built) {
    for (int frame = 0; frame < 2; ++frame) world.Step(1.0f / 60.0f);
  }
  return problem;
}

std::string CheckPreferences(const std::string& input) {
  Stored first;
  first.document = input;
  eng::Preferences store(std::make_unique<BytesBackend>(first));
  // Tested before anything is set, so these counts come from opening the store alone: 0 and 0 for
  // a sound document, 1 and 1 for a damaged one.
  if (first.backups > 1 || first.saves != first.backups) {
    return "a damaged document must be backed up once and rewritten at once";
  }
  if (first.backups == 1 && first.backup != first.document) return "the backup differs";

  // After a sound document nothing has been saved yet, so the probe gives the flush a change to
  // write and first.saved its text.
  store.SetInt("fuzz.probe", 1);
  store.Flush();
  Stored second;
  second.document = first.saved;
  eng::Preferences reloaded(std::make_unique<BytesBackend>(second));
  if (second.backups != 0) return "the store's own document reads as damaged: " + first.saved;
  if (reloaded.Values() != store.Values()) return "values changed across a save: " + first.saved;
  return "";
}

std::string CheckNotifications(const std::string& input) {
  const eng::NotificationFile read = eng::ReadNotificationFile(input, "fuzz.json");
  if (read.nextId < 1) return "a next identifier below 1";
  for (const eng::ScheduledNotification& n : read.pending) {
    if (n.id < 1) return "a pending identifier below 1";
    if (n.fireTime < eng::TimePoint{}) return "a fire time before 1970";
  }
  // Damage is all or nothing: a file reported as damaged must yield neither pending entries nor
  // channels.
  if (read.damaged && !(read.pending.empty() && read.channels.empty())) {
    return "a damaged file kept entries";
  }
  if (read.damaged) return "";
  // What is written reads back the same, what this version does not know
  // included.
  const std::string written = eng::WriteNotificationFile(read);
  // Past the size limit (a near-megabyte input, laid out) the next start
  // keeps the file aside whole: nothing is lost, nothing to compare.
  if (written.size() > eng::JsonLimits{}.maxBytes) return "";
  const eng::LogCapture quiet;
  const eng::NotificationFile again = eng::ReadNotificationFile(written, "fuzz.json");
  if (again.pending.size() != read.pending.size() ||
      again.channels.size() != read.channels.size() || again.nextId != read.nextId) {
    return "entries changed across a save: " + written;
  }
  if (again.unknownEntries != read.unknownEntries ||
      again.unknownChannelFields != read.unknownChannelFields ||
      again.unknownPendingFields != read.unknownPendingFields ||
      again.unreadableChannels != read.unreadableChannels ||
      again.unreadablePending != read.unreadablePending) {
    return "what a later version wrote changed across a save: " + written;
  }
  return "";
}

std::string CheckScript(const std::string& input) {
  std::vector<run::Command> commands;
  try {
    commands = run::ParseScript(input, "fuzz.txt");
  } catch (const run::ScriptError& e) {
    // rfind with position 0 matches only at the start, so this is a prefix test.
    if (std::string(e.what()).rfind("fuzz.txt:", 0) != 0) {
      return std::string("an error without file:line: ") + e.what();
    }
    return "";
  }
  int previousLine = 0;
  for (const run::Command& c : commands) {
    if (c.line <= previousLine) return "commands out of line order";
    previousLine = c.line;
    if (std::string problem = CheckMessageInteger(c); !problem.empty()) return problem;
    for (size_t i : NumberArguments(c)) {
      if (std::string problem = CheckNumber(c, i); !problem.empty()) return problem;
    }
  }
  return "";
}

std::string CheckLevelText(const std::string& input) {
  namespace lf = game::levelfile;
  const lf::CheckedLevel level = lf::CheckLevel(input, "fuzz.txt");
  const std::vector<size_t> lengths = LineLengths(input);
  for (const lf::Problem& p : level.problems) {
    const std::string what = lf::FormatProblem("fuzz.txt", p);
    // Must come before the casts to size_t below, which would turn a negative position into a huge
    // one.
    if (p.pos.line < 0 || p.pos.column < 0) return "a negative position: " + what;
    if (p.pos.line == 0) continue;
    // A problem may stand one line past the end ("no rows" after the last line).
    if (static_cast<size_t>(p.pos.line) > lengths.size() + 1) return "a line past the end: " + what;
    // The line just past the end counts as empty, so column 1 is the last allowed there. On a line
    // of 5 characters it is column 6.
    const size_t length =
        static_cast<size_t>(p.pos.line) <= lengths.size() ? lengths[p.pos.line - 1] : 0;
    if (static_cast<size_t>(p.pos.column) > length + 1) return "a column past the line: " + what;
  }
  std::istringstream report(level.Report());
  for (std::string line; std::getline(report, line);) {
    // An empty report passes. A problem whose message held a line break would fail here, as its
    // second line lacks the name.
    if (line.rfind("fuzz.txt", 0) != 0) return "a report line without the file name: " + line;
  }
  return "";
}

}  // namespace fuzz
