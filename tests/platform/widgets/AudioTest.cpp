/*
 * Checks the length read from MP3 bytes and, on top of it, when effects and music end. The sounds
 * are built from silent frames, so their lengths are known exactly and can be set against a number
 * of frames run. The playback tests run once with each backend, because both must report the same
 * state. A last test opens a device that does not exist.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/Mp3.h"
#include "platform/shell/ShellFixture.h"
#include "shell/Files.h"

namespace platform {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// Silence at 48 kHz and 32 kbit/s: 96 bytes and 24 ms to a frame.
std::string silence(int frames) {
    std::string bytes;
    for (int frame = 0; frame < frames; ++frame)
        bytes += "\xff\xfb\x14\xc0" + std::string(92, '\0');
    return bytes;
}

TEST(Mp3Test, TheLengthCountsWholeFramesOfSound) {
    // The tag's size field carries seven bits in each byte, so 1 and 2 mean 128 + 2 = 130, the
    // number of bytes that follow. They are 0xff, like the start of a frame, and must be skipped
    // rather than searched.
    const std::string tag = "ID3\4\0\0\0\0\1\2"s + std::string(130, '\xff');
    // A frame marked "Info" describes the file and adds no sound to the length.
    const std::string summary = silence(1).replace(21, 4, "Info");
    const std::string lowRateFrame = "\xff\xf3\x14\xc0" + std::string(20, '\0');
    EXPECT_NEAR(*readMp3Length(silence(50)), 1.2, 1e-9);
    // Only the 50 whole frames count, 50 x 24 ms = 1.2 s. The last one is cut after 50 of its 96
    // bytes.
    EXPECT_NEAR(*readMp3Length(tag + summary + silence(50) + silence(1).substr(0, 50)), 1.2, 1e-9);
    EXPECT_NEAR(*readMp3Length(lowRateFrame + lowRateFrame), 0.048, 1e-9);
    // None of these holds a whole frame of sound, so there is no length at all rather than a
    // length of zero.
    for (const std::string& bytes : {""s, "RIFF...."s, tag.substr(0, 20), "\xff\xfb\xfc\0"s, summary})
        EXPECT_FALSE(readMp3Length(bytes));
}

class AudioTest : public ShellFixture, public testing::WithParamInterface<Audio::Backend> {
protected:
    // The short sound lasts 20 x 24 ms = 0.48 s, the long one 3 s.
    AudioTest() {
        app.write("short.mp3", silence(20));
        app.write("long.mp3", silence(125));
        app.write("broken.mp3", "not a sound");
        files().addSearchPath(app.path());
    }

    Audio sound{GetParam()};
};

TEST_P(AudioTest, EffectsEndByTheirLengthOrByTheirOwnHandle) {
    const EffectId first = sound.playEffect("short.mp3");
    const EffectId second = sound.playEffect("short.mp3");
    const EffectId looping = sound.playEffect("long.mp3", true);
    sound.stopEffect(second);
    // At 60 frames a second this is 0.47 s, just before the short sound ends. The 600 frames below
    // outlast both files, so only the looping effect is left.
    runFrames(28);
    EXPECT_TRUE(sound.isEffectPlaying(first));
    EXPECT_FALSE(sound.isEffectPlaying(second));
    runFrames(600);
    EXPECT_THAT(sound.playingEffects(), ElementsAre("long.mp3"));
    sound.unloadEffect("long.mp3");
    EXPECT_FALSE(sound.isEffectPlaying(looping));
    EXPECT_THAT(sound.takeStarted(), ElementsAre("short.mp3", "short.mp3", "long.mp3"));
    EXPECT_THAT(diagnostics.log, Not(HasSubstr("cannot decode")));
}

TEST_P(AudioTest, NewMusicReplacesTheOldAndAPauseDoesNotCount) {
    sound.playMusic("short.mp3");
    sound.playMusic("long.mp3", false);
    runFrames(120);
    sound.pauseMusic();
    runFrames(600);
    EXPECT_FALSE(sound.isMusicPlaying());
    sound.resumeMusic();
    // 120 + 59 frames are one short of the 180 that make 3 s. The 600 paused frames must not
    // count, and two more frames end the music.
    runFrames(59);
    EXPECT_EQ(sound.currentMusic(), "long.mp3");
    runFrames(2);
    EXPECT_FALSE(sound.isMusicPlaying());
    EXPECT_THAT(diagnostics.log, Not(HasSubstr("cannot decode")));
}

TEST_P(AudioTest, MissingAndDamagedFilesChangeNothing) {
    sound.playMusic("long.mp3");
    for (const char* path : {"absent.mp3", "broken.mp3"}) {
        sound.playMusic(path);
        EXPECT_EQ(sound.playEffect(path), EffectId::None);
    }
    EXPECT_EQ(sound.currentMusic(), "long.mp3");
    EXPECT_THAT(sound.playingEffects(), IsEmpty());
    EXPECT_THAT(diagnostics.log, HasSubstr("broken.mp3"));
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioTest, testing::Values(Audio::Backend::Null, Audio::Backend::Device));

using AudioDeviceTest = ShellFixture;

TEST_F(AudioDeviceTest, HavingNoneIsNoError) {
    app.write("short.mp3", silence(20));
    files().addSearchPath(app.path());
    // The driver is chosen while Audio is constructed, so the variable is set back right
    // afterwards for the tests that follow.
    setenv("SDL_AUDIODRIVER", "absent", 1);
    Audio sound(Audio::Backend::Device);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_THAT(diagnostics.log, HasSubstr("without sound"));
    // Effects are still timed by their length when nothing can be heard.
    EXPECT_TRUE(sound.isEffectPlaying(sound.playEffect("short.mp3")));
}

}
}
