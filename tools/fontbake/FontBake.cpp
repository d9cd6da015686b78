// fontbake: bakes a signed-distance-field glyph atlas from one face of a TrueType or
// OpenType collection, for every character of the game's texts: each language's
// string table, read through the content's list of languages (which also names the
// face), and the texts of the scenes.
//
//   fontbake --font NotoSansCJK-Regular.ttc --content content
//            --scan content/scenes --scan content/templates
//            --chars tools/fontbake/extra_chars.txt --out content/fonts/font
//
// writes <out>.png (grayscale atlas, 128 = glyph outline, brighter inside) and
// <out>.json (atlas size, line metrics and one record per glyph, in pixels).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "CharSet.h"
#include "DistanceField.h"
#include "engine/CommandLine.h"
#include "stb_image_write.h"
#include "stb_rect_pack.h"
#include "stb_truetype.h"

namespace rookery::fontbake {
namespace {

// Filled in two steps: ParseOptions sets all but face from the command line, then Run sets face
// from the content's languages before OpenFace searches for it.
struct Options {
  std::string font;
  std::string content;
  std::string face;  // the languages' face
  std::string out;
  std::vector<std::string> sources;
  int pixelHeight = 32;
  int spread = 4;
};

// One baked character: BakeGlyph fills everything but x and y, which Pack sets once the atlas size
// is known. A blank character such as the space keeps zero width and height and no pixels, and
// matters only through its advance.
struct Glyph {
  char32_t codepoint = 0;
  int width = 0, height = 0;
  float xoff = 0, yoff = 0, advance = 0;
  int x = 0, y = 0;
  std::vector<unsigned char> pixels;
};

// Returns the exit status instead when the program should stop at once.
std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
  eng::CommandLine line("fontbake",
                        "Bakes a signed-distance-field glyph atlas from one face of a font, for "
                        "every character of the game's texts.");
  CLI::App& app = line.Options();
  std::vector<std::string> chars, scans;
  app.add_option("--font", options.font, "The TrueType or OpenType file (or collection)")
      ->required();
  app.add_option("--content", options.content,
                 "The content folder: its list of languages, their string tables and the face "
                 "their glyphs come from")
      ->required();
  app.add_option("--out", options.out, "Writes PREFIX.png and PREFIX.json")->required();
  app.add_option("--chars", chars, "A file of extra characters (repeatable)");
  app.add_option("--scan", scans, "A file or folder whose texts need glyphs (repeatable)");
  app.add_option("--size", options.pixelHeight, "Glyph height in pixels")
      ->check(eng::WholeNumber(8, 256))
      ->capture_default_str();
  app.add_option("--spread", options.spread, "Distance field reach in pixels")
      ->check(eng::WholeNumber(1, 32))
      ->capture_default_str();
  if (const auto status = line.Parse(argc, argv, std::cout, std::cerr)) return status;
  options.sources = chars;
  options.sources.insert(options.sources.end(), scans.begin(), scans.end());
  return std::nullopt;
}

std::vector<unsigned char> ReadBinary(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The face's full name from the font's name table (Windows platform, US English,
// stored as big-endian UTF-16; the names we look for are plain ASCII).
std::string FaceName(const stbtt_fontinfo& font) {
  int length = 0;
  // Name ID 4 is the full name. The result points into the font data without a terminating null,
  // its length counts bytes, and it is null when the font has no such entry.
  const char* name = stbtt_GetFontNameString(&font, &length, STBTT_PLATFORM_ID_MICROSOFT,
                                             STBTT_MS_EID_UNICODE_BMP, STBTT_MS_LANG_ENGLISH, 4);
  std::string ascii;
  // Starts at 1 and steps by 2 to take the low byte of each big-endian pair: 00 4E 00 6F gives
  // "No". A null name gives an empty string.
  for (int i = 1; name && i < length; i += 2) ascii += name[i];
  return ascii;
}

// Returns the first face whose full name equals options.face exactly, case included. The result
// points into data, so data must outlive it. When no face matches, the error lists the names seen.
stbtt_fontinfo OpenFace(const std::vector<unsigned char>& data, const Options& options) {
  const int faces = stbtt_GetNumberOfFonts(data.data());
  std::string seen;
  for (int index = 0; index < faces; ++index) {
    stbtt_fontinfo font;
    // A face that stb_truetype cannot set up is passed over, so it is absent from the error's list
    // as well.
    if (!stbtt_InitFont(&font, data.data(), stbtt_GetFontOffsetForIndex(data.data(), index)))
      continue;
    const std::string name = FaceName(font);
    if (name == options.face) return font;
    seen += " \"" + name + "\"";
  }
  throw std::runtime_error(options.font + ": no face named \"" + options.face +
                           "\"; faces:" + seen);
}

// Glyphs are rasterised at this many times the atlas resolution before they are
// turned into distance fields.
constexpr int kOversample = 4;

Glyph BakeGlyph(const stbtt_fontinfo& font, float scale, char32_t c, int spread) {
  Glyph glyph;
  glyph.codepoint = c;
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&font, static_cast<int>(c), &advance, &bearing);
  glyph.advance = static_cast<float>(advance) * scale;
  const float hiScale = scale * kOversample;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBitmapBox(&font, static_cast<int>(c), hiScale, hiScale, &x0, &y0, &x1, &y1);
  if (x1 <= x0 || y1 <= y0) return glyph;
  // The field reaches spread atlas pixels beyond the outline, so that much margin is left on each
  // side for it to fade to 0: a spread of 4 gives 16 fine pixels.
  const int pad = spread * kOversample;
  // SignedDistanceField needs sides that are multiples of the factor. A box 61 wide with a pad of
  // 16 makes 93, rounded up to 96, so the field is 24 wide.
  auto roundUp = [](int n) { return (n + kOversample - 1) / kOversample * kOversample; };
  Bitmap coverage{roundUp(x1 - x0 + 2 * pad), roundUp(y1 - y0 + 2 * pad), {}};
  coverage.pixels.assign(static_cast<size_t>(coverage.width) * coverage.height, 0);
  // The start pointer skips pad rows and pad columns, and the stride is the whole bitmap's width.
  // The pixels added by rounding lie on the right and at the bottom, so they do not shift the
  // glyph.
  stbtt_MakeCodepointBitmap(&font, coverage.pixels.data() + pad * coverage.width + pad, x1 - x0,
                            y1 - y0, coverage.width, hiScale, hiScale, static_cast<int>(c));
  const Bitmap field = SignedDistanceField(coverage, kOversample, spread);
  glyph.width = field.width;
  glyph.height = field.height;
  // The cast comes before the division to keep quarter pixels: x0 = 5 and pad = 16 give -2.75, not
  // -2.
  glyph.xoff = static_cast<float>(x0 - pad) / kOversample;
  glyph.yoff = static_cast<float>(y0 - pad) / kOversample;
  glyph.pixels = field.pixels;
  return glyph;
}

std::vector<Glyph> BakeGlyphs(const stbtt_fontinfo& font, const CharSet& chars,
                              const Options& options) {
  const float scale = stbtt_ScaleForPixelHeight(&font, static_cast<float>(options.pixelHeight));
  std::vector<Glyph> glyphs;
  std::string missing;
  for (char32_t c : chars) {
    // Index 0 is the font's placeholder for characters it does not have. These are collected so
    // that the error names them all at once, not just the first.
    if (stbtt_FindGlyphIndex(&font, static_cast<int>(c)) == 0) {
      missing += ToUtf8(c);
    } else {
      glyphs.push_back(BakeGlyph(font, scale, c, options.spread));
    }
  }
  if (!missing.empty())
    throw std::runtime_error(options.font + ": the face lacks glyphs for " + missing);
  return glyphs;
}

// Packs the glyphs into the smallest power-of-two atlas (width >= height) that holds them.
std::pair<int, int> Pack(std::vector<Glyph>& glyphs) {
  // Tries 128x64, 128x128, 256x128, 256x256 and so on, so the first size that fits has the least
  // area.
  for (int width = 128;; width *= 2) {
    for (int height : {width / 2, width}) {
      // Built anew for each size, because a failed try leaves its own results in the rectangles.
      std::vector<stbrp_rect> rects(glyphs.size());
      for (size_t i = 0; i < glyphs.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        // One spare column and row keep neighbours apart, so that filtered sampling at a glyph's
        // edge does not pick up the next glyph. They also give a blank glyph a 1x1 place.
        rects[i].w = glyphs[i].width + 1;
        rects[i].h = glyphs[i].height + 1;
      }
      // With as many nodes as the atlas is wide, the packer need not round widths up to save
      // nodes.
      std::vector<stbrp_node> nodes(width);
      stbrp_context context;
      stbrp_init_target(&context, width, height, nodes.data(), static_cast<int>(nodes.size()));
      // Nonzero only when every rectangle found a place, so glyphs take their positions from a
      // complete packing.
      if (stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) {
        for (const auto& rect : rects) {
          glyphs[rect.id].x = rect.x;
          glyphs[rect.id].y = rect.y;
        }
        return {width, height};
      }
    }
    if (width > 8192) throw std::runtime_error("glyphs do not fit into an 8192 px atlas");
  }
}

void WriteAtlas(const std::vector<Glyph>& glyphs, int width, int height, const std::string& path) {
  // Zero is the field's value far outside an outline, so the gaps between glyphs read as empty.
  std::vector<unsigned char> atlas(static_cast<size_t>(width) * height, 0);
  for (const auto& glyph : glyphs) {
    for (int row = 0; row < glyph.height; ++row) {
      for (int col = 0; col < glyph.width; ++col) {
        atlas[static_cast<size_t>(glyph.y + row) * width + glyph.x + col] =
            glyph.pixels[static_cast<size_t>(row) * glyph.width + col];
      }
    }
  }
  if (!stbi_write_png(path.c_str(), width, height, 1, atlas.data(), width)) {
    throw std::runtime_error(path + ": cannot write");
  }
}

void WriteMetrics(const stbtt_fontinfo& font, const std::vector<Glyph>& glyphs, int width,
                  int height, const Options& options, const std::string& path) {
  // Must be the scale BakeGlyphs used, or the line metrics would not match the glyphs.
  const float scale = stbtt_ScaleForPixelHeight(&font, static_cast<float>(options.pixelHeight));
  int ascent = 0, descent = 0, lineGap = 0;
  // Descent is negative below the baseline, so subtracting it adds to the line height: 880, -120
  // and no gap make 1000 font units, not 760.
  stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
  std::ofstream out(path);
  out << "{\n  \"face\": \"" << options.face << "\",\n  \"pixelHeight\": " << options.pixelHeight
      << ",\n  \"spread\": " << options.spread << ",\n  \"atlasWidth\": " << width
      << ",\n  \"atlasHeight\": " << height << ",\n  \"ascent\": " << ascent * scale
      << ",\n  \"descent\": " << descent * scale
      << ",\n  \"lineHeight\": " << (ascent - descent + lineGap) * scale << ",\n  \"glyphs\": [\n";
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& g = glyphs[i];
    // The cast writes the code point as a number. JSON allows no comma after the last record,
    // hence the test of i.
    out << "    {\"c\": " << static_cast<unsigned>(g.codepoint) << ", \"x\": " << g.x
        << ", \"y\": " << g.y << ", \"w\": " << g.width << ", \"h\": " << g.height
        << ", \"xoff\": " << g.xoff << ", \"yoff\": " << g.yoff << ", \"advance\": " << g.advance
        << "}" << (i + 1 < glyphs.size() ? ",\n" : "\n");
  }
  out << "  ]\n}\n";
  // A file that could not be opened also ends here, as the stream stays failed through the writes.
  if (!out) throw std::runtime_error(path + ": cannot write");
}

// The face every language names: the atlas is baked from one.
std::string OneFace(const std::vector<LanguageCharacters>& languages, const std::string& content) {
  // Compares each language with the first, so the error names a pair that differs. The list must
  // not be empty, since front() is read at the end.
  for (const LanguageCharacters& language : languages) {
    if (language.face != languages.front().face)
      throw std::runtime_error(content +
                               "/languages.json: the atlas is baked from one face, but '" +
                               languages.front().name + "' names \"" + languages.front().face +
                               "\" and '" + language.name + "' \"" + language.face + "\"");
  }
  return languages.front().face;
}

int Run(int argc, char** argv) {
  Options options;
  if (const auto status = ParseOptions(argc, argv, options)) return *status;
  const std::vector<LanguageCharacters> languages = LanguageCharactersOf(options.content);
  options.face = OneFace(languages, options.content);
  CharSet chars = BaseCharacters();
  // The set drops duplicates, so a character is baked once however many texts use it.
  chars.merge(AllOf(languages));
  for (const auto& source : options.sources) chars.merge(CharactersOf(source));
  // Must live until WriteMetrics returns, because font keeps pointing into these bytes.
  const std::vector<unsigned char> data = ReadBinary(options.font);
  const stbtt_fontinfo font = OpenFace(data, options);
  std::vector<Glyph> glyphs = BakeGlyphs(font, chars, options);
  const auto [width, height] = Pack(glyphs);
  WriteAtlas(glyphs, width, height, options.out + ".png");
  WriteMetrics(font, glyphs, width, height, options, options.out + ".json");
  std::cout << glyphs.size() << " glyphs in a " << width << "x" << height
            << " atlas: " << options.out << ".png, " << options.out << ".json\n";
  return 0;
}

}  // namespace
}  // namespace rookery::fontbake

int main(int argc, char** argv) {
  try {
    // A status from the command line parser passes through; an exception becomes one line on the
    // error stream and exit status 1.
    return rookery::fontbake::Run(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "fontbake: " << error.what() << "\n";
    return 1;
  }
}
