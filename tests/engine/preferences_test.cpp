// The preference store: answers from memory, persists every write to its
// file at once, and recovers what it can from a damaged file.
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

#include "engine/Log.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using eng::LogCapture;
using eng::LogLevel;
using eng::Preferences;
using rookery_test::TempDir;
using Values = std::map<std::string, Preferences::Value>;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

unsigned Mode(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 0777;
}

class PreferencesFile : public ::testing::Test {
 protected:
  Preferences Open() { return Preferences(eng::MakeFileBackend(file_.string())); }

  TempDir dir_;
  fs::path file_ = dir_.path() / "preferences.json";
};

TEST(PreferencesMemory, ReadsDefaultsUntilWrittenAndKeepsTypesApart) {
  Preferences store;
  EXPECT_EQ(store.GetInt("level"), 0);
  EXPECT_EQ(store.GetInt("showRateUs", 1), 1);
  EXPECT_EQ(store.GetString("languageName", "cn"), "cn");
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
  LogCapture log;
  Preferences store = Open();
  EXPECT_TRUE(store.Values().empty());
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(fs::exists(file_)) << "reading alone must not create the file";
}

TEST_F(PreferencesFile, EveryWriteIsOnDiskWhenItReturns) {
  Preferences store = Open();
  store.SetInt("max", std::numeric_limits<int32_t>::max());
  store.SetInt("min", std::numeric_limits<int32_t>::min());
  store.SetString("languageName", "ft");
  store.SetString("text", "语言 \"quoted\"\n");
  store.SetInt("level", 4);
  store.SetInt("level", 5);

  // Each store opened afterwards sees exactly what was written, with no save call.
  LogCapture log;
  const Preferences reopened = Open();
  EXPECT_EQ(reopened.Values(), store.Values());
  EXPECT_EQ(reopened.GetInt("level"), 5);
  EXPECT_EQ(reopened.GetString("text", ""), "语言 \"quoted\"\n");
  EXPECT_EQ(log.ErrorCount(), 0);
  EXPECT_FALSE(fs::exists(file_.string() + ".tmp"));
}

TEST_F(PreferencesFile, FileIsPrivateAndMissingDirectoriesAreCreatedPrivate) {
  const fs::path nested = dir_.path() / "data" / "rookery" / "preferences.json";
  Preferences store(eng::MakeFileBackend(nested.string()));
  store.SetInt("firstStart", 1);

  EXPECT_EQ(Mode(nested), 0600u);
  EXPECT_EQ(Mode(nested.parent_path()), 0700u);
  EXPECT_EQ(Mode(nested.parent_path().parent_path()), 0700u);
  // Rewrites keep the mode: each one writes a fresh file.
  store.SetInt("firstStart", 1);
  EXPECT_EQ(Mode(nested), 0600u);
}

TEST_F(PreferencesFile, UnwritablePlaceKeepsValuesInMemoryAndLogsOnce) {
  WriteFile(dir_.path() / "blocker", "a file where a directory should be");
  Preferences store(eng::MakeFileBackend((dir_.path() / "blocker" / "prefs.json").string()));
  LogCapture log;
  store.SetInt("score", 10);
  store.SetInt("score", 20);
  EXPECT_EQ(store.GetInt("score"), 20);
  ASSERT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains("cannot save preferences"));
}

struct DamagedCase {
  const char* name;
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
        DamagedCase{"WrongTypes",
                    R"({"level": 7, "flag": true, "list": [1, 2], "table": {"a": 1},
                        "none": null, "half": 1.5, "languageName": "ft"})",
                    {{"level", 7}, {"languageName", "ft"}},
                    "key \"flag\": expected an integer or a text, found true"},
        DamagedCase{"OutOfRangeIntegers",
                    R"({"max": 2147483647, "min": -2147483648,
                        "tooBig": 2147483648, "tooSmall": -2147483649})",
                    {{"max", 2147483647}, {"min", std::numeric_limits<int32_t>::min()}},
                    "2147483648 is outside the 32-bit integer range"},
        DamagedCase{"NotAnObject", "[1, 2, 3]", {}, "expected a JSON object, found an array"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesFile, RepeatedDamageNeverOverwritesAnEarlierBackup) {
  WriteFile(file_, "first damage");
  { const Preferences store = Open(); }
  WriteFile(file_, "second damage");
  { const Preferences store = Open(); }
  EXPECT_EQ(ReadFile(file_.string() + ".bad-1"), "first damage");
  EXPECT_EQ(ReadFile(file_.string() + ".bad-2"), "second damage");
}

TEST_F(PreferencesFile, UnreadableFileIsMovedAsideNotOverwritten) {
  fs::create_directory(file_);  // a directory cannot be read as a document
  LogCapture log;
  Preferences store = Open();
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains("cannot read preferences"));
  EXPECT_TRUE(fs::is_directory(file_.string() + ".bad-1"));

  store.SetInt("level", 2);
  EXPECT_EQ(Open().GetInt("level"), 2);
}

TEST(PreferencesSeed, ReplaceFromJsonSkipsAndNamesBadEntries) {
  Preferences store;
  store.SetInt("old", 1);
  LogCapture log;
  store.ReplaceFromJson({{"level", 3}, {"languageName", "en"}, {"bad", 2.5}}, "seed.json");
  EXPECT_EQ(store.Values(), (Values{{"level", 3}, {"languageName", "en"}}));
  ASSERT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains("seed.json"));
  EXPECT_TRUE(log.Contains("key \"bad\""));
}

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
    if (const char* value = std::getenv(name)) slot = value;
  }
  static void Restore(const char* name, const std::optional<std::string>& slot) {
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
}

}  // namespace
