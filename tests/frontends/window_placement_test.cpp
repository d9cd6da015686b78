// The desktop window's kept place: restored only when whole, big enough and
// still on a connected monitor; kept in the config folder, not beside the
// progress.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "frontends/desktop/WindowPlacement.h"
#include "support/TempDir.h"

namespace {

using rookery::desktop::Placement;
using rookery::desktop::ScreenArea;
using rookery::desktop::WindowPlacement;

// Side by side: the first covers x 0 to 1920, the second x 1920 to 3200 and is only 1024 high, so
// x = 3300 lies on neither.
const std::vector<ScreenArea> kTwoMonitors = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};

// One row of the table: the rectangle that is saved, the monitors connected when it is read back,
// and whether it should come back. The name becomes the test's suffix, so it must be unique and
// hold no spaces.
struct RestoreCase {
  const char* name;
  ScreenArea saved;
  std::vector<ScreenArea> screens;
  bool restored;
};

class WindowPlacementRestore : public testing::TestWithParam<RestoreCase> {};

TEST_P(WindowPlacementRestore, KeepsOnlyAWindowThatCanBeSeen) {
  const RestoreCase& c = GetParam();
  // Built on a preferences object instead of a path; the same instance saves and restores, so each
  // case starts with nothing kept.
  WindowPlacement placement{eng::Preferences()};
  placement.Save({c.saved, true});
  const auto restored = placement.Restore(c.screens);
  // Must be an ASSERT: it leaves the test before an empty result could be dereferenced below.
  ASSERT_EQ(restored.has_value(), c.restored);
  if (c.restored) {
    EXPECT_EQ(*restored, (Placement{c.saved, true}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlacementRestore,
    testing::Values(RestoreCase{"OnTheFirstMonitor", {100, 80, 540, 960}, kTwoMonitors, true},
                    RestoreCase{"OnTheSecondMonitor", {2000, 40, 540, 960}, kTwoMonitors, true},
                    // 64 pixels across and down still on a monitor are enough to catch it.
                    RestoreCase{"MostlyOffTheEdge", {-476, 1016, 540, 960}, kTwoMonitors, true},
                    RestoreCase{"OnAMonitorThatIsGone", {3300, 100, 540, 960}, kTwoMonitors, false},
                    RestoreCase{"AStripAtTheEdge", {-500, 100, 540, 960}, kTwoMonitors, false},
                    RestoreCase{"NoMonitorKnown", {5000, 5000, 540, 960}, {}, true},
                    RestoreCase{"TooNarrow", {100, 80, 179, 960}, kTwoMonitors, false},
                    RestoreCase{"TooLow", {100, 80, 540, 319}, kTwoMonitors, false},
                    RestoreCase{"Negative", {100, 80, -540, -960}, kTwoMonitors, false}),
    [](const testing::TestParamInfo<RestoreCase>& info) { return info.param.name; });

TEST(WindowPlacement, NothingKeptOrAPartOfItOpensTheDefaultWindow) {
  eng::Preferences store;
  EXPECT_FALSE(WindowPlacement(eng::Preferences()).Restore(kTwoMonitors));
  store.SetInt("x", 10);
  store.SetInt("y", 10);
  // Three of the four numbers are there; a missing height must refuse the whole place, not be read
  // as some default.
  store.SetInt("width", 540);
  EXPECT_FALSE(WindowPlacement(std::move(store)).Restore(kTwoMonitors)) << "no height";
}

TEST(WindowPlacement, OutlivesTheGameInTheConfigFolderApartFromTheProgress) {
  rookery_test::TempDir dir;
  const std::filesystem::path config = dir.path() / "config";
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  // The path has to be asked for while the variable is set, as the next line removes it again.
  const std::string path = WindowPlacement::DefaultPath();
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(path, (config / "rookery" / "window.json").string());

  const Placement kept{{300, 200, 600, 1000}, false};
  // Two separate objects share only the path, so the value has to pass through the file. The test
  // makes no config folder itself, so saving must.
  WindowPlacement(path).Save(kept);
  EXPECT_EQ(WindowPlacement(path).Restore(kTwoMonitors), kept);
}

// What a later version keeps in the file beside the place stays through a
// save; a save that fails says which file it was.
TEST(WindowPlacement, ALaterVersionsEntriesSurviveASave) {
  rookery_test::TempDir dir;
  const std::filesystem::path file = dir.path() / "window.json";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // save reads it.
  std::ofstream(file) << R"({"x": 1, "monitor": "HDMI-1", "scale": 1.25})";
  WindowPlacement(file.string()).Save({{300, 200, 600, 1000}, true});
  std::ifstream in(file);
  const nlohmann::json saved = nlohmann::json::parse(in);
  EXPECT_EQ(saved["monitor"], "HDMI-1");
  EXPECT_EQ(saved["scale"], 1.25);
  EXPECT_EQ(saved["x"], 300);

  // A plain file stands where the path needs a folder, so window.json cannot be created under it.
  std::ofstream(dir.path() / "blocker") << "a file where the folder should be";
  eng::LogCapture log;
  WindowPlacement((dir.path() / "blocker" / "window.json").string())
      .Save({{300, 200, 600, 1000}, true});
  EXPECT_TRUE(log.Contains("cannot save window settings"));
}

}  // namespace
