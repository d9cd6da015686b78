// The font is read ahead of the renderer, on the desktop's start worker, so a
// missing or unreadable file must come back as an error naming it.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "frontends/render/Renderer.h"

namespace {

namespace fs = std::filesystem;
using rookery::render::FontFiles;

const fs::path kContent = fs::path(ROOKERY_SOURCE_DIR) / "content";

TEST(FontFiles, ReadsTheAtlasTheMetricsDescribe) {
  const FontFiles font = FontFiles::Read(kContent.string());
  EXPECT_EQ(font.width, font.metrics.AtlasWidth());
  EXPECT_EQ(font.height, font.metrics.AtlasHeight());
  EXPECT_EQ(font.pixels.size(), static_cast<size_t>(font.width) * font.height);
}

TEST(FontFiles, AMissingFileIsNamed) {
  const fs::path folder = fs::path(::testing::TempDir()) / "font_files_test";
  fs::remove_all(folder);
  fs::create_directories(folder / "fonts");
  struct Case {
    const char* present;  // the one file copied into the folder, if any
    const char* named;
  };
  for (const Case& c : {Case{nullptr, "fonts/font.json"}, Case{"font.json", "fonts/font.png"}}) {
    if (c.present) fs::copy_file(kContent / "fonts" / c.present, folder / "fonts" / c.present);
    try {
      FontFiles::Read(folder.string());
      ADD_FAILURE() << "no error for a folder without " << c.named;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
    }
  }
  fs::remove_all(folder);
}

}  // namespace
