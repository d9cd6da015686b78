#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace rookery::audio {
namespace {

constexpr float kTau = 6.2831853f;

// A clip under construction: the voices mixed into it, kept as a score. The mix is
// played twice a block at a time, once to find its peak and once into 16-bit
// samples, so no float copy of a whole track (2.3 MB for the music) is ever held
// beside its 16-bit one.
class Track {
 public:
  Track(int sampleRate, float seconds)
      : rate_(static_cast<float>(sampleRate)), size_(static_cast<size_t>(seconds * rate_)) {}

  // A tone from `start` for `length` seconds whose pitch glides from `from` to `to` Hz;
  // `bright` blends a sine (0) into a softened square (1). The envelope attacks in
  // 5 ms and decays exponentially with time constant `decay`.
  void Tone(float start, float length, float from, float to, float gain, float decay,
            float bright = 0.0f) {
    Add({false, start, length, from, to, gain, decay, bright, 0u});
  }

  // Noise through a one-pole low-pass whose cutoff glides from `from` to `to` Hz.
  void Noise(float start, float length, float from, float to, float gain, float decay) {
    Add({true, start, length, from, to, gain, decay, 0.0f, seed_});
    // The noise runs on from one voice to the next, as if they were drawn in turn.
    for (size_t i = Played(voices_.back()); i > 0; --i) seed_ = NextNoise(seed_);
  }

  std::vector<int16_t> ToPcm() const {
    float peak = 0.0f;
    Mix([&peak](size_t, const float* block, size_t count) {
      for (size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(block[i]));
    });
    const float scale = peak > 0.0f ? 0.8f / peak : 0.0f;
    std::vector<int16_t> pcm(size_);
    Mix([&pcm, scale](size_t at, const float* block, size_t count) {
      std::transform(
          block, block + count, pcm.begin() + static_cast<std::ptrdiff_t>(at),
          [scale](float s) { return static_cast<int16_t>(std::lround(s * scale * 32767.0f)); });
    });
    return pcm;
  }

 private:
  struct Voice {
    bool noise;
    float start, length, from, to, gain, decay, bright;
    uint32_t seed;  // the noise's state when this voice begins
    size_t first = 0, count = 0;
  };

  // Where a voice plays: the samples it was given and the track still holds.
  struct Playing {
    float phase = 0.0f;  // a tone's phase, a noise's filter state
    uint32_t seed = 0;
    size_t next = 0;  // the voice's own sample index
  };

  void Add(Voice voice) {
    voice.first = static_cast<size_t>(voice.start * rate_);
    voice.count = static_cast<size_t>(voice.length * rate_);
    voices_.push_back(voice);
  }

  size_t Played(const Voice& v) const {
    return v.first >= size_ ? 0 : std::min(v.count, size_ - v.first);
  }

  static float Envelope(float t, float length, float decay) {
    const float attack = std::min(1.0f, t / 0.005f);
    const float release = std::min(1.0f, (length - t) / 0.01f);
    return attack * release * std::exp(-t / decay);
  }

  static uint32_t NextNoise(uint32_t seed) { return seed * 1664525u + 1013904223u; }

  // One voice's samples from `p.next` up to the track's sample `end`, added into
  // `block`, whose first sample is the track's `at`. Each voice adds in the order
  // it was written, so the sum of every sample is the same whatever the block size.
  void Play(const Voice& v, Playing& p, size_t at, size_t end, float* block) const {
    const size_t stop = std::min(Played(v), end > v.first ? end - v.first : 0);
    for (; p.next < stop; ++p.next) {
      const float t = static_cast<float>(p.next) / rate_;
      float& out = block[v.first + p.next - at];
      if (v.noise) {
        const float cutoff = v.from + (v.to - v.from) * t / v.length;
        const float k = 1.0f - std::exp(-kTau * cutoff / rate_);
        p.seed = NextNoise(p.seed);
        const float noise = static_cast<float>(p.seed >> 8) / 8388608.0f - 1.0f;
        p.phase += k * (noise - p.phase);
        out += v.gain * Envelope(t, v.length, v.decay) * p.phase;
      } else {
        p.phase += kTau * (v.from + (v.to - v.from) * t / v.length) / rate_;
        const float sine = std::sin(p.phase);
        const float square = std::tanh(4.0f * sine);
        out += v.gain * Envelope(t, v.length, v.decay) * (sine + v.bright * (square - sine));
      }
    }
  }

