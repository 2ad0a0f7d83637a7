#pragma once

// The machines of four rows whose wilds carry a multiple, with a choice of free-spin options, three jackpot symbols
// that fill a meter and a pick game that a full meter deals.

#include "Themes_free/features/FreeSpinOptions.h"
#include "Themes_free/features/JackpotPick.h"
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/PlainNeighbours.h"
#include "Themes_free/features/ThreeJackpotMeter.h"
#include "Themes_free/features/WildBadge.h"

#include <fmt/core.h>

namespace casino {

class DuzeveFamily : public Theme {
public:
    /// What the machines of the family do differently.
    struct Family {
        int id = 0;
        SymbolSet upPic;
        bool winNotice = true;
        std::vector<ImageSeries> frames;
        FreeSpinLook::Rules look;
        FreeSpinOptions::Rules options = {};
        ThreeJackpotMeter::Rules meter = {};
        JackpotPick::Rules pick;
    };

    explicit DuzeveFamily(Family family) : family_(withRisingPlates(std::move(family))) {}

private:
    // The reels stand in the middle of a taller screen, and the jackpot plates above them go with them.
    static Family withRisingPlates(Family family) {
        family.meter.platesRiseWithReels = true;
        return family;
    }

    static constexpr double kWildPause = 2.7, kScatterPause = 2.9;
    static constexpr double kBadgeSeconds = 3;
    static constexpr Vec2 kBadgeAt{-57, -38.5};
    static constexpr int kBadgeZ = 20;

    void init() override {
        if (family_.winNotice) {
            isShowWinNotify = true;
            notifyResIndex = 2;
        }
        up_pic = family_.upPic;
        specials_pic = {"s"};
        flip_pic = {};
        scanRules = {.wilds = wilds, .seesBonus = false, .derivesFeatures = false};
        frameAnimate = family_.frames;
        Theme::init({.id = family_.id,
                     .count = 11,
                     .lines = 50,
                     .grid = kFourRows,
                     .frameOffset = {48, 36},
                     .specialKeys = {"w", "s"}});
        options.animateScatter = call([this](CellPos pos) { return playScatter(pos); });
        pick.beforeOpen = call([this] { meter.resetJcackpot(); });
        preLoadResAsync();
    }

    void initPics() override {
        Theme::initPics();
        // A multiplier wild looks like the plain one until it wins.
        for (Symbol key : wild_m)
            specialPics[key] = getPic("i_w.png");
    }

    EntryAnswer onEnterTheme(Value& reply) override {
        for (const char* sound : {"j1", "j2"})
            loadMusic(sound);
        return Theme::onEnterTheme(reply);
    }

    // The up symbols are never drawn at random.
    Symbol getNormalKey(int) override {
        Symbol key;
        do
            key = rng().between(0, count - 1);
        while (up_pic.contains(key));
        return key;
    }

    void initCollectJackpot(Value& reply) override { meter.initCollectJackpot(reply); }
    void theme_jackpot_symbol_count(Value& rets) override { meter.theme_jackpot_symbol_count(rets); }
    void dealThemeJpCmd(const Value& reply) override { meter.dealThemeJpCmd(reply); }
    void cleanJackpotStatus() override { meter.cleanJackpotStatus(); }

    void enterFreeSpin() override {
        if (!look.isEnteredFree()) meter.setShown(false);
        Theme::enterFreeSpin();
    }

    void hideFreeSpinNode() override {
        meter.setShown(true);
        Theme::hideFreeSpinNode();
    }

    // The base's spin start raises a collect pool, which this machine's meter does not have.
    void onSpinStart() override {}

    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        const Symbol key = retSymbol(pos);
        if (!wild_m.contains(key)) return;
        const Ref<Node> badge = addWildBadge(
            *this, pos,
            {.multiple = std::stoi(key.text().substr(1)), .loops = true, .onCellAt = kBadgeAt, .onCellZ = kBadgeZ});
        after(kBadgeSeconds, [badge] {
            if (badge) badge->removeFromParent();
        });
    }

    // The scatters play before the option screen; the free-spin step does not animate them again.
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        if (kind == "s") return 0;
        return Theme::animateItem(kind, pos, play);
    }

    double playScatter(CellPos pos) {
        playMusic("s1", true);
        nextSpinInterval = kScatterPause;
        return playCellEffect(*this, pos, {.pattern = "scatter/%d.png", .place = CellEffect::Place::OnCell}).duration;
    }

    const SymbolSet wild_m{"w2", "w3", "w4", "w5", "w6", "w8", "w10", "w15"};
    const SymbolSet wilds{"w", "w2", "w3", "w4", "w5", "w6", "w8", "w10", "w15"};

    const Family family_;
    SidesBehind sides{*this};
    FillerFilter filter{*this,
                        {{.keys = {"w"}, .barredReels = {1, 3, 5}},
                         {.keys = {"s"}, .barredReels = {4, 5}, .oncePerReel = true, .barredInFreeSpins = true}}};
    PlainNeighbours neighbours{*this, {.below = {.inAnyRow = {"s"}}, .above = {.inEdgeRow = {"s"}}}};
    DrawOrder order{*this, {.bands = {{family_.upPic, 40}}, .others = 10, .above = DrawOrder::Above::FirstAsRow}};
    BelowItems belowItems{*this, {.keys = family_.upPic, .z = 10}};
    SpeedUpRule speedUp{*this, {.onlyReel = 3, .scattersOn = {1, 2}}};
    SymbolEffects effects{*this, {.wild = {{.pattern = "wild/%d.png", .pause = kWildPause}}, .resetsPause = true}};
    FreeSpinOptions options{*this, family_.options};
    ThreeJackpotMeter meter{*this, family_.meter};
    JackpotPick pick{*this, family_.pick};
    FreeSpinLook look{*this, family_.look};
};

/// The three jackpots of the pick game, and where the server's amounts of them lie.
inline std::vector<JackpotPick::Prize> familyPrizes() {
    return {{.key = "g", .banner = "grand", .label = "grandCol", .colour = "r", .valueIndex = 2},
            {.key = "ma", .banner = "major", .label = "majorCol", .colour = "g", .valueIndex = 1},
            {.key = "mi", .banner = "minor", .label = "minorCol", .colour = "b", .valueIndex = 3}};
}

}
