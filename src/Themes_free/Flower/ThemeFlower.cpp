/*
 * Runs the flower slot machine: its frame and jackpot counters, the flower feature, win animations
 * and the look of free spins. When a result arrives, stopControl starts the spread if the result
 * has a flower action, and onSpinStop puts flowers into the item list while cache_item_list keeps
 * the symbols beneath. The theme_deal_show step later clears the spread, puts those symbols back
 * and hands on. need_play_wild is false for a flower result and switches the usual reel timing and
 * scatter notice off. Jackpot counters show the last pools received plus a share that follows the
 * total bet.
 */
#include "Themes_free/Flower/Flower.h"

#include "Model/Amounts.h"
#include "Model/Numbers.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeRegistry.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/PickBonusLines.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Dialog/BaseFreeSpinDialog.h"
#include "UI/Slot/Star.h"
#include "Utils/Fonts.h"
#include "Utils/JackpotCounters.h"
#include "Utils/Nodes.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "shell/Files.h"

namespace casino::flower {
namespace {

constexpr int kReels = 5, kRows = 3;
constexpr CellPos kMiddleCell{3, 2};
constexpr double kCellWidth = 109.5, kCellHeight = 87.5;
constexpr double kReelDrop = 26.25;
// The frame lies in the reel layer, under the flowers, so that the cup beside the reels stays in sight.
constexpr int kFloorZ = -3, kFrameZ = SpinLayer::kEffectsZ - 1, kJackpotZ = 10, kTipZ = 11;
// The jackpot counters shorten values of twelve digits or more, and draw the grand's digits larger. In the bar's units,
// a counter's window just holds a digit, which stands at its label's height.
constexpr int kShortFromDigits = 12;
constexpr double kCounterHeight = 20, kCounterAdvance = 9.5, kCounterDrop = 7.15;
constexpr double kGrandScale = 14.0 / 12;
constexpr std::string_view kCounterFont = "theme_frame/jackpot.fnt";

// The spread, in seconds from the moment that the result reaches the reels.
constexpr double kShadeAfter = 1.3, kShadeFade = 0.25;
// Reel 1 gets its flowers at 0.9 seconds, before the first turn at 2.9.
constexpr double kStartAfter = 0.9, kStartHides = 2.5;
// Both times are bases to which 0.5 per reel is added. Reel 1 turns at 2.4 + 0.5 = 2.9 and reel 2
// blossoms at 2.5 + 1.0 = 3.5, so each reel opens 0.6 seconds after its left neighbour turns.
constexpr double kRotateFrom = 2.4, kBlossomFrom = 2.5, kReelStep = 0.5;
constexpr Vec2 kRotateShift{43.75, 9.375};
// Equal to the moment at which reel 2 blossoms, 2.5 + 2 * 0.5.
constexpr double kReelTwoWait = 3.5;
constexpr double kRevealDelay = 0.3;

// A ribbon along the frame's top rim, under the jackpot plates: the top row stays in view.
constexpr Vec2 kTipAt{400, 341};
constexpr double kTipStay = 8, kTipFade = 0.5, kTipToggleFade = 0.7, kTipSpinFade = 0.5;
constexpr double kScatterWait = 2.9;
constexpr double kWildScale = 0.625;

constexpr double kBurstEmits = 2, kBurstLingers = 2, kParticlesAfter = 0.5;
constexpr double kSweepEvery = 5;
constexpr Coins kCollectShortAbove = 100'000'000;

const Symbol kWild = "w", kScatter = "s", kFlower = "f";

/// Marked cells of "flower_pos_list", reel by reel.
Cells markedCells(const Value& marks) {
    // Reels and rows count from 1, and only the value 1 marks a cell. The result holds reel 1
    // before reel 2, with rows ascending inside each.
    Cells cells;
    for (int reel : range(1, marks.size()))
        for (int row : range(1, marks[reel].size()))
            if (marks[reel][row].asInt() == 1) cells.push({reel, row});
    return cells;
}

}

Coins jackpotAmount(int jackpot, Coins pool, Coins totalBet) {
    // The jackpot number must be 1 to 5, as it indexes the multiples unchecked. For the minor with
    // a pool of 5,000 and a total bet of 1,000 this gives 5,000 + 20 * 1,000 = 25,000.
    return pool + timesCoins(totalBet, kJackpotMultiples[jackpot - 1]);
}

FlowerAction flowerAction(const Value& rets) {
    // Any other number, including 1, means an ordinary spin.
    switch (rets["flower_action_type"].asInt()) {
    case 2: return FlowerAction::Spread;
    case 3: return FlowerAction::Full;
    default: return FlowerAction::None;
    }
}

void ThemeFlower::init() {
    isNewBonusGame = true;
    up_pic = specials_pic = {kScatter};
    on_pic = {"0c", "1c", "2c", "3c"};
    big_pic = stacked_pic = {kFlower};
    // A stack of three flowers fills a reel, as kRows is 3.
    stacked_len = {{kFlower, 3}};
    specials_rate = {{kScatter, 50}};
    specialItemConfig = {{kScatter, {.minCnt = 3, .colSet = {1, 1, 1, 1, 1}}}};
    baseMusic = "s4";
    theme_musics_add = {"s0", "s4", "wheel_bonus"};
    specialPicFileList = {"bonus_game/board.png", "bonus_game_wheel/wheel.png", "flower/start.png"};
    cellSpriteScale = 0.3125;
    showsFastSpeed = oneScatterAReelAtFirst = true;
    // The scatter's own notify plays in place of the model's blink.
    blinksScatters = false;
    ThemeModel7::init({.id = kThemeId,
                       .count = 10,
                       .lines = 50,
                       .grid = {.col = kReels, .row = kRows, .cellw = kCellWidth, .cellh = kCellHeight},
                       .frameOffset = {49, 36},
                       .specialKeys = {kWild, kScatter, "0c", "1c", "2c", "3c", kFlower},
                       .lineTable = pickBonusLines(50),
                       .paytablePages = 5});
    roundLightIndex = 7;
    reelStopDur = 0.04;
    speedUpScaleY = notifyScaleY = winCellScaleY = kCellHeight / 110;
    speedUpScaleX = notifyScaleX = winCellScaleX = kCellWidth / 114;
    openNewScatterEffect();
    // Both parts run at 60 frames a second: 150 frames in 2.5 seconds, and 10 frames in a sixth of
    // a second.
    const FreeSpinFrames frames{.in = {0, 150}, .inTime = 2.5, .out = {195, 205}, .outTime = 1.0 / 6};
    freeSpinConfig = {.gen_path = getPic("theme_free_spin/"),
                      .csb_file = getPic("theme_free_spin/free_spin"),
                      .start = frames,
                      .collect = frames};
    // The step has the same name as the key that onSpinStop sets in the result; keep the two
    // alike.
    defineStep("theme_deal_show", [this](Value& rets) { theme_deal_show(rets); });
}

Coins ThemeFlower::totalBet() const {
    // Without a control the bet is 0, which grandLocked counts as locked.
    return ctl ? ctl->getCurTotalBet() : 0;
}

void ThemeFlower::setControl(ThemeControl& control) {
    if (star) star->setVisible(false);
    // The base goes first, since the frame is built on spinLayer and initTip reads ctl.
    ThemeModel7::setControl(control);
    initFrameNodeSelf();
}

void ThemeFlower::initFrameNodeSelf() {
    quor::fixPos(*spinLayer, {0, -kReelDrop});
    floor_ = addScreenLayout(*this, *spinLayer, "theme_frame/floor", kFloorZ);
    // Over the reels, so that its window hides the cells that roll in and out.
    frame_ = addScreenLayout(*this, *spinLayer, "theme_frame/MainScene", kFrameZ);
    frame_->descendant("fs_bg")->setVisible(false);
    // Over the symbols and under the flowers, so that the spread stands out.
    shade_ = spinLayer->add<Sprite>(
        {.position = getCellPos(kMiddleCell), .scale = kArtScale, .z = spinLayer->animateNode->zOrder() - 2},
        getPic("theme_frame/shade.png"));
    shade_->setVisible(false);
    jackpotBar_ = addScreenLayout(*this, *this, "theme_frame/jackpot", kJackpotZ);
    initJackpotLabels();
    initTip();
}

void ThemeFlower::initJackpotLabels() {
    for (int jackpot : range(1, kJackpots)) {
        const Ref<Label> label = jackpotBar_->descendant<Label>(fmt::format("label_{}", jackpot));
        // The layout's label serves only to mark the place; the counter added beside it shows the
        // amount.
        label->setVisible(false);
        const double scale = jackpot == kJackpots ? kGrandScale : 1;
        const auto counter = label->parent()->addChild(
            quor::newJackpotRollBumber(kCounterHeight, getPic(kCounterFont), kCounterAdvance, {{1, scale}}));
        counter->setName(fmt::format("jackpot_{}", jackpot));
        // The drop grows with the digits: 7.15 for the first four, about 8.34 for the grand at
        // 14/12.
        counter->setPosition(label->position() - Vec2{0, kCounterDrop * scale});
        counter->openKBM(kShortFromDigits);
        counter->setNumber(0);
        // Pushed from mini to grand, so a jackpot's number is also its index in this list, which
        // counts from 1.
        expandLabelList.push(counter);
    }
    lockGrand_ = jackpotBar_->descendant("lock_grand");
    lockGrand_->setZOrder(kJackpotZ);
    lockGrand_->setVisible(false);
}

void ThemeFlower::initTip() {
    // Without the picture there is neither a tip nor a click handler to ask for one.
    if (!files().exists(getPic("bg_tips.png"))) return;
    // Entering in the middle of free spins opens no tip, but the handlers are still set for later.
    if (!ctl->freewin) showTip(false);
    for (const char* title : {"TFjackpot_1", "TFjackpot_1_Copy"})
        if (const Ref<Node> node = jackpotBar_->descendant(title))
            quor::addClickEvent(node, call([this] { toggleTip(); }), {.passThrough = true});
}

void ThemeFlower::showTip(bool fadesIn) {
    // A tip still on screen is used again, so two never lie on top of each other.
    if (!tip_)
        tip_ = add<Sprite>({.position = onScreen(kTipAt), .scale = kArtScale, .z = kTipZ}, getPic("bg_tips.png"));
    // Drops the old sequence, whose removal step would otherwise take the restarted tip away
    // early.
    tip_->stopAllActions();
    tip_->setOpacity(fadesIn ? 0 : 255);
    // The tip lasts 0.5 + 8 + 0.5 = 9 seconds when it fades in, or 8.5 when it stands there at
    // once.
    tip_->run(act::sequence(act::fadeIn(fadesIn ? kTipFade : 0), act::delay(kTipStay), act::fadeOut(kTipFade),
                            act::removeSelf()));
}

void ThemeFlower::toggleTip() {
    if (inFreeSpins() || !files().exists(getPic("bg_tips.png"))) return;
    // exchange returns the value before the flip, so the first tap, finding false, shows the tip
    // and the second goes on to fade it.
    if (!std::exchange(tipShown_, !tipShown_)) return showTip(true);
    if (tip_) tip_->run(act::sequence(act::fadeOut(kTipToggleFade), act::removeSelf()));
}

EntryAnswer ThemeFlower::onEnterTheme(Value& reply) {
    const EntryAnswer answer = ThemeModel7::onEnterTheme(reply);
    // The pools are optional in a reply; the lock depends on the bet alone and is refreshed either
    // way.
    if (reply.has("theme_jackpot_pool")) takePools(reply);
    freshGrandLock();
    return answer;
}

void ThemeFlower::takePools(Value& rets) {
    List<Coins> pools;
    const Value list = rets.take("theme_jackpot_pool");
    // Five entries are pushed whatever the reply holds, with 0 for an amount that gives no value,
    // so freshTopLabels can index 1 to 5.
    for (int jackpot : range(1, kJackpots))
        pools.push(replyCoins(list[jackpot], "jackpot pool").value_or(0));
    theme_jackpot_pool = pools;
    freshTopLabels();
}

void ThemeFlower::freshTopLabels() {
    // Pools may come before the counters are built, and a bet may change before pools come; both
    // cases leave the counters alone.
    if (expandLabelList.empty() || !theme_jackpot_pool) return;
    for (int jackpot : range(1, kJackpots))
        expandLabelList[jackpot]->toNumber(jackpotAmount(jackpot, (*theme_jackpot_pool)[jackpot], totalBet()));
}

void ThemeFlower::setJackpotLabel(int jackpot, Coins amount) {
    // Skips a counter that has not been built. The amount stands until freshTopLabels next writes
    // pool plus multiple.
    if (expandLabelList.size() >= jackpot) expandLabelList[jackpot]->setNumber(amount);
}

void ThemeFlower::freshGrandLock() {
    if (lockGrand_) lockGrand_->setVisible(grandLocked(totalBet()));
}

void ThemeFlower::dealAboutBetChange() {
    ThemeModel7::dealAboutBetChange();
    // Until pools arrive there is nothing to add the bet's share to. Afterwards a rise from
    // 100,000 to 150,000 lifts the mini's share from 800,000 to 1,200,000 and opens the grand,
    // whose limit is inclusive.
    if (!theme_jackpot_pool) return;
    freshTopLabels();
    freshGrandLock();
}

void ThemeFlower::onSpinStart() {
    // Only a fully opaque tip is cut short; one already fading is left to its own sequence.
    if (tip_ && tip_->opacity() == 255) {
        tip_->stopAllActions();
        tip_->run(act::sequence(act::fadeOut(kTipSpinFade), act::removeSelf()));
    }
    need_play_wild = true;
    is_flower_flag = false;
    // Full flowers and withered clips of the last spin stay on the layer until here.
    clearFeatureLayer();
    ThemeModel7::onSpinStart();
}

void ThemeFlower::onSpinStop(Value& rets) {
    if (rets.has("theme_jackpot_pool")) takePools(rets);
    const FlowerAction action = flowerAction(rets);
    need_play_wild = action == FlowerAction::None;
    Value items = rets["item_list"];
    // A full result turns every cell into a flower before the snapshot below, so the later reveal
    // finds flowers too.
    if (action == FlowerAction::Full)
        for (int reel : range(1, items.size()))
            for (int row : range(1, items[reel].size()))
                items[reel].set(row, kFlower.toValue());
    // Taken before the marked cells are overwritten. If cell {2, 3} holds "1c" and is marked, the
    // cache keeps "1c" while the reels receive "f"; taken later, the symbol to reveal would be
    // lost.
    cache_item_list = toMatrix(items);
    for (const CellPos pos : markedCells(rets["flower_pos_list"]))
        items[pos.col].set(pos.row, kFlower.toValue());
    // Asks for the step defined in init, which reveals the symbols.
    rets.set("theme_deal_show", true);
    ThemeModel7::onSpinStop(rets);
}

void ThemeFlower::stopControl(Value& rets, Callback<> stop) {
    if (flowerAction(rets) == FlowerAction::None) return stop();
    // Set here already, because getReelStopDelay chooses its timing by it.
    need_play_wild = false;
    showFlowerPervade(rets);
    // The stop is deferred by a zero delay, so it does not run inside this call.
    after(0, [stop] { stop(); });
}

bool ThemeFlower::checkCanSetStopBtn(const Value& next) {
    return flowerAction(next) == FlowerAction::None;
}

std::optional<double> ThemeFlower::getReelStopDelay(int reel, bool speedUp, bool fastStopped) {
    if (need_play_wild) return ThemeModel7::getReelStopDelay(reel, speedUp, fastStopped);
    // Only reel 2 gets a wait of its own in a flower spin, so that it does not stop before its
    // flowers open.
    if (reel == 2) return kReelTwoWait;
    return std::nullopt;
}

HideSelf ThemeFlower::playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) {
    if (key != kScatter || !need_play_wild) return ThemeModel7::playTheItemNotifyEffect(key, pos, state);
    addThemeClip(*this, addAnimateNode(*retCell(pos)), "scatter_notify");
    return {};
}

