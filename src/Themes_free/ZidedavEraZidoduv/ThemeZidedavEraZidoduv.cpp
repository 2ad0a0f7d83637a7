/*
 * Runs a five-reel slot theme around a counted jackpot symbol, together with the dialog that
 * celebrates its prize. A spin's result reaches the theme as named fields: the jackpot step lights
 * the symbols and hands on, and a jackpot win opens the dialog, which owns the continuation and
 * calls it once it has closed. Free spins start either through a tile board, whose outcome picks
 * the artwork of the start dialog, or straight from that dialog when there is no board data. Win
 * clips are drawn over cells whose own picture is hidden, so cell updates and win effects have to
 * agree on who shows the symbol.
 */
#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel7.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/CountedJackpot.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/MatchBoard.h"
#include "Themes_free/features/PickBonusLines.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Dialog/BaseFreeSpinDialog.h"
#include "Utils/CountUp.h"
#include "Utils/Effects.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Label.h"

#include <cmath>
#include <fmt/core.h>

namespace casino::zidedav_era_zidoduv {

// Both the registration at the end and the id passed to ThemeModel7::init read this, so they
// cannot drift apart.
constexpr int kThemeId = 40021;

/// The board before the free spins.
using FSGameZidedavEraZidoduv = MatchBoard;

/// The jackpot of five symbols or more: its count and a count-up of the prize, which the collect button cuts short.
class JackpotDialog final : public LayoutNode {
public:
    // Seconds before the collect button works. countSeconds adds it as well, so raising it also
    // lengthens the count-up.
    static constexpr double minDelay = 1;
    static constexpr int kDialogZ = 200;

    // The dialog takes over the callback and runs it from closeDialog, so whoever creates the
    // dialog must let it close for the game to go on.
    JackpotDialog(Theme& theme, Coins coins, Callback<> callback, int cnt)
        : LayoutNode(theme.getPic("theme_free_spin/jackpotDialog")), theme_(theme), coins_(coins),
          callback_(std::move(callback)), cnt_(cnt) {}

    /// The count-up's length, by the symbol count.
    static double countSeconds(int count) { return minDelay + 1 + 0.5 * count; }
    // 100,000,000 itself is still written in full; the first amount above it goes through
    // FONTS::format.
    static std::string coinsText(Coins amount) {
        return "$" + (amount > kFullUpTo ? FONTS::format(amount) : FONTS::formatFull(amount));
    }

    // Called once the dialog is in the scene, since loadControls leaves it hidden. The opening
    // timeline, the bursts, the count-up and the button all run on delays measured from here: the
    // count starts at 0.8 s and the button works from 1 s, so a click finds a count already under
    // way.
    void show() {
        theme_->stopMusic("s4");
        theme_->playMusic("s6");
        setVisible(true);
        node->setScale(kArt);
        runTimeLine(kOpenFrames.first, kOpenFrames.last);
        addThemeParticles(*theme_, *this, "jackpot/TK1", {.position = kCentre, .z = kParticleZ}, Blend::Additive);
        // The burst is captured by value because the callback runs after the loop has ended.
        for (const Burst& burst : kBursts)
            after(burst.at, [this, burst] {
                // The piece is looked up when the burst fires, not when it is scheduled, so the
                // sparks take the position the timeline has given it by then. They go under the
                // piece's parent because that position is in the parent's coordinates.
                const Ref<Node> piece = control(burst.piece);
                const Ref<Particles> sparks = addThemeParticles(
                    *theme_, piece->parent(), "jackpot/TK2",
                    {.position = piece->position(), .scale = burst.scale, .z = kParticleZ}, Blend::Additive);
                removeAfter(sparks, kBurstLife);
            });
        after(kCountAt, [this] { updateLabel(); });
        after(minDelay, [this] { allowSkip(); });
    }

private:
    static constexpr double kArt = 0.625;
    static constexpr Coins kFullUpTo = 100'000'000;
    static constexpr FreeSpinFrames::Span kOpenFrames{0, 228}, kCloseFrames{240, 250};
    static constexpr double kCountAt = 0.8;
    // kClosesAt is the share of the prize that must be passed before the dialog starts to close by
    // itself.
    static constexpr double kMostRate = 30, kClosesAt = 0.99;
    // Seconds before the closing timeline: the short wait follows a click on collect, the long one
    // leaves the finished count on view. kDoneAfter then runs from the start of that timeline to
    // the callback.
    static constexpr double kQuickWait = 0.1, kWait = 2.5, kDoneAfter = 0.2;
    static constexpr double kBurstLife = 1;
    static constexpr int kParticleZ = 20;
    static constexpr Vec2 kCentre{400, 225};
    struct Burst {
        double at;
        const char* piece;
        double scale;
    };
    static constexpr std::array<Burst, 4> kBursts{Burst{0.67, "you-are-on", 1.5}, Burst{1.0, "you-have-won", 1},
                                                  Burst{1.25, "label_count", 1}, Burst{1.58, "kuang", 1.6}};

