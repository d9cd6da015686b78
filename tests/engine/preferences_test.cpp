// The preference store: answers from memory, persists the writes of a frame
// to its file together, keeps what it cannot read, and recovers what it can
// from a damaged file.
#include "engine/Preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using eng::LogCapture;
using eng::LogLevel;
using eng::Preferences;
using rookery_test::TempDir;
using Values = std::map<std::string, Preferences::Value>;

// A missing or unopenable file reads as an empty string, so callers that care check that the file
// exists first or compare with text that is not empty.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Stream-buffer iterators copy every byte, whitespace and NUL included, which the byte-for-byte
  // backup checks need.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& text) {
  // The temporary stream is flushed and closed at the end of this statement, so a store opened on
  // the next line sees the whole text. Existing contents are replaced.
  std::ofstream(path, std::ios::binary) << text;
}

// Masks off the file type, leaving the permission bits, so results compare directly with octal
// constants such as 0600. A failed stat fails the test but lets it go on, and the zeroed status
// then gives 0.
unsigned Mode(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 0777;
}

class PreferencesFile : public ::testing::Test {
 protected:
  // Every call builds a separate store on the same file, so a second Open() shows what reached the
  // disk rather than what the first store remembers.
  Preferences Open() { return Preferences(eng::MakeFileBackend(file_.string())); }

  TempDir dir_;
  // Built from dir_, so it must stay declared after it: members are initialised in declaration
  // order.
  fs::path file_ = dir_.path() / "preferences.json";
};

TEST(PreferencesMemory, ReadsDefaultsUntilWrittenAndKeepsTypesApart) {
  Preferences store;
  EXPECT_EQ(store.GetInt("level"), 0);
  EXPECT_EQ(store.GetInt("showRateUs", 1), 1);
  EXPECT_EQ(store.GetString("languageName", "cn"), "cn");
  // The reads above passed defaults for missing keys; asking must not have created an entry.
  EXPECT_FALSE(store.Has("level"));

  store.SetInt("level", 9);
  store.SetString("languageName", "en");
  EXPECT_EQ(store.GetInt("level", 1), 9);
  EXPECT_EQ(store.GetString("languageName", "cn"), "en");
  // A key read with the other type answers the reader's default.
  EXPECT_EQ(store.GetInt("languageName", 7), 7);
  EXPECT_EQ(store.GetString("level", "none"), "none");
  EXPECT_EQ(store.ToJson(), nlohmann::json({{"level", 9}, {"languageName", "en"}}));
}

TEST_F(PreferencesFile, MissingFileIsAnEmptyStoreWithoutErrors) {
  // The capture has to exist before Open(), because loading happens there and its log lines would
  // otherwise be missed.
  LogCapture log;
  Preferences store = Open();
  EXPECT_TRUE(store.Values().empty());
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(fs::exists(file_)) << "reading alone must not create the file";
}

TEST_F(PreferencesFile, TheWritesOfAFrameGoToDiskTogetherAtItsEnd) {
  Preferences store = Open();
  store.SetInt("max", std::numeric_limits<int32_t>::max());
  store.SetInt("min", std::numeric_limits<int32_t>::min());
  store.SetString("languageName", "ft");
  // Non-ASCII text, quotes and a newline all need correct encoding or escaping to survive the
  // round trip through JSON.
  store.SetString("text", "语言 \"quoted\"\n");
  store.SetInt("level", 4);
  store.SetInt("level", 5);
  EXPECT_FALSE(fs::exists(file_)) << "nothing is written before the frame ends";
  store.Flush();
  store.Flush();  // nothing changed since: no second write
  // Six sets, two of them on the same key, and two flushes add up to one save.
  EXPECT_EQ(store.Saves(), 1);

  // Each store opened afterwards sees exactly what was written.
  LogCapture log;
  const Preferences reopened = Open();
  EXPECT_EQ(reopened.Values(), store.Values());
  EXPECT_EQ(reopened.GetInt("level"), 5);
  EXPECT_EQ(reopened.GetString("text", ""), "语言 \"quoted\"\n");
  EXPECT_EQ(log.ErrorCount(), 0);
  // Counts the directory's entries: the preference file alone gives 1.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1)
      << "no temporary file is left behind";
}

