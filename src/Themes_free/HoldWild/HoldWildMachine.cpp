/*
 * Builds the strips, lines and scatter run of a 6 x 4 slot game and takes each spin from its
 * result to the celebration and the free-spin dialogs. onSpinStop reads the board into coin cells
 * and a scatter run; the first checkSpeedUp after it turns the run into waiting reels and landing
 * notes, and the celebration later picks its cells from those notes. Clips over a cell carry a tag
 * made from its position, so that later steps can find and replace them. The dialogs work through
 * the held wilds, which decide how long a dialog stays up while symbols change.
 */
#include "Themes_free/HoldWild/HoldWildMachine.h"

#include "Model/Amounts.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/ThemeArt.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "dataconfig/Economy.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/layout/Clip.h"

#include <cmath>

namespace casino::hold_wild {
namespace {

constexpr double kClosingFramesAfter = 0.1;
constexpr double kShortLabelFrom = 100, kCoinLabelScale = 0.32, kCoinLabelDrop = 30;
// A strip is nine parts of 103 + 22 keys, 1125 in all. The starts in stripOf have to stay below
// kSequenceLength to fall inside the first sequence.
constexpr int kSequenceLength = 103, kBlockLength = 22, kFirstStripStart = 65;

/// Rows on reels 1 to 6, from 0 at the bottom.
constexpr int kLineRows[80][kReels] = {
    {1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2}, {0, 0, 0, 0, 0, 0}, {3, 3, 3, 3, 3, 3}, {0, 1, 2, 2, 1, 0},
    {3, 2, 1, 1, 2, 3}, {1, 2, 3, 3, 2, 1}, {2, 1, 0, 0, 1, 2}, {0, 1, 0, 0, 1, 0}, {3, 2, 3, 3, 2, 3},
    {1, 0, 1, 1, 0, 1}, {2, 3, 2, 2, 3, 2}, {1, 2, 1, 1, 2, 1}, {2, 1, 2, 2, 1, 2}, {0, 0, 1, 1, 0, 0},
    {3, 3, 2, 2, 3, 3}, {1, 1, 2, 2, 1, 1}, {2, 2, 1, 1, 2, 2}, {2, 2, 3, 3, 2, 2}, {1, 1, 0, 0, 1, 1},
    {1, 2, 2, 2, 2, 1}, {2, 1, 1, 1, 1, 2}, {1, 0, 0, 0, 0, 1}, {2, 3, 3, 3, 3, 2}, {3, 2, 2, 2, 2, 3},
    {0, 1, 1, 1, 1, 0}, {2, 0, 0, 0, 0, 2}, {1, 3, 3, 3, 3, 1}, {3, 1, 1, 1, 1, 3}, {0, 2, 2, 2, 2, 0},
    {2, 2, 0, 0, 2, 2}, {1, 1, 3, 3, 1, 1}, {0, 0, 2, 2, 0, 0}, {3, 3, 1, 1, 3, 3}, {3, 3, 0, 0, 3, 3},
    {0, 0, 3, 3, 0, 0}, {3, 2, 1, 0, 0, 0}, {0, 1, 2, 3, 3, 3}, {0, 0, 0, 1, 2, 3}, {3, 3, 3, 2, 1, 0},
    {2, 1, 0, 0, 0, 0}, {1, 2, 3, 3, 3, 3}, {0, 0, 0, 0, 1, 2}, {3, 3, 3, 3, 2, 1}, {3, 2, 1, 1, 1, 1},
    {0, 1, 2, 2, 2, 2}, {1, 1, 1, 1, 2, 3}, {2, 2, 2, 2, 1, 0}, {1, 3, 0, 0, 3, 1}, {2, 0, 3, 3, 0, 2},
    {0, 3, 0, 0, 3, 0}, {3, 0, 3, 3, 0, 3}, {0, 1, 0, 1, 0, 1}, {3, 2, 3, 2, 3, 2}, {1, 2, 1, 2, 1, 2},
    {2, 1, 2, 1, 2, 1}, {2, 3, 2, 3, 2, 3}, {1, 0, 1, 0, 1, 0}, {0, 2, 0, 2, 0, 2}, {3, 1, 3, 1, 3, 1},
    {1, 3, 1, 3, 1, 3}, {2, 0, 2, 0, 2, 0}, {0, 3, 0, 3, 0, 3}, {3, 0, 3, 0, 3, 0}, {0, 1, 2, 3, 2, 1},
    {3, 2, 1, 0, 1, 2}, {1, 2, 3, 2, 1, 0}, {2, 1, 0, 1, 2, 3}, {0, 1, 0, 1, 2, 3}, {3, 2, 3, 2, 1, 0},
    {1, 2, 1, 0, 1, 2}, {2, 1, 2, 3, 2, 1}, {0, 3, 3, 3, 3, 0}, {3, 0, 0, 0, 0, 3}, {1, 0, 1, 2, 1, 0},
    {2, 3, 2, 1, 2, 3}, {0, 2, 3, 3, 2, 0}, {3, 1, 0, 0, 1, 3}, {1, 3, 0, 3, 0, 2}, {2, 0, 3, 0, 3, 1}};

/// The sequence that a strip runs through, varied by reel: plain symbols with a wild, scatters and coins among them.
SymbolList sequenceOf(int reel, bool free) {
    // The first matching test wins, so their order settles clashes: index 90 meets the first test
    // (90 % 17 = 5) and the last (90 % 29 = 3) and becomes "s1". In free spins 5, 39 and 73 turn
    // from "s1" to "s2". Plain keys move on by 7 modulo 10 per index, so two plain neighbours
    // never match.
    SymbolList keys;
    for (int index = 0; index < kSequenceLength; ++index) {
        if (index % 17 == 5)
            keys.push(free && index % 34 == 5 ? "s2" : "s1");
        else if (index % 13 == 7)
            keys.push("w");
        else if (index % 19 == 11)
            keys.push(kCoin);
        else if (index % 29 == 3)
            keys.push("s2");
        else
            keys.push((index * 7 + reel * 3) % 10);
    }
    return keys;
}

SymbolList stripOf(int reel, bool free) {
    static const Symbol kBlocks[] = {"w", "s1", kCoin, 0, 1, 2, 3, 4, 5};
    const SymbolList sequence = sequenceOf(reel, free);
    SymbolList whole;
    for (const Symbol& block : kBlocks) {
        whole.append(sequence);
        for (int cell = 0; cell < kBlockLength; ++cell)
            whole.push(block);
    }
    // It starts some way into the first sequence, and wraps back to its beginning.
    SymbolList strip;
    // Reels 2 to 6 start at 62, 93, 21, 52 and 83, so equal stops on different reels stand at
    // different places in the sequence.
    const int start = reel == 1 ? kFirstStripStart : (reel * 31) % kSequenceLength;
    // Lists count from 1, hence the + 1 after the remainder. On reel 1, index 1059 reads the last
    // entry, 1125, and index 1060 wraps to entry 1.
    for (int index = 0; index < whole.size(); ++index)
        strip.push(whole[(start + index) % whole.size() + 1]);
    return strip;
}

}

// The rows go over unchanged, counted from 0, while a CellPos counts its rows from 1.
PayLines holdWildLines() {
    PayLines table;
    for (const auto& rows : kLineRows) {
        PayLine line;
        for (int entry : rows)
            line.push(entry);
        table.push(line);
    }
    return table;
}

SymbolMatrix holdWildStrips(bool free) {
    SymbolMatrix strips;
    for (int reel : range(1, kReels))
        strips.push(stripOf(reel, free));
    return strips;
}

// A value of exactly 100 is still written in full. With a share of 0.3, a bet value of 300 gives
// 90 in full and 500 gives 150 in short form.
std::string coinLabelText(Bet bet, double share) {
    const double value = bet.value() * share;
    return "$" + (value > kShortLabelFrom ? FONTS::format(value) : FONTS::formatFull(value));
}

// The count has to agree with the keys 0 to 9 that sequenceOf makes, since getItemAnimate takes a
// number below it as plain. The 80 lines have to agree with kLineRows.
ThemeSpec holdWildSpec(int themeId, double cellWidth, double cellHeight) {
    return {.id = themeId,
            .count = 10,
            .lines = 80,
            .grid = {.col = kReels, .row = kRows, .cellw = cellWidth, .cellh = cellHeight},
            .frameOffset = {49, 36},
            .specialKeys = {kCoin, "s1", "s2", "s3", "w", "v"},
            .lineTable = holdWildLines(),
            .paytablePages = 5};
}

bool isScatter(Symbol key) {
    return key == "s1" || key == "s2" || key == "s3";
}

ScatterRun scatterRunOf(const SymbolMatrix& board) {
    ScatterRun run;
    for (int reel : board.indices())
        for (int place : board[reel].indices())
            if (isScatter(board[reel][place])) {
                run.s_list.push({{reel, place}, board[reel][place]});
                if (!run.find_col.contains(reel)) run.find_col.push(reel);
            }
    // The run breaks at the first reel without a scatter: scatters on reels 1, 2 and 4 give a
    // link_to of 2, and none on reel 1 gives 0.
    while (run.find_col.contains(run.link_to + 1))
        ++run.link_to;
    return run;
}

List<int> ScatterRun::waitedReels(int reels) const {
    List<int> waited;
    if (link_to < 2) return waited;
    // The reel after the run waits too, as it could still extend it: a link_to of 2 gives reels 2
    // and 3. With all six reels in the run, the bound keeps 7 out.
    for (int reel = 2; reel <= std::min(link_to + 1, reels); ++reel)
        waited.push(reel);
    return waited;
}

// The tip and the pool.

namespace {

constexpr double kTipFade = 0.5, kTipStays = 8, kPoolTick = 1 / 6.0;

}

// The tip lives 9 s in all. shown_ falls only after the fade-out, so a tap during either fade
// still counts as one on a showing tip.
void FadingTip::show(const Ref<Node>& tip) {
    tip_ = tip;
    shown_ = true;
    tip->setOpacity(0);
    tip->run(act::sequence(act::fadeIn(kTipFade), act::delay(kTipStays), act::fadeOut(kTipFade),
                           tip->call([this] { shown_ = false; }), act::removeSelf()));
}

void FadingTip::hide() {
    shown_ = false;
    if (const Ref<Node> tip = std::exchange(tip_, {})) {
        // Otherwise the old sequence would go on beside the new fade-out, and its callback could
        // clear shown_ after a newer tip had set it.
        tip->stopAllActions();
        tip->run(act::sequence(act::fadeOut(kTipFade), act::removeSelf()));
    }
}

void FadingTip::hideIfOpaque() {
    if (tip_ && tip_->opacity() >= 255) hide();
}

void PoolCounter::attach(const Ref<Label>& label, std::string (*text)(Coins)) {
    label_ = label;
    text_ = text;
    // The ticking is an action of the label that calls back into this counter, so the counter must
    // outlive it. Until the value first changes, the label keeps the text it had.
    label->run(act::forever(act::delay(kPoolTick), label->call([this] { tick(); })));
}

void PoolCounter::countTo(Coins value, double seconds) {
    target_ = value;
    step_ = static_cast<Coins>(std::ceil(static_cast<double>(value - shown_) / (seconds / kPoolTick)));
    // A short way down rounds to no step at all.
    if (step_ == 0 && value != shown_) step_ = value > shown_ ? 1 : -1;
}

void PoolCounter::jumpTo(Coins value) {
    target_ = value;
    step_ = value - shown_;
}

void PoolCounter::tick() {
    if (shown_ == target_ || step_ == 0) return;
    const Coins next = shown_ + step_;
    shown_ = step_ > 0 ? std::min(next, target_) : std::max(next, target_);
    label_->setText("$" + text_(shown_));
}

// The dialogs.

HoldWildDialog::HoldWildDialog(ThemeControl& control, FreeSpinConfig config, HoldWildMachine& machine)
    : BaseFreespinDialog(control, std::move(config)), machine_(machine) {}

void HoldWildDialog::initStartLayout() {
    BaseFreespinDialog::initStartLayout();
    // The base has laid out the screen by now, so the hook can work on its nodes. The other two
    // layouts keep the same order.
    machine_.onDialogShown(FreeSpinKind::Start, *this);
}

void HoldWildDialog::initMoreLayout() {
    BaseFreespinDialog::initMoreLayout();
    machine_.onDialogShown(FreeSpinKind::More, *this);
}

void HoldWildDialog::initCollectLayout() {
    BaseFreespinDialog::initCollectLayout();
    machine_.onDialogShown(FreeSpinKind::Collect, *this);
}

void HoldWildDialog::openMore(const FreeSpinScreen& screen) {
    fsData = screen;
    if (!moreRoot.node || !frameConfig.more) return directOut();
    // playClosingFrames takes its range from here, so this has to be set before the machine asks
    // for the closing frames.
    curFrameConfig = *frameConfig.more;
    show({}, call([this] { initMoreLayout(); }));
}

void HoldWildDialog::playClosingFrames() {
    stopTimeLines();
    runTimeLine(curFrameConfig.out.first, curFrameConfig.out.last);
}

void HoldWildDialog::finish() {
    // finished_ is not set back, so the events of the screen run once per dialog however often
    // this is called. The dialog leaves its parent last, because the calls before that still use
    // its fsData.
    if (std::exchange(finished_, true)) return;
    fsData.click_event();
    endCallFunc();
    fsData.end_event();
    removeFromParent();
}

void HoldWildDialog::startFreespin() {
    if (std::exchange(isClick, true)) return;
    after(kClosingFramesAfter, [this] { playClosingFrames(); });
    // The answer is the time that the changes need. With 0 the dialog ends within this call;
    // otherwise it stays up until they have settled, its closing frames starting 0.1 s in.
    const double settle = machine_.held.turnListedWild();
    if (settle == 0) return finish();
    after(settle, [this] { finish(); });
}

// The machine.

HoldWildMachine::HoldWildMachine(HeldWilds::CellRules rules, HoldWildLook machineLook)
    : held(*this, std::move(rules)), look(std::move(machineLook)) {}

void HoldWildMachine::init(ThemeSpec numbers) {
    up_pic = {"s1", "s2", "s3"};
    big_pic = {"w"};
    isNewBonusGame = true;
    cellSpriteScale = 0.3125;
    featurelines = 20;
    showsFastSpeed = true;
    blinksScatters = false;
    scanRules.derivesFeatures = false;
    // The key "s" stands for the scatters as a group, not for one symbol; genSpecials and
    // animateItem use it in the same sense.
    specialItemConfig = {{"s", {.minCnt = 5, .colSet = {4, 4, 4, 4, 4, 4}}}};
    reelStopDur = 0.04;
    ThemeModel7::init(numbers);
    baseMusic = "s4";
    roundLightIndex = 7;
    freeSpinsDealy = 0;
    openNewScatterEffect();
    defineStep("theme_deal_show", [this](Value& rets) {
        rets.erase("theme_deal_show");
        handOn();
    });
}

std::optional<ReelStrips> HoldWildMachine::getLocalReels() {
    static const ReelStrips kStrips{holdWildStrips(false), holdWildStrips(true)};
    return kStrips;
}

Symbol HoldWildMachine::keyAt(CellPos pos) const {
    return retSymbol(pos);
}

EntryAnswer HoldWildMachine::onEnterTheme(Value& reply) {
    ThemeModel7::onEnterTheme(reply);
    if (reply["free_spins"]) {
        held.restore(reply);
        enterWithFreeSpins(reply);
    }
    return EntryAnswer::GoOn;
}

void HoldWildMachine::onSpinStart() {
    // getItemAnimate takes a cell out of this set when its clip starts, so lines that show a cell
    // again in the same spin don't stack a second loop on it.
    canPlayNorData.clear();
    for (int reel : range(1, col))
        for (int place : range(1, row))
            canPlayNorData.insert({reel, place});
    ThemeModel7::onSpinStart();
}

void HoldWildMachine::onSpinStop(Value& rets) {
    // The held wilds read first, so that the scan sees a held cell as they leave it.
    ThemeModel7::onSpinStop(rets);
    const SymbolMatrix board = toMatrix(rets["item_list"]);
    c_list.clear();
    for (int reel : board.indices())
        for (int place : board[reel].indices())
            if (board[reel][place] == kCoin) c_list.push({reel, place});
    deal_s_notify(rets);
}

void HoldWildMachine::deal_s_notify(const Value& rets) {
    run_ = scatterRunOf(toMatrix(rets["item_list"]));
    // This arms the rebuild in checkSpeedUp, which takes the value out again, so the rebuild
    // happens once per result.
    mySpeedUp = run_.waitedReels(col);
}

void HoldWildMachine::genSpecials() {
    genSpecials_2();
    // One fixed cell stands for the whole group, so animateItem starts a single celebration
    // instead of one for each scatter.
    if (ctl->rets["free_spins"]) ctl->specials.s.set({1, 1});
}

// The run of scatter reels stands in for the model's count, once a result.
bool HoldWildMachine::checkSpeedUp(int reel) const {
    // The base's answer is dropped: whether a reel waits is read from speedUpState at the end.
    ThemeModel7::checkSpeedUp(reel);
    if (const std::optional<List<int>> marks = std::exchange(mySpeedUp, std::nullopt)) {
        speedUpState.clear();
        for (int waited : *marks)
            speedUpState[waited] = {"s"};
        for (const ScatterRun::Scatter& scatter : run_.s_list) {
            notifyState[scatter.pos.col][scatter.key].push(scatter.pos);
            ItemCheck& check = checkItemsState[scatter.pos.col][scatter.key];
            if (check.pos_list.empty()) check.state = ItemState::Reachable;
            check.pos_list.push(scatter.pos);
        }
        // Reels past the run lose the entries just added, too. With scatters on reels 1, 2 and 4,
        // reel 3 waits while the scatter on reel 4 is struck from both maps, and celebrated reads
        // the first of them.
        for (int beyond = run_.link_to + 1; beyond <= col; ++beyond) {
            notifyState.erase(beyond);
            checkItemsState.erase(beyond);
        }
    }
    return speedUpState.contains(reel);
}

HideSelf HoldWildMachine::playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState) {
    if (held.isHeldCell(pos)) return {};
    Vec2 at = getCellPos(pos);
    at.y += look.notifyLift;
    // Rows count upwards, so the depth of 5 minus the row puts a lower cell in front of the one
    // above it.
    const Ref<Clip> note =
        addThemeClip(*this, held.featureLayer(), key == "s1" ? "s1_notify" : "s2_notify",
                     {.position = at, .z = 5 - pos.row, .end = look.notifyLoops ? ClipEnd::Loop : ClipEnd::Hold});
    return note->call([note](bool) { note->removeFromParent(); });
}

