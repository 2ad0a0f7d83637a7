/*
 * Runs the shared spin flow of machines whose free spins start with a pick. A spin that awards
 * free spins gets an extra step, which plays the scatters, opens the pick screen and hands control
 * on when that screen is done. The picked bar number goes into pointWildIndex, which the spin
 * request and the win animations read while free spins run. Entering a theme with free spins left
 * passes through the same screen before the control gets the reply.
 */
#include "Themes_free/PickedWild/PickedWildFamily.h"

#include "Model/Theme/ReelCell.h"
#include "ThemeControls/ThemeControl.h"
#include "engine/Actions.h"

namespace casino {

namespace {

// Marks a spin reply as an award: onSpinStop sets this key, and the step registered under the same
// name erases it.
constexpr std::string_view kPickStep = "theme_free_spin_game";
constexpr double kStandardPause = 2;
constexpr double kScatterWait = 3;
/// Before the pick of an entry with free spins left.
constexpr double kEntryPickDelay = 1;
constexpr double kStillBarTime = 3;
/// From a bar's end part to its middle.
constexpr double kHalfBar = 82.5;

}

void PickedWildFamily::init() {
    if (family_.winNotice) {
        isShowWinNotify = true;
        notifyResIndex = 2;
    }
    big_pic = family_.bigPic;
    bar_pic = {0, 1, 2};
    flip_pic = {};
    frameAnimate = family_.frames;
    Theme::init({.id = family_.id,
                 .count = 11,
                 .lines = 50,
                 .grid = kFourRows,
                 .frameOffset = {family_.sideOffset, ThemeSpec{}.frameOffset.y},
                 .specialKeys = family_.specialKeys});
    defineStep(kPickStep, [this](Value& rets) { theme_free_spin_game(rets); });
    preLoadResAsync();
}

void PickedWildFamily::cleanStatus(bool keepSounds) {
    // Undoes the longer pause that runItemAction sets for a picked bar.
    nextSpinInterval = kStandardPause;
    Theme::cleanStatus(keepSounds);
}

// A plain symbol, never a bar or a big one.
Symbol PickedWildFamily::getNormalKey(int) {
    // Bars are numbers 0 to 2, so with a count of 11 the draws repeat until one falls in 3 to 10.
    Symbol key;
    do
        key = rng().between(0, count - 1);
    while (bar_pic.contains(key) || big_pic.contains(key));
    return key;
}

// The reply is captured by value because the callbacks run after this call has returned. Ignore
// goes back at once, and the control gets the reply only when the pick is done.
EntryAnswer PickedWildFamily::onEnterTheme(Value& reply) {
    if (reply["free_spins"].asInt() <= 0) return Theme::onEnterTheme(reply);
    // The pick is not kept: free spins that are left wait for a new one.
    after(kEntryPickDelay, [this, reply] { showPick(call([this, reply] { ctl->onEnterTheme(reply); })); });
    return EntryAnswer::Ignore;
}

void PickedWildFamily::onSpinStop(Value& rets) {
    // The key is set before the base call, which receives the same reply.
    if (rets["free_spins"].asInt() > 0) rets.set(kPickStep, true);
    Theme::onSpinStop(rets);
}

void PickedWildFamily::dealSpinSendData(Value& request) {
    // The test is for a stored value, not for a nonzero one, so bar 0 counts as a pick.
    if (inFreeSpins() && pointWildIndex) request.set("symbol_to_wild", *pointWildIndex);
}

void PickedWildFamily::theme_free_spin_game(Value& rets) {
    rets.erase(kPickStep);
    // Stays at 3 seconds only when the result has no scatter cell; otherwise it ends as the
    // duration of the last scatter played.
    double wait = kScatterWait;
    for (CellPos pos : ctl->specials.s.cells())
        wait = playScatter(pos);
    after(wait, [this] { showPick(call([this] { handOn(); })); });
}

void PickedWildFamily::showPick(Callback<> onDone) {
    // The two callbacks fire at different times: the index is stored at the touch, onDone after
    // the closing animation. Whatever onDone starts can therefore rely on pointWildIndex.
    makePick(call([this](int bar) { pointWildIndex = bar; }), std::move(onDone))->show();
}

ItemAnimation PickedWildFamily::getItemAnimate(Symbol key, CellPos pos, const WinShow& show) {
    // The symbol in the result decides, not the key passed in. An empty pointWildIndex equals no
    // bar number, so without a pick no bar counts as picked.
    const Symbol shown = retSymbol(pos);
    if (!BarSymbols::isBar(shown)) return Theme::getItemAnimate(key, pos, show);
    if (inFreeSpins() && pointWildIndex == shown.number())
        runItemAction(barSymbols.middleOf(pos), shown);
    else if (family_.lightsBars)
        lightBar(pos);
    return {};
}

double PickedWildFamily::runItemAction(CellPos pos, Symbol bar) {
    nextSpinInterval = kPickPause;
    if (!family_.pickedSound.empty()) playMusic(family_.pickedSound, true);
    // The still picture removes itself after 3 seconds, or goes earlier when clearNotifyAnimate
    // empties the node.
    const auto still = animateNode().add<Sprite>({.position = getCellPos(pos)}, pictureOf(bar));
    still->run(act::sequence(act::delay(kStillBarTime), act::removeSelf()));
    return addFrameAnimation(animateNode(), {.pattern = getPic("wild_flag/%d.png"),
                                             .count = family_.pickedFrames,
                                             .position = getCellPos(pos),
                                             .blend = Blend::Additive})
        .duration;
}

void PickedWildFamily::lightBar(CellPos pos) {
    const std::optional<int> part = retCell(pos)->wPos;
    // A bottom part gives +82.5, a top part -82.5, and a middle part or a cell without a part 0,
    // so the light lands on the bar's middle.
    const double shift = part == BarSymbols::kBottom ? kHalfBar : part == BarSymbols::kTop ? -kHalfBar : 0;
    addFrameAnimation(animateNode(), {.pattern = getPic("light/%d.png"),
                                      .count = 36,
                                      .position = getCellPos(pos) + Vec2{0, shift},
                                      .blend = Blend::Additive});
}

void PickedWildFamily::runWildAction(CellPos pos, const WinShow& show) {
    Theme::runWildAction(pos, show);
    playCellEffect(*this, pos, family_.wild);
}

// The scatters play before the pick; the free-spin step does not animate them again.
std::optional<double> PickedWildFamily::animateItem(Symbol kind, CellPos pos, bool play) {
    if (kind == "s") return 0;
    return Theme::animateItem(kind, pos, play);
}

double PickedWildFamily::playScatter(CellPos pos) {
    playMusic("s1", true);
    return playCellEffect(*this, pos, family_.scatter).duration;
}

void PickedWildFamily::clearNotifyAnimate() {
    animateNode().removeAllChildren();
    Theme::clearNotifyAnimate();
}

std::optional<SymbolMatrix> PickedWildFamily::getRetsForFreespin() {
    // A missing matrix becomes an empty one, so the result holds a value in both cases.
    return Theme::getRetsForFreespin().value_or(SymbolMatrix{});
}

void PickedWildFamily::enterFreeSpin() {
    // The flag is set and tested in one go, so decorate runs once until hideFreeSpinNode clears
    // it.
    if (!std::exchange(isEnteredFree, true)) decorate();
    Theme::enterFreeSpin();
}

void PickedWildFamily::hideFreeSpinNode() {
    isEnteredFree = false;
    // Plain, so that nothing of a bar hangs into the board that is put back; the redraw then orders them as fillers.
    for (int reel : range(1, col))
        for (int place : {row + 1, row + 2}) {
            // With four rows these are places 5 and 6 of each reel, beyond the last visible row.
            ReelCell& cell = *retCell({reel, place});
            cell.setZOrder(0);
            cell.setAnthor(0.5);
        }
    clearAboveWindow(*this);
    Theme::hideFreeSpinNode();
}

}
