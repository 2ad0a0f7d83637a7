/*
 * Plays the respin of held fireballs: the intro, the landings, the flights to the footer and the
 * return to the play around it. playIntro() marks the theme as in a respin and times three steps,
 * showBanner(), enterRespin() and showRespinLook(), each of which relies on what the one before
 * put up. fly() counts a coin as its particle arrives, and close() brings back the background and
 * the idle fireballs. Positions, layers and clip choices come from the theme through slot.
 */
#include "Themes_free/Dedidur/DedidurRespin.h"

#include "Edition.h"
#include "Themes_free/Dedidur/ThemeDedidur2.h"
#include "engine/Actions.h"
#include "engine/layout/Clip.h"
#include "engine/particles/Particles.h"

namespace casino::dedidur {

namespace {

/// Of the intro, from its start; a resumed game skips the first.
constexpr double kHitTime = 1.5, kBannerTime = 2.1667, kLookAfter = 0.6, kEffectsStay = 2;
constexpr double kIntroLength = 4.2;
constexpr double kCollectDelay = 0.5, kRestoreDelay = 0.5;
// The feedback starts 0.1 s before the particle lands, and a flight's step leaves 0.2 s after the
// landing.
constexpr double kFlightTime = 0.5, kFeedbackAt = 0.4, kFlyStep = 0.7, kParticleStays = 2;
constexpr double kHeldGiantScale = 3.05, kLandingSpeed = 1.5;
constexpr double kCollectHeight = 38;
constexpr int kHitZ = 9, kTransitionZ = 50, kHeldZ = 5, kHeldGiantZ = 6, kIdleZ = 10, kLabelZ = 20, kFlightZ = 100;
constexpr int kLinesZ = -1;
constexpr Vec2 kPageMiddle = {400, 225};
/// On the counter: the middle flag.
constexpr Vec2 kResetBurstAt = {0, -10};

HoldAndSpin::Rules rules() {
    // Each page glows at once, and again a little later.
    const std::vector<RespinDialog::Sparks> glows = {
        {.file = "particle/jp_glow1", .position = kPageMiddle},
        {.file = "particle/jp_glow2", .position = kPageMiddle, .delay = 1.1667}};
    // Both win pages share the same glows, but their fullUpTo limits differ tenfold: 100 million
    // for a jackpot, 1 billion for the total.
    return {.dialog = {.layout = "Dialogs/jp_game",
                       .jackpot = {.node = "collect_grand",
                                   .sound = "s6",
                                   .lastFrame = 107,
                                   .sparks = glows,
                                   .fullUpTo = 100'000'000},
                       .total = {.node = "respin_collect",
                                 .sound = "s3",
                                 .lastFrame = 124,
                                 .sparks = glows,
                                 .fullUpTo = 1'000'000'000},
                       .start = RespinDialog::Page{.node = "respin_start", .sound = "s7", .lastFrame = 40}},
            .saved = true,
            .jackpotsFly = true,
            .grandFlies = false,
            .countsJackpotAtTap = true,
            .topsUpFooter = true,
            .skipButton = edition().FooterType == 1 ? "skip/orvane" : "skip/spin"};
}

}

Respin::Respin(ThemeDedidur2& owner)
    : GiantRespin(owner, owner.reels.cash, owner.topBar, owner.reels.giant, rules()), slot(owner) {
    holdsOuterReelsAtFirst = true;
}

// The count ticks with every respin, 0 among them, but not as it is shown or reset.
void Respin::onRespin() {
    slot.playMusic("w_respin_num");
}

void Respin::showRespinResetEffect() {
    slot.playMusic("w_respin_reset");
    // Both bursts start together on the counter and are taken away after 2 s, so repeated resets
    // do not pile up nodes.
    for (const char* burst : {"respinEffects/particle_respin_1", "respinEffects/particle_respin_2"})
        removeAfter(addThemeParticles(slot, flags.node, burst, {.position = kResetBurstAt}, Blend::Additive),
                    kEffectsStay);
}

double Respin::playIntro() {
    // Set before any timer starts, as the theme's getRetsForFreespin() deals a plain filler board
    // while it is true. The theme's onSpinStop() clears it.
    slot.isInRespin = true;
    const bool resuming = slot.respinResumeState;
    if (!resuming) {
        slot.playMusic("w_fireball_effect");
        for (CellPos pos : slot.reels.effects.JPNotifyList)
            addThemeClip(slot, slot.addAnimateNode(slot.retCell(pos), kHitZ), "hit",
                         {.scale = slot.reels.effects.scaleOn(pos.col), .animation = slot.clipOn(pos.col)});
    }
    // A new game shows the banner at 1.5 s, enters at 3.6667 s and changes the look at 4.2667 s. A
    // resumed one skips the hits, so the same steps come at 0, 2.1667 and 2.7667 s.
    const double start = resuming ? 0 : kHitTime;
    slot.after(start, [this] { showBanner(); });
    slot.after(start + kBannerTime, [this] { enterRespin(); });
    slot.after(start + kBannerTime + kLookAfter, [this] { showRespinLook(); });
    return kIntroLength;
}

void Respin::showBanner() {
    // The shade and the start node stay up until enterRespin() hides both.
    slot.zhezhao->setVisible(true);
    const Ref<Node> banner = jackpotGame->showStartNode();
    addThemeClip(slot, banner, "banner", {.z = 100})->setTimeScale(0.5);
}

void Respin::enterRespin() {
    jackpotGame->hideStartNode();
    slot.zhezhao->setVisible(false);
    // While this is set, onCharged() returns at once, so the fireballs already on the board are
    // held without a landing clip or sound. It has to be cleared right after, or later landings
    // would stay silent too.
    inStartStatus = true;
    holdOpeningBoard();
    inStartStatus = false;
    // Kept in a member because showRespinLook() removes it, 2 s after the look has changed.
    effectLayer = slot.respinLayer->add<Node>({.z = kTransitionZ, .name = "effectLayer"});
    slot.stopMusic("s0");
    slot.playMusic("w_changescreen");
    addThemeClip(slot, effectLayer, "change", {.position = slot.getCellPos(GiantReel::kCentre) + Vec2{0, 60}});
}

void Respin::showRespinLook() {
    slot.playMusic("s5");
    dimBoard();
    slot.setBg(Mode::Respin);
    addSeparators(kLinesZ);
    flags.setRespinCountVisible(true);
    flags.setRespinCount(3);
    const Ref<Particles> glow =
        addThemeParticles(slot, flags.node, "respinEffects/ptop", {.position = {0, -92}}, Blend::Additive);
    removeAfter(glow, kEffectsStay);
    if (effectLayer) removeAfter(effectLayer, kEffectsStay);
}

void Respin::addRespinLayerSymbol(const HeldSymbol& symbol) {
    const bool big = giant.covers(symbol.pos.col);
    const Vec2 place = slot.getCellPos(symbol.pos);
    // A giant lies at 6, above the other held cells: row 1 gets 4 and row 3 gets 2, so a higher
    // row number lies further back.
    const Ref<Node> held = slot.respinLayer->add<Node>(
        {.position = place, .z = big ? kHeldGiantZ : kHeldZ - symbol.pos.row, .name = "held"});
    held->add<Sprite>({.scale = kSymbolScale * (big ? kHeldGiantScale : 1)}, slot.pictureOf("j"));
    // Within the held node the clip at 10 covers the picture, and the worth at 20 stays readable
    // above both.
    addThemeClip(slot, held, "idle",
                 {.z = kIdleZ,
                  .scale = slot.reels.effects.scaleOn(symbol.pos.col),
                  .animation = slot.clipOn(symbol.pos.col),
                  .end = ClipEnd::Loop});
    // The giant's worth is a cell's worth three times over, and stands as high over its middle as on the reel.
    held->add<CashFace>({.scale = big ? kGiantScale : 1, .z = kLabelZ}, slot, kCashStyle)->show(symbol.worth);
}

void Respin::onCharged(CellPos pos) {
    if (inStartStatus) return;
    addThemeClip(slot, slot.addAnimateNode(slot.retCell(pos), 7), "notify",
                 {.scale = slot.reels.effects.scaleOn(pos.col), .animation = slot.clipOn(pos.col)})
        ->setTimeScale(kLandingSpeed);
    slot.playMusic("w_fireball_land");
}

double Respin::beginCollect() {
    slot.stopMusic("s5");
    return kCollectDelay;
}

double Respin::fly(const HeldSymbol& symbol) {
    slot.playMusic("w_fireball_fly");
    Node& footer = *slot.ctl->footer;
    // The particle goes to the win point's x at a fixed height in the footer. Its start is
    // converted from the spin layer, because the particle is the footer's child.
    const Vec2 target = {winPoint().x, kCollectHeight};
    const auto particle = addThemeParticles(
        slot, footer, "particle/particle_huoshan_shouji",
        {.position = pointIn(footer, *slot.spinLayer, slot.getCellPos(symbol.pos)), .scale = kArtScale, .z = kFlightZ});
    particle->run(act::moveTo(kFlightTime, target));
    slot.after(kFeedbackAt, [this, target] { addThemeClip(slot, slot.ctl->footer, "fankui", {.position = target}); });
    // The coin is copied into the callback, as symbol is only a reference and may be gone 0.5 s
    // later. The count goes up even if the particle has been removed before.
    slot.after(kFlightTime, [this, particle, coin = symbol.coin] {
        if (particle) particle->stop();
        removeAfter(particle, kParticleStays);
        queue.countUp(coin);
    });
    return kFlyStep;
}

// The board goes back to the mode of the play around it, with its fireballs alight.
void Respin::close(Callback<> finish) {
    // A respin may have started within free spins, so the mode is asked for, not assumed.
    slot.setBg(slot.inFreeSpins() ? Mode::FreeSpin : Mode::Normal);
    flags.setRespinCountVisible(false);
    slot.reels.effects.dealRetData(slot.ctl->rets, slot.reels.cash);
    // The 6 has to equal the theme's kIdleZ: playJackpotAnimation() loops a clip only at that
    // depth and removes it after one play at any other.
    for (int reel : range(1, slot.col))
        slot.playJackpotAnimation(reel, "idle", 6);
    slot.after(kRestoreDelay, [finish] { finish(); });
}

}
