/*
 * Keeps the sources with their volumes and fades, and turns changes to them into calls on the
 * virtual voice methods that a derived backend supplies. A call looks the source up by id, changes
 * its record and passes on the gain from EffectiveGain, which combines source, group and master
 * levels. Update has to run every frame, since it moves fades and voice time forward. An id that
 * names no source is ignored or answered with zero, false or null.
 */
#include "platform/audio/AudioBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/SdlMixerAudioBackend.h"
#include "platform/core/Log.h"

namespace gridlark::platform {

// Twenty decibels are a factor of ten in amplitude: -20 gives 0.1, 0 gives 1, and input above 20
// is capped at a gain of 10.
float DecibelsToGain(float decibels) {
    if (!(decibels > kSilenceDecibels)) return 0;  // also for NaN
    return std::pow(10.0f, std::min(decibels, 20.0f) / 20.0f);
}

float GainToDecibels(float gain) {
    // The threshold lies a hair above the floor because DecibelsToGain returns 0 at the floor
    // itself. Zero, negative and NaN gains fail the comparison too, so log10 sees only positive
    // values.
    if (!(gain > DecibelsToGain(kSilenceDecibels + 0.001f))) return kSilenceDecibels;
    return 20.0f * std::log10(gain);
}

size_t AudioBackend::LoadClipFolder(const std::filesystem::path& folder) {
    std::error_code error;
    size_t loaded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const auto extension = entry.path().extension();
        if (extension != ".wav" && extension != ".ogg") continue;
        if (LoadClip(entry.path().stem().string(), entry.path())) ++loaded;
    }
    if (error) Log::Warningf("[Audio] cannot read the clip folder {}: {}", folder.string(), error.message());
    return loaded;
}

AudioSourceId AudioBackend::CreateSource(const std::string& clip, E_AudioGroup group, bool loop,
                                         float volume) {
    // Sources are only appended, so an id stays valid for the backend's life; the first is 1 and
    // sits at index 0. Appending may move the list, so a pointer from Find must not be kept across
    // this call.
    _sources.push_back(Source{clip, group, loop, std::clamp(volume, 0.0f, 1.0f)});
    return static_cast<AudioSourceId>(_sources.size());
}

const AudioBackend::Source* AudioBackend::Find(AudioSourceId source) const {
    if (source < 1 || static_cast<size_t>(source) > _sources.size()) return nullptr;
    return &_sources[static_cast<size_t>(source) - 1];
}

AudioBackend::Source* AudioBackend::FindMutable(AudioSourceId source) {
    return const_cast<Source*>(Find(source));
}

void AudioBackend::Play(AudioSourceId id) {
    Source* source = FindMutable(id);
    if (!source) return;
    // The volume stays where the fade had brought it: after a fade to 0 the source plays silently
    // until SetVolume or another fade raises it.
    source->fading = false;
    if (HasClip(source->clip)) StartVoice(id, *source, EffectiveGain(id));
}

void AudioBackend::Stop(AudioSourceId id) {
    Source* source = FindMutable(id);
    if (!source) return;
    source->fading = false;
    StopVoice(id);
}

bool AudioBackend::IsPlaying(AudioSourceId id) const { return Find(id) && IsVoicePlaying(id); }

void AudioBackend::SetVolume(AudioSourceId id, float volume) {
    Source* source = FindMutable(id);
    if (!source) return;
    source->fading = false;
    source->volume = std::clamp(volume, 0.0f, 1.0f);
    SetVoiceGain(id, EffectiveGain(id));
}

float AudioBackend::Volume(AudioSourceId id) const {
    const Source* source = Find(id);
    return source ? source->volume : 0;
}

void AudioBackend::FadeTo(AudioSourceId id, float volume, float seconds, bool stopAtEnd) {
    Source* source = FindMutable(id);
    if (!source) return;
    source->fading = true;
    source->stopAtFadeEnd = stopAtEnd;
    source->fadeFrom = source->volume;
    source->fadeTo = std::clamp(volume, 0.0f, 1.0f);
    source->fadeSeconds = std::max(seconds, 0.0f);
    source->fadeElapsed = 0;
    // Without a duration the fade finishes inside this call: Update(0) takes t as 1, sets the
    // target and stops the voice if asked, while other sources gain no time.
    if (source->fadeSeconds == 0) Update(0);
}

bool AudioBackend::IsFading(AudioSourceId id) const {
    const Source* source = Find(id);
    return source && source->fading;
}

void AudioBackend::SetMasterVolumeDb(float decibels) {
    _masterDb = std::isnan(decibels) ? 0 : std::clamp(decibels, kSilenceDecibels, 20.0f);
    ApplyGains();
}

void AudioBackend::SetGroupVolumeDb(E_AudioGroup group, float decibels) {
    _groupDb[static_cast<size_t>(group)] =
        std::isnan(decibels) ? 0 : std::clamp(decibels, kSilenceDecibels, 20.0f);
    ApplyGains();
}

float AudioBackend::EffectiveGain(AudioSourceId id) const {
    const Source* source = Find(id);
    if (!source) return 0;
    // Volume 0.5 with the group at -20 dB and the master at 0 dB gives 0.5 * 0.1 * 1 = 0.05.
    return source->volume * DecibelsToGain(_groupDb[static_cast<size_t>(source->group)]) *
           DecibelsToGain(_masterDb);
}

void AudioBackend::ApplyGains() {
    for (size_t i = 0; i < _sources.size(); ++i) {
        const auto id = static_cast<AudioSourceId>(i + 1);
        SetVoiceGain(id, EffectiveGain(id));
    }
}

void AudioBackend::Update(float deltaSeconds) {
    AdvanceVoices(std::max(deltaSeconds, 0.0f));
    for (size_t i = 0; i < _sources.size(); ++i) {
        Source& source = _sources[i];
        if (!source.fading) continue;
        const auto id = static_cast<AudioSourceId>(i + 1);
        source.fadeElapsed += std::max(deltaSeconds, 0.0f);
        const float t =
            source.fadeSeconds > 0 ? std::min(source.fadeElapsed / source.fadeSeconds, 1.0f) : 1.0f;
        // Computed from the start value, not from the previous frame's volume: fading from 1 to 0
        // over 2 s, after 0.5 s t is 0.25 and the volume 0.75.
        source.volume = source.fadeFrom + (source.fadeTo - source.fadeFrom) * t;
        SetVoiceGain(id, EffectiveGain(id));
        if (t >= 1) {
            source.fading = false;
            if (source.stopAtFadeEnd) StopVoice(id);
        }
    }
}

bool AudioBackend::AnyFading() const {
    return std::any_of(_sources.begin(), _sources.end(), [](const Source& s) { return s.fading; });
}

std::unique_ptr<AudioBackend> MakeAudioBackend() { return SdlMixerAudioBackend::Open(); }

}  // namespace gridlark::platform
