// The committed font atlas must hold a glyph for every character the game can show:
// the texts of the scene content and of the string tables, plus the base set that
// the baker always includes.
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
  // Runs once before the suite's first test, so the JSON is parsed a single time. The assertion
  // leaves the function when the file did not open; parsing that stream would throw instead of
  // naming the missing file.
  static void SetUpTestSuite() {
    std::ifstream in(kSource / "content/fonts/font.json");
    ASSERT_TRUE(in) << "content/fonts/font.json is missing";
    metrics_ = nlohmann::json::parse(in);
    for (const auto& glyph : metrics_.at("glyphs")) glyphs_.insert(glyph.at("c").get<char32_t>());
  }

  // Returns the absent characters themselves as UTF-8, so a failed comparison with "" prints
  // exactly what the atlas lacks.
  static std::string Missing(const CharSet& wanted) {
    std::string missing;
    for (char32_t c : wanted) {
      if (!glyphs_.contains(c)) missing += rookery::fontbake::ToUtf8(c);
    }
    return missing;
  }

  // Static because the suite's set-up is static and each test gets a new fixture object; the tests
  // only read them.
  static inline nlohmann::json metrics_;
  static inline std::set<char32_t> glyphs_;
};

TEST_F(FontAtlas, HoldsEveryCharacterOfTheTexts) {
  for (const char* source : {"content", "game/localisation", "tools/fontbake/extra_chars.txt"}) {
    SCOPED_TRACE(source);
    ASSERT_TRUE(fs::exists(kSource / source));
    EXPECT_EQ(Missing(rookery::fontbake::CharactersOf(kSource / source)), "")
        << "rebake the atlas: cmake --build <build dir> --target bake_font";
  }
}

TEST_F(FontAtlas, HoldsLatinDigitsAndCyrillic) {
  EXPECT_EQ(Missing(rookery::fontbake::BaseCharacters()), "");
}

TEST_F(FontAtlas, GlyphsLieInsideTheAtlasImage) {
  const int width = metrics_.at("atlasWidth"), height = metrics_.at("atlasHeight");
  for (const auto& glyph : metrics_.at("glyphs")) {
    const int x = glyph.at("x"), y = glyph.at("y"), w = glyph.at("w"), h = glyph.at("h");
    // A glyph may touch the far edge: in an image 100 wide, x 90 with w 10 passes and x 91 fails.
    EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= width && y + h <= height) << glyph.dump();
  }
  EXPECT_GT(fs::file_size(kSource / "content/fonts/font.png"), 0u);
  EXPECT_TRUE(fs::exists(kSource / "content/fonts/OFL.txt"));
}

TEST(CharSet, DecodingSkipsControlsAndRejectsBrokenText) {
  // The letters take one, two and three bytes, so each of those lengths is decoded; the newline
  // and tab leave no entry.
  EXPECT_EQ(rookery::fontbake::DecodeUtf8("A\n\tБ跳", "t"), (CharSet{U'A', U'Б', U'跳'}));
  // These are the first two bytes of a three-byte character, cut off by the end of the text.
  EXPECT_THROW(rookery::fontbake::DecodeUtf8("ok\xe8\xb7", "bad.json"), std::runtime_error);
  // The byte 0xFF occurs nowhere in valid UTF-8.
  EXPECT_THROW(rookery::fontbake::DecodeUtf8("\xff", "bad.json"), std::runtime_error);
}

}  // namespace
