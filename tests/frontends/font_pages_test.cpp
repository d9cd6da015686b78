// The web sends the font atlas in pages: the first start's glyphs, then the
// other languages' letters. A glyph whose pixels have not come yet must be
// known as waiting (the page holds its first frame for it) until a page
// brings them, and a page brings only the glyphs inked in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/render/FontAtlas.h"

namespace {

using rookery::render::FontAtlas;

// A 4x2 atlas: "A" in the left half, "Б" in the right, and a space.
FontAtlas TwoGlyphs() {
  return FontAtlas::Parse(R"({"atlasWidth": 4, "atlasHeight": 2, "lineHeight": 2, "ascent": 2,
    "spread": 1, "glyphs": [
      {"c": 65, "x": 0, "y": 0, "w": 2, "h": 2, "xoff": 0, "yoff": 0, "advance": 2},
      {"c": 1041, "x": 2, "y": 0, "w": 2, "h": 2, "xoff": 0, "yoff": 0, "advance": 2},
      {"c": 32, "x": 0, "y": 0, "w": 0, "h": 0, "xoff": 0, "yoff": 0, "advance": 1}]})",
                          "font.json");
}

TEST(FontPages, AGlyphWaitsUntilAPageBringsItsPixels) {
  FontAtlas font = TwoGlyphs();
  const std::vector<unsigned char> first = {9, 0, 0, 0,  //
                                            0, 0, 0, 0};
  const std::vector<unsigned char> later = {0, 0, 0, 0,  //
                                            0, 0, 0, 7};
  EXPECT_EQ(font.NoteInk(first.data(), 4, 2), std::vector<char32_t>{U'A'});
  struct Case {
    std::string text;
    bool waits;
  };
  for (const Case& c : {Case{"A A", false}, Case{"Б", true}, Case{"AБ", true}, Case{"", false}}) {
    EXPECT_EQ(font.Waits(c.text), c.waits) << c.text;
  }
  EXPECT_EQ(font.NoteInk(later.data(), 4, 2), std::vector<char32_t>{U'Б'});
  EXPECT_FALSE(font.Waits("AБ"));
  EXPECT_TRUE(font.NoteInk(later.data(), 4, 2).empty()) << "a glyph is brought once";
}

}  // namespace