// The first store is a temporary that dies at the end of its statement without a Flush(), so the 6
// read back can only have been written by its destruction.
TEST_F(PreferencesFile, WhatIsNotSavedYetIsWrittenAtExit) {
  { Open().SetInt("level", 6); }
  EXPECT_EQ(Open().GetInt("level"), 6);
}

TEST_F(PreferencesFile, AFrameInTheWorldEndsWithOneSave) {
  eng::World world;
  world.SetPreferences(std::make_unique<Preferences>(eng::MakeFileBackend(file_.string())));
  world.Prefs().SetInt("att", 0);
  world.Prefs().SetInt("level", 1);
  world.Step(1.0f / 60.0f);
  // Nothing changes between the two steps, so the second must not add to the save count.
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(world.Prefs().Saves(), 1);
  EXPECT_EQ(Open().GetInt("level"), 1);
}

TEST_F(PreferencesFile, FileIsPrivateAndMissingDirectoriesAreCreatedPrivate) {
  const fs::path nested = dir_.path() / "data" / "rookery" / "preferences.json";
  Preferences store(eng::MakeFileBackend(nested.string()));
  store.SetInt("firstStart", 1);
  store.Flush();

  EXPECT_EQ(Mode(nested), 0600u);
  EXPECT_EQ(Mode(nested.parent_path()), 0700u);
  EXPECT_EQ(Mode(nested.parent_path().parent_path()), 0700u);
  // Rewrites keep the mode: each one writes a fresh file.
  store.SetInt("firstStart", 1);
  store.Flush();
  EXPECT_EQ(Mode(nested), 0600u);
}

TEST_F(PreferencesFile, UnwritablePlaceKeepsValuesInMemoryAndLogsOnce) {
  // A regular file in the place of a parent directory makes the save fail whoever runs the test,
  // whereas permission bits would not stop root.
  WriteFile(dir_.path() / "blocker", "a file where a directory should be");
  Preferences store(eng::MakeFileBackend((dir_.path() / "blocker" / "prefs.json").string()));
  LogCapture log;
  store.SetInt("score", 10);
  store.Flush();
  EXPECT_TRUE(store.SaveFailing());
  store.Flush();  // no change since: no new attempt
  store.SetInt("score", 20);
  store.Flush();
  // Failed attempts count as saves too: one for score 10 and one for score 20, while the flush
  // between them had nothing new to write.
  EXPECT_EQ(store.Saves(), 2);
  EXPECT_EQ(store.GetInt("score"), 20);
  // Two failed attempts, yet one error line: a place that stays unwritable must not fill the log
  // frame after frame.
  ASSERT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains("cannot save preferences"));

  // Once the place can be written again, the next change saves everything.
  fs::remove(dir_.path() / "blocker");
  fs::create_directory(dir_.path() / "blocker");
  // A flush without a change makes no attempt, so a fresh write is needed to trigger the retry.
  store.SetInt("att", 1);
  store.Flush();
  EXPECT_FALSE(store.SaveFailing());
  // Only "att" was set after the place became writable, so finding score 20 shows that the values
  // from the failed saves went out with it.
  EXPECT_EQ(Preferences(eng::MakeFileBackend((dir_.path() / "blocker" / "prefs.json").string()))
                .GetInt("score"),
            20);
}

struct DamagedCase {
  const char* name;
  // A std::string rather than a C string, because the Garbage case contains a NUL byte.
  std::string document;
  Values kept;
  std::string reason;  // a fragment of the error line
};

