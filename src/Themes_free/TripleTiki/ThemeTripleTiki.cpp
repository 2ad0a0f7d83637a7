/*
 * Runs a five-reel machine with a tiki collection that pays a pool and free spins whose kind the
 * player chooses. At spin stop the server's reply is turned into lists of cells: tikis to turn
 * wild in free spins, or tikis to collect in paid ones. The deal step then plays those lists and
 * the big win in order and hands the spin on, unless the full collection opens the jackpot dialog,
 * which does so when it closes. The choice fixes which tikis turn wild, and a choice left open at
 * entry blocks spinning until it is made.
 */
#include "Model/HeldCoins.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel7.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/FreeSpinOptions.h"
#include "Themes_free/features/PickBonusLines.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Dialog/BaseFreeSpinDialog.h"
#include "Utils/CoinFlight.h"
#include "Utils/CountUp.h"
#include "Utils/Effects.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/widgets/Control.h"
#include "shell/Files.h"

#include <array>
#include <fmt/core.h>

namespace casino::triple_tiki {

constexpr int kThemeId = 40022;

/// By choice, from 1: the free spins, and the tikis that turn wild on reels 2 to 5.
struct FreeSpinChoice {
    int spins;
    SymbolSet wilds;
};
// Choice 1 gives 20 spins with tiki 2 wild, and choice 3 gives 5 spins with tikis 0, 1 and 2 wild.
// The order has to match the spins listed in choices, since the board reports just an index.
const List<FreeSpinChoice> TRIPLE_TIKI_FREE_SPIN_CHOICES{{20, {2}}, {10, {1, 2}}, {5, {0, 1, 2}}};

namespace {

// Used when the server's reply names no target.
constexpr int kDefaultTarget = 50;
constexpr double kFillLength = 626;
constexpr double kFillTime = 0.5;
constexpr double kTipShows = 15, kTipFade = 0.5;
// In total bets; the win has to be above this, not equal to it.
constexpr double kBigWinRatio = 15;
// The effect starts at 0.3 and the step waits 3.3 in all, which leaves the effect 3 seconds.
constexpr double kBigWinAfter = 0.3, kBigWinTime = 3.3;
constexpr double kWildTime = 1.4, kWildFade = 0.3, kWildSpeed = 1.3;
// One after another these take 0.2 + 0.3 + 0.35 + 0.3 = 1.15 seconds, which is kBarFlashAt, so the
// bar flashes just as the shade has cleared.
constexpr double kFlight = 0.2, kMaskIn = 0.3, kMaskHold = 0.35, kMaskOut = 0.3;
constexpr int kMaskOpacity = 180;
// The bar starts to fill at 1.15 and takes 0.5, so the dialog at 1.7 opens after it is full. When
// no dialog is due the spin goes on at 0.8, before the bar has moved.
constexpr double kBarFlashAt = 1.15, kDialogAt = 1.7, kCollectDone = 0.8;
constexpr double kScatterTime = 2.9;
constexpr Coins kPoolFullUpTo = 1'000'000'000, kCollectFullUpTo = 1'000'000'000;
constexpr int kEffectsZ = SpinLayer::kEffectsZ;
const SymbolSet kTikis{0, 1, 2};

// 999,999,999 is written in full; from 1,000,000,000 on the short form is used.
std::string poolText(Coins amount) {
    return "$" + (amount < kPoolFullUpTo ? FONTS::formatFull(amount) : FONTS::format(amount, NumberStyle::TwoDecimals));
}

}

class ThemeTripleTiki;

/// The choice board is the common screen of free-spin options, dressed by the machine.
using ThripleTikiFreeGame = DuzeveFreeGame;

/// Pays the tiki collection's pool: it counts up to it, and the coins fly to the balance on collect.
class JackpotDialog final : public LayoutNode {
public:
    // Nothing is held or counted yet: show has to be called once the dialog is in the scene.
    JackpotDialog(Theme& theme, Coins pool, Callback<> endCallback)
        : LayoutNode(theme.getPic("theme_free_spin/jackpot")), theme_(theme), pool_(pool),
          endCallback_(std::move(endCallback)) {}

