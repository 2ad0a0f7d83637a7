/*
 * Runs a respin game in which cash symbols are held and then paid one after another. Each reel
 * stop enters charged symbols in the model's list, which closes their cells, and keeps the worth
 * of every held symbol in `held_`. At the end a copy of that list is loaded into the queue, which
 * hands symbols to `collect` one by one and then shows the total. Jackpots pause the queue for a
 * page of their own, so each path through `collect` has to resume it.
 */
#include "Themes_free/features/HoldAndSpin.h"

#include "Model/Amounts.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel7.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Slot/Footer.h"
#include "Utils/CoinFlight.h"
#include "Utils/Nodes.h"
#include "engine/widgets/Button.h"

#include <algorithm>

namespace casino {

namespace {

/// Between the button of a jackpot's page and what follows.
constexpr double kAfterJackpot = 0.5;
/// From that button to the next symbol, where a jackpot counts on its button.
constexpr double kAfterCountedJackpot = 1.2;
/// From a tap on the skip button to the symbols' going, and to the button's.
constexpr double kSkipTakes = 0.5, kSkipButtonGoes = 1;
constexpr int kSkipButtonZ = 1000;

}

HoldAndSpin::HoldAndSpin(ThemeModel7& owner, const CashTable& table, JackpotPools& jackpots, GrandLock& grandLock,
                         Rules rules)
    : RespinGame(owner), queue(owner), cash(table), pools_(&jackpots), lock_(&grandLock), rules_(std::move(rules)) {
    owner.savesRespin = rules_.saved;
    owner.respinAddsRespinWin = rules_.addsRespinWin;
}

HoldAndSpin::HoldAndSpin(ThemeModel7& owner, const CashTable& table, Rules rules)
    : RespinGame(owner), queue(owner), cash(table), rules_(std::move(rules)) {
    owner.savesRespin = rules_.saved;
    owner.respinAddsRespinWin = rules_.addsRespinWin;
}

// Starts from an empty list with holding off, so reel stops hold nothing until `holdBoard` is
// called.
double HoldAndSpin::showRespinLayer() {
    held_.clear();
    holding_ = false;
    jackpotGame = create<RespinDialog>(theme, rules_.dialog).ref();
    return playIntro();
}

// A pick that comes with the respins plays them by a spin of its own, whose result starts the game; until then the
// spin keeps its win.
bool HoldAndSpin::startsOn(const Value& rets) const {
    return !rets["theme_free_spin_game"];
}

Symbol HoldAndSpin::keyAt(CellPos pos) const {
    return theme.retSymbol(pos);
}

int HoldAndSpin::fullBoard() const {
    return theme.col * theme.row;
}

// Closes the cell in the model without a held symbol, so `holdCell` passes over it and it pays
// nothing. A cell already closed keeps its entry.
void HoldAndSpin::block(CellPos pos) {
    machine.respinList[pos.col].emplace(pos.row, "nil");
}

void HoldAndSpin::holdBoard(std::optional<int> onlyReel) {
    holding_ = true;
    // Without an argument this covers reels 1 to `col`; with 3 it covers reel 3 alone.
    for (int reel : range(onlyReel.value_or(1), onlyReel.value_or(theme.col)))
        holdReel(reel);
}

void HoldAndSpin::onReelStop(int reel) {
    // Only a newly charged symbol resets the respins; an uncharged one is held without doing so.
    if (holding_ && machine.isRespinning() && holdReel(reel)) machine.respinState = RESPIN_STATE::RESET;
}

bool HoldAndSpin::holdReel(int reel) {
    bool anyNew = false;
    for (int row : range(1, theme.row))
        anyNew |= holdCell({reel, row});
    onReelHeld(reel, anyNew);
    return anyNew;
}

// Only what counts is entered in the model's list, so a reel spins on under an uncharged symbol.
bool HoldAndSpin::holdCell(CellPos pos) {
    const Symbol key = keyAt(pos);
    const std::optional<CashWorth> worth = cash.find(key);
    auto& closed = machine.respinList[pos.col];
    if (!worth || closed.contains(pos.row)) return false;

    // An uncharged symbol is in `held_` while its cell is still open, so it can come by again.
    // Then only its charge is updated, and the coins fixed at first sight stay.
    if (const auto earlier = std::ranges::find(held_, pos, &HeldSymbol::pos); earlier != held_.end()) {
        earlier->worth.charged = worth->charged;
    } else if (!worth->isBlank()) {
        held_.push({pos, key, *worth, valueOf(*worth)});
        addRespinLayerSymbol(held_.back());
    }
    if (!worth->charged) return false;
    closed[pos.row] = key;
    onCharged(pos);
    return true;
}

// A jackpot gives its pool's amount, or 0 in a game without pools. Other symbols multiply the
// total bet: 1,000 at a multiple of 5 is 5,000.
Coins HoldAndSpin::valueOf(const CashWorth& worth) const {
    if (worth.tier) return pools_ ? pools_->amount(*worth.tier) : 0;
    return timesCoins(theme.ctl->getCurTotalBet(), worth.multiple);
}

void HoldAndSpin::reportWin() {
    machine.sendRespinWin();
}

void HoldAndSpin::afterSkin(ReelCell& cell, const CellSlot&) {
    if (machine.isRespinning() && !rules_.bright.contains(cell.key)) cell.sprite->setColor(rules_.dimmed);
}

void HoldAndSpin::dimBoard() {
    // Applies the skin rule to the cells already on the reels; the slot argument is not read, so
    // an empty one will do.
    for (const auto& column : theme.spinLayer->spins)
        for (const auto& cell : column->cells)
            afterSkin(*cell, {});
}

// Symbols with a feature stay in the list.
void HoldAndSpin::dropCash() {
    held_.removeIf([](const HeldSymbol& symbol) { return symbol.worth.feature == 0; });
}

Vec2 HoldAndSpin::winPoint() const {
    return pointIn(*theme.ctl->footer, *theme.spinLayer, theme.getCellPos(0, (theme.col + 1) / 2.0));
}

// Works on a copy, so `held_` is still whole afterwards. The queue must be loaded and the grand
// put in before the last line sets it going.
void HoldAndSpin::prepareRespinCollectDialogs(Callback<> finish) {
    holding_ = false;
    List<HeldSymbol> counted = held_;
    counted.removeIf([](const HeldSymbol& symbol) { return !symbol.worth.charged; });
    // Measured before the feature symbols are taken out: they help to fill the board, though they
    // are not collected for coins.
    const bool isFull = counted.size() == fullBoard();
    counted.removeIf([](const HeldSymbol& symbol) { return symbol.worth.feature != 0; });

    const Callback<> ended = theme.call([this, finish] {
        if (rules_.countsApart) theme.ctl->footer->setWinCoins(0, queue.initialCoins, 1);
        close(finish);
    });
    queue.load(counted, theme.call([this](const HeldSymbol& symbol) { collect(symbol); }), theme.call([this, ended] {
        if (pauseBeforeTotal()) return;
        if (skipButton_) skipButton_->removeFromParent();
        // Adds what the symbols left uncounted. With a win of 5,000 on top of 2,000 initial coins
        // and 6,500 counted so far, 500 is still to come.
        if (rules_.topsUpFooter)
            queue.countUp(machine.respinWinCoins + (rules_.countsApart ? 0 : queue.initialCoins) - queue.coinSum);
        showTotal(ended);
    }));
    // Counting apart starts from zero, which is why the top-up above leaves the initial coins out
    // in that case.
    if (rules_.countsApart) queue.coinSum = 0;
    // The saved permission is used up here, even when the board is not full, so it cannot carry
    // over to a later game.
    const bool wasAllowed = std::exchange(allowableGrand_, false);
    if (isFull && (isGrandUnlocked() || wasAllowed)) addGrand();
    if (!rules_.skipButton.empty()) addSkipButton();
    queue.resume(beginCollect());
}

// What the symbols leave of the server's total can be nothing, or less: then there is no grand to show, and the
// total is paid all the same.
void HoldAndSpin::addGrand() {
    // Without a pool the grand is the remainder: a total of 10,000 with 7,000 in the queue leaves
    // 3,000.
    const Coins coin = rules_.grand == Grand::Pool ? valueOf(JackpotTier::Grand) : machine.respinWinCoins - queue.sum();
    if (coin > 0) queue.putFirst({.worth = JackpotTier::Grand, .coin = coin});
}

void HoldAndSpin::addSkipButton() {
    Footer& footer = *theme.ctl->footer;
    const auto picture = [this](int state) { return theme.getPic(fmt::format("{}{}.png", rules_.skipButton, state)); };
    skipButton_ = footer.add<Button>({.position = pointIn(footer, *footer.spin->parent(), footer.spin->position()),
                                      .z = kSkipButtonZ,
                                      .name = "btn_skip"},
                                     picture(1), picture(2), picture(3));
    skipButton_->onClick(theme.call([this] { skip(); }));
}

// The footer still ends at the total, which the page before the last brings it to.
void HoldAndSpin::skip() {
    // A second tap during the wait would otherwise schedule all of this again.
    skipButton_->setTouchEnabled(false);
    removeAfter(skipButton_, kSkipButtonGoes);
    theme.after(kSkipTakes, [this] {
        queue.drop();
        // The stored respin entry goes together with the symbols, and the change is saved at once.
        machine.respinData.erase("theme_respin");
        machine.saveRespinData();
    });
}

void HoldAndSpin::collect(const HeldSymbol& symbol) {
    // A plain symbol holds up the queue for as long as `fly` says. Only jackpots go on to the page
    // below.
    if (!symbol.worth.tier) return queue.resume(fly(symbol));
    const auto taken = [this, symbol] {
        const bool flies =
            rules_.jackpotsFly && symbol.hasCell() && (rules_.grandFlies || symbol.worth.tier != JackpotTier::Grand);
        if (rules_.countsJackpotAtTap) {
            queue.countUp(symbol.coin);
            HeldSymbol counted = symbol;
            // The coins have just been counted, so the copy that flies carries none and they are
            // not added twice.
            counted.coin = 0;
            if (flies) theme.after(kAfterJackpot, [this, counted] { fly(counted); });
            // The flight starts after 0.5 seconds and the next symbol comes after 1.2, both
            // measured from the tap.
            return queue.resume(kAfterCountedJackpot);
        }
        if (flies) {
            // Here the coins are not counted at the tap, and the queue waits for the flight
            // itself.
            theme.after(kAfterJackpot, [this, symbol] { queue.resume(fly(symbol)); });
        } else {
            queue.countUp(symbol.coin);
            queue.resume(kAfterJackpot);
        }
    };
    jackpotGame->showJackpotCollect(*symbol.worth.tier, symbol.coin, theme.call(taken));
}

void HoldAndSpin::showTotal(Callback<> ended) {
    jackpotGame->showCollect(machine.respinWinCoins, theme.call([this](Node& button) { return pay(button); }), ended);
}

// Returns the seconds the coins take to fly from the button, or 0 when the win joins that of the
// free spins.
double HoldAndSpin::pay(Node& button) {
    if (rules_.saved) reportWin();
    // Read and cleared in one step, so it affects only the payment of a resumed win.
    const bool unseen = std::exchange(collectsUnseen_, false);
    if (!rules_.joinsFreeSpinWin || !theme.inFreeSpins()) return quor::flyCoinsOnButton(button, machine.respinWinCoins);
    // Nothing has counted a total that was never played again, so the footer takes it here.
    if (unseen) theme.ctl->footer->setWinCoins(machine.respinWinCoins, *theme.ctl->freewin, 1);
    *theme.ctl->freewin += machine.respinWinCoins;
    return 0;
}

void HoldAndSpin::addToRecord(Value& record) const {
    // A permission that came from a record is written on, so it survives a further interruption
    // even if the grand is locked by now.
    record.set("allowableGrand", isGrandUnlocked() || allowableGrand_);
    if (pools_ && pools_->preData) record.set("jackpotPool", pools_->preData);
}

void HoldAndSpin::takeFromRecord(const Value& record) {
    if (pools_) pools_->dealJackpotPool(record["jackpotPool"]);
    allowableGrand_ = static_cast<bool>(record["allowableGrand"]);
}

// Goes straight to the total of a saved game, without replaying any symbols. It makes its own
// dialog, since `showRespinLayer` is not called on this path.
bool HoldAndSpin::collectResumedWin() {
    if (!rules_.saved) return false;
    jackpotGame = create<RespinDialog>(theme, rules_.dialog).ref();
    // Has to be set before the total is shown, because `pay` reads it when the button is tapped.
    collectsUnseen_ = true;
    // The callback is taken out of the machine as it is run, so it is not left there to run again.
    showTotal(theme.call([this] { machine.respinCallback.take()(); }));
    return true;
}

}