Ref<Node> ThemeFlower::getFeatureLayer() {
    // Made on first use and then kept; clearing empties it but leaves the node.
    if (!featureLayer_)
        featureLayer_ = spinLayer->add<Node>({.z = spinLayer->animateNode->zOrder() - 1, .name = "featureLayer"});
    return featureLayer_;
}

void ThemeFlower::clearFeatureLayer() {
    if (featureLayer_) featureLayer_->removeAllChildren();
}

// The flower feature.

void ThemeFlower::showFlowerPervade(const Value& rets) {
    // The spread starts once a spin; onSpinStart clears the flag.
    if (std::exchange(is_flower_flag, true)) return;
    const Ref<Node> layer = getFeatureLayer();
    shade_->stopAllActions();
    shade_->setVisible(true);
    shade_->setOpacity(0);
    shade_->run(act::sequence(act::delay(kShadeAfter), act::fadeIn(kShadeFade)));
    layer->after(kStartAfter, [this, layer] {
        for (int row : range(1, kRows)) {
            const CellPos pos{1, row};
            // The z falls with the row, so row 1 at 4 lies over row 3 at 2. The turning clips
            // below use 10 - row and lie over all of these.
            addThemeClip(*this, layer, "flower_start",
                         {.position = getCellPos(pos), .z = 5 - row, .end = ClipEnd::Hold});
            hideTheItem(pos, kStartHides);
            playMusic("flower_lands");
        }
    });
    // The last reel has no right neighbour to spread to, so reels 1 to 4 turn.
    for (int reel : range(1, kReels - 1))
        layer->after(kRotateFrom + kReelStep * reel, [this, layer, reel] {
            for (int row : range(1, kRows))
                addThemeClip(*this, layer, "flower_rotate",
                             {.position = getCellPos({reel, row}) + kRotateShift, .z = 10 - row});
            playMusic("c_copy");
        });
    // Copied into the callbacks, as `rets` is a reference that may be gone when they run.
    const Cells marked = markedCells(rets["flower_pos_list"]);
    for (int reel : range(2, kReels))
        layer->after(kBlossomFrom + kReelStep * reel, [this, layer, reel, marked] {
            bool grew = false;
            for (const CellPos pos : marked) {
                if (pos.col != reel) continue;
                grew = true;
                addThemeClip(*this, layer, "flower_blossom",
                             {.position = getCellPos(pos), .z = 5 - pos.row, .end = ClipEnd::Hold});
            }
            // One sound for a reel however many flowers open on it, and none for a reel without
            // marks.
            if (grew) playMusic("c_grows");
        });
}

