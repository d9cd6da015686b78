/*
 * Turns the text of a level plan into recipes, one for each line that holds words, and throws an
 * error with file, line and column as soon as something is wrong. Plan::Read cuts a line into
 * words, ReadLine checks its level number and walks the rest, and ReadField looks each word up in
 * the tables below to find which Recipe member it sets and within what range. Each word carries
 * its column along, so that a message can point at the exact character. Checks that compare
 * several fields wait until the line has been read to its end, which leaves the order of the
 * fields free.
 */
#include "tools/levelgen/Plan.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

#include "game/scene/Tutorials.h"

namespace levelgen {
namespace {

struct Word {
  // Holds no quotes; only `quoted` tells "3" in quotes from a plain 3, and the number readers
  // refuse the former.
  std::string text;
  int column = 0;  // 1-based, of its first character (a quoted word's opening quote)
  bool quoted = false;
};

// Counts a line may give, with the range that makes sense for a board of the
// generator's size (the solver models four barrels at most).
struct CountField {
  const char* key;
  // A pointer to member lets one loop in ReadField set whichever count the key names.
  int Recipe::*member;
  int min, max;
};
constexpr CountField kCounts[] = {
    {"hero", &Recipe::heroLevel, 1, 9},
    {"enemies", &Recipe::enemies, 0, 9},
    {"boss", &Recipe::boss, 0, 2},
    {"swords", &Recipe::swords, 0, 9},
    {"doors", &Recipe::doors, 0, 9},
    {"rocks", &Recipe::rocks, 0, 9},
    {"rock-levers", &Recipe::rockLevers, 1, 9},
    {"traps", &Recipe::traps, 0, 9},
    {"holes", &Recipe::holes, 0, 9},
    {"barrels", &Recipe::barrels, 0, 4},
    {"guards", &Recipe::guards, 0, 9},
};

struct FlagField {
  const char* key;
  bool Recipe::*member;
};
constexpr FlagField kFlags[] = {
    {"open-edges", &Recipe::openEdges},
    {"two-door-lever", &Recipe::twoDoorLever},
    {"portal", &Recipe::portal},
    {"princess", &Recipe::princess},
};

// What a level may need its solution to use, and what must stand on its
// board for that to be possible.
struct Mechanism {
  const char* word;
  const char* pieces;
  // Asked only after the whole line is read, since the pieces may be given after the needs.
  bool (*placed)(const Recipe&);
};
// ReadNeeds spells these words out again in its message, and Relaxed compares against them, so a
// change here has to be made there too.
constexpr Mechanism kMechanisms[] = {
    {"sword", "a sword", [](const Recipe& r) { return r.swords > 0; }},
    {"lever", "a door or a rock", [](const Recipe& r) { return r.doors > 0 || r.rocks > 0; }},
    {"barrel", "a barrel", [](const Recipe& r) { return r.barrels > 0; }},
    {"barrelkill", "a barrel", [](const Recipe& r) { return r.barrels > 0; }},
    {"fill", "a barrel and a hole", [](const Recipe& r) { return r.barrels > 0 && r.holes > 0; }},
    {"portal", "the portal", [](const Recipe& r) { return r.portal; }},
    {"guard", "a guard", [](const Recipe& r) { return r.guards > 0; }},
};

// The words with a value of their own form, beside the counts.
constexpr const char* kValued[] = {"swipes", "board", "walls", "needs", "hint", "comment"};

// Every line must say these; the rest have the recipe's defaults.
constexpr const char* kRequired[] = {"swipes", "board", "walls", "enemies"};

// The board's size: the generator tries one column and one row fewer too,
// down to 5 x 6; the largest stays within 7 x 11 so that the buttons above
// and below the board keep their room.
constexpr int kMinColumns = 5, kMaxColumns = 7, kMinRows = 6, kMaxRows = 11;

// Keeps a reference to the file name, so the string passed in must outlive the reader; in
// Plan::Read it is the caller's argument.
class LineReader {
 public:
  LineReader(const std::string& fileName, int line) : fileName_(fileName), line_(line) {}

  // Never returns, which is why callers go straight on with the checked value after a failed test,
  // without a return of their own.
  [[noreturn]] void Fail(int column, const std::string& message) const {
    throw PlanError(fileName_ + ":" + std::to_string(line_) + ":" + std::to_string(column) + ": " +
                    message);
  }

  // The line's words: a quoted word runs to the next quote, and '#' outside
  // one starts a comment.
  std::vector<Word> Words(const std::string& text) const {
    std::vector<Word> words;
    size_t i = 0;
    while (i < text.size()) {
      const char c = text[i];
      if (c == ' ' || c == '\t') {
        ++i;
      } else if (c == '#') {
        break;
      } else if (c == '"') {
        const size_t end = text.find('"', i + 1);
        // There is no escape for a quote inside a quoted text: the next quote ends it, and the
        // line's end does not.
        if (end == std::string::npos) Fail(Column(i), "a quoted text that does not end");
        words.push_back({text.substr(i + 1, end - i - 1), Column(i), true});
        i = end + 1;
      } else {
        // A plain word also ends at '#' or a quote, with no space needed: `hint abc#note` gives
        // "hint" and "abc". The character at i is none of the four, so end is past i and the loop
        // moves on.
        const size_t end = std::min(text.find_first_of(" \t#\"", i), text.size());
        words.push_back({text.substr(i, end - i), Column(i), false});
        i = end;
      }
    }
    return words;
  }

