// Synthesized clips: every named clip is short, audible, unclipped, free of clicks at
// its ends, reproducible and distinct from the others; the music loops cleanly.
#include "frontends/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace {

using rookery::audio::ClipNames;
using rookery::audio::Synthesize;

constexpr int kRate = 44100;

int Peak(const std::vector<int16_t>& pcm) {
  int peak = 0;
  for (int16_t s : pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

TEST(Synth, EveryClipIsShortAudibleAndUnclipped) {
  for (const auto& name : ClipNames()) {
    SCOPED_TRACE(name);
    const auto pcm = Synthesize(name, kRate);
    EXPECT_GT(pcm.size(), kRate / 50u);
    EXPECT_LT(pcm.size(), kRate * 3u / 2u);
    EXPECT_GT(Peak(pcm), 16000);
    EXPECT_LT(Peak(pcm), 32000);
    EXPECT_LT(std::abs(pcm.front()), 500);
    EXPECT_LT(std::abs(pcm.back()), 500);
  }
}

TEST(Synth, ClipsAreReproducibleAndDistinct) {
  std::vector<std::vector<int16_t>> clips;
  for (const auto& name : ClipNames()) {
    clips.push_back(Synthesize(name, kRate));
    EXPECT_EQ(clips.back(), Synthesize(name, kRate)) << name;
  }
  for (size_t i = 0; i < clips.size(); ++i) {
    for (size_t j = i + 1; j < clips.size(); ++j) EXPECT_NE(clips[i], clips[j]) << i << " " << j;
  }
}

TEST(Synth, LengthFollowsTheSampleRate) {
  EXPECT_NEAR(static_cast<double>(Synthesize("victory", 22050).size()),
              Synthesize("victory", 44100).size() / 2.0, 2.0);
}

TEST(Synth, MusicLoopsWithoutAClick) {
  const auto pcm = rookery::audio::SynthesizeMusic(kRate);
  EXPECT_EQ(pcm.size(), static_cast<size_t>(rookery::audio::kMusicSeconds * kRate));
  EXPECT_GT(Peak(pcm), 16000);
  // The end runs into the start again: both sides of the join are near silence.
  const std::vector<int16_t> join(pcm.end() - kRate / 50, pcm.end());
  EXPECT_LT(Peak(join), 300);
  EXPECT_LT(std::abs(pcm.front()), 300);
  EXPECT_EQ(pcm, rookery::audio::SynthesizeMusic(kRate));
}

TEST(Synth, RejectsUnknownClipsAndTooLowRates) {
  EXPECT_THROW(Synthesize("Slide", kRate), std::invalid_argument);
  EXPECT_THROW(Synthesize("", kRate), std::invalid_argument);
  EXPECT_THROW(Synthesize("hit", 100), std::invalid_argument);
}

}  // namespace
