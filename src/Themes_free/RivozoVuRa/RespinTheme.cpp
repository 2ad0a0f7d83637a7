/*
 * Lays a cash board with its own grid and reels over the machine, runs it on the hold-and-spin
 * base, and puts the machine back afterwards. open() must come first: it stores the prize data
 * that the amounts are worked out from and creates `board_`, which also serves as the sign that
 * the board is open. The intro then waits for the start button, unless the board is resumed, and
 * held symbols are drawn on the machine's respin layer. At the end they are counted into the
 * footer one by one, and close() undoes what open() changed.
 */
#include "Themes_free/RivozoVuRa/RespinTheme.h"
#include "Model/Numbers.h"

#include "Commands.h"
#include "Model/Theme/SpinLayer.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/RivozoVuRa/ThemeRivozoVuRa.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Slot/Footer.h"
#include "Utils/NumberText.h"
#include "Utils/Socket.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/widgets/Control.h"

#include <algorithm>

namespace casino::rivozo_vu_ra {
namespace {

constexpr Grid kBoardGrid{.col = 5, .row = 3, .cellw = 109, .cellh = 100};
constexpr double kBoardArtScale = kArtScale;
constexpr int kBoardZ = 10, kDialogZ = 15;
constexpr int kFloorZ = -1, kFrameZ = SpinLayer::kColumnsZ + 1, kTopBarZ = 10, kLinesZ = 3;
constexpr double kRespinStepTime = 0.055;
constexpr double kTabletShift = 40, kReelsDrop = 10, kFadeIn = 0.5;
constexpr double kStartFaceAfter = 1, kStartArmedAfter = 35 / 60.0;
/// The intro waits for the start button, and the button carries the game on.
constexpr double kAwaitsStart = -2;
constexpr int kFullCount = 3;
constexpr double kCollectAfter = 3.5, kCountUpAfter = 0.5, kAnimationTime = 0.5, kNextAfter = 0.3;
constexpr double kTabletWinDrop = 30;
constexpr int kHeldPictureZ = 10, kHeldClipZ = 12, kHeldFaceZ = 20, kCellFaceZ = 10;
constexpr double kLabelScale = 0.5;
constexpr int kFirstValueKey = 9, kLastKey = 26;
// The pictures for both keys are registered in ThemeRivozoVuRa::initPics.
const Symbol kBlank = "r", kHeld = "j";
constexpr std::string_view kBetPreference = "THEME_RIVOZOVURA_BET";

/// The weights of keys 8 to 26 among the rolling cells; mostly blanks.
constexpr std::array<int, kLastKey - 7> RESPIN_FILL_WEIGHTS{500, 4, 4, 4, 4, 3, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 10, 5, 2};

// Built on first use, from the same respinSymbolValue that dresses the cells, so a held coin and
// its picture cannot disagree. The dereference relies on that function answering for each key from
// 9 to 26.
const CashTable& cashTable() {
    static const CashTable table = [] {
        List<CashWorth> worths;
        for (int key : range(kFirstValueKey, kLastKey)) {
            const RespinWorth worth = *respinSymbolValue(key);
            worths.push(worth.tier ? CashWorth(*worth.tier) : CashWorth(worth.multiple));
        }
        return CashTable{{{.firstKey = kFirstValueKey, .worths = worths}}, CashTable::PastEnd::NoCash};
    }();
    return table;
}

/// A cell's value, cut to three significant digits: $12K, not $12.0K.
std::string valueText(Coins coins) {
    return "$" + quor::threeDigitStr(coins);
}

/// Puts a piece of the frame on another parent at the art's scale, where it was on screen.
void moveOnto(Node& piece, Node& parent, int z) {
    // Moving in place keeps the position; the scale is then set outright, because the new parent
    // does not carry the frame's.
    piece.reparentInPlace(parent, z);
    piece.setScale(kArtScale);
}

HoldAndSpin::Rules rules() {
    return {.dialog = {.layout = "respin/jackpot_game",
                       .jackpot = {.node = "jackpotNode",
                                   .sound = "s7",
                                   .lastFrame = 107,
                                   .fullUpTo = 10'000'000,
                                   .button = "btn_jackpot",
                                   .label = "label_jackpot"},
                       .total = {.node = "collectNode",
                                 .sound = "s10",
                                 .lastFrame = 124,
                                 .armedAfter = 91 / 60.0,
                                 .fullUpTo = 10'000'000,
                                 .button = "btn_collect",
                                 .label = "label_collect"},
                       .start = RespinDialog::Page{.node = "statNode", .sound = "s9", .lastFrame = 60},
                       .titlePrefix = "title_",
                       .closing = {140, 147},
                       .themeZ = kDialogZ},
            .saved = true,
            .jackpotsFly = true};
}

}

// Walks the running total of the weights until it reaches the draw. Draws 1 to 500 give key 8, a
// blank; 501 to 504 give key 9; 560 and 561 give key 26. The weights add up to 561, and a larger
// draw falls through to the last key.
int drawFillKey(int draw) {
    int total = 0;
    for (int index : range(1, std::ssize(RESPIN_FILL_WEIGHTS))) {
        total += RESPIN_FILL_WEIGHTS[index - 1];
        if (draw <= total) return kFirstValueKey - 2 + index;
    }
    return kLastKey;
}

// Letter keys and numbers above 26 give nothing either. The first of the pair is the same held key
// for values and jackpots; what tells them apart is the worth.
std::optional<std::pair<Symbol, RespinWorth>> parseJackpotKey(Symbol key) {
    if (!key.isNumber()) return std::nullopt;
    const std::optional<RespinWorth> worth = respinSymbolValue(key.number());
    if (!worth) return std::nullopt;
    return std::pair{kHeld, *worth};
}

// Both faces are made once and hidden; updateCellSprite switches them as the cell takes on new
// symbols.
void BoardCell::init() {
    ReelCell::init();
    label = add<Label>({.scale = kLabelScale, .z = kCellFaceZ, .name = "value"}, "", Font{font_});
    pic = add<Sprite>({.z = kCellFaceZ});
    label->setVisible(false);
    pic->setVisible(false);
}

// The step time is set on the machine once, with the board's construction, and not at each
// opening.
RespinTheme::RespinTheme(ThemeRivozoVuRa& owner)
    : HoldAndSpin(owner, cashTable(), rules()), rivozo_(owner), betCover_(owner, kBetPreference) {
    owner.respinDuration = kRespinStepTime;
}

void RespinTheme::open(const BoardData& data, bool resetMap) {
    // Stored before anything is built, since initTopBar multiplies the bet in it.
    data_ = data;
    // A prize without an id gets the machine's own, so the saved record has one;
    // prepareResumedRespin takes a record lacking it for no board.
    if (!data_.bonusID) data_.bonusID = kThemeId;
    isResetMap_ = resetMap;
    ThemeRivozoVuRa& machine = rivozo_;
    // Kept so that close() can give the machine its own layer back.
    baseLayer_ = machine.spinLayer;
    machine.setGrid(kBoardGrid);
    // From here to the speed-up scales, whatever is changed on the machine has to be put back by
    // restoreGrid(), which close() calls.
    machine.cellSpriteScale = kBoardArtScale;
    // Held values and jackpots are drawn over their neighbours.
    machine.up_pic = {kHeld};
    machine.speedUpScaleX = machine.notifyScaleX = kBoardGrid.cellw / 114;
    machine.speedUpScaleY = machine.notifyScaleY = kBoardGrid.cellh / 110;

    // From this line isOpen() is true, so makeCell gives board cells. It therefore has to precede
    // the board's SpinLayer.
    board_ = machine.add<Node>({.z = kBoardZ, .name = "respinTheme"});
    // On tablets setControl moves the whole machine 40 to the left; this equal shift brings the
    // board back.
    if (quor::padScaleY()) board_->setX(kTabletShift);
    machine.ctl->resetCurrentReels();
    boardLayer_ = board_->add<SpinLayer>({.position = machine.boardPosition()}, machine);
    initFrameNodeSelf();
}

void RespinTheme::initFrameNodeSelf() {
    boardLayer_->setY(boardLayer_->y() - kReelsDrop);
    addScreenLayout(theme, boardLayer_, "respin/floor", kFloorZ);
    frame_ = addScreenLayout(theme, boardLayer_, "respin/frame", kFrameZ);
    frame_->setOpacity(0);
    frame_->run(act::fadeIn(kFadeIn));
    lines_ = frame_->descendant("lines");
    initTopBar();
}

void RespinTheme::initTopBar() {
    topBar_ = frame_->descendant("topBar");
    btnGrand_ = topBar_->descendant("btn_grand");
    respinNode_ = topBar_->descendant("respinNode");
    labelRs_ = respinNode_->descendant<Label>("label_rs");

    // Read before playIntro lets betCover_ replace the total bet, so the grand rests on the bet as
    // it stood.
    const Coins totalBet = theme.ctl->getCurTotalBet();
    // With a total bet of 2,000, a pool of 5,000 and an average bet of 1,000, the list is
    // 2,005,000, 100,000, 50,000 and 20,000. The pool goes to the grand alone.
    pool_list = {betTimes(totalBet, JACKPOT_MULTIPLIERS[0]) + rivozo_.themeJackpotPool,
                 betTimes(data_.bet, JACKPOT_MULTIPLIERS[1]), betTimes(data_.bet, JACKPOT_MULTIPLIERS[2]),
                 betTimes(data_.bet, JACKPOT_MULTIPLIERS[3])};
    for (JackpotTier tier : kJackpotTiers) {
        const Ref<Label> label = topBar_->descendant<Label>(tierName(tier));
        // Tiers count from 1 at the grand to 4 at the mini, hence the minus one.
        label->setText(FONTS::format(pool_list[static_cast<int>(tier) - 1], NumberStyle::TwoDecimals));
        // A grand that is still locked is greyed here and covered by btnGrand_ below; a board from
        // the last stage shows it white and uncovered.
        if (tier == JackpotTier::Grand) label->setColor(isResetMap_ ? Color::white() : Color::grey(105));
    }
    btnGrand_->setVisible(!isResetMap_);
    labelRs_->setText(std::to_string(kFullCount));
    respinNode_->descendant("plural")->setVisible(true);

    // Moved in place, it keeps the raise by the screen's offset that it had in the frame.
    moveOnto(*topBar_, *board_, kTopBarZ);
    topBar_->setCascadeOpacity(true);
    topBar_->setOpacity(0);
    topBar_->run(act::fadeIn(kFadeIn));
}

void RespinTheme::addBoardData(Value& record) const {
    // The names must match those that boardDataOf and prepareResumedRespin read back.
    record.set("bonus_value", data_.bonusValue)
        .set("bonus_game_id", data_.bonusID)
        .set("average_bet", data_.bet)
        .set("reset_map", isResetMap_);
}

BoardData RespinTheme::boardDataOf(const Value& record) {
    return {.bonusValue = replyCoins(record["bonus_value"], "bonus value").value_or(0),
            .bonusID = record["bonus_game_id"],
            .bet = replyCoins(record["average_bet"], "average bet").value_or(0)};
}

// The start.

double RespinTheme::playIntro() {
    // Returns 0 for a resumed board, whose respins go on at once. A new board returns
    // kAwaitsStart, and nothing moves until the start button calls startRespins.
    theme.stopMusic("s0");
    theme.stopMusic("s4");
    betCover_.replaceTotalBet();
    // The lines go to the respin layer, where the held symbols are drawn too, and no longer fade
    // in with the frame, so they are made opaque at once.
    moveOnto(*lines_, *machine.respinLayer, kLinesZ);
    lines_->setOpacity(255);
    holdBoard();
    if (machine.respinResumeState) {
        isClickBtnStart_ = true;
        theme.playMusic("s6", false, true);
        return 0;
    }
    isClickBtnStart_ = false;
    theme.after(kStartFaceAfter, [this] { showStartNode(); });
    return kAwaitsStart;
}

void RespinTheme::showStartNode() {
    const Ref<Node> face = jackpotGame->showStartNode();
    const auto button = face->descendant<Control>("btn_start");
    // The button takes no touches until the page has had 35/60 of a second to come in. The flag in
    // the handler then lets a single press through, as a second one would start the respins again.
    button->setTouchEnabled(false);
    quor::addBtnEvent(button, theme.call([this, button] {
        if (std::exchange(isClickBtnStart_, true)) return;
        button->setTouchEnabled(false);
        theme.playMusic("s6", false, true);
        jackpotGame->hideStartNode();
        startRespins();
    }));
    theme.after(kStartArmedAfter, [button] { button->setTouchEnabled(true); });
}

void RespinTheme::startRespins() {
    setRespinCount(kFullCount);
    playCounterEffects();
    // The machine's own count is set before the respin list starts, to the same three that the
    // counter shows.
    machine.respinCount = kFullCount;
    machine.spin_respin_list(theme.ctl->rets);
}

// The respins.

void RespinTheme::setRespinCount(int left) {
    theme.playMusic("respin_num");
    labelRs_->setText(std::to_string(left));
    // The plural shows for 0 as well as for 2 and 3.
    respinNode_->descendant("plural")->setVisible(left != 1);
}

void RespinTheme::showRespinResetEffect() {
    theme.playMusic("respin_reset");
    playCounterEffects();
}

void RespinTheme::playCounterEffects() {
    for (std::string_view name : {"respin_reset1", "respin_reset2"})
        addThemeParticle(respinNode_, themeResPath(name, "lizi"), {}, 0, kArtScale);
}

void RespinTheme::onReelHeld(int, bool anyNew) {
    if (anyNew) theme.playMusic("j_land");
}

// Jackpots come from the list worked out on opening, so they do not move during the board. A
// multiple of 5 at an average bet of 1,000 is 5,000.
Coins RespinTheme::valueOf(const CashWorth& worth) const {
    if (worth.tier) return pool_list[static_cast<int>(*worth.tier) - 1];
    return betTimes(data_.bet, worth.multiple);
}

void RespinTheme::addRespinLayerSymbol(const HeldSymbol& symbol) {
    Node& layer = *machine.respinLayer;
    const Vec2 place = theme.getCellPos(symbol.pos);
    // Rows 1 to 3 get 9, 8 and 7, so upper rows lie over lower ones, all of them under the clips
    // at 12 and the faces at 20. The back and the symbol share one z and rely on the order in
    // which they are added.
    const int z = kHeldPictureZ - symbol.pos.row;
    layer.add<Sprite>({.position = place, .scale = kArtScale, .z = z}, theme.getPic("respin/back.png"));
    layer.add<Sprite>({.position = place, .scale = kArtScale, .z = z}, theme.pictureOf(kHeld));
    if (symbol.worth.tier) {
        // Picture numbers run against the tiers: the mini, tier 4, is j1 and the grand, tier 1,
        // would be j4.
        const int digit = kTiers + 1 - static_cast<int>(*symbol.worth.tier);
        layer.add<Sprite>({.position = place, .scale = kArtScale, .z = kHeldFaceZ},
                          theme.getPic(fmt::format("respin/j{}.png", digit)));
    } else {
        layer.add<Label>({.position = place, .scale = kLabelScale, .z = kHeldFaceZ}, valueText(valueOf(symbol.worth)),
                         Font{theme.getPic("respin/value.fnt")});
    }
    addCellClip("respin_hint", symbol.pos);
}

void RespinTheme::addCellClip(std::string_view name, CellPos pos) {
    addThemeClip(theme, machine.respinLayer, name, {.position = theme.getCellPos(pos), .z = kHeldClipZ});
}

// The cells.

Owned<ReelCell> RespinTheme::makeCell() {
    return isOpen() ? create<BoardCell>(theme.getPic("respin/value.fnt")) : nullptr;
}

void RespinTheme::updateCellSprite(ReelCell& reelCell, Symbol key, const CellSlot& slot) {
    // The cast is unchecked. ThemeRivozoVuRa::updateCellSprite tests for a BoardCell before it
    // calls this.
    auto& cell = static_cast<BoardCell&>(reelCell);
    // A cell keeps its faces from the last symbol, so both are hidden before one is chosen.
    cell.label->setVisible(false);
    cell.pic->setVisible(false);
    // Cells that are merely rolling by get a random key instead of the strip's. The upper bound is
    // the sum of the fill weights and has to change with them.
    if (!slot.isResult()) key = drawFillKey(rng().between(1, 561));
    const auto parsed = parseJackpotKey(key);
    // Three cases: keys 9 to 26 show the held picture, numbers up to 8 the blank, and letter keys
    // their own picture.
    machine.updateCellSprite_2(cell, parsed ? kHeld : (key.isNumber() && key.number() < kFirstValueKey ? kBlank : key),
                               slot);
    if (parsed) showJackpotLabel(cell, key);
}

void RespinTheme::showJackpotLabel(BoardCell& cell, Symbol key) {
    // Needs a key that parseJackpotKey accepts, as the result is dereferenced without a test.
    const RespinWorth worth = parseJackpotKey(key)->second;
    if (worth.tier) {
        // Keys 24, 25 and 26 give j1, j2 and j3, the mini, minor and major. No key stands for the
        // grand.
        const int digit = key.number() - kLastKey + 3;
        cell.pic->setPicture(theme.getPic(fmt::format("respin/j{}.png", digit)));
        cell.pic->setScale(kArtScale);
        cell.pic->setVisible(true);
        return;
    }
    cell.label->setText(valueText(betTimes(data_.bet, worth.multiple)));
    cell.label->setVisible(true);
}

// The collection.

double RespinTheme::beginCollect() {
    theme.stopMusic("s6");
    for (const HeldSymbol& symbol : held()) {
        addCellClip("respin_upgrade", symbol.pos);
        theme.playMusic("j_effect", true);
    }
    return kCollectAfter;
}

double RespinTheme::fly(const HeldSymbol& symbol) {
    // 0.5 seconds of animation and 0.3 of pause make 0.8 for each coin.
    return showJackpotAnimation(symbol) + kNextAfter;
}

double RespinTheme::showJackpotAnimation(const HeldSymbol& symbol) {
    theme.playMusic("respin_collect");
    addCellClip("respin_settle", symbol.pos);
    const Vec2 drop{0, quor::padScaleY() ? kTabletWinDrop : 0};
    addThemeClip(theme, theme.ctl->footer, "respin_collect_frame", {.position = winPoint() - drop});
    // The coin is captured by value, as the symbol's reference may not outlast the delay. The
    // count starts as the animation time runs out.
    theme.after(kCountUpAfter, [this, coin = symbol.coin] { queue.countUp(coin); });
    return kAnimationTime;
}

void RespinTheme::reportWin() {
    // Without its record the board is not played again, and the server is told as of any respin.
    if (!isOpen()) return HoldAndSpin::reportWin();
    quor::potp().send(COLLECT_BONUS_GAME_COINS,
                      Value::map({{"bonus_game_id", data_.bonusID}, {"bonus_game_coins", machine.respinWinCoins}}));
}

void RespinTheme::close(Callback<> finish) {
    ThemeRivozoVuRa& owner = rivozo_;
    // The grid, the layer and the reels are given back before the board's node goes, so the
    // machine does not point at a layer that is being removed. Emptying `board_` also makes
    // isOpen() false.
    if (board_) {
        owner.restoreGrid();
        owner.spinLayer = baseLayer_;
        owner.ctl->resetCurrentReels(owner.inFreeSpins());
        std::exchange(board_, {})->removeFromParent();
    }
    // A board from the last stage sends the map back to its beginning. Clearing the flag in the
    // same step keeps a later board from doing it again.
    if (std::exchange(owner.isResetMap, false)) owner.map.freshLevel(0, true);
    owner.resetRoad();
    betCover_.recoveryTotalBet();
    // Called last, so that the game goes on with the machine and the bet already restored.
    finish();
}

}