    // Turns to the short form at 10,000,000, far earlier than the pool bar does.
    static std::string coinsText(Coins amount) {
        return "$" +
               (amount < kShortFrom ? FONTS::formatFull(amount) : FONTS::format(amount, NumberStyle::TwoDecimals));
    }

    void show() {
        // The server has paid the pool; the balance shows it when the coins land.
        unpaid_.hold(pool_);
        runTimeLine(0, kOpenEnd);
        // The base music is silenced here and started again by the callback given to the dialog.
        theme_->stopMusic("s4");
        theme_->playMusic("b5");
        roll();
        onClick("node_collect/btn_collect", [this] {
            // Lets the first click through alone. A second one during the wait below would
            // otherwise close the dialog twice.
            if (std::exchange(isHide, true)) return;
            // Once the count has arrived, the click closes at once. Before that, it jumps to the
            // full amount and leaves it readable for a second.
            if (rolled_ >= pool_) return hide();
            // The count has to stop first, or its next tick would write a smaller amount over the
            // full one.
            coinsLabel->stopAllActions();
            coinsLabel->setText(coinsText(pool_));
            after(kWaitAfterJump, [this] { hide(); });
        });
    }

    // Closing runs in a chain: the coins fly, then the closing frames play, then the callback runs
    // and the dialog is removed.
    void hide() override {
        const Ref<Node> button = control("node_collect/btn_collect");
        // The held pool is released to the flight, and the flight's length sets when the closing
        // frames begin.
        const double flight = quor::flyCoinsOnButton(button, unpaid_.take());
        after(flight, [this] {
            runTimeLine(kCloseFrom, kCloseTo);
            after(kDoneAfter, [this] {
                // Called before the removal, because the dialog owns the callback and may not
                // outlive its place in the scene. Taking it out also means it runs once.
                if (endCallback_) endCallback_.take()();
                removeFromParent();
            });
        });
    }

private:
    static constexpr Coins kShortFrom = 10'000'000;
    static constexpr int kOpenEnd = 65, kCloseFrom = 100, kCloseTo = 107;
    static constexpr double kRollTime = 2, kRollStep = 0.03, kWaitAfterJump = 1, kDoneAfter = 0.2;

    void loadControls() override {
        root = control("root");
        quor::exShadow(node);
        node->setScale(kArtScale);
        coinsLabel = control<Label>("node_collect/label_coins");
        coinsLabel->setText(coinsText(0));
    }

    void roll() {
        // Two seconds at 0.03 a tick make about 66.7 ticks. A pool of 1,000,000 grows by 15,000
        // each time: 990,000 after 66 ticks, and the 67th would give 1,005,000 but is capped at
        // the pool.
        const double step = static_cast<double>(pool_) / (kRollTime / kRollStep);
        const auto tick = [this, step] {
            // The sum keeps its fractions and only the shown amount is rounded. With a pool of 100
            // the step is 1.5, and rounding the running sum would make the count drift.
            rolledExactly_ += step;
            rolled_ = std::min(pool_, platform::roundToInt64(rolledExactly_));
            coinsLabel->setText(coinsText(rolled_));
            // The count would otherwise repeat for ever. A pool of 0 stops at the first tick.
            if (rolled_ >= pool_) coinsLabel->stopAllActions();
        };
        coinsLabel->run(act::forever(act::sequence(act::delay(kRollStep), call(tick))));
    }

