/*
 * Plays named clips and looping music through one OpenAL context. PrepareNext drives set-up: its
 * first call opens the device and replays the clips queued by Play, and later calls each make the
 * music or one missing clip until nothing is left. Effects share a fixed pool of sources, while
 * the music has its own. A null context_ means there is no device, and the methods that would
 * touch OpenAL then return early.
 */
#include "AlMixer.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "frontends/audio/Synth.h"

namespace rookery::audio {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kVoices = 12;
constexpr float kMusicGain = 0.22f;

bool IsPlaying(ALuint source) {
  ALint state = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

}  // namespace

void AlMixer::Open() {
  // Set before anything can fail, so a missing device is not asked for again, and so Play stops
  // queueing into early_ while PrepareNext walks it.
  opened_ = true;
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return;
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return;
  }
  device_ = device;
  context_ = context;
  sources_.resize(kVoices);
  alGenSources(kVoices, sources_.data());
  alGenSources(1, &music_);
  alSourcei(music_, AL_LOOPING, AL_TRUE);
  ApplyVolumes();
}

void AlMixer::SetVolumes(float music, float effects) {
  musicVolume_ = std::clamp(music, 0.0f, 1.0f);
  effectsVolume_ = std::clamp(effects, 0.0f, 1.0f);
  if (context_) ApplyVolumes();
}

void AlMixer::ApplyVolumes() {
  // Music at 0.5 gets a gain of 0.11, while effects at 0.5 get 0.5.
  alSourcef(music_, AL_GAIN, kMusicGain * musicVolume_);
  for (ALuint source : sources_) alSourcef(source, AL_GAIN, effectsVolume_);
}

bool AlMixer::PrepareNext() {
  if (!opened_) {
    Open();
    for (const std::string& clip : early_) Play(clip);
    early_.clear();
    return Ready();
  }
  if (!context_) return false;
  if (musicWanted_ && musicBuffer_ == 0) {
    StartMusic();
    return true;
  }
  for (const std::string& name : ClipNames()) {
    if (buffers_.count(name) == 0) {
      Prepare(name);
      return true;
    }
  }
  return false;
}

void AlMixer::Prepare(const std::string& clip) {
  const std::vector<int16_t> pcm = Synthesize(clip, kSampleRate);
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  // The size is in bytes, two per sample. OpenAL copies the data, so pcm may go when this returns.
  alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), kSampleRate);
  buffers_[clip] = buffer;
}

void AlMixer::PlayMusic() { musicWanted_ = true; }

// The loop is made at the first frame that asks for it, then plays while sound is on.
void AlMixer::StartMusic() {
  if (musicBuffer_ == 0) {
    const std::vector<int16_t> pcm = SynthesizeMusic(kSampleRate);
    alGenBuffers(1, &musicBuffer_);
    alBufferData(musicBuffer_, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), kSampleRate);
    alSourcei(music_, AL_BUFFER, static_cast<ALint>(musicBuffer_));
  }
  // When muted, the finished buffer stays attached and SetMuted(false) starts it.
  if (!muted_) alSourcePlay(music_);
}

AlMixer::~AlMixer() {
  // Open stores the context only on success, so without one there is nothing to release. Sources
  // go before buffers, because OpenAL refuses to delete a buffer still attached to a source.
  if (!context_) return;
  alDeleteSources(1, &music_);
  if (musicBuffer_) alDeleteBuffers(1, &musicBuffer_);
  alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
  for (auto& [name, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void AlMixer::Play(const std::string& clip) {
  if (!opened_) {
    early_.push_back(clip);
    return;
  }
  const std::vector<std::string>& names = ClipNames();
  // The name is checked before Prepare because Synthesize throws on an unknown clip.
  if (!context_ || muted_ || std::find(names.begin(), names.end(), clip) == names.end()) return;
  if (buffers_.count(clip) == 0) Prepare(clip);
  const auto buffer = buffers_.find(clip);
  for (ALuint source : sources_) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // A paused source counts as taken, or its sound could not resume. If all twelve are taken, the
    // clip is dropped.
    if (state == AL_PLAYING || state == AL_PAUSED) continue;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer->second));
    alSourcePlay(source);
    return;
  }
}

void AlMixer::SetMuted(bool muted) {
  if (muted == muted_) return;  // playing the music again would start it over
  muted_ = muted;
  if (!context_) return;
  if (muted) {
    // One at a time: the browser's OpenAL takes alSourceStopv's list wrongly
    // and throws instead of stopping anything.
    for (ALuint source : sources_) alSourceStop(source);
    alSourceStop(music_);
  } else if (musicBuffer_) {
    alSourcePlay(music_);
  }
}

int AlMixer::Playing() const {
  if (!context_) return 0;
  int playing = 0;
  for (ALuint source : sources_) playing += IsPlaying(source) ? 1 : 0;
  return playing + (IsPlaying(music_) ? 1 : 0);
}

void AlMixer::SetPaused(bool paused) {
  if (!context_) return;
  std::vector<ALuint> all = sources_;
  all.push_back(music_);
  for (ALuint source : all) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // Sources that are stopped or never started match neither test, so resuming does not replay
    // finished sounds.
    if (paused && state == AL_PLAYING) alSourcePause(source);
    if (!paused && state == AL_PAUSED) alSourcePlay(source);
  }
}

}  // namespace rookery::audio
