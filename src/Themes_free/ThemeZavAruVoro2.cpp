/*
 * Runs a 5 x 4 ways machine on ThemeModel7 and shifts its scatter rule, wild thinning and wild
 * show between the base game and free spins. Entering and leaving free spins swaps the scatter
 * count, while getFrames asks for the mode each time it builds a strip. onSpinStop stores the
 * server's multipliers, which runWildAction later reads through multipleAt as the wins are shown.
 * The set of wilds already animated lasts from one cleanStatus to the next.
 */
#include "Model/Theme/Effects.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel7.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/WildBadge.h"
#include "core/Random.h"

#include <fmt/core.h>
#include <set>

namespace casino::zav_aru_voro2 {

constexpr int kThemeId = 40008;
constexpr double kFeaturePause = 2.9;
constexpr double kBlinksOutlastReels = 0.2;
constexpr Vec2 kFrameCentre{400, 227};
/// The shares of the wilds drawn for a strip that give way to a plain symbol.
constexpr double kWildsThinned = 0.7, kWildsThinnedInFreeSpins = 0.8;
constexpr int kScattersNeeded = 3, kScattersNeededInFreeSpins = 2;

/// The ways machine on 5 x 4 whose winning wilds show the server's multiplier in free spins, which start at once.
class ThemeZavAruVoro2 final : public ThemeModel7 {
    void init() override {
        up_pic = specials_pic = {"s"};
        big_pic = {"w"};
        specials_rate = {{"s", 50}};
        setScatterRule(kScattersNeeded);
        isWayTheme = true;
        addStack(0, 3);
        specialPicFileList = {"wild/wild.png", "wild/wild2.png", "scatter/bonus.png"};
        // Pages 2 to 10 add bonus2.png up to bonus10.png; the first page has no number and already
        // stands in the list, which ends with 12 entries.
        for (int page = 2; page <= 10; ++page)
            specialPicFileList.push_back(fmt::format("scatter/bonus{}.png", page));
        animatesWilds = false;
        blinkScaleX = 1.1;
        blinkScaleY = 0.7594501718213058;
        framePictures = {{.file = "theme_frame/floor.png", .onScreen = kFrameCentre, .layer = FrameLayer::BehindReels},
                         {.file = "theme_frame/bg_normal.png", .onScreen = kFrameCentre}};
        for (std::string_view side : {"theme_frame/modify_top.png", "theme_frame/modify_buttom.png",
                                      "theme_frame/modify_left.png", "theme_frame/modify_right.png"})
            framePictures.push_back({.file = std::string(side), .onScreen = kFrameCentre});
        ThemeModel7::init({.id = kThemeId,
                           .count = 11,
                           .lines = 50,
                           .grid = {.col = 5, .row = 4},
                           .frameOffset = {49, 36},
                           .specialKeys = {"w", "s", "d"},
                           .lineTable = PayLines::filled(50, {1, 1, 1, 1, 1})});
        // Assigned after the base init, so these values stand whatever that call leaves in the
        // same fields.
        addCenter = 1;
        roundLightIndex = 7;
        duration = 0.045;
        stopInterval = 0;
        reelStopDur = 0.06;
        reelBackHeight = 10;
        rebackTag = 5;
        openNewScatterEffect();
        // The blinks that can still bring the feature stay lit a moment after the last reel has stopped.
        blinksOutlastLastReel = kBlinksOutlastReels;
    }

    // Replaces the whole rule instead of editing it. The column set is the same in both modes, so
    // only the count moves, between 3 and 2.
    void setScatterRule(int needed) { specialItemConfig = {{"s", {.minCnt = needed, .colSet = {1, 1, 1, 1, 1}}}}; }

    // The reels always roll on strips of their own, with fewer wilds than chance would bring.
    void adjustTheme(Value& reply) override {
        // Must come before the base call, which would otherwise still find the server's strips in
        // the reply.
        reply.erase("theme_reels");
        ThemeModel7::adjustTheme(reply);
    }

