#pragma once

#include "Model/Theme/ThemeFeature.h"
#include "engine/Sprite.h"

#include <vector>

namespace casino {

/// Dresses the machine from the first free spin of a series, and undoes that when the series ends.
class FreeSpinLook : public ThemeFeature {
public:
    enum class Host {
        /// These two make a pair: the left one as described, and its mirror image at the right.
        SidePictures,
        ScreenEdges,
        LeftPicture,
        RightPicture,
        EachSeparator,
        Screen,
    };

    /// How the right one of a pair differs.
    struct Twin {
        /// It starts at a random frame between these, to run out of step.
        int earliestStart = 1;
        int latestStart = 1;
        std::optional<int> opacity = {};
    };

    /// Looping frames, at 12 a second.
    struct Loop {
        std::string pattern;
        int count = 36;
        Host on = Host::SidePictures;
        /// A share of the host's size, and a distance from there.
        Vec2 at = anchors::center;
        Vec2 offset = {};
        Vec2 anchor = anchors::center;
        int z = 0;
        Blend blend = Blend::Additive;
        Vec2 scale = {1, 1};
        double rotation = 0;
        int opacity = 255;
        Twin twin = {};
        /// Alone too, it starts at a random frame of its twin's span.
        bool startsAnywhere = false;
    };

    struct Rules {
        /// To "back_left_f.png" and "back_right_f.png", and to "sep_f.png".
        bool swapsSides = false;
        bool swapsSeparators = false;
        std::vector<Loop> loops = {};
    };

    /// Lights of 24 frames that run down the right of the screen and, turned, along the bottom of the reels, which
    /// lies `reelsBottom` above the screen's.
    static std::vector<Loop> edgeLights(const std::string& pattern, double reelsBottom);

    FreeSpinLook(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(std::move(rules)) {}

    bool isEnteredFree() const { return isEnteredFree_; }

    void enterFreeSpin() override;
    void hideFreeSpinNode() override;

protected:
    /// Once a series each. A look with more to it calls these, and hands its own nodes to `keep`.
    virtual void showFreeBack();
    virtual void hideFreeBack();
    void keep(Ref<Node> decoration) { decorations_.push(decoration); }

private:
    void showPictures(std::string_view suffix);
    void addLoop(const Loop& loop);
    void play(const Loop& loop, Node& parent, Rect area, bool asTwin = false);

    const Rules rules_;
    bool isEnteredFree_ = false;
    List<Ref<Node>> decorations_;
};

}
