/*
 * Plays the heart respin of ThemeOrvane on top of GiantRespin. The intro shows the hearts, then
 * closes a curtain behind which the board is switched over. Held hearts are laid on the respin
 * layer and beat together, and at the end each flies to the footer before its coins are counted.
 * The playing methods return their length in seconds, so those numbers must match the actions they
 * start.
 */
#include "Themes_free/Orvane/OrvaneRespin.h"

#include "Themes_free/Orvane/ThemeOrvane.h"

namespace casino::orvane {

namespace {

constexpr double kHeartsTime = 2, kShowTime = 3.5;
constexpr double kCollectDelay = 0.5;
constexpr double kFlightTime = 0.5, kBurstAt = 0.4, kFadeTime = 0.2;
// Must stay above kGiantScale, which is 3: addRespinLayerSymbol recognises a giant heart by that
// limit.
constexpr double kHeldGiantScale = 3.05;
constexpr double kHalfPulse = 0.45, kPulseSize = 1.05;
constexpr int kHeartZ = 5, kFlightZ = 100;

HoldAndSpin::Rules rules() {
    return {
        .dialog = {.layout = "Dialogs/jp_game",
                   .jackpot = {.node = "collect_grand", .sound = "s8", .lastFrame = 107},
                   .total = {.node = "respin_collect", .sound = "s3", .lastFrame = 124, .fullUpTo = 100'000'000'000}},
        .addsRespinWin = false};
}

}

// Takes parts of the owner while the owner is still being built, so ThemeOrvane has to declare
// respinGame after reels and topBar.
Respin::Respin(ThemeOrvane& owner)
    : GiantRespin(owner, owner.reels.cash, owner.topBar, owner.reels.giant, rules()), slot(owner) {}

double Respin::playIntro() {
    // Takes the list and leaves it empty, so these hearts aren't announced again from it.
    for (CellPos pos : std::exchange(slot.reels.effects.JPNotifyList, {}))
        slot.playJackpotAnimation(pos, "heart");
    slot.after(kHeartsTime, [this] { enterRespin(); });
    // The total is 2 + 3.5 = 5.5 seconds, which covers the curtain's three seconds after
    // enterRespin.
    return kHeartsTime + kShowTime;
}

void Respin::enterRespin() {
    slot.playMusic("s5");
    slot.clearAnimate();
    holdOpeningBoard();
    slot.playMusic("w_jackpoteffect");
    playRespinLayerEnterEffcts();
}

void Respin::playRespinLayerEnterEffcts() {
    slot.playMusic("s6");
    const Ref<Node> intro = addIntroNode();
    closeCurtain(*intro);
    // The board changes one second in, while the intro node, removed at three, is still on screen.
    intro->after(1, [this, intro] {
        slot.playMusic("w_respinfeature");
        dimBoard();
        slot.rsBg->setVisible(true);
        addSeparators();
        revealCounter(*intro);
    });
    removeAfter(intro, 3);
}

void Respin::addRespinLayerSymbol(const HeldSymbol& symbol) {
    const double scale = giant.covers(symbol.pos.col) ? kHeldGiantScale : 1;
    const Ref<Node> heart = slot.respinLayer->add<Node>(
        {.position = slot.getCellPos(symbol.pos), .scale = scale, .z = kHeartZ - symbol.pos.row, .name = "held"});
    heart->add<Sprite>({.scale = kSymbolScale}, slot.pictureOf("j"));
    heart->add<CashFace>(slot, kHeldStyle)->show(symbol.worth);
    slot.playMusic("w_heartland");

    // All start afresh, so that they beat together.
    for (const Ref<Node>& held : slot.respinLayer->children()) {
        // The shared name "held" picks out the hearts among the layer's children.
        if (held->name() != heart->name()) continue;
        // The resting size is derived from the current scale, which may be in mid-beat. Small
        // hearts move between 1 and 1.05, giants between 3.05 and about 3.2, so 3 separates them
        // at any moment and the sizes don't drift.
        const double rest = held->scale() > kGiantScale ? kHeldGiantScale : 1;
        held->stopAllActions();
        held->run(act::forever(act::scaleTo(kHalfPulse, rest * kPulseSize), act::scaleTo(kHalfPulse, rest)));
    }
}

double Respin::beginCollect() {
    slot.stopMusic("s5");
    return kCollectDelay;
}

double Respin::fly(const HeldSymbol& symbol) {
    slot.playMusic("w_heartfly");
    Node& footer = *slot.ctl->footer;
    // The heart belongs to the footer, so its cell position is converted from the spin layer's
    // coordinates.
    const auto heart = footer.add<Sprite>(
        {.position = pointIn(footer, *slot.spinLayer, slot.getCellPos(symbol.pos)), .scale = kArtScale, .z = kFlightZ},
        slot.getPic("respinEffects/heart.png"));
    heart->setBlend(Blend::Additive);
    heart->run(act::sequence(act::spawn(act::moveTo(kFlightTime, winPoint()), act::scaleBy(kFlightTime, 0.5)),
                             act::fadeOut(kFadeTime), act::removeSelf()));
    // The burst starts 0.1 seconds before the heart lands.
    slot.after(kBurstAt,
               [this] { addThemeClip(slot, slot.ctl->footer, "fankui", {.position = winPoint(), .z = kFlightZ}); });
    // The coin is copied, as `symbol` is a reference that may not last the 0.7 seconds until
    // counting.
    slot.after(kFlightTime + kFadeTime, [this, coin = symbol.coin] { queue.countUp(coin); });
    return kFlightTime + kFadeTime;
}

void Respin::close(Callback<> finish) {
    slot.rsBg->setVisible(false);
    flags.setRespinCountVisible(false);
    finish();
}

}
