/*
 * Plays sounds by name and reads back from the audio engine what is running. Background music has
 * a single slot, while effects run beside it and are tracked by name.
 */
#include "Utils/Sound.h"
#include "Prelude.h"
#include "engine/audio/Audio.h"
#include "harness/GameTest.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

using SoundTest = tools::GameTest;
using Paths = std::vector<std::string>;

TEST_F(SoundTest, MusicLoopsAndReplacesMusicWhileEffectsPlayBesideIt) {
    game.startBare();
    quor::playMusic("bms");
    quor::playBackgroundMusic();
    quor::playMusic("game3");
    quor::playMusic("no_such_sound");
    EXPECT_EQ(audio().playingEffects(), Paths{"audio/game3.mp3"});

    // Long enough for the effect to end; the music is still current because it loops.
    game.wait(120);
    EXPECT_EQ(audio().currentMusic(), "audio/game0.mp3");
    EXPECT_EQ(audio().musicVolume(), 0.4);
    EXPECT_TRUE(audio().playingEffects().empty());

    quor::stopMusic("bgm_map", "quest/");
    EXPECT_FALSE(audio().isMusicPlaying());
}

TEST_F(SoundTest, OnlyTheLatestPlayOfANameCanBeStopped) {
    game.startBare();
    quor::playMusic("game2", {.loop = true});
    quor::playMusic("game2", {.loop = true});
    quor::stopMusic("game2");
    // The name refers to its latest play alone, so this second stop finds nothing and the first
    // loop goes on.
    quor::stopMusic("game2");
    EXPECT_EQ(audio().playingEffects(), Paths{"audio/game2.mp3"});
}

TEST_F(SoundTest, WithTheSwitchOffNothingStartsOrStops) {
    game.startBare();
    quor::playBackgroundMusic();
    // Empties the list of started sounds, so that the music start above is not counted below.
    audio().takeStarted();
    preferences().setInt("sound", 0);
    quor::playMusic("game2");
    quor::stopBackgroundMusic();
    EXPECT_TRUE(audio().takeStarted().empty());
    EXPECT_TRUE(audio().isMusicPlaying());
}

}
}