    // Hides the dialog until show(), and sets the count and a zero prize so that no placeholder
    // text from the layout appears when it opens.
    void loadControls() override {
        root = control("root");
        quor::exShadow(root);
        setVisible(false);
        setText("node_jackpot/label_count", std::to_string(cnt_));
        label_ = control<Label>("node_jackpot/label_coins");
        label_->setText(coinsText(0));
    }

    // Counts from 0 to the prize. Five symbols take 1 + 1 + 2.5 = 4.5 s and nine take 6.5 s.
    void updateLabel() {
        if (isExiting) return;
        const double closing = static_cast<double>(coins_) * kClosesAt;
        const double seconds = countSeconds(cnt_);
        LABEL::update(label_, 0, coins_,
                      {.duration = seconds,
                       .steps = steps::even(coins_, kMostRate, seconds),
                       .setSelfString = call([this, closing](Coins shown) {
                           label_->setText(coinsText(shown));
                           // For a prize of 1,000,000 the first step above 990,000 starts the
                           // close. Later steps pass the test again, and the isHide latch in
                           // closeDialog ignores them.
                           if (static_cast<double>(shown) > closing) closeDialog(false);
                       })});
    }

    void allowSkip() {
        // The first click stops the count before writing the final amount; otherwise the next step
        // would overwrite it with a smaller one. If the count has already started the slow close,
        // the click cannot shorten it, because closeDialog has latched.
        onClick("node_jackpot/btn_collect", [this] {
            if (std::exchange(isExiting, true)) return;
            label_->clearUpdate();
            label_->setText(COIN_PARSER(coins_));
            closeDialog(true);
        });
    }

    // Hiding from outside takes the slow path, so the callback still runs.
    void hide() override { closeDialog(false); }

    // Shared end of the count, the button and hide(). The first caller decides the wait: after a
    // click the callback comes 0.1 + 0.2 = 0.3 s later, otherwise 2.5 + 0.2 = 2.7 s later.
    void closeDialog(bool quick) {
        if (std::exchange(isHide, true)) return;
        after(quick ? kQuickWait : kWait, [this] {
            runTimeLine(kCloseFrames.first, kCloseFrames.last);
            theme_->playMusic("s4");
            after(kDoneAfter, [this] {
                // Taking the callback out empties the member before the call, so it cannot run
                // twice. The dialog removes itself last, because this code still uses its members.
                if (callback_) callback_.take()();
                removeFromParent();
            });
        });
    }

    Ref<Theme> theme_;
    const Coins coins_;
    Callback<> callback_;
    const int cnt_;
    Ref<Label> label_;
    // Set by a click on collect, while isHide is set by whichever close comes first. They are
    // separate because a click must still be able to call closeDialog after setting this one.
    bool isExiting = false;
    bool isHide = false;
};

/// Five reels of three rows whose jackpot symbol pays by its count anywhere, with five bars for 5 to 9 of them, and
/// free spins that open through a board of twenty tiles.
class ThemeZidedavEraZidoduv final : public ThemeModel7 {
    static constexpr Vec2 kBoard{132.5, 89.5};
    static constexpr double kArt = 0.625;
    static constexpr double kLogoEvery = 4;
    static constexpr double kBarRoll = 2;
    static constexpr double kScatterPause = 2.9;
    static constexpr double kDialogAfter = 2.5;
    // Fewest jackpot symbols that play their clip. Three or four are animated too, although the
    // bars start at five.
    static constexpr int kFewestShown = 3;
    static constexpr double kShadeTime = 0.2;
    static constexpr int kShadeOpacity = 180;
    static constexpr Coins kCollectFullUpTo = 1'000'000'000;
    // One below the effects, so that clips on the reels are drawn over the frame.
    static constexpr int kFrameZ = SpinLayer::kEffectsZ - 1;
    static constexpr int kFloorZ = -1;

