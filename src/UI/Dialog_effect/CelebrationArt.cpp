/*
 * Turns a celebration's folder and its list of frame sets into preloading, playback, sounds and
 * release. Dialogs play sets by number while they run and end through endCallback(), which by
 * default frees the same pictures that preload() asked for. File names are simply appended to
 * genPath, so it must end with a slash.
 */
#include "UI/Dialog_effect/CelebrationArt.h"

#include "Utils/Packs.h"
#include "Utils/Sound.h"
#include "shell/Files.h"

namespace casino {
namespace {

// Sets count from 1 up to and including `sets`, which must not exceed the list's size. With sets =
// 2, sets 1 and 2 are taken.
std::vector<ImageSeries> imagesOf(const CelebrationArt& art, int sets) {
    std::vector<ImageSeries> images;
    for (int set = 1; set <= sets; ++set)
        images.push_back({art.path(art.effectConfig[set].pattern), art.effectConfig[set].count});
    return images;
}

}

bool CelebrationArt::has(std::string_view file) const {
    return files().exists(path(file));
}

void CelebrationArt::preload() const {
    quor::preLoadResAsync(imagesOf(*this, effectConfig.size()));
}

void CelebrationArt::preloadSounds(std::initializer_list<std::string_view> names) const {
    for (const std::string_view name : names)
        quor::loadMusic(name, path("audio/"));
}

Callback<> CelebrationArt::endCallback(Object& owner, Callback<> done, std::optional<int> sets) const {
    // The picture list is built now and kept in the callback, so the release does not need this
    // art to exist later. `done` runs before the release.
    return owner.call([done, images = imagesOf(*this, sets.value_or(effectConfig.size()))] {
        done();
        quor::unloadRes(images);
    });
}

Ref<Sprite> CelebrationArt::play(NodeArg parent, int set, const FramePlay& how) const {
    const FrameSet& frames = effectConfig[set];
    Ref<Sprite> sprite = addSelfFrameAnimation(parent, {.pattern = path(frames.pattern),
                                                        .count = frames.count,
                                                        .fps = frames.fps,
                                                        .position = how.position,
                                                        .end = how.end,
                                                        .blend = how.blend})
                             .node;
    sprite->setScale(frames.scale);
    sprite->setZOrder(how.z);
    return sprite;
}

void CelebrationArt::replay(Sprite& sprite, int set) const {
    const FrameSet& frames = effectConfig[set];
    // Ends moves and fades on the sprite too, not just its frames.
    sprite.stopAllActions();
    playSelfFrameAnimation(
        sprite, {.pattern = path(frames.pattern), .count = frames.count, .fps = frames.fps, .end = FrameEnd::Hold});
}

void CelebrationArt::playSound(std::string_view name, bool loop) const {
    quor::playMusic(name, {.loop = loop, .folder = path("audio/")});
}

void CelebrationArt::stopSound(std::string_view name) const {
    quor::stopMusic(name, path("audio/"));
}

}
