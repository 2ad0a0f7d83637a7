/*
 * Runs a three-row slot theme whose result can turn reel 1 into a bar and can bring respins. As
 * reels stop, onReelStop starts the bar's change and copies symbols to be held into upperLayer,
 * which onSpinStop must have created before. Two result steps follow: theme_deal_delay waits for
 * the bar's change, and spin_respin_list works through the list of respins. In that loop respin
 * stores the next result, respinReel and onRespunReel take the open reels one after another, and
 * control returns to spin_respin_list until the list is empty and endRespin clears up.
 */
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/ReelColumn.h"
#include "Model/Theme/SpinLayer.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/StackedStrips.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Stage.h"
#include "core/Runtime.h"
#include "engine/Actions.h"

#include <algorithm>
#include <fmt/core.h>
#include <map>

namespace casino::dazud_adudi_ri {

constexpr int kThemeId = 10077;

/// Symbol 0 comes in stacks of three, and a first reel full of it turns into one bar. A result may bring respins:
/// symbol 0 and wilds on reels 2 to 5 are held, and the reels that are not full of them spin again, one at a time.
class ThemeDazudAdudiRI final : public Theme {
    static constexpr std::string_view kBarStep = "theme_deal_delay";
    static constexpr std::string_view kRespinStep = "spin_respin_list";
    static constexpr Symbol kStacked = 0;
    static constexpr int kBarReel = 1, kMiddleRow = 2;
    // The middles of the three thirds of the bar picture, one for each row. Every cell carries the
    // whole picture, and the anchors shift the copies so that they form one bar.
    static constexpr double kBarAnchors[] = {1.0 / 6, 0.5, 5.0 / 6};
    static constexpr int kBarZ = 30;
    static constexpr double kBarChange = 2, kBarShare = 0.85, kBarAfter = 0.5, kShortestBarWait = 0.1;
    static constexpr double kWinPause = 2.9;
    // kRespinStep_ is a number handed to ReelColumn::spin; kRespinStep above is the result's key
    // for the respins.
    static constexpr double kRespinStep_ = 0.03, kRespinSpinTime = 1.5;
    static constexpr int kMostShownRespins = 3, kBannerFrames = 90;
    // All three are depths inside animateNode: held symbols lie lowest, the bar's copy just above
    // them, and the highlight of the spinning reel over both.
    static constexpr int kHeldLayerZ = -2, kBarCopyZ = -1, kHighlightZ = 10;

    void init() override {
        big_pic = {"w", "s"};
        frameAnimate = {{"scatter/%d.png", 36}, {"wild/%d.png", 36}, {"i_0_to_bar/%d.png", 24},
                        {"i_0_b/%d.png", 36},   {"0/%d.png", 36},    {"respin/spin/%d.png", 13}};
        theLineFrame = 18;
        theLineSecFrame = 18;
        Theme::init({.id = kThemeId,
                     .count = 12,
                     .lines = 40,
                     .grid = kThreeRows,
                     .frameOffset = {50, ThemeSpec{}.frameOffset.y},
                     .specialKeys = {"w", "s"}});
        theLineFile = getPic("round_light/%d.png");
        loadMusic("rb1", true);
        specialPics["0_b"] = getPic("i_0_b.png");
        defineStep(kBarStep, [this](Value& rets) { theme_deal_delay(rets); });
        defineStep(kRespinStep, [this](Value& rets) { spin_respin_list(rets); });
        preLoadResAsync();
    }

    // Neither stacked, big nor held.
    Symbol getNormalKey(int) override { return rng().between(1, count - 1); }

    // Forgets the bar and the longer pause that a winning stack has set, so neither carries over
    // to the next spin.
    void cleanStatus(bool keepSounds) override {
        colStatus.clear();
        nextSpinInterval = 2;
        Theme::cleanStatus(keepSounds);
    }

    std::optional<SymbolMatrix> getRetsForFreespin() override {
        // Always gives a matrix, an empty one when the base has none.
        return Theme::getRetsForFreespin().value_or(SymbolMatrix{});
    }

    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        // A held position shows a plain symbol under its held copy while the reel runs in.
        if (isEnterRespin && slot.isResult() && isHeld({slot.col, slot.index})) key = getNormalKey(slot.col);
        Theme::updateCellSprite(cell, key, slot);
        // Puts back the centred anchor, because a cell that was part of a bar still has one of
        // kBarAnchors.
        cell.setAnthor(0.5);
    }

    // The bar.

    void onReelStop(int reel) override {
        Theme::onReelStop(reel);
        // The bar needs all three rows to be 0, and colStatus keeps the change from starting twice
        // in one spin.
        if (reel == kBarReel && !colStatus.contains(reel) && retColumn(reel) == SymbolList::filled(row, kStacked)) {
            colStatus.push(reel);
            changeBarDelay = kBarShare * changeMermaidBar(reel);
            changeBarFinalTime = now();
            // Adds the waiting step to the result at the moment the change starts, so a spin
            // without a bar has no such step.
            ctl->rets.set(kBarStep, true);
        }
        // Only the first landing is handled here; reels that spin again report to onRespunReel.
        if (upperLayer && !isEnterRespin && reel > kBarReel) holdLanded(reel, true);
    }

