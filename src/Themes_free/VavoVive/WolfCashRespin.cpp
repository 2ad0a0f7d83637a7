/*
 * Runs the look and timing of the coin respin on top of HoldAndSpin, which decides when each hook
 * is called. The intro prepares the board and the counter, held coins are drawn as they are added,
 * and at the end their worth flies to the footer and is counted there. Hooks that return a double
 * give a time in seconds, while the effects themselves run on timers of the machine. The counter
 * nodes come from outside through attachCounter, which has to run before the intro or a count uses
 * them.
 */
#include "Themes_free/VavoVive/WolfCashRespin.h"

#include "Themes_free/VavoVive/ThemeWolfCash.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Label.h"

namespace casino::vavo_vive {

namespace {

/// From the game's first step: the respin music, the intro's fade, and its removal after that.
constexpr double kMusicAt = 2.5, kIntroFades = 169 / 60.0, kIntroFadeTime = 0.2, kIntroGoes = 23 / 60.0;
// Seconds the sparkle on the counter stays: the first for the intro, the second for a reset of the
// count.
constexpr double kBurstStays = 1.5, kResetBurstStays = 2;
constexpr double kIntroLength = 4;
constexpr int kIntroFrames = 49;
// Drawing order inside the respin layer: dividers at 5, held coins just below 10, collect flashes
// at 30. The intro is added to the spin layer instead, 20 above the respin layer.
constexpr int kIntroZ = 20, kLineZ = 5, kHeldZ = 10, kFlashZ = 30, kFlightZ = 100;
constexpr Vec2 kBurstPlace = {0, -24};
// The arrival effect at 0.4 s starts shortly before the trail lands at 0.5 s, and the trail then
// has 2 s to burn out.
constexpr double kFlashesFor = 3.5, kFlightTime = 0.5, kArrivalAt = 0.4, kFlightStep = 0.8, kTrailStays = 2;
constexpr double kFooterWinHeight = 38;
constexpr double kTotalShineAfter = 1;
constexpr double kTabletDialogLift = 25;
constexpr int kRespinsShown = 3;

// The fixed choices handed to HoldAndSpin: how the dialog's jackpot and total pages are laid out
// and timed, and which wins fly or are added up. Both pages share one limit for writing amounts in
// full.
HoldAndSpin::Rules rules() {
    constexpr Coins kFullUpTo = 1'000'000'000;
    return {
        .dialog = {.layout = "csb/jockpot",
                   .jackpot =
                       {.node = "Panel_14", .sound = "s8", .lastFrame = 61, .fullUpTo = kFullUpTo, .label = "c__coins"},
                   .total = {.node = "Panel_15",
                             .sound = "s3",
                             .lastFrame = 61,
                             .armedAfter = kTotalShineAfter,
                             .fullUpTo = kFullUpTo,
                             .label = "c__coins_Copy"},
                   .titlePrefix = "tb_",
                   .closing = {80, 94}},
        .addsRespinWin = false,
        .joinsFreeSpinWin = false,
        .jackpotsFly = true,
        .grandFlies = false,
        .countsApart = true,
        .dimmed = Color::grey(80)};
}

}

// The base class gets references into the owner, so the owner's cash table and jackpot bar must be
// built before this object and outlive it.
Respin::Respin(ThemeWolfCash& owner)
    : HoldAndSpin(owner, owner.cash, owner.topBar.pools, owner.topBar.lock, rules()), slot(owner) {}

// Keeps the parts of the counter that change later and leaves the whole counter hidden until the
// scenery is shown. The node must contain "num" and "1", as both are used without a check.
void Respin::attachCounter(Ref<Node> counter) {
    respinNode = counter;
    respinNum = counter->descendant<Label>("num");
    caption = counter->descendant("1");
    // The caption for the last respin is a second sprite at the same place, so that setRespinCount
    // can swap the two by visibility alone.
    lastCaption = caption->parent()->add<Sprite>({.position = caption->position(), .name = "lastRespin"},
                                                 slot.getPic("csb/zi8.png"));
    lastCaption->setVisible(false);
    respinNode->setVisible(false);
}

void Respin::setRespinCountVisible(bool visible) {
    RespinFlags::showCounter(*respinNode, visible);
}

// Shows the count; the model keeps it.
void Respin::setRespinCount(int left) {
    // Exactly one caption is visible: at 3, 2 or 0 the usual one, at 1 the one for the last
    // respin.
    caption->setVisible(left != 1);
    lastCaption->setVisible(left == 1);
    respinNum->setText(std::to_string(left));
}

// Returns how long the intro takes: 4 s with the animation, or 0 when the pick has already led the
// player here. On the long path the scenery waits for the intro's fade at 169 / 60, about 2.8 s;
// on the short one it is there at once.
double Respin::playIntro() {
    slot.pick.JPNotifyList.clear();
    slot.stopMusic("s0");
    slot.stopMusic("s4");
    if (quor::padScaleY()) jackpotGame->setPosition(jackpotGame->position() + Vec2{0, kTabletDialogLift});
    holdBoard();
    slot.playMusic("s6");
    // Scheduled before the paths part, so the respin music starts after 2.5 s with or without the
    // intro.
    slot.after(kMusicAt, [this] { slot.playMusic("s5"); });
    // Reading the flag also clears it, so a skip granted by the pick holds for one respin and the
    // next one plays its intro again.
    if (std::exchange(slot.pick.skipsIntro, false)) {
        showScenery();
        return 0;
    }
    const Ref<Layout> intro = slot.spinLayer->add<Layout>(
        {.position = slot.getCellPos(2, 3), .scale = kArtScale, .z = slot.respinLayer->zOrder() + kIntroZ},
        slot.getPic("csb/respin"));
    intro->setName("respinIntro");
    intro->play(0, kIntroFrames);
    // The board comes whether or not the intro is still there.
    slot.after(kIntroFades, [this, intro] {
        // The intro may have been removed before this timer fires, so the node is tested before it
        // is used.
        if (intro) {
            intro->run(act::fadeOut(kIntroFadeTime));
            removeAfter(intro, kIntroGoes);
        }
        showScenery();
        // showScenery only writes the number on the counter; the count the machine works with is
        // set here.
        machine.respinCount = kRespinsShown;
        // 23 / 60 + 1.5 is about 1.9 s, so the sparkle outlasts the intro picture, which goes
        // after about 0.4 s.
        sparkle(kIntroGoes + kBurstStays);
    });
    return kIntroLength;
}

// The dividers between the rows, and the counter at three.
void Respin::showScenery() {
    // Each divider sits halfway between the third-reel cells of two neighbouring rows: divider 1
    // between rows 1 and 2, divider 2 between rows 2 and 3.
    for (int divider : {1, 2})
        machine.respinLayer->add<Sprite>(
            {.position = (slot.getCellPos(divider, 3) + slot.getCellPos(divider + 1, 3)) / 2,
             .scale = kArtScale,
             .z = kLineZ},
            slot.getPic(fmt::format("theme_frame/rs_line{}.png", divider)));
    dimBoard();
    setRespinCountVisible(true);
    setRespinCount(kRespinsShown);
}

void Respin::onRespin() {
    slot.playMusic("w_respinnumber");
}

void Respin::showRespinResetEffect() {
    slot.playMusic("w_respinreset");
    sparkle(kResetBurstStays);
}

// The particles hang on the counter node and therefore move and hide with it; they are removed
// after the given seconds.
void Respin::sparkle(double seconds) {
    removeAfter(addThemeParticles(slot, respinNode, "partical/ptop", {.position = kBurstPlace}, Blend::Additive),
                seconds);
}

// Lower rows are drawn over higher ones.
void Respin::addRespinLayerSymbol(const HeldSymbol& symbol) {
    // A coin in row 1 gets z 9 and one in row 3 gets z 7, both above the dividers at 5. The name
    // "held" marks the node in the layer.
    const Ref<Node> held = machine.respinLayer->add<Node>(
        {.position = slot.getCellPos(symbol.pos), .z = kHeldZ - symbol.pos.row, .name = "held"});
    // The background depends on the row, so the picture j_bg with the row's number must exist for
    // each row a coin can land in.
    held->add<Sprite>({.scale = kArtScale}, slot.getPic(fmt::format("j_bg{}.png", symbol.pos.row)));
    held->add<Sprite>({.scale = kSymbolScale, .z = 1}, slot.pictureOf("j"));
    held->add<CashFace>({.z = 2}, slot, kCashStyle)->show(symbol.worth);
}

void Respin::onCharged(CellPos) {
    slot.playMusic("w_moonland");
}

// Plays a flash over the held coins together and returns 3.5 s as the time the flashes are given.
// The respin music stops first so that it does not run under the collecting.
double Respin::beginCollect() {
    slot.stopMusic("s5");
    for (const HeldSymbol& symbol : held()) {
        addThemeClip(slot, machine.respinLayer, "jackpot",
                     {.position = slot.getCellPos(symbol.pos), .z = kFlashZ, .animation = "animation1"});
        slot.playMusic("w_jackpoteffect");
    }
    return kFlashesFor;
}

// A multiple's successor follows a little after it lands; a jackpot's as it lands, its page having taken its time.
double Respin::flyJackpotPartical(const HeldSymbol& symbol) {
    slot.playMusic("w_fly");
    Node& footer = *slot.ctl->footer;
    // Only the horizontal place comes from the win point; the height is a fixed 38 in the footer's
    // own coordinates.
    const Vec2 target{winPoint().x, kFooterWinHeight};
    // The trail is a child of the footer, so the cell's position is converted from the spin layer
    // into the footer before it can serve as the start.
    const Ref<Particles> trail = addThemeParticles(
        slot, footer, "partical/flyPatical",
        {.position = pointIn(footer, *slot.spinLayer, slot.getCellPos(symbol.pos)), .z = kFlightZ}, Blend::Additive);
    trail->run(act::moveTo(kFlightTime, target));
    slot.after(kArrivalAt, [this, target] {
        slot.playMusic("w_up");
        addThemeClip(slot, slot.ctl->footer, "fankui", {.position = target, .z = kFlightZ});
    });
    // The coin is copied into the callback, because the symbol is only a reference and the
    // callback runs half a second later.
    slot.after(kFlightTime, [this, trail, coin = symbol.coin] {
        queue.countUp(coin);
        // The count goes on when the trail is gone first.
        if (!trail) return;
        // Emission stops at the landing, but the node stays 2 s longer so that particles already
        // in the air can fade.
        trail->stop();
        removeAfter(trail, kTrailStays);
    });
    // The returned time sets the distance to the next flight: 0.5 s after a jackpot, 0.8 s after a
    // plain multiple.
    return symbol.worth.tier ? kFlightTime : kFlightStep;
}

// The total's page shines once its button is armed.
bool Respin::pauseBeforeTotal() {
    slot.after(kTotalShineAfter, [this] {
        // The page can be closed within that second, so it is tested before the clip is added to
        // it.
        if (jackpotGame) addThemeClip(slot, jackpotGame, "freesgame_account", {.animation = "animation2"});
    });
    return false;
}

// The counter disappears before the finish callback hands control on.
void Respin::close(Callback<> finish) {
    setRespinCountVisible(false);
    finish();
}

}
