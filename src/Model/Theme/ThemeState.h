#pragma once

// For the source files of Theme only.

#include "Model/Theme/Theme.h"
#include "Model/Theme/ThemeFeature.h"
#include "engine/audio/Audio.h"

namespace casino {

struct Theme::State : Object {
    /// Members of the machine itself, so they last as long as it does.
    std::vector<ThemeFeature*> features;
    std::map<std::string, Step, std::less<>> steps;
    /// The cells that carry a diamond's label.
    List<Ref<ReelCell>> diamonds;
    List<Ref<Node>> animatesList;
    /// The full-reel animations of the current result.
    List<Ref<const Sprite>> runningAnimation;
    /// The effects started in this spin, by name.
    std::map<std::string, EffectId, std::less<>> musics;
    bool isPlayFastStopMusic = false;
    /// On a tablet: the machine has been fitted beside the side bar, and what stood on it then.
    bool fittedToTablet = false;
    List<Ref<Node>> fittedParts;
    /// The entry's widgets beside the reels have found their room, and what waits for that.
    bool sidesStand = false;
    std::vector<Callback<>> awaitingSides;

    template <class... Params, class... Args>
    void tellFeatures(void (ThemeFeature::*hook)(Params...), Args&&... args) {
        for (ThemeFeature* feature : features)
            (feature->*hook)(args...);
    }
};

}
