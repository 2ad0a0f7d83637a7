/*
 * Runs a slot theme in which airships turn whole reels wild. The step named by kWildReelStep hands
 * its reels to wildAirshipShow, which flies a ship in, lights the reel and, by timer, calls
 * turnReelWild to lay a bar over it. The bars are kept by reel in colWildBar, which the win
 * animation reads to decide between the whole bar and the ordinary wild. A bar stays until
 * cleanStatus empties the map and fades it out. The big scatters are hidden and shown separately,
 * through the pick's callback and showAllItem.
 */
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/BiggerSymbols.h"
#include "Themes_free/features/ScatterPickRows.h"
#include "UI/common/Display.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"

#include <array>

namespace casino::didira {

constexpr int kThemeId = 10009;

/// The scatter pick whose wild reels are brought by airships: each flies down onto its reel and turns it wild for
/// the rest of the spin. The scatter is drawn over the neighbouring reels.
class ThemeDidira final : public Theme {
    static constexpr std::string_view kWildReelStep = "theme_farm_ship_reel";
    static constexpr double kShipStagger = 0.3, kLightAt = 2, kShipFade = 0.2, kTurnsWildAt = 2.2;
    // The two brackets allow for what follows the turn to wild at 2.2 s: about 1.12 s and 1.77 s,
    // so a reel's show takes about 5.08 s. The ship's node lives exactly this long.
    static constexpr double kShowTime = kTurnsWildAt + (11.0 / 12 + 0.2) + (20.0 / 12 + 0.1);
    static constexpr double kWildPause = 3, kBarFade = 1, kLineLightHold = 2.7, kLineLightFade = 0.3;
    static constexpr Vec2 kShipStart{-40, 522};
    static constexpr Vec2 kBarNudge{0.7, 0.7};
    static constexpr int kMiddleRow = 2, kLightZ = 5, kBarTopZ = 11, kLineLightLoops = 4;

    struct Leg {
        double seconds;
        Vec2 control1, control2, end;
    };
    // The legs common to all reels last 0.9 + 0.5 = 1.4 s, and the last leg adds 0.6 s. The ship
    // therefore arrives at 2.0 s, which is kLightAt; a change to a leg's time has to be matched
    // there.
    static constexpr Leg kFirstLegs[] = {{0.9, {-17, 380}, {100, 231}, {172, 240}},
                                         {0.5, {208, 304}, {367, 294}, {236, 241}}};
    // Indexed by reel - 1. The end points lie 114 apart, from x = 172 for reel 1 to x = 628 for
    // reel 5, all at the same height.
    static constexpr std::array<Leg, 5> kLastLeg = {{{0.6, {185, 149}, {126, 214}, {172, 240}},
                                                     {0.6, {177, 203}, {285, 200}, {286, 240}},
                                                     {0.6, {177, 203}, {324, 205}, {400, 240}},
                                                     {0.6, {177, 203}, {324, 205}, {514, 240}},
                                                     {0.6, {177, 203}, {324, 205}, {628, 240}}}};

    void init() override {
        flip_pic = {1, 2};
        frameAnimate = {{"scatter_notify/%d.png", 18},  {"wild/%d.png", 36},         {"scatter/appear/%d.png", 13},
                        {"scatter/click/%d.png", 22},   {"scatter/loop/%d.png", 36}, {"wild_line/flyItem/%d.png", 12},
                        {"wild_line/light/%d.png", 11}, {"toWild/%d.png", 31},       {"wild_bar/%d.png", 36}};
        Theme::init(board.setUp(kThemeId));
        defineStep(kWildReelStep, [this](Value& rets) {
            sendWildReels(*this, rets, kShipStagger, kShowTime, call([this](int reel) { wildAirshipShow(reel); }));
        });
        // Hides the enlarged scatters when the pick asks for it; showAllItem makes them visible
        // again.
        board.pick.hideScatter = call([this] { bigger.setVisible("s", false); });
        preLoadResAsync();
    }

    void cleanStatus(bool keepSounds) override {
        cleanColWildBar();
        Theme::cleanStatus(keepSounds);
    }

