/*
 * Stages the respin on the theme's board: the intro, the held coins, the counter flags and the
 * flight of each coin's worth to the footer. The overrides are hooks of HoldAndSpin, and
 * playIntro, beginCollect and fly each return a length in seconds. Animations and sounds run on
 * the theme's timers beside those lengths, so a changed delay here has to be weighed against the
 * value returned. showScenery and close are a pair: one puts up the respin floor and the counter,
 * the other takes them down.
 */
#include "Themes_free/RezerudAzod/RezerudAzodRespin.h"

#include "Themes_free/RezerudAzod/ThemeRezerudAzod.h"
#include "engine/Actions.h"

namespace casino::rezerud_azod {

namespace {

/// From the step: the respin music, and the moment at which the intro gives way to the board.
constexpr double kMusicAt = 2.5, kBoardAt = 2.95, kIntroGoes = 0.3833, kBurstStays = 1.5;
constexpr double kIntroLength = 4;
constexpr double kIntroScale = 0.626;
constexpr int kIntroZ = 2, kLineZ = 5, kFlashZ = 5, kFlightZ = 100;
constexpr double kFlashesFor = 3.5, kFlightTime = 0.5, kArrivalAt = 0.4, kFlightStep = 0.7, kTrailStays = 2;
constexpr int kRespinsShown = 3;
/// Of the footer's win, in the footer.
constexpr double kCollectHeight = 38;

HoldAndSpin::Rules rules() {
    return {
        .dialog = {.layout = "Dialogs/jp_game",
                   .jackpot = {.node = "collect_grand", .sound = "s8", .lastFrame = 107, .fullUpTo = 1'000'000'000'000},
                   .total = {.node = "respin_collect", .sound = "s3", .lastFrame = 124}},
        .addsRespinWin = false,
        .joinsFreeSpinWin = false,
        .countsApart = true};
}

}

Respin::Respin(ThemeRezerudAzod& owner)
    : HoldAndSpin(owner, owner.cash, owner.topBar.pools, owner.topBar.lock, rules()), flags(owner), slot(owner) {
    // At zero opacity a flag that isn't lit disappears instead of showing dimmed.
    flags.unlitOpacity = 0;
}

double Respin::playIntro() {
    slot.pick.JPNotifyList.clear();
    slot.stopMusic("s0");
    slot.stopMusic("s4");
    slot.clearAnimate();
    holdBoard();
    slot.playMusic("s6");
    slot.after(kMusicAt, [this] { slot.playMusic("s5"); });
    // The pick dialog sets skipsIntro when its own panel has served as the intro. The flag is
    // cleared as it is read, so the next respin plays in full. The s5 music is already scheduled
    // by then and starts at 2.5 s on both paths.
    if (std::exchange(slot.pick.skipsIntro, false)) {
        showScenery();
        return 0;
    }
    const Ref<Layout> intro = slot.add<Layout>({.position = onScreen({400, 225}), .scale = kIntroScale, .z = kIntroZ},
                                               slot.getPic("Dialogs/Scene"));
    intro->play(0, 57);
    // The board comes whether or not the intro is still there.
    slot.after(kBoardAt, [this, intro] {
        if (intro) {
            intro->play(169, 192);
            removeAfter(intro, kIntroGoes);
        }
        showScenery();
        machine.respinCount = kRespinsShown;
        // The sparkle lasts 1.8833 s (0.3833 + 1.5), covering the intro's exit and 1.5 s more.
        // Begun at 2.95 s, it ends at 4.8333 s, after the 4 s this method returns.
        flags.sparkle(kIntroGoes + kBurstStays);
    });
    return kIntroLength;
}

void Respin::showScenery() {
    slot.floorBg->setPicture(slot.getPic("theme_frame/respin_floor.png"));
    machine.respinLayer->add<Sprite>(
        {.position = slot.getCellPos(2, 3) - Vec2{0, 2}, .scale = kSymbolScale, .z = kLineZ},
        slot.getPic("theme_frame/line.png"));
    dimBoard();
    flags.setRespinCountVisible(true);
    flags.setRespinCount(kRespinsShown);
}

void Respin::onRespin() {
    slot.playMusic("w_respinnumber");
}

void Respin::showRespinResetEffect() {
    slot.playMusic("w_respinreset");
    flags.sparkle(2);
}

void Respin::addRespinLayerSymbol(const HeldSymbol& symbol) {
    // A smaller row number is drawn in front: row 1 gets z 9 and row 3 gets z 7, so art reaching
    // over a cell's edge overlaps in a fixed order.
    const Ref<Node> held = machine.respinLayer->add<Node>(
        {.position = slot.getCellPos(symbol.pos), .z = 10 - symbol.pos.row, .name = "held"});
    held->add<Sprite>({.position = {0, -1}, .scale = kSymbolScale}, slot.getPic("symbolBG.png"));
    held->add<Sprite>({.scale = kSymbolScale}, slot.pictureOf("j"));
    held->add<CashFace>({.z = 10}, slot, kCashStyle)->show(symbol.worth);
}

void Respin::onCharged(CellPos) {
    slot.playMusic("w_moonland");
}

double Respin::beginCollect() {
    slot.stopMusic("rb1");
    slot.stopMusic("s5");
    for (const HeldSymbol& symbol : held()) {
        addThemeClip(slot, machine.respinLayer, "jackpot", {.position = slot.getCellPos(symbol.pos), .z = kFlashZ});
        slot.playMusic("w_jackpoteffect");
    }
    return kFlashesFor;
}

double Respin::fly(const HeldSymbol& symbol) {
    slot.playMusic("w_fly");
    Node& footer = *slot.ctl->footer;
    // The trail is a child of the footer, so the coin's cell has to be converted from the spin
    // layer's coordinates into the footer's before it can fly to the win.
    const Ref<Particles> trail = addThemeParticles(
        slot, footer, "respinEffects/flyPatical",
        {.position = pointIn(footer, *slot.spinLayer, slot.getCellPos(symbol.pos)), .z = kFlightZ}, Blend::Additive);
    const Vec2 target = {winPoint().x, kCollectHeight};
    trail->run(act::moveTo(kFlightTime, target));
    // The footer's burst starts at 0.4 s, 0.1 s before the trail lands, and the count goes up at
    // 0.5 s. The returned 0.7 s leaves 0.2 s after the landing.
    slot.after(kArrivalAt, [this, target] {
        slot.playMusic("w_up");
        addThemeClip(slot, slot.ctl->footer, "fankui", {.position = target, .z = kFlightZ});
    });
    // The coin is captured as a value of its own because symbol is a reference that may not
    // outlive this call. A stopped trail stays 2 s more so that its last particles can fade.
    slot.after(kFlightTime, [this, trail, coin = symbol.coin] {
        queue.countUp(coin);
        // The count goes on when the trail is gone first.
        if (!trail) return;
        trail->stop();
        removeAfter(trail, kTrailStays);
    });
    return kFlightStep;
}

void Respin::close(Callback<> finish) {
    // The board is put back before finish hands control on.
    slot.floorBg->setPicture(slot.getPic("theme_frame/floor.png"));
    flags.setRespinCountVisible(false);
    finish();
}

}
