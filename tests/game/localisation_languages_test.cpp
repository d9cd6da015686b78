// The string tables as content: the list of languages, one file of texts a
// language, their lookup, the check that names each mistake's file, line and
// column, and a fourth language added as one file and one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/FolderContent.h"
#include "engine/Log.h"
#include "engine/PackedContent.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "game/Game.h"
#include "game/localisation/LanguageList.h"
#include "game/localisation/languages.h"
#include "game/platform/ASSDK.h"
#include "menus_support.h"

namespace {

namespace fs = std::filesystem;
using game::LanguageList;
using game::languages;

// Both paths start at ROOKERY_SOURCE_DIR, which the build must define, so the tests read the
// content as it lies in the source tree.
const std::string kContent = std::string(ROOKERY_SOURCE_DIR) + "/content";
const std::string kFixtures = std::string(ROOKERY_SOURCE_DIR) + "/tests/game/languages";

// The static local is built on the first call and then shared by the tests that ask for it, so the
// returned reference stays valid until the program ends.
const eng::ContentSource& Shipped() {
  static const eng::FolderContent content(kContent);
  return content;
}

// Every file under `root`, by its path below it.
eng::PackedContent::Files FilesUnder(const fs::path& root) {
  eng::PackedContent::Files files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // The iterator also yields the folders themselves, which have no bytes to read.
    if (!entry.is_regular_file()) continue;
    // Binary mode keeps the bytes as they are on disk; text mode could change line endings on some
    // platforms.
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // generic_string() writes forward slashes on every platform, so a key reads "strings/aa.json"
    // and can be compared with the content paths used below.
    files[fs::relative(entry.path(), root).generic_string()] = bytes.str();
  }
  return files;
}

// Compares the whole vector, so the order of the list counts as well as its members: the language
// button's cycle, tested at the end, runs cn, ft, en in this same order.
TEST(LocalisationTables, ShippedListAndTablesAreSound) {
  EXPECT_EQ(languages::Problems(Shipped()), std::vector<std::string>{});
  const LanguageList list = LanguageList::Read(Shipped());
  std::vector<std::string> names;
  for (const auto& language : list.Languages()) names.push_back(language.name);
  EXPECT_EQ(names, (std::vector<std::string>{"cn", "ft", "en"}));
  EXPECT_EQ(list.Default(), "cn");
  EXPECT_EQ(list.Fallback(), "en");
}

// The texts the game began with read exactly so, key by key, in every table.
TEST(LocalisationTables, HoldTheFirstTextsByteForByte) {
  // The fixture is one object a language, holding key and text pairs. It lies beside the fourth
  // language's files but is not content itself.
  const auto doc =
      eng::ParseJsonText(eng::ReadTextFile(kFixtures + "/first_texts.json"), "first_texts.json");
  // The two size checks guard the loops: with an empty document or language the loops would
  // compare nothing and still pass. Together they hold the test to 3 x 25 = 75 texts.
  ASSERT_EQ(doc.size(), 3u);
  for (const auto& [language, texts] : doc.items()) {
    ASSERT_EQ(texts.size(), 25u) << language;
    for (const auto& [key, text] : texts.items()) {
      // getText gives an optional, and an empty one is unequal to every string, so a missing key
      // fails here just as a changed text does.
      EXPECT_EQ(languages::getText(Shipped(), language, key), text.get<std::string>())
          << language << " '" << key << "'";
    }
  }
}

// One lookup: the language name asked for, the key, and the exact text expected, line breaks
// included.
struct LookupCase {
  std::string name;
  std::string key;
  std::string text;
};

class LocalisationLookup : public ::testing::TestWithParam<LookupCase> {};

// Comparing the optional with a plain string also demands that the lookup found something.
TEST_P(LocalisationLookup, ReturnsTheStoredText) {
  const LookupCase& c = GetParam();
  EXPECT_EQ(languages::getText(Shipped(), c.name, c.key), c.text);
}