  int Whole(const Word& w, const std::string& what, int min, int max) const {
    int value = 0;
    const char* end = w.text.data() + w.text.size();
    const auto [at, error] = std::from_chars(w.text.data(), end, value);
    // An `at` short of the end catches trailing characters as in "3x"; an empty text or a number
    // too large for int comes back as an error. The range is inclusive at both ends.
    if (w.quoted || error != std::errc() || at != end || value < min || value > max) {
      Fail(w.column, what + " wants a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max) + ", not '" + w.text + "'");
    }
    return value;
  }

  // Two whole numbers around `separator`, as `form` shows ("MIN-MAX").
  std::pair<int, int> Pair(const Word& w, const std::string& what, char separator,
                           const std::string& form, int min1, int max1, int min2, int max2) const {
    // Splits at the first separator. "3-5" in column 10 gives "3" in column 10 and "5" in column
    // 12, so a bad half is reported where it stands. "-3-5" leaves the first half empty, which
    // Whole refuses.
    const size_t at = w.text.find(separator);
    if (w.quoted || at == std::string::npos) {
      Fail(w.column, what + " wants " + form + ", not '" + w.text + "'");
    }
    const Word first{w.text.substr(0, at), w.column, false};
    const Word second{w.text.substr(at + 1), w.column + static_cast<int>(at) + 1, false};
    // Braces evaluate from left to right, so when both halves are wrong the first is the one
    // reported.
    return {Whole(first, what, min1, max1), Whole(second, what, min2, max2)};
  }

  float Fraction(const Word& w, const std::string& what, float max) const {
    float value = 0;
    const char* end = w.text.data() + w.text.size();
    // The fixed format takes no exponent: "1e-1" stops at the 'e' and fails the test for the end.
    const auto [at, error] = std::from_chars(w.text.data(), end, value, std::chars_format::fixed);
    // Written as a negated range so that "nan", which from_chars accepts, is refused as well: both
    // comparisons are false for it.
    if (w.quoted || error != std::errc() || at != end || !(value >= 0 && value <= max)) {
      // A stream prints the limit as 0.5, where std::to_string would give 0.500000.
      std::ostringstream limit;
      limit << max;
      Fail(w.column, what + " wants a number from 0 to " + limit.str() + ", not '" + w.text + "'");
    }
    return value;
  }

 private:
  static int Column(size_t index) { return static_cast<int>(index) + 1; }

  const std::string& fileName_;
  int line_;
};

void ReadNeeds(const LineReader& reader, const Word& w, Recipe& r) {
  std::set<std::string> seen;
  size_t start = 0;
  // The `<=` lets an empty item after a last comma be seen: for "sword," the second round starts
  // at 6, the size, reads "" and fails as unknown. Without such a comma, start ends at size + 1
  // and the loop stops.
  while (start <= w.text.size()) {
    const size_t end = std::min(w.text.find(',', start), w.text.size());
    const std::string need = w.text.substr(start, end - start);
    const int column = w.column + static_cast<int>(start);
    bool known = false;
    for (const Mechanism& m : kMechanisms) known = known || need == m.word;
    if (!known) {
      reader.Fail(column, "'" + need +
                              "' is not a mechanism (sword, lever, barrel, barrelkill, fill, "
                              "portal, guard)");
    }
    if (!seen.insert(need).second) reader.Fail(column, "'" + need + "' is needed twice");
    // Order matters: CheckNeeds works out columns from it, and Relaxed keeps the first need alone.
    r.needs.push_back(need);
    start = end + 1;
  }
}

// A need whose pieces the line does not place could never be met; the
// generator would search in vain.
void CheckNeeds(const LineReader& reader, const Word& w, const Recipe& r) {
  size_t start = 0;
  for (const std::string& need : r.needs) {
    for (const Mechanism& m : kMechanisms) {
      if (need == m.word && !m.placed(r)) {
        reader.Fail(w.column + static_cast<int>(start), "level " + std::to_string(r.level) +
                                                            " needs '" + need + "', which wants " +
                                                            m.pieces + " on the board");
      }
    }
    // Steps over the need and its comma, retracing the offsets of ReadNeeds: in "sword,lever" the
    // second need starts at 6. This holds because the needs are stored unchanged and in the order
    // written.
    start += need.size() + 1;
  }
}

// Sets what `key` says from the words after it; returns how many it took.
size_t ReadField(const LineReader& reader, const std::vector<Word>& words, size_t i, Recipe& r,
                 const Word*& needs) {
  const Word& key = words[i];
  // Flags come first because they stand alone and take one word, while the other keys take two.
  for (const FlagField& f : kFlags) {
    if (key.text == f.key) {
      r.*f.member = true;
      return 1;
    }
  }
  bool known = false;
  for (const CountField& f : kCounts) known = known || key.text == f.key;
  for (const char* valued : kValued) known = known || key.text == valued;
  // Tested before the missing value, so that a misspelt word at the end of a line is called
  // unknown rather than short of a value.
  if (!known) reader.Fail(key.column, "unknown word '" + key.text + "'");
  if (i + 1 >= words.size()) reader.Fail(key.column, "'" + key.text + "' wants a value after it");
  const Word& value = words[i + 1];
  const std::string what = "'" + key.text + "'";
  for (const CountField& f : kCounts) {
    if (key.text == f.key) {
      r.*f.member = reader.Whole(value, what, f.min, f.max);
      return 2;
    }
  }
  if (key.text == "swipes") {
    std::tie(r.minSwipes, r.maxSwipes) = reader.Pair(value, what, '-', "MIN-MAX", 1, 99, 1, 99);
    if (r.minSwipes > r.maxSwipes)
      reader.Fail(value.column, "the fewest swipes are more than the most");
  } else if (key.text == "board") {
    std::tie(r.columns, r.rows) =
        reader.Pair(value, what, 'x', "COLUMNSxROWS", kMinColumns, kMaxColumns, kMinRows, kMaxRows);
  } else if (key.text == "walls") {
    r.wallDensity = reader.Fraction(value, what, 0.5f);
  } else if (key.text == "needs") {
    if (value.quoted) reader.Fail(value.column, "'needs' wants mechanisms, not a quoted text");
    ReadNeeds(reader, value, r);
    // Points into the caller's words, which stay unchanged while the line is read; ReadLine uses
    // it for the check that has to wait.
    needs = &value;
  } else if (key.text == "hint") {
    if (value.quoted || value.text.find_first_not_of("abcdefghijklmnopqrstuvwxyz"
                                                     "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") !=
                            std::string::npos) {
      reader.Fail(value.column, "'hint' wants a string-table key, not '" + value.text + "'");
    }
    r.hint = value.text;
  } else if (key.text == "comment") {
    if (!value.quoted) reader.Fail(value.column, "'comment' wants a quoted text");
    r.comment = value.text;
  }
  return 2;
}

// `words` must not be empty, as its first word is read as the level number; `level` is the number
// the plan has reached.
Recipe ReadLine(const LineReader& reader, const std::vector<Word>& words, int level) {
  Recipe r;
  r.level = reader.Whole(words[0], "the level number", 1, 9999);
  // Plan::For finds a recipe by its position, so a gap or a swap in the numbers would hand out the
  // wrong one.
  if (r.level != level) {
    reader.Fail(words[0].column, "level " + words[0].text + " where level " +
                                     std::to_string(level) +
                                     " comes next (levels are numbered from 1 in order)");
  }
  std::set<std::string> given;
  const Word* needs = nullptr;
  // No step in the loop header: ReadField says whether it used one word or two.
  for (size_t i = 1; i < words.size();) {
    // Catches a stray text, such as one after a flag, which takes no value.
    if (words[i].quoted) reader.Fail(words[i].column, "a quoted text where a word is expected");
    if (!given.insert(words[i].text).second) {
      reader.Fail(words[i].column, "'" + words[i].text + "' is given twice");
    }
    i += ReadField(reader, words, i, r, needs);
  }
  for (const char* key : kRequired) {
    if (!given.count(key)) {
      reader.Fail(words[0].column, "level " + std::to_string(level) + " has no '" + key + "'");
    }
  }
  // Waits until here because the flag may stand before the number of doors.
  if (r.twoDoorLever && r.doors < 2) {
    reader.Fail(words[0].column, "level " + std::to_string(level) +
                                     " has a two-door lever but fewer than two doors");
  }
  if (needs) CheckNeeds(reader, *needs, r);
  // The panel comes from the game's own table, not from the plan's text; a level without an entry
  // keeps an empty one.
  if (const game::Tutorial* t = game::TutorialOfLevel(level)) r.tutorial = t->panel;
  return r;
}

}  // namespace

Plan Plan::Read(const std::string& text, const std::string& fileName) {
  Plan plan;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    // The file is read in binary, so a CRLF ending leaves its '\r' here; it would otherwise stick
    // to the last word and spoil a number.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const LineReader reader(fileName, number);
    const std::vector<Word> words = reader.Words(line);
    // Blank and comment lines add to the line number but not to the level number.
    if (words.empty()) continue;
    plan.recipes_.push_back(ReadLine(reader, words, plan.Levels() + 1));
  }
  if (plan.recipes_.empty()) throw PlanError(fileName + ":1:1: the plan names no level");
  return plan;
}

Plan Plan::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PlanError(path + ": cannot open the file");
  std::ostringstream text;
  // An empty file leaves an empty text, which Read then refuses as a plan without levels.
  text << in.rdbuf();
  return Read(text.str(), path);
}

const Recipe& Plan::For(int level) const {
  // Throws std::out_of_range, not PlanError: a wrong level is the caller's mistake, not the
  // plan's.
  if (level < 1 || level > Levels()) {
    throw std::out_of_range("the plan has no level " + std::to_string(level));
  }
  return recipes_[static_cast<size_t>(level - 1)];
}

}  // namespace levelgen
