// The short soak of CI: the game itself, from its start-up scene, fifty
// thousand frames of random play over the levels (the long one is
// rookery-soak's default of a million frames).
#include <gtest/gtest.h>

#include "tools/soak/Soak.h"

namespace {

TEST(Soak, GameSurvivesFiftyThousandFrames) {
  soak::Options options;
  options.frames = 50000;
  const soak::Result result = soak::Run(options);
  for (const soak::Failure& f : result.failures) {
    ADD_FAILURE() << "seed " << options.seed << ", episode " << f.episode << ", frame " << f.frame
                  << ", scene '" << f.scene << "': " << f.what;
  }
  EXPECT_EQ(result.frames, options.frames);
  EXPECT_GT(result.slides, 0u);
  EXPECT_GT(result.modelChecks, 0u) << "no swipe was held to the solver's model";
}

}  // namespace
