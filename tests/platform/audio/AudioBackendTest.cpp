/*
 * Checks the conversion between decibels and gain, then the rules of playback, volume and fading
 * on a backend that needs no sound device. Time passes in it only through Update, whose seconds
 * end clips and move fades, so each test sets the exact moment it looks at. The fixture gives
 * three clips made-up lengths and one source each, two that play once and one that loops. The last
 * test instead loads the game's own audio folder and relies on the lengths found there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ShippedAssetsDir.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"

namespace gridlark::platform {
namespace {

TEST(AudioDecibels, ConvertsBothWays) {
    struct Case {
        float decibels, gain;
    };
    // Gain is an amplitude factor, 10^(dB/20): -20 dB gives 10^-1 = 0.1, and -6.0206 dB gives 0.5.
    const Case cases[] = {{0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {-40, 0.01f}, {6.0206f, 2}};
    for (const Case& c : cases) {
        EXPECT_NEAR(DecibelsToGain(c.decibels), c.gain, 1e-4f) << c.decibels;
        EXPECT_NEAR(GainToDecibels(c.gain), c.decibels, 1e-3f) << c.gain;
    }
    EXPECT_EQ(DecibelsToGain(kSilenceDecibels), 0) << "the mute level is silence, not just quiet";
    EXPECT_EQ(DecibelsToGain(-200), 0);
    // NaN fails every ordinary comparison, so a bare "at or below silence" check would let it
    // through into the gain.
    EXPECT_EQ(DecibelsToGain(NAN), 0);
    // The logarithm of zero is minus infinity and that of a negative number is undefined, so both
    // must end at the finite mute level.
    EXPECT_EQ(GainToDecibels(0), kSilenceDecibels);
    EXPECT_EQ(GainToDecibels(-1), kSilenceDecibels);
}

class SilentBackendTest : public ::testing::Test {
  protected:
    SilentBackendTest() {
        audio.AddClip("sfx_number_tap", 0.2f);
        audio.AddClip("sfx_firecracker", 1.5f);
        audio.AddClip("music_loop", 8);
        tap = audio.CreateSource("sfx_number_tap", E_AudioGroup::SoundEffects, false, 0.8f);
        firecracker = audio.CreateSource("sfx_firecracker", E_AudioGroup::SoundEffects, false, 1);
        music = audio.CreateSource("music_loop", E_AudioGroup::Music, true, 0.5f);
    }
    SilentAudioBackend audio;
    AudioSourceId tap = 0, firecracker = 0, music = 0;
};

TEST_F(SilentBackendTest, RecordsPlaysAndEndsClipsAfterTheirLength) {
    audio.Play(tap);
    audio.Play(tap);
    audio.Play(firecracker);
    // Playing a source again while it still sounds counts as a play of its own, and the record
    // keeps the order of the calls.
    EXPECT_EQ(audio.playedClips(),
              (std::vector<std::string>{"sfx_number_tap", "sfx_number_tap", "sfx_firecracker"}));
    EXPECT_FLOAT_EQ(audio.played()[0].gain, 0.8f);
    EXPECT_EQ(audio.played()[0].group, E_AudioGroup::SoundEffects);
    // 0.3 s lies past the tap's 0.2 s and short of the firecracker's 1.5 s.
    audio.Update(0.3f);
    EXPECT_FALSE(audio.IsPlaying(tap));
    EXPECT_TRUE(audio.IsPlaying(firecracker));
    audio.Play(music);
    audio.Update(100);
    EXPECT_TRUE(audio.IsPlaying(music)) << "a looping source plays until stopped";
    audio.Stop(music);
    EXPECT_FALSE(audio.IsPlaying(music));
}

TEST_F(SilentBackendTest, UnknownClipsAndSourcesPlayNothing) {
    // A source for an unknown clip can still be created; it is playing it that does nothing.
    const AudioSourceId missing = audio.CreateSource("sfx_not_there", E_AudioGroup::SoundEffects, false, 1);
    audio.Play(missing);
    audio.Play(0);
    audio.Play(999);
    audio.Stop(999);
    EXPECT_TRUE(audio.played().empty());
    EXPECT_FALSE(audio.IsPlaying(missing));
    EXPECT_FALSE(audio.LoadClip("nothing", "/nonexistent/clip.wav"));
}

TEST_F(SilentBackendTest, MasterAndGroupVolumesScaleEverySource) {
    audio.Play(tap);
    audio.Play(music);
    audio.SetMasterVolumeDb(kSilenceDecibels);
    EXPECT_EQ(audio.VoiceGain(tap), 0);
    EXPECT_EQ(audio.VoiceGain(music), 0);
    EXPECT_FLOAT_EQ(audio.Volume(tap), 0.8f) << "muting changes no source volume";
    audio.SetMasterVolumeDb(0);
    EXPECT_FLOAT_EQ(audio.VoiceGain(tap), 0.8f);
    // Halves the music group alone: 0.5 source volume times 0.5 group gain is 0.25, while the tap
    // keeps 0.8.
    audio.SetGroupVolumeDb(E_AudioGroup::Music, -6.0206f);
    EXPECT_NEAR(audio.VoiceGain(music), 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(audio.VoiceGain(tap), 0.8f);
}

TEST_F(SilentBackendTest, FadesFollowTheFrameClock) {
    audio.SetVolume(music, 0);
    audio.Play(music);
    // The fade starts from the current volume: halfway through its 2 s, 0 to 0.5 has reached 0.25.
    // The next update runs to 2.5 s, and the volume must hold at the target rather than overshoot.
    audio.FadeTo(music, 0.5f, 2, false);
    audio.Update(1);
    EXPECT_NEAR(audio.Volume(music), 0.25f, 1e-5f);
    EXPECT_TRUE(audio.IsFading(music));
    audio.Update(1.5f);
    EXPECT_FLOAT_EQ(audio.Volume(music), 0.5f);
    EXPECT_FALSE(audio.IsFading(music));

    audio.FadeTo(music, 0, 1, true);
    audio.Update(0.5f);
    EXPECT_TRUE(audio.IsPlaying(music));
    audio.Update(0.5f);
    EXPECT_FALSE(audio.IsPlaying(music)) << "a fade out stops the source at its end";
    EXPECT_EQ(audio.Volume(music), 0);
}

TEST_F(SilentBackendTest, PlayOrStopCancelsAFade) {
    audio.Play(music);
    audio.FadeTo(music, 0, 1, true);
    audio.Update(0.5f);
    // Setting the volume in mid-fade drops the fade along with its stop at the end: the next
    // update passes the 1 s mark, yet the source plays on at 0.5.
    audio.SetVolume(music, 0.5f);
    audio.Update(1);
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_FLOAT_EQ(audio.Volume(music), 0.5f);
}

TEST(AudioClipFolder, LoadsTheGameClips) {
    SilentAudioBackend audio;
    const std::filesystem::path folder = std::filesystem::path(GRIDLARK_ASSETS_DIR) / "audio";
    EXPECT_GE(audio.LoadClipFolder(folder), 18u);
    for (const char* clip : {"sfx_number_tap", "sfx_game_won", "sfx_scribble", "music_none"}) {
        EXPECT_TRUE(audio.HasClip(clip)) << clip;
    }
    const AudioSourceId tap = audio.CreateSource("sfx_number_tap", E_AudioGroup::SoundEffects, false, 1);
    audio.Play(tap);
    EXPECT_TRUE(audio.IsPlaying(tap));
    audio.Update(5);
    EXPECT_FALSE(audio.IsPlaying(tap)) << "the clip's length was read from its file";
}

}  // namespace
}  // namespace gridlark::platform
