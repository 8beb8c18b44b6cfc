#pragma once
// Sound through SDL_mixer: every clip is decoded into memory (short effects and a short music loop) and
// every source owns one mixing channel, so music and effects mix alike and each keeps its own volume.
#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace gridlark::platform {

class SdlMixerAudioBackend final : public AudioBackend {
  public:
    // Null when no audio device opens.
    static std::unique_ptr<SdlMixerAudioBackend> Open();
    ~SdlMixerAudioBackend() override;

    bool LoadClip(const std::string& name, const std::filesystem::path& file) override;
    bool HasClip(const std::string& name) const override { return _clips.contains(name); }

  protected:
    void StartVoice(AudioSourceId id, const Source& source, float gain) override;
    void StopVoice(AudioSourceId id) override;
    void SetVoiceGain(AudioSourceId id, float gain) override;
    bool IsVoicePlaying(AudioSourceId id) const override;

  private:
    SdlMixerAudioBackend() = default;
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> _clips;
    int _channels = 0;
};

}  // namespace gridlark::platform
