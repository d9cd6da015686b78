/*
 * Reads glyph metrics from JSON and turns UTF-8 text into textured quads, one line height being
 * one unit. Load passes the file's text to Parse, which fills the glyph table and marks each glyph
 * with an area as waiting for its pixels. NoteInk takes glyphs off that waiting set once the image
 * shows them, and Waits tells whether a text still needs one. Layout uses the metrics alone, so it
 * works before the pixels arrive.
 */
#include "FontAtlas.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace rookery::render {

// The lead byte gives the sequence length, and each following byte adds six bits. For C3 A9 the
// length is 2, the lead leaves 3, and 3 * 64 + 0x29 gives U+00E9.
std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80         ? 1
                       : (lead >> 5) == 6  ? 2
                       : (lead >> 4) == 14 ? 3
                       : (lead >> 3) == 30 ? 4
                                           : 0;
    // A sequence cut off by the end of the text is invalid, which also keeps the loop below from
    // reading past it.
    bool valid = length > 0 && i + length <= text.size();
    char32_t c = length == 1 ? lead : lead & (0x7f >> length);
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xc0) == 0x80;
      c = (c << 6) | (next & 0x3f);
    }
    out += valid ? c : U'\uFFFD';
    // After a bad sequence only one byte is skipped, so a good character right behind it is still
    // decoded.
    i += valid ? length : 1;
  }
  return out;
}

FontAtlas FontAtlas::Load(const std::string& metricsPath) {
  std::ifstream in(metricsPath, std::ios::binary);
  if (!in) throw std::runtime_error(metricsPath + ": cannot open the font metrics");
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), metricsPath);
}

FontAtlas FontAtlas::Parse(const std::string& text, const std::string& metricsPath) {
  FontAtlas atlas;
  try {
    const nlohmann::json j = nlohmann::json::parse(text);
    atlas.width_ = j.at("atlasWidth");
    atlas.height_ = j.at("atlasHeight");
    atlas.lineHeight_ = j.at("lineHeight");
    atlas.ascent_ = j.at("ascent");
    atlas.spread_ = j.at("spread");
    for (const auto& g : j.at("glyphs")) {
      atlas.glyphs_[g.at("c").get<char32_t>()] = {
          g.at("x"), g.at("y"), g.at("w"), g.at("h"), g.at("xoff"), g.at("yoff"), g.at("advance")};
    }
  } catch (const nlohmann::json::exception& error) {
    // Missing keys and wrong types end up here too, since the conversions above throw the same
    // exception family.
    throw std::runtime_error(metricsPath + ": " + error.what());
  }
  // Layout divides by this height.
  if (atlas.lineHeight_ <= 0.0f)
    throw std::runtime_error(metricsPath + ": lineHeight must be positive");
  for (const auto& [c, g] : atlas.glyphs_) {
    // Glyphs without an area, such as a space, have no ink to wait for.
    if (g.w > 0 && g.h > 0) atlas.waiting_.insert(c);
  }
  return atlas;
}

std::array<int, 4> FontAtlas::Place(char32_t c) const {
  const Glyph* g = Find(c);
  if (!g) return {0, 0, 0, 0};
  return {static_cast<int>(g->x), static_cast<int>(g->y), static_cast<int>(g->w),
          static_cast<int>(g->h)};
}

// Expects one byte per pixel in tightly packed rows. Returns only the glyphs that gained ink since
// the last call.
std::vector<char32_t> FontAtlas::NoteInk(const unsigned char* pixels, int width, int height) {
  std::vector<char32_t> brought;
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    const auto [x, y, w, h] = Place(*it);
    bool inked = false;
    // The box is clamped to the image; a glyph wholly outside it stays waiting.
    for (int row = std::max(y, 0); row < std::min(y + h, height) && !inked; ++row) {
      for (int column = std::max(x, 0); column < std::min(x + w, width) && !inked; ++column) {
        inked = pixels[static_cast<size_t>(row) * width + column] != 0;
      }
    }
    if (inked) {
      brought.push_back(*it);
      it = waiting_.erase(it);
    } else {
      ++it;
    }
  }
  return brought;
}

bool FontAtlas::Waits(const std::string& utf8) const {
  if (waiting_.empty()) return false;
  for (char32_t c : DecodeUtf8(utf8)) {
    if (waiting_.contains(c)) return true;
  }
  return false;
}

const FontAtlas::Glyph* FontAtlas::Find(char32_t c) const {
  if (auto found = glyphs_.find(c); found != glyphs_.end()) return &found->second;
  if (auto fallback = glyphs_.find(U'?'); fallback != glyphs_.end()) return &fallback->second;
  return nullptr;
}

std::vector<GlyphQuad> FontAtlas::Layout(const std::string& utf8, eng::TextAnchor anchor) const {
  std::vector<std::u32string> lines(1);
  for (char32_t c : DecodeUtf8(utf8)) {
    if (c == U'\n') {
      lines.emplace_back();
    } else if (c != U'\r') {
      lines.back() += c;
    }
  }
  const float s = 1.0f / lineHeight_;
  std::vector<GlyphQuad> quads;
  for (size_t row = 0; row < lines.size(); ++row) {
    float width = 0.0f;
    for (char32_t c : lines[row]) {
      // Measuring skips the same characters as the drawing loop below, so the anchor offset fits
      // what is drawn.
      if (const Glyph* g = Find(c)) width += g->advance * s;
    }
    float pen = anchor == eng::TextAnchor::Left
                    ? 0.0f
                    : (anchor == eng::TextAnchor::Right ? -width : -width * 0.5f);
    // Centres the block of lines on y = 0. With two lines and an ascent of 0.8 line heights, the
    // baselines are 0.2 and -0.8.
    const float baseline =
        static_cast<float>(lines.size()) * 0.5f - static_cast<float>(row) - ascent_ * s;
    for (char32_t c : lines[row]) {
      const Glyph* g = Find(c);
      if (!g) continue;
      // A glyph without an area gives no quad but still moves the pen.
      if (g->w > 0 && g->h > 0) {
        const glm::vec2 topLeft(pen + g->xoff * s, baseline - g->yoff * s);
        quads.push_back({{topLeft.x, topLeft.y - g->h * s},
                         {topLeft.x + g->w * s, topLeft.y},
                         {g->x / static_cast<float>(width_), g->y / static_cast<float>(height_)},
                         {(g->x + g->w) / static_cast<float>(width_),
                          (g->y + g->h) / static_cast<float>(height_)}});
      }
      pen += g->advance * s;
    }
  }
  return quads;
}

}  // namespace rookery::render
