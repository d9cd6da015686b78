// The signed-distance-field font baked by tools/fontbake: glyph metrics and the
// layout of a text into glyph quads. Drawing the quads is the renderer's work.
#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Components.h"

namespace rookery::render {

struct GlyphQuad {
  glm::vec2 min, max;      // in the text's plane, in line heights (x right, y up)
  glm::vec2 uvMin, uvMax;  // in the atlas, v down from the top row
};

class FontAtlas {
 public:
  // Reads the metrics file (font.json). Throws std::runtime_error naming the file
  // and the field when it is missing or malformed.
  static FontAtlas Load(const std::string& metricsPath);
  // The same for the metrics' text, errors naming `fileName`.
  static FontAtlas Parse(const std::string& text, const std::string& fileName);

  // Quads for a text whose lines are one unit tall: centred on the origin
  // vertically, and horizontally centred, starting at or ending at the origin by
  // `anchor`. "\n" breaks lines; a character without a glyph shows as "?".
  std::vector<GlyphQuad> Layout(const std::string& utf8, eng::TextAnchor anchor) const;
  bool Has(char32_t c) const { return glyphs_.contains(c); }
  int AtlasWidth() const { return width_; }
  int AtlasHeight() const { return height_; }
  // Distance-field units per line height, for crisp edges at any size.
  float SpreadPerLine() const { return spread_ / lineHeight_; }

  // The atlas may come in pages (the web sends the glyphs of the languages
  // a first start does not show later): each page is an image of the whole
  // atlas holding some glyphs, blank elsewhere. A glyph none of whose pixels
  // has come in any page so far is waiting; these take note of a page's
  // pixels (one byte each, rows top down) and give the glyphs it brings.
  std::vector<char32_t> NoteInk(const unsigned char* pixels, int width, int height);
  // The text holds a waiting glyph: it would show as a gap.
  bool Waits(const std::string& utf8) const;
  // Where a glyph lies in the atlas, in pixels: x, y, width, height.
  std::array<int, 4> Place(char32_t c) const;

 private:
  struct Glyph {
    float x, y, w, h, xoff, yoff, advance;
  };
  const Glyph* Find(char32_t c) const;

  int width_ = 1, height_ = 1;
  float lineHeight_ = 1.0f, ascent_ = 0.0f, spread_ = 4.0f;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::unordered_set<char32_t> waiting_;
};

// Code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace rookery::render
