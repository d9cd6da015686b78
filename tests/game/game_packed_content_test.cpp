// The game read from a packed archive instead of a folder, as a phone reads
// its packaged assets: the start scene, the numbered levels and the scene past
// the last one all come from the archive's bytes, and nothing else is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Log.h"
#include "engine/PackedContent.h"
#include "engine/World.h"
#include "game/Game.h"

namespace {

namespace fs = std::filesystem;

// The content folder, every file, as one archive.
std::string PackedGameContent() {
  const fs::path root = ROOKERY_SOURCE_DIR "/content";
  eng::PackedContent::Files files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[fs::relative(entry.path(), root).generic_string()] = bytes.str();
  }
  return eng::PackedContent::Pack(files);
}

TEST(GamePackedContent, PlaysTheStartSceneAndTheLevelsFromTheArchive) {
  eng::LogCapture log;
  eng::World w;
  game::SetUpWorld(w, eng::PackedContent::Unpack(PackedGameContent(), "content.pack"));
  struct Case {
    const char* scene;
    const char* shows;  // an object the scene has
  };
  for (const Case& c : {Case{game::kStartScene, "t_levelNum"}, Case{"1", "Hero"},
                        Case{"120", "Hero"}, Case{"121", "t_done"}}) {
    ASSERT_TRUE(w.LoadScene(c.scene)) << c.scene;
    w.Step(1.0f / 60.0f);
    EXPECT_EQ(w.CurrentScene(), c.scene);
    EXPECT_TRUE(w.Find(c.shows)) << c.scene << " has no " << c.shows;
  }
  EXPECT_EQ(log.ErrorCount(), 0);
  EXPECT_FALSE(w.LoadScene("122")) << "no level past the one after the last";
}

}  // namespace
