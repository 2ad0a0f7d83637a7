// From the scatters to the start game, and the scenery and dialogs of what it starts.

#include "Themes_free/features/LinkedCashFamily.h"

#include "Themes_free/features/LinkedStartGame.h"
#include "UI/Dialog/BaseFreeSpinDialog.h"
#include "UI/Slot/SideWidgets.h"
#include "Utils/Stage.h"

namespace casino {

namespace {

// Seconds for the steps of dealScatterAction in their order, with kCamelTime left for the
// counter's own step at the end. Together they make 0.5 + 0.3667 + 0.6 + 2.3 = 3.7667 s.
constexpr double kGatherTime = 0.5, kBurstTime = 0.3667, kSandFlightTime = 0.6, kCamelTime = 2.3;
// Reported by animateItem for a scatter in free spins. The trigger in the base game allows its
// scatters 3 s of its own.
constexpr double kScatterTime = 2.9;

}

// The particles stop only once the move is over, so they trail all the way to the target. The
// closure keeps its own reference to them until then.
void blowTo(const Ref<Particles>& sand, double seconds, Vec2 to) {
    sand->run(act::sequence(act::moveTo(seconds, to), sand->call([sand] { sand->stop(); })));
}

// The start game opens when the whole trigger has run, 7.0667 s later. It gets handOn as its
// callback, so the result is handed on only after the player has chosen.
void LinkedCashFamily::free_spins_game(Value& rets) {
    rets.erase("free_spins_game");
    run(act::sequence(act::delay(playTrigger()),
                      call([this, rets] { openStartGame(rets, call([this] { handOn(); })); })));
}

// Schedules everything and returns at once with the total length: 3.7667 s of sand and counter,
// 0.3 s of pause and 3 s of scatters. The scatter clips therefore start 4.0667 s in.
double LinkedCashFamily::playTrigger() {
    constexpr double kScattersAfter = 0.3, kScattersTime = 3;
    const auto showScatters = [this] {
        stopMusic("s4");
        for (CellPos pos : collectSTList)
            playScatter(pos);
    };
    const double flight = dealScatterAction();
    run(act::sequence(act::delay(flight + kScattersAfter), call(showScatters)));
    return flight + kScattersAfter + kScattersTime;
}

// The steps are timed from this call: the burst at 0.5 s, the flight to the counter at 0.8667 s
// and its next step at 1.4667 s. The caller has only the returned sum to wait by, so a changed
// step must stay in that sum.
double LinkedCashFamily::dealScatterAction() {
    playMusic(family_.triggerSound);
    for (CellPos pos : collectSTList)
        blowTo(addThemeParticles(*this, animateNode(), "particle/key_collect", {.position = getCellPos(pos), .z = 50}),
               kGatherTime, getCellPos(2.5, 3));
    const auto burst = [this] {
        const Vec2 centre = onScreen({400, 225});
        addThemeClip(*this, *this, family_.triggerBurst.clip, {.position = centre, .z = 100})
            ->setTimeScale(family_.triggerBurst.timeScale);
        if (!family_.triggerSparks.empty())
            addThemeParticles(*this, *this, family_.triggerSparks, {.position = centre, .z = 100});
    };
    // The meeting point, between rows 2 and 3 of reel 3, is given in the cells of spinLayer, so it
    // is converted for the counter's node first.
    const auto fly = [this] { progress().flyTo(rank, pointIn(*progress().node(), *spinLayer, getCellPos(2.5, 3))); };
    run(act::sequence(act::delay(kGatherTime), call(burst), act::delay(kBurstTime), call(fly),
                      act::delay(kSandFlightTime), call([this] { progress().toNextStep(rank); })));
    return kGatherTime + kBurstTime + kSandFlightTime + kCamelTime;
}

void LinkedCashFamily::playScatter(CellPos pos) {
    // The clip takes the symbol's place and holds its last picture, so the sprite must not show
    // beneath it.
    retCell(pos)->sprite->setVisible(false);
    addThemeClip(*this, animateNode(), "scatter", {.position = getCellPos(pos), .end = ClipEnd::Hold});
    playMusic("s1", true);
}

std::optional<double> LinkedCashFamily::animateItem(Symbol, CellPos pos, bool play) {
    // The scatters of the base game have played before the start game.
    if (!play || !inFreeSpins()) return 0;
    playScatter(pos);
    return kScatterTime;
}

void LinkedCashFamily::openStartGame(const Value& data, Callback<> goOn) {
    playMusic("s2");
    stopMusic("s4");
    // Without a callback the game was taken up on entry, and no bet is put aside. This comes
    // before the start game, whose choice may play at another bet; backToBaseGame restores the
    // player's.
    if (goOn && isSuper()) heldBet.keepPlayersBet();
    create<LinkedStartGame>(*this, goOn, isSuper(), data)->show();
}

// Auto-spin must not put a paid spin between the choice and its own.
void LinkedCashFamily::spinControl(Callback<> start, SpinReason) {
    // A start refused here is dropped, not kept for later.
    if (!owesSpin) start();
}

/// The spin of the respin choice, which takes no bet. It waits for the end of the one that brought the choice.
void LinkedCashFamily::spinOnce() {
    // The order of the tests matters: while the reels turn, owesSpin stays set and finshSpin tries
    // again. Otherwise it is cleared at once, so handleRespin and finshSpin cannot both spin for
    // one choice.
    if (ctl->spinning || !std::exchange(owesSpin, false)) return;
    fresSpinsGameFlag = playStopMusic = false;
    // LinkedCashRespin::playIntro reads and clears this to choose the short entry.
    respinGame.skipsEntry = true;
    ctl->spinUnpaid();
}

void LinkedCashFamily::finshSpin() {
    playStopMusic = true;
    // The zero wait keeps the new spin from starting inside the end of the old one.
    if (owesSpin) after(0, [this] { spinOnce(); });
}

void LinkedCashFamily::hideProgress() {
    progress().node()->setVisible(false);
    showSuperFrame(isSuper());
}

void LinkedCashFamily::showSuperFrame(bool shown) {
    // Read before the change, so the widgets move only when the frame goes from hidden to shown,
    // not on repeated calls.
    const bool wasShown = superFrame->isVisible();
    superFrame->setVisible(shown);
    // The super game taken up again after a restart shows the frame once the event widgets have found their room.
    if (shown && !wasShown) keepEventWidgetsClearOfShownPanel(*this, *superFrame);
    if (family_.superFrameClip.empty()) return;
    // The reference also tells whether the clip is there, so repeated calls neither stack a second
    // clip nor remove one twice.
    if (!shown && superFrameClip) std::exchange(superFrameClip, {})->removeFromParent();
    if (shown && !superFrameClip)
        superFrameClip = addThemeClip(*this, superFrame, family_.superFrameClip,
                                      {.position = {640, 360}, .scale = 1, .end = ClipEnd::Loop});
}

void LinkedCashFamily::showRespinScenery() {
    rsBg.show();
    if (rs_floor) rs_floor->setVisible(true);
    progress().node()->setVisible(false);
}

void LinkedCashFamily::hideRespinScenery() {
    rsBg.hide();
    if (rs_floor) rs_floor->setVisible(false);
}

void LinkedCashFamily::backToBaseGame() {
    // After a super game the counter starts again from step 0 if the family empties it; otherwise
    // it shows the rank reached.
    progress().showStep(isSuper() && family_.emptiesAfterSuper ? 0 : rank);
    progress().node()->setVisible(true);
    // Hidden through the feature, the counter shows under the event widgets that found their room meanwhile.
    keepEventWidgetsClearOfShownPanel(*this, *progress().node());
    showSuperFrame(false);
    heldBet.recoveryTotalBet();
}

void LinkedCashFamily::enterFreeSpin() {
    fsBg.show();
    hideProgress();
    ThemeModel7::enterFreeSpin();
}

void LinkedCashFamily::hideFreeSpinNode() {
    fsBg.hide();
    backToBaseGame();
    ThemeModel7::hideFreeSpinNode();
}

Ref<BaseFreespinDialog> LinkedCashFamily::showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) {
    // The click is reported at once and no dialog comes back, so callers must allow for an empty
    // reference.
    if (kind == FreeSpinKind::Start) {
        // The start game has taken this dialog's place.
        screen.click_event();
        return {};
    }
    FreeSpinScreen own = screen;
    own.parseCoins = call([upTo = family_.collectFullUpTo](Coins win) { return amountText(win, upTo); });
    Ref<BaseFreespinDialog> dialog = ThemeModel7::showFreeSpinDialog(own, kind);
    if (!dialog || kind != FreeSpinKind::Collect) return dialog;
    // The wait is set on the dialog the sparks are added to. The tablet shift counts only where
    // padScaleY has a value.
    dialog->after(1.75, [this, dialog] {
        for (const Sparks& sparks : family_.collectSparks) {
            const Vec2 shift = quor::padScaleY() ? sparks.tabletShift : Vec2{};
            addThemeParticles(*this, dialog, sparks.file,
                              {.position = sparks.position + shift, .scale = kArtScale, .z = 100});
        }
    });
    return dialog;
}

}
