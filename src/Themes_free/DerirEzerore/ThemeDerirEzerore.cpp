/*
 * Runs a five-reel, three-row slot machine that marks scatters, jackpot symbols and wins with
 * additive blink sprites laid over the cells. onSpinStop sorts the result into lists of cells, and
 * onReelStop reads those lists to light each reel's cells, so the lists must be filled before the
 * reels report their stops. The blinks are made on demand, shared by the stop, win, jackpot and
 * free-spin effects, and forgotten when the next spin starts. Jackpot counting sits in a component
 * that calls back to draw the bars. The longer scenes are chained by fixed delays, and each has to
 * end by passing control on through handOn, the dialog's callback or the round's event, or play
 * stops there.
 */
#include "Controllers/Events/EventControl.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel7.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/CountedJackpot.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/LuckyJackpot.h"
#include "Themes_free/features/MatchBoard.h"
#include "Themes_free/features/PickBonusLines.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Slot/SideWidgets.h"
#include "UI/Slot/Star.h"
#include "Utils/CountUp.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Label.h"

#include <fmt/core.h>

namespace casino::derir_ezerore {

constexpr int kThemeId = 40013;
/// While it runs, the jackpot symbol is drawn as its egg.
constexpr int kEggEvent = 25;

/// The board before the free spins: the twin's rules, in this machine's art and timings; it hands back no prize.
const MatchBoardLook kBoardLook{
    .openSound = "",
    .boardScale = std::nullopt,
    .grownScale = 1.15,
    .maskOpacity = 150,
    .releaseSound = "",
    .markSound = "",
    .winSound = "",
    .turnFromScale = 1,
    .markScale = 1,
    .particle = "theme_frame/zs_lizi",
    .tapSound = "b4",
    .faceScale = 1,
    .tapFrames =
        MatchFrames{.pattern = "theme_frame/click/%d.png", .count = 17, .fps = 18, .at = {0, 20}, .scale = 2.5},
    .markFrames = MatchFrames{.pattern = "theme_frame/zs_one/%d.png", .count = 17, .fps = 18, .at = {25, 20}},
    .winFrames = MatchFrames{.pattern = "theme_frame/zs_tree/%d.png", .count = 15, .fps = 14, .at = {-25, 20}},
    .blink =
        MatchBlink{.blinkPath = "bonusgame/res/zuanshi_blink.png",
                   .thirdMark =
                       MatchFrames{.pattern = "theme_frame/zs_tree/%d.png", .count = 10, .fps = 14, .at = {-25, 20}}},
    .particleLinger = 0,
    .removeAfter = 0};

using FSGameDerirEzerore = MatchBoard;

/// The jackpot's count over falling coins, and another player's jackpot passing through the tip panel.
using DerirEzeroreDialog = LuckyJackpotDialog;
using DerirEzeroreTip = LuckyJackpotTip;

/// The count-up of a jackpot, which starts sooner and may be skipped sooner than the lucky one's.
const LuckyDialogLook kDialogLook{.countLead = 1, .skipAt = 1.5, .closeSound = ""};
const CoinField kCoinField{
    .left = -30, .width = 860, .topLow = 500, .topHigh = 510, .bottom = -80, .frames = "jackpotDialog/flyCoin/%d.png"};

/// Another player's jackpot, sliding through the tip panel.
const LuckyTipLook kTipLook{
    .layout = "theme_frame/theme_notify",
    .win = "bg",
    .countPictures = "theme_frame/tip_notify/{}.png",
    .effect = LuckyTipEffect{.node = "pic_effect", .pattern = "theme_frame/effect_1/%d.png", .count = 19, .fps = 19},
    .nameScale = 2,
    .nameWidth = 152};

/// Five reels of three rows whose jackpot symbol pays by its count anywhere, five bars in a tip panel for 5 to 9 of
/// them, and free spins that open through the twin's board and play their count in the panel.
class ThemeDerirEzerore_new final : public ThemeModel7 {
    static constexpr Vec2 kBoard{132.5, 89.5};
    // Seconds a bar takes to roll up to a higher value.
    static constexpr double kBarRoll = 2;
    static constexpr double kOuterReelShift = 4;
    static constexpr double kSpineScale = 0.6666;
    static constexpr double kLightsAt = 0.5;
    static constexpr int kLightFrames = 17;
    // A landed symbol lights 0.17 s after its reel's stop; a group that comes to nothing goes dark
    // over 0.15 s.
    static constexpr double kBlinkAfterStop = 0.17, kBlinkFade = 0.15;
    static constexpr int kFewestLit = 3;
    static constexpr double kDialogAfter = 2.5, kEggTime = 1.5;
    // kPanelPlays is the time allowed for a count clip in the panel, and playPanelCount adds it to
    // the delay it was given.
    static constexpr double kBoardAfter = 2.2, kPanelPlays = 3.4, kStartAfter = 0.5;
    // These two belong together: the extra-spins clip starts at 2.5 s and is given kPanelPlays,
    // 3.4 s, so it is over at 5.9 s. Change one of the three and the others must follow.
    static constexpr double kMoreDelay = 2.5, kMoreEnds = 5.9;
    static constexpr double kBarShowsAfter = 1;
    static constexpr double kTipAfter = 0.06;
    // One step under the effects, so that blinks on the cells are drawn over the frame.
    static constexpr int kFrameZ = SpinLayer::kEffectsZ - 1;
    static constexpr int kFloorZ = -1;
    static constexpr int kBlinkZ = 5;
    /// The panel's one-shot clips play in front of its bars.
    static constexpr int kPanelEffectZ = 10;