  // The whole mix a block at a time, each block handed to `sink(at, samples, count)`.
  template <class Sink>
  void Mix(Sink sink) const {
    constexpr size_t kBlock = 4096;
    std::vector<float> block(kBlock);
    std::vector<Playing> playing(voices_.size());
    for (size_t i = 0; i < voices_.size(); ++i) playing[i].seed = voices_[i].seed;
    for (size_t at = 0; at < size_; at += kBlock) {
      const size_t count = std::min(kBlock, size_ - at);
      std::fill(block.begin(), block.end(), 0.0f);
      for (size_t i = 0; i < voices_.size(); ++i) {
        const Voice& v = voices_[i];
        if (v.first + playing[i].next < at + count)
          Play(v, playing[i], at, at + count, block.data());
      }
      sink(at, block.data(), count);
    }
  }

  float rate_;
  size_t size_;
  std::vector<Voice> voices_;
  uint32_t seed_ = 12345u;
};

// Note frequency from a semitone offset against A4 (440 Hz).
float Note(int semitones) { return 440.0f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f); }

// The hero sets off: a short airy whoosh.
void Slide(Track& t) {
  t.Noise(0.0f, 0.32f, 400.0f, 2500.0f, 1.0f, 0.12f);
  t.Tone(0.0f, 0.25f, 220.0f, 330.0f, 0.15f, 0.08f);
}

// A fall into the water: a low splash and three bubbles.
void Splash(Track& t) {
  t.Noise(0.0f, 0.55f, 3000.0f, 300.0f, 1.0f, 0.15f);
  t.Tone(0.0f, 0.2f, 160.0f, 60.0f, 0.5f, 0.08f);
  for (int i = 0; i < 3; ++i) {
    const float at = 0.18f + 0.09f * static_cast<float>(i);
    t.Tone(at, 0.06f, 500.0f + 150.0f * static_cast<float>(i), 1100.0f, 0.25f, 0.03f);
  }
}

// A blow lands: a thump under a short metallic clang.
void Hit(Track& t) {
  t.Tone(0.0f, 0.22f, 180.0f, 55.0f, 1.0f, 0.07f);
  t.Noise(0.0f, 0.08f, 6000.0f, 2000.0f, 0.6f, 0.02f);
  t.Tone(0.0f, 0.3f, 1250.0f, 1230.0f, 0.2f, 0.08f);
  t.Tone(0.0f, 0.3f, 1870.0f, 1850.0f, 0.12f, 0.06f);
}

// The sword is taken: a rising bell arpeggio.
void Weapon(Track& t) {
  const int notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i) {
    const float at = 0.07f * static_cast<float>(i);
    t.Tone(at, 0.5f, Note(notes[i]), Note(notes[i]), 0.6f, 0.15f);
    t.Tone(at, 0.3f, 2.0f * Note(notes[i]), 2.0f * Note(notes[i]), 0.15f, 0.06f);
  }
}

// A lever is thrown: a wooden creak and two clacks.
void Lever(Track& t) {
  t.Tone(0.0f, 0.16f, 140.0f, 90.0f, 0.35f, 0.1f, 1.0f);
  t.Noise(0.0f, 0.03f, 5000.0f, 3000.0f, 0.8f, 0.01f);
  t.Noise(0.16f, 0.05f, 4000.0f, 1500.0f, 1.0f, 0.015f);
  t.Tone(0.16f, 0.12f, 320.0f, 260.0f, 0.5f, 0.03f);
}

// The level is won: a bright major fanfare ending on a held chord.
void Victory(Track& t) {
  const int melody[] = {-2, 2, 5, 10};  // G4 B4 D5 G5
  for (int i = 0; i < 4; ++i) {
    t.Tone(0.13f * static_cast<float>(i), 0.2f, Note(melody[i]), Note(melody[i]), 0.5f, 0.12f,
           0.4f);
  }
  for (int semitones : {10, 14, 17}) {
    t.Tone(0.52f, 0.7f, Note(semitones), Note(semitones), 0.35f, 0.35f, 0.3f);
  }
}

// The level is lost: a slow falling minor line.
void Defeat(Track& t) {
  const int melody[] = {3, 2, 0, -4};
  for (int i = 0; i < 4; ++i) {
    const float at = 0.2f * static_cast<float>(i);
    const float length = i == 3 ? 0.55f : 0.22f;
    const float pitch = Note(melody[i]);
    t.Tone(at, length, pitch, i == 3 ? pitch * 0.94f : pitch, 0.5f, 0.25f, 0.6f);
  }
}

