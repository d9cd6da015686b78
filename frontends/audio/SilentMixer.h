// A mixer that plays nothing but keeps what it is told (the mute switch above
// all, which the sound button shows): the gallery, the tests and a front-end
// whose sound is not written yet.
#pragma once

#include "frontends/audio/Mixer.h"

namespace rookery::audio {

class SilentMixer final : public Mixer {
 public:
  void Play(const std::string&) override {}
  bool PrepareNext() override { return false; }
  void PlayMusic() override {}
  void SetMuted(bool muted) override { muted_ = muted; }
  bool Muted() const override { return muted_; }
  void SetVolumes(float, float) override {}
  void SetPaused(bool) override {}
  int Playing() const override { return 0; }

 private:
  bool muted_ = false;
};

}  // namespace rookery::audio