    void init() override {
        // Read once here, so an event that starts or ends later does not change how this machine
        // draws its jackpot symbol.
        hasEvent = static_cast<bool>(EventControl::getInstance().getEvent(kEggEvent));
        up_pic = specials_pic = {"s"};
        big_pic = {"w"};
        specials_rate = {{"s", 50}};
        // Three scatters are needed, and the column set marks reels 2 to 4, the same reels that
        // onSpinStop checks.
        specialItemConfig = {{"s", {.minCnt = 3, .colSet = {0, 1, 1, 1, 0}}}};
        boardPos = onScreen(kBoard);
        roundLightIndex = 7;
        oneScatterAReelAtFirst = true;
        blinksScatters = animatesWilds = false;
        theme_musics_add = {"w2", "w3", "w5", "j1", "j2", "j3", "b4"};
        specialPicFileList = {"s_evt/dan.png"};
        addStack(0, 2);
        ThemeModel7::init({.id = kThemeId,
                           .count = 7,
                           .lines = 20,
                           .grid = {5, 3, 107, 61},
                           .frameOffset = {49, 36},
                           .specialKeys = {"w", "s", "j", "evt"},
                           .lineTable = kLines});
        duration = 0.07;
        stopInterval = 0;
        reelStopDur = 0.04;
        openNewScatterEffect();
        // The component decides what each bar is worth and when it changes; this class just draws
        // it.
        jackpot.drawBar = call([this](int bar, Coins value, bool roll) { setTheTipBarValue(bar, value, roll); });
        // A step's handler takes its own key out of the result and then hands on, at once or after
        // a delay.
        defineStep("jackpot_deal_show", [this](Value& rets) { jackpotDealShow(rets); });
        // Nothing is shown for this step, so it hands on without a wait.
        defineStep("theme_deal_show", [this](Value& rets) {
            rets.erase("theme_deal_show");
            handOn();
        });
        // Warms the cache for the board's first opening.
        LayoutNode::hasLayout(getPic(kBoardLook.layout));
        preLoadResAsync();
    }

    void initCellSize() override {
        ThemeModel7::initCellSize();
        // Set after the base call so that these values stand. The decimal point matters: 86 / 114
        // in whole numbers would be 0, while 86.0 / 114 is about 0.75.
        speedUpScaleX = notifyScaleX = winCellScaleX = 86.0 / 114;
        speedUpScaleY = notifyScaleY = winCellScaleY = 61.0 / 110;
    }

    void setControl(ThemeControl& control) override {
        ThemeModel7::setControl(control);
        if (star) star->setVisible(false);
        initFrameNodeSelf();
    }

    // The frame and its tip panel.

