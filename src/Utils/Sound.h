#pragma once

#include <optional>
#include <string_view>

/// Sounds outside the machines. A sound is the file folder + name + ".mp3"; a missing one is passed over in silence.
/// Nothing is played, preloaded or stopped while the player's sound switch is off.
namespace casino::quor {

inline constexpr std::string_view kAudioFolder = "audio/";
inline constexpr std::string_view kClickSound = "game2";

struct SoundOptions {
    /// Unless told otherwise, music loops and an effect plays once.
    std::optional<bool> loop;
    std::string_view folder = kAudioFolder;
};

bool isSoundOn();

void loadMusic(std::string_view name, std::string_view folder = kAudioFolder);
/// Plays music or an effect, as the name decides: `playMusic("win", {.folder = "store/audio/"})`.
void playMusic(std::string_view name, const SoundOptions& options = {});
void playClickSound();
/// Stops the latest play of an effect; the music when the name is that of a music, or empty.
void stopMusic(std::string_view name = {}, std::string_view folder = kAudioFolder);

/// The lobby's music.
void playBackgroundMusic();
void stopBackgroundMusic();
/// Preloads the effects that every screen uses.
void loadAllMusic();

}