    Ref<Theme> theme_;
    const Coins pool_;
    Callback<> endCallback_;
    Ref<Label> coinsLabel;
    // The pool while it is kept back from the shown balance, from show until the coins fly.
    HeldCoins unpaid_;
    Coins rolled_ = 0;
    double rolledExactly_ = 0;
    bool isHide = false;
};

/// Five reels of three rows whose tikis fill a collection bar towards a pool, and whose free spins start with a choice
/// of fewer spins in which more kinds of tiki turn wild.
class ThemeTripleTiki final : public ThemeModel7 {
    void init() override {
        up_pic = specials_pic = {"s"};
        big_pic = {"w"};
        specials_rate = {{"s", 50}};
        specialItemConfig = {{"s", {.minCnt = 3, .colSet = {1, 1, 1, 0, 0}}}};
        cellSpriteScale = 0.3125;
        featurelines = 60;
        oneScatterAReelAtFirst = showsFastSpeed = true;
        blinksScatters = animatesWilds = false;
        baseMusic = "s4";
        baseMusicDelay = 6.5;
        theme_musics_add = {"b4", "s4", "s0", "b5"};
        for (const char* skeleton :
             {"scatter/scatter", "wild/wild", "tishi/tishi", "bigwin/hongda", "shouji/shouji", "shoujitiao/shoujitiao",
              "i_0/spine", "i_1/spine", "i_2/spine", "bianhua/bianhua", "shuxian/shuxian"})
            specialPicFileList.push_back(fmt::format("effect/{}.png", skeleton));
        addStack("w", 4);
        // Each group of five digits in the line table is one line, with a digit from 0 to 2 for
        // the row on each reel. There are 30 groups, and their number has to agree with the line
        // count.
        ThemeModel7::init({.id = kThemeId,
                           .count = 11,
                           .lines = 30,
                           .grid = {5, 3, 109.5, 100},
                           .frameOffset = {49, 36},
                           .specialKeys = {"w", "s"},
                           .lineTable = payLinesOf("11111 00000 22222 01210 21012 10001 12221 00122 22100 10121 "
                                                   "12101 01110 21112 01010 21212 11011 11211 00200 22022 02220 "
                                                   "20002 10201 12021 02020 20202 02102 20120 10212 02120 21001")});
        // The collect screen's opening lasts its 80 frames at 60 a second and then 1.4 more, about
        // 2.73 seconds.
        freeSpinConfig = FreeSpinConfig{
            .gen_path = getPic("theme_free_spin/"),
            .csb_file = getPic("theme_free_spin/free_game"),
            .more = FreeSpinFrames{.in = {0, 63}, .inTime = 1, .out = {200, 206}, .outTime = 0.2, .closeTime = 3},
            .collect = FreeSpinFrames{.in = {0, 80}, .inTime = 80 / 60.0 + 1.4, .out = {200, 206}, .outTime = 0.2}};
        openNewScatterEffect();
        // The choice feature calls back into the machine for three things: the scatters' animation
        // and its length, the look of the board, and what a choice brings about.
        choices.animateScatter = call([this](CellPos pos) { return playAnimateItem(pos); });
        choices.dress = call([this](LayoutNode& board) { dressChoiceBoard(board); });
        choices.chosen = call([this](int index) { onChosen(index); });
        defineStep("theme_deal_show", [this](Value& rets) { theme_deal_show(rets); });
        preLoadResAsync();
    }

    void initCellSize() override {
        ThemeModel7::initCellSize();
        // The highlight art is fitted to this grid's cells. With cells of 109.5 by 100 the factors
        // are about 0.96 across and 0.91 down. The base goes first because it sets the cell size.
        speedUpScaleX = notifyScaleX = winCellScaleX = cellw / 114;
        speedUpScaleY = notifyScaleY = winCellScaleY = cellh / 110;
    }

    void setControl(ThemeControl& control) override {
        ThemeModel7::setControl(control);
        initFrameNodeSelf();
    }

    void initFrameNodeSelf() {
        // Moves the whole spin layer, so the floor and the frame added to it below come down with
        // the reels.
        spinLayer->setPosition(spinLayer->position() + Vec2{0, kReelDrop});
        spinLayer->add<Sprite>({.position = {getWidth() / 2, getHeight() / 2}, .scale = kArtScale, .z = -1},
                               getPic("theme_frame/floor.png"));
        // One below the effects, so that the animations on the cells are drawn over the frame.
        frameNode = addScreenLayout(*this, spinLayer, "theme_frame/MainScene", kEffectsZ - 1);
        const Ref<Node> node = frameNode->child("node");
        bg = node->child("bg");
        fsBg = node->child("fs_bg");
        fsBg->setVisible(false);
        label = node->child<Label>("label");
        fill = node->descendant("tiao");
        // Read before the bar is first moved: this is the position of the empty bar, from which
        // fillX measures.
        fillEmptyX = fill->x();
        // These parts make up the collection bar, which showFreeLook hides as a group during free
        // spins.
        for (const char* part : {"label", "tiao", "di2", "jd", "icon"})
            progress.push(node->descendant(part));
        if (const Ref<Node> area = node->findChild("clickArea")) {
            area.as<Control>()->onClick(call([this] { showTip(); }));
        }
        showTip();
    }

