/*
 * Sets up the hold-and-spin bonus on top of MapRespin and draws what is particular to this
 * machine. The rules and the look go to the base once, in the constructor; after that the
 * overrides work on one held symbol or one reel at a time. What they draw goes into the slot's
 * respinLayer, where depth keeps the held cells below the collecting clips.
 */
#include "Themes_free/DavodOvovora/DavodOvovoraRespin.h"

#include "Model/Theme/SpinLayer.h"
#include "Themes_free/DavodOvovora/ThemeDavodOvovora.h"

namespace casino::davod_ovovora {

namespace {

constexpr int kHeldZ = 30;
constexpr int kWildReel = 5;

// For the total page, armedAfter is lastFrame divided by 60, about 1.52, so the two numbers have
// to change together.
HoldAndSpin::Rules rules() {
    return {.dialog = {.layout = "bonus_game/respin",
                       .jackpot = {.node = "node_collect_jackpot",
                                   .sound = "jackpot_dialog",
                                   .lastFrame = 85,
                                   .fullUpTo = 1'000'000'000,
                                   .button = "btn_jackpot",
                                   .label = "label_jackpot"},
                       .total = {.node = "node_collect",
                                 .sound = "jackpot_dialog",
                                 .lastFrame = 91,
                                 .armedAfter = 91.0 / 60,
                                 .fullUpTo = 1'000'000'000,
                                 .button = "btn_collect",
                                 .label = "label_collect"},
                       .start = RespinDialog::Page{.node = "node_start", .sound = "w_cashrespin", .lastFrame = 42},
                       .closing = {160, 165},
                       .themeZ = 3000},
            .saved = false,
            .addsRespinWin = false,
            .jackpotsFly = true,
            .dimmed = Color::grey(75)};
}

// The first respin follows the model's pause after the intro, 5.5 s from the start.
MapRespinLook respinLook() {
    MapRespinLook look;
    look.musicAfter = 2.5;
    look.lookAfter = 4.2;
    look.introTime = 4;
    look.music = "bgm_respin";
    look.fullCountAt = {664, 338};
    look.countSpark = {};
    look.brightensAtClose = true;
    return look;
}

}

Respin::Respin(ThemeDavodOvovora& owner) : MapRespin(owner, owner.play, rules(), respinLook()), machine(owner) {}

// Lower rows are drawn over upper ones.
void Respin::addRespinLayerSymbol(const HeldSymbol& symbol) {
    const Vec2 place = slot.getCellPos(symbol.pos);
    // A cell uses the three depths z to z + 2, so rows stand three apart and do not mix: row 1
    // takes 27 to 29, row 2 takes 24 to 26, row 3 takes 21 to 23.
    const int z = kHeldZ - 3 * symbol.pos.row;
    Node& layer = *slot.respinLayer;
    layer.add<Sprite>({.position = place, .scale = slot.cellSpriteScale, .z = z},
                      slot.getPic(slot.inFreeSpins() ? "hold_bg_free.png" : "hold_bg.png"));
    layer.add<Sprite>({.position = place, .scale = slot.cellSpriteScale, .z = z + 1}, slot.getPic("i_j.png"));
    addThemeClip(slot, layer, "hold", {.position = place, .z = z + 1, .end = ClipEnd::Hold});
    layer.add<CashFace>({.position = place, .z = z + 2}, slot, kCashStyle)->show(symbol.worth);
    // The same rule as in updateCellSprite for rolling cells: the badge belongs to reel 5 in
    // ordinary free spins, not to door free spins or paid spins.
    if (symbol.pos.col == kWildReel && slot.inFreeSpins() && !machine.inDoorFreeSpins())
        layer.add<Sprite>({.position = place - Vec2{0, 24}, .scale = slot.cellSpriteScale, .z = z + 2},
                          slot.getPic("i_jw.png"));
}

void Respin::onReelHeld(int, bool anyNew) {
    // A reel that brings nothing new leaves the music as it is.
    if (anyNew) slot.playMusic("w_lightninglink", true);
}

// Depth 50 clears the highest held cell, which ends at 29, and endClip's 60 clears this clip in
// turn.
void Respin::collectClip(const HeldSymbol& symbol) {
    addThemeClip(slot, slot.respinLayer, "jackpot_collect", {.position = slot.getCellPos(symbol.pos), .z = 50});
}

void Respin::endClip(const HeldSymbol& symbol) {
    addThemeClip(slot, slot.respinLayer, "jackpot_end", {.position = slot.getCellPos(symbol.pos), .z = 60});
}

}
