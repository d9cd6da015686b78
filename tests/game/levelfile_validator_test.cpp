// The level file parser and validator: what a sound file reads as, and the
// table of mistakes, each reported at its line and column.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/FolderContent.h"
#include "game/levelfile/LevelValidator.h"
#include "game/localisation/languages.h"

namespace game::levelfile {
namespace {

// The keys of the shipped string tables, which a hint's key must be one of.
const TextKeys& ShippedKeys() {
  // Built from disk at the first call and kept for the rest of the run, so the table-driven tests
  // below don't read the string tables again for each row.
  static const TextKeys keys =
      languages::Keys(eng::FolderContent(std::string(ROOKERY_SOURCE_DIR) + "/content"));
  return keys;
}

const char* const kSound = R"(; a sound level using every kind of piece
hero 2
delayWin -1.5
decor 3
tutorial tutor_sword
count 1
hint axies1

board
  #  #  #  #  #  #  #
  #  H  .  E3 S  l  #
  #  _  T  R  P  d  #
  #  Q  O  K  g  r  #
  #  #  #  #  #  x  #

legend
  l = lever targetLever=d targetLever2=e
  d = door
  e = door
  r = rock numLever=2 boomAndWather destroyToo=x
  x = enemy level=7
  K = boss2 level=12
  g = guard MoveDirection=Left Interval=0.25
)";

// Reads one text that sets six header keys and uses most value kinds of the legend, then checks
// the parsed fields one by one. The report is printed if parsing finds a problem, since the fields
// mean little after that.
TEST(LevelFileTest, ReadsHeaderBoardAndLegend) {
  // A copy, because the bottom row is edited. The searched row is 19 characters long (7 symbols
  // and 6 gaps of two spaces) and so is its replacement, so no other cell moves. The "x" in it
  // tells the bottom row from the top one. If the bottom row of kSound changes, find returns npos
  // and replace throws std::out_of_range.
  std::string text = kSound;
  // The second door of the lever must stand on the board.
  text.replace(text.find("#  #  #  #  #  x  #"), 19, "#  #  e  #  #  x  #");
  const CheckedLevel level = CheckLevel(text, "sound.txt", &ShippedKeys());
  ASSERT_TRUE(level.Ok()) << level.Report();
  const LevelFile& f = level.file;
  EXPECT_EQ(f.header.hero, 2);
  EXPECT_FLOAT_EQ(f.header.delayWin, -1.5f);
  EXPECT_EQ(f.header.decor, 3);
  EXPECT_EQ(f.header.tutorial, "tutor_sword");
  EXPECT_EQ(f.header.count, 1);
  EXPECT_EQ(f.header.hint, "axies1");
  EXPECT_EQ(f.Columns(), 7);
  EXPECT_EQ(f.Rows(), 5);
  EXPECT_EQ(f.rows[1][3].symbol, "E3");
  EXPECT_EQ(f.rows[1][3].pos.line, 11);
  EXPECT_EQ(f.rows[1][3].pos.column, 12);

  // "E3" has no legend line: it is a built-in symbol, and its digit gives the enemy's level.
  const auto enemy = f.Lookup("E3");
  ASSERT_TRUE(enemy);
  EXPECT_EQ(enemy->kind, PieceKind::Enemy);
  EXPECT_EQ(enemy->level, 3);
  const auto lever = f.Lookup("l");
  EXPECT_EQ(lever->targetLever, "d");
  EXPECT_EQ(lever->targetLever2, "e");
  const auto rock = f.Lookup("r");
  // The legend line of the rock shows both forms of a value: numLever takes "=2", while
  // boomAndWather stands alone and its presence makes it true.
  EXPECT_EQ(rock->numLever, 2);
  EXPECT_TRUE(rock->boomAndWather);
  EXPECT_EQ(rock->destroyToo, "x");
  const auto guard = f.Lookup("g");
  EXPECT_EQ(guard->moveDirection, GuardDirection::Left);
  EXPECT_FLOAT_EQ(*guard->interval, 0.25f);
  EXPECT_EQ(f.Lookup("K")->kind, PieceKind::Boss2);
  EXPECT_EQ(f.Lookup("K")->level, 12);
}

// The smallest sound level, a board of one hero cell without header or legend, so the values
// checked here are the parser's defaults. It is checked without a table of text keys.
TEST(LevelFileTest, HeaderDefaults) {
  const CheckedLevel level = CheckLevel("board\nH\n", "tiny.txt");
  ASSERT_TRUE(level.Ok()) << level.Report();
  EXPECT_EQ(level.file.header.hero, 1);
  EXPECT_FLOAT_EQ(level.file.header.delayWin, -1.5f);
  EXPECT_EQ(level.file.header.decor, 1);
  EXPECT_EQ(level.file.header.count, 0);
  EXPECT_TRUE(level.file.header.tutorial.empty());
}

// One row of the mistake table: a level text and the single problem it must give. Positions start
// at 1 and point at the offending part, so in "l = lever targetLever=q" the bad target is at
// column 23. Columns count characters, not bytes: in the row with the two-byte symbol, Interval's
// value is at column 38, just as in the row with the plain "g".
struct MistakeCase {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters and digits, or GoogleTest refuses it.
  const char* name;
  const char* text;
  int line;
  int column;
  const char* message;  // a part of the message
};

// GoogleTest finds this by the argument's type and prints the row's name when a test fails,
// instead of the bytes of the struct. It has to stay in the namespace of MistakeCase to be found.
void PrintTo(const MistakeCase& c, std::ostream* os) { *os << c.name; }

// Each text holds one mistake; the board around it is sound.
const MistakeCase kMistakes[] = {
    {"UnknownSymbol", "board\nH . z\n", 2, 5, "unknown legend character 'z'"},
    {"CellTooLong", "board\nH ... .\n", 2, 3, "one or two characters"},
    {"NoHero", "board\n. . .\n", 1, 1, "no hero"},
    {"SecondHero", "board\nH . H\n", 2, 5, "a second hero (the first stands at line 2, column 1)"},
    {"NoBoard", "hero 1\n", 0, 0, "no board"},
    {"EmptyBoard", "hero 1\nboard\n", 2, 1, "no rows"},
    {"RaggedRow", "board\nH . .\n. .\n", 3, 1, "this row has 2 cells, the first row has 3"},
    {"TooWide", "board\nH . . . . . . .\n", 2, 15, "at most 7 fit the screen"},
    {"TooDeep", "board\nH\n.\n.\n.\n.\n.\n.\n.\n.\n.\n.\n.\n.\n.\n.\n.\n.\n.\n.\n", 20, 1,
     "at most 18 fit the screen"},
    {"UnknownHeaderKey", "heroes 1\nboard\nH\n", 1, 1, "unknown header key 'heroes'"},
    {"BadHeroLevel", "hero one\nboard\nH\n", 1, 6, "bad header value"},
    {"NegativeCount", "count -1\nboard\nH\n", 1, 7, "bad header value"},
    {"DecorOutOfRange", "decor 5\nboard\nH\n", 1, 7, "0 to 4"},
    {"BadDelayWin", "delayWin soon\nboard\nH\n", 1, 10, "delayWin takes a number"},
    {"DelayWinNan", "delayWin nan\nboard\nH\n", 1, 10, "from -10 to 1, found 'nan'"},
    {"DelayWinInfinite", "delayWin -inf\nboard\nH\n", 1, 10, "delayWin takes a number"},
    {"DelayWinHuge", "delayWin 1e30\nboard\nH\n", 1, 10, "delayWin takes a number"},
    {"DelayWinHexadecimal", "delayWin 0x1p4\nboard\nH\n", 1, 10, "delayWin takes a number"},
    {"UnknownTutorial", "tutorial tutor_jump\nboard\nH\n", 1, 10, "tutorial is one of"},
    {"HeaderTwice", "hero 1\nhero 2\nboard\nH\n", 2, 1, "given twice"},
    {"HeaderWithoutValue", "hero\nboard\nH\n", 1, 1, "exactly one value"},
    {"UnknownHint", "hint no_such_key\nboard\nH\n", 1, 1, "hint key 'no_such_key'"},
    {"SecondBoard", "board\nH\nboard\n.\n", 3, 1, "a second 'board'"},
    {"LeverWithoutTarget", "board\nH l\nlegend\nl = lever\n", 4, 1, "lever 'l' without a target"},
    {"TargetNotInLegend", "board\nH l\nlegend\nl = lever targetLever=q\n", 4, 23,
     "targetLever 'q' is not in the legend"},
    {"TargetIsAWall", "board\nH l #\nlegend\nl = lever targetLever=#\n", 4, 23,
     "targetLever '#' is a wall, not a door or a lever target"},
    {"TargetNotPlaced", "board\nH l\nlegend\nl = lever targetLever=d\nd = door\n", 4, 23,
     "stands on the board 0 times"},
    {"TargetPlacedTwice", "board\nH l D D\nlegend\nl = lever targetLever=D\n", 4, 23,
     "stands on the board 2 times"},
    {"SecondTargetWithRock",
     "board\nH l r D\nlegend\nl = lever targetLever=r targetLever2=D\nr = rock\n", 4, 38,
     "targetLever2 is used only when targetLever is a door"},
    {"SecondTargetNotADoor",
     "board\nH l D r\nlegend\nl = lever targetLever=D targetLever2=r\nr = rock\n", 4, 38,
     "targetLever2 'r' is a rock, not a door"},
    {"DestroyTooHero", "board\nH r\nlegend\nr = rock destroyToo=H\n", 4, 21,
     "destroyToo 'H' is a hero"},
    {"SecondExit", "board\nH P O O\n", 2, 7, "a second \"DeliveryOut\""},
    {"PortalWithoutExit", "board\nH . P\n", 2, 5, "portal without exit"},
    {"ExitWithoutPortal", "board\nH . O\n", 2, 5, "portal exit without a portal"},
    {"SecondBoss", "board\nH K K\nlegend\nK = boss1 level=3\n", 2, 5, "a second \"Boss1\""},
    {"GuardWithoutDirection", "board\nH g\nlegend\ng = guard Interval=1\n", 4, 1,
     "needs MoveDirection"},
    {"GuardWithoutInterval", "board\nH g\nlegend\ng = guard MoveDirection=Top\n", 4, 1,
     "needs Interval"},
    {"GuardBadDirection", "board\nH g\nlegend\ng = guard MoveDirection=Up Interval=1\n", 4, 25,
     "MoveDirection is Top, Bottom, Left or Right"},
    {"NegativeInterval", "board\nH g\nlegend\ng = guard MoveDirection=Top Interval=-1\n", 4, 38,
     "Interval is"},
    {"IntervalZero", "board\nH g\nlegend\ng = guard MoveDirection=Top Interval=0\n", 4, 38,
     "Interval is a number of seconds from 0.01 to 60"},
    {"IntervalInfinite", "board\nH g\nlegend\ng = guard MoveDirection=Top Interval=inf\n", 4, 38,
     "Interval is"},
    {"IntervalBelowAFloat", "board\nH g\nlegend\ng = guard MoveDirection=Top Interval=1e-45\n", 4,
     38, "Interval is"},
    {"IntervalAfterAWideSymbol",
     "board\nH \xc3\xa9\nlegend\n\xc3\xa9 = guard MoveDirection=Top Interval=0\n", 4, 38,
     "Interval is"},
    {"WideCharacterCell", "board\nH \xe2\x82\xac z\nlegend\n\xe2\x82\xac = sword\n", 2, 5,
     "unknown legend character 'z'"},
    {"ThreeWideCharacters", "board\nH \xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\n", 2, 3,
     "a cell is one or two characters"},
    {"EnemyBadLevel", "board\nH a\nlegend\na = enemy level=x\n", 4, 17, "level is a whole number"},
    {"UnknownKind", "board\nH a\nlegend\na = dragon\n", 4, 5, "unknown piece kind 'dragon'"},
    {"ValueOfAnotherKind", "board\nH a\nlegend\na = enemy numLever=2\n", 4, 11,
     "enemy has no value 'numLever' (it takes: level)"},
    {"ValueWithoutValue", "board\nH a\nlegend\na = enemy level\n", 4, 11, "needs a value"},
    {"RedefinedBuiltIn", "board\nH\nlegend\nE1 = enemy level=2\n", 4, 1, "built in"},
    {"DefinedTwice", "board\nH a\nlegend\na = sword\na = trap\n", 5, 1, "already defined"},
    {"LongSymbol", "board\nH\nlegend\nabc = sword\n", 4, 1, "one or two characters"},
    {"BarrelBesidePrincess", "board\nH . .\n. R Q\n", 3, 3, "rescues her as soon as"},
    {"HeaderAfterBoard", "board\nH .\nhero 2\n", 3, 1, "after the board"},
    {"LegendInsideBoard", "board\nH .\na = sword\n", 3, 1, "legend line inside the board"},
    {"LegendWithoutEquals", "board\nH\nlegend\na sword\n", 4, 1, "SYMBOL = kind"},
};

// Carries the table row as its parameter. Each row runs as a test of its own, so a failing row
// doesn't stop the others.
class LevelMistakeTest : public ::testing::TestWithParam<MistakeCase> {};

// The shipped keys are passed for every row, because the row with the unknown hint needs a table
// to be checked against.
TEST_P(LevelMistakeTest, ReportsLineAndColumn) {
  const MistakeCase& c = GetParam();
  const CheckedLevel level = CheckLevel(c.text, "bad.txt", &ShippedKeys());
  // Exactly one problem is allowed, so a mistake that sets off a second, follow-on report fails
  // here. The assertion also stops the test before front() is called on an empty list.
  ASSERT_EQ(level.problems.size(), 1u) << level.Report();
  const Problem& p = level.problems.front();
  EXPECT_EQ(p.pos.line, c.line) << level.Report();
  EXPECT_EQ(p.pos.column, c.column) << level.Report();
  EXPECT_NE(p.message.find(c.message), std::string::npos) << level.Report();
}

// The generator names each test after its row, as in
// "Table/LevelMistakeTest.ReportsLineAndColumn/NoHero", so one row can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Table, LevelMistakeTest, ::testing::ValuesIn(kMistakes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelFileTest, ReportsEveryMistakeInOrder) {
  const CheckedLevel level =
      CheckLevel("decor 9\nboard\nH z H\n; a comment\nlegend\nl = lever\n", "many.txt");
  EXPECT_EQ(level.Report(),
            "many.txt:1:7: bad header value: decor takes a whole number from 0 to 4, found '9'\n"
            "many.txt:3:3: unknown legend character 'z'\n"
            "many.txt:3:5: a second hero (the first stands at line 3, column 1)\n"
            "many.txt:6:1: lever 'l' without a target: add targetLever=SYMBOL\n");
}