    // The collection bar.

    void setProgressVisible(bool shown) {
        for (const Ref<Node>& part : progress)
            part->setVisible(shown);
    }

    void setCoins(Coins amount) {
        shownPool = amount;
        // A count still running from updateCoins would write over the amount set here.
        label->clearUpdate();
        label->setText(poolText(amount));
    }

    void updateCoins(Coins amount) {
        // Only a growing pool is counted up. An equal or smaller amount, as after a payout, is set
        // at once.
        if (amount <= shownPool) return setCoins(amount);
        LABEL::update(label, shownPool, amount - shownPool,
                      {.text = call([](Coins shown) { return poolText(shown); })});
        // Holds the final amount already while the label is still counting, so the next change
        // starts from there.
        shownPool = amount;
    }

    // With 25 of 50 collected the bar stands 626 * 25 / 50 = 313 past its empty position. A count
    // above the target is cut to a full bar, and a target below 1 is taken as 1, which avoids
    // dividing by zero.
    double fillX() const {
        const int target = std::max(jackpot_symbol_target, 1);
        return fillEmptyX + kFillLength * std::min(jackpot_symbol_count, target) / target;
    }

    // Jumps to the current count on entry, where updatePercentage glides there during play. Both
    // stop an earlier glide so that it cannot carry the bar on.
    void initPercentage() {
        fill->stopAllActions();
        fill->setX(fillX());
    }

    void updatePercentage() {
        fill->stopAllActions();
        fill->run(act::moveTo(kFillTime, {fillX(), fill->y()}));
    }

    void resetProgerss() {
        // Changes the local count alone; the next paid spin takes the count from the server's
        // reply again.
        jackpot_symbol_count = 0;
        updatePercentage();
    }

    void showTip() {
        if (!files().exists(getPic("tip/t1.png"))) return;
        // The sprite is made once and used again. A further call stops the old fade, restores full
        // opacity and starts the 15 seconds anew.
        if (!frametip)
            frametip = frameNode->child("node")->add<Sprite>({.position = kTipAt, .z = 5, .name = "frametip"},
                                                             getPic("tip/t1.png"));
        frametip->stopAllActions();
        frametip->setOpacity(255);
        frametip->run(act::sequence(act::delay(kTipShows), act::fadeOut(kTipFade)));
    }

    // Entry.

    void initCollectJackpot(Value&) override {}

    void adjustTheme(Value& reply) override {
        ThemeModel7::adjustTheme(reply);
        jackpot_pool = reply["theme_jackpot_pool"].asInt64();
        jackpot_symbol_count = reply["theme_jackpot_symbol_count"].asInt();
        jackpot_symbol_target = reply["theme_jackpot_symbol_target"].asInt(kDefaultTarget);
        // Entering in the middle of free spins, the tikis that turn wild are restored from the
        // choice stored by the server.
        if (reply["free_spins"].asInt() > 0)
            if (const auto index = reply["theme_data"]["freespin_game_click_index"].optInt())
                adjustFreeSpinWithIndex(*index);
        // On entry the pool is set without counting up, and the bar is placed from the count and
        // target read above.
        setCoins(jackpot_pool);
        initPercentage();
        // A choice that was left open is offered again, and its free spins start from here.
        if (reply.take("free_spins_game")) {
            // From here until onChosen clears it, the flag turns away spins and the spin button.
            choiceAtEntry = true;
            after(kOfferAgainAfter, [this] {
                playMusic("s2");
                // The callback is empty because onChosen starts the free spins itself in this
                // case.
                choices.offerAgain(call([] {}));
            });
        }
    }