    void initFrameNodeSelf() {
        for (int reel : {1, 5}) {
            // Both outer reels move 4 units toward the middle: reel 1 to the right, reel 5 to the
            // left.
            const Ref<Node> column = spinLayer->spins[reel];
            column->setX(column->x() + (reel == 1 ? kOuterReelShift : -kOuterReelShift));
        }
        floorNode = addScreenLayout(*this, spinLayer, "theme_frame/theme_floor", kFloorZ);
        floorBlink = floorNode->descendant("floor_blink");
        floorBlink->setVisible(false);
        frameNode = addScreenLayout(*this, spinLayer, "theme_frame/theme_frame", kFrameZ);
        const Ref<Node> frame = frameNode->descendant("theme_bg");
        // Pushed in reel order, so that reelBlinks can be asked for by reel number, as
        // getReelStopDelay does.
        for (int reel : range(1, col))
            reelBlinks.push(frame->child(fmt::format("reel_blink_{}", reel)));
        hideFrameBlinks();
        topLight = frame->child("modify_black_top");
        frameLight = frame->child("modify_black_frame");
        // Each light's running pattern is started once and loops from then on; the adjust
        // functions merely switch the visibility of the node around it.
        for (const auto& [light, folder, fps] :
             {std::tuple{topLight, "light_run_2", 18.0}, std::tuple{frameLight, "light_run_1", 19.0}}) {
            light->setVisible(false);
            const Ref<Node> run = light->child("run_effect_pic");
            const std::string pattern = getPic(fmt::format("theme_frame/{}/%d.png", folder));
            // The captures are copies because the callback runs half a second later, when this
            // turn of the loop is long over.
            light->after(kLightsAt, [run, pattern, fps] {
                addFrameAnimation(run, {.pattern = pattern, .count = kLightFrames, .fps = fps, .end = FrameEnd::Loop});
            });
        }
        tipPanel = frameNode->descendant("theme_tip")->child("data_bg");
        for (int bar : range(1, CountedJackpot::kBars))
            bars.push({.label = tipPanel->child(fmt::format("tip_bar_{}", bar))->child<Label>("label_value")});
        // Blank until the first pools come.
        for (const Bar& bar : bars)
            bar.label->setText("");
        // Drawn behind the panel's own children and kept looping as its backdrop.
        addSpineAnimation(tipPanel, {.path = getPic("theme_frame/tip_spine/spine"),
                                     .animation = "animation3",
                                     .z = -2,
                                     .scale = kSpineScale,
                                     .keep = true,
                                     .loop = true});
        fsBar = tipPanel->child("tip_freespin");
        fsBar->setVisible(false);
        fsCntLabel = fsBar->child<Label>("label_cnt");
        tipNotifyRoot = tipPanel->child("tip_notify_node");
    }

    void hideFrameBlinks() {
        // A pulse cut short by the next spin leaves the floor lit otherwise.
        if (floorBlink) floorBlink->setVisible(false);
        // The action is stopped before the opacity is cleared; a pulse still running would light
        // the reel again on its next step.
        for (const Ref<Node>& blink : reelBlinks) {
            blink->stopAllActions();
            blink->setOpacity(0);
        }
    }

    void adjustTopBlinkState(bool shown) { topLight->setVisible(shown); }
    void adjustFrameBlinkState(bool shown) { frameLight->setVisible(shown); }

    // Rolls the label when asked to and the value has risen, and otherwise writes it at once. From
    // 1000 to 1500 it rolls the difference of 500 over 2 seconds; from 1500 back to 1000 it jumps.
    void setTheTipBarValue(int bar, Coins value, bool roll) {
        // Values that come before the panel is built find no bars and are dropped.
        if (!bars.has(bar)) return;
        Bar& shown = bars[bar];
        // The new target is stored before the roll ends, so a further change starts from the last
        // target and not from whatever the label shows halfway.
        const Coins from = std::exchange(shown.value, value);
        if (roll && value > from) {
            LABEL::update(shown.label, from, value - from,
                          {.duration = kBarRoll, .text = call([](Coins amount) { return FONTS::formatFull(amount); })});
            return;
        }
        // A roll still under way has to be ended first, or its next step would write over the
        // fixed text.
        shown.label->clearUpdate();
        shown.label->setText(FONTS::formatFull(value));
    }

    /// The panel's count of free spins won, and the bar after it. Gives when it is over.
    double playEnterFS(int left, double delay, int number) {
        return playPanelCount("freespines_", number, left, delay);
    }
    double playAddFS(int left, double delay, int number) { return playPanelCount("extraspins_", number, left, delay); }

