// The machine's sounds and the textures that it loads ahead.

#include "Model/Theme/ThemeState.h"

#include "Config.h"
#include "Utils/Sound.h"
#include "engine/Engine.h"
#include "engine/TextureCache.h"
#include "shell/Files.h"

#include <algorithm>

namespace casino {

namespace {

/// These are the app's own, whatever a machine's pack holds.
constexpr std::string_view kCommonNames[] = {"b1", "rb1", "n5-1", "n5-2", "n5-3", "n5-4", "n5-5"};
// These go out on the music channel instead of as effects, and unloadMusic leaves them loaded.
constexpr std::string_view kBackgroundNames[] = {"s0", "s4", "s5"};

template <class Names>
bool isAmong(const Names& names, std::string_view name) {
    return std::ranges::find(names, name) != std::end(names);
}

// The names in the machine's bgm list count as background too, beside the fixed ones.
bool isBackground(const Theme& theme, std::string_view name) {
    return isAmong(kBackgroundNames, name) || isAmong(theme.bgm, name);
}

/// Nothing when the sound is switched off or the file is missing.
std::optional<std::string> playableFile(const Theme& theme, std::string_view name, bool common) {
    if (!quor::isSoundOn()) return std::nullopt;
    // The name "n2" becomes the audio folder followed by "n2.mp3". Unless the sound is common,
    // that path then goes through getPic to reach the machine's own pack.
    std::string file = fmt::format("{}{}.mp3", quor::kAudioFolder, name);
    if (!common && !isAmong(kCommonNames, name)) file = theme.getPic(file);
    return files().exists(file) ? std::optional(file) : std::nullopt;
}

}

// With `once`, an effect whose name is still in state_->musics is not started again. The name
// leaves that map through stopMusic, forgetMusic or cleanStatus.
void Theme::playMusic(std::string_view name, bool once, bool loop) {
    const auto file = playableFile(*this, name, false);
    if (!file) return;
    // Background music returns before `once` and `loop` are read, so neither has a say in it, and
    // its name is not recorded.
    if (isBackground(*this, name)) {
        audio().playMusic(*file);
        audio().setMusicVolume(quor::isIOS() ? 1 : 0.4);
        return;
    }
    if (once && state_->musics.contains(name)) return;
    if (quor::isIOS()) audio().setEffectsVolume(0.8);
    const EffectId effect = audio().playEffect(*file, loop);
    // A second start under the same name replaces the id, so stopMusic reaches the latest one. A
    // failed start is not recorded and does not block a later `once`.
    if (effect != EffectId::None) state_->musics.insert_or_assign(std::string(name), effect);
}

void Theme::stopMusic(std::string_view name) {
    if (!quor::isSoundOn()) return;
    // The call takes no name: whatever music is playing stops, even if another background name
    // started it.
    if (isBackground(*this, name)) return audio().stopMusic();
    const auto playing = state_->musics.find(name);
    if (playing == state_->musics.end()) return;
    audio().stopEffect(playing->second);
    state_->musics.erase(playing);
}

// The effect plays on, but stopMusic can no longer find it, and a `once` start of the same name
// will sound again.
void Theme::forgetMusic(std::string_view name) {
    if (const auto playing = state_->musics.find(name); playing != state_->musics.end()) state_->musics.erase(playing);
}

void Theme::loadMusic(std::string_view name, bool common) {
    const auto file = playableFile(*this, name, common);
    if (!file || quor::isWP8()) return;
    if (isBackground(*this, name))
        audio().preloadMusic(*file);
    else
        audio().preloadEffect(*file);
}

void Theme::unloadMusic(std::string_view name, bool common) {
    const auto file = playableFile(*this, name, common);
    if (file && !isAmong(kBackgroundNames, name)) audio().unloadEffect(*file);
}

void Theme::loadAllThemeMusics() {
    for (const auto* names : {&theme_musics, &theme_musics_add})
        for (const std::string& name : *names)
            loadMusic(name);
}

void Theme::loadAllFrameMusics() {
    // Passing true keeps the path in the app's audio folder, where the theme's lists resolve
    // through getPic.
    for (const std::string& name : frame_music)
        loadMusic(name, true);
}

void Theme::unloadThemeMusics() {
    for (const auto* names : {&theme_musics, &theme_musics_add})
        for (const std::string& name : *names)
            unloadMusic(name);
}

void Theme::unloadFrameMusics() {
    for (const std::string& name : frame_music)
        unloadMusic(name, true);
}

void Theme::preLoadResAsync() {
    quor::preLoadResAsync(frameAnimate, plistAnimate, getPic(""));
    // A leading slash marks a path outside the machine's pack: "/a/b.png" is preloaded as
    // "a/b.png", while "b.png" goes through getPic.
    for (const std::string& picture : specialPicFileList)
        engine().textures().preload(picture.starts_with('/') ? picture.substr(1) : getPic(picture));
}

void Theme::unloadRes() {
    quor::unloadRes(frameAnimate, plistAnimate, getPic(""));
}

}
