// The mixer on OpenAL Soft's null device (no sound card needed): the music
// pauses when the window loses focus and goes on when it comes back, and a
// mute meanwhile is not undone by the return.
#include <gtest/gtest.h>

#include <cstdlib>

#include "frontends/audio/AlMixer.h"

namespace {

using rookery::audio::AlMixer;

class Mixer : public testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }

  // Opens the device and makes every clip, the music's first.
  static void Prepare(AlMixer& mixer) {
    for (int i = 0; i < 100 && mixer.PrepareNext(); ++i) {
    }
  }
};

TEST_F(Mixer, PausesTheMusicWhileTheWindowIsAwayAndResumesIt) {
  AlMixer mixer;
  mixer.PlayMusic();
  Prepare(mixer);
  if (!mixer.Ready()) GTEST_SKIP() << "OpenAL Soft's null device is not available";
  // The music loops, so it still plays however slow the machine is.
  ASSERT_EQ(mixer.Playing(), 1) << "the music plays";

  mixer.SetPaused(true);
  EXPECT_EQ(mixer.Playing(), 0);
  mixer.SetPaused(false);
  EXPECT_EQ(mixer.Playing(), 1);
}

TEST_F(Mixer, AMuteWhileAwayStaysOnTheReturn) {
  AlMixer mixer;
  mixer.PlayMusic();
  Prepare(mixer);
  if (!mixer.Ready()) GTEST_SKIP() << "OpenAL Soft's null device is not available";
  mixer.SetPaused(true);
  mixer.SetMuted(true);
  mixer.SetPaused(false);
  EXPECT_EQ(mixer.Playing(), 0);
}

}  // namespace