    // The number picks the clip by name, so 10 with the prefix "freespines_" plays
    // "freespines_10", while left is what the bar shows. The call returns at once with the time at
    // which everything is over, counted from now: with a delay of 2.5 the clip starts at 2.5 s,
    // the bar appears at 3.5 s and the result is 5.9.
    double playPanelCount(const char* animation, int number, int left, double delay) {
        after(delay, [this, animation, number, left] {
            addSpineAnimation(tipPanel, {.path = getPic("theme_frame/tip_spine/spine"),
                                         .animation = fmt::format("{}{}", animation, number),
                                         .z = kPanelEffectZ,
                                         .scale = kSpineScale});
            after(kBarShowsAfter, [this, left] { showFSBar(left); });
        });
        return delay + kPanelPlays;
    }

    // Relies on freeMul being up to date, since it picks the picture: a multiplier of 3 loads
    // allwin_x3.png.
    void showFSBar(int left) {
        fsBar->setVisible(true);
        fsCntLabel->setText(std::to_string(left));
        // The win is not shown: the multiplier's picture stands in its place.
        const Ref<Node> win = fsBar->child("label_win");
        // The bar is shown again after every award of spins; without this the pictures would pile
        // up on one another.
        win->removeAllChildren();
        win->add<Sprite>({.scale = 0.75}, getPic(fmt::format("theme_frame/allwin_x{}.png", freeMul)));
    }

    // The reels.

    Symbol drawn(Symbol key) const { return hasEvent && key == "j" ? Symbol("evt") : key; }

    // Only the drawing is swapped. The board's result still says "j", so code that looks there
    // must not expect "evt".
    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override {
        return ThemeModel7::createCellSprite(drawn(key), slot);
    }

    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        updateCellSprite_2(cell, drawn(key), slot);
    }

    /// The cell's blink, made on its first use in a spin; the next spin clears it with the reel effects.
    Ref<Sprite> getCellBlinkPic(CellPos pos) {
        // An entry whose sprite is empty counts as missing and is made anew.
        if (const auto found = blinkCellList.find(pos); found != blinkCellList.end() && found->second)
            return found->second;
        // The picture follows the key of the cell as it is now, so this must not be called before
        // the cell holds its final symbol.
        Ref<Sprite> blink =
            animateNode().add<Sprite>({.position = getCellPos(pos), .scale = cellSpriteScale, .z = kBlinkZ},
                                      getPic(fmt::format("i_{}_b.png", retCell(pos)->key.text())));
        blink->setBlend(Blend::Additive);
        // Starts dark, so asking for a blink shows nothing until the caller fades it in.
        blink->setOpacity(0);
        blinkCellList[pos] = blink;
        return blink;
    }

    void lightAfterStop(CellPos pos) {
        const Ref<Sprite> blink = getCellBlinkPic(pos);
        // The fade of zero length switches the blink on in one step; it then stays lit until
        // another effect fades or stops it.
        blink->run(act::sequence(act::delay(kBlinkAfterStop), act::fadeTo(0, 255)));
    }

    void fadeBlinks(const Cells& cells) {
        // A cell that was never lit gets a dark blink here, and fading that shows nothing.
        for (CellPos pos : cells)
            getCellBlinkPic(pos)->run(act::fadeOut(kBlinkFade));
    }

    std::optional<double> getReelStopDelay(int reel, bool speedUp, bool fastStopped) override {
        // Ordinary stops, and stops the player has hurried, keep the base timing and get no
        // anticipation effect.
        if (!speedUp || fastStopped) return ThemeModel7::getReelStopDelay(reel, speedUp, fastStopped);
        floorBlink->setVisible(true);
        playMusic("b1", true);
        const Action pulse = act::sequence(act::fadeIn(0.18), act::delay(0.12), act::fadeOut(0.18));
        // One pulse lasts 0.48 s. Four of them with a gap of 0.12 s and a last one without make
        // five pulses in 2.88 s, after which the floor goes dark as well. The reel's delay is the
        // 2 seconds returned below and does not wait for the pulses.
        reelBlinks[reel]->run(act::sequence(act::repeat(act::sequence(pulse, act::delay(0.12)), 4), pulse,
                                            call([this] { floorBlink->setVisible(false); })));
        return kAnticipation;
    }

