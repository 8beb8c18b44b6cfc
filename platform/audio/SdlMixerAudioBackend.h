#pragma once
// Sound through SDL_mixer: a clip is decoded into memory (short effects and a short music loop) when it
// first plays, so a launch reads no sound it does not play; every source owns one mixing channel, so
// music and effects mix alike and each keeps its own volume.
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

    // Checks that the file is a WAV or an Ogg file; decoding waits for the clip's first play.
    bool LoadClip(const std::string& name, const std::filesystem::path& file) override;
    bool HasClip(const std::string& name) const override { return _clips.contains(name); }
    // Whether the clip has played once and is held decoded.
    bool IsDecoded(const std::string& name) const;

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
    struct Clip {
        std::filesystem::path file;
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
    };
    // The clip's samples, decoded now if they were not yet; null (and forgotten, logged) when the file
    // does not decode.
    Mix_Chunk* Decoded(const std::string& name);

    std::map<std::string, Clip> _clips;
    int _channels = 0;
};

}  // namespace gridlark::platform