    void spinControl(Callback<> start, SpinReason reason) override {
        // No paid spin comes between an offered choice and its free spins.
        if (!choiceAtEntry) ThemeModel7::spinControl(std::move(start), reason);
    }

    bool allowSpinButton() const override { return !choiceAtEntry; }

    /// The board's layout also holds the more and collect screens, which its configured dialogs show.
    void dressChoiceBoard(LayoutNode& layout) {
        // Relies on the choice feature passing its own board here, which the type of the parameter
        // does not show.
        auto& board = static_cast<ThripleTikiFreeGame&>(layout);
        playMusic("s2");
        stopMusic("s4");
        board.node->setScale(kArtScale);
        quor::exShadow(board.node);
        const Ref<Node> freespins_select = board.control("nodeStart");
        // These two are looked up so that a missing one gives null, which the loop below allows
        // for; the start node has to exist.
        const Ref<Node> freespins_collect = board.findControl("node_collect");
        const Ref<Node> freespins_more = board.findControl("node_more");
        freespins_select->setVisible(true);
        for (const Ref<Node>& other : {freespins_collect, freespins_more})
            if (other) other->setVisible(false);
        for (int light : range(1, kBoardLights)) {
            const Ref<Clip> shuxian = addSpineAnimation(freespins_select, {.path = getPic("effect/shuxian/shuxian"),
                                                                           .position = kBoardLightAt[light - 1],
                                                                           .keep = true,
                                                                           .loop = true});
            // The first light is drawn normally, and the other three add their brightness to what
            // lies under them.
            if (light > 1) shuxian->setBlend(Blend::Additive);
        }
    }

    void onChosen(int index) {
        // Has to come before the first free spin stops, since onSpinStop reads the chosen set.
        adjustFreeSpinWithIndex(index);
        after(kLookAfterChoice, [this] { showFreeLook(true); });
        // After a choice made during play the method ends here. At entry, clearing the flag also
        // allows spinning again.
        if (!std::exchange(choiceAtEntry, false)) return;
        ThemeControl& control = *ctl;
        // No spin led to this choice, so the state a spin would have left is filled in by hand:
        // the number of free spins, no winnings so far, an empty result and the current bet.
        control.freespin = TRIPLE_TIKI_FREE_SPIN_CHOICES[index].spins;
        control.freewin = 0;
        control.rets = Value::map();
        control.enterThemeFreeSpinBet = control.getCurBet();
        // Comes 0.8 seconds after the free-spin look has been switched on.
        after(kStartAfterChoice, [this] { ctl->toSpin(); });
    }

    void adjustFreeSpinWithIndex(int index) {
        // An index outside the list leaves the earlier set as it was.
        if (TRIPLE_TIKI_FREE_SPIN_CHOICES.has(index)) changeWildKeySet = TRIPLE_TIKI_FREE_SPIN_CHOICES[index].wilds;
    }

    void showFreeLook(bool free) {
        isEnteredFree = free;
        bg->setVisible(!free);
        fsBg->setVisible(free);
        setProgressVisible(!free);
    }

    void enterFreeSpin() override {
        // The look is usually switched on by onChosen already; this covers entries that did not
        // pass through it.
        if (!isEnteredFree) showFreeLook(true);
        ThemeModel7::enterFreeSpin();
    }

    void hideFreeSpinNode() override {
        showFreeLook(false);
        // Keeps the old choice from reaching into a later round.
        changeWildKeySet = {};
        ThemeModel7::hideFreeSpinNode();
    }

    // A spin.

    void onSpinStart() override {
        // Full opacity means the tip is up and not yet fading. One that is already on its way out
        // is left to finish.
        if (frametip && frametip->opacity() == 255) {
            frametip->stopAllActions();
            frametip->run(act::fadeOut(kTipFade));
        }
        ThemeModel7::onSpinStart();
    }