class PreferencesDamagedFile : public PreferencesFile,
                               public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(PreferencesDamagedFile, KeepsGoodEntriesBacksUpAndLogsOneLine) {
  const DamagedCase& c = GetParam();
  WriteFile(file_, c.document);

  LogCapture log;
  const Preferences store = Open();

  EXPECT_EQ(store.Values(), c.kept);
  ASSERT_EQ(log.ErrorCount(), 1);
  const auto error = std::find_if(log.Lines().begin(), log.Lines().end(),
                                  [](const auto& line) { return line.level == LogLevel::Error; });
  EXPECT_NE(error->text.find(file_.string()), std::string::npos) << error->text;
  EXPECT_NE(error->text.find(c.reason), std::string::npos) << error->text;

  const fs::path backup = file_.string() + ".bad-1";
  ASSERT_TRUE(fs::exists(backup));
  EXPECT_EQ(ReadFile(backup), c.document);
  EXPECT_EQ(Mode(backup), 0600u);
  EXPECT_TRUE(store.KeptAside());

  // The store was rewritten from what it kept: the next load is clean.
  LogCapture next_log;
  EXPECT_EQ(Open().Values(), c.kept);
  EXPECT_EQ(next_log.ErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PreferencesDamagedFile,
    ::testing::Values(
        DamagedCase{"Truncated",
                    R"({"level": 7, "languageName": "en", "score": 12)",
                    {{"level", 7}, {"languageName", "en"}, {"score", 12}},
                    "unexpected end of input"},
        DamagedCase{
            "CutInsideAText", R"({"level": 7, "languageName": "e)", {{"level", 7}}, "line 1"},
        DamagedCase{"Garbage", std::string("\x7f\x45LF\0\x01\x02 binary", 14), {}, "syntax error"},
        DamagedCase{"GarbageAfterGoodEntries",
                    R"({"level": 3, "att": 1 }} trailing)",
                    {{"level", 3}, {"att", 1}},
                    "syntax error"},
        DamagedCase{"WrongTypesInADamagedFile",
                    R"({"level": 7.0, "flag": true, "list": [1, 2], "table": {"a": 1},
                        "none": null, "half": 1.5, "languageName": "ft", )",
                    {{"level", 7}, {"flag", 1}, {"languageName", "ft"}},
                    "key \"list\": expected an integer or a text, found an array"},
        DamagedCase{"OutOfRangeIntegersInADamagedFile",
                    R"({"max": 2147483647, "min": -2147483648,
                        "tooBig": 2147483648, "tooSmall": -2147483649 ]})",
                    {{"max", 2147483647}, {"min", std::numeric_limits<int32_t>::min()}},
                    "2147483648 is outside the 32-bit integer range"},
        DamagedCase{"NotAnObject", "[1, 2, 3]", {}, "expected a JSON object, found an array"}),
    [](const auto& info) { return std::string(info.param.name); });

// A sound file from a later version may hold entries of other types: they are
// no values of this store, but every save writes them back as they were; the
// first write over one keeps the file as it was.
TEST_F(PreferencesFile, EntriesOfOtherTypesAreKeptUntouched) {
  const nlohmann::json future = {{"list", {1, 2}},         {"table", {{"a", 1}}},
                                 {"none", nullptr},        {"half", 1.5},
                                 {"tooBig", 2147483648LL}, {"tooSmall", -2147483649LL}};
  nlohmann::json document = future;
  document["level"] = 7;
  WriteFile(file_, document.dump());
  LogCapture log;
  {
    Preferences store = Open();
    EXPECT_EQ(store.Values(), (Values{{"level", 7}}));
    store.SetInt("level", 8);
    EXPECT_FALSE(fs::exists(file_.string() + ".bad-1"));
    store.SetInt("half", 2);  // a key the game writes becomes the game's
  }
  EXPECT_EQ(log.ErrorCount(), 0);
  EXPECT_EQ(ReadFile(file_.string() + ".bad-1"), document.dump());
  nlohmann::json expected = future;
  expected["level"] = 8;
  expected["half"] = 2;
  EXPECT_EQ(nlohmann::json::parse(ReadFile(file_)), expected);
}

// Every key the game keeps, in the spellings a hand edit, another tool or an
// older build may give its value: each reads by its value, and the file keeps
// the spelling until the game writes the key.
struct Spelling {
  const char* name;
  const char* key;
  std::string stored;  // the JSON text of the value in the file
  int32_t fallback;    // what the key's reader names for an absent key
  Preferences::Value reads;
};

void PrintTo(const Spelling& c, std::ostream* os) { *os << c.key << ": " << c.stored; }

class PreferencesSpelling : public PreferencesFile,
                            public ::testing::WithParamInterface<Spelling> {};

