#pragma once

#include "Model/Theme/Effects.h"

namespace casino {

/// A run of pictures, numbered from 1.
struct FrameSet {
    /// With "%d" for the number.
    std::string pattern;
    int count = 0;
    double fps = 12;
    double scale = 1;
};

/// How and where a frame set plays.
struct FramePlay {
    Vec2 position = {};
    int z = 0;
    FrameEnd end = FrameEnd::Remove;
    Blend blend = Blend::Normal;
};

/// The folder of a celebration and the frame sets in it. A set's place in the list gives its role.
struct CelebrationArt {
    std::string genPath;
    List<FrameSet> effectConfig = {};

    std::string path(std::string_view file) const { return genPath + std::string(file); }
    bool has(std::string_view file) const;

    void preload() const;
    void preloadSounds(std::initializer_list<std::string_view> names) const;
    /// The callback that a dialog ends with: it calls `done`, then releases the first `sets` sets, by default all.
    Callback<> endCallback(Object& owner, Callback<> done, std::optional<int> sets = {}) const;

    Ref<Sprite> play(NodeArg parent, int set, const FramePlay& how) const;
    /// Plays a set on a sprite that exists, in place of what it was playing, and holds the last frame.
    void replay(Sprite& sprite, int set) const;

    // The sounds lie in "audio/" of the folder.
    void playSound(std::string_view name, bool loop = false) const;
    void stopSound(std::string_view name) const;
};

}
