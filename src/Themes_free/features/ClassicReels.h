#pragma once

// Three reels of a small classic machine that roll on actions to the stops of a server record: each reel runs a
// filler strip from its start, then the three faces of its stop, and settles a quarter row back. Plain nodes, with
// four recycled sprites a reel and none made while they roll.

#include "Prelude.h"
#include "Themes_free/features/ClassicSlotGame.h"
#include "engine/Node.h"

namespace platform {
class Sprite;
}

namespace casino {

class Theme;

struct ClassicReelsLook {
    double reelWidth = 147.6, rowPitch = 105;
    /// The fillers before a reel's stop: this many, and so many more for each reel to the right.
    int fillerSteps = 13, fillerPerReel = 3;
    /// By reel; read from the start at every spin.
    std::array<List<int>, 3> fillers;
    /// The picture of a symbol id.
    std::function<std::string(int)> picture;
};

class ClassicReels {
public:
    static constexpr int kReels = 3, kSprites = 4;

    explicit ClassicReels(ClassicReelsLook look) : look_(std::move(look)) {}

    /// In a window of three rows about the pay line, on `holder`; faces bottom first by reel.
    void build(Theme& theme, Node& holder, const std::array<std::array<int, kSprites>, kReels>& faces);
    /// All three reels start together towards the spin's record (three reel records).
    void roll(const Value& spin);
    /// The pay line's faces pulse additively for so long.
    void blink(double seconds);

private:
    struct Reel {
        Ref<Node> node;
        List<Ref<Sprite>> items;
        ClassicStop stop;
        bool needAdjust = false;
        int steps = 0;
        int randIndex = 0;
    };

    int filler(int col, int index) const;
    void toRoll(int col);
    void step(int col);
    void settle(int col);

    ClassicReelsLook look_;
    Theme* theme_ = nullptr;
    Ref<Node> owner_;
    List<Reel> reels_;
};

}
