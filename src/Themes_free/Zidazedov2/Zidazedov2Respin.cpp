#include "Themes_free/Zidazedov2/Zidazedov2Respin.h"

#include "Themes_free/Zidazedov2/ThemeZidazedov2.h"
#include "Themes_free/features/CollectBolt.h"
#include "engine/Clipping.h"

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
            .bright = {"j", "l_j"}};
}

}

Respin::Respin(ThemeZidazedov2& owner)
    : HoldAndSpin(owner, owner.cashValues, owner.topBar.pools, owner.topBar.lock, rules()), flags(owner, "w_number"),
      slot(owner) {}

Symbol Respin::keyAt(CellPos pos) const {
    return slot.giant.symbolOf(slot.retSymbol(pos));
}

int Respin::fullBoard() const {
    return slot.inFreeSpins() ? GiantReel::kCells : HoldAndSpin::fullBoard();
}

double Respin::playIntro() {
    slot.after(kEntryDelay, [this] {
        enterRespin();
        slot.playMusic("w_jackpoteffect");
        playRespinLayerEnterEffcts();
    });
    return kEntryDelay + kShowTime;
}

void Respin::enterRespin() {
    slot.stopMusic("s4");
    if (!slot.inFreeSpins()) return holdBoard();
    for (CellPos pos : slot.giant.blankCells())
        block(pos);
    holdBoard(GiantReel::kCentre.col);
    // The giant stands still, cash or not.
    block(GiantReel::kCentre);
}

void Respin::playRespinLayerEnterEffcts() {
    slot.playMusic("s6");
    slot.playMusic("w_respinfeature");
    const Ref<Node> effects = slot.respinLayer->add<Node>({.position = slot.getCellPos(GiantReel::kCentre), .z = 100});
    const Ref<Layout> rsNode = addScreenLayout(slot, slot.spinLayer, "csd/Scene", 20);
    rsNode->play(0, 57);

    effects->after(1.95, [this, effects] { closeCurtain(*effects); });
    effects->after(2.95, [this] {
        dimBoard();
        slot.rsbg->setVisible(true);
        slot.rsLine->setVisible(true);
    });
    effects->after(3.5, [this] { slot.playMusic("s5"); });
    effects->after(3.95, [this, effects] {
        effects->add<Sprite>({.scale = 0.1}, slot.getPic("respinEffects/middle.png"))
            ->run(act::spawn(act::scaleTo(0.5, 0.8), act::fadeOut(0.5)));
        addThemeParticles(slot, effects, "respinEffects/pmiddle", {.z = 10}, Blend::Additive);
        flags.setRespinCountVisible(true);
        flags.setRespinCount(3);
        flags.sparkle(1);
    });
    rsNode->after(4.45, [rsNode] { rsNode->play(169, 192); });
    removeAfter(rsNode, 4.95);
    removeAfter(effects, 4.95);
}

/// The respin's background closes in over the reels through a shrinking hole, and two seconds later lifts.
void Respin::closeCurtain(Node& effects) {
    Owned<Sprite> hole = create<Sprite>(slot.getPic("zhezhao.png"));
    hole->setScale(6);
    hole->run(act::sequence(act::delay(0.5), act::scaleTo(0.5, 0)));
    effects.add<ClipStencil>(std::move(hole), StencilRule{.alphaThreshold = 0.15, .inverted = true})
        ->add<Sprite>(slot.getPic("respinEffects/bg.png"))
        ->run(act::sequence(act::delay(2), act::fadeOut(0.5)));
    addThemeParticles(slot, effects, "respinEffects/pbig", {.z = 10}, Blend::Additive);
    slot.playMusic("w_screenchange");
}

void Respin::addRespinLayerSymbol(const HeldSymbol& symbol) {
    const bool big = slot.giant.covers(symbol.pos.col);
    const Vec2 place = slot.getCellPos(symbol.pos);
    Node& layer = *slot.respinLayer;
    layer.add<Sprite>({.position = place, .scale = slot.cellSpriteScale, .z = big ? 6 : 5, .name = "held"},
                      slot.getPic(big ? "l_j.png" : "i_j.png"));
    layer.add<CashFace>({.position = place, .z = 10}, slot, kCashStyle)->show(symbol.worth, big);
    addThemeClip(slot, layer, "jackpot",
                 {.position = place,
                  .z = symbol.pos.col * 10 + 4 - symbol.pos.row,
                  .scale = symbolClipScale(big),
                  .end = ClipEnd::Loop});
    slot.playMusic("w_snowland");
}

void Respin::showRespinResetEffect() {
    slot.playMusic("w_respinreset");
    flags.sparkle(2);
}

double Respin::beginCollect() {
    slot.after(1, [this] { slot.stopMusic("s5"); });
    return 1.5;
}

double Respin::fly(const HeldSymbol& symbol) {
    slot.playMusic("w_heartfly");
    strikeBolt(slot, "thunder", kBolts, symbol.pos);
    addThemeClip(slot, slot.respinLayer, "thunder_notify",
                 {.position = slot.getCellPos(symbol.pos),
                  .z = 10,
                  .scale = symbolClipScale(slot.giant.covers(symbol.pos.col))});
    slot.after(1.0 / 6, [this] { addThemeClip(slot, slot.ctl->footer, "fankui", {.position = winPoint(), .z = 100}); });
    slot.after(kFlightTime, [this, coin = symbol.coin] { queue.countUp(coin); });
    return kFlightTime;
}

void Respin::close(Callback<> finish) {
    slot.rsLine->setVisible(false);
    slot.rsbg->setVisible(false);
    flags.setRespinCountVisible(false);
    finish();
}

}