    void init() override {
        up_pic = specials_pic = {"s"};
        big_pic = {"w"};
        specials_rate = {{"s", 50}};
        // The scatter counts from three and on the middle three reels. The filter member bars it
        // from reels 1 and 5, so the two settings have to change together.
        specialItemConfig = {{"s", {.minCnt = 3, .colSet = {0, 1, 1, 1, 0}}}};
        cellSpriteScale = 0.3125;
        // A point of the design area, as the frame's layout is.
        boardPos = onScreen(kBoard);
        roundLightIndex = 7;
        oneScatterAReelAtFirst = showsFastSpeed = true;
        blinksScatters = animatesWilds = false;
        baseMusic = "s4";
        theme_musics_add = {"b4", "b5"};
        specialPicFileList = {"logo/log.png",
                              "wild/wild.png",
                              "scatter/scatter.png",
                              "jackpot/jackpot.png",
                              "tishi/tishi.png",
                              "theme_frame/kuang/kuang.png",
                              "bonusgame/3zhongjiang/3zhongjiang.png",
                              "bonusgame/dianji/dianji.png",
                              "bonusgame/fankui/fankui.png",
                              "bonusgame/xunhuan/xunhuan.png"};
        addStack(0, 2);
        ThemeModel7::init({.id = kThemeId,
                           .count = 7,
                           .lines = 20,
                           .grid = {5, 3, 100.8, 60},
                           .frameOffset = {49, 36},
                           .specialKeys = {"w", "s", "j"},
                           .lineTable = kLines,
                           .paytablePages = 4});
        duration = 0.07;
        stopInterval = 0;
        reelStopDur = 0.04;
        freeSpinConfig = FreeSpinConfig{
            .gen_path = getPic("theme_free_spin/"),
            .csb_file = getPic("theme_free_spin/free_spin"),
            .start = FreeSpinFrames{.in = {0, 228}, .inTime = 3, .out = {240, 250}, .outTime = 0.2},
            .more = FreeSpinFrames{.in = {0, 152}, .inTime = 2.5, .out = {160, 170}, .outTime = 0.2, .closeTime = 3},
            .collect = FreeSpinFrames{.in = {0, 228}, .inTime = 3, .out = {240, 250}, .outTime = 0.2}};
        openNewScatterEffect();
        // CountedJackpot keeps the amounts and calls back here to draw them; bar is its number
        // from 1, and roll asks for a count-up.
        jackpot.drawBar = call([this](int bar, Coins value, bool roll) { setTheTipBarValue(bar, value, roll); });
        // The step is keyed by a field of the spin result, which its handler takes out before
        // handing on.
        defineStep("jackpot_deal_show", [this](Value& rets) { jackpotDealShow(rets); });
        // Warms the cache for the board's first opening.
        LayoutNode::hasLayout(getPic(kBoardLook.layout));
        preLoadResAsync();
    }

    void initCellSize() override {
        ThemeModel7::initCellSize();
        // The highlights are squeezed unevenly to fit the flat cells: 92 / 114 is about 0.81 in
        // width and 60 / 110 about 0.55 in height.
        speedUpScaleX = notifyScaleX = winCellScaleX = 92.0 / 114;
        speedUpScaleY = notifyScaleY = winCellScaleY = 60.0 / 110;
    }

    void setControl(ThemeControl& control) override {
        // The base goes first, as the frame is built on the spin layer and the size of the theme.
        ThemeModel7::setControl(control);
        initFrameNodeSelf();
    }

    // Builds the floor below the reels and the frame above them, then keeps the bar labels for
    // setTheTipBarValue. The floor is remembered because free spins swap its picture.
    void initFrameNodeSelf() {
        const Vec2 reels{getWidth() / 2, getHeight() / 2};
        floor =
            spinLayer->add<Sprite>({.position = reels, .scale = kArt, .z = kFloorZ}, getPic("theme_frame/floor.png"));
        frameNode = addScreenLayout(*this, spinLayer, "theme_frame/Scene", kFrameZ);
        const Ref<Node> tips = frameNode->descendant("theme_tip");
        // Bar 1 stands for five symbols, so its label is tip5 and bar 5 has tip9. They are pushed
        // in order, so a bar's number is also its index in the list.
        for (int bar : range(1, CountedJackpot::kBars))
            bars.push({.label = tips->descendant<Label>(fmt::format("tip{}", bar + 4))});
        const Ref<Node> logo = frameNode->descendant("logo");
        const auto playLogo = [this, logo] { addSpineAnimation(logo, {.path = getPic("logo/log"), .scale = kArt}); };
        // The loop runs on the frame node, so it ends when that node goes.
        frameNode->run(act::forever(act::sequence(call(playLogo), act::delay(kLogoEvery))));
    }