void ThemeFlower::hideFlowerPervade() {
    shade_->stopAllActions();
    shade_->setVisible(false);
    clearFeatureLayer();
}

double ThemeFlower::showFlowerChange(Value& rets) {
    Value items = rets["item_list"];
    bool changed = false;
    for (const CellPos pos : markedCells(rets["flower_pos_list"])) {
        // A mark outside the cached grid has no symbol to reveal and is passed over.
        if (cache_item_list.size() < pos.col || cache_item_list[pos.col].size() < pos.row) continue;
        const Symbol key = cache_item_list[pos.col][pos.row];
        addThemeClip(*this, getFeatureLayer(), "flower_dispoint",
                     {.position = getCellPos(pos), .z = 5 - pos.row, .end = ClipEnd::Hold});
        changeItemKey(pos, key);
        // The result is corrected along with the reels, so steps after this one find the real
        // symbol and not the flower.
        items[pos.col].set(pos.row, key.toValue());
        // A scatter that was under a flower went to the reels as "f", so its cell is entered among
        // the specials here.
        if (key == kScatter) ctl->specials.s.set(pos);
        changed = true;
    }
    if (changed) playMusic("c_reveal", true);
    return changed ? kRevealDelay : 0;
}

void ThemeFlower::showFullFlowers() {
    const Ref<Node> layer = getFeatureLayer();
    // At z -10 the still flowers lie under the withering clips, which use 2 to 4.
    for (int reel : range(1, kReels))
        for (int row : range(1, kRows))
            layer->add<Sprite>({.position = getCellPos({reel, row}), .scale = cellSpriteScale, .z = -10},
                               getPic("i_f.png"));
}