TEST_P(PreferencesSpelling, ReadsByValueAndKeepsTheSpelling) {
  const Spelling& c = GetParam();
  const std::string document = std::string(R"({"other": 1, ")") + c.key + R"(": )" + c.stored + "}";
  WriteFile(file_, document);
  LogCapture log;
  {
    Preferences store = Open();
    if (const auto* number = std::get_if<int32_t>(&c.reads)) {
      EXPECT_EQ(store.GetInt(c.key, c.fallback), *number);
    } else {
      EXPECT_EQ(store.GetString(c.key, "cn"), std::get<std::string>(c.reads));
    }
    store.SetInt("other", 2);
  }
  EXPECT_EQ(log.ErrorCount(), 0) << log.Lines().front().text;
  EXPECT_FALSE(fs::exists(file_.string() + ".bad-1"));
  EXPECT_EQ(nlohmann::json::parse(ReadFile(file_))[c.key], nlohmann::json::parse(c.stored));
}

INSTANTIATE_TEST_SUITE_P(
    EveryKey, PreferencesSpelling,
    ::testing::Values(Spelling{"FirstStartTrue", "firstStart", "true", 0, 1},
                      Spelling{"FirstStartFalse", "firstStart", "false", 0, 0},
                      Spelling{"FirstStartFloat", "firstStart", "1.0", 0, 1},
                      Spelling{"FirstStartText", "firstStart", R"("1")", 0, 1},
                      Spelling{"LevelFloat", "level", "57.0", 0, 57},
                      Spelling{"LevelExponent", "level", "5.7e1", 1, 57},
                      Spelling{"LevelText", "level", R"("57")", 0, 57},
                      Spelling{"LevelTextOfAFloat", "level", R"(" 57.0 ")", 1, 57},
                      Spelling{"ScoreFloat", "score", "91234.0", 0, 91234},
                      Spelling{"ScoreText", "score", R"("91234")", 0, 91234},
                      Spelling{"ScoreLargest", "score", "2147483647.0", 0, 2147483647},
                      Spelling{"CurSkinFloat", "curSkin", "4.0", 0, 4},
                      Spelling{"UnlockTrue", "Unlock7", "true", 0, 1},
                      Spelling{"AttText", "att", R"("3")", 0, 3},
                      Spelling{"NumLvlPlayerFloat", "numLvlPlayer", "12.0", 0, 12},
                      Spelling{"IsSkipTrue", "isSkip12", "true", 0, 1},
                      Spelling{"ShowRateUsFalse", "showRateUs", "false", 1, 0},
                      Spelling{"ShowRateUsFloat", "showRateUs", "1.0", 1, 1},
                      Spelling{"NotifyExponent", "Notify", "1e3", 0, 1000},
                      Spelling{"Notify4NegativeText", "Notify4", R"("-2")", 0, -2},
                      Spelling{"Notify4NegativeZero", "Notify4", "-0.0", 0, 0},
                      Spelling{"LanguageName", "languageName", R"("en")", 0, "en"}),
    [](const auto& info) { return std::string(info.param.name); });

// A value that cannot be read as its key's type is never lost: the reader
// goes on with its default, the file as loaded is kept aside before the game
// can write over it, and the log names the key and what it held.
struct Unreadable {
  const char* name;
  const char* key;
  std::string stored;
  bool text;  // read as a text (else as an integer)
};

void PrintTo(const Unreadable& c, std::ostream* os) { *os << c.key << ": " << c.stored; }

class PreferencesUnreadable : public PreferencesFile,
                              public ::testing::WithParamInterface<Unreadable> {};

TEST_P(PreferencesUnreadable, IsKeptAsideAndReadsTheDefault) {
  const Unreadable& c = GetParam();
  const std::string document =
      std::string(R"({"level": 57, "score": 91234, ")") + c.key + R"(": )" + c.stored + "}";
  WriteFile(file_, document);
  LogCapture log;
  {
    Preferences store = Open();
    for (int read = 0; read < 3; ++read) {  // the score count-up reads every frame
      if (c.text) {
        EXPECT_EQ(store.GetString(c.key, "cn"), "cn");
      } else {
        EXPECT_EQ(store.GetInt(c.key, 5), 5);
      }
    }
    EXPECT_TRUE(store.Has(c.key));
    EXPECT_FALSE(store.KeptAside());
    // The game writes over it (a first launch, a mended level).
    c.text ? store.SetString(c.key, "en") : store.SetInt(c.key, 1);
    EXPECT_TRUE(store.KeptAside());
  }
  ASSERT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains(file_.string() + ": key \"" + c.key + "\" holds " +
                           nlohmann::json::parse(c.stored).dump()))
      << log.Lines().front().text;
  EXPECT_TRUE(log.Contains("kept a copy"));
  EXPECT_EQ(ReadFile(file_.string() + ".bad-1"), document);
  EXPECT_EQ(Mode(file_.string() + ".bad-1"), 0600u);
  // The game's write took the key; the rest of the file is as it was.
  const nlohmann::json reopened = nlohmann::json::parse(ReadFile(file_));
  nlohmann::json expected = nlohmann::json::parse(document);
  expected[c.key] = c.text ? nlohmann::json("en") : nlohmann::json(1);
  EXPECT_EQ(reopened, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PreferencesUnreadable,
    ::testing::Values(Unreadable{"FlagInAList", "firstStart", "[1]", false},
                      Unreadable{"LevelInAList", "level", "[57]", false},
                      Unreadable{"AnObject", "score", R"({"value": 1})", false},
                      Unreadable{"Null", "curSkin", "null", false},
                      Unreadable{"AFraction", "att", "1.5", false},
                      Unreadable{"TooLarge", "numLvlPlayer", "1e10", false},
                      Unreadable{"TooSmall", "Notify", "-2147483649", false},
                      Unreadable{"AWord", "level", R"("fifty")", false},
                      Unreadable{"TextOfAFraction", "Notify4", R"("1.5")", false},
                      Unreadable{"TextOfAFlag", "isSkip3", R"("true")", false},
                      Unreadable{"ANumberForAText", "languageName", "5", true},
                      Unreadable{"AListForAText", "languageName", R"(["en"])", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A value that no launch can read and none writes over stays in the file as
// it is, launch after launch, with a line each time.
TEST_F(PreferencesFile, AnUnreadableValueNothingWritesOverStaysInTheFile) {
  WriteFile(file_, R"({"firstStart": [1], "level": 57})");
  for (int launch = 0; launch < 3; ++launch) {
    LogCapture log;
    Preferences store = Open();
    EXPECT_EQ(store.GetInt("firstStart", 1), 1);
    EXPECT_EQ(store.GetInt("level"), 57 + launch);
    EXPECT_EQ(log.ErrorCount(), 1);
    store.SetInt("level", 58 + launch);
  }
  EXPECT_FALSE(fs::exists(file_.string() + ".bad-1"));
  EXPECT_EQ(nlohmann::json::parse(ReadFile(file_))["firstStart"], nlohmann::json::array({1}));
}

// A store reached through symbolic links (its folder kept in a synced one)
// saves into the file the links lead to and leaves the links standing.
TEST_F(PreferencesFile, ASymbolicLinkIsWrittenThroughAndStays) {
  struct Links {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link, what it names
  };
  const fs::path synced = dir_.path() / "synced";
  const Links cases[] = {
      {"relative", {{"preferences.json", "synced/real.json"}}},
      {"absolute", {{"preferences.json", (synced / "real.json").string()}}},
      {"a chain", {{"preferences.json", "hop.json"}, {"hop.json", "synced/real.json"}}},
  };
  for (const Links& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(synced);
    fs::create_directory(synced);
    WriteFile(synced / "real.json", R"({"level": 57})");
    for (const auto& [link, target] : c.links) {
      fs::remove(dir_.path() / link);
      fs::create_symlink(target, dir_.path() / link);
    }
    {
      Preferences store = Open();
      EXPECT_EQ(store.GetInt("level"), 57);
      store.SetInt("level", 58);
      store.Flush();
      EXPECT_FALSE(store.SaveFailing());
    }
    for (const auto& [link, target] : c.links) {
      EXPECT_TRUE(fs::is_symlink(dir_.path() / link)) << link;
    }
    EXPECT_EQ(nlohmann::json::parse(ReadFile(synced / "real.json"))["level"], 58);
    EXPECT_EQ(Mode(synced / "real.json"), 0600u);
    EXPECT_EQ(std::distance(fs::directory_iterator(synced), fs::directory_iterator()), 1)
        << "no temporary left beside the target";
  }
}

// A link into a folder that is gone (a synced folder not mounted) is not
// replaced by a file, nor is the folder made: the save fails and says why.
TEST_F(PreferencesFile, ALinkIntoAMissingFolderIsLeftAndTheSaveNamed) {
  fs::create_symlink("unmounted/real.json", file_);
  LogCapture log;
  Preferences store = Open();
  store.SetInt("level", 2);
  store.Flush();
  EXPECT_TRUE(store.SaveFailing());
  EXPECT_TRUE(log.Contains("cannot save preferences"));
  EXPECT_TRUE(log.Contains("No such file or directory"));
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_FALSE(fs::exists(dir_.path() / "unmounted"));
}

TEST_F(PreferencesFile, AFifoNamedLikeTheFileIsMovedAsideWithoutBlocking) {
  ASSERT_EQ(mkfifo(file_.c_str(), 0600), 0);
  LogCapture log;
  Preferences store = Open();  // would block for ever on a plain open
  EXPECT_TRUE(log.Contains("not a regular file"));
  store.SetInt("level", 2);
  store.Flush();
  // This second open also shows that a regular file now stands where the FIFO was.
  EXPECT_EQ(Open().GetInt("level"), 2);
}

TEST_F(PreferencesFile, RepeatedDamageNeverOverwritesAnEarlierBackup) {
  WriteFile(file_, "first damage");
  { const Preferences store = Open(); }
  WriteFile(file_, "second damage");
  { const Preferences store = Open(); }
  EXPECT_EQ(ReadFile(file_.string() + ".bad-1"), "first damage");
  EXPECT_EQ(ReadFile(file_.string() + ".bad-2"), "second damage");

  // The same damage again (a folder the store cannot rewrite meets it at
  // every start) keeps no second copy.
  WriteFile(file_, "first damage");
  LogCapture log;
  { const Preferences store = Open(); }
  EXPECT_TRUE(log.Contains("already kept as " + file_.string() + ".bad-1"));
  EXPECT_FALSE(fs::exists(file_.string() + ".bad-3"));
}

TEST_F(PreferencesFile, UnreadableFileIsMovedAsideNotOverwritten) {
  fs::create_directory(file_);  // a directory cannot be read as a document
  LogCapture log;
  Preferences store = Open();
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains("cannot read preferences"));
  EXPECT_TRUE(fs::is_directory(file_.string() + ".bad-1"));
  EXPECT_TRUE(store.KeptAside());

  store.SetInt("level", 2);
  store.Flush();
  EXPECT_EQ(Open().GetInt("level"), 2);
}

TEST(PreferencesSeed, ReplaceFromJsonSkipsAndNamesBadEntries) {
  Preferences store;
  store.SetInt("old", 1);
  LogCapture log;
  // Replaces rather than merges: "old" disappears. Unlike a fraction in a sound file, which is
  // kept silently, 2.5 is reported here, and "seed.json" serves to name the source in that error.
  store.ReplaceFromJson({{"level", 3}, {"languageName", "en"}, {"bad", 2.5}}, "seed.json");
  EXPECT_EQ(store.Values(), (Values{{"level", 3}, {"languageName", "en"}}));
  ASSERT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains("seed.json"));
  EXPECT_TRUE(log.Contains("key \"bad\""));
}

// Environment variables belong to the whole process, so both are put back after the test to keep
// its changes from reaching later ones.
class DefaultDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    Save("XDG_DATA_HOME", saved_xdg_);
    Save("HOME", saved_home_);
  }
  void TearDown() override {
    Restore("XDG_DATA_HOME", saved_xdg_);
    Restore("HOME", saved_home_);
  }

 private:
  static void Save(const char* name, std::optional<std::string>& slot) {
    // Copies the text at once, because the pointer from getenv may not survive a later setenv. An
    // unset variable leaves the slot empty.
    if (const char* value = std::getenv(name)) slot = value;
  }
  static void Restore(const char* name, const std::optional<std::string>& slot) {
    // An empty slot means the variable was not set, which differs from being set to an empty text,
    // so it is removed again. The 1 allows overwriting the test's value.
    slot ? setenv(name, slot->c_str(), 1) : unsetenv(name);
  }
  std::optional<std::string> saved_xdg_, saved_home_;
};

TEST_F(DefaultDirectory, FollowsXdgDataHomeElseHome) {
  setenv("HOME", "/home/player", 1);
  setenv("XDG_DATA_HOME", "/data/player", 1);
  EXPECT_EQ(Preferences::DefaultDirectory(), "/data/player/rookery");
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(Preferences::DefaultDirectory(), "/home/player/.local/share/rookery");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(Preferences::DefaultDirectory(), "/home/player/.local/share/rookery");
  setenv("HOME", "/", 1);  // a service's account
  EXPECT_EQ(Preferences::DefaultDirectory(), "/.local/share/rookery");
}

}  // namespace
