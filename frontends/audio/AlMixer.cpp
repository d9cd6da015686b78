#include "AlMixer.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "frontends/audio/Synth.h"

namespace rookery::audio {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kVoices = 12;

}  // namespace

AlMixer::AlMixer() {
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
}

bool AlMixer::PrepareNext() {
  if (!context_) return false;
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
  alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), kSampleRate);
  buffers_[clip] = buffer;
}

AlMixer::~AlMixer() {
  if (!context_) return;
  alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
  for (auto& [name, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void AlMixer::Play(const std::string& clip) {
  const std::vector<std::string>& names = ClipNames();
  if (!context_ || muted_ || std::find(names.begin(), names.end(), clip) == names.end()) return;
  if (buffers_.count(clip) == 0) Prepare(clip);
  const auto buffer = buffers_.find(clip);
  for (ALuint source : sources_) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING || state == AL_PAUSED) continue;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer->second));
    alSourcePlay(source);
    return;
  }
}

void AlMixer::SetMuted(bool muted) {
  muted_ = muted;
  if (muted && context_) alSourceStopv(static_cast<ALsizei>(sources_.size()), sources_.data());
}

void AlMixer::SetPaused(bool paused) {
  if (!context_) return;
  for (ALuint source : sources_) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(source);
    if (!paused && state == AL_PAUSED) alSourcePlay(source);
  }
}

}  // namespace rookery::audio