void ThemeFlower::theme_deal_show(Value& rets) {
    rets.erase("theme_deal_show");
    // Must come before showFlowerChange, which puts its withering clips on the same layer;
    // clearing afterwards would remove them at once.
    hideFlowerPervade();
    const double delay = showFlowerChange(rets);
    if (flowerAction(rets) == FlowerAction::Full) showFullFlowers();
    // Waits 0.3 seconds if a symbol was revealed and goes on with no delay otherwise.
    handOn(delay);
}

// Wins.

ItemAnimation ThemeFlower::getItemAnimate(Symbol key, CellPos pos, const WinShow& show) {
    (void)pos;
    // The wild is drawn by runWildAction instead, as a clip over its hidden cell.
    if (key == kWild) return {};
    if (show.stage != WinStage::Forever && !show.allAtOnce) return getSingleItemAnimate();
    return getItemAnimate_4(key);
}

void ThemeFlower::runWildAction(CellPos pos, const WinShow& show) {
    if (show.stage == WinStage::Skip) return;
    const bool loops = show.stage == WinStage::Forever;
    // The clip loops in the Forever stage and removes itself after one run in the others.
    addThemeClip(*this, animateNode(), "wild",
                 {.position = getCellPos(pos), .scale = kWildScale, .end = loops ? ClipEnd::Loop : ClipEnd::Remove});
    hideTheItem(pos);
    playMusic("w1", true);
}