    void onSpinStop(Value& rets) override {
        // Puts the step's own key into the reply, so the deal step runs after each spin without
        // the server asking for it.
        rets.set("theme_deal_show", true);
        // The lists belong to one spin; cells left from the last one would be animated again.
        playAnimateItemMap.clear();
        changeWildCRList.clear();
        collectCRList.clear();
        const Coins totalBet = ctl->getCurTotalBet();
        // With a total bet of 100, a win of 1,500 gives exactly 15 and is not big, while 1,501 is.
        // The test on the bet keeps the division from a zero bet.
        isBigWin = totalBet > 0 && static_cast<double>(rets["total_win"].asInt64()) / totalBet > kBigWinRatio;
        const SymbolMatrix matrix = toMatrix(rets["item_list"]);
        if (inFreeSpins() && !changeWildKeySet.empty()) {
            // Starts at reel 2: tikis on the first reel stay as they are. With choice 2, a tiki 1
            // on reel 3 is listed, but a tiki 0 is not.
            for (int reel : range(2, matrix.size()))
                for (int row : matrix[reel].indices())
                    if (changeWildKeySet.contains(matrix[reel][row])) changeWildCRList.push({reel, row});
        } else if (!inFreeSpins()) {
            if (const Value pool = rets["theme_jackpot_pool"]) {
                jackpot_pool = pool.asInt64();
                updateCoins(jackpot_pool);
            }
            if (const auto count = rets["theme_jackpot_symbol_count"].optInt()) {
                // A changed count means this spin collected, so the tikis on the screen are
                // listed. The comparison has to come before the new count is stored; an unchanged
                // count leaves the list empty and skips the collection show.
                if (*count != jackpot_symbol_count)
                    for (int reel : matrix.indices())
                        for (int row : matrix[reel].indices())
                            if (kTikis.contains(matrix[reel][row])) collectCRList.push({reel, row});
                jackpot_symbol_count = *count;
            }
        }
        ThemeModel7::onSpinStop(rets);
    }

    void theme_deal_show(Value& rets) {
        rets.erase("theme_deal_show");
        if (inFreeSpins()) {
            // The wilds appear first and the big win follows, because bigWinEffect starts its show
            // as soon as it is called.
            after(switchToWildInFreeSpin(), [this] { handOn(bigWinEffect()); });
            return;
        }
        after(bigWinEffect(), [this] {
            // With no wait returned, the dialog's callback hands on. Doing it here as well would
            // move the spin on twice.
            if (const auto wait = dealJackpotAnimation(call([this] { handOn(); }))) handOn(*wait);
        });
    }

    // Writes the wild into the spin's result and the list of special cells, so that later steps
    // see it as one. The picture on the reel is changed separately.
    void changeItemListKey(CellPos pos, Symbol key) {
        Value reel = ctl->rets["item_list"][pos.col];
        if (reel) reel.set(pos.row, key.toValue());
        ctl->specials.w.add(pos);
    }

    double switchToWildInFreeSpin() {
        for (CellPos pos : changeWildCRList) {
            const Ref<Clip> change = addSpineAnimation(animateNode(), {.path = getPic("effect/bianhua/bianhua"),
                                                                       .position = getCellPos(pos),
                                                                       .scale = kArtScale,
                                                                       .timeScale = kWildSpeed});
            // The clip fades in over the old symbol for 0.3 seconds, and the symbol is swapped
            // when the clip has fully appeared, so the change is covered.
            change->setOpacity(0);
            change->run(act::fadeIn(kWildFade));
            playMusic("w2", true);
            changeItemListKey(pos, "w");
            after(kWildFade, [this, pos] { changeItemKey(pos, "w"); });
        }
        // The cells change at the same time, so the wait is 1.4 seconds for one cell or for ten,
        // and 0 for none.
        return changeWildCRList.empty() ? 0 : kWildTime;
    }

    double bigWinEffect() {
        if (!isBigWin) return 0;
        after(kBigWinAfter, [this] {
            playMusic("b3");
            const Ref<Clip> effect = addSpineAnimation(
                animateNode(),
                {.path = getPic("effect/bigwin/hongda"), .position = {getWidth() / 2, getHeight() / 2}, .scale = 1.25});
            if (quor::padScaleY())
                effect->setScale(1.35);
            else if (quor::winFixX() > 0)
                effect->setScale(1.45, 1.35);
        });
        return kBigWinTime;
    }

