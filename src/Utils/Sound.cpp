/*
 * Plays, preloads and stops sounds by name, handing each to the audio engine either as music or as
 * an effect. The name and the whole path decide which of the two it is, so a sound has to be
 * stopped with the folder it was played from. When an effect starts, its id is stored under its
 * name, and stopMusic looks it up there. The lobby track takes the same path, after a choice
 * between the usual and the Christmas music.
 */
#include "Utils/Sound.h"

#include "Config.h"
#include "Controllers/Controller.h"
#include "Controllers/Events/ActivityCenterControl.h"
#include "Utils/Log.h"
#include "engine/audio/Audio.h"
#include "shell/Files.h"
#include "shell/Preferences.h"

#include <map>

namespace casino {
namespace {

constexpr double kMusicVolume = 0.4;
constexpr double kIosEffectsVolume = 0.8;

struct PlayingEffects : Singleton<PlayingEffects> {
    /// The latest play of each name.
    std::map<std::string, EffectId, std::less<>> musics;
};

struct Sound {
    // Views, not copies: a Sound must not outlive the strings it was made from.
    std::string_view name;
    std::string_view folder = quor::kAudioFolder;

    std::string path() const { return fmt::format("{}{}.mp3", folder, name); }
    bool exists() const { return files().exists(path()); }
    bool isMusic() const {
        // "christmas" has to be listed by name, because its path "bgm/christmas.mp3" does not
        // contain "bgm_".
        return name == "game0" || name == "bms" || name == "map_bgm" || name == "christmas" ||
               path().find("bgm_") != std::string::npos;
    }
};

Sound lobbyMusic() {
    constexpr Sound kChristmas{"christmas", "bgm/"};
    // The file is checked here because playMusic passes over a missing one, which would leave the
    // lobby silent instead of playing "game0".
    const bool festive = ActivityCenterControl::getInstance().getChristmasModificationSwitch() && kChristmas.exists();
    return festive ? kChristmas : Sound{"game0"};
}

}

bool quor::isSoundOn() {
    // A player who has never set the switch counts as having it on.
    return preferences().getInt("sound", 1) != 0;
}

void quor::loadMusic(std::string_view name, std::string_view folder) {
    const Sound sound{name, folder};
    if (isWP8() || !isSoundOn() || !sound.exists()) return;
    if (sound.isMusic())
        audio().preloadMusic(sound.path());
    else
        audio().preloadEffect(sound.path());
}

void quor::playMusic(std::string_view name, const SoundOptions& options) {
    const Sound sound{name, options.folder};
    if (!isSoundOn() || !sound.exists()) return;
    if (sound.isMusic()) {
        audio().playMusic(sound.path(), options.loop.value_or(true));
        audio().setMusicVolume(kMusicVolume);
        log::i("music {}", sound.path());
        return;
    }
    if (isIOS()) audio().setEffectsVolume(kIosEffectsVolume);
    PlayingEffects::getInstance().musics[std::string(name)] =
        audio().playEffect(sound.path(), options.loop.value_or(false));
}

void quor::playClickSound() {
    playMusic(kClickSound);
}

void quor::stopMusic(std::string_view name, std::string_view folder) {
    if (!isSoundOn()) return;
    // The engine's call takes no name, so naming one music stops whichever music is playing.
    if (name.empty() || Sound{name, folder}.isMusic()) return audio().stopMusic();

    auto& musics = PlayingEffects::getInstance().musics;
    if (const auto playing = musics.find(name); playing != musics.end()) {
        audio().stopEffect(playing->second);
        musics.erase(playing);
    }
}

void quor::playBackgroundMusic() {
    const Sound music = lobbyMusic();
    playMusic(music.name, {.folder = music.folder});
}

void quor::stopBackgroundMusic() {
    // Without a name this works whichever track was chosen, even if the Christmas switch has
    // changed since.
    stopMusic();
}

void quor::loadAllMusic() {
    for (const char* name : {"game2", "game3", "n5-1", "n5-2", "n5-3", "n5-4", "n5-5", "n5", "rb1"})
        loadMusic(name);
}

}
