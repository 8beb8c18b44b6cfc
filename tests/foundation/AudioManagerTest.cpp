/*
 * Drives AudioManager against a SilentAudioBackend, which records the clips played and reports the
 * state of each source. The fixture starts the registry, builds the manager on that mixer and
 * clears the record, so a test sees just its own plays. Tests then play, stop, mute or fade, let
 * time pass with RunSeconds, and read the result from the mixer rather than from the manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/AudioManager.h"
#include "foundation/SettingsSO.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/GameObject.h"
#include "tests/foundation/FoundationFixture.h"

namespace gridlark {
namespace {

using platform::SilentAudioBackend;
using C = E_AudioClipType;

class AudioManagerTest : public testing::FoundationFixture {
  protected:
    AudioManagerTest() {
        StartRegistry();
        // The packaged clips, each ending after its own length.
        audio = BuildAudioManager(nullptr, mixer);
        // Drops anything recorded while the manager was built, since the tests compare whole lists
        // of played clips.
        mixer->ClearRecord();
    }
    std::vector<std::string> Played() const { return mixer->playedClips(); }
    // Looks up the source through the first entry of that type. A type without an entry also gives
    // false, so false alone does not prove that a sound was stopped.
    bool IsPlaying(C p_type) const {
        for (const SoundData& sound : audio->soundsList) {
            if (sound.clipType == p_type) return mixer->IsPlaying(sound.source);
        }
        return false;
    }
    platform::AudioSourceId MusicSource() const { return audio->musicList.front().source; }

    std::shared_ptr<SilentAudioBackend> mixer = std::make_shared<SilentAudioBackend>();
    AudioManager* audio = nullptr;
};

// The numbers 1 to 18 are cast straight to clip types, so a type added beyond 18 is not covered
// until the bound is raised.
TEST_F(AudioManagerTest, EveryClipTypeHasItsPackagedSound) {
    for (int32_t type = 1; type <= 18; ++type) {
        const std::string name(AudioClipName(static_cast<C>(type)));
        EXPECT_TRUE(mixer->HasClip(name)) << name;
    }
    EXPECT_TRUE(mixer->HasClip("music_none"));
    EXPECT_NE(audio->gameObject()->Find("SOUND_LIST"), nullptr);
    EXPECT_NE(audio->gameObject()->Find("MUSIC_LIST"), nullptr);
}

// With true as the second argument a sound that is still playing is left alone: two taps and two
// firecracker calls record three plays. Once the firecracker has ended, the same call plays it
// again, which makes four.
TEST_F(AudioManagerTest, RepeatedSoundsRestartUnlessAskedToPlayOn) {
    audio->PlaySound(C::sfx_number_tap);
    audio->PlaySound(C::sfx_number_tap);
    audio->PlaySound(C::sfx_firecracker, true);
    audio->PlaySound(C::sfx_firecracker, true);
    EXPECT_EQ(Played(), (std::vector<std::string>{"sfx_number_tap", "sfx_number_tap", "sfx_firecracker"}));
    ASSERT_TRUE(IsPlaying(C::sfx_firecracker));
    RunSeconds(5);  // long past its end
    EXPECT_FALSE(IsPlaying(C::sfx_firecracker));
    audio->PlaySound(C::sfx_firecracker, true);
    EXPECT_EQ(Played().back(), "sfx_firecracker");
    EXPECT_EQ(Played().size(), 4u);
}

TEST_F(AudioManagerTest, TheSoundSettingGatesEffects) {
    audio->PlaySound(C::sfx_firecracker);
    audio->PlaySound(C::sfx_reward);
    audio->SwitchSFXBehaviour();
    EXPECT_FALSE(DataManager::Settings()->AllowSFX());
    EXPECT_FALSE(IsPlaying(C::sfx_firecracker)) << "switching off stops what plays";
    EXPECT_FALSE(IsPlaying(C::sfx_reward));
    // From here the record holds just what happens with the setting off: neither the play nor the
    // stop may reach the mixer.
    mixer->ClearRecord();
    audio->PlaySound(C::sfx_tap_button);
    audio->StopSound(C::sfx_tap_button);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(mixer->stopCount(), 0);
    audio->SwitchSFXBehaviour();
    audio->PlaySound(C::sfx_tap_button);
    EXPECT_EQ(Played(), std::vector<std::string>{"sfx_tap_button"});
}

// Three ways to have no entry: a known type whose entry was removed, the none type, and a number
// outside the range tested above.
TEST_F(AudioManagerTest, ATypeWithoutAnEntryPlaysNothing) {
    audio->soundsList.erase(audio->soundsList.begin());  // the undo sound's entry
    audio->PlaySound(C::sfx_action_undo_button);
    audio->PlaySound(C::none);
    audio->PlaySound(static_cast<C>(77));
    EXPECT_TRUE(Played().empty());
}

TEST_F(AudioManagerTest, MutingSilencesEverythingWithoutTouchingTheSettings) {
    // Set directly, because PlayMusic does nothing while music is not allowed.
    audio->isMusicAllowed = true;
    audio->PlayMusic(E_MusicClipType::none);
    audio->MuteMasterAudio(true);
    EXPECT_EQ(mixer->EffectiveGain(MusicSource()), 0);
    audio->PlaySound(C::sfx_reward);
    // The muted sound is still played and recorded, with a gain of 0; muting does not skip it.
    EXPECT_EQ(mixer->played().back().gain, 0);
    EXPECT_TRUE(DataManager::Settings()->AllowSFX());
    audio->MuteMasterAudio(false);
    EXPECT_GT(mixer->EffectiveGain(MusicSource()), 0);
}

TEST_F(AudioManagerTest, MusicFadesInAndAlwaysOutInOneSecond) {
    audio->PlayMusic(E_MusicClipType::none);
    EXPECT_TRUE(Played().empty()) << "music is off unless allowed";
    audio->SwitchMusicBehaviour();  // allowed: the last music fades in over two seconds
    ASSERT_TRUE(mixer->IsPlaying(MusicSource()));
    RunSeconds(1);
    // Halfway through the two-second fade to 0.5 the volume is about 0.25; the tolerance allows
    // for the size of a frame step.
    EXPECT_NEAR(mixer->Volume(MusicSource()), 0.25f, 0.03f);
    RunSeconds(1.1);
    EXPECT_FLOAT_EQ(mixer->Volume(MusicSource()), 0.5f);
    // Asks for five seconds, yet the source must have stopped after 1.05: a fade-out ignores the
    // length passed in.
    audio->FadeMusic(E_FadeType::FadeOut, E_MusicClipType::none, 5);
    RunSeconds(1.05);
    EXPECT_FALSE(mixer->IsPlaying(MusicSource()));
    // Starts the music again so that switching off has a playing source to stop.
    audio->PlayMusic(E_MusicClipType::none);
    audio->SwitchMusicBehaviour();  // off: every music source stops
    EXPECT_FALSE(mixer->IsPlaying(MusicSource()));
}

}  // namespace
}  // namespace gridlark