    /// Gives the wait before the pipeline goes on, or nothing when the jackpot dialog will go on itself.
    std::optional<double> dealJackpotAnimation(Callback<> done) {
        // Nothing collected: the answer is 0, so the caller goes on without waiting.
        if (collectCRList.empty()) return 0;
        playMusic("b2");
        // Row 2 of reel 3, the middle cell of the screen.
        const Vec2 centre = getCellPos(2, 3);
        List<Ref<Particles>> flights;
        for (CellPos pos : collectCRList) {
            const Ref<Particles> flight =
                addThemeParticles(*this, animateNode(), "lv", {.position = getCellPos(pos), .z = 20});
            flight->run(act::moveTo(kFlight, centre));
            flights.push(flight);
        }
        // The particles are removed on arrival, and the burst and the shade take their place.
        after(kFlight, [this, flights] {
            for (const Ref<Particles>& flight : flights)
                if (flight) flight->removeFromParent();
            addSpineAnimation(
                animateNode(),
                {.path = getPic("effect/shouji/shouji"), .position = {getWidth() / 2, getHeight() / 2}, .scale = 1.25});
            const Ref<ColorLayer> shade = quor::addMaskLayer(*this, 0, 0);
            shade->run(act::sequence(act::fadeTo(kMaskIn, kMaskOpacity), act::delay(kMaskHold),
                                     act::fadeTo(kMaskOut, 0), act::removeSelf()));
        });
        after(kBarFlashAt, [this] {
            // The flash stands at the end position of the bar, worked out from the new count, and
            // the bar then glides up to it.
            addSpineAnimation(fill->parent(),
                              {.path = getPic("effect/shoujitiao/shoujitiao"), .position = {fillX(), fill->y()}});
            updatePercentage();
        });
        // Short of the target, say 49 of 50, the spin goes on while the bar is still to be filled.
        if (jackpot_symbol_count != jackpot_symbol_target) return kCollectDone;
        // The callback is moved along rather than copied, since it is to run once, after the
        // dialog has closed.
        after(kDialogAt, [this, done = std::move(done)]() mutable {
            quor::scene()
                ->addChild(create<JackpotDialog>(*this, jackpot_pool, call([this, done = std::move(done)]() mutable {
                               // The bar is emptied and the base music resumed before the spin
                               // goes on.
                               resetProgerss();
                               playMusic("s4");
                               if (done) done.take()();
                           })),
                           kDialogZ)
                ->show();
        });
        return std::nullopt;
    }

    double playAnimateItem(CellPos pos) {
        // Scatters count on the first three reels alone. The sound and the wait are given for
        // another reel too.
        if (pos.col <= 3)
            addSpineAnimation(
                animateNode(),
                {.path = getPic("effect/scatter/scatter"), .position = getCellPos(pos), .scale = kArtScale});
        playMusic("s1", true);
        return kScatterTime;
    }

