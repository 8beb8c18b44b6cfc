#pragma once
// Sound through SDL_mixer: a clip is decoded into memory (short effects and a short music loop) when it
// first plays, so a launch reads no sound it does not play; every source owns one mixing channel, so
// music and effects mix alike and each keeps its own volume.
//
// Opening the sound device can take a tenth of a second or more (a machine without a sound card waits
// for the driver's device scan to wind down), so it opens on a thread of its own and the first frame
// never waits for it. A sound asked for before the device is ready is not played: the effects are short
// replies to taps, and one that came late would no longer fit what the player sees.
#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "platform/audio/AudioBackend.h"

namespace gridlark::platform {

class SdlMixerAudioBackend final : public AudioBackend {
  public:
    // Opens the device's mixer: true when it opened, false (logged) when there is no sound device.
    using DeviceOpener = std::function<bool()>;
    static bool OpenMixerDevice();

    // Starts opening the device on its own thread; until it is open every sound is silent.
    static std::unique_ptr<SdlMixerAudioBackend> Open(DeviceOpener p_openDevice = OpenMixerDevice);
    // Waits until the device opened or failed to; whether it is open.
    bool WaitUntilOpened();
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
    // False while the device opens and when none opened; a voice touches the mixer only when true.
    bool Ready() const { return _ready.load(std::memory_order_acquire); }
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
    int _channels = 0;  // written by the opening thread before _ready, then only by the game's thread
    std::atomic<bool> _ready = false;
    std::thread _opening;
};

}  // namespace gridlark::platform
