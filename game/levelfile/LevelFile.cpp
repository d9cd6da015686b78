#include "game/levelfile/LevelFile.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <tuple>
#include <utility>

#include "game/scene/Tutorials.h"

namespace game::levelfile {
namespace {

struct Token {
  std::string text;
  SourcePos pos;
};

// A continuation byte has the top bits 10. In the two bytes C3 A9 of one character, A9 & C0 is 80,
// so only C3 counts as a character.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Splits a line (comment already cut off) into words with their columns; a
// column counts characters, not the bytes of their UTF-8 form.
std::vector<Token> Words(const std::string& line, int lineNo) {
  std::vector<Token> out;
  size_t i = 0;
  int column = 1;
  // Steps one byte; the column moves on a character's first byte only. In "é x" the x is byte 3
  // counted from 0 and column 3 counted from 1. A tab counts as one column.
  const auto next = [&] { column += IsContinuationByte(line[i++]) ? 0 : 1; };
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) next();
    // Blanks at the end of a line, including the '\r' of a CRLF ending, must not give an empty
    // word.
    if (i >= line.size()) break;
    const size_t start = i;
    const int startColumn = column;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') next();
    out.push_back({line.substr(start, i - start), {lineNo, startColumn}});
  }
  return out;
}

// The column `bytes` bytes into a word that starts at `pos`.
SourcePos After(SourcePos pos, const std::string& word, size_t bytes) {
  // The count may be 0, which leaves the position at the word's start; Property relies on that for
  // a word without '='.
  pos.column += CharacterCount(word.substr(0, bytes));
  return pos;
}

std::optional<int> ToInt(const std::string& s) {
  int v = 0;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  // The whole word must be the number: "12x" stops early, an empty word or "+5" does not parse,
  // and a value too large for int sets ec. All of these give nullopt.
  if (ec != std::errc() || p != end) return std::nullopt;
  return v;
}

// Digits, one optional point among them, and an optional exponent: the plain
// decimal form, without the hexadecimal, "inf" and "nan" forms strtof takes too.
bool IsPlainDecimal(const std::string& s) {
  size_t i = s[0] == '-' || s[0] == '+' ? 1 : 0;
  const auto digits = [&] {
    const size_t from = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i - from;
  };
  // Digits on either side of the point are enough: "5." and ".5" pass, while "." and "-" have no
  // digits and fail.
  size_t mantissa = digits();
  if (i < s.size() && s[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    if (digits() == 0) return false;
  }
  // Anything left over refuses the word, such as the second point in "1.2.3".
  return i == s.size();
}

// A plain decimal number within [low, high]; nothing a float rounds away to
// zero or to infinity passes the range.
std::optional<float> ToSeconds(const std::string& s, float low, float high) {
  if (s.empty() || !IsPlainDecimal(s)) return std::nullopt;
  const float v = std::strtof(s.c_str(), nullptr);
  // Both bounds are inclusive. A number too large for a float comes back from strtof as infinity
  // and is refused here.
  if (!std::isfinite(v) || v < low || v > high) return std::nullopt;
  return v;
}

// "from -10 to 1": a range for a message.
std::string Range(float low, float high) {
  // A stream writes 0.5 as "0.5", where std::to_string would write "0.500000".
  std::ostringstream out;
  out << "from " << low << " to " << high;
  return out.str();
}

// Appends one byte as \xNN.
void AppendEscaped(std::string& out, unsigned char byte) {
  static const char* kHex = "0123456789abcdef";
  out += "\\x";
  // The high four bits give the first digit and the low four the second: byte 1b becomes \x1b.
  out += kHex[byte >> 4];
  out += kHex[byte & 15];
}

// The length of the well-formed UTF-8 character at `i` that is no control
// character, else 0.
size_t PrintableCharacter(const std::string& text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead >= 0x20 && lead < 0x7F) return 1;
  // The lead byte gives the length. C0 and C1 could only start an overlong form of ASCII, and F5
  // and above would lie past U+10FFFF, so they get 0, as do stray continuation bytes, DEL and the
  // controls below 0x20.
  const size_t length = lead >= 0xF0 && lead < 0xF5   ? 4
                        : lead >= 0xE0 && lead < 0xF0 ? 3
                        : lead >= 0xC2 && lead < 0xE0 ? 2
                                                      : 0;
  // Checked before the loop, so a character cut off at the end of the text is not read past its
  // last byte.
  if (length == 0 || i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if (!IsContinuationByte(text[i + k])) return 0;
  }
  if (lead == 0xC2 && byte(i + 1) < 0xA0) return 0;  // the C1 controls U+0080..U+009F
  return length;
}

