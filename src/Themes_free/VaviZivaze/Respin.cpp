/*
 * Plays the hold-and-spin game from its intro to the return of the base reels. After the banner,
 * or at once on a resumed game, enterBoard() swaps the reels for the 3 x 3 board, fills it from
 * the result and makes the counter. Feature symbols gather in specialList_ as they are placed on
 * the board. Before the total, pauseBeforeTotal() takes one of them out and hands it to the free
 * spin series, and the total follows once none is taken. close() then runs onPaid and drops the
 * board.
 */
#include "Themes_free/VaviZivaze/Respin.h"

#include "Themes_free/VaviZivaze/ThemeVaviZivaze.h"
#include "Themes_free/features/CashMachine.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"

#include <algorithm>

namespace casino::vavi_zivaze {

namespace {

// Seconds from the start of the intro, except kBannerBurstAfter, which runs from the banner's
// appearance. The music begins half a second after the time that playIntro() reports.
constexpr double kBannerAt = 0.5, kBannerBurstAfter = 35 / 60.0, kBoardAt = 3.2, kIntroTime = 4, kMusicAt = 4.5;
constexpr double kCollectDelay = 1.5, kSymbolTime = 0.8;
constexpr int kFullCount = 3;
/// On the board: its frame with the counter, and the held symbols over that.
constexpr int kFrameZ = 6, kHeldZ = 7;
/// Among the held symbols.
constexpr int kPictureZ = 10, kBurstZ = 12, kAmountZ = 20;
constexpr double kTabletWinDrop = 30;

// The jackpot and total pages share their sparks but for the backdrop that the first of them hangs
// on.
HoldAndSpin::Rules rules() {
    const auto sparks = [](std::string_view backdrop) {
        return std::vector<RespinDialog::Sparks>{{.file = "particle/particle_bj", .parent = backdrop},
                                                 {.file = "particle/particle_jiesuan_1"}};
    };
    return {.dialog = {.layout = "respin/Scene",
                       .jackpot = {.node = "collect1",
                                   .sound = "s10",
                                   .lastFrame = 72,
                                   .sparksAfter = 1.2,
                                   .armedAfter = 1.2,
                                   .sparks = sparks("tc_bg_Copy_Copy"),
                                   .button = "Button_1",
                                   .label = "BitmapFontLabel_1"},
                       .total = {.node = "collect2",
                                 .sound = "s3_2",
                                 .lastFrame = 80,
                                 .sparksAfter = 80 / 60.0,
                                 .armedAfter = 80 / 60.0,
                                 .sparks = sparks("tc_bg_Copy"),
                                 .button = "Button_1_Copy",
                                 .label = "BitmapFontLabel_1_Copy"},
                       .start = RespinDialog::Page{.node = "chufa", .sound = "s2", .lastFrame = 35},
                       .titlePrefix = "tc_",
                       .closing = {110, 115},
                       .themeZ = 10},
            .saved = true,
            .joinsFreeSpinWin = false,
            .grand = HoldAndSpin::Grand::Pool,
            .jackpotsFly = true};
}

}

Respin::Respin(ThemeVaviZivaze& owner)
    : HoldAndSpin(owner, owner.cash, owner.topBar.pools, owner.topBar.lock, rules()), vavi_(owner) {}

// The state covers the intro, before the board is built; the layer covers the end, as it stands
// until close() drops it, whatever the state says by then.
bool Respin::isOpen() const {
    return machine.respinState != RESPIN_STATE::NONE || vavi_.respinSpinLayer;
}

// Gives the seconds that the intro takes, which is 0 for a resumed game. The list is emptied
// before enterBoard(), as addRespinLayerSymbol() fills it.
double Respin::playIntro() {
    specialList_.clear();
    hasBegun_ = false;
    vavi_.tip.close();
    quor::stopBackgroundMusic();
    if (machine.respinResumeState) {
        enterBoard();
        theme.playMusic("s_respin");
        // prepareResumedRespin() may have put an earlier win here. An unset win counts as 0.
        if (theme.ctl->freewin.value_or(0) != 0) dropCash();
        return 0;
    }
    theme.after(kBannerAt, [this] { showStartNode(); });
    // enterBoard() goes first, because it makes the label that the counter and its sparkles work
    // on.
    theme.after(kBoardAt, [this] {
        enterBoard();
        jackpotGame->hideStartNode();
        setRespinCount(kFullCount);
        sparkleCounter();
    });
    theme.after(kMusicAt, [this] { theme.playMusic("s_respin"); });
    return kIntroTime;
}

void Respin::showStartNode() {
    const Ref<Node> banner = jackpotGame->showStartNode();
    theme.after(
        kBannerBurstAfter,
        [this, banner] {
            addThemeClip(theme, banner, "respin_start1", {.z = -1, .scale = 1});
            addThemeClip(theme, banner->descendant("tc_chufa2"), "respin_start2", {.scale = 1});
        },
        banner);
}

// The layer changes first: from then on theme.spinLayer is the board, and the grid that keyAt()
// and the cells go by has three rows. hasBegun_ is set last, so that reels held while the board is
// being filled make no sound.
void Respin::enterBoard() {
    vavi_.changeSpinLayer(ReelMode::Respin);
    SpinLayer& board = *theme.spinLayer;
    board.addChild(machine.respinLayer, kHeldZ);
    respinLabel_ =
        addScreenLayout(theme, board, "theme_frame/respin_MainScene", kFrameZ)->child<Layout>("ProjectNode_7");
    vavi_.chest.giveWay();
    // Unset differs from both true and false, so the first count always plays the label's frames.
    showsSingular_.reset();
    initRespinLayerCells();
    holdBoard();
    hasBegun_ = true;
}

/// The result that starts the game has five rows, and the board takes the three that pay.
Symbol Respin::keyAt(CellPos pos) const {
    // Board rows 1 to 3 read rows 2 to 4 of a five-row result. A three-row result is read as it
    // is.
    if (theme.retColumn(pos.col).size() > theme.row) ++pos.row;
    return theme.retSymbol(pos);
}

void Respin::initRespinLayerCells() {
    for (int reel : range(1, theme.col))
        for (int row : range(1, theme.row)) {
            // Whether the cell is held is settled by the result's own key, before a long wild, a
            // blank or an empty key gives way to a random one. The blank test comes second, so it
            // also catches a blank drawn for a long wild.
            Symbol key = keyAt({reel, row});
            const bool isHeld = cash.find(key).has_value();
            if (key == kLongWild) key = machine.getRandomKey(reel);
            if (key == kBlank || !key) key = rng().between(1, 4);
            ReelCell& cell = *theme.retCell({reel, row});
            theme.updateCellSprite(cell, key, {.col = reel, .index = row});
            if (isHeld) continue;
            // updateCellSprite() has just set the colour and amount by the key; a cell that is not
            // held is dimmed and shows no amount, even if its random key is a value.
            cell.sprite->setColor(kDimmed);
            CashCell::faceOf(cell).hide();
        }
}

void Respin::addRespinLayerSymbol(const HeldSymbol& symbol) {
    Node& layer = *machine.respinLayer;
    const Vec2 place = theme.getCellPos(symbol.pos);
    const bool isValue = symbol.worth.multiple > 0, isFeature = symbol.worth.feature != 0;
    // A smaller row number draws over a larger one: row 1 gets z 9 and row 3 gets z 7, all below
    // the loop at 10, the burst at 12 and the amounts at 20.
    layer.add<Sprite>({.position = place, .scale = machine.cellSpriteScale, .z = kPictureZ - symbol.pos.row},
                      theme.pictureOf(isValue ? kValue : symbol.key));
    if (isValue) layer.add<CashFace>({.position = place, .z = kAmountZ}, theme, vavi_.cashStyle())->show(symbol.worth);
    if (isFeature) specialList_.push(symbol);

    addThemeClip(theme, layer, isFeature ? "jackpot_special" : "jackpot_normal",
                 {.position = place, .z = kPictureZ, .scale = kBoardEffectScale, .end = ClipEnd::Loop});
    vavi_.playLanding(layer, symbol.key, {.position = place, .z = kBurstZ, .scale = kBoardEffectScale});
}

void Respin::onReelHeld(int, bool anyNew) {
    if (anyNew && hasBegun_) theme.playMusic("w_cashrespin_anticipate");
}

// Shows one of tf_R0 to tf_R3. The label's frames play only when the wording changes: going from 3
// to 2 plays nothing, 2 to 1 plays frames 0 to 10, and 1 to 0 or back to 3 plays 20 to 30. The
// full count leaves early, as its callers add their own sparkles.
void Respin::setRespinCount(int left) {
    if (!respinLabel_) return;
    for (int count : range(0, kFullCount))
        respinLabel_->descendant(fmt::format("tf_R{}", count))->setVisible(count == left);
    const bool singular = left == 1;
    respinLabel_->descendant("tf_ban1")->setVisible(!singular);
    if (std::exchange(showsSingular_, singular) != singular) respinLabel_->play(singular ? 0 : 20, singular ? 10 : 30);
    if (left == kFullCount) return;
    addThemeParticles(theme, respinLabel_, "particle/respin_qiehuan");
    theme.playMusic("w_respin_num");
}

void Respin::showRespinResetEffect() {
    theme.stopMusic("w_respin_num");
    theme.playMusic("w_respin_reset");
    sparkleCounter();
}

void Respin::sparkleCounter() {
    addThemeParticles(theme, respinLabel_, "particle/respin_chongzhi1");
    addThemeParticles(theme, respinLabel_, "particle/respin_chongzhi2");
}

double Respin::beginCollect() {
    quor::stopBackgroundMusic();
    return kCollectDelay;
}

double Respin::fly(const HeldSymbol& symbol) {
    theme.playMusic("w_lightlink");
    addThemeClip(theme, machine.respinLayer, "jiesuan",
                 {.position = theme.getCellPos(symbol.pos), .z = kBurstZ, .scale = kBoardEffectScale});
    const Vec2 drop{0, quor::padScaleY() ? kTabletWinDrop : 0};
    addThemeClip(theme, theme.ctl->footer, "jiesuankuang", {.position = winPoint() - drop});
    queue.countUp(symbol.coin);
    return kSymbolTime;
}

// True means that a series has been started and the total has to wait. Each call starts one at
// most.
bool Respin::pauseBeforeTotal() {
    if (const std::optional<HeldSymbol> feature = takeNextFeature()) {
        vavi_.series.dealFreeSpinSymbol(*feature);
        return true;
    }
    // The total holds all that free spins have won so far, so the controller must not pay that again.
    if (theme.inFreeSpins()) theme.ctl->freewin = 0;
    return false;
}

// The named place is used up even when no symbol is returned. Without a named place or a count of
// free spins there is no series to play. A name that matches no symbol, or no name at all, falls
// back to the first in the list.
std::optional<HeldSymbol> Respin::takeNextFeature() {
    const std::optional<CellPos> named = std::exchange(vavi_.series.next_fs, {});
    if (specialList_.empty() || !(named || vavi_.series.free_spins)) return std::nullopt;
    for (int index : specialList_.indices())
        if (specialList_[index].pos == named) return specialList_.removeAt(index);
    return specialList_.popFront();
}

// The board is dropped after the change of layer, since showBaseReels() still works on it.
// Dropping it makes the next game build a new one.
void Respin::close(Callback<> finish) {
    onPaid.take()();
    vavi_.changeSpinLayer(ReelMode::Normal);
    std::exchange(vavi_.respinSpinLayer, {})->removeFromParent();
    vavi_.chest.comeBack();
    finish();
}

}