    void showAllItem(bool drawing) override {
        Theme::showAllItem(drawing);
        bigger.setVisible("s", true);
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        nextSpinInterval = kWildPause;
        // Asking contains first keeps operator[] from adding an empty entry for a reel that has no
        // bar.
        const Ref<Sprite> bar = colWildBar.contains(pos.col) ? colWildBar[pos.col] : Ref<Sprite>();
        if (!bar) return Theme::runWildAction(pos, show);
        // The position is worked out afresh from the cell, so the nudge doesn't add up when
        // several wins play on the same bar.
        bar->setPosition(getCellPos({pos.col, kMiddleRow}) + kBarNudge);
        playSelfFrameAnimation(*bar, {.pattern = getPic("wild_bar/%d.png"), .count = 36, .end = FrameEnd::Hold});
        // The light is a child of the bar, so its place is counted from the bar's own corner: row
        // 1 gives y = 90, and each further row adds one cell height.
        const auto light = bar->add<Sprite>({.position = {200, 90 + (pos.row - 1) * cellh}});
        light->run(act::repeat(Display::frames("common/zouxian3/%d.png", 24, 12), kLineLightLoops));
        // Runs beside the looping frames and ends them by removing the node. Hold and fade make
        // 2.7 + 0.3 = 3 s, the same as kWildPause.
        light->run(act::sequence(act::delay(kLineLightHold), act::fadeOut(kLineLightFade), act::removeSelf()));
    }

    // The reel must be 1 to 5, as it picks the last leg from a table of five. The ship hangs on
    // the scene, so its path is in scene coordinates and not in those of the reels.
    void wildAirshipShow(int reel) {
        const Ref<Sprite> ship = addFrameAnimation(quor::scene(), {.pattern = getPic("wild_line/flyItem/%d.png"),
                                                                   .count = 12,
                                                                   .position = kShipStart,
                                                                   .end = FrameEnd::Loop})
                                     .node;
        std::vector<Action> flight;
        for (const Leg& leg : kFirstLegs)
            flight.push_back(act::bezierTo(leg.seconds, leg.control1, leg.control2, leg.end));
        const Leg& last = kLastLeg[reel - 1];
        flight.push_back(act::bezierTo(last.seconds, last.control1, last.control2, last.end));
        ship->run(act::sequence(std::move(flight)));
        // A second action running alongside the flight. The ship is invisible from 2.2 s, but its
        // node is removed only at kShowTime.
        ship->run(act::sequence(act::delay(kLightAt), act::fadeOut(kShipFade),
                                act::delay(kShowTime - kLightAt - kShipFade), act::removeSelf()));
        after(kLightAt, [this, reel] {
            addFrameAnimation(animateNode(), {.pattern = getPic("wild_line/light/%d.png"),
                                              .count = 11,
                                              .position = getCellPos({reel, kMiddleRow}),
                                              .blend = Blend::Additive})
                .node->setZOrder(kLightZ);
        });
        after(kTurnsWildAt, [this, reel] { turnReelWild(reel); });
    }

    void turnReelWild(int reel) {
        // The qualified name reaches the shared function, which this member would otherwise hide.
        // The enlarged symbols of the reel are cleared only if that call returns true.
        if (casino::turnReelWild(*this, reel)) bigger.cleanBiggerCol(reel);
        // A reel that already has a bar keeps it, brought back to full opacity, so no second bar
        // is stacked on it.
        if (const Ref<Sprite> bar = colWildBar.contains(reel) ? colWildBar[reel] : Ref<Sprite>()) {
            bar->setOpacity(255);
            return;
        }
        // The z falls from 10 on reel 1 to 6 on reel 5, so where bars overlap, the one further
        // left is on top.
        const auto fresh = spinLayer->add<Sprite>({.position = getCellPos({reel, kMiddleRow}), .z = kBarTopZ - reel},
                                                  getPic("toWild/1.png"));
        playSelfFrameAnimation(*fresh, {.pattern = getPic("toWild/%d.png"), .count = 31, .end = FrameEnd::Hold});
        colWildBar[reel] = fresh;
    }

    void cleanColWildBar() {
        // The exchange empties the map before the fades begin, so a bar that is still fading is no
        // longer found by a win or by turnReelWild.
        for (const auto& [reel, bar] : std::exchange(colWildBar, {}))
            if (bar) bar->run(act::sequence(act::fadeOut(kBarFade), act::removeSelf()));
    }

    ScatterPickRows board{*this,
                          {.frameOffset = {51, 36},
                           .look = {.appearFrames = 13, .openFrames = 22, .raise = 0, .fadeDelay = 2.0 / 3},
                           .order = {.bands = {{{"s"}, 20}}, .others = 10, .above = DrawOrder::Above::FirstAsRow}}};
    BiggerSymbols bigger{*this, {"s"}};
    SymbolEffects effects{
        *this,
        {.wild = {{.pattern = "wild/%d.png", .pause = kWildPause, .above = Copy::Big, .below = Copy::Big}},
         .resetsPause = true}};
    /// The wild bar that an airship has left on each reel.
    std::map<int, Ref<Sprite>> colWildBar;
};

const RegisterTheme<ThemeDidira> registered{kThemeId};

}
