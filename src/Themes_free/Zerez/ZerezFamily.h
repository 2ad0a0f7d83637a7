#pragma once

// Two line machines of three rows whose scatters fly to a collect meter beside the reels; the meter's pool pays as the
// machine's jackpot when the server says so.

#include "Model/Theme/Effects.h"
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/SymbolMeter.h"

#include <vector>

namespace casino {

class ZerezFamily : public Theme {
public:
    struct Family {
        int id = 0;
        SymbolSet bigPic = {};
        double sideOffset = 40;
        std::vector<ImageSeries> frames;
        SymbolMeter::Rules meter;
        /// The winning wild's and the scatter's effects.
        CellEffect wild;
        CellEffect scatter;
        /// A scatter's effect lies lower the higher its row.
        bool scatterByRow = false;
        FreeSpinLook::Rules look = {.swapsSeparators = true};
    };

    static constexpr double kEffectPause = 2.9;

    explicit ZerezFamily(Family family) : family_(std::move(family)) {}

protected:
    /// For the flags that differ; the base's `init` follows.
    virtual void settings() {}

private:
    void init() override {
        isShowWinNotify = true;
        big_pic = family_.bigPic;
        flip_pic = {0, 1, 2};
        scanRules.allScatters = true;
        frameAnimate = family_.frames;
        settings();
        Theme::init({.id = family_.id,
                     .count = 10,
                     .lines = 50,
                     .grid = kThreeRows,
                     .frameOffset = {family_.sideOffset, ThemeSpec{}.frameOffset.y},
                     .specialKeys = {"w", "s"}});
        preLoadResAsync();
    }

    std::optional<SymbolMatrix> getRetsForFreespin() override {
        return Theme::getRetsForFreespin().value_or(SymbolMatrix{});
    }

    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        if (kind != "s" || !play) return Theme::animateItem(kind, pos, play);
        CellEffect effect = family_.scatter;
        if (family_.scatterByRow) effect.z = 5 - pos.row;
        return playCellEffect(*this, pos, effect).duration;
    }

    const Family family_;
    FillerFilter filter{*this, {{.keys = {"w"}, .barredReels = {1}}, {.keys = {"s"}, .barredInFreeSpins = true}}};
    SpeedUpRule speedUp{*this, {.cellsBefore = 4, .unbroken = true}};
    SymbolEffects effects{*this, {.wild = family_.wild}};
    SymbolMeter meter{*this, family_.meter};

protected:
    FreeSpinLook look{*this, family_.look};
};

}