    // Deliberately empty in place of the base effect; landed symbols are lit from onReelStop
    // instead.
    HideSelf playTheItemNotifyEffect(Symbol, CellPos, ItemState) override { return {}; }

    void onSpinStart() override {
        hideFrameBlinks();
        // Forgetting the old blinks makes each cell ask for a new one; a kept blink would show the
        // symbol of the last spin.
        blinkCellList.clear();
        ThemeModel7::onSpinStart();
    }

    void onSpinStop(Value& rets) override {
        // A result without a multiplier leaves the earlier one in force.
        if (const auto multiplier = rets["spin_multiplier"].optInt()) freeMul = *multiplier;
        // Read before the base call, which receives the result by reference and may change it.
        const bool prized = rets["jackpot_win"] || rets["theme_jackpot_coins"];
        // The jackpot's settlement runs here, in the component.
        ThemeModel7::onSpinStop(rets);
        winCRPosGroupList.clear();
        // The jackpot cells become a flash group of their own in drawAnimate, provided that a
        // prize was paid and there are cells to show.
        if (prized && !jackpot.cells().empty()) winCRPosGroupList.push(jackpot.cells());
        scatterCRPosList.clear();
        scatterStateList.fill(false);
        need_hide = false;
        itemListCache = toMatrix(rets["item_list"]);
        for (int reel : itemListCache.indices())
            for (int row : itemListCache[reel].indices())
                if (itemListCache[reel][row] == "s") scatterCRPosList.push({reel, row});
        // Marks the reels from 2 to 4 up to the first one without a scatter. With scatters on
        // reels 2 and 4, the list becomes true, false, false: reel 2 lights as it stops, reel 4
        // stays dark, and need_hide has the last reel put out what was lit. With one on each of
        // the three, all light and stay lit.
        for (int reel : range(2, 4)) {
            const bool has = std::ranges::any_of(scatterCRPosList, [reel](CellPos pos) { return pos.col == reel; });
            if (!has) {
                need_hide = true;
                break;
            }
            scatterStateList[reel - 2] = true;
        }
    }

    void onReelStop(int reel) override {
        ThemeModel7::onReelStop(reel);
        onReelStopWithJackpotCheck(reel);
        onReelStopWithScatterCheck(reel);
    }

    void onReelStopWithJackpotCheck(int reel) {
        // With the last reel down, fewer than three jackpot symbols are no win. Two on reels 1 and
        // 2 light as they land and fade when reel 5 stops; those on reel 5 itself are then not lit
        // at all.
        if (reel == col && jackpot.cells().size() < kFewestLit) return fadeBlinks(jackpot.cells());
        for (CellPos pos : jackpot.cells())
            if (pos.col == reel) lightAfterStop(pos);
    }

    void onReelStopWithScatterCheck(int reel) {
        // This test has to come before the next one, which turns reel 5 away.
        if (reel == col && need_hide) return fadeBlinks(scatterCRPosList);
        if (reel < 2 || reel > 4 || !scatterStateList[reel - 2]) return;
        for (CellPos pos : scatterCRPosList)
            if (pos.col == reel) lightAfterStop(pos);
    }