    /// Gives the change's length.
    double changeMermaidBar(int reel) {
        playCellEffect(*this, {reel, kMiddleRow},
                       {.pattern = "i_0_to_bar/%d.png", .count = 24, .blend = Blend::Additive});
        playMusic("w2");
        belowItems.remove(reel);
        // The cells change half a second into the animation, which by then is playing over them.
        after(kBarAfter, [this, reel] {
            for (int place : range(1, row)) {
                ReelCell& cell = *retCell({reel, place});
                cell.removeChildByName(ReelCell::kOverlay);
                cell.sprite->setPicture(getPic("i_0_b.png"));
                cell.setAnthor(kBarAnchors[place - 1]);
                cell.setZOrder(kBarZ);
            }
            animateNode().add<Sprite>({.position = getCellPos({reel, kMiddleRow}), .z = kBarCopyZ},
                                      getPic("i_0_b.png"));
        });
        return kBarChange;
    }

    void theme_deal_delay(Value& rets) {
        rets.erase(kBarStep);
        // The change asks for 0.85 * 2 = 1.7 seconds. If this step comes 0.6 s after the start,
        // 1.1 s are left to wait; if it comes 3 s after, the shortest wait of 0.1 s applies.
        handOn(std::max(kShortestBarWait, changeBarDelay - (now() - changeBarFinalTime)));
    }

    static double now() { return Runtime::current().clock().elapsed(); }