Owned<ReelCell> HoldWildMachine::createCellSprite(Symbol key, const CellSlot& slot) {
    if (slot.initial) {
        // On the first board the first scatter of a reel stays and a further one becomes a plain
        // key. "s1" and "s2" share that one place.
        if (key == "s1" || key == "s2") {
            if (firstScatters_.contains(slot.col))
                key = getNormalKey(slot.col);
            else
                firstScatters_.insert(slot.col);
        }
        if (look.calmsFirstBoard && (key == "v" || key == kCoin)) key = getNormalKey(slot.col);
    }
    Owned<ReelCell> cell = ThemeModel7::createCellSprite(key, slot);
    // The label is added whatever the key, because updateCellSprite can give the cell a coin later
    // and only rewrites the text.
    if (look.coinLabelShare)
        cell->add<Label>({.position = {0, -kCoinLabelDrop}, .scale = kCoinLabelScale, .z = 1, .name = "coin"}, "",
                         Font{getPic("font/ziti_09.fnt")});
    return cell;
}

void HoldWildMachine::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    ThemeModel7::updateCellSprite(cell, key, slot);
    // The label exists only where coinLabelShare is set, so finding it also guards the
    // dereference. Other keys empty the text, or a cell that had been a coin would keep its old
    // amount.
    if (const Ref<Label> label = cell.findChild<Label>("coin"))
        label->setText(cell.key == kCoin ? coinLabelText(ctl->getCurBet(), *look.coinLabelShare) : "");
}

