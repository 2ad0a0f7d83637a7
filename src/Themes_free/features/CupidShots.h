#pragma once

#include "Model/Theme/ThemeFeature.h"

namespace casino {

/// The step "theme_deal_show", run on every spin: cupids shoot an arrow at each cell of `symbol_update_to_wild`, and
/// each cell turns wild as its arrow is released. The first cell is served by a cupid that flies in from the left;
/// each further one by a cupid that shows up beside the reels. The aim and the arrow are shared with other machines.
class CupidShots : public ThemeFeature {
public:
    static constexpr std::string_view kStep = "theme_deal_show";
    static constexpr std::string_view kCells = "symbol_update_to_wild";
    static constexpr double kArrowSpeed = 2000;
    /// From the launch point to where the arrow is placed.
    static constexpr double kArrowStart = 120;
    /// Of the cupid over its aim.
    static constexpr double kCupidTilt = 32.32;

    /// Rotations in degrees, clockwise; `facing` is -1 for a shot to the left, drawn mirrored.
    struct Aim {
        double cupid = 0;
        double arrow = 0;
        int facing = 1;
    };

    explicit CupidShots(Theme& owner) : ThemeFeature(owner) {}

    void onInit() override;
    void onSpinStop(Value& rets) override;

    /// Plays a shot at every cell, counted from 0, and gives the time after which the step goes on.
    double playCupidShotWild(Cells fromZero, double start);
    static Aim getRotateSelf(Vec2 from, Vec2 to, double tilt);
    /// `onHit` runs as the arrow is released. An arrow that starts past its target is not drawn.
    void playArrowFly(Node& layer, Vec2 from, Vec2 to, const Aim& aim, Callback<> onHit, double speed = kArrowSpeed);
    void changeToWild(CellPos pos);
    /// Where a cupid beside the reels stands to shoot at a cell of this reel.
    Vec2 launchPoint(int reel) const;

private:
    void theme_deal_show(Value& rets);
    Vec2 target(CellPos pos) const;
    /// Each gives the start of the next shot.
    double flyingShot(const Ref<Node>& layer, CellPos pos, double start);
    double standingShot(const Ref<Node>& layer, CellPos pos, double start);
};

}