    /// "$" and the amount, in full below 10 to the power 8 + the bar's number.
    static std::string barText(int bar, Coins amount) {
        // Bar 1 shortens from 10 to the power 9, that amount included, and bar 5 from 10 to the
        // power 13. The comparison is in floating point because std::pow returns a double.
        const bool isShort = static_cast<double>(amount) >= std::pow(10.0, 8 + bar);
        return "$" + (isShort ? FONTS::format(amount, NumberStyle::TwoDecimals) : FONTS::formatFull(amount));
    }

    // Draws one bar's amount, rolling up to it or setting it at once. An amount for a bar that has
    // no label yet is dropped.
    void setTheTipBarValue(int bar, Coins value, bool roll) {
        if (!bars.has(bar)) return;
        Bar& shown = bars[bar];
        const Coins from = std::exchange(shown.value, value);
        // Only a rise rolls. LABEL::update takes the start and the difference: from 5,000 to 5,600
        // it gets 5,000 and 600.
        if (roll && value > from) {
            LABEL::update(shown.label, from, value - from,
                          {.duration = kBarRoll, .text = call([bar](Coins amount) { return barText(bar, amount); })});
            return;
        }
        // A roll still running from an earlier value would overwrite the new text, so it is
        // stopped first.
        shown.label->clearUpdate();
        shown.label->setText(barText(bar, value));
    }

    // The reels.

    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override {
        // Gives the cell a hidden additive glow above its picture. It is found again by the name
        // "glow" in updateCellSprite and turnGlow.
        Owned<ReelCell> cell = ThemeModel7::createCellSprite(key, slot);
        const Ref<Sprite> glow = cell->add<Sprite>({.z = 2, .name = "glow"}, getPic("theme_frame/sun.png"));
        glow->setBlend(Blend::Additive);
        glow->setVisible(false);
        return cell;
    }

    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        // Cells are reused for new symbols, so a glow still turning for the last win has to be
        // stopped and hidden here, or it would shine behind the next symbol.
        if (const Ref<Node> glow = cell.findChild("glow")) {
            glow->stopAllActions();
            glow->setVisible(false);
        }
        updateCellSprite_2(cell, key, slot);
    }

    // Marks a reel that is slowed down for suspense with a clip centred on the middle row, and
    // starts the wait sound if the base gives a delay. A fast stop skips both.
    std::optional<double> getReelStopDelay(int reel, bool speedUp, bool fastStopped) override {
        if (speedUp && !fastStopped)
            addSpineAnimation(
                animateNode(),
                {.path = getPic("theme_frame/kuang/kuang"), .position = getCellPos(2, reel), .scale = kArt});
        const std::optional<double> delay = ThemeModel7::getReelStopDelay(reel, speedUp, fastStopped);
        if (delay && speedUp && !fastStopped) {
            // The wait sound loops until a later reel or the last notice stops it, however long the wait.
            stopMusic("b1");
            playMusic("b1", false, true);
        }
        return delay;
    }

    // The scatter's landing clip takes the place of its picture. After a fast stop the picture
    // stays and just the base effect plays.
    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override {
        if (key == "s" && !ctl->isFastStopped) {
            retCell(pos)->sprite->setVisible(false);
            addSpineAnimation(
                animateNode(),
                {.path = getPic("tishi/tishi"), .position = getCellPos(pos), .scale = kArt, .keep = true});
        }
        return ThemeModel7::playTheItemNotifyEffect(key, pos, state);
    }

