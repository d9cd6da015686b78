// Replays, through the same rules the fuzz targets check, every input a fuzzer
// once broke (tests/fuzz_regressions/<target>/) and every committed seed
// (fuzz/corpus/<target>/), so a fixed reader stays fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/Checks.h"

namespace {

namespace fs = std::filesystem;
using Check = std::function<std::string(const std::string&)>;

const fs::path kSource = ROOKERY_SOURCE_DIR;

// Binary mode keeps the bytes as stored, with no newline translation, so a check gets exactly the
// input on disk.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Files come in whatever order the directory iterator gives, so no check may rely on an earlier
// input.
std::vector<fs::path> InputsOf(const std::string& target) {
  std::vector<fs::path> inputs;
  for (const fs::path& dir :
       {kSource / "tests/fuzz_regressions" / target, kSource / "fuzz/corpus" / target}) {
    // A target may have just one of the two folders; iterating a missing one would throw.
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir)) inputs.push_back(entry.path());
  }
  return inputs;
}

void ExpectAllPass(const std::string& target, const Check& check) {
  fuzz::SilenceLog();
  const std::vector<fs::path> inputs = InputsOf(target);
  // Without this, a misspelt target would leave the loop nothing to do and the test would pass.
  EXPECT_FALSE(inputs.empty()) << "no inputs for " << target;
  for (const fs::path& input : inputs) {
    // A check returns an empty string for a pass and other text for a failure; EXPECT lets the
    // remaining inputs still run.
    EXPECT_EQ(check(ReadFile(input)), "") << fs::relative(input, kSource).string();
  }
}

TEST(FuzzRegressions, SceneFiles) {
  // The lambda binds the content folder, since Check takes the text alone.
  ExpectAllPass("scene", [](const std::string& text) {
    return fuzz::CheckScene(text, (kSource / "content").string());
  });
}

TEST(FuzzRegressions, PreferenceDocuments) { ExpectAllPass("prefs", fuzz::CheckPreferences); }

TEST(FuzzRegressions, NotificationFiles) {
  ExpectAllPass("notifications", fuzz::CheckNotifications);
}

TEST(FuzzRegressions, RunnerScripts) { ExpectAllPass("script", fuzz::CheckScript); }

TEST(FuzzRegressions, LevelFiles) { ExpectAllPass("level", fuzz::CheckLevelText); }

}  // namespace
