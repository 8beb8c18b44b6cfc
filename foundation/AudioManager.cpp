/*
 * Gives each sound and music entry its own mixer source, then plays, stops and fades those sources
 * by clip type. BuildAudioManager fills the mixer and both lists before Awake turns the entries
 * into sources, and later calls look an entry up in those lists. Effects ask the player's setting
 * on each call, while music obeys the isMusicAllowed flag. Update has to keep running for the
 * mixer to advance its fades.
 */
#include "foundation/AudioManager.h"

#include <array>
#include <utility>

#include "foundation/DataManager.h"
#include "foundation/SettingsSO.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Paths.h"

namespace gridlark {

using namespace platform;

// The table is indexed by the enum's value, so its order must match E_AudioClipType: sfx_reward is
// 15 and its name stands at index 15.
std::string_view AudioClipName(E_AudioClipType p_type) {
    static constexpr std::array<std::string_view, 19> kNames{
        "none",
        "sfx_action_undo_button",
        "sfx_action_erase_button",
        "sfx_action_note_button",
        "sfx_action_hint_button",
        "sfx_action_bomb_button",
        "sfx_tap_button",
        "sfx_board_completed",
        "sfx_number_tap",
        "sfx_game_won",
        "sfx_game_lost",
        "sfx_coin_hit_ui",
        "sfx_offer_dialog_open",
        "sfx_medal_won_flying",
        "sfx_medal_won_tinkle",
        "sfx_reward",
        "sfx_paper_plane_move",
        "sfx_firecracker",
        "sfx_scribble",
    };
    // A negative value becomes a huge size_t here, so the one upper-bound test below turns it away
    // too.
    const auto index = static_cast<size_t>(p_type);
    return p_type != E_AudioClipType::none && index < kNames.size() ? kNames[index] : std::string_view{};
}

// The lists must be complete by now, because an entry added later has no source and FindSound or
// FindMusic then reports it as absent.
void AudioManager::Awake() {
    Instance = this;
    if (!mixer) mixer = MakeAudioBackend();
    _musicGroup = GameObject::Create("MUSIC_LIST", gameObject());
    for (MusicData& music : musicList) {
        music.source = mixer->CreateSource(music.clip, E_AudioGroup::Music, music.loop, music.volume);
    }
    _soundsGroup = GameObject::Create("SOUND_LIST", gameObject());
    for (SoundData& sound : soundsList) {
        sound.source = mixer->CreateSource(sound.clip, E_AudioGroup::SoundEffects, sound.loop, sound.volume);
    }
}

void AudioManager::OnDestroy() {
    // Another manager may have taken over Instance since, and its pointer must survive this one's
    // end.
    if (Instance == this) Instance = nullptr;
}

void AudioManager::Update() {
    // Unscaled time keeps fades at their real length when game time is slowed or paused.
    mixer->Update(Time::unscaledDeltaTime());
    if (mixer->AnyFading()) platform::Engine::Current().RequestFrame();  // a fade moves every frame
}

bool AudioManager::SoundsAllowed() {
    // Before the stores exist the setting's default (on) holds.
    const SettingsSO* settings = DataManager::Instance ? DataManager::Settings() : nullptr;
    return !settings || settings->AllowSFX();
}

// The first entry of a type decides: if it has no source the result is null, even if a later
// duplicate has one.
SoundData* AudioManager::FindSound(E_AudioClipType p_type) {
    for (SoundData& sound : soundsList) {
        if (sound.clipType == p_type) return sound.source ? &sound : nullptr;
    }
    return nullptr;
}

MusicData* AudioManager::FindMusic(E_MusicClipType p_type) {
    for (MusicData& music : musicList) {
        if (music.clipType == p_type) return music.source ? &music : nullptr;
    }
    return nullptr;
}

void AudioManager::PlaySound(E_AudioClipType p_audioClipType, bool p_stopWhilePlaying) {
    if (!SoundsAllowed()) return;
    SoundData* sound = FindSound(p_audioClipType);
    if (!sound) return;
    if (p_stopWhilePlaying && mixer->IsPlaying(sound->source)) return;
    mixer->Play(sound->source);
}

void AudioManager::StopSound(E_AudioClipType p_audioClipType) {
    // With effects off there is nothing to do here, as SwitchSFXBehaviour stops the sources when
    // it turns them off.
    if (!SoundsAllowed()) return;
    if (SoundData* sound = FindSound(p_audioClipType)) mixer->Stop(sound->source);
}

void AudioManager::SwitchSFXBehaviour() {
    if (!DataManager::Instance || !DataManager::Settings()) return;
    DataManager::Settings()->SwitchSoundEffects();
    // The setting has just been flipped, so this reads the new state; only a switch to off has to
    // silence what is playing.
    if (DataManager::Settings()->AllowSFX()) return;
    for (SoundData& sound : soundsList) {
        if (sound.source) mixer->Stop(sound.source);
    }
}

// Uses the source unchecked, so callers pass an entry from FindMusic, which returns only entries
// that have one.
void AudioManager::FadeSound(BaseSoundData& p_sound, E_FadeType p_fadeType, float p_duration) {
    if (p_fadeType == E_FadeType::FadeIn) {
        // Volume goes to 0 before Play so that the clip is not heard at its old level for a
        // moment.
        mixer->SetVolume(p_sound.source, 0);
        mixer->Play(p_sound.source);
        mixer->FadeTo(p_sound.source, p_sound.volume, p_duration, false);
    } else {
        mixer->FadeTo(p_sound.source, 0, p_duration, true);
    }
}

void AudioManager::PlayMusic(E_MusicClipType p_musicClipType) {
    if (!isMusicAllowed) return;
    _lastMusicPlaying = p_musicClipType;
    if (MusicData* music = FindMusic(p_musicClipType)) {
        // An earlier fade may have left the source at 0, so the entry's own volume is put back
        // before playing.
        mixer->SetVolume(music->source, music->volume);
        mixer->Play(music->source);
    }
}

void AudioManager::StopMusic(E_MusicClipType p_musicClipType) {
    if (!isMusicAllowed) return;
    if (MusicData* music = FindMusic(p_musicClipType)) mixer->Stop(music->source);
}

// A fade out ignores p_fadeDuration: asked for 5 seconds, it still takes 1.
void AudioManager::FadeMusic(E_FadeType p_fadeType, E_MusicClipType p_musicClipType, float p_fadeDuration) {
    if (!isMusicAllowed) return;
    // Only a fade in changes the remembered clip, so music that was faded out can still be brought
    // back by SwitchMusicBehaviour.
    if (p_fadeType == E_FadeType::FadeIn) _lastMusicPlaying = p_musicClipType;
    MusicData* music = FindMusic(p_musicClipType);
    if (!music) return;
    // Music always fades out over one second.
    FadeSound(*music, p_fadeType, p_fadeType == E_FadeType::FadeIn ? p_fadeDuration : 1.0f);
}

void AudioManager::SwitchMusicBehaviour() {
    const bool wasAllowed = isMusicAllowed;
    // The flag flips before FadeMusic is called, which would return at once while music is
    // disallowed. For the same reason the other branch stops the sources directly instead of
    // through StopMusic.
    isMusicAllowed = !isMusicAllowed;
    if (wasAllowed) {
        for (MusicData& music : musicList) {
            if (music.source) mixer->Stop(music.source);
        }
    } else {
        FadeMusic(E_FadeType::FadeIn, _lastMusicPlaying, 2);
    }
}

void AudioManager::MuteMasterAudio(bool p_state) { mixer->SetMasterVolumeDb(p_state ? kSilenceDecibels : 0); }

std::vector<SoundData> DefaultSoundsList() {
    std::vector<SoundData> sounds;
    // Starts at 1 to skip none and ends at sfx_scribble, giving 18 entries. A clip type added
    // after it needs this bound and the name table extended.
    for (int32_t type = 1; type <= static_cast<int32_t>(E_AudioClipType::sfx_scribble); ++type) {
        SoundData sound;
        sound.clipType = static_cast<E_AudioClipType>(type);
        sound.clip = std::string(AudioClipName(sound.clipType));
        sound.volume = sound.clipType == E_AudioClipType::sfx_number_tap ? 0.7f : 1.0f;
        sounds.push_back(std::move(sound));
    }
    return sounds;
}

// clipType stays none, the enum's only value and also the initial _lastMusicPlaying, so the first
// switch to allowed music finds this entry.
std::vector<MusicData> DefaultMusicList() {
    MusicData music;
    music.clip = "music_none";
    music.loop = true;
    music.volume = 0.5f;
    return {music};
}

AudioManager* BuildAudioManager(GameObject* p_parent, std::shared_ptr<AudioBackend> p_mixer) {
    GameObject* object = GameObject::Create("AudioManager", p_parent);
    // Awake reads the mixer and the lists, so the object stays inactive until all three are set;
    // activating it below lets Awake run on complete data.
    object->SetActive(false);
    auto* manager = object->AddComponent<AudioManager>();
    manager->mixer = p_mixer ? std::move(p_mixer) : MakeAudioBackend();
    manager->mixer->LoadClipFolder(Paths::AssetsFolder() / "audio");
    manager->soundsList = DefaultSoundsList();
    manager->musicList = DefaultMusicList();
    object->SetActive(true);
    return manager;
}

}  // namespace gridlark
