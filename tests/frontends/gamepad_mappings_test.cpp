// The shipped gamepad mappings: the check that keeps a broken file from GLFW
// (each kind of malformed line, named by its number), and GLFW itself taking
// the shipped file and refusing a broken one. GLFW needs a display: those cases
// are skipped without one, and the desktop stage (frontends/desktop/tests/run.sh)
// runs them under Xvfb.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "frontends/desktop/GamepadMappings.h"
#include "frontends/desktop/KeyNames.h"

namespace {

using rookery::desktop::CheckGamepadMappings;
using rookery::desktop::LoadGamepadMappings;

// A Linux line of the shipped file.
const std::string kPad =
    "03000000380700001647000010040000,Mad Catz Wired Xbox 360 Controller,a:b0,b:b1,back:b6,"
    "dpdown:h0.4,dpleft:h0.8,dpright:h0.2,dpup:h0.1,guide:b8,leftshoulder:b4,leftstick:b9,"
    "lefttrigger:a2,leftx:a0,lefty:a1,rightshoulder:b5,rightstick:b10,righttrigger:a5,rightx:a3,"
    "righty:a4,start:b7,x:b2,y:b3,platform:Linux,";

// A file that cannot be opened gives an empty string, not an error, so the searches in the caller
// are what fail.
std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(GamepadMappingsCheck, TheShippedFileIsWholeAndHoldsThePadsOfTheDesktops) {
  const std::string text = Read(rookery::desktop::GamepadMappingsPath());
  // An empty answer means that no line is malformed.
  EXPECT_EQ(CheckGamepadMappings(text), "");
  for (const char* platform : {"platform:Linux", "platform:Windows", "platform:Mac OS X"})
    EXPECT_NE(text.find(platform), std::string::npos) << platform;
  // The other cases build their input from this line, so it has to stay in the shipped file
  // character for character.
  EXPECT_NE(text.find(kPad), std::string::npos);
  EXPECT_NE(text.find("Permission is granted"), std::string::npos)
      << "the licence travels with the file";
}

TEST(GamepadMappingsCheck, NamesTheFirstMalformedLineAndWhatIsWrongWithIt) {
  const struct {
    std::string text;
    std::string said;  // empty: every line is good
  } cases[] = {
      {"# a comment\n\n" + kPad + "\r\n" + kPad.substr(0, kPad.size() - 1) + "\n", ""},
      {"xinput,XInput Controller,a:b0,leftx:a0,+lefty:h0.4,lefttrigger:-a2~,platform:Windows,", ""},
      {"# pads\n030000005e040000,Short,a:b0,\n", "line 2: the pad's id"},
      {"0300000g5e0400008e02000014010000,Hex,a:b0,\n", "line 1: the pad's id"},
      {kPad + "\n030000005e0400008e02000014010000,,a:b0,\n", "line 2: no name"},
      {"030000005e0400008e02000014010000\n", "line 1: no name"},
      {"030000005e0400008e02000014010000,Pad,a-b0,\n", "line 1: 'a-b0' is not a part"},
      {"030000005e0400008e02000014010000,Pad,dpup:h0,\n", "line 1: 'dpup:h0' gives no button"},
      {"030000005e0400008e02000014010000,Pad,x:c3,\n", "line 1: 'x:c3' gives no button"},
      {"030000005e0400008e02000014010000,Pad,start:,\n", "line 1: 'start:' is not a part"},
      {"Xbox pad, press A\n", "line 1: the pad's id"},
  };
  for (const auto& c : cases) {
    const std::string said = CheckGamepadMappings(c.text);
    if (c.said.empty()) {
      EXPECT_EQ(said, "") << c.text;
    } else {
      // Searching backwards from position 0 can match only at the start, so this is a "begins
      // with" test: the message may go on after the expected words.
      EXPECT_EQ(said.rfind(c.said, 0), 0u) << c.text << "\nsaid: " << said;
    }
  }
}

TEST(DesktopKeyNames, EveryKeyGoesByItsCapAndTheKeypadsEnterIsEnter) {
  using rookery::desktop::KeyName;
  // Keypad digits keep names apart from the main row's, while the keypad's Enter and the right
  // Shift share the common name. Keys without a name give an empty string.
  const std::pair<int, const char*> cases[] = {{GLFW_KEY_A, "A"},
                                               {GLFW_KEY_Z, "Z"},
                                               {GLFW_KEY_0, "0"},
                                               {GLFW_KEY_F1, "F1"},
                                               {GLFW_KEY_F12, "F12"},
                                               {GLFW_KEY_KP_0, "KP0"},
                                               {GLFW_KEY_KP_9, "KP9"},
                                               {GLFW_KEY_KP_ENTER, "Enter"},
                                               {GLFW_KEY_UP, "Up"},
                                               {GLFW_KEY_BACKSPACE, "Backspace"},
                                               {GLFW_KEY_RIGHT_SHIFT, "Shift"},
                                               {GLFW_KEY_WORLD_1, ""},
                                               {GLFW_KEY_UNKNOWN, ""}};
  for (const auto& [key, name] : cases) EXPECT_EQ(KeyName(key), name) << key;
}

class GamepadMappingsInGlfw : public testing::Test {
 protected:
  void SetUp() override {
    // A skip here keeps the test body from running, but TearDown still does; glfwTerminate is
    // allowed when GLFW did not start.
    if (!glfwInit()) GTEST_SKIP() << "GLFW cannot start here (no display)";
  }
  void TearDown() override { glfwTerminate(); }
  std::string Written(const std::string& text) {
    const std::string path = (std::filesystem::path(testing::TempDir()) / "pads.txt").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned. Each call overwrites the same file, so load one text before writing the
    // next.
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(GamepadMappingsInGlfw, TakesTheShippedFileAndALineOfItWithoutAWord) {
  EXPECT_EQ(LoadGamepadMappings(rookery::desktop::GamepadMappingsPath()), "");
  // This pad already came with the shipped file, so a repeated mapping must be accepted quietly as
  // well.
  EXPECT_EQ(LoadGamepadMappings(Written(kPad + "\n")), "");
}

TEST_F(GamepadMappingsInGlfw, ABrokenFileIsNamedAndLeftAside) {
  const std::string broken = Written(kPad + "\n030000005e0400008e02000014010000,Pad,x:c3,\n");
  const std::string said = LoadGamepadMappings(broken);
  EXPECT_NE(said.find(broken), std::string::npos) << said;
  EXPECT_NE(said.find("line 2"), std::string::npos) << said;
  EXPECT_NE(said.find("GLFW's own gamepad mappings"), std::string::npos) << said;
  // A file that is not there must be reported by its path too, rather than pass as an empty,
  // faultless one.
  const std::string missing = testing::TempDir() + "/no-such-pads.txt";
  EXPECT_NE(LoadGamepadMappings(missing).find(missing), std::string::npos);
  // What passes the check but GLFW itself refuses is named too.
  const std::string refused =
      Written("030000005e0400008e02000014010000," + std::string(200, 'n') + ",a:b0,\n");
  // The id and the button are well formed, but a name of 200 characters is longer than GLFW has
  // room for, so the refusal comes from GLFW and not from the check.
  EXPECT_NE(LoadGamepadMappings(refused).find("GLFW refused"), std::string::npos);
}

}  // namespace
