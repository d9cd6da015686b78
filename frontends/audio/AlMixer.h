// Plays the scene's sound players through OpenAL: every clip is synthesized once
// into a buffer, spread over the first frames (PrepareNext) so that start-up does
// not wait for it, or at its first play; each play takes a free source from a
// small pool.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "frontends/audio/Mixer.h"

namespace rookery::audio {

class AlMixer final : public Mixer {
 public:
  // The default device is opened by the first PrepareNext, so that start-up
  // does not wait for it; what is played before then starts once it is open.
  // Without a device the mixer stays silent (Ready() false).
  AlMixer() = default;
  ~AlMixer() override;
  AlMixer(const AlMixer&) = delete;
  AlMixer& operator=(const AlMixer&) = delete;

  bool Ready() const { return context_ != nullptr; }
  // Plays the named clip; an unknown clip is ignored.
  void Play(const std::string& clip) override;
  // Opens the device the first time, else synthesizes one clip not yet made;
  // false when all are ready (or no device).
  bool PrepareNext() override;
  // Starts the background music, looping, quieter than the sounds; it stops
  // while muted and starts again when sound comes back.
  void PlayMusic() override;
  void SetMuted(bool muted) override;
  // The music's and the sounds' loudness, each 0 (silent) to 1 (full); the
  // music's full is still quieter than the sounds.
  void SetVolumes(float music, float effects) override;
  bool Muted() const override { return muted_; }
  // How many sources are playing now, the music's included.
  int Playing() const override;
  // Pauses every playing sound (window or tab lost focus) or resumes them.
  void SetPaused(bool paused) override;

 private:
  void Open();
  void Prepare(const std::string& clip);
  void StartMusic();
  void ApplyVolumes();

  bool opened_ = false;             // the device was asked for, found or not
  std::vector<std::string> early_;  // clips played before it was

  void* device_ = nullptr;
  void* context_ = nullptr;
  std::map<std::string, unsigned> buffers_;
  std::vector<unsigned> sources_;
  unsigned music_ = 0, musicBuffer_ = 0;  // the music's own source and buffer
  bool musicWanted_ = false;
  bool muted_ = false;
  float musicVolume_ = 1.0f, effectsVolume_ = 1.0f;
};

}  // namespace rookery::audio
