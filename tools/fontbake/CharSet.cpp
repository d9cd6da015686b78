/*
 * Collects the sets of characters that texts use, and converts single characters back to UTF-8.
 * Files, folders and language string tables all go through DecodeUtf8, which keeps the characters
 * that IsDrawn accepts. Input that cannot be read or decoded ends in a std::runtime_error that
 * names its source, so no partial set is returned.
 */
#include "CharSet.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/FolderContent.h"
#include "game/localisation/LanguageList.h"
#include "game/localisation/languages.h"

namespace rookery::fontbake {
namespace {

// Leaves out control characters (below 0x20, 0x7f and 0x80 to 0x9f) and the byte order mark
// 0xfeff. The space, 0x20, is kept.
bool IsDrawn(char32_t c) {
  return c >= 0x20 && c != 0x7f && c != 0xfeff && !(c >= 0x80 && c < 0xa0);
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path.string() + ": cannot open");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Gives 0 for a byte that cannot begin a sequence: a continuation byte (0x80 to 0xbf) or anything
// from 0xf8 up.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xe0) == 0xc0) return 2;
  if ((lead & 0xf0) == 0xe0) return 3;
  if ((lead & 0xf8) == 0xf0) return 4;
  return 0;
}

}  // namespace

CharSet DecodeUtf8(const std::string& text, const std::string& where) {
  CharSet chars;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = SequenceLength(lead);
    // Also catches a sequence cut off by the end of the text, which keeps the reads of text[i + k]
    // below in range.
    if (length == 0 || i + length > text.size()) {
      throw std::runtime_error(where + ": invalid UTF-8 at byte " + std::to_string(i));
    }
    // The shift masks off the lead byte's length bits: 0x1f for two bytes, 0x0f for three, 0x07
    // for four. For 0xd0 0x96, the lead leaves 0x10, and shifting by 6 and adding 0x16 gives
    // 0x416.
    char32_t c = length == 1 ? lead : lead & (0x7f >> length);
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0) != 0x80) {
        throw std::runtime_error(where + ": invalid UTF-8 at byte " + std::to_string(i + k));
      }
      c = (c << 6) | (next & 0x3f);
    }
    if (IsDrawn(c)) chars.insert(c);
    i += length;
  }
  return chars;
}

CharSet BaseCharacters() {
  CharSet chars;
  for (char32_t c = 0x20; c < 0x7f; ++c) chars.insert(c);
  for (char32_t c = 0x410; c <= 0x44f; ++c) chars.insert(c);
  // These two Cyrillic letters lie outside the 0x410 to 0x44f range.
  chars.insert(0x401);
  chars.insert(0x451);
  return chars;
}

CharSet CharactersOf(const std::filesystem::path& fileOrFolder) {
  namespace fs = std::filesystem;
  if (!fs::exists(fileOrFolder)) throw std::runtime_error(fileOrFolder.string() + ": not found");
  CharSet chars;
  auto add = [&chars](const fs::path& file) {
    chars.merge(DecodeUtf8(ReadFile(file), file.string()));
  };
  if (fs::is_directory(fileOrFolder)) {
    for (const auto& entry : fs::recursive_directory_iterator(fileOrFolder)) {
      // Images are skipped because their bytes are not UTF-8; any other file in the folder that
      // fails to decode throws.
      if (entry.is_regular_file() && entry.path().extension() != ".png") add(entry.path());
    }
  } else {
    add(fileOrFolder);
  }
  return chars;
}

std::vector<LanguageCharacters> LanguageCharactersOf(const std::filesystem::path& contentFolder) {
  const std::string root = contentFolder.string();
  const eng::FolderContent content(root);
  // Reports every mistake in one exception, before the loop below dereferences the parsed tables
  // and reads their entries as strings.
  if (const auto problems = game::languages::Problems(content); !problems.empty()) {
    std::string all;
    for (const std::string& problem : problems) all += "\n" + root + "/" + problem;
    throw std::runtime_error("the string tables have mistakes:" + all);
  }
  std::vector<LanguageCharacters> out;
  const game::LanguageList list = game::LanguageList::Read(content);
  for (const auto& language : list.Languages()) {
    const std::string file = game::LanguageList::StringsFile(language.name);
    LanguageCharacters entry{language.name, language.face, {}};
    for (const auto& text : content.ParsedScene(file)->Root()) {
      entry.chars.merge(DecodeUtf8(text.get<std::string>(), root + "/" + file));
    }
    out.push_back(std::move(entry));
  }
  return out;
}

CharSet AllOf(const std::vector<LanguageCharacters>& languages) {
  CharSet all;
  for (const LanguageCharacters& language : languages) {
    // Copies instead of merging, so the per-language sets stay whole.
    all.insert(language.chars.begin(), language.chars.end());
  }
  return all;
}

// The reverse of the decoding above: 0x416 falls in the two-byte range and becomes 0xd0 0x96.
std::string ToUtf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xc0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xe0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  }
  return out;
}

}  // namespace rookery::fontbake