ItemAnimation HoldWildMachine::getItemAnimate(Symbol key, CellPos pos, const WinShow&) {
    const bool plain = key.isNumber() && key.number() >= 0 && key.number() < count;
    if (!plain || !canPlayNorData.contains(pos)) return {};
    canPlayNorData.erase(pos);
    const auto [skeleton, animation] = plainClip(key.number());
    const Ref<Clip> clip = addThemeClip(
        *this, animateNode(), skeleton,
        {.position = getCellPos(pos), .z = look.plainDepth - pos.row, .animation = animation, .end = ClipEnd::Loop});
    clip->setTag(HeldWilds::tagOf(pos));
    // The clip stands in for the cell's own picture, which would otherwise show beneath it.
    retCell(pos)->sprite->setVisible(false);
    onPlainWin(key.number(), pos);
    return {};
}

void HoldWildMachine::runWildAction(CellPos pos, const WinShow& show) {
    if (show.stage == WinStage::Skip) return;
    const bool onHeld = held.isHeldCell(pos);
    if (onHeld) held.hideHoldItem(pos, look.heldHiddenFor);
    const std::string kind = onHeld ? "wild_da" : "wild_xiao";
    // The art comes in two forms: a skeleton per kind, whose animation is called "animation", or
    // one skeleton with an animation named after each kind.
    const Ref<Clip> clip = addThemeClip(*this, animateNode(), look.wildClipPerKind ? kind : look.wildClip,
                                        {.position = getCellPos(pos),
                                         .z = look.wildDepth - pos.row,
                                         .animation = look.wildClipPerKind ? "animation" : kind,
                                         .end = show.stage == WinStage::Forever ? ClipEnd::Loop : ClipEnd::Remove});
    clip->setTag(HeldWilds::tagOf(pos));
    retCell(pos)->sprite->setVisible(false);
    playMusic(look.wildSound, true);
}