// Besides plain lookups, the cases fix two rules. A name not in the list, be it "", "ru" or "CN",
// gets the fallback's text, so "level" gives the English "LEVEL"; "CN" shows that case matters.
// The empty key is a real entry whose text is "N/A", not a missing key.
INSTANTIATE_TEST_SUITE_P(
    Texts, LocalisationLookup,
    ::testing::Values(
        LookupCase{"cn", "skip", "跳过\n本关"}, LookupCase{"ft", "skip", "跳過\n本關"},
        LookupCase{"en", "skip", "SKIP\nLEVEL"}, LookupCase{"ft", "level", "關卡"},
        LookupCase{"en", "level", "LEVEL"}, LookupCase{"", "level", "LEVEL"},
        LookupCase{"ru", "level", "LEVEL"}, LookupCase{"CN", "level", "LEVEL"},
        LookupCase{"cn", "", "N/A"}, LookupCase{"ft", "", "N/A"}, LookupCase{"en", "", "N/A"},
        LookupCase{"cn", "score", "分数："}, LookupCase{"ft", "tips4", "你能通過本關嗎？"},
        LookupCase{"en", "tips5", "TAKE THE SWORD\n YOU WILL BE STRONGER"},
        LookupCase{"en", "axies5",
                   "Some levels require you \nto find a way to open the door first"},
        LookupCase{"ft", "axies1", "你只能\n上、向下、向左和向右\n移動"},
        LookupCase{"cn", "axies6", "这是一个单向地洞\n您可以通过该入口更改您的位置"},
        LookupCase{"ft", "axies6", "這是一個單向地洞\n你可以通過該入口更改你的位置"},
        LookupCase{"cn", "cantSave", "无法保存进度"}, LookupCase{"ft", "cantSave", "無法保存進度"},
        LookupCase{"en", "cantSave", "Progress cannot be saved"},
        LookupCase{"en", "continue", "tap to continue"}, LookupCase{"cn", "continue", "点击继续"},
        LookupCase{"ft", "continue", "點擊繼續"}, LookupCase{"en", "best", "best: "}));

TEST(LocalisationMissingKey, GivesNothingAndOneLogLine) {
  // The capture must exist before the lookups, since it is their log lines that are counted.
  eng::LogCapture log;
  // Keys match exactly: "Level" differs from the stored "level" in case, "level " by a trailing
  // space. Neither is trimmed or folded into a match.
  for (const std::string key : {"Level", "level ", "nothing"}) {
    EXPECT_EQ(languages::getText(Shipped(), "en", key), std::nullopt) << key;
  }
  // Three failed lookups give three lines, so a miss is logged once and not repeated for the
  // fallback.
  EXPECT_EQ(log.Lines().size(), 3u);
  EXPECT_TRUE(log.Contains("'Level'"));
}

// A list and tables with one mistake each: the check names the file, the
// line and the column where it is.
struct MistakeCase {
  // Becomes the test's name through the generator below, so it must be unique and made of letters
  // and digits.
  const char* name;
  const char* list;    // languages.json; the small list below when empty
  const char* first;   // strings/aa.json
  const char* second;  // strings/bb.json, the fallback's
  // The start of the one expected message, or "" when the check should find nothing.
  const char* problem;
};

// The raw string's line break and single leading space are part of the data: places are reported
// by line and column, so reindenting this text would move them.
constexpr const char* kList =
    R"({"default": "aa", "fallback": "bb",
 "languages": [{"name": "aa", "face": "F"}, {"name": "bb", "face": "F"}]})";

// Lines and columns count from 1. In ListedTwice the second line has one space, then "languages"
// at column 2, the first entry's brace at 16 and its name at 17; the second entry's brace falls at
// 45 and its name at 46, hence 2:46. NoFace points at the entry's brace, 2:16, as there is no key
// to point at. BadSyntax points at 2:8, the closing quote of "y", where the parser had read a
// string in place of a colon. MissingKey uses 1:1 for the table that lacks the key.
const MistakeCase kMistakes[] = {
    {"Sound", "", R"({"k": "A", "": "N/A"})", R"({"": "N/A", "k": "B"})", ""},
    {"BadSyntax", "", "{\"k\": \"A\",\n \"x\" \"y\"}", R"({"k": "B"})",
     "strings/aa.json:2:8: parse error"},
    {"Duplicate", "", "{\"k\": \"A\",\n  \"k\": \"B\"}", R"({"k": "B"})",
     "strings/aa.json:2:3: the key 'k' is written twice"},
    {"MissingKey", "", "{\"k\": \"A\"}", "{\"k\": \"B\",\n \"j\": \"C\"}",
     "strings/aa.json:1:1: no text for the key 'j', which strings/bb.json has at 2:2"},
    {"UnknownKey", "", "{\"k\": \"A\",\n \"kk\": \"C\"}", R"({"k": "B"})",
     "strings/aa.json:2:2: the key 'kk' is not one of the keys of strings/bb.json"},
    {"NotAString", "", "{\"k\": 3}", R"({"k": "B"})",
     "strings/aa.json:1:2: the text of 'k' must be a string in quotes"},
    {"NoFile", R"({"default": "aa", "fallback": "bb",
 "languages": [{"name": "aa", "face": "F"}, {"name": "bb", "face": "F"},
   {"name": "cc", "face": "F"}]})",
     R"({"k": "A"})", R"({"k": "B"})",
     "languages.json:3:4: the language 'cc' has no texts: strings/cc.json is not in the content"},
    {"ListedTwice", R"({"default": "aa", "fallback": "bb",
 "languages": [{"name": "aa", "face": "F"}, {"name": "aa", "face": "F"}]})",
     R"({"k": "A"})", R"({"k": "B"})", "languages.json:2:46: the language 'aa' is listed twice"},
    {"UnknownDefault", R"({"default": "zz", "fallback": "bb",
 "languages": [{"name": "aa", "face": "F"}, {"name": "bb", "face": "F"}]})",
     R"({"k": "A"})", R"({"k": "B"})", "languages.json:1:2: \"default\" is 'zz'"},
    {"NoFace", R"({"default": "aa", "fallback": "bb",
 "languages": [{"name": "aa"}, {"name": "bb", "face": "F"}]})",
     R"({"k": "A"})", R"({"k": "B"})", "languages.json:2:16: no \"face\""},
    {"NameNotAFileName", R"({"default": "aa", "fallback": "bb",
 "languages": [{"name": "../aa", "face": "F"}, {"name": "bb", "face": "F"}]})",
     R"({"k": "A"})", R"({"k": "B"})", "languages.json:2:17: the name '../aa' names its file"},
};

