#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>

#include "ShippedAssetsDir.h"
#include "platform/audio/SdlMixerAudioBackend.h"

namespace gridlark::platform {
namespace {

// SDL's dummy audio driver mixes without a sound card, so the real backend runs in tests.
TEST(SdlMixerAudioBackend, PlaysTheGameClipsOnTheDummyDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto audio = SdlMixerAudioBackend::Open();
    EXPECT_EQ(audio->LoadClipFolder(std::filesystem::path(GRIDLARK_ASSETS_DIR) / "audio"), 19u)
        << "18 effects and the music loop, the Ogg one included";
    EXPECT_FALSE(audio->LoadClip("broken", std::filesystem::path(GRIDLARK_ASSETS_DIR) / "skins.json"));

    EXPECT_FALSE(audio->IsDecoded("sfx_number_tap")) << "a clip is decoded when it first plays";
    if (!audio->WaitUntilOpened()) GTEST_SKIP() << "no audio driver";

    const AudioSourceId music = audio->CreateSource("music_none", E_AudioGroup::Music, true, 0.5f);
    const AudioSourceId tap = audio->CreateSource("sfx_number_tap", E_AudioGroup::SoundEffects, false, 1);
    audio->Play(music);
    audio->Play(tap);
    EXPECT_TRUE(audio->IsDecoded("music_none"));
    EXPECT_TRUE(audio->IsDecoded("sfx_number_tap"));
    EXPECT_FALSE(audio->IsDecoded("sfx_reward"));
    EXPECT_TRUE(audio->IsPlaying(music));
    EXPECT_TRUE(audio->IsPlaying(tap));
    audio->SetMasterVolumeDb(kSilenceDecibels);
    EXPECT_EQ(audio->EffectiveGain(music), 0);
    audio->FadeTo(music, 0, 0, true);
    EXPECT_FALSE(audio->IsPlaying(music));
    audio->Stop(tap);
    EXPECT_FALSE(audio->IsPlaying(tap));
}

// A file that looks like a WAV file but does not decode is found out at its first play: logged, silent,
// and forgotten.
TEST(SdlMixerAudioBackend, AClipThatDoesNotDecodeStaysSilent) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto audio = SdlMixerAudioBackend::Open();
    if (!audio->WaitUntilOpened()) GTEST_SKIP() << "no audio driver";
    const auto file = std::filesystem::path(::testing::TempDir()) / "truncated.wav";
    const char head[] = "RIFF\x24\0\0\0WAVEfmt ";
    std::ofstream(file, std::ios::binary).write(head, sizeof head - 1);
    ASSERT_TRUE(audio->LoadClip("truncated", file));
    const AudioSourceId source = audio->CreateSource("truncated", E_AudioGroup::SoundEffects, false, 1);
    audio->Play(source);
    EXPECT_FALSE(audio->IsPlaying(source));
    EXPECT_FALSE(audio->HasClip("truncated"));
    audio->Play(source);
    EXPECT_FALSE(audio->IsPlaying(source));
}

// The device opens beside the game: a sound asked for meanwhile is silent and leaves nothing behind, and
// the same source plays once the device is there.
TEST(SdlMixerAudioBackend, ASoundBeforeTheDeviceIsOpenIsNotPlayed) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::promise<void> letOpen;
    auto audio = SdlMixerAudioBackend::Open([opening = letOpen.get_future().share()] {
        opening.wait();
        return SdlMixerAudioBackend::OpenMixerDevice();
    });
    ASSERT_EQ(audio->LoadClipFolder(std::filesystem::path(GRIDLARK_ASSETS_DIR) / "audio"), 19u);
    const AudioSourceId tap = audio->CreateSource("sfx_number_tap", E_AudioGroup::SoundEffects, false, 1);
    audio->Play(tap);
    audio->SetVolume(tap, 0.5f);
    EXPECT_FALSE(audio->IsPlaying(tap));
    EXPECT_FALSE(audio->IsDecoded("sfx_number_tap")) << "nothing is decoded for a sound that is not played";
    audio->Stop(tap);

    letOpen.set_value();
    if (!audio->WaitUntilOpened()) GTEST_SKIP() << "no audio driver";
    audio->Play(tap);
    EXPECT_TRUE(audio->IsPlaying(tap));
    EXPECT_EQ(audio->Volume(tap), 0.5f);
}

// Without a device the backend stays silent for good and closes cleanly.
TEST(SdlMixerAudioBackend, ADeviceThatDoesNotOpenLeavesEverySoundSilent) {
    auto audio = SdlMixerAudioBackend::Open([] { return false; });
    EXPECT_FALSE(audio->WaitUntilOpened());
    ASSERT_EQ(audio->LoadClipFolder(std::filesystem::path(GRIDLARK_ASSETS_DIR) / "audio"), 19u);
    const AudioSourceId tap = audio->CreateSource("sfx_number_tap", E_AudioGroup::SoundEffects, false, 1);
    audio->Play(tap);
    EXPECT_FALSE(audio->IsPlaying(tap));
    EXPECT_FALSE(audio->IsDecoded("sfx_number_tap"));
}

}  // namespace
}  // namespace gridlark::platform