    // The scatters play in the choice's own step.
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        // Answers 0 so that the win show does not wait for scatters; playAnimateItem shows them
        // when the choice step asks.
        if (kind == "s") return 0;
        return ThemeModel7::animateItem(kind, pos, play);
    }

    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override {
        if (key == "s" && pos.col <= 3)
            addSpineAnimation(animateNode(), {.path = getPic("effect/tishi/tishi"),
                                              .position = getCellPos(pos),
                                              .scale = kArtScale,
                                              .timeScale = 2});
        return ThemeModel7::playTheItemNotifyEffect(key, pos, state);
    }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        if (kTikis.contains(key)) {
            // A tiki may be asked for again as the wins are shown in turn. The list keeps it to
            // one looping clip for a cell in each spin, or the clips would pile up.
            if (!playAnimateItemMap.contains(pos)) {
                playAnimateItemMap.push(pos);
                addSpineAnimation(animateNode(), {.path = getPic(fmt::format("effect/i_{}/spine", key.text())),
                                                  .position = getCellPos(pos),
                                                  .scale = kArtScale,
                                                  .keep = true,
                                                  .loop = true});
                playMusic("b4", true);
            }
            // The clip does the animating, so the cell itself gets none.
            return {};
        }
        return show.cycling ? ItemAnimation(getSingleItemAnimate()) : ItemAnimation(getItemAnimate_4(key));
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        ThemeModel7::runWildAction(pos, show);
        if (show.stage == WinStage::Skip) return;
        // While the wins are shown all at once the wild keeps looping; shown one by one, it plays
        // once each time.
        const bool loops = show.allAtOnce;
        addSpineAnimation(animateNode(), {.path = getPic("effect/wild/wild"),
                                          .position = getCellPos(pos),
                                          .scale = kArtScale,
                                          .keep = loops,
                                          .loop = loops});
    }

    DialogAnswer getFreeSpinCollectDialog(const FreeSpinData& data) override {
        showFreeSpinDialog({.coins = data.coins,
                            .sum_count = data.sum_count,
                            .parseCoins = call([](Coins coins) {
                                // The dialog puts the currency sign in front.
                                return coins <= kCollectFullUpTo ? FONTS::formatFull(coins)
                                                                 : FONTS::format(coins, NumberStyle::TwoDecimals);
                            }),
                            .click_event = data.event},
                           FreeSpinKind::Collect);
        // The dialog has been opened here, with its own way of writing coins, so the base is told
        // to go no further.
        return DialogAnswer::Break;
    }

    static constexpr double kReelDrop = -12;
    static constexpr int kBoardLights = 4;
    // One place for each light, read with light - 1 because the lights are counted from 1.
    static constexpr std::array<Vec2, kBoardLights> kBoardLightAt{Vec2{0, 270}, Vec2{-336, -10}, Vec2{0, -10},
                                                                  Vec2{336, -10}};
    // On the pool bar, right of its tiki: the bar stands at 391 on the design, and the frame is drawn at 0.625.
    static constexpr Vec2 kTipAt{505, 626};
    static constexpr int kDialogZ = 150;
    static constexpr double kOfferAgainAfter = 1, kLookAfterChoice = 0.5, kStartAfterChoice = 1.3;

    // The pool, count and target mirror the server's figures. The count stands at its new value
    // before the bar has moved to show it.
    Coins jackpot_pool = 0;
    int jackpot_symbol_count = 0;
    int jackpot_symbol_target = kDefaultTarget;
    // Empty until a choice is made, and emptied again when the free spins end.
    SymbolSet changeWildKeySet;
    // Filled at spin stop and played by the deal step: this list in free spins, the next one in
    // paid spins.
    Cells changeWildCRList;
    Cells collectCRList;
    bool isBigWin = false;
    Cells playAnimateItemMap;
    bool isEnteredFree = false;
    bool choiceAtEntry = false;
    Ref<Sprite> frametip;

    Ref<Layout> frameNode;
    Ref<Node> bg, fsBg, fill;
    Ref<Label> label;
    double fillEmptyX = 0;
    Coins shownPool = 0;
    List<Ref<Node>> progress;

    // Governs filler symbols: no wild on reel 1, and no scatter on reels 4 and 5, where it would
    // not count.
    FillerFilter filter{*this, {{.keys = {"w"}, .barredReels = {1}}, {.keys = {"s"}, .barredReels = {4, 5}}}};
    // The spins stand in the same order as the list of choices above. The scatter wait is the
    // length that playAnimateItem returns.
    FreeSpinOptions choices{*this,
                            {.folder = "theme_free_spin/",
                             .layout = "free_game.csb",
                             .buttons = "nodeStart",
                             .spins = {20, 10, 5},
                             .enter = {0, 115},
                             .exit = {0, 0},
                             .offsetY = 0,
                             .scatterWait = kScatterTime,
                             .closeDelay = 0.5,
                             .touchTarget = "btn_start2",
                             .faces = {"lv", "hong", "huang"},
                             .showDelay = 0.1,
                             .armAfter = 1.5,
                             .fadeOut = 0.7,
                             .flash = "",
                             .chooseSound = "",
                             .music = "",
                             .dimmed = {255, 255, 255}}};
};

const RegisterTheme<ThemeTripleTiki> registered{kThemeId};

}
