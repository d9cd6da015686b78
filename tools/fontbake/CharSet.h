// The set of characters a font atlas must hold: a fixed base (printable ASCII, the
// Russian alphabet) plus every character that appears in the game's texts: each
// language's string table and the texts of the scenes.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace rookery::fontbake {

using CharSet = std::set<char32_t>;

// Decodes UTF-8 text into code points. Throws std::runtime_error naming `where`
// and the byte offset when the text is not valid UTF-8.
CharSet DecodeUtf8(const std::string& text, const std::string& where);

// Printable ASCII (space to tilde) and the Cyrillic letters А-я, Ё and ё.
CharSet BaseCharacters();

// Characters of one file, or of every regular file under a folder (recursively).
// Line breaks, tabs, other control characters and the byte-order mark are left out:
// they are never drawn.
CharSet CharactersOf(const std::filesystem::path& fileOrFolder);

// One language of the content's list with the characters of its texts.
struct LanguageCharacters {
  std::string name;  // "cn"
  std::string face;  // the font face its glyphs come from
  CharSet chars;     // every character of its string table's texts
};

// Each language of the content folder's list (languages.json), in the list's
// order, with the characters its texts (strings/<name>.json) use. Throws
// std::runtime_error naming file, line and column when the list or a table
// has a mistake.
std::vector<LanguageCharacters> LanguageCharactersOf(const std::filesystem::path& contentFolder);

// Every character of the languages' texts together.
CharSet AllOf(const std::vector<LanguageCharacters>& languages);

// Writes a code point as UTF-8 (for messages).
std::string ToUtf8(char32_t c);

}  // namespace rookery::fontbake
