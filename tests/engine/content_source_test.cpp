// Content sources: a packed archive holds exactly the bytes packed into it and
// lists a folder's own files; a damaged archive is refused naming what is wrong;
// a folder parses a scene file once and shares it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/FolderContent.h"
#include "engine/PackedContent.h"
#include "engine/SceneLoader.h"
#include "support/TempDir.h"

namespace {

// Exercises the two content sources through the same calls: Read gives a file's bytes or nullopt,
// List gives the names directly in a folder, and ParsedScene gives a shared parse. Archives are
// built in memory with Pack and opened with Unpack, whose second argument is the name that error
// messages begin with. The folder source runs on a temporary directory.
TEST(PackedContent, GivesBackEveryFileByteForByteAndListsAFoldersOwnFiles) {
  const eng::PackedContent::Files files = {
      {"levels/2.txt", "board\n H E1\n"},
      {"levels/10.txt", std::string("nul \0 and\nlines\n\n", 17)},
      {"levels/old/1.txt", "in a folder below"},
      {"levelsx.txt", "beside the folder"},
      {"empty.json", ""},
  };
  const auto content = eng::PackedContent::Unpack(eng::PackedContent::Pack(files), "test.pack");
  for (const auto& [path, bytes] : files) EXPECT_EQ(content->Read(path), bytes) << path;
  EXPECT_EQ(content->Read("levels/3.txt"), std::nullopt);
  EXPECT_EQ(content->Read("levels"), std::nullopt) << "a folder is no file";
  // Names sort as text, so 10.txt comes before 2.txt. Neither the file one folder down nor
  // levelsx.txt, which merely begins with the same letters, may appear.
  EXPECT_EQ(content->List("levels"), (std::vector<std::string>{"10.txt", "2.txt"}));
  EXPECT_TRUE(content->List("scenes").empty());
}

TEST(PackedContent, RefusesADamagedArchiveNamingItAndTheFault) {
  struct Case {
    std::string archive, says;
  };
  // An archive is a header line, then for each file a path line, a size line and that many bytes,
  // with nothing between files. In the last case the size 1 takes only the x, so the next path
  // reads a.txt again.
  const Case cases[] = {
      {"", "not a packed content archive"},
      {"rookery-pack 2\n", "not a packed content archive"},
      {"rookery-pack 1\na.txt", "a file's path is missing"},
      {"rookery-pack 1\n\n3\nabc", "a file's path is missing"},
      {"rookery-pack 1\na.txt\n", "file 'a.txt' has no size"},
      {"rookery-pack 1\na.txt\n3x\nabc", "file 'a.txt' has no size"},
      {"rookery-pack 1\na.txt\n-3\nabc", "file 'a.txt' has no size"},
      {"rookery-pack 1\na.txt\n9\nabc", "file 'a.txt' is cut off (9 bytes said, 3 left)"},
      {"rookery-pack 1\na.txt\n1\nxa.txt\n1\ny", "file 'a.txt' is in the archive twice"},
  };
  for (const Case& c : cases) {
    try {
      eng::PackedContent::Unpack(c.archive, "assets.pack");
      ADD_FAILURE() << "accepted: " << c.archive;
    } catch (const eng::SceneError& e) {
      const std::string said = e.what();
      // Searching backwards from position 0 can match only at the start, so this demands that the
      // message begin with the archive's name.
      EXPECT_EQ(said.rfind("assets.pack: ", 0), 0u) << said;
      EXPECT_NE(said.find(c.says), std::string::npos) << said << "\n  expected: " << c.says;
    }
  }
}

TEST(ContentSource, ParsesASceneOnceAndNamesAMissingOne) {
  const auto content = eng::PackedContent::Unpack(
      eng::PackedContent::Pack({{"scenes/a.json", R"({"objects": [{"name": "A"}]})"}}), "p");
  EXPECT_EQ(content->ParsedScene("scenes/a.json"), content->ParsedScene("scenes/a.json"))
      << "the second load shares the first's parse";
  // EXPECT_THROW checks only the type, so the inner catch compares the text and rethrows; without
  // the rethrow the outer check would see no exception.
  EXPECT_THROW(
      {
        try {
          content->ParsedScene("scenes/b.json");
        } catch (const eng::SceneError& e) {
          EXPECT_STREQ(e.what(), "scenes/b.json: no such file in the content");
          throw;
        }
      },
      eng::SceneError);
}

TEST(FolderContent, ReadsAndListsTheFolderAndHasNothingOutsideIt) {
  rookery_test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "levels" / "deeper");
  // Each stream is a temporary that closes at the end of its statement, so the bytes are on file
  // before anything reads them.
  std::ofstream(dir.path() / "levels" / "1.txt") << "one";
  std::ofstream(dir.path() / "levels" / "12.txt") << "twelve";
  const eng::FolderContent content(dir.path().string());
  EXPECT_EQ(content.Read("levels/12.txt"), "twelve");
  EXPECT_EQ(content.Read("levels/2.txt"), std::nullopt);
  EXPECT_EQ(content.Read("levels/deeper"), std::nullopt) << "a folder is no file";
  EXPECT_EQ(content.List("levels"), (std::vector<std::string>{"1.txt", "12.txt"}));
  EXPECT_TRUE(content.List("scenes").empty()) << "a folder that is not there lists nothing";
}

}  // namespace