    // Rolls once for each wild drawn: of ten wilds about three survive in the base game and about
    // two in free spins. A wild that gives way is replaced by a fresh getNormalKey for the same
    // reel, and other keys pass unchanged.
    SymbolList getFrames(int reel, std::optional<int> length) override {
        const double thinned = inFreeSpins() ? kWildsThinnedInFreeSpins : kWildsThinned;
        return getFilteredFrames(reel, length, call([this, reel, thinned](Symbol key) {
                                     return key == "w" && rng().chance(thinned) ? getNormalKey(reel) : key;
                                 }));
    }

    RandomKey checkRandomKey(Symbol key) override { return {key, true}; }

    // Skips the start dialog by firing its event itself. The event is captured by value, so the
    // deferred call doesn't depend on data outliving this function.
    DialogAnswer getFreeSpinStartDialog(const FreeSpinData& data) override {
        after(0, [event = data.event] { event(); });
        return DialogAnswer::Break;
    }

    void enterFreeSpin() override {
        // Set before the base call, so whatever that call does already runs under the two-scatter
        // rule. hideFreeSpinNode restores the count of three in the same order.
        setScatterRule(kScattersNeededInFreeSpins);
        ThemeModel7::enterFreeSpin();
    }

    void hideFreeSpinNode() override {
        setScatterRule(kScattersNeeded);
        ThemeModel7::hideFreeSpinNode();
    }

    void onSpinStop(Value& rets) override {
        ThemeModel7::onSpinStop(rets);
        // Outside free spins the list is emptied, so multipliers of an earlier free spin can't
        // show up on a later result.
        multipleList = inFreeSpins() ? rets["wild_multiples"] : Value();
    }

    void cleanStatus(bool keepSounds) override {
        ThemeModel7::cleanStatus(keepSounds);
        animatedWilds.clear();
    }

    ItemAnimation getItemAnimate(Symbol key, CellPos, const WinShow& show) override {
        return show.cycling ? getItemAnimate_5(key) : getItemAnimate_4(key);
    }

    // Each winning wild gets its badge and its loop once, however often the ways come round to it.
    void runWildAction(CellPos pos, const WinShow& show) override {
        ThemeModel7::runWildAction(pos, show);
        // The key is tested first, so cells without a wild never enter the set. insert reports
        // false for a cell already there, which ends a repeated visit before a second badge or
        // loop is added.
        if (retCell(pos)->key != "w" || !animatedWilds.insert(pos).second) return;
        // A multiplier of 1 changes nothing in the win and gets no badge.
        if (const int multiple = multipleAt(pos); multiple > 1)
            addWildBadge(*this, pos, {.multiple = multiple, .loops = true, .background = {}});
        addSpineAnimation(addAnimateNode(retCell(pos)), {.path = getPic("wild/spine"),
                                                         .animation = "animation3",
                                                         .scale = cellSpriteScale,
                                                         .keep = true,
                                                         .loop = true});
    }

    // Looks up column first, then row, and falls back to 1 outside free spins or when the result
    // brought no list.
    int multipleAt(CellPos pos) const {
        if (!inFreeSpins() || !multipleList) return 1;
        return multipleList[pos.col][pos.row].asInt(1);
    }

    // Handles the scatter here and leaves other kinds to the base. With play off nothing is
    // started and the answer is 0; otherwise it is the 2.9 of kFeaturePause.
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        if (kind != "s") return ThemeModel7::animateItem(kind, pos, play);
        if (!play) return 0;
        addSpineAnimation(animateNode(), {.path = getPic("scatter/spine"),
                                          .animation = "animation3",
                                          .position = getCellPos(pos),
                                          .scale = cellSpriteScale,
                                          .keep = true});
        return kFeaturePause;
    }

    Value multipleList;
    // Cells whose badge and loop are already running for the current result; cleanStatus empties
    // it.
    std::set<CellPos> animatedWilds;

    // Wilds are barred from reels 1 and 5 with no scope given, while the once-per-reel limit on
    // scatters holds for the first screen.
    FillerFilter filter{*this,
                        {{.keys = {"w"}, .barredReels = {1, 5}},
                         {.keys = {"s"}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true}}};
};

const RegisterTheme<ThemeZavAruVoro2> registered{kThemeId};

}