// The blank line after "board" is neither a row nor the end of the board, and the text after a
// semicolon adds no cells; otherwise the rows would differ in length or number.
TEST(LevelFileTest, CommentsAndBlankLinesAreIgnored) {
  const CheckedLevel level =
      CheckLevel("; title\n\nhero 3 ; strong\nboard\n\n  H  .  ; row\n  .  E3\n", "c.txt");
  ASSERT_TRUE(level.Ok()) << level.Report();
  EXPECT_EQ(level.file.header.hero, 3);
  EXPECT_EQ(level.file.Rows(), 2);
}

// A report may go to a terminal, where ESC starts a control sequence, and the bytes c2 9b are one
// character, U+009B, that does the same. Both are printed as escapes, as are the byte ff, which is
// never valid in UTF-8, and the control character in the file name, while the euro sign stays as
// it is. The pair c2 9b counts as one column, so the next cell is at column 3.
TEST(LevelFileTest, ControlCharactersAndBrokenBytesArePrintedEscaped) {
  const CheckedLevel level =
      CheckLevel("board\nH \x1b[\n\xc2\x9b \xff\xe2\x82\xac\n", "bad\x07.txt");
  EXPECT_EQ(level.Report(),
            "bad\\x07.txt:2:3: unknown legend character '\\x1b['\n"
            "bad\\x07.txt:3:1: unknown legend character '\\xc2\\x9b'\n"
            "bad\\x07.txt:3:3: unknown legend character '\\xff\xe2\x82\xac'\n");
}

// One byte over the limit of 1024 * 1024. Text in memory is held to the same limit as a file, and
// the size is the one problem reported, without line or column.
TEST(LevelFileTest, TextOverAMegabyteIsRefusedUnread) {
  const CheckedLevel level = CheckLevel(std::string(kMaxLevelFileBytes + 1, '.'), "big.txt");
  ASSERT_EQ(level.problems.size(), 1u);
  EXPECT_NE(level.Report().find("big.txt: the file is larger than 1048576 bytes"),
            std::string::npos);
}

// The first argument is the path to open, the second the name used in the report, so the folder
// doesn't show in the message.
TEST(LevelFileTest, MissingFileIsOneProblem) {
  const CheckedLevel level = CheckLevelFile("no/such/level.txt", "level.txt");
  EXPECT_EQ(level.Report(), "level.txt: cannot open the file\n");
}

}  // namespace
}  // namespace game::levelfile
