// The committed font atlas must hold a glyph for every character the game can show:
// each language's texts, those of the scene content and the extra file, plus the base
// set that the baker always includes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "CharSet.h"

namespace {

namespace fs = std::filesystem;
using rookery::fontbake::CharSet;

const fs::path kSource = ROOKERY_SOURCE_DIR;

class FontAtlas : public ::testing::Test {
 protected:
  // Googletest runs this once, before the first test of the fixture, so the JSON is parsed a
  // single time. A failed ASSERT only returns from here, leaving the metrics and the glyph set
  // empty.
  static void SetUpTestSuite() {
    std::ifstream in(kSource / "content/fonts/font.json");
    ASSERT_TRUE(in) << "content/fonts/font.json is missing";
    metrics_ = nlohmann::json::parse(in);
    for (const auto& glyph : metrics_.at("glyphs")) glyphs_.insert(glyph.at("c").get<char32_t>());
  }

  // Returns the characters without a glyph as one UTF-8 string, so comparing it with "" makes a
  // failure print exactly what the atlas lacks.
  static std::string Missing(const CharSet& wanted) {
    std::string missing;
    for (char32_t c : wanted) {
      if (!glyphs_.contains(c)) missing += rookery::fontbake::ToUtf8(c);
    }
    return missing;
  }

  // Static because each test gets a fixture object of its own, while the data loaded by
  // SetUpTestSuite must outlast them all.
  static inline nlohmann::json metrics_;
  static inline std::set<char32_t> glyphs_;
};

TEST_F(FontAtlas, HoldsEveryCharacterOfTheTexts) {
  const auto languages = rookery::fontbake::LanguageCharactersOf(kSource / "content");
  // Without this count an empty list would skip the loop and pass.
  ASSERT_EQ(languages.size(), 3u);
  for (const auto& language : languages) {
    EXPECT_EQ(Missing(language.chars), "")
        << language.name << ": rebake the atlas: cmake --build <build dir> --target bake_font";
  }
  for (const char* source : {"content", "tools/fontbake/extra_chars.txt"}) {
    SCOPED_TRACE(source);
    ASSERT_TRUE(fs::exists(kSource / source));
    EXPECT_EQ(Missing(rookery::fontbake::CharactersOf(kSource / source)), "")
        << "rebake the atlas: cmake --build <build dir> --target bake_font";
  }
}

// Each language's own characters, as a player of that language needs them first:
// the Chinese tables need their own ideographs, English only the base set.
TEST(LanguageCharacters, AreEachLanguagesTexts) {
  const auto languages = rookery::fontbake::LanguageCharactersOf(kSource / "content");
  // Must stop the test on failure, as the indexing below is unchecked.
  ASSERT_EQ(languages.size(), 3u);
  const auto& cn = languages[0];
  const auto& ft = languages[1];
  const auto& en = languages[2];
  // Joining the names checks all three and their order in one comparison.
  EXPECT_EQ(cn.name + ft.name + en.name, "cnften");
  // Each of the two characters must be in one Chinese set and absent from the other, so swapped or
  // merged sets fail.
  EXPECT_TRUE(cn.chars.contains(U'简') && !cn.chars.contains(U'繁'));
  EXPECT_TRUE(ft.chars.contains(U'繁') && !ft.chars.contains(U'简'));
  for (char32_t c : en.chars)
    EXPECT_TRUE(rookery::fontbake::BaseCharacters().contains(c)) << rookery::fontbake::ToUtf8(c);
  EXPECT_EQ(en.face, "Noto Sans CJK SC");
}

TEST_F(FontAtlas, HoldsLatinDigitsAndCyrillic) {
  EXPECT_EQ(Missing(rookery::fontbake::BaseCharacters()), "");
}

TEST_F(FontAtlas, GlyphsLieInsideTheAtlasImage) {
  const int width = metrics_.at("atlasWidth"), height = metrics_.at("atlasHeight");
  for (const auto& glyph : metrics_.at("glyphs")) {
    const int x = glyph.at("x"), y = glyph.at("y"), w = glyph.at("w"), h = glyph.at("h");
    // The far edges are exclusive: in an atlas 1024 wide, a glyph with w 24 fits at x 1000 (1024
    // <= 1024) but not at 1001.
    EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= width && y + h <= height) << glyph.dump();
  }
  // file_size throws when the file is missing, so this covers existence as well as content.
  EXPECT_GT(fs::file_size(kSource / "content/fonts/font.png"), 0u);
  EXPECT_TRUE(fs::exists(kSource / "content/fonts/OFL.txt"));
}

TEST(CharSet, DecodingSkipsControlsAndRejectsBrokenText) {
  EXPECT_EQ(rookery::fontbake::DecodeUtf8("A\n\tБ跳", "t"), (CharSet{U'A', U'Б', U'跳'}));
  // These are the first two bytes of a three-byte sequence (e8 b7 b3 is 跳), so the text ends
  // inside a character.
  EXPECT_THROW(rookery::fontbake::DecodeUtf8("ok\xe8\xb7", "bad.json"), std::runtime_error);
  // The byte ff occurs nowhere in valid UTF-8.
  EXPECT_THROW(rookery::fontbake::DecodeUtf8("\xff", "bad.json"), std::runtime_error);
}

}  // namespace
