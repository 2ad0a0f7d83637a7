#pragma once

#include "Model/Theme/Theme.h"
#include "Model/Theme/ThemeFeature.h"

namespace casino {

/// In free spins a wild grows over its reel and stays there until the round ends. Its frames are "wild/%d.png";
/// at other times a winning wild plays "wild_normal/%d.png" in its cell.
class HeldWilds : public ThemeFeature {
public:
    /// Frames that flash on the middle of the reel, a moment ahead of the wild.
    struct Herald {
        ImageSeries frames;
        double lead = 0;
    };
    struct Rules {
        /// How far the picture reaches left of and below the reel. Without it the picture is centred.
        std::optional<Vec2> overhang = {};
        int frameCount = 0;
        /// Where the second phase starts, which a quick next spin leaves out. Without it the frames play through.
        std::optional<int> secondPhase = {};
        std::optional<Herald> herald = {};
        /// As the wild appears, and one second later and at each replay.
        std::string growSound = {};
        std::string heldSound;
        /// What a win on the reel plays again.
        int firstReplayFrame = 1;
        int lastReplayFrame = 0;
        /// The seconds for which a new wild is left to grow, after which a win restarts whatever it is doing.
        /// Without them a win replays only a wild that stands still.
        std::optional<double> undisturbedFor = {};
        /// Of a wild that wins in its cell.
        std::string winSound = {};
        /// A held reel is never sped up. For that the component comes before the machine's speed-up rule.
        bool calmsItsReel = false;
    };

    HeldWilds(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(std::move(rules)) {}

    bool isHeld(int reel) const { return holds.contains(reel); }
    /// Does nothing outside free spins, or on a reel that is held already.
    void expand(int reel);

    std::optional<double> animateWild(int reel, const Rows&) override;
    /// Animates a winning cell, or the wild over it.
    bool drawPayLineItem(CellPos pos, const WinShow& show) override;
    std::optional<bool> checkSpeedUp(int reel) const override;
    void runWildAction(CellPos pos, const WinShow& show) override { animateWin(pos, show); }
    void cleanStatus() override { flogs.clear(); }
    void hideFreeSpinNode() override;

private:
    void animateWin(CellPos pos, const WinShow& show);
    void flashReel(int reel);
    void grow(Sprite& wild, int reel);
    void replay(int reel);
    Vec2 reelCorner(int reel) const { return {theme.getColWidth() * (reel - 1), 0}; }
    Vec2 reelMiddle(int reel) const { return theme.getCellPos((theme.row + 1) / 2.0, reel); }

    const Rules rules_;
    std::map<int, Ref<Sprite>> holds;
    /// The reels whose wild is still left to grow.
    List<int> flogs;
};

}
