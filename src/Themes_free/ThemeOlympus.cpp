/*
 * Sets up a three-row machine around two features: a frame that handles badged wilds, and a
 * jackpot pick of twelve chests. The theme passes its control set-up on to the frame and lets it
 * take over the wins of badged wilds. When the pick is decided, a callback makes the frame reset
 * its jackpot. The rest fits sizes, position and stopping rules to this board.
 */
#include "Model/Theme/Machine.h"
#include "Model/Theme/ThemeModel3.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/JackpotPick.h"
#include "Themes_free/features/LightningFrame.h"
#include "Utils/Stage.h"

namespace casino::olympus {

constexpr int kThemeId = 30016;

using Match = JackpotPick::Match;

/// Twelve chests that open on the server's jackpots in turn; the last one wins, and the chests left closed grey.
const JackpotPick::Rules kPick = [] {
    // Starts from the shared twelve-tile rules and changes only what differs here. Their match
    // part must be present, as it is written to without a check.
    JackpotPick::Rules rules = JackpotPick::twelveTileMatch();
    rules.match->left = Match::Left::Closed;
    rules.match->frames = Match::Frames{.tapFrames = 14, .tapFps = 12, .tapAdditive = true, .decideAt = 2};
    return rules;
}();

/// The lightning machine's twin: its cloud slides off the roll as a bolt strikes the badged wilds, its scatters come
/// down as bolts, and its wilds glow whenever free spins show them.
class ThemeOlympus final : public ThemeModel3 {
    // Added to the layout's x in initLayout, and only where padScaleY is not zero.
    static constexpr double kTabletShift = 50;
    static constexpr double kBoardY = 86;

    void init() override {
        isShowWinNotify = isShowSlowWinEffect = true;
        notifyResIndex = 2;
        roundLightIndex = 2;
        scatterFastStop = true;
        up_pic = {"s"};
        big_pic = {};
        flip_pic = {};
        // The height is worked out at init, since the window's correction is added to the fixed
        // 86.
        boardPos = Vec2{115.5, kBoardY + quor::winFixY()};
        theme_musics_add = {"w2", "w3", "w4", "w6", "w7", "w8"};
        frameAnimate = {{"wild/%d.png", 36},
                        {"scatter/%d.png", 36},
                        {"scatter_show/lighting/%d.png", 19},
                        {"scatter_show/break/%d.png", 24},
                        {"wild_effect/cloud/%d.png", 36},
                        {"wild_effect/lightning/%d.png", 17},
                        {"wild_effect/round_light/%d.png", 10},
                        {"wild_mul/%d.png", 36},
                        {"wild_mul_show/%d.png", 19}};
        ThemeModel3::init({.id = kThemeId,
                           .count = 11,
                           .lines = 50,
                           .grid = {5, 3, 114, 83},
                           .specialKeys = {"w", "s"},
                           .paytablePages = 4});
        // The name passed in is not needed: any decision resets the frame's jackpot.
        pick.decided = call([this](const std::string&) { frame.resetJackpot(); });
    }

    // The base runs first, as these scales replace what it may have set.
    void initCellSize() override {
        ThemeModel3::initCellSize();
        // The shared effects are drawn for cells 110 high.
        speedUpScaleX = notifyScaleX = winCellScaleX = 1;
        // The cells of this grid are 83 high, so an effect drawn 110 high shrinks to about 0.75 of
        // its height and keeps its full width.
        speedUpScaleY = notifyScaleY = winCellScaleY = 83.0 / 110;
    }

    void initLayout() override {
        ThemeModel3::initLayout();
        if (quor::padScaleY()) setX(x() + kTabletShift);
    }

    void setControl(ThemeControl& control) override {
        ThemeModel3::setControl(control);
        // The frame's nodes are made only after the base has set up the control.
        frame.initFrameNodeSelf();
    }

    // A reel that is due to speed up cannot be stopped early, so its slower roll is played out.
    bool checkCanFastStopCol(int reel) override { return !checkSpeedUp(reel); }

    // Symbol 0 and the wild keep their size in the sweep.
    bool checkIsPlayNotify(CellPos pos) override {
        const Symbol key = retSymbol(pos);
        return key != Symbol(0) && key != "w";
    }

    // A wild with a badge is left wholly to the frame, and the base's wild animation is not played
    // on top of it.
    void runWildAction(CellPos pos, const WinShow& show) override {
        if (frame.hasBadge(pos)) return frame.runBadgedWild(pos, show);
        ThemeModel3::runWildAction(pos, show);
    }

    // Limits scatters among the first screen's fillers to one a reel.
    FillerFilter firstScreen{*this, {{.keys = {"s"}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true}}};
    LightningFrame frame{*this,
                         {.floorAt = {400, 225},
                          .barAt = {227, 365},
                          .barStretch = 0.85,
                          .barWidth = 508,
                          .tipStart = 2,
                          .backgroundDrop = 0,
                          .arrival = LightningFrame::Look::Arrival::Flash,
                          .backLightFrames = 30,
                          .rollX = 60,
                          .restY = {171, 213, 256, 292},
                          .shiftedY = {136, 171, 213, 256},
                          .cloud = LightningFrame::Look::Cloud::Sliding,
                          .cloudAt = {72, 218},
                          .glow = {"wild_effect/round_light/%d.png", 10, 12},
                          .glowFrom = LightningFrame::Look::GlowFrom::Dressing,
                          .strike = LightningFrame::Look::Strike::Bolt,
                          .lightning = LightningFrame::Look::Lightning::Bolt,
                          .turnFps = 12,
                          .badgedWin = {"wild_mul/%d.png", 36, 12},
                          .tip = {}}};
    // Takes its rules by way of kPick, which is built before the theme is registered because
    // constants of one file are initialised in order.
    JackpotPick pick{*this, kPick};
};

const RegisterTheme<ThemeOlympus> registered{kThemeId};

}
