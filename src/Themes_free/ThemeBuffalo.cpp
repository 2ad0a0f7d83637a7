/*
 * Runs a four-row slot machine on which symbol 0 is drawn large and has no win animation of its
 * own. When a wild plays its effect, the large symbols elsewhere on that reel are copied into the
 * animation layer for the same time. The feature members take care of the symbol runs, the scatter
 * effect and the look of the free spins.
 */
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/RunsOfFour.h"

#include <fmt/core.h>

namespace casino::buffalo {

constexpr int kThemeId = 10006;

/// Drawn large, but in no symbol class: on the server's strips it may still turn into a diamond.
constexpr int kBigSymbol = 0;

/// Four rows on which every symbol rolls by in stacks.
class ThemeBuffalo final : public Theme {
    void init() override {
        isStacked = isShowWinNotify = true;
        notifyResIndex = 2;
        // Assigns a whole new set of rules, so a field not named here goes back to its default.
        scanRules = {.allScatters = true, .allWilds = true, .seesBonus = false};
        flip_pic = {};
        frameAnimate = {{"freespin/horse/%d.png", 36}, {"freespin/light/%d.png", 36}};
        Theme::init({.id = kThemeId,
                     .count = 10,
                     .lines = 40,
                     .grid = kFourRows,
                     .frameOffset = {53, 36},
                     .specialKeys = {"w", "s"}});
        preLoadResAsync();
    }

    void initPics() override {
        Theme::initPics();
        // Has to follow the base call so that this entry stands; with four rows it reads
        // common/5X4_d.png.
        pics["d"] = fmt::format("common/5X{}_d.png", row);
    }

    std::string getPic(std::string_view name) const override {
        return fmt::format("theme_resource/theme{}/{}", kThemeId, name);
    }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        return key == kBigSymbol ? ItemAnimation() : Theme::getItemAnimate(key, pos, show);
    }

    void runWildAction(CellPos pos, const WinShow&) override {
        // The effect starts while the arguments are being evaluated, so its duration is known by
        // the time the copies are made to last as long.
        addExtraItems(animateNode(), pos, playCellEffect(*this, pos, {.pattern = "wild/%d.png", .pause = 3}).duration);
    }

    // Returns whether a copy was made. The z of 10 - row gives row 1 a 9 and row 4 a 6, so a large
    // symbol overlaps the one in the row below it.
    bool addExtraItem(Node& parent, CellPos pos, double seconds) override {
        if (retSymbol(pos) != kBigSymbol) return false;
        copySymbol(*this, parent, pos, 10 - pos.row, seconds);
        return true;
    }

    // Leaves out the cell that is playing: for a wild in row 2 of four, rows 1, 3 and 4 are tried.
    void addExtraItems(Node& parent, CellPos pos, double seconds) override {
        for (int other : range(1, row))
            if (other != pos.row) addExtraItem(parent, {pos.col, other}, seconds);
    }

    RunsOfFour runs{*this, {.big = RunsOfFour::BigSymbol{.key = kBigSymbol}}};
    SymbolEffects effects{
        *this, {.scatter = {{.pattern = "scatter2/%d.png", .pause = 3, .above = Copy::Big, .below = Copy::Big}}}};
    FreeSpinLook look{
        *this,
        {.swapsSides = true,
         .loops = {
             {.pattern = "freespin/horse/%d.png", .on = FreeSpinLook::Host::Screen, .z = 3, .blend = Blend::Normal},
             {.pattern = "freespin/light/%d.png", .on = FreeSpinLook::Host::Screen, .z = 4, .blend = Blend::Normal}}}};
};

const RegisterTheme<ThemeBuffalo> registered{kThemeId};

}