// Holds references to the caller's file and problem list, so both must outlive it. It serves one
// file, with the lines given in order, because section_ and the seen flags carry over from line to
// line.
class Parser {
 public:
  Parser(LevelFile& file, std::vector<Problem>& problems) : file_(file), problems_(problems) {}

  void Line(const std::string& raw, int lineNo) {
    // Without a ';' find gives npos and the whole line stays. The cut comes before everything
    // else, so a ';' can be part of no symbol or value. Only the tail goes, so columns stay right.
    const std::string line = raw.substr(0, raw.find(';'));
    const std::vector<Token> words = Words(line, lineNo);
    if (words.empty()) return;
    // A section word counts only when alone on its line, and does so in every section. It cannot
    // clash with a one-cell board row, as legend symbols have at most two characters.
    if (words.size() == 1 && (words[0].text == "board" || words[0].text == "legend")) {
      EnterSection(words[0]);
      return;
    }
    switch (section_) {
      case Section::Header:
        Header(words);
        break;
      case Section::Board:
        Row(line, words);
        break;
      case Section::Legend:
        Legend(line, words);
        break;
    }
  }

 private:
  enum class Section { Header, Board, Legend };

  void Report(SourcePos pos, std::string message) {
    problems_.push_back({pos, std::move(message)});
  }

  void EnterSection(const Token& word) {
    const bool board = word.text == "board";
    // A repeated section is reported but still entered, so its lines are read by the right rules
    // and don't raise a string of misleading messages.
    bool& seen = board ? seenBoard_ : seenLegend_;
    if (seen) Report(word.pos, "a second '" + word.text + "' section");
    seen = true;
    if (board) file_.boardPos = word.pos;
    section_ = board ? Section::Board : Section::Legend;
  }

  static bool IsHeaderKey(const std::string& word) {
    // A key added here also needs its own handling in HeaderValue, where the last branch stores
    // whatever is not hero or decor in count.
    for (const char* k : {"hero", "delayWin", "decor", "tutorial", "count", "hint"}) {
      if (word == k) return true;
    }
    return false;
  }

  // A row of the board; header and legend lines in the wrong place get a
  // message of their own rather than one per word.
  void Row(const std::string& line, const std::vector<Token>& words) {
    if (words.size() == 2 && IsHeaderKey(words[0].text)) {
      Report(words[0].pos,
             "header key '" + words[0].text + "' after the board: the header comes first");
      return;
    }
    // No cell can contain '=', since a legend symbol ends at the first one, so an '=' here marks a
    // legend line.
    if (line.find('=') != std::string::npos) {
      Report(words[0].pos, "a legend line inside the board: start the legend with a line 'legend'");
      return;
    }
    // The row is kept at whatever width it has, and its symbols are not looked up yet.
    file_.rows.emplace_back();
    for (const Token& w : words) file_.rows.back().push_back({w.text, w.pos});
  }

  void Header(const std::vector<Token>& words) {
    const Token& key = words[0];
    if (!IsHeaderKey(key.text)) {
      Report(key.pos, "unknown header key '" + key.text +
                          "' (the header knows hero, delayWin, decor, tutorial, count, hint; "
                          "the grid starts after a line 'board')");
      return;
    }
    if (file_.headerPos.count(key.text)) {
      Report(key.pos, "header key '" + key.text + "' is given twice");
      return;
    }
    // Recorded before the value is checked, so a key with a bad value still counts as given and a
    // second one is reported as a repeat. The first one stands.
    file_.headerPos[key.text] = key.pos;
    if (words.size() != 2) {
      // Points at the first surplus word, or at the key when the value is absent.
      Report(words.size() < 2 ? key.pos : words[2].pos,
             "header key '" + key.text + "' takes exactly one value");
      return;
    }
    HeaderValue(key.text, words[1]);
  }