void HoldWildMachine::showAllItem(bool drawing) {
    // The line cycle leaves the symbols under their win animations hidden.
    if (!drawing) ThemeModel7::showAllItem(false);
}

Cells HoldWildMachine::celebrated() const {
    Cells cells;
    for (int reel : range(1, col)) {
        const auto found = notifyState.find(reel);
        if (found == notifyState.end()) continue;
        Cells ofReel;
        for (const auto& [key, positions] : found->second)
            for (CellPos pos : positions)
                if (!ofReel.contains(pos)) ofReel.push(pos);
        if (look.topRowFirst) std::ranges::sort(ofReel, [](CellPos a, CellPos b) { return a.row > b.row; });
        cells.append(ofReel);
    }
    if (look.celebratesS3)
        for (CellPos pos : held.s3Cells())
            if (!cells.contains(pos)) cells.push(pos);
    // The s3 cells were appended after the last reel, so the whole list is put back in order, reel
    // by reel and from the top row down.
    if (look.celebratesS3)
        std::ranges::sort(cells, [](CellPos a, CellPos b) { return a.col != b.col ? a.col < b.col : a.row > b.row; });
    return cells;
}

std::optional<double> HoldWildMachine::animateItem(Symbol kind, CellPos pos, bool play) {
    double wait = 0;
    // This part runs on each call while a free-spin win is being counted, even for another kind or
    // cell; only the celebration below is tied to the one fixed cell.
    if (ctl->freewin) {
        for (CellPos scatter : held.s3Cells())
            held.runWildToS2(scatter);
        wait = look.restartWait;
    }
    if (kind != "s" || pos != CellPos{1, 1} || !play) return wait;
    if (look.celebrationStopsMusic) stopMusic(ctl->freewin ? "s0" : "s4");
    if (!c_list.empty()) wait += look.coinsFirst;
    after(wait, [this] { celebrate(); });
    // With the default look, a retrigger takes 1.2 + 3 = 4.2 s. celebrate waits for the first
    // part, so it picks its cells after the held ones have been told to change.
    return wait + look.celebration;
}

