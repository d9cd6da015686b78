// Sound clips synthesized in code, so the game ships no sample files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rookery::audio {

// The clip names a scene's audio source may name: "slide", "splash", "hit",
// "weapon", "lever", "victory", "defeat" and "click".
const std::vector<std::string>& ClipNames();

// Mono 16-bit samples of the named clip at `sampleRate` samples per second. The
// result depends only on the arguments. Throws std::invalid_argument for a clip
// name not in ClipNames() or a sample rate below 8000.
std::vector<int16_t> Synthesize(const std::string& clip, int sampleRate);

// The background music: one pass of a loop of kMusicSeconds, to be played over
// and over. Same rules as Synthesize.
inline constexpr float kMusicSeconds = 12.8f;
std::vector<int16_t> SynthesizeMusic(int sampleRate);

}  // namespace rookery::audio
