#include "platform/audio/SdlMixerAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace gridlark::platform {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 1024;
constexpr int kChannelStep = 16;  // mixing channels are added in steps as sources are made

int MixVolume(float gain) {
    return std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warningf("[Audio] audio subsystem unavailable: {}", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        Log::Warningf("[Audio] audio device did not open: {}", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto backend = std::unique_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend());
    backend->_channels = Mix_AllocateChannels(kChannelStep);
    return backend;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    Mix_HaltChannel(-1);
    _clips.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudioBackend::LoadClip(const std::string& name, const std::filesystem::path& file) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());  // reads WAV and OGG alike
    if (!chunk) {
        Log::Warningf("[Audio] could not load clip {}: {}", file.string(), Mix_GetError());
        return false;
    }
    // A source playing the old chunk must not outlive it.
    if (auto old = _clips.find(name); old != _clips.end()) {
        for (int channel = 0; channel < _channels; ++channel) {
            if (Mix_GetChunk(channel) == old->second.get()) Mix_HaltChannel(channel);
        }
    }
    _clips[name].reset(chunk);
    return true;
}

void SdlMixerAudioBackend::StartVoice(AudioSourceId id, const Source& source, float gain) {
    const int channel = id - 1;
    if (channel >= _channels) _channels = Mix_AllocateChannels((channel / kChannelStep + 1) * kChannelStep);
    Mix_Volume(channel, MixVolume(gain));
    if (Mix_PlayChannel(channel, _clips.at(source.clip).get(), source.loop ? -1 : 0) < 0) {
        Log::Warningf("[Audio] could not play {}: {}", source.clip, Mix_GetError());
    }
}

void SdlMixerAudioBackend::StopVoice(AudioSourceId id) {
    if (id - 1 < _channels) Mix_HaltChannel(id - 1);
}

void SdlMixerAudioBackend::SetVoiceGain(AudioSourceId id, float gain) {
    if (id - 1 < _channels) Mix_Volume(id - 1, MixVolume(gain));
}

bool SdlMixerAudioBackend::IsVoicePlaying(AudioSourceId id) const {
    return id - 1 < _channels && Mix_Playing(id - 1) != 0;
}

}  // namespace gridlark::platform
