/*
 * Runs a whole machine from one Family record, so that a theme only has to state its differences.
 * The server's count enters freeCount through adjustTheme and onSpinStop. The bar follows later,
 * when a scatter's spark lands and onSparkArrived asks setFsCount for an animated move. Stacks
 * begin as the base game's, are swapped by adjustFreespin or dealThemeFsCmd for those of the free
 * spins, and are put back by hideFreeSpinNode. That method also clears takesStackReply, which
 * decides whether a command's reply may still change the stacks.
 */
#pragma once

// The machines of five reels and three rows with stacked wilds and scatters, a bar that counts the free games won, and
// a chooser of free spins whose answer names the symbols stacked in them.

#include "Model/Theme/Machine.h"
#include "Model/Theme/ThemeModel1.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/FreeSpinLook.h"
#include "Themes_free/features/FreeSpinOptions.h"
#include "Themes_free/features/SpeedUpRule.h"
#include "UI/common/Widget.h"
#include "Utils/Motion.h"
#include "engine/Label.h"
#include "engine/Progress.h"
#include "engine/layout/Layout.h"

namespace casino {

class RuvozUrodFamily : public ThemeModel1 {
public:
    /// What the machines of the family do differently.
    struct Family {
        // Themes fill this record with designated initializers, which C++ wants in the order of
        // declaration, so moving a field here means reordering their lists too.
        int id = 0;
        /// Plain symbols stacked outside free spins, besides the wild and the scatter.
        SymbolList baseStacks = {};
        Vec2 frameOffset = {47, 36};
        /// Draws the side pictures over the reels.
        std::optional<int> sidesZ = {};
        std::vector<ImageSeries> frames;
        /// How far the bar's marker climbs for each count, and its one shift to the right.
        double markerStep = 16;
        double markerShift = 3;
        /// A winning wild hides its own picture under its frames.
        bool hidesWinningWild = true;
        FreeSpinLook::Rules look = {};
        double flashLift = -8;
        double flashShift = -3;
        // Keep this equal to the count that the theme's frames give for freeChose/click: 36 with
        // 36 in one theme, 59 with 59 in the other.
        int flashFrames = 36;
    };

    explicit RuvozUrodFamily(Family family) : family_(std::move(family)) {}

private:
    static constexpr int kStack = 3;
    // Wins that fill the bar. From this count on the chooser is also told to offer its max game.
    static constexpr int maxFsCnt = 10;
    static constexpr Vec2 kBarPosition{2, 71};
    static constexpr int kBarZ = 1;
    /// The spark's climb for each count.
    static constexpr double kStep = 16;
    // The lock outlasts the move by a second, so sparks that land close together set off one move.
    static constexpr double kBarMove = 1, kLock = 2;
    /// Should the server stack every symbol from 3 to 10, fillers still need one.
    static constexpr int kFallbackKey = 3;
    static constexpr int kFirstNormalKey = 3;

    // The scatters' collect.
    static constexpr int kSymbolFrames = 36;
    static constexpr double kPause = 2.7;
    static constexpr double kScatterHides = 2.9, kScatterLength = 3;
    static constexpr double kFlightAfter = 0.2;
    static constexpr int kSparkZ = 2;
    // Time grows with distance, so sparks from near and far cells fly at one speed: 450 units take
    // 0.75 s.
    static constexpr double kFlightTime = 0.5, kFlightUnits = 300;
    static constexpr double kLabelSwell = 0.59, kLabelRest = 0.5, kSwellTime = 0.2, kShrinkTime = 0.6;
    static constexpr double kBarAfterArrival = 0.3;

    void init() override {
        up_pic = {"s"};
        big_pic = {"w"};
        on_pic = {0, 1, 2};
        retain_pic = {0, 1, 2, "s", "w"};
        flip_pic = {0, 1, 2};
        resetBaseStacks();
        isShowWinNotify = true;
        notifyResIndex = 2;
        frameAnimate = family_.frames;
        ThemeModel1::init({.id = family_.id,
                           .count = 11,
                           .lines = 40,
                           .grid = {5, 3, 114, 110},
                           .frameOffset = family_.frameOffset,
                           .specialKeys = {"w", "s"}});
        chooser.animateScatter = call([this](CellPos pos) { return playScatterCollect(pos); });
        // Asked through a callback, so the answer uses the count of that moment. Before the server
        // has sent one, it counts as 0.
        chooser.offersMaxGame = call([this] { return freeCount.value_or(0) >= maxFsCnt; });
    }

    void initLayout() override {
        ThemeModel1::initLayout();
        // Without a value the side pictures keep the order the base layout gave them.
        if (!family_.sidesZ) return;
        left->setZOrder(*family_.sidesZ);
        right->setZOrder(*family_.sidesZ);
    }

    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        updateCellSprite_2(cell, key, slot);
    }

    void genSpecials() override { genSpecials_2(); }

