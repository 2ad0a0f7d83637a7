// From the scatters to the start game, and the scenery and dialogs of what it starts.

#include "Themes_free/Camel/ThemeCamel.h"

#include "Themes_free/Camel/FreeSpinStartGame.h"
#include "UI/Dialog/BaseFreeSpinDialog.h"
#include "Utils/Stage.h"

namespace casino::camel {

namespace {

// The first three are the steps that dealScatterAction chains, and all four add up to its answer
// of 3.7667 s. kCamelTime leaves room for Ladder::toNextStep, whose dust and fade take 1.8 s.
constexpr double kGatherTime = 0.5, kBurstTime = 0.3667, kSandFlightTime = 0.6, kCamelTime = 2.3;
constexpr double kScatterTime = 2.9;
constexpr Coins kFullWinUpTo = 10'000'000'000;

/// The sand is left to die down where it arrives.
void blow(const Ref<Particles>& sand, double seconds, Vec2 to) {
    sand->run(act::sequence(act::moveTo(seconds, to), sand->call([sand] { sand->stop(); })));
}

}

// Takes its key out of the result before the closure captures it for the start game.
// dealScatterAction returns 3.7667 at once, so the scatters play at about 4.07 s and the start
// game opens 3 s later, just after the scatter's 2.9 s are over.
void ThemeCamel::free_spins_game(Value& rets) {
    rets.erase("free_spins_game");
    const auto showScatters = [this] {
        stopMusic("s4");
        for (CellPos pos : collectSTList)
            playScatter(pos);
    };
    run(act::sequence(act::delay(dealScatterAction() + 0.3), call(showScatters), act::delay(3),
                      call([this, rets] { openStartGame(rets, call([this] { handOn(); })); })));
}

// Starts the sand and returns how long it will take, without waiting for it. The caller has to add
// the delay itself.
double ThemeCamel::dealScatterAction() {
    playMusic("w_sandappear");
    for (CellPos pos : collectSTList)
        blow(addThemeParticles(*this, animateNode(), "particle/key_collect", {.position = getCellPos(pos), .z = 50}),
             kGatherTime, getCellPos(2.5, 3));
    const auto burst = [this] {
        const Vec2 centre = onScreen({400, 225});
        addThemeClip(*this, *this, "respinEffect", {.position = centre, .z = 100});
        addThemeParticles(*this, *this, "particle/shazi", {.position = centre, .z = 100});
    };
    // The burst comes at 0.5 s, the sand leaves at 0.8667 s and the camel changes at 1.4667 s,
    // when the sand reaches it.
    run(act::sequence(act::delay(kGatherTime), call(burst), act::delay(kBurstTime), call([this] { flySandToCamel(); }),
                      act::delay(kSandFlightTime), call([this] { camels.toNextStep(camelCursor); })));
    return kGatherTime + kBurstTime + kSandFlightTime + kCamelTime;
}

void ThemeCamel::flySandToCamel() {
    const Node& goal = camels.camel(camelCursor);
    // The particles become children of the camels' node, so the start is converted from the reels'
    // space into that node's. The goal's position is in that space already.
    const Placement start{.position = pointIn(*camels.node, *spinLayer, getCellPos(2.5, 3)), .z = 10};
    blow(addThemeParticles(*this, camels.node, "particle/shazi-shouji", start), kSandFlightTime, goal.position());
    const Ref<Particles> cloud = addThemeParticles(*this, camels.node, "particle/shazi-shouji2", start);
    blow(cloud, kSandFlightTime, goal.position());
    cloud->run(act::scaleTo(kSandFlightTime, goal.scale()));
}

void ThemeCamel::playScatter(CellPos pos) {
    // The clip stands in for the cell's own picture, which would otherwise show beneath it.
    retCell(pos)->sprite->setVisible(false);
    addThemeClip(*this, animateNode(), "scatter", {.position = getCellPos(pos), .end = ClipEnd::Hold});
    playMusic("s1", true);
}

std::optional<double> ThemeCamel::animateItem(Symbol, CellPos pos, bool play) {
    // The scatters of the base game have played before the start game.
    if (!play || !inFreeSpins()) return 0;
    playScatter(pos);
    return kScatterTime;
}

void ThemeCamel::openStartGame(const Value& data, Callback<> goOn) {
    playMusic("s2");
    stopMusic("s4");
    create<FreeSpinStartGame>(*this, goOn, camelCursor == Ladder::kSuperStep, data)->show();
}

// Auto-spin must not put a paid spin between the choice and its own.
void ThemeCamel::spinControl(Callback<> start, SpinReason) {
    // While the spin is owed, start is dropped and not kept for later. spinOnce clears the debt.
    if (!owesSpin) start();
}

/// The spin of the respin choice, which takes no bet. It waits for the end of the one that brought the choice.
void ThemeCamel::spinOnce() {
    // The test for a running spin must come first: it leaves owesSpin set, so that finshSpin can
    // try again. With the exchange in front, a call during a spin would lose the choice.
    if (ctl->spinning || !std::exchange(owesSpin, false)) return;
    fresSpinsGameFlag = playStopMusic = false;
    respinGame.skipsEntry = true;
    ctl->spinUnpaid();
}

void ThemeCamel::finshSpin() {
    playStopMusic = true;
    // Put off until finshSpin has returned, so that the new spin does not start from within the
    // end of the old one.
    if (owesSpin) after(0, [this] { spinOnce(); });
}

void ThemeCamel::hideLadder() {
    camels.node->setVisible(false);
    superFrame->setVisible(camelCursor == Ladder::kSuperStep);
}

void ThemeCamel::showRespinScenery() {
    rsBg.show();
    hideLadder();
}

void ThemeCamel::backToBaseGame() {
    // After the super step the ladder starts over at camel 0. This also resets the ladder's own
    // index, without which toNextStep would refuse the lower steps of the next climb.
    camels.showCamelByIndex(camelCursor == Ladder::kSuperStep ? 0 : camelCursor);
    camels.node->setVisible(true);
    superFrame->setVisible(false);
    heldBet.recoveryTotalBet();
}

void ThemeCamel::enterFreeSpin() {
    fsBg.show();
    hideLadder();
    ThemeModel7::enterFreeSpin();
}

void ThemeCamel::hideFreeSpinNode() {
    fsBg.hide();
    backToBaseGame();
    ThemeModel7::hideFreeSpinNode();
}

Ref<BaseFreespinDialog> ThemeCamel::showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) {
    if (kind == FreeSpinKind::Start) {
        // The start game has taken this dialog's place.
        screen.click_event();
        return {};
    }
    FreeSpinScreen own = screen;
    own.parseCoins = call([](Coins win) { return amountText(win, kFullWinUpTo); });
    Ref<BaseFreespinDialog> dialog = ThemeModel7::showFreeSpinDialog(own, kind);
    if (!dialog || kind != FreeSpinKind::Collect) return dialog;
    dialog->after(1.75, [this, dialog] {
        Placement place{.position = {400, 225}, .scale = kArtScale, .z = 100};
        addThemeParticles(*this, dialog, "particle/particle_shachen_BG", place);
        // The first particles are placed already, so on a tablet the shift raises only the second
        // ones, from 225 to 305.
        if (quor::padScaleY()) place.position.y += 80;
        addThemeParticles(*this, dialog, "particle/particle_tanban_common", place);
    });
    return dialog;
}

}