    // Wins.

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        // Numbered symbols get the turning glow as well as the pulse; the special keys just pulse.
        if (key.isNumber()) turnGlow(pos);
        return ItemAnimation(getItemScaleAnimation());
    }

    // One pulse takes 0.143 + 0.214 + 0.25 + 0.107 = 0.714 s of scaling and 0.286 s of rest, 1 s
    // in all, and it runs twice. The factor multiplies each target, so the symbol ends at exactly
    // the given scale.
    static Action getItemScaleAnimation(double scale = 1) {
        const Action pulse =
            act::sequence(act::scaleTo(0.143, 0.97 * scale), act::scaleTo(0.214, 1.125 * scale),
                          act::scaleTo(0.25, 0.97 * scale), act::scaleTo(0.107, scale), act::delay(0.286));
        return act::repeat(pulse, 2);
    }

    void turnGlow(CellPos pos) {
        const Ref<Node> glow = retCell(pos)->findChild("glow");
        if (!glow) return;
        glow->setVisible(true);
        // An interrupted turn can leave any opacity and angle behind, so both start from zero.
        glow->setOpacity(0);
        glow->setRotation(0);
        // Each round also lasts 1 s: 0.036 + 0.714 + 0.25. That keeps the glow in step with
        // getItemScaleAnimation, so the two timings must change together. The fades are two halves
        // of the turn, 0.357 s each.
        const Action turn =
            act::sequence(act::delay(0.036),
                          act::spawn(act::rotateBy(0.714, 360), act::sequence(act::fadeIn(0.357), act::fadeOut(0.357))),
                          act::delay(0.286 - 0.036));
        glow->run(act::repeat(turn, 2));
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        ThemeModel7::runWildAction(pos, show);
        // When the show is skipped the wild keeps its picture and gets no clip.
        if (show.stage == WinStage::Skip) return;
        retCell(pos)->sprite->setVisible(false);
        // With all wins on show at once the clip loops; in the line-by-line stage it plays once
        // for its line.
        const bool loops = show.allAtOnce;
        addSpineAnimation(
            animateNode(),
            {.path = getPic("wild/wild"), .position = getCellPos(pos), .scale = kArt, .keep = loops, .loop = loops});
    }

    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        if (kind != "s") return ThemeModel7::animateItem(kind, pos, play);
        // Without play the scatter's picture stays and no pause is asked for.
        if (!play) return 0;
        retCell(pos)->sprite->setVisible(false);
        addSpineAnimation(
            animateNode(),
            {.path = getPic("scatter/scatter"), .position = getCellPos(pos), .scale = kArt, .keep = true});
        return kScatterPause;
    }

    // The jackpot.

    void animateJackpotSymbols() {
        // The cells come from the jackpot feature, so its result for this spin must be in place
        // first. The looping clips stand in for the hidden pictures.
        playMusic("b2");
        for (CellPos pos : jackpot.cells()) {
            retCell(pos)->sprite->setVisible(false);
            addSpineAnimation(animateNode(), {.path = getPic("jackpot/jackpot"),
                                              .position = getCellPos(pos),
                                              .scale = kArt,
                                              .keep = true,
                                              .loop = true});
        }
    }

    // Hands on whether or not there was anything to animate; without that call the spin's chain of
    // steps would stop here.
    void jackpotDealShow(Value& rets) override {
        rets.erase("jackpot_deal_show");
        if (jackpot.count() >= kFewestShown) animateJackpotSymbols();
        handOn();
    }

    // Replaces the standard dialog with the theme's own. It moves done into the dialog, which
    // calls it on closing.
    bool checkShowSelfJackpotDialog(Coins win, Callback<> done) override {
        animateJackpotSymbols();
        const int count = jackpot.count() > 0 ? jackpot.count() : CountedJackpot::kUnknownCount;
        const Ref<JackpotDialog> dialog =
            quor::scene()->addChild(create<JackpotDialog>(*this, win, std::move(done), count), JackpotDialog::kDialogZ);
        // The symbols play alone for 2.5 s first. The dialog sits hidden in the scene meanwhile
        // and may be gone by then, hence the test.
        after(kDialogAfter, [dialog] {
            if (dialog) dialog->show();
        });
        return true;
    }

    // Free spins.

    void enterFreeSpin() override {
        // The floor changes on the first entry; later calls during the same free spins skip the
        // picture and still reach the base.
        if (!isEnteredFree) floor->setPicture(getPic("theme_frame/fs_floor.png"));
        isEnteredFree = true;
        ThemeModel7::enterFreeSpin();
    }

    void hideFreeSpinNode() override {
        // Clearing the flag lets the next free spins change the floor again.
        isEnteredFree = false;
        floor->setPicture(getPic("theme_frame/floor.png"));
        ThemeModel7::hideFreeSpinNode();
    }

    DialogAnswer getFreeSpinStartDialog(const FreeSpinData& data) override {
        const Value game = ctl->rets["free_spins_game"];
        // Takes a copy of the data, because the board calls back long after this method has
        // returned.
        const auto start = call([this, data](MatchOutcome outcome) { openStart(data, outcome); });
        if (!game["items"]) {
            // A resumed round has no board to show.
            jackpot.takeMultiplier();
            showFreeSpinDialog({.count = data.freespin, .click_event = data.event}, FreeSpinKind::Start);
            return DialogAnswer::Break;
        }
        create<FSGameZidedavEraZidoduv>(*this, kBoardLook, game, start)->show();
        return DialogAnswer::Break;
    }

    void openStart(const FreeSpinData& data, const MatchOutcome& outcome) {
        // With a board this waits for the outcome, so the multiplier is not taken while the player
        // is still picking.
        jackpot.takeMultiplier();
        const Ref<BaseFreespinDialog> dialog =
            showFreeSpinDialog({.count = data.freespin, .click_event = data.event}, FreeSpinKind::Start);
        if (!dialog) return;
        const Ref<Node> start = dialog->findControl("node_start");
        if (!start) return;
        // A badge shows just for its own multiple, so a multiple of 1 hides both.
        for (int multiple : {2, 3})
            if (const Ref<Node> badge = start->findChild(fmt::format("{}X", multiple)))
                badge->setVisible(multiple == outcome.prize.multiple);
        const Ref<Node> plain = start->findChild("node1"), wild = start->findChild("node2");
        // From here on a missing node just leaves the layout as it is; the dialog is already open
        // and works without the artwork.
        if (!plain || !wild) return;
        plain->setVisible(!outcome.foundWild);
        wild->setVisible(outcome.foundWild);
        // The two variants keep their prize pictures under different names, so the panel is looked
        // up in the one just made visible.
        const Ref<Node> panel =
            outcome.foundWild ? wild->findDescendant("ProjectNode_4") : plain->findDescendant("ProjectNode_1");
        if (!panel) return;
        // The children are named by key and multiple together: key x with multiple 3 shows the
        // child x3 and hides the others.
        const std::string shown = outcome.prize.changeKey + std::to_string(outcome.prize.multiple);
        for (const auto& child : panel->children())
            child->setVisible(child->name() == shown);
    }

    DialogAnswer getFreeSpinCollectDialog(const FreeSpinData& data) override {
        showFreeSpinDialog({.coins = data.coins,
                            .sum_count = data.sum_count,
                            .parseCoins = call([](Coins coins) {
                                // 1,000,000,000 itself is still written in full.
                                return coins > kCollectFullUpTo ? FONTS::format(coins) : FONTS::formatFull(coins);
                            }),
                            .click_event = data.event},
                           FreeSpinKind::Collect);
        return DialogAnswer::Break;
    }

    // The start and collect dialogs both pass through here, so the darker shade is added in one
    // place.
    Ref<BaseFreespinDialog> showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) override {
        Ref<BaseFreespinDialog> dialog = ThemeModel7::showFreeSpinDialog(screen, kind);
        if (dialog) dialog->showBiggerMask(kShadeTime, kShadeOpacity);
        return dialog;
    }

    // Twenty groups, matching the line count given in init. A group has one digit per reel, the
    // row from 0 to 2, so 01210 runs from row 0 to row 2 on the middle reel and back.
    static inline const PayLines kLines = payLinesOf("11111 00000 22222 01210 21012 10001 12221 00122 22100 12101 "
                                                     "10121 01110 21112 01010 21212 11011 11211 00200 22022 02220");

    static inline const MatchBoardLook kBoardLook{};

    struct Bar {
        Ref<Label> label;
        // The latest target, not what a running roll shows at the moment; the next roll starts
        // from it.
        Coins value = 0;
    };

    Ref<Sprite> floor;
    Ref<Layout> frameNode;
    List<Bar> bars;
    // True from the first enterFreeSpin until hideFreeSpinNode.
    bool isEnteredFree = false;

    // Keeps scatters and wilds off the outer reels among the filler symbols.
    FillerFilter filter{*this, {{.keys = {"s", "w"}, .barredReels = {1, 5}}}};
    CountedJackpot jackpot{*this, {}};
};

const RegisterTheme<ThemeZidedavEraZidoduv> registered{kThemeId};

}