  // A refused value is reported and leaves the header field as it was.
  void HeaderValue(const std::string& key, const Token& value) {
    LevelHeader& h = file_.header;
    if (key == "delayWin") {
      if (auto f = ToSeconds(value.text, kDelayWinLow, kDelayWinHigh)) {
        h.delayWin = *f;
      } else {
        Report(value.pos, "bad header value: delayWin takes a number of seconds " +
                              Range(kDelayWinLow, kDelayWinHigh) + ", found '" + value.text + "'");
      }
      return;
    }
    if (key == "tutorial") {
      if (TutorialOfPanel(value.text)) {
        h.tutorial = value.text;
      } else {
        Report(value.pos,
               "bad header value: tutorial is one of tutor_axies, tutor_sword, Tips; "
               "found '" +
                   value.text + "'");
      }
      return;
    }
    if (key == "hint") {
      h.hint = value.text;
      return;
    }
    // What remains is hero, decor and count. ToInt lets a minus sign through, so negative numbers
    // are refused here.
    const auto n = ToInt(value.text);
    const int maxValue = key == "decor" ? 4 : 1000000;
    if (!n || *n < 0 || *n > maxValue) {
      Report(value.pos, "bad header value: " + key + " takes a whole number from 0" +
                            (key == "decor" ? std::string(" to 4") : std::string(" up")) +
                            ", found '" + value.text + "'");
      return;
    }
    (key == "hero" ? h.hero : key == "decor" ? h.decor : h.count) = *n;
  }

  void Legend(const std::string& line, const std::vector<Token>& words) {
    // The first '=' ends the symbol; later ones belong to the properties. Spaces around it are
    // optional.
    const size_t eq = line.find('=');
    const Token& first = words[0];
    if (eq == std::string::npos) {
      Report(first.pos, "a legend line reads 'SYMBOL = kind [key=value ...]'");
      return;
    }
    std::vector<Token> left = Words(line.substr(0, eq), first.pos.line);
    std::vector<Token> right = Words(line.substr(eq + 1), first.pos.line);
    // Words counted columns from just after the '='. In "AB = x" the x is at column 2 of " x"; the
    // 4 characters up to and including '=' make it column 6.
    for (Token& t : right) t.pos.column += CharacterCount(line.substr(0, eq + 1));
    if (left.size() != 1 || right.empty()) {
      Report(first.pos, "a legend line reads 'SYMBOL = kind [key=value ...]'");
      return;
    }
    const Token& symbol = left[0];
    if (!SymbolOk(symbol)) return;
    LegendEntry entry;
    entry.symbol = symbol.text;
    entry.pos = symbol.pos;
    // The list may already hold problems from earlier lines, so only its growth from here on marks
    // this entry as broken.
    const size_t before = problems_.size();
    // The kind must be set before the properties are read, because it decides which keys are
    // allowed. With an unknown kind they are skipped.
    if (const auto kind = KindFromWord(right[0].text)) {
      entry.kind = *kind;
      for (size_t i = 1; i < right.size(); ++i) Property(entry, right[i]);
    } else {
      Report(right[0].pos, "unknown piece kind '" + right[0].text + "'");
    }
    entry.broken = problems_.size() != before;
    // A broken entry is stored too, so Lookup still finds the symbol and the caller can tell by
    // the flag that its values are incomplete.
    file_.legend[symbol.text] = entry;
  }

