/*
 * Plays sources on SDL_mixer channels, where source id n uses channel n - 1. Open starts a thread
 * that opens the device, sets the channel count and then raises _ready; until then the voice
 * methods return without touching the mixer. LoadClip only checks the header and remembers the
 * path, and StartVoice has the samples decoded on the first play. Apart from that opening step,
 * the clips and channels are used without a lock, so calls belong on one thread.
 */
#include "platform/audio/SdlMixerAudioBackend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <string_view>

#include "platform/core/Log.h"

namespace gridlark::platform {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 1024;
constexpr int kChannelStep = 16;  // mixing channels are added in steps as sources are made

// A WAV ("RIFF" .... "WAVE") or Ogg ("OggS") file by its first bytes.
bool IsSoundFile(const std::filesystem::path& file) {
    std::array<char, 12> head{};
    std::ifstream in(file, std::ios::binary);
    // A file that does not open or holds fewer than twelve bytes fails here.
    if (!in.read(head.data(), head.size())) return false;
    const std::string_view text(head.data(), head.size());
    // Bytes 4 to 7 of a RIFF file hold a size and are not compared; substr(8) is exactly the last
    // four bytes read.
    return (text.starts_with("RIFF") && text.substr(8) == "WAVE") || text.starts_with("OggS");
}

int MixVolume(float gain) {
    // A gain of 0.5 becomes 64 of SDL_mixer's 128 steps. Gains above 1 are cut to 128, so a boost
    // in decibels can only make up for a lower volume elsewhere in the product.
    return std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

}  // namespace

bool SdlMixerAudioBackend::OpenMixerDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warningf("[Audio] audio subsystem unavailable: {}", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        Log::Warningf("[Audio] audio device did not open: {}", Mix_GetError());
        // A failed opening undoes its own steps, because the destructor shuts the mixer down only
        // when the device was opened.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open(DeviceOpener p_openDevice) {
    auto backend = std::unique_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend());
    // The thread holds a plain pointer to the backend, which stays valid because the destructor
    // joins the thread first. An opener that returns true must have opened both the mixer and
    // SDL's audio subsystem, since the destructor closes both.
    backend->_opening = std::thread([self = backend.get(), open = std::move(p_openDevice)] {
        if (open()) {
            self->_channels = Mix_AllocateChannels(kChannelStep);
            self->_ready.store(true, std::memory_order_release);
        } else {
            Log::Warning("[Audio] no audio device: sounds are silent");
        }
        SDL_TLSCleanup();  // SDL's per-thread error text; a thread SDL did not start must free it
    });
    return backend;
}

bool SdlMixerAudioBackend::WaitUntilOpened() {
    if (_opening.joinable()) _opening.join();
    return Ready();
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    if (!WaitUntilOpened()) return;
    // The order matters: channels stop before the chunks they read are freed, and the chunks are
    // freed while the mixer is still open.
    Mix_HaltChannel(-1);
    _clips.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudioBackend::LoadClip(const std::string& name, const std::filesystem::path& file) {
    if (!IsSoundFile(file)) {
        Log::Warningf("[Audio] could not load clip {}: not a WAV or Ogg file", file.string());
        return false;
    }
    // A source playing the old chunk must not outlive it (a chunk exists only once the device is open).
    if (auto old = _clips.find(name); old != _clips.end() && old->second.chunk) {
        for (int channel = 0; channel < _channels; ++channel) {
            if (Mix_GetChunk(channel) == old->second.chunk.get()) Mix_HaltChannel(channel);
        }
    }
    _clips[name] = Clip{file, nullptr};
    return true;
}

bool SdlMixerAudioBackend::IsDecoded(const std::string& name) const {
    const auto clip = _clips.find(name);
    return clip != _clips.end() && clip->second.chunk;
}

Mix_Chunk* SdlMixerAudioBackend::Decoded(const std::string& name) {
    const auto clip = _clips.find(name);
    if (clip == _clips.end()) return nullptr;
    if (!clip->second.chunk) {
        clip->second.chunk.reset(Mix_LoadWAV(clip->second.file.string().c_str()));  // WAV and Ogg alike
        if (!clip->second.chunk) {
            Log::Warningf("[Audio] could not load clip {}: {}", clip->second.file.string(), Mix_GetError());
            // Once the entry is gone HasClip is false, so later plays end in Play and the warning
            // is not repeated until the clip is loaded again.
            _clips.erase(clip);
            return nullptr;
        }
    }
    return clip->second.chunk.get();
}

void SdlMixerAudioBackend::StartVoice(AudioSourceId id, const Source& source, float gain) {
    if (!Ready()) return;
    Mix_Chunk* chunk = Decoded(source.clip);
    if (!chunk) return;
    const int channel = id - 1;
    // Grows to the next multiple of the step: source 17 needs channel 16, and (16 / 16 + 1) * 16
    // gives 32 channels.
    if (channel >= _channels) _channels = Mix_AllocateChannels((channel / kChannelStep + 1) * kChannelStep);
    Mix_Volume(channel, MixVolume(gain));
    if (Mix_PlayChannel(channel, chunk, source.loop ? -1 : 0) < 0) {
        Log::Warningf("[Audio] could not play {}: {}", source.clip, Mix_GetError());
    }
}

void SdlMixerAudioBackend::StopVoice(AudioSourceId id) {
    if (Ready() && id - 1 < _channels) Mix_HaltChannel(id - 1);
}

void SdlMixerAudioBackend::SetVoiceGain(AudioSourceId id, float gain) {
    // A gain for a channel not yet allocated can be dropped, because StartVoice sets the volume
    // itself before playing.
    if (Ready() && id - 1 < _channels) Mix_Volume(id - 1, MixVolume(gain));
}

bool SdlMixerAudioBackend::IsVoicePlaying(AudioSourceId id) const {
    return Ready() && id - 1 < _channels && Mix_Playing(id - 1) != 0;
}

}  // namespace gridlark::platform
