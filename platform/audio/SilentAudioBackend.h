#pragma once
// Plays nothing and records what it was asked to play: for tests and machines without a sound device.
// A clip with a known length (read from a WAV file, or given) ends by itself after that time of Update.
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace gridlark::platform {

class SilentAudioBackend final : public AudioBackend {
  public:
    struct Played {
        std::string clip;
        E_AudioGroup group;
        float gain;  // the effective gain when it started
        bool operator==(const Played&) const = default;
    };

    bool LoadClip(const std::string& name, const std::filesystem::path& file) override;
    bool HasClip(const std::string& name) const override { return _clipSeconds.contains(name); }
    // A clip without a file; 0 seconds plays until stopped.
    void AddClip(const std::string& name, float seconds) { _clipSeconds[name] = seconds; }

    const std::vector<Played>& played() const { return _played; }
    std::vector<std::string> playedClips() const;
    int stopCount() const { return _stops; }
    void ClearRecord() {
        _played.clear();
        _stops = 0;
    }
    float VoiceGain(AudioSourceId id) const;

  protected:
    void StartVoice(AudioSourceId id, const Source& source, float gain) override;
    void StopVoice(AudioSourceId id) override;
    void SetVoiceGain(AudioSourceId id, float gain) override;
    bool IsVoicePlaying(AudioSourceId id) const override;
    void AdvanceVoices(float deltaSeconds) override;

  private:
    struct Voice {
        bool playing = false;
        float remaining = 0;  // seconds; 0 with playing: until stopped
        float gain = 0;
    };
    Voice& VoiceOf(AudioSourceId id);

    std::map<std::string, float> _clipSeconds;
    std::vector<Voice> _voices;
    std::vector<Played> _played;
    int _stops = 0;
};

}  // namespace gridlark::platform