  bool SymbolOk(const Token& symbol) {
    if (CharacterCount(symbol.text) > 2) {
      Report(symbol.pos, "a symbol is one or two characters, found '" + symbol.text + "'");
      return false;
    }
    // Lookup tries the legend first, so an entry let through here would silently replace the
    // built-in piece.
    if (BuiltInSymbol(symbol.text)) {
      Report(symbol.pos, "symbol '" + symbol.text + "' is built in and cannot be redefined");
      return false;
    }
    if (auto it = file_.legend.find(symbol.text); it != file_.legend.end()) {
      Report(symbol.pos, "symbol '" + symbol.text + "' is already defined at line " +
                             std::to_string(it->second.pos.line));
      return false;
    }
    return true;
  }

  void Property(LegendEntry& e, const Token& t) {
    const size_t eq = t.text.find('=');
    const std::string key = t.text.substr(0, eq);
    const std::optional<std::string> value =
        eq == std::string::npos ? std::nullopt : std::optional(t.text.substr(eq + 1));
    // Without '=' eq is npos and eq + 1 wraps to 0, so the position is that of the word itself;
    // key is then the whole word.
    const SourcePos valuePos = After(t.pos, t.text, eq + 1);
    const std::string takes = KeysOf(e.kind);
    // The spaces make the match exact: " Lever " is not found in " numLever ". An empty key, as in
    // "=3", searches for two spaces and fails as well.
    if (takes.find(" " + key + " ") == std::string::npos) {
      Report(t.pos, std::string(KindWord(e.kind)) + " has no value '" + key + "'" +
                        (takes == " " ? std::string(" (it takes none)")
                                      : " (it takes:" + takes.substr(0, takes.size() - 1) + ")"));
      return;
    }
    if (key == "boomAndWather") {
      // The bare word means true. "boomAndWather=" with nothing after it has an empty value and is
      // reported.
      if (!value || *value == "true" || *value == "false") {
        e.boomAndWather = !value || *value == "true";
      } else {
        Report(valuePos, "boomAndWather is true or false, found '" + *value + "'");
      }
      return;
    }
    if (!value || value->empty()) {
      Report(t.pos, "'" + key + "' needs a value: " + key + "=...");
      return;
    }
    Value(e, key, *value, valuePos);
  }

  void Value(LegendEntry& e, const std::string& key, const std::string& v, SourcePos pos) {
    if (key == "targetLever" || key == "targetLever2" || key == "destroyToo") {
      // std::tie gives references, so the assignments below write into the entry, not into copies.
      // Whether the named target exists is not checked here.
      auto [field, fieldPos] = key == "targetLever"    ? std::tie(e.targetLever, e.targetLeverPos)
                               : key == "targetLever2" ? std::tie(e.targetLever2, e.targetLever2Pos)
                                                       : std::tie(e.destroyToo, e.destroyTooPos);
      field = v;
      fieldPos = pos;
    } else if (key == "MoveDirection") {
      // The index is cast to GuardDirection, so the order must match the enum: "Left" becomes
      // value 2.
      static const std::array<const char*, 4> kDirs = {"Top", "Bottom", "Left", "Right"};
      for (size_t d = 0; d < kDirs.size(); ++d) {
        if (v == kDirs[d]) e.moveDirection = static_cast<GuardDirection>(d);
      }
      if (!e.moveDirection)
        Report(pos, "MoveDirection is Top, Bottom, Left or Right, found '" + v + "'");
    } else if (key == "Interval") {
      if (const auto f = ToSeconds(v, kIntervalLow, kIntervalHigh)) {
        e.interval = *f;
      } else {
        Report(pos, "Interval is a number of seconds " + Range(kIntervalLow, kIntervalHigh) +
                        ", found '" + v + "'");
      }
    } else {
      // Only level and numLever should get here. A new key allowed by KeysOf without a branch
      // above would be read as a number and stored in numLever.
      const auto n = ToInt(v);
      if (!n || *n < 0) {
        Report(pos, key + " is a whole number, 0 or more, found '" + v + "'");
      } else {
        (key == "level" ? e.level : e.numLever) = *n;
      }
    }
  }

