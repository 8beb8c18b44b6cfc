#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/SdlMixerAudioBackend.h"

namespace gridlark::platform {
namespace {

// SDL's dummy audio driver mixes without a sound card, so the real backend runs in tests.
TEST(SdlMixerAudioBackend, PlaysTheGameClipsOnTheDummyDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto audio = SdlMixerAudioBackend::Open();
    if (!audio) GTEST_SKIP() << "no audio driver";
    EXPECT_EQ(audio->LoadClipFolder(std::filesystem::path(GRIDLARK_ASSETS_DIR) / "audio"), 19u)
        << "18 effects and the music loop, the Ogg one included";
    EXPECT_FALSE(audio->LoadClip("broken", std::filesystem::path(GRIDLARK_ASSETS_DIR) / "skins.json"));

    const AudioSourceId music = audio->CreateSource("music_none", E_AudioGroup::Music, true, 0.5f);
    const AudioSourceId tap = audio->CreateSource("sfx_number_tap", E_AudioGroup::SoundEffects, false, 1);
    audio->Play(music);
    audio->Play(tap);
    EXPECT_TRUE(audio->IsPlaying(music));
    EXPECT_TRUE(audio->IsPlaying(tap));
    audio->SetMasterVolumeDb(kSilenceDecibels);
    EXPECT_EQ(audio->EffectiveGain(music), 0);
    audio->FadeTo(music, 0, 0, true);
    EXPECT_FALSE(audio->IsPlaying(music));
    audio->Stop(tap);
    EXPECT_FALSE(audio->IsPlaying(tap));
}

}  // namespace
}  // namespace gridlark::platform
