// The three string tables and their lookup.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/Log.h"
#include "game/localisation/languages.h"

namespace {

using game::languages;

const std::vector<std::string> kKeys = {
    "",          "name",      "level",       "skip",          "score",        "continue",
    "need",      "free",      "select",      "loading",       "done",         "company",
    "email",     "close",     "tips1",       "tips2",         "tips3",        "tips4",
    "tips5",     "axies1",    "axies2",      "axies3",        "axies4",       "axies5",
    "axies6",    "cantSave",  "keptAside",   "cannotWin",     "skipAsk",      "unlockAsk",
    "yes",       "no",        "privacy",     "agreement",     "rateAsk",      "later",
    "noStore",   "best",      "settings",    "music",         "effects",      "sound",
    "on",        "off",       "language",    "access",        "arrowButtons", "reduceMotion",
    "sayBeaten", "sayLeft",   "saySword",    "sayLever",      "sayPrincess",  "sayWon",
    "sayLost",   "today",     "replay",      "tryIt",         "replayLost",   "keys",
    "keyUp",     "keyDown",   "keyLeft",     "keyRight",      "keyConfirm",   "keyBack",
    "keyUndo",   "keyHint",   "keyMute",     "keyFullScreen", "pressKey",     "defaultKeys",
    "keyMoved",  "largeText", "highContrast"};

TEST(LocalisationTables, EveryTableHoldsExactlyTheSameKeys) {
  for (const auto* table : {&languages::cn(), &languages::ft(), &languages::en()}) {
    ASSERT_EQ(table->size(), kKeys.size());
    for (const std::string& key : kKeys) EXPECT_EQ(table->count(key), 1u) << "key '" << key << "'";
  }
}

struct LookupCase {
  std::string name;
  std::string key;
  std::string text;
};

class LocalisationLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(LocalisationLookup, ReturnsTheStoredText) {
  const LookupCase& c = GetParam();
  EXPECT_EQ(languages::getText(c.name, c.key), c.text);
}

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
        LookupCase{"ft", "continue", "點擊繼續"}));

TEST(LocalisationMissingKey, GivesNothingAndOneLogLine) {
  eng::LogCapture log;
  for (const std::string key : {"Level", "level ", "nothing"}) {
    EXPECT_EQ(languages::getText("en", key), std::nullopt) << key;
  }
  EXPECT_EQ(log.Lines().size(), 3u);
  EXPECT_TRUE(log.Contains("'Level'"));
}

}  // namespace