// A locked level: two low, dull knocks, a "no" without words.
void Locked(Track& t) {
  for (const float at : {0.0f, 0.11f}) {
    t.Tone(at, 0.09f, 220.0f, 180.0f, 0.7f, 0.03f, 0.4f);
    t.Noise(at, 0.03f, 1200.0f, 600.0f, 0.25f, 0.01f);
  }
}

// The countdown ran out: two short high beeps and a lower, longer one.
void TimeUp(Track& t) {
  for (float at : {0.0f, 0.16f}) t.Tone(at, 0.1f, Note(19), Note(19), 0.45f, 0.05f, 0.7f);
  t.Tone(0.32f, 0.36f, Note(12), Note(11), 0.55f, 0.16f, 0.7f);
}

// A menu button: a soft short tick.
void Click(Track& t) {
  t.Tone(0.0f, 0.05f, 1500.0f, 1100.0f, 0.8f, 0.012f);
  t.Noise(0.0f, 0.015f, 8000.0f, 8000.0f, 0.3f, 0.005f);
}

// The background loop: a slow, quiet C - Am - F - G of soft pads under a
// sparse bell tune on the pentatonic scale, four bars of 3.2 seconds. Every
// note has died away before the end, so the loop joins without a click.
void Music(Track& t) {
  const int roots[] = {-21, -24, -28, -26};  // C3 A2 F2 G2
  const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};
  // Bell notes by eighth (0.4 s), -100 a rest; two phrases, the second answering.
  const int tune[32] = {3,  7, 10, -100, 12, 10, 7, -100, 0,  3, 7, -100, 5, 3, 0,  -100,
                        -4, 0, 3,  -100, 8,  7,  3, -100, -2, 2, 5, 7,    5, 2, -2, -100};
  for (int bar = 0; bar < 4; ++bar) {
    const float at = 3.2f * static_cast<float>(bar);
    t.Tone(at, 3.1f, Note(roots[bar]), Note(roots[bar]), 0.5f, 1.6f);
    for (int note : chords[bar]) t.Tone(at + 0.05f, 3.0f, Note(note), Note(note), 0.18f, 2.0f);
  }
  for (int i = 0; i < 32; ++i) {
    if (tune[i] == -100) continue;
    const float at = 0.4f * static_cast<float>(i);
    t.Tone(at, std::min(0.9f, 12.75f - at), Note(tune[i]), Note(tune[i]), 0.22f, 0.3f);
  }
}

struct Clip {
  float seconds;
  void (*build)(Track&);
};

const std::map<std::string, Clip>& Clips() {
  static const std::map<std::string, Clip> clips = {
      {"slide", {0.35f, Slide}},   {"splash", {0.6f, Splash}}, {"hit", {0.32f, Hit}},
      {"weapon", {0.75f, Weapon}}, {"lever", {0.3f, Lever}},   {"victory", {1.25f, Victory}},
      {"defeat", {1.4f, Defeat}},  {"click", {0.06f, Click}},  {"locked", {0.22f, Locked}},
      {"timeUp", {0.7f, TimeUp}},
  };
  return clips;
}

}  // namespace

const std::vector<std::string>& ClipNames() {
  static const std::vector<std::string> names = {"slide",   "splash", "hit",   "weapon", "lever",
                                                 "victory", "defeat", "click", "locked", "timeUp"};
  return names;
}

std::vector<int16_t> SynthesizeMusic(int sampleRate) {
  if (sampleRate < 8000) {
    throw std::invalid_argument("music: sample rate " + std::to_string(sampleRate) +
                                " is below 8000");
  }
  Track track(sampleRate, kMusicSeconds);
  Music(track);
  return track.ToPcm();
}

std::vector<int16_t> Synthesize(const std::string& clip, int sampleRate) {
  const auto found = Clips().find(clip);
  if (found == Clips().end()) throw std::invalid_argument("unknown sound clip \"" + clip + "\"");
  if (sampleRate < 8000) {
    throw std::invalid_argument("sound clip \"" + clip + "\": sample rate " +
                                std::to_string(sampleRate) + " is below 8000");
  }
  Track track(sampleRate, found->second.seconds);
  found->second.build(track);
  return track.ToPcm();
}

}  // namespace rookery::audio
