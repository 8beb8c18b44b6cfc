#pragma once
// The app's sound effects by name and a small music facility. Each clip entry gets its own audio
// source when the manager wakes; effects go through the mixer's sound-effects group, music through its
// music group, and the whole mix can be muted while an advertisement plays. Effects play only while
// the player's sound setting is on.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"

namespace gridlark {

enum class E_AudioClipType : int32_t {
    none = 0,
    sfx_action_undo_button = 1,
    sfx_action_erase_button = 2,
    sfx_action_note_button = 3,
    sfx_action_hint_button = 4,
    sfx_action_bomb_button = 5,
    sfx_tap_button = 6,
    sfx_board_completed = 7,
    sfx_number_tap = 8,
    sfx_game_won = 9,
    sfx_game_lost = 10,
    sfx_coin_hit_ui = 11,
    sfx_special_dialog_open = 12,
    sfx_medal_won_flying = 13,
    sfx_medal_won_tinkle = 14,
    sfx_reward = 15,
    sfx_paper_plane_move = 16,
    sfx_firecracker = 17,
    sfx_scribble = 18,
};
// The packaged clip's name, its file name in assets/audio ("sfx_reward"): the value name, except that
// the offer dialog's clip is "sfx_offer_dialog_open"; empty for others.
std::string_view AudioClipName(E_AudioClipType p_type);

enum class E_MusicClipType : int32_t { none = 0 };
enum class E_FadeType : int32_t { FadeIn = 0, FadeOut = 1 };

struct BaseSoundData {
    std::string clip;  // the clip's name in the mixer
    bool loop = false;
    float volume = 1;
    platform::AudioSourceId source = 0;  // made when the manager wakes
};
struct SoundData : BaseSoundData {
    E_AudioClipType clipType = E_AudioClipType::none;
};
struct MusicData : BaseSoundData {
    E_MusicClipType clipType = E_MusicClipType::none;
};

class AudioManager final : public platform::Component {
  public:
    static inline AudioManager* Instance = nullptr;

    // Set with the scene. The mixer is made (a sound device, or silence) when none is set.
    std::shared_ptr<platform::AudioBackend> mixer;
    std::vector<MusicData> musicList;
    std::vector<SoundData> soundsList;
    bool isMusicAllowed = false;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // With p_stopWhilePlaying a sound already playing plays on instead of starting again.
    void PlaySound(E_AudioClipType p_audioClipType, bool p_stopWhilePlaying = false);
    void StopSound(E_AudioClipType p_audioClipType);
    void SwitchSFXBehaviour();
    void PlayMusic(E_MusicClipType p_musicClipType);
    void StopMusic(E_MusicClipType p_musicClipType);
    void FadeMusic(E_FadeType p_fadeType, E_MusicClipType p_musicClipType, float p_fadeDuration);
    void SwitchMusicBehaviour();
    // True: the master volume ("MasterVolume") at -80 dB, silence; false: 0 dB.
    void MuteMasterAudio(bool p_state);

  private:
    static bool SoundsAllowed();
    SoundData* FindSound(E_AudioClipType p_type);
    MusicData* FindMusic(E_MusicClipType p_type);
    void FadeSound(BaseSoundData& p_sound, E_FadeType p_fadeType, float p_duration);

    platform::GameObject* _musicGroup = nullptr;
    platform::GameObject* _soundsGroup = nullptr;
    E_MusicClipType _lastMusicPlaying = E_MusicClipType::none;
};

// One entry per clip type and the music loop, each named after its file in assets/audio.
std::vector<SoundData> DefaultSoundsList();
std::vector<MusicData> DefaultMusicList();
// The manager on its own object, with the packaged clips loaded into the mixer (made when null).
AudioManager* BuildAudioManager(platform::GameObject* p_parent,
                                std::shared_ptr<platform::AudioBackend> p_mixer = nullptr);

}  // namespace gridlark