    // Wins.

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        if (key == kStacked) {
            runItemAction(pos);
            return {};
        }
        if (key.isNumber()) return getItemAnimate_3_adjust();
        return Theme::getItemAnimate(key, pos, show);
    }

    /// A winning stacked symbol plays its frames at its cell, or over the whole bar.
    void runItemAction(CellPos pos) {
        nextSpinInterval = kWinPause;
        // On a bar the effect is placed at the middle row whichever row has won, since its picture
        // covers the whole reel.
        if (colStatus.contains(pos.col))
            playCellEffect(*this, {pos.col, kMiddleRow}, {.pattern = "i_0_b/%d.png"});
        else
            playCellEffect(*this, pos, {.pattern = "0/%d.png"});
    }

    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        if (kind != "s" || !play) return Theme::animateItem(kind, pos, play);
        return runS1Action(pos);
    }

    double runS1Action(CellPos pos) {
        return playCellEffect(
                   *this, pos,
                   {.pattern = "scatter/%d.png", .pause = kWinPause, .below = Copy::BigRun, .z = 5 - pos.row})
            .duration;
    }

    // The respins.

    void onSpinStop(Value& rets) override {
        // The layer's existence is the sign for onReelStop to hold symbols, so it is created as
        // soon as the result is known to carry respins. Positions held in an earlier spin are
        // dropped with it.
        if (rets[kRespinStep]) {
            if (!upperLayer) upperLayer = animateNode().add<Node>({.z = kHeldLayerZ, .name = "heldLayer"});
            fixedItemList.clear();
            startFixedColList.clear();
        }
        Theme::onSpinStop(rets);
    }

    bool isHeld(CellPos pos) const { return fixedItemList.contains({pos.col, pos.row}); }

    /// Holds each 0 and wild that has landed on a position not held yet.
    void holdLanded(int reel, bool firstStop) {
        // Counts all held symbols of the reel, including those from earlier respins, but adds a
        // sprite just for new ones. Wilds get depths 19 to 17 from row 1 to 3 and lie over the 0s
        // at depth 0.
        int held = 0;
        for (int place : range(1, row)) {
            const CellPos pos{reel, place};
            const Symbol key = retSymbol(pos);
            if (!fixed_pic.contains(key)) continue;
            ++held;
            if (isHeld(pos)) continue;
            fixedItemList[{reel, place}] = upperLayer->add<Sprite>(
                {.position = getCellPos(pos), .z = key == "w" ? 20 - place : 0}, pictureOf(key));
        }
        if (firstStop && held == row) startFixedColList.push(reel);
    }

    void spin_respin_list(Value& rets) {
        respinList = rets[kRespinStep];
        // Each round comes back here, and a null or empty list is the way out of the loop.
        if (!respinList || respinList.empty()) return endRespin(rets);
        // The banner is shown before the first respin alone. The delayed call reads ctl->rets
        // afresh instead of keeping the reference passed in.
        if (!std::exchange(isEnterRespin, true)) {
            after(showRespinCount(respinList.size()), [this] { respin(ctl->rets); });
            return;
        }
        respin(rets);
    }

    /// Gives the banner's length.
    double showRespinCount(int respins) {
        const std::string banner = getPic("multiple/multiple.csb");
        // Without the layout the banner takes no time and the respins start at once.
        if (!LayoutNode::hasLayout(banner)) return 0;
        const Ref<LayoutNode> layout = quor::scene()->addChild(create<LayoutNode>(banner));
        // The pictures end at kMostShownRespins, so five respins show x3.png.
        layout->setPicture("multiple", getPic(fmt::format("multiple/x{}.png", std::min(respins, kMostShownRespins))));
        const double seconds = layout->runTimeLine(0, kBannerFrames);
        layout->run(act::sequence(act::delay(seconds), act::removeSelf()));
        return seconds;
    }

    void respin(Value& rets) {
        Value list = rets[kRespinStep];
        // Takes the first remaining result off the list and makes it the current one.
        // spin_respin_list reads the list from rets again, so the loop ends only because each
        // round shortens it there.
        rets.set("item_list", list.removeAt(1));
        ctl->genSpecials();
        needspinList.clear();
        for (int reel : range(kBarReel + 1, col)) {
            if (startFixedColList.contains(reel)) continue;
            for (int place : range(1, row))
                if (!isHeld({reel, place})) {
                    needspinList.push(reel);
                    break;
                }
        }
        // With no reel left to spin, this result is passed over and the next one is taken.
        if (needspinList.empty()) return spin_respin_list(rets);
        respinReel(1);
    }

    // The index counts from 1 into needspinList, which must not be empty.
    void respinReel(int index) {
        const int reel = needspinList[index];
        showRespinColEffect(reel);
        stopMusic("rb1");
        playMusic("rb1");
        ReelColumn& column = *spinLayer->spins[reel];
        column.spin(kRespinStep_, inFreeSpins(), call([this, reel, index] { onRespunReel(reel, index); }));
        // The column spins without a result for 1.5 seconds and then gets its symbols; its
        // callback goes on with onRespunReel.
        after(kRespinSpinTime, [this, reel] { spinLayer->spins[reel]->setRet(retColumn(reel)); });
    }

    void onRespunReel(int reel, int index) {
        holdLanded(reel, false);
        for (int place : range(1, row)) {
            Symbol key = retSymbol({reel, place});
            if (key == "s" && reel >= 4) key = getNormalKey(reel);
            ReelCell& cell = *retCell({reel, place});
            // Calls the base version on purpose: this class's override would put a random plain
            // symbol in held positions while isEnterRespin is set. Hence the anchor has to be
            // centred again here.
            Theme::updateCellSprite(cell, key, {.col = reel, .index = place, .free = inFreeSpins()});
            cell.setAnthor(0.5);
            cell.setZOrder(0);
        }
        if (index < needspinList.size()) return respinReel(index + 1);
        spin_respin_list(ctl->rets);
    }

    void showRespinColEffect(int reel) {
        // One looping effect serves all the respins; it is created on first use and then moved
        // from reel to reel.
        if (!collRespinEffect)
            collRespinEffect = addFrameAnimation(animateNode(), {.pattern = getPic("respin/spin/%d.png"),
                                                                 .count = 13,
                                                                 .end = FrameEnd::Loop,
                                                                 .blend = Blend::Additive})
                                   .node;
        collRespinEffect->setZOrder(kHighlightZ);
        collRespinEffect->setPosition(getCellPos({reel, kMiddleRow}));
        collRespinEffect->setVisible(true);
    }

    void endRespin(Value& rets) {
        rets.erase(kRespinStep);
        isEnterRespin = false;
        stopMusic("rb1");
        for (Ref<Node>* node : {&upperLayer, &collRespinEffect})
            if (const Ref<Node> gone = std::exchange(*node, {})) gone->removeFromParent();
        fixedItemList.clear();
        handOn();
    }

    /// What the respins hold.
    const SymbolSet fixed_pic{kStacked, "w"};
    /// Reels that show the bar in this spin.
    List<int> colStatus;
    // changeBarFinalTime is the clock time at which the bar's change began, despite its name;
    // changeBarDelay is how long after it the step may go on.
    double changeBarDelay = 0, changeBarFinalTime = 0;
    Ref<Node> upperLayer, collRespinEffect;
    std::map<std::pair<int, int>, Ref<Sprite>> fixedItemList;
    List<int> startFixedColList, needspinList;
    Value respinList;
    bool isEnterRespin = false;

    StackedStrips strips{*this, {.keys = {kStacked}, .length = 3, .extendsWholeStacks = false}};
    FillerFilter filter{
        *this, {{.keys = {"s"}, .barredReels = {4, 5}, .oncePerReel = true}, {.keys = {"w"}, .barredReels = {1}}}};
    DrawOrder order{*this, {.bands = {{{"w", "s"}, 20}}, .firstScreenDrop = 10, .resultsOnly = true}};
    BelowItems belowItems{*this, {.clearsAfterFreeSpins = true}};
    SpeedUpRule speedUp{*this, {.onlyReel = 3, .scattersOn = {1, 2}}};
    SymbolEffects effects{
        *this, {.wild = {{.pattern = "wild/%d.png", .pause = kWinPause, .above = Copy::Big, .below = Copy::BigRun}}}};
    FreeSpinLook look{*this, {.swapsSeparators = true}};
};

const RegisterTheme<ThemeDazudAdudiRI> registered{kThemeId};

}