    Symbol getNormalKey(int) override {
        // The pool is 3 to 10, as count is 11, less the symbols that belong to a class. A symbol
        // the server stacks therefore drops out of the plain fillers.
        SymbolList eligible;
        for (int key : range(kFirstNormalKey, count - 1))
            if (!isInSymbolClass(key)) eligible.push(key);
        return eligible.empty() ? Symbol(kFallbackKey) : rng().pick(eligible);
    }

    bool checkSpeedUp(int reel) const override { return reel != col && ThemeModel1::checkSpeedUp(reel); }

    void runWildAction(CellPos pos, const WinShow& show) override {
        ThemeModel1::runWildAction(pos, show);
        // Set after the base's action, so this pause holds whatever the base chose.
        nextSpinInterval = kPause;
        if (family_.hidesWinningWild) hideTheItem(pos);
    }

    // The scatters animate only in the chooser's own step.
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        // The test is on the optional and not on the number, so a feature that answers 0 seconds
        // is still obeyed.
        if (auto seconds = featureAnimateItem(kind, pos, play)) return seconds;
        return 0;
    }

    // Entry and results.

    void adjustTheme(Value& reply) override {
        ThemeModel1::adjustTheme(reply);
        // A reply without fs_count leaves the last known count in place.
        if (const Value fresh = reply["theme_data"]["fs_count"]) freeCount = fresh.asInt();
        setFsCount({}, false);
    }

    void adjustFreespin(Value& reply) override {
        // These stacks arrive with the free spins' own data and apply at once, without asking
        // takesStackReply. If there is no list, the stacks stay as they are.
        if (const Value stacked = reply["theme_fs_data"]["freespin_game_stacked_list"]) stackFreeSpinSymbols(stacked);
    }

    void onSpinStop(Value& rets) override {
        ThemeModel1::onSpinStop(rets);
        // Stores the count without redrawing the bar, which keeps the old value until a spark
        // raises it.
        if (const Value fresh = rets["theme_data"]["fs_count"]) freeCount = fresh.asInt();
        if (rets["free_spins_game"]) takesStackReply = true;
    }

    void dealThemeFsCmd(const Value& reply) override {
        // A reply that comes after the free spins it was for have ended would stack its symbols in the base game.
        if (!takesStackReply || reply["status"].asInt() != 1) return;
        // A reply that succeeds but brings no list stacks symbol 0 instead.
        const Value stacked = reply["freespin_game_stacked_list"];
        stackFreeSpinSymbols(stacked ? stacked : Value::list({0}));
    }

    // Each change of stacks starts here, so no old entry lingers, and wilds and scatters stay
    // stacked in the base game and in free spins alike.
    void resetStacks() {
        stacked_pic = {};
        stacked_len.clear();
        addStack("w", kStack);
        addStack("s", kStack);
    }

    void resetBaseStacks() {
        resetStacks();
        for (Symbol key : family_.baseStacks)
            addStack(key, kStack);
    }

    void stackFreeSpinSymbols(const Value& keys) {
        // This replaces the base game's stacks and does not add to them. With baseStacks of {1},
        // symbol 1 stays stacked in free spins only if keys names it.
        resetStacks();
        for (const Value& key : keys)
            addStack(Symbol::fromValue(key), row);
        cleanColCaches();
    }

    void enterFreeSpin() override {
        isEnteredFree = true;
        ThemeModel1::enterFreeSpin();
    }

    void hideFreeSpinNode() override {
        isEnteredFree = false;
        takesStackReply = false;
        resetBaseStacks();
        setFsCount({}, false);
        ThemeModel1::hideFreeSpinNode();
    }

    // The collect bar.

    void setFsCount(std::optional<int> count, bool animate) {
        // Built on first use, so whichever caller comes first finds the label, marker and fill
        // ready.
        if (!fsCollect) buildBar();
        int shown = count.value_or(freeCount.value_or(0));
        // An animated call follows a win, so a count of 0 means the round was just completed. The
        // bar then climbs to 10/10, and the next call without animation shows 0/10.
        if (animate && shown == 0) shown = maxFsCnt;
        SetFsLabelValue(shown, animate);
    }

    void buildBar() {
        fsCollect = shakyNode->add<Layout>({.position = kBarPosition, .z = kBarZ}, getPic("fsCollect/fsCollect"));
        itemNum = fsCollect->child<Label>("itemNum");
        guang = fsCollect->child("guang");
        // Done once, when the bar is built. markerAt reuses this x, so a second shift would add to
        // the first.
        guang->setX(guang->x() + family_.markerShift);
        const Ref<Node> holder = fsCollect->child("bar");
        fill = holder->addChild(Widget::VerticalProgress(getPic("fsCollect/man.png")));
        fill->setAnchor(anchors::bottom);
        barY = holder->y();
    }

    // A count of 4 lies 64 above barY with the default step of 16, and 54.8 above it with a step
    // of 13.7.
    Vec2 markerAt(int count) const { return {guang->x(), barY + family_.markerStep * count}; }

    void SetFsLabelValue(int count, bool animate) {
        const std::string text = fmt::format("{}/{}", count, maxFsCnt);
        if (!animate) {
            // At rest a full bar reads as empty: 10 gives 0 percent and the text 0/10, while 4
            // gives 40 percent.
            const int shown = count >= maxFsCnt ? 0 : count;
            fill->setPercent(100.0 * shown / maxFsCnt);
            guang->setPosition(markerAt(shown));
            itemNum->setText(fmt::format("{}/{}", shown, maxFsCnt));
            return;
        }
        // A move asked for during the lock is dropped, not queued. Scatters of one spin read the
        // same freeCount, so the first spark's move serves them all.
        if (isLock) return;
        isLock = true;
        after(kLock, [this] { isLock = false; });
        fill->stopAllActions();
        guang->stopAllActions();
        fill->run(act::progressTo(kBarMove, 100.0 * count / maxFsCnt));
        guang->run(act::moveTo(kBarMove, markerAt(count)));
        itemNum->setText(text);
    }

    /// The scatter's frames on its cell, and its spark to the bar. Gives the seconds until the chooser opens.
    double playScatterCollect(CellPos pos) {
        playMusic("s1", true);
        nextSpinInterval = kPause;
        const Ref<Sprite> symbol = retCell(pos)->sprite;
        addFrameAnimation(
            addAnimateNode(retCell(pos)),
            {.pattern = getPic("scatter/%d.png"), .count = kSymbolFrames, .done = symbol->call([this, symbol] {
                 // The cell's symbol takes the last frame as its picture, so nothing jumps when it
                 // replaces the animation.
                 symbol->setPicture(getPic(fmt::format("scatter/{}.png", kSymbolFrames)));
             })});
        hideTheItem(pos, kScatterHides);
        playColectAnimate(pos, kFlightAfter);
        return kScatterLength;
    }

    void playColectAnimate(CellPos pos, double delay) {
        if (!fsCollect) return;
        const Vec2 from = getCellScenePos(pos);
        // Aims one step below the new count: a count of 4 adds 48 to the foot of the bar, where
        // the default marker stands for 3.
        const Vec2 to =
            fsCollect->position() + fsCollect->child("bar")->position() + Vec2{0, kStep * (freeCount.value_or(0) - 1)};
        if (!sparkLayer) sparkLayer = shakyNode->add<Node>({.z = kSparkZ});
        flyParticle(sparkLayer, {.file = getPic("fsCollect/lizi.plist"),
                                 .from = from,
                                 .to = to,
                                 .time = kFlightTime * quor::getDistance(from, to) / kFlightUnits,
                                 .delay = delay,
                                 .arrived = call([this] { onSparkArrived(); })});
    }

    void onSparkArrived() {
        // Another spark may land while the label still swells. Stopping first leaves one sequence
        // in charge, and it ends at the rest scale wherever it began.
        itemNum->stopAllActions();
        itemNum->run(act::sequence(act::scaleTo(kSwellTime, kLabelSwell), act::scaleTo(kShrinkTime, kLabelRest)));
        after(kBarAfterArrival, [this] { setFsCount(freeCount, true); });
    }

    // Must stay declared before chooser and look: members are initialized in order of declaration,
    // and the initializers of both read it.
    const Family family_;
    // Empty until a reply carries fs_count; readers then take it as 0.
    std::optional<int> freeCount;
    bool isEnteredFree = false;
    bool isLock = false;
    /// Until free spins end; a new chooser opens it again.
    bool takesStackReply = true;
    Ref<Layout> fsCollect;
    Ref<Label> itemNum;
    Ref<Node> guang;
    Ref<Progress> fill;
    Ref<Node> sparkLayer;
    double barY = 0;

    FillerFilter filter{*this,
                        {{.keys = {"s", "w"}, .scope = FillerFilter::Scope::FirstScreen, .notAboveWindow = true},
                         {.keys = {"s"}, .barredReels = {1, 5}, .barredInFreeSpins = true}}};
    SpeedUpRule speedUp{*this, {.cellsBefore = 6}};
    FreeSpinOptions chooser{*this,
                            {.folder = "freeChose/",
                             .layout = "freeChose.csb",
                             .buttons = "choose",
                             .spins = {5, 6, 7},
                             .enter = {0, 30},
                             .exit = {50, 80},
                             .offsetY = 0,
                             .flash = "click/%d.png",
                             .flashFrames = family_.flashFrames,
                             .flashLift = family_.flashLift,
                             .flashShift = family_.flashShift,
                             .flashLoops = true,
                             .dimmed = {120, 120, 120},
                             .screenZ = 2,
                             .maxGame = FreeSpinOptions::MaxGame{}}};
    FreeSpinLook look{*this, family_.look};
};

}
