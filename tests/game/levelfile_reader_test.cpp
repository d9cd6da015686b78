// Reading a level file from disk: what is not a plain file (a device that
// never ends, a FIFO that may never answer, a directory) is refused without
// being read, as is a file past the limit, each with a message that says why;
// an empty file and a byte-order mark get the same answer as text in memory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "game/levelfile/LevelFileReader.h"
#include "game/levelfile/LevelValidator.h"
#include "support/TempDir.h"

namespace game::levelfile {
namespace {

std::string Write(const rookery_test::TempDir& dir, const std::string& name,
                  const std::string& text) {
  const std::string path = (dir.path() / name).string();
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

TEST(LevelFileReader, RefusesWhatIsNotAPlainLevelFile) {
  rookery_test::TempDir dir;
  const std::string fifo = (dir.path() / "pipe.txt").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = (dir.path() / "big.txt").string();
  std::ofstream(big).close();
  std::filesystem::resize_file(big, kMaxLevelFileBytes + 1);
  const struct {
    const char* name;
    std::string path;
    const char* refusal;
  } cases[] = {
      {"device", "/dev/zero", "is not a plain file (a device, a pipe or a socket)"},
      {"fifo", fifo, "is not a plain file (a device, a pipe or a socket)"},
      {"directory", dir.path().string(), "is a directory, not a level file"},
      {"missing", (dir.path() / "none.txt").string(), "cannot open the file"},
      {"no name", "", "no level file was named"},
      {"past the limit", big, "the file is larger than 1048576 bytes"},
  };
  for (const auto& c : cases) {
    const LevelFileText read = ReadLevelFile(c.path);
    ASSERT_TRUE(read.refusal) << c.name;
    EXPECT_NE(read.refusal->find(c.refusal), std::string::npos) << c.name << ": " << *read.refusal;
    EXPECT_EQ(read.text, "") << c.name;
    EXPECT_EQ(CheckLevelFile(c.path, "x.txt").Report(), "x.txt: " + *read.refusal + "\n");
  }
}

TEST(LevelFileReader, FileAndTextGetOneAnswer) {
  rookery_test::TempDir dir;
  const struct {
    const char* name;
    std::string text;
    const char* report;
  } cases[] = {
      {"empty", "", "x.txt: the level is empty"},
      {"blank", " \n\r\n", "x.txt: the level is empty"},
      {"mark only", "\xEF\xBB\xBF\n", "x.txt: the level is empty"},
      {"byte-order mark", "\xEF\xBB\xBFhero 2\nboard\nH E1\n", ""},
      {"nothing to beat", "board\n# H S #\n", "x.txt:1:1: nothing to beat"},
  };
  for (const auto& c : cases) {
    const std::string path = Write(dir, std::string(c.name) + ".txt", c.text);
    const CheckedLevel fromFile = CheckPlayableLevelFile(path, "x.txt");
    const CheckedLevel fromText = CheckPlayableLevel(c.text, "x.txt");
    EXPECT_EQ(fromFile.Report(), fromText.Report()) << c.name;
    EXPECT_EQ(fromFile.Report().substr(0, std::string(c.report).size()), c.report) << c.name;
  }
  const CheckedLevel marked =
      CheckPlayableLevelFile((dir.path() / "byte-order mark.txt").string(), "x");
  EXPECT_EQ(marked.file.header.hero, 2);
  EXPECT_EQ(marked.file.rows[0][1].pos.column, 3);
}

}  // namespace
}  // namespace game::levelfile
