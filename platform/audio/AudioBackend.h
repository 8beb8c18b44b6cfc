#pragma once
// Sound output: clips loaded by name, one audio source per clip entry, two mixer groups (music and
// sound effects) and a master volume in decibels. Fades run on the frame clock through Update.
// The bookkeeping lives here; a backend only starts, stops and sets the gain of its voices.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace gridlark::platform {

enum class E_AudioGroup : int32_t { Music = 0, SoundEffects = 1 };

using AudioSourceId = int32_t;  // 0 is never a source

// The quietest level of the mixer: at or below it the output is silent.
constexpr float kSilenceDecibels = -80;
float DecibelsToGain(float decibels);
float GainToDecibels(float gain);

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Loads a clip under a name (replacing one of the same name); false, with a log line, when the file
    // cannot be read.
    virtual bool LoadClip(const std::string& name, const std::filesystem::path& file) = 0;
    virtual bool HasClip(const std::string& name) const = 0;
    // Loads every .wav and .ogg of a folder under its file name without extension; returns how many.
    size_t LoadClipFolder(const std::filesystem::path& folder);

    // A source plays one clip. A source of a clip that is not loaded exists but plays nothing.
    AudioSourceId CreateSource(const std::string& clip, E_AudioGroup group, bool loop, float volume);
    void Play(AudioSourceId source);  // from the beginning; cancels a running fade
    void Stop(AudioSourceId source);  // cancels a running fade
    bool IsPlaying(AudioSourceId source) const;
    void SetVolume(AudioSourceId source, float volume);  // 0..1; cancels a running fade
    float Volume(AudioSourceId source) const;
    // Moves the volume linearly to the target over the duration; stops the source at the end when asked.
    void FadeTo(AudioSourceId source, float volume, float seconds, bool stopAtEnd);
    bool IsFading(AudioSourceId source) const;
    bool AnyFading() const;

    // Mixer parameters: the master volume ("MasterVolume") and a gain per group, in decibels.
    void SetMasterVolumeDb(float decibels);
    float MasterVolumeDb() const { return _masterDb; }
    void SetGroupVolumeDb(E_AudioGroup group, float decibels);
    float GroupVolumeDb(E_AudioGroup group) const { return _groupDb[static_cast<size_t>(group)]; }

    // Advances fades and ends finished voices; called once per frame with unscaled time.
    void Update(float deltaSeconds);

    // The gain a source is heard at: its volume times its group's and the master's gain.
    float EffectiveGain(AudioSourceId source) const;

  protected:
    struct Source {
        std::string clip;
        E_AudioGroup group = E_AudioGroup::SoundEffects;
        bool loop = false;
        float volume = 1;
        bool fading = false, stopAtFadeEnd = false;
        float fadeFrom = 0, fadeTo = 0, fadeSeconds = 0, fadeElapsed = 0;
    };
    const Source* Find(AudioSourceId source) const;
    const std::vector<Source>& sources() const { return _sources; }

    // Voices: index = source id - 1.
    virtual void StartVoice(AudioSourceId id, const Source& source, float gain) = 0;
    virtual void StopVoice(AudioSourceId id) = 0;
    virtual void SetVoiceGain(AudioSourceId id, float gain) = 0;
    virtual bool IsVoicePlaying(AudioSourceId id) const = 0;
    virtual void AdvanceVoices(float deltaSeconds) {}

  private:
    Source* FindMutable(AudioSourceId source);
    void ApplyGains();

    std::vector<Source> _sources;
    float _masterDb = 0;
    float _groupDb[2] = {0, 0};
};

// The SDL_mixer backend; it opens the sound device in the background and stays silent (logged) when
// there is none.
std::unique_ptr<AudioBackend> MakeAudioBackend();

}  // namespace gridlark::platform