    // Wins.

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        if (key == "w" && show.stage != WinStage::Skip) playMusic("w1", true);
        pulseBlink(pos, 2);
        // The empty animation leaves the symbol's picture in place; the blink over it is the whole
        // effect.
        return {};
    }

    void pulseBlink(CellPos pos, int pulses) {
        const Ref<Sprite> blink = getCellBlinkPic(pos);
        // An effect still running on the shared blink is cut off, so that this one starts from
        // dark and the two do not fight over the opacity.
        blink->stopAllActions();
        blink->setOpacity(0);
        // The parts add up to 30/40, or 0.75 s, which is kStepFlash; two pulses fill the 1.5 s of
        // kAllFlash. Changing these times means changing those constants too.
        const Action pulse =
            act::sequence(act::fadeIn(3.0 / 40), act::delay(12.0 / 40), act::fadeOut(5.0 / 40), act::delay(10.0 / 40));
        blink->run(act::repeat(pulse, pulses));
    }

    /// All winners together, then the jackpot cells as their own group, then each line, for as long as the result
    /// stands; the next spin clears the node with the reel effects.
    void drawAnimate(const WinLines& wins) override {
        Cells all = toCells(ctl->rets["win_pos_list"]);
        // Positions outside the visible rows have no place to flash.
        all.removeIf([this](CellPos pos) { return !isInWindow(pos); });
        if (all.empty()) return;
        struct Flash {
            Cells cells;
            int pulses;
            double seconds;
        };
        // With a jackpot group and two lines the cycle is 1.5 s for all winners and three times
        // 0.75 s for the groups, 3.75 s in all, and then starts over.
        std::vector<Flash> flashes{{all, 2, kAllFlash}};
        for (const Cells& group : winCRPosGroupList)
            flashes.push_back({group, 1, kStepFlash});
        for (const WinLine& win : wins)
            flashes.push_back({cellsOf(win), 1, kStepFlash});
        std::vector<Action> steps;
        for (const Flash& flash : flashes) {
            // The flash is captured by copy because the action keeps running after this function
            // and its list are gone.
            steps.emplace_back(call([this, flash] { flashCells(flash.cells, flash.pulses); }));
            steps.push_back(act::delay(flash.seconds));
        }
        animateNode().add<Node>({})->run(act::forever(act::sequence(std::move(steps))));
    }

    void drawAnimateWithNoLine() override {
        // A jackpot can pay without any line; its cells then still flash, as long as the result
        // names winning positions.
        if (!winCRPosGroupList.empty()) drawAnimate({});
    }

    void flashCells(const Cells& cells, int pulses) {
        showAllItem(true);
        for (CellPos pos : cells) {
            if (retCell(pos)->key == "w") playMusic("w1", true);
            pulseBlink(pos, pulses);
        }
    }

    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        // Scatters take no time and play no clip here; their blinks are driven by the reel stops
        // and the free-spin scenes.
        if (kind == "s") return 0;
        return ThemeModel7::animateItem(kind, pos, play);
    }

    // The jackpot.

    /// Three cycles of two quick pulses each, on every jackpot cell.
    void pulseJackpotBlinks() {
        // A pulse takes 0.4 s, so six take 2.4 s and are done just before kDialogAfter, 2.5 s, has
        // passed.
        const Action pulse = act::sequence(act::fadeIn(0.08), act::delay(0.12), act::fadeOut(0.08), act::delay(0.12));
        for (CellPos pos : jackpot.cells()) {
            const Ref<Sprite> blink = getCellBlinkPic(pos);
            blink->stopAllActions();
            blink->setOpacity(0);
            blink->run(act::repeat(pulse, 6));
        }
    }

    void jackpotDealShow(Value& rets) override {
        rets.erase("jackpot_deal_show");
        pulseJackpotBlinks();
        handOn(kDialogAfter);
    }

    /// With the event, each egg breaks open on its jackpot symbol. Gives how long that takes.
    double breakEggs() {
        // Without the event there is nothing to break: the sound plays at once and the dialog is
        // not held back.
        if (!hasEvent) {
            playMusic("n6");
            return 0;
        }
        for (CellPos pos : jackpot.cells()) {
            const Ref<Sprite> blink = getCellBlinkPic(pos);
            blink->stopAllActions();
            blink->run(act::fadeOut(0.5));
            const Ref<ReelCell> cell = retCell(pos);
            // The symbol is hidden under the egg's clip and comes back half a second later with
            // the plain jackpot picture.
            cell->sprite->setVisible(false);
            addSpineAnimation(animateNode(), {.path = getPic("s_evt/dan"),
                                              .animation = "animation1",
                                              .position = getCellPos(pos),
                                              .scale = cellSpriteScale});
            after(0.5, [this, cell, blink] {
                // The cell and its blink may be gone by the time this runs, so both are checked.
                if (cell) {
                    cell->sprite->setVisible(true);
                    cell->sprite->setPicture(getPic("i_j.png"));
                }
                if (!blink) return;
                // The blink was made from the egg's key and has to change along with the symbol.
                blink->setPicture(getPic("i_j_b.png"));
                blink->run(act::fadeTo(0.5, 120));
            });
        }
        after(1.0, [this] { playMusic("n6"); });
        return kEggTime;
    }

    // Runs the whole scene by delays: the eggs, then the pulses, then the dialog. With the event,
    // the pulses start at 1.5 s and the dialog shows at 4 s; without it, at 0 and 2.5 s. The
    // dialog takes over the callback that lets the game go on.
    bool checkShowSelfJackpotDialog(Coins win, Callback<> done) override {
        const double extra = breakEggs();
        after(extra, [this] { pulseJackpotBlinks(); });
        // A prize may come with no counted symbols on the board; the dialog is then told that the
        // count is unknown.
        const int count = jackpot.count() > 0 ? jackpot.count() : CountedJackpot::kUnknownCount;
        const Ref<DerirEzeroreDialog> dialog = quor::scene()->addChild(
            create<DerirEzeroreDialog>(*this, win, std::move(done), count, kCoinField, kDialogLook),
            DerirEzeroreDialog::kDialogZ);
        // The dialog is created at once, holding the callback, but stays hidden until the symbols
        // have had their show.
        dialog->setVisible(false);
        after(kDialogAfter + extra, [dialog] {
            if (dialog) dialog->show();
        });
        return true;
    }

    void dealThemeJpCmd(const Value& reply) override {
        // News of another machine's jackpot is ignored, as is news without a theme id or from
        // before the panel exists.
        if (reply["theme_id"].optInt() != themeid || !tipNotifyRoot) return;
        // A tablet lays the tip out above its panel, where it would slide across the whole screen, over the widgets
        // beside the reels: it shows only within the panel's width.
        const Rect panel = drawnBox(*tipPanel);
        const Ref<LuckyJackpotTip> tip = tipNotifyRoot->addChild(create<LuckyJackpotTip>(*this, reply, kTipLook));
        tip->setPosition({1, 0});
        tip->slideWithin(panel);
        tip->setVisible(false);
        tip->after(kTipAfter, [tip] { tip->show(); });
    }

    // Free spins.

    void enterFreeSpin() override {
        isEnteredFree = true;
        ThemeModel7::enterFreeSpin();
    }

    void hideFreeSpinNode() override {
        isEnteredFree = false;
        // Puts back everything a round turned on, so that the next one starts with no bar and dark
        // lights.
        fsBar->setVisible(false);
        fsCntLabel->setText("0");
        adjustTopBlinkState(false);
        adjustFrameBlinkState(false);
        ThemeModel7::hideFreeSpinNode();
    }

    void showFreeSpinNode(int spinsLeft, bool slideIn) override {
        ThemeModel7::showFreeSpinNode(spinsLeft, slideIn);
        // The label may not exist yet if the base asks for this before the frame is built.
        if (fsCntLabel) fsCntLabel->setText(std::to_string(spinsLeft));
    }

    void adjustTheme(Value& reply) override {
        ThemeModel7::adjustTheme(reply);
        // From here on the machine is being reopened in the middle of a round: bar and frame light
        // are put up at once, without the opening clip.
        if (reply["free_spins"].asInt() <= 0) return;
        // Has to precede showFSBar, which draws the multiplier's picture from it.
        freeMul = reply["spin_multiplier"].asInt(1);
        showFSBar(reply["free_spins"].asInt());
        adjustFrameBlinkState(true);
    }

    /// Seven fades from lit to dark on every scatter.
    void flickerScatters(int fades, bool fromLit) {
        for (CellPos pos : scatterCRPosList) {
            const Ref<Sprite> blink = getCellBlinkPic(pos);
            blink->stopAllActions();
            blink->setOpacity(fromLit ? 255 : 0);
            std::vector<Action> steps;
            for (int fade = 0; fade < fades; ++fade) {
                if (fade > 0) steps.push_back(act::delay(0.18));
                // Fades alternate, and the first goes away from the starting state. Seven from lit
                // are four out and three in, ending dark, and take 7 x 0.12 + 6 x 0.18 = 1.92 s,
                // which fits within the 2.2 s before the board opens.
                steps.push_back((fade % 2 == 0) == fromLit ? act::fadeOut(0.12) : act::fadeIn(0.12));
            }
            blink->run(act::sequence(std::move(steps)));
        }
    }

    // Takes the place of the base dialog. Both ways through it end in openRound, which is what
    // finally fires the round's event; a way that missed it would leave the round waiting.
    DialogAnswer getFreeSpinStartDialog(const FreeSpinData& data) override {
        const Value game = ctl->rets["free_spins_game"];
        if (!game["items"]) {
            // A resumed round has no board to show.
            openRound(data);
            return DialogAnswer::Break;
        }
        flickerScatters(7, true);
        playMusic("s1");
        after(kBoardAfter, [this, data, game] {
            // The board's outcome is not used; its closing is simply the signal to open the round.
            create<FSGameDerirEzerore>(*this, kBoardLook, game, call([this, data](MatchOutcome) {
                openRound(data);
            }))->show();
        });
        return DialogAnswer::Break;
    }

    void openRound(const FreeSpinData& data) {
        adjustTopBlinkState(true);
        // The clip announces the spins awarded, while the bar shows the spins left.
        const double over = playEnterFS(ctl->getCurFreeSpinData().left, 0, data.freespin);
        after(over, [this, data] {
            adjustTopBlinkState(false);
            adjustFrameBlinkState(true);
            jackpot.takeMultiplier();
            // The event starts the round, so it is held back until the clip is over and the lights
            // have changed: 3.4 + 0.5 = 3.9 s after the call.
            after(kStartAfter, [data] {
                if (data.event) data.event();
            });
        });
    }

    DialogAnswer getFreeSpinMoreDialog(const FreeSpinData& data) override {
        for (CellPos pos : scatterCRPosList) {
            const Ref<Sprite> blink = getCellBlinkPic(pos);
            blink->stopAllActions();
            const Action pulse =
                act::sequence(act::fadeIn(0.12), act::delay(0.18), act::fadeOut(0.12), act::delay(0.18));
            // Ten pulses of 0.6 s would run for 6 s; the callback below stops them at 5.9 s and
            // darkens the blinks, so none is left half lit.
            blink->run(act::repeat(pulse, 10));
        }
        adjustTopBlinkState(true);
        // The end time returned here is not used: kMoreEnds holds the same 5.9 s.
        playAddFS(ctl->getCurFreeSpinData().left, kMoreDelay, data.more);
        after(kMoreEnds, [this, data] {
            for (CellPos pos : scatterCRPosList) {
                const Ref<Sprite> blink = getCellBlinkPic(pos);
                blink->stopAllActions();
                blink->setOpacity(0);
            }
            adjustTopBlinkState(false);
            adjustFrameBlinkState(true);
            after(kStartAfter, [data] {
                if (data.event) data.event();
            });
        });
        return DialogAnswer::Break;
    }

    static constexpr double kAnticipation = 2;
    static constexpr double kAllFlash = 1.5, kStepFlash = 0.75;

    // Twenty groups, as many as the lines given to init, with one digit for each of the five reels
    // naming a row from 0 to 2. In 01210 the line moves from row 0 to row 2 on the middle reel and
    // back.
    static inline const PayLines kLines = payLinesOf("11111 00000 22222 01210 21012 10001 12221 00122 22100 12101 "
                                                     "10121 01110 21112 01010 21212 11011 11211 00200 22022 02220");

    struct Bar {
        Ref<Label> label;
        // The last value the bar was told to show, which may be ahead of the label during a roll.
        Coins value = 0;
    };

    bool hasEvent = false;
    Ref<Layout> floorNode, frameNode;
    Ref<Node> floorBlink, topLight, frameLight, tipPanel, fsBar, tipNotifyRoot;
    Ref<Label> fsCntLabel;
    List<Ref<Node>> reelBlinks;
    List<Bar> bars;
    // Multiplier of the free spins, kept from the last result that named one.
    int freeMul = 1;
    bool isEnteredFree = false;
    Cells scatterCRPosList;
    SymbolMatrix itemListCache;
    List<Cells> winCRPosGroupList;
    // Indexed by reel minus 2: entries 0 to 2 stand for reels 2 to 4.
    std::array<bool, 3> scatterStateList{};
    // Set when one of reels 2 to 4 has no scatter, so that the last reel's stop fades those
    // already lit.
    bool need_hide = false;
    std::map<CellPos, Ref<Sprite>> blinkCellList;

    // Keeps scatters and wilds off reels 1 and 5, in step with the scatter checks, which look at
    // reels 2 to 4.
    FillerFilter filter{*this, {{.keys = {"s", "w"}, .barredReels = {1, 5}}}};
    CountedJackpot jackpot{*this, {.smallPrizeShows = false}};
};

// Constructed during static initialization, which is what makes the machine known under its id.
const RegisterTheme<ThemeDerirEzerore_new> registered{kThemeId};

}