std::optional<double> ThemeFlower::animateItem(Symbol kind, CellPos pos, bool play) {
    if (kind != kScatter) return 0;
    // With `play` false the caller learns the length, 2.9 seconds, and nothing is shown.
    if (!play) return kScatterWait;
    retCell(pos)->sprite->setVisible(false);
    // The clip holds its last frame, so the cell does not look empty while its sprite is hidden.
    addThemeClip(*this, animateNode(), "scatter", {.position = getCellPos(pos), .end = ClipEnd::Hold});
    playMusic("s1");
    return kScatterWait;
}

// Free spins.

void ThemeFlower::showFreeLook(bool free) {
    clearFeatureLayer();
    frame_->descendant("fs_bg")->setVisible(free);
    frame_->descendant("bg")->setVisible(!free);
    floor_->descendant("TFFloor_1_Copy")->setVisible(free);
    floor_->descendant("TFFloor_1")->setVisible(!free);
}

void ThemeFlower::enterFreeSpin() {
    // The look changes on the first call only; hideFreeSpinNode clears the flag, so the next free
    // spins change it again.
    if (!std::exchange(isEnteredFree, true)) showFreeLook(true);
    ThemeModel7::enterFreeSpin();
}

void ThemeFlower::hideFreeSpinNode() {
    if (std::exchange(isEnteredFree, false)) showFreeLook(false);
    ThemeModel7::hideFreeSpinNode();
}

