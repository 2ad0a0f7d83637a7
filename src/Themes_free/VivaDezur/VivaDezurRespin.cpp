/*
 * Supplies the cash respin with its dialog rules and look, and draws the held coins on
 * slot.respinLayer from hooks that override MapRespin's. Those hooks use the layer without a
 * check, so it must exist before they draw. Depth is shared between them through z: a coin's back,
 * its clip, the collect clip and the worth on top are added separately and must keep that order.
 * The clips for holding, collecting and ending take their animation name from one choice by cell,
 * so a coin looks the same throughout.
 */
#include "Themes_free/VivaDezur/VivaDezurRespin.h"

#include "Model/Theme/SpinLayer.h"
#include "Themes_free/VivaDezur/ThemeVivaDezur.h"
#include "engine/layout/Clip.h"

namespace casino::viva_dezur {

namespace {

constexpr int kJackpotWildReel = 5;

HoldAndSpin::Rules rules() {
    const RespinDialog::Sparks celebration{
        .position = {400, 225}, .clip = "tanban_common_1", .animation = "animation1"};
    // Both armedAfter and lastFrame of the total page rest on 91, so change them together. 91.0 /
    // 60 gives about 1.52; with a plain 91 the integer division would give 1.
    return {.dialog = {.layout = "bonus_game/respin",
                       .jackpot = {.node = "node_collect_jackpot",
                                   .sound = "s9",
                                   .lastFrame = 85,
                                   .sparksAfter = 1,
                                   .sparks = {celebration},
                                   .fullUpTo = 1'000'000'000,
                                   .button = "collect_btn",
                                   .label = "coinsLabel"},
                       .total = {.node = "node_collect",
                                 .sound = "s3",
                                 .lastFrame = 91,
                                 .sparksAfter = 1,
                                 .armedAfter = 91.0 / 60,
                                 .sparks = {celebration},
                                 .fullUpTo = 1'000'000'000,
                                 .button = "collect_btn",
                                 .label = "coinsLabel"},
                       .start = RespinDialog::Page{.node = "node_start", .sound = "w_respinfeature", .lastFrame = 42},
                       .closing = {160, 165},
                       .themeZ = 3000},
            .saved = true,
            .jackpotsFly = true,
            .dimmed = Color::grey(75)};
}

MapRespinLook respinLook() {
    MapRespinLook look;
    // The sum is 4.2, which is 0.2 more than introTime below.
    look.lookAfter = 1.5 + 2.7;
    look.introTime = 4;
    look.music = "bgm_respin";
    look.separatorZ = 1;
    look.separatorScale = {kArtScale, kArtScale};
    look.countSparkAt = {360, 535};
    look.countSound = "w_changenum";
    look.footerClipY = 36;
    return look;
}

}

// The theme declares play before respinGame, so owner.play is already constructed when it is
// handed to the base here. Keep that order of members.
Respin::Respin(ThemeVivaDezur& owner) : MapRespin(owner, owner.play, rules(), respinLook()), machine(owner) {}

std::string_view Respin::animationAt(CellPos pos) const {
    // Both conditions must hold: column 5 outside free spins still gets "animation2", as does
    // column 4 within them.
    return slot.inFreeSpins() && pos.col == kJackpotWildReel ? "animation" : "animation2";
}

void Respin::onRespinLayer() {
    if (!slot.inFreeSpins() || !play.frameNode) return;
    // The free-spin frame stays over the held coins.
    const Ref<Node> frame = play.frameNode->findDescendant("tf_tsk");
    if (!frame) return;
    // The copy has another parent than the original, so the position goes through world
    // coordinates into the layer's own.
    slot.respinLayer->add<Sprite>({.position = slot.respinLayer->toLocal(frame->parent()->toWorld(frame->position())),
                                   .scale = kArtScale,
                                   .z = 5},
                                  slot.getPic("tf_tsk.png"));
}

void Respin::addRespinLayerSymbol(const HeldSymbol& symbol) {
    const Vec2 place = slot.getCellPos(symbol.pos);
    Node& layer = *slot.respinLayer;
    // Subtracting the row lifts lower row numbers over higher ones: row 1 has its back at 8 and
    // its clip at 9, row 3 at 6 and 7.
    layer.add<Sprite>({.position = place, .scale = kArtScale, .z = 9 - symbol.pos.row},
                      slot.getPic(slot.inFreeSpins() ? "j_fbg.png" : "j_nbg.png"));
    const Ref<Clip> held = addThemeClip(
        slot, layer, "jackpot_notify",
        {.position = place, .z = 10 - symbol.pos.row, .animation = animationAt(symbol.pos), .end = ClipEnd::Hold});
    // Width and height scale apart here: only the height follows kArtScale, as the back picture
    // does.
    held->setScale(0.64, kArtScale);
    const Ref<CashFace> face = layer.add<CashFace>({.position = place, .z = 20}, slot, kCashStyle);
    face->pic->setPosition(kJackpotPicAt);
    face->show(symbol.worth);
}

void Respin::onReelHeld(int, bool anyNew) {
    // One call makes one sound, however many new coins the reel brought.
    if (anyNew) slot.playMusic("w_lightninglink");
}

void Respin::collectClip(const HeldSymbol& symbol) {
    // At 15 the clip covers the held clips, which start from 10, yet stays under the worth at 20.
    addThemeClip(slot, slot.respinLayer, "jackpot_collect",
                 {.position = slot.getCellPos(symbol.pos), .z = 15, .animation = animationAt(symbol.pos)});
}

void Respin::endClip(const HeldSymbol& symbol) {
    // Row 1 gives 19, just under the worth at 20 and over the collect clip at 15.
    addThemeClip(
        slot, slot.respinLayer, "jackpot_end",
        {.position = slot.getCellPos(symbol.pos), .z = 20 - symbol.pos.row, .animation = animationAt(symbol.pos)});
}

}