  // The value keys a kind takes, each framed by spaces.
  static std::string KeysOf(PieceKind kind) {
    // Property searches these strings and also prints them in its message. A kind without keys
    // must return exactly one space, which Property compares against to say that it takes none.
    switch (kind) {
      case PieceKind::Enemy:
      case PieceKind::Boss1:
      case PieceKind::Boss2:
        return " level ";
      case PieceKind::Lever:
        return " targetLever targetLever2 ";
      case PieceKind::Rock:
      case PieceKind::Gate:
        return " numLever boomAndWather destroyToo ";
      case PieceKind::Guard:
        return " MoveDirection Interval ";
      default:
        return " ";
    }
  }

  LevelFile& file_;
  std::vector<Problem>& problems_;
  // The header has no opening word, so reading starts in it. Nothing leads back to it once a
  // section word has been seen.
  Section section_ = Section::Header;
  bool seenBoard_ = false;
  bool seenLegend_ = false;
};

}  // namespace

int CharacterCount(const std::string& text) {
  int count = 0;
  for (char c : text) count += IsContinuationByte(c) ? 0 : 1;
  return count;
}

std::string Printable(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (const size_t length = PrintableCharacter(text, i)) {
      out.append(text, i, length);
      i += length;
    } else {
      // Only one byte is escaped before trying again, so a bad byte does not take the good
      // characters after it along. A backslash already in the text passes unchanged, so the result
      // is for reading and cannot be turned back.
      AppendEscaped(out, static_cast<unsigned char>(text[i++]));
    }
  }
  return out;
}

std::string FormatProblem(const std::string& fileName, const Problem& problem) {
  if (problem.pos.line == 0) return Printable(fileName + ": " + problem.message);
  return Printable(fileName + ":" + std::to_string(problem.pos.line) + ":" +
                   std::to_string(problem.pos.column) + ": " + problem.message);
}

const char* KindWord(PieceKind kind) { return RuleOf(kind).word; }

std::optional<PieceKind> KindFromWord(const std::string& word) {
  for (const PieceRule& r : kPieceRules) {
    if (word == r.word) return r.kind;
  }
  return std::nullopt;
}

std::optional<LegendEntry> BuiltInSymbol(const std::string& symbol) {
  LegendEntry e;
  e.symbol = symbol;
  for (const PieceRule& r : kPieceRules) {
    // A rule without a symbol is passed over here; its kind can be had only through a legend
    // entry.
    if (*r.symbol == '\0') continue;
    // An enemy's symbol carries its level: E0 .. E9.
    const bool leveled = r.kind == PieceKind::Enemy;
    // "E7" matches and gives level 7; "E" and "E12" fail on their length. Other symbols must match
    // in full.
    const bool match = leveled ? symbol.size() == 2 && symbol[0] == *r.symbol && symbol[1] >= '0' &&
                                     symbol[1] <= '9'
                               : symbol == r.symbol;
    if (!match) continue;
    e.kind = r.kind;
    if (leveled) e.level = symbol[1] - '0';
    return e;
  }
  return std::nullopt;
}

// Returns a copy. An entry from the built-in table keeps a default position, as no line defines
// it; nullopt means the symbol is unknown.
std::optional<LegendEntry> LevelFile::Lookup(const std::string& symbol) const {
  if (auto it = legend.find(symbol); it != legend.end()) return it->second;
  return BuiltInSymbol(symbol);
}

size_t ByteOrderMarkLength(const std::string& text) {
  return text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
}

LevelFile ParseLevel(const std::string& text, const std::string& fileName,
                     std::vector<Problem>& problems) {
  LevelFile file;
  file.fileName = fileName;
  Parser parser(file, problems);
  // Some editors begin a UTF-8 file with a byte-order mark; it is no part of
  // the first line's text.
  size_t start = ByteOrderMarkLength(text);
  int lineNo = 1;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    parser.Line(text.substr(start, end - start), lineNo);
    start = end + 1;
    ++lineNo;
  }
  return file;
}

}  // namespace game::levelfile
