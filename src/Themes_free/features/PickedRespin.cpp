/*
 * Plays a respin that the server owes on entry, and prepares the pick that a normal spin can win.
 * An entry reply with a total of one free spin sets a debt, which playOwedSpin and finshSpin try
 * to settle through spinOnce. On a stop, onSpinStop lists the cash cells that pop as their reels
 * land and stores the counts to pick from; startPick then celebrates the scatters before it opens
 * the pick.
 */
#include "Themes_free/features/PickedRespin.h"

#include "Model/Theme/ReelCell.h"
#include "Model/Theme/ThemeModel7.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/ThemeArt.h"
#include "engine/Actions.h"
#include "engine/Label.h"

namespace casino {

namespace {

constexpr int kLandingZ = -1;
constexpr double kPop = 1.2, kPopUp = 1 / 6.0;
/// How long a scatter plays when the controller asks for it.
constexpr double kScatterTime = 2.9;

}

void PickedRespin::adjustTheme(Value& reply) {
    if (reply["free_spin_total"].asInt() != 1) return;
    // The respin is played by a spin of its own, not as free spins.
    reply.erase("free_spins");
    owesSpin = true;
}

void PickedRespin::playOwedSpin(const Value& reply) {
    if (!owesSpin) return;
    ThemeControl& ctl = *theme.ctl;
    const std::optional<int> index = ctl.unlockBets.indexOf(Bet::of(reply["bet"].asDouble()));
    // A bet that is not among the unlocked ones falls back to index 1.
    ctl.changeBet(index.value_or(1));
    owedAtEntry_ = true;
    theme.after(0, [this] { spinOnce(); });
}

void PickedRespin::spinOnce() {
    // Both conditions are checked when the deferred call runs, so a second queued call cannot
    // start another spin once the debt is settled.
    if (theme.ctl->spinning || !owesSpin) return;
    playStopMusic = false;
    // A false result keeps the debt, and finshSpin then queues another try.
    owesSpin = !theme.ctl->spinUnpaid();
}

void PickedRespin::finshSpin() {
    if (owesSpin)
        theme.after(0, [this] { spinOnce(); });
    else if (config_.soundsBackAtEnd)
        playStopMusic = true;
}

// A pick's count waits in its record until a wolf or a skull is picked; exactly one free spin is the respin.
void PickedRespin::onSpinStop(Value& rets) {
    // Replaced before the early return, so every stop drops the cells of the spin before.
    JPNotifyList = promisingCash(config_.cash.cellsIn(toMatrix(rets["item_list"])));
    if (!rets["free_spins"] || !rets["theme_free_spin_game"]) return;
    select_resault.clear();
    // A count of 1 leaves the list empty, while any other count copies the items to pick from.
    if (rets["free_spins"].asInt() != 1)
        for (const Value& item : rets["theme_free_spin_game"]["items"])
            select_resault.push(item.asInt());
    rets.erase("free_spins");
}

void PickedRespin::onReelStop(int reel) {
    // The exchange comes last so that the entry flag is used up only on the last reel with the
    // debt settled. The stop music then comes back once.
    if (reel == theme.col && !owesSpin && std::exchange(owedAtEntry_, false)) playStopMusic = true;
    // The cast is unchecked: the owner must be a ThemeModel7.
    if (!static_cast<ThemeModel7&>(theme).isRespinning()) playJackpotNotifyAnimation(reel);
}

void PickedRespin::playJackpotNotifyAnimation(int reel) {
    if (theme.ctl->isFastStopped) return;
    for (CellPos pos : JPNotifyList) {
        if (pos.col != reel) continue;
        const Ref<ReelCell> cell = theme.retCell(pos);
        addThemeClip(theme, cell, config_.landingClip,
                     {.z = kLandingZ, .scale = config_.landingScale, .animation = config_.landingAnimation});
        theme.playMusic("w_moonland");
        // Grows a part and returns it to its resting scale: 0.5 rises to 0.6 in a sixth of a
        // second, then settles at 0.5 over popDown.
        const auto pop = [this](Node& part, double scale) {
            part.run(act::sequence(act::scaleTo(kPopUp, scale * kPop), act::scaleTo(config_.popDown, scale)));
        };
        CashFace& face = CashCell::faceOf(*cell);
        // Symbol, picture and label rest at different scales, so each pops from its own.
        pop(*cell->sprite, config_.symbolScale);
        pop(*face.pic, config_.cells.picScale);
        pop(*face.label, config_.cells.labelScale);
    }
}

void PickedRespin::startPick(Value& rets, Callback<> openPick) {
    rets.erase("theme_free_spin_game");
    // The pick opens after the celebration time that playAnimateItem returns, and the music
    // changes just before it.
    theme.after(playAnimateItem(), [this, openPick] {
        theme.playMusic("s2");
        theme.stopMusic("s4");
        openPick();
    });
}

double PickedRespin::playAnimateItem() {
    // From here animateItem returns 0, so the controller's request does not play the scatters a
    // second time.
    playScatter = true;
    if (config_.celebrationStopsMusic) theme.stopMusic("s4");
    const SymbolMatrix board = toMatrix(theme.ctl->rets["item_list"]);
    for (int reel : board.indices())
        for (int row : board[reel].indices()) {
            if (board[reel][row] != "s") continue;
            // The clip is drawn on another node and holds at its end, so the symbol is hidden
            // beneath it.
            theme.retCell({reel, row})->sprite->setVisible(false);
            addThemeClip(theme, theme.animateNode(), "scatter",
                         {.position = theme.getCellPos({reel, row}), .end = ClipEnd::Hold});
        }
    theme.playMusic("s1", true);
    return config_.celebration;
}

// Before the first reveal has closed, and after the celebration, the controller's scatters wait for nothing.
std::optional<double> PickedRespin::animateItem(Symbol, CellPos pos, bool play) {
    if (!isEnteredFree || playScatter || !play) return 0;
    theme.retCell(pos)->sprite->setVisible(false);
    addThemeClip(theme, theme.animateNode(), "scatter", {.position = theme.getCellPos(pos), .end = ClipEnd::Hold});
    return kScatterTime;
}

void PickedRespin::adjustFreeSpinScreen(FreeSpinScreen& screen) {
    // A formatter that the screen already has is kept.
    if (!screen.parseCoins)
        screen.parseCoins = theme.call([this](Coins coins) { return amountText(coins, config_.fullUpTo); });
}

}
