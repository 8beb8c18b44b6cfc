/*
 * Stands in for a sound device by keeping one Voice record per source id and a log of started
 * clips. LoadClip stores a playing time per clip, StartVoice copies it into the voice, and
 * AdvanceVoices, reached through Update, counts it down. A time of 0 means that the voice plays
 * until it is stopped.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace gridlark::platform {
namespace {

// The playing time of a WAV file, or 0 when it is not one that SDL reads.
float WavSeconds(const std::filesystem::path& file) {
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &format, &buffer, &length)) return 0;
    // Only the byte count is needed, so the samples are released at once.
    SDL_FreeWAV(buffer);
    const int frameBytes = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
    // For 16-bit stereo at 44100 Hz a frame is 4 bytes, so 176400 bytes are 44100 frames, or 1
    // second.
    return frameBytes > 0 && format.freq > 0 ? static_cast<float>(length) / frameBytes / format.freq : 0;
}

}  // namespace

bool SilentAudioBackend::LoadClip(const std::string& name, const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        Log::Warningf("[Audio] clip file missing: {}", file.string());
        return false;
    }
    _clipSeconds[name] = file.extension() == ".wav" ? WavSeconds(file) : 0;
    return true;
}

std::vector<std::string> SilentAudioBackend::playedClips() const {
    std::vector<std::string> clips;
    for (const Played& p : _played) clips.push_back(p.clip);
    return clips;
}

SilentAudioBackend::Voice& SilentAudioBackend::VoiceOf(AudioSourceId id) {
    // Voices appear on first use. Growing the list may move it, so a returned reference must not
    // be held across another call; ids must be at least 1.
    if (_voices.size() < static_cast<size_t>(id)) _voices.resize(static_cast<size_t>(id));
    return _voices[static_cast<size_t>(id) - 1];
}

float SilentAudioBackend::VoiceGain(AudioSourceId id) const {
    return id >= 1 && static_cast<size_t>(id) <= _voices.size() ? _voices[static_cast<size_t>(id) - 1].gain
                                                                : 0;
}

void SilentAudioBackend::StartVoice(AudioSourceId id, const Source& source, float gain) {
    Voice& voice = VoiceOf(id);
    voice.playing = true;
    // A loop gets 0 so that the countdown skips it.
    voice.remaining = source.loop ? 0 : _clipSeconds[source.clip];
    voice.gain = gain;
    _played.push_back({source.clip, source.group, gain});
}

void SilentAudioBackend::StopVoice(AudioSourceId id) {
    Voice& voice = VoiceOf(id);
    // Only a stop that ends a playing voice is counted, including one made at the end of a fade.
    if (voice.playing) ++_stops;
    voice.playing = false;
}

void SilentAudioBackend::SetVoiceGain(AudioSourceId id, float gain) { VoiceOf(id).gain = gain; }

bool SilentAudioBackend::IsVoicePlaying(AudioSourceId id) const {
    return static_cast<size_t>(id) <= _voices.size() && _voices[static_cast<size_t>(id) - 1].playing;
}

void SilentAudioBackend::AdvanceVoices(float deltaSeconds) {
    for (Voice& voice : _voices) {
        if (!voice.playing || voice.remaining <= 0) continue;
        // A 1 s clip with steps of 0.4 s goes to 0.6, 0.2 and -0.2, and ends on the third step.
        voice.remaining -= deltaSeconds;
        if (voice.remaining <= 0) voice.playing = false;
    }
}

}  // namespace gridlark::platform
