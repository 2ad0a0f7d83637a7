/*
 * Sets up a three-row slot machine with oversized wilds and scatters, where winning wilds carry a
 * badge for the doubled line. The feature members share one set of oversized keys, which ties
 * together what is drawn below the window and which neighbours are kept plain. The code of its own
 * only silences two symbols and picks the wild that gets the badge.
 */
#include "Themes_free/features/MultiplierShow.h"
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/PlainNeighbours.h"
#include "Themes_free/features/WildBadge.h"

namespace casino::cleopatra_voraz {

constexpr int kThemeId = 30002;

/// Wilds that double a line, and a multiplier on the whole win.
class ThemeCleopatraVoraz final : public Theme {
    void init() override {
        isShowWinNotify = true;
        notifyResIndex = 2;
        reelBufferRows = 1;
        up_pic = {"s"};
        big_pic = {"w"};
        flip_pic = {};
        // Replaces the rules as a whole; fields left out here take their defaults.
        scanRules = {.seesBonus = false, .derivesFeatures = false};
        frameAnimate = {
            {"scatter_notify/%d.png", 18}, {"scatter/%d.png", 36}, {"wild/%d.png", 36}, {"freespin/%d.png", 36}};
        Theme::init({.id = kThemeId,
                     .count = 11,
                     .lines = 20,
                     .grid = kThreeRows,
                     .frameOffset = {44, 36},
                     .specialKeys = {"w", "s"}});
        preLoadResAsync();
    }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        // Symbols 0 and 1 get an empty animation when they win, and the rest use the base's.
        return key == 0 || key == 1 ? ItemAnimation() : Theme::getItemAnimate(key, pos, show);
    }

    // Only the first wild of a line gets the badge.
    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        // The exchange marks the line in the same step as it tests it: the first wild reads 0 and
        // leaves 1, so a second one reads 1 and gets no badge. This relies on lineStatus being 0
        // again when the next line starts.
        if (std::exchange(lineStatus, 1) == 0) addWildBadge(*this, pos, {.multiple = 2});
    }

    // Must be declared before belowItems and neighbours, which read it while they are being built.
    const SymbolSet oversized{"w", "s"};

    FillerFilter filter{*this,
                        {{.keys = {"w"}, .notAboveWindow = true},
                         {.keys = {"s"},
                          .barredReels = {5},
                          .scope = FillerFilter::Scope::FirstScreen,
                          .notAboveWindow = true,
                          .oncePerReel = true}}};
    // Scatters at 30 cover wilds at 20, and both lie above the 10 given to belowItems.
    DrawOrder order{*this, {.bands = {{{"s"}, 30}, {{"w"}, 20}}, .above = DrawOrder::Above::FirstAsRow}};
    BelowItems belowItems{*this, {.keys = oversized, .z = 10}};
    PlainNeighbours neighbours{*this, {.below = {.inAnyRow = oversized}, .above = {.inAnyRow = oversized}}};
    SpeedUpRule speedUp{*this, {.onlyReel = 3, .scattersOn = {1, 2}}};
    MultiplierShow multiplier{
        *this, {.sound = "w5", .layout = "/commonLayout2/multiple/multiple.csb", .figure = "multiple2/x%d.png"}};
    SymbolEffects effects{*this,
                          {.wild = {{.pattern = "wild/%d.png", .pause = 2.9}},
                           .scatter = {{.pattern = "scatter/%d.png", .place = CellEffect::Place::OnCell, .pause = 2.9}},
                           .bonusPattern = "bonus/%d.png",
                           .quietRetrigger = true}};
    FreeSpinLook look{*this, {.loops = {{.pattern = "freespin/%d.png", .blend = Blend::Normal}}}};
};

const RegisterTheme<ThemeCleopatraVoraz> registered{kThemeId};

}