void HoldWildMachine::celebrate() {
    playMusic(look.celebrationSound, true);
    for (CellPos pos : celebrated()) {
        const bool raised = held.raised(pos);
        // A landing clip under the same tag would otherwise play on beneath the celebration.
        if (!raised && !look.celebratesS3) held.featureLayer().removeChildByTag(HeldWilds::tagOf(pos));
        const Ref<Clip> clip =
            addThemeClip(*this, raised ? animateNode() : held.featureLayer(), celebrationClip(keyAt(pos)),
                         {.position = getCellPos(pos), .z = look.celebrationDepth - pos.row, .end = ClipEnd::Hold});
        clip->setTag(HeldWilds::tagOf(pos));
        if (look.celebratesS3) {
            if (const Ref<Node> change = held.holdLayer().findChildByTag<Node>(HeldWilds::tagOf(pos)))
                change->removeFromParent();
            retCell(pos)->sprite->setVisible(false);
        }
    }
}

Owned<BaseFreespinDialog> HoldWildMachine::makeFreeSpinDialog() {
    return create<HoldWildDialog>(*ctl, freeSpinConfig.value(), *this);
}

Ref<BaseFreespinDialog> HoldWildMachine::showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) {
    Owned<BaseFreespinDialog> made = makeFreeSpinDialog();
    const Ref<HoldWildDialog> dialog = made.ref().as<HoldWildDialog>();
    switch (kind) {
    case FreeSpinKind::Start:
        dialog->showStart(screen);
        playMusic("s2");
        if (!look.startSound.empty()) playMusic(look.startSound);
        break;
    case FreeSpinKind::More:
        stopMusic("s0");
        playMusic("s2");
        // Held here until it has opened, since it joins the scene only then.
        moreDialog_ = std::move(made);
        // Three calls split the dialog's life: open it, play its closing frames while it stays up,
        // and end it. The held wilds time them, so the changes on the board can fit in between.
        held.playMore(look.moreShownFor,
                      call(
                          [this, dialog, screen] {
                              dialog->openMore(screen);
                              moreDialog_.reset();
                          },
                          dialog),
                      dialog->call([dialog] { dialog->playClosingFrames(); }),
                      dialog->call([dialog] { dialog->finish(); }));
        break;
    case FreeSpinKind::Collect: {
        // This is settled when the dialog opens and carried by value into its closing call. Only a
        // win below the limit brings "s4" back there, and an unset win counts as 0.
        const bool isSmall =
            ctl->freewin.value_or(0) < timesCoins(ctl->getCurTotalBet(), economy().FREESPIN_WIN_RATIO[1]);
        stopMusic("s0");
        for (const std::string& sound : look.collectSounds)
            playMusic(sound, true);
        dialog->showCollect(screen, call([this, isSmall] {
                                if (isSmall) playMusic("s4");
                            }));
        break;
    }
    }
    return dialog;
}

DialogAnswer HoldWildMachine::getFreeSpinCollectDialog(const FreeSpinData& data) {
    // A copy keeps the formatter from holding on to the machine. A win equal to the limit is still
    // written in full.
    const Coins shortAbove = look.shortAbove;
    showFreeSpinDialog({.coins = data.coins,
                        .sum_count = data.sum_count,
                        .parseCoins = call([shortAbove](Coins coins) {
                            return FONTS::format(coins, coins > shortAbove ? NumberStyle::Short : NumberStyle::Full);
                        }),
                        .click_event = data.event},
                       FreeSpinKind::Collect);
    return DialogAnswer::Break;
}

}
