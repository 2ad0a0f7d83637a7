#pragma once

// Line machines of three rows whose scatters, on reels 1 to 3, open a light chase that names the free spins; in free
// spins a reel of wilds is one bar.

#include "Themes_free/Voraz/FreeSpinWildBars.h"
#include "Themes_free/features/CountChase.h"
#include "Themes_free/features/PlainMachine.h"

#include <vector>

namespace casino {

class VorazFamily : public Theme {
public:
    struct Family {
        int id = 0;
        double sideOffset = 0;
        std::vector<ImageSeries> frames;
        bool winNotice = true;
        SymbolList specialKeys = {"w", "s"};
        SymbolSet bigPic = {};
        SymbolSet upPic = {"s"};
        /// Plain symbols that are also tall are never drawn at random.
        bool normalKeysShort = false;
        bool scattersRollInFreeSpins = false;
        FreeSpinWildBars::Rules bars;
        DrawOrder::Rules order;
        SymbolSet belowKeys;
        /// What a winning wild sets the pause to.
        std::optional<double> wildPause = {};
        /// Where the frames of a bar, of a single wild and of a scatter play: over the reels, or on the cell.
        CellEffect::Place barPlace = CellEffect::Place::OnCell;
        CellEffect::Place wildPlace = CellEffect::Place::OnCell;
        CellEffect::Place scatterPlace = CellEffect::Place::OnCell;
        std::optional<double> scatterPause = {};
        FreeSpinLook::Rules look;
    };

    static constexpr double kWildPause = 2.7, kScatterPause = 2.9;

    explicit VorazFamily(Family family) : family_(std::move(family)) {}

protected:
    const Family family_;

    /// For the settings that differ; the base's `init` follows.
    virtual void settings() {}

    void initPics() override {
        Theme::initPics();
        specialPics[FreeSpinWildBars::kPiece] = getPic("i_w_b.png");
    }

private:
    static constexpr int kMiddleRow = 2;

    void init() override {
        if (family_.winNotice) {
            isShowWinNotify = true;
            notifyResIndex = 2;
        }
        big_pic = family_.bigPic;
        up_pic = family_.upPic;
        flip_pic = {};
        frameAnimate = family_.frames;
        settings();
        Theme::init({.id = family_.id,
                     .count = 10,
                     .lines = 50,
                     .grid = kThreeRows,
                     .frameOffset = {family_.sideOffset, ThemeSpec{}.frameOffset.y},
                     .specialKeys = family_.specialKeys});
        chase.animateScatter = call([this](CellPos pos) { return playScatter(pos); });
        preLoadResAsync();
    }

    Symbol getNormalKey(int reel) override {
        if (!family_.normalKeysShort) return Theme::getNormalKey(reel);
        Symbol key;
        do
            key = rng().between(0, count - 1);
        while (big_pic.contains(key));
        return key;
    }

    void cleanStatus(bool keepSounds) override {
        lineWildsSound = true;
        Theme::cleanStatus(keepSounds);
    }

    void setItemList(const SymbolMatrix& kept, bool free) override {
        clearAboveWindow(*this);
        Theme::setItemList(kept, free);
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        if (family_.wildPause) nextSpinInterval = *family_.wildPause;
        if (inFreeSpins() && bars.checkIsWildBar(pos.col)) {
            playMusic("w2", true);
            // Nor does the line sound start again in this spin.
            stopMusic("w1");
            lineWildsSound = false;
            playCellEffect(*this, {pos.col, kMiddleRow}, {.pattern = "wild_bar/%d.png", .place = family_.barPlace});
            return;
        }
        playCellEffect(*this, pos, {.pattern = "wild/%d.png", .place = family_.wildPlace});
    }

    // The scatters play before the chase; the free-spin step does not animate them again.
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        if (kind == "s") return 0;
        return Theme::animateItem(kind, pos, play);
    }

    double playScatter(CellPos pos) {
        playMusic("s1", true);
        if (family_.scatterPause) nextSpinInterval = *family_.scatterPause;
        return playCellEffect(*this, pos, {.pattern = "scatter/%d.png", .place = family_.scatterPlace}).duration;
    }

    SidesBehind sides{*this};
    FillerFilter filter{*this,
                        {{.keys = {"w", FreeSpinWildBars::kBottom, FreeSpinWildBars::kPiece, FreeSpinWildBars::kTop},
                          .barredReels = {1}},
                         {.keys = {"s"},
                          .barredReels = {4, 5},
                          .oncePerReel = true,
                          .barredInFreeSpins = !family_.scattersRollInFreeSpins},
                         {.keys = {"a"}, .oncePerReel = true, .barredInFreeSpins = true}}};
    DrawOrder order{*this, family_.order};

protected:
    /// After the drawing order, which it overrides for the pieces.
    FreeSpinWildBars bars{*this, family_.bars};

private:
    BelowItems belowItems{*this, {.keys = family_.belowKeys, .z = 10}};
    SpeedUpRule speedUp{*this, {.onlyReel = 3, .scattersOn = {1, 2}}};
    CountChase chase{*this};
    FreeSpinLook look{*this, family_.look};
};

}