void ThemeFlower::showBtnSaoGuang(Ref<Node> button) {
    if (!button) return;
    const Ref<Node> holder =
        button->add<Node>({.position = {button->size().width / 2, button->size().height / 2}, .name = "sweep"});
    holder->run(act::forever(act::sequence(holder->call([this, holder] { addThemeClip(*this, holder, "btn_sweep"); }),
                                           act::delay(kSweepEvery))));
}

void ThemeFlower::addDialogParticles(Node& screen) {
    const Ref<Node> holder = screen.add<Node>({.z = -1, .name = "flowerParticles"});
    // Half a second in, two showers start at the sides and four bursts round the middle. A burst
    // stops emitting after 2 seconds and is removed 2 seconds later, so the particles already in
    // the air can finish.
    holder->after(kParticlesAfter, [this, holder] {
        for (const Vec2 at : {Vec2{-400, 0}, Vec2{400, 0}})
            addThemeParticles(*this, holder, "theme_free_spin/shower", {.position = at});
        const std::pair<const char*, Vec2> bursts[] = {{"theme_free_spin/burst_v", {-250, 0}},
                                                       {"theme_free_spin/burst_v", {250, 0}},
                                                       {"theme_free_spin/burst_h", {0, 150}},
                                                       {"theme_free_spin/burst_h", {0, -150}}};
        for (const auto& [file, at] : bursts) {
            const Ref<Particles> burst = addThemeParticles(*this, holder, file, {.position = at});
            burst->run(act::sequence(act::delay(kBurstEmits), burst->call([burst] { burst->stop(); }),
                                     act::delay(kBurstLingers), act::removeSelf()));
        }
    });
}

Ref<BaseFreespinDialog> ThemeFlower::showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) {
    Ref<BaseFreespinDialog> dialog = ThemeModel7::showFreeSpinDialog(screen, kind);
    // The notice of extra spins keeps the base's plain look, with no particles, sweep or change of
    // music.
    if (!dialog || kind == FreeSpinKind::More) return dialog;
    const BaseFreespinDialog::Screen& page = kind == FreeSpinKind::Start ? dialog->startRoot : dialog->collectRoot;
    if (page.node) addDialogParticles(*page.node);
    showBtnSaoGuang(kind == FreeSpinKind::Start ? Ref<Node>(page.btnStart) : Ref<Node>(page.btnCollect));
    if (kind == FreeSpinKind::Collect) {
        stopMusic("s0");
        playMusic("s3");
    }
    return dialog;
}

DialogAnswer ThemeFlower::getFreeSpinCollectDialog(const FreeSpinData& data) {
    showFreeSpinDialog({.coins = data.coins,
                        .sum_count = data.sum_count,
                        .parseCoins = call([](Coins coins) {
                            // 100,000,000 is still written in full; larger wins are shortened.
                            return coins > kCollectShortAbove ? FONTS::format(coins) : FONTS::formatFull(coins);
                        }),
                        .click_event = data.event},
                       FreeSpinKind::Collect);
    return DialogAnswer::Break;
}

const RegisterTheme<ThemeFlower> registered{kThemeId};

}
