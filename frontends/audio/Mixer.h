// What the session asks of the sound, whatever plays it: the desktop and the web
// give it OpenAL (AlMixer); another front-end gives its own platform's mixer, a
// program without a sound device the silent one.
#pragma once

#include <string>

namespace rookery::audio {

class Mixer {
 public:
  virtual ~Mixer() = default;

  // Plays the named clip (Synth.h lists them); an unknown clip is ignored.
  virtual void Play(const std::string& clip) = 0;
  // Called once a frame after the first is drawn: a moment to open the device
  // or make one clip ahead, so that start-up does not wait for them. False
  // when nothing is left to prepare.
  virtual bool PrepareNext() = 0;
  // Starts the background music, looping, quieter than the sounds; it stops
  // while muted and starts again when sound comes back.
  virtual void PlayMusic() = 0;
  virtual void SetMuted(bool muted) = 0;
  virtual bool Muted() const = 0;
  // The music's and the sounds' loudness, each 0 (silent) to 1 (full).
  virtual void SetVolumes(float music, float effects) = 0;
  // Pauses every playing sound (the window or tab lost focus) or resumes them.
  virtual void SetPaused(bool paused) = 0;
  // How many sounds are playing now, the music's included.
  virtual int Playing() const = 0;
};

}  // namespace rookery::audio