class LocalisationMistake : public ::testing::TestWithParam<MistakeCase> {};

// Builds a content of just three files in memory, so the outcome depends on the case's own texts
// and not on the shipped ones.
TEST_P(LocalisationMistake, IsNamedAtItsPlace) {
  const MistakeCase& c = GetParam();
  // *c.list looks at the first character, so "" picks kList. The pointers must not be null.
  const eng::PackedContent content({{"languages.json", *c.list ? c.list : kList},
                                    {"strings/aa.json", c.first},
                                    {"strings/bb.json", c.second}});
  const std::vector<std::string> problems = languages::Problems(content);
  if (!*c.problem) {
    EXPECT_EQ(problems, std::vector<std::string>{});
    return;
  }
  // Exactly one problem is wanted, so a single mistake must not set off follow-up messages. The
  // assert also protects the access to problems[0].
  ASSERT_EQ(problems.size(), 1u) << testing::PrintToString(problems);
  // rfind with start 0 can match only at the beginning, which makes this a prefix test: the place
  // and the first words are fixed, and the rest of a message may change freely.
  EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << problems[0];
}

INSTANTIATE_TEST_SUITE_P(Table, LocalisationMistake, ::testing::ValuesIn(kMistakes),
                         [](const auto& info) { return std::string(info.param.name); });

// German, added as one line of the list and one file of texts in a fixture
// over the shipped content: the check takes it, the language button's cycle
// reaches it after English and goes on to the first, and a level's labels
// show its texts.
TEST(LocalisationFourthLanguage, IsCheckedCycledAndShown) {
  // Starts from the whole shipped content, because the level loaded below needs its scenes and
  // templates too.
  eng::PackedContent::Files files = FilesUnder(kContent);
  for (auto& [path, bytes] : FilesUnder(kFixtures)) {
    // The filter keeps fixtures that are not content, such as first_texts.json, out of the merged
    // files. A fixture with the same path replaces the shipped file, which is how the longer list
    // takes effect.
    if (path == "languages.json" || path.starts_with("strings/")) files[path] = bytes;
  }
  const auto content = std::make_shared<const eng::PackedContent>(files);
  EXPECT_EQ(languages::Problems(*content), std::vector<std::string>{});

  eng::LogCapture log;
  eng::World w;
  game::SetUpWorld(w, content);
  // The level number is set on the bridge before the scene of that number is loaded.
  game::ASSDK::Required(w).curLevel = 1;
  ASSERT_TRUE(w.LoadScene("1"));
  menustest::StepFor(w, 0.6f);
  game::ASSDK& bridge = game::ASSDK::Required(w);
  eng::GameObject label = w.Find("t_levelText");
  ASSERT_TRUE(label);
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    // Read before the change, so the first entry is the starting language. No frame is stepped
    // between the change and the next reading, so changeLanguageName has to refresh the label
    // within the call.
    seen.push_back(bridge.languageName + " " + label.Text3D().text);
    bridge.changeLanguageName();
  }
  // The fifth reading follows the fourth change and shows the wrap from "de" back to "cn".
  seen.push_back(bridge.languageName + " " + label.Text3D().text);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"cn 关卡", "ft 關卡", "en LEVEL", "de STUFE", "cn 关卡"}));
  // Three more changes go from cn over ft and en to de, so the saved name checked next is the
  // added language and not the default.
  bridge.changeLanguageName();
  bridge.changeLanguageName();
  bridge.changeLanguageName();
  EXPECT_EQ(w.Prefs().GetString("languageName", ""), "de");
  EXPECT_EQ(languages::getText(w, "de", "select"), "Level wählen");
  // The message is built only when the check fails, and then the log holds at least one line, so
  // front() is valid.
  EXPECT_EQ(log.ErrorCount(), 0) << log.Lines().front().text;
}

}  // namespace
