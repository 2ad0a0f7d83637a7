/*
 * Plays the respin: an intro that holds the opening board and reveals the counter, the held cash
 * symbols on the respin layer, and the collection that sends them off one by one. GiantRespin
 * calls in through the overrides; playIntro, beginCollect and fly give back the seconds their step
 * takes, so a changed timer may need a changed return value.
 */
#include "Themes_free/Zidazedov2/Zidazedov2Respin.h"

#include "Themes_free/Zidazedov2/ThemeZidazedov2.h"
#include "Themes_free/features/CollectBolt.h"

namespace casino::zidazedov2 {

namespace {

constexpr double kEntryDelay = 1, kShowTime = 4;
constexpr double kFlightTime = 1;

// By reel and row.
const CollectBolts kBolts = {
    {{459.5, 147.5, 0.65, -66}, {462, 233, 0.81, -47}, {470, 310, 1, -35}},
    {{554, 142, 0.37, -46}, {557, 228, 0.61, -26}, {560, 305, 0.86, -18}},
    {{635, 143, 0.28, -2}, {640, 222, 0.54, -2}, {645, 298, 0.8, -2}},
};

HoldAndSpin::Rules rules() {
    return {.dialog = {.layout = "csd/jp_game",
                       .jackpot = {.node = "collect_grand", .sound = "s8", .lastFrame = 125},
                       .total = {.node = "respin_collect", .sound = "s7", .lastFrame = 125},
                       .light = kLight},
            .addsRespinWin = false,
            .bright = {"j", "l_j"}};
}

}

// Runs while the theme itself is still being built, so the theme has to declare reels and topBar
// before its respin.
Respin::Respin(ThemeZidazedov2& owner)
    : GiantRespin(owner, owner.reels.cash, owner.topBar, owner.reels.giant, rules(), "w_number"), slot(owner) {}

double Respin::playIntro() {
    slot.after(kEntryDelay, [this] {
        enterRespin();
        slot.playMusic("w_jackpoteffect");
        playRespinLayerEnterEffcts();
    });
    // Five seconds: the counter is revealed at 1 + 3.95 = 4.95, just inside them, while the
    // scene's tail lasts until 5.95.
    return kEntryDelay + kShowTime;
}

void Respin::enterRespin() {
    slot.stopMusic("s4");
    holdOpeningBoard();
    // The giant stands still, cash or not.
    if (slot.inFreeSpins()) block(GiantReel::kCentre);
}

// All times count from this call. The board is dimmed a second after the curtain starts to close.
// The steps hang on the effects node, so it must not be removed before the last of them at 3.95.
void Respin::playRespinLayerEnterEffcts() {
    slot.playMusic("s6");
    slot.playMusic("w_respinfeature");
    const Ref<Node> effects = addIntroNode();
    const Ref<Layout> rsNode = addScreenLayout(slot, slot.spinLayer, "csd/Scene", 20);
    rsNode->play(0, 57);

    effects->after(1.95, [this, effects] {
        closeCurtain(*effects);
        slot.playMusic("w_screenchange");
    });
    effects->after(2.95, [this] {
        dimBoard();
        slot.rsbg->setVisible(true);
        slot.rsLine->setVisible(true);
    });
    effects->after(3.5, [this] { slot.playMusic("s5"); });
    effects->after(3.95, [this, effects] { revealCounter(*effects); });
    rsNode->after(4.45, [rsNode] { rsNode->play(169, 192); });
    removeAfter(rsNode, 4.95);
    removeAfter(effects, 4.95);
}

void Respin::addRespinLayerSymbol(const HeldSymbol& symbol) {
    const bool big = slot.reels.giant.covers(symbol.pos.col);
    const Vec2 place = slot.getCellPos(symbol.pos);
    Node& layer = *slot.respinLayer;
    layer.add<Sprite>({.position = place, .scale = slot.cellSpriteScale, .z = big ? 6 : 5, .name = "held"},
                      slot.getPic(big ? "l_j.png" : "i_j.png"));
    layer.add<CashFace>({.position = place, .z = 10}, slot, kCashStyle)->show(symbol.worth, big);
    // Later reels lie in front, and within a reel the lower row number: reel 3, row 2 gives 32 and
    // reel 1, row 3 gives 11, both over the worth at 10.
    addThemeClip(slot, layer, "jackpot",
                 {.position = place,
                  .z = symbol.pos.col * 10 + 4 - symbol.pos.row,
                  .scale = slot.reels.effects.scaleOn(symbol.pos.col),
                  .end = ClipEnd::Loop});
    slot.playMusic("w_snowland");
}

// The music stops within the 1.5 s given back.
double Respin::beginCollect() {
    slot.after(1, [this] { slot.stopMusic("s5"); });
    return 1.5;
}

double Respin::fly(const HeldSymbol& symbol) {
    slot.playMusic("w_heartfly");
    strikeBolt(slot, "thunder", kBolts, symbol.pos);
    addThemeClip(
        slot, slot.respinLayer, "thunder_notify",
        {.position = slot.getCellPos(symbol.pos), .z = 10, .scale = slot.reels.effects.scaleOn(symbol.pos.col)});
    slot.after(1.0 / 6, [this] { addThemeClip(slot, slot.ctl->footer, "fankui", {.position = winPoint(), .z = 100}); });
    // Counts up just as the flight time given back ends. The coin is copied, since the symbol is
    // only a reference and the call comes a second later.
    slot.after(kFlightTime, [this, coin = symbol.coin] { queue.countUp(coin); });
    return kFlightTime;
}

// finish comes last and without a delay, so the respin's parts are already hidden when the game
// goes on.
void Respin::close(Callback<> finish) {
    slot.rsLine->setVisible(false);
    slot.rsbg->setVisible(false);
    flags.setRespinCountVisible(false);
    finish();
}

}
