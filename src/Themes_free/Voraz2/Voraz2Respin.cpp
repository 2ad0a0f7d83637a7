/*
 * Supplies this machine's side of the cash respin that MapRespin runs. The rules and the look are
 * built once and passed to the base constructor; after that the base calls the overrides below.
 * They all draw on the slot's respin layer, where fixed z values keep the pieces of a held symbol,
 * and the clips played over it, in order.
 */
#include "Themes_free/Voraz2/Voraz2Respin.h"

#include "Model/Theme/SpinLayer.h"
#include "Themes_free/Voraz2/ThemeVoraz2.h"

namespace casino::voraz2 {

namespace {

// Each row takes 3 off this height, so row 2 has its clip at 24 and its picture at 25. The worth
// at 40 and the mark at 41 ignore the row.
constexpr int kHeldZ = 30;

HoldAndSpin::Rules rules() {
    constexpr std::string_view kGlitter = "particle/particle_tangguo_jiesuan";
    return {.dialog = {.layout = "bonus_game/respin",
                       .jackpot = {.node = "node_collect_jackpot",
                                   .sound = "w_jp",
                                   .lastFrame = 85,
                                   .sparksAfter = 0.9,
                                   .sparks = {{kGlitter, {}, "coinsLabel"}},
                                   .fullUpTo = 1'000'000'000,
                                   .button = "collect_btn",
                                   .label = "coinsLabel"},
                       .total = {.node = "node_collect",
                                 .sound = "s3",
                                 .lastFrame = 91,
                                 .sparksAfter = 0.9,
                                 .armedAfter = 1.5167,
                                 .sparks = {{kGlitter, {}, "coinsLabel"}},
                                 .fullUpTo = 1'000'000'000,
                                 .button = "collect_btn",
                                 .label = "coinsLabel"},
                       .start = RespinDialog::Page{.node = "node_start", .sound = "w_cashrespin", .lastFrame = 42},
                       .closing = {160, 165},
                       .themeZ = 3000},
            .saved = true,
            .jackpotsFly = true,
            .dimmed = Color::grey(75)};
}

MapRespinLook respinLook() {
    MapRespinLook look;
    look.titleClip = "cash_respin";
    look.title = "tb_biaoti02";
    return look;
}

}

// owner is still under construction here. owner.play already exists because ThemeVoraz2 declares
// play before respinGame; keep that order.
Respin::Respin(ThemeVoraz2& owner) : MapRespin(owner, owner.play, rules(), respinLook()), machine(owner) {}

void Respin::addRespinLayerSymbol(const HeldSymbol& symbol) {
    const Vec2 place = slot.getCellPos(symbol.pos);
    Node& layer = *slot.respinLayer;
    const Ref<Clip> held =
        addThemeClip(slot, layer, "jackpot_notify",
                     {.position = place, .z = kHeldZ - 3 * symbol.pos.row, .animation = "wuzi", .end = ClipEnd::Hold});
    held->setScale(0.64, kArtScale);
    held->setTimeScale(0.8);
    layer.add<Sprite>({.position = place, .scale = slot.cellSpriteScale, .z = kHeldZ - 3 * symbol.pos.row + 1},
                      slot.getPic("i_j.png"));
    layer.add<CashFace>({.position = place, .z = kHeldZ + 10}, slot, kCashStyle)->show(symbol.worth);
    // The extra picture belongs to column 5 in free spins other than the door ones. It sits one
    // above the worth, so the two may overlap.
    if (symbol.pos.col == 5 && slot.inFreeSpins() && !machine.inDoorFreeSpins())
        layer.add<Sprite>({.position = place - Vec2{0, 24}, .scale = 0.3125, .z = kHeldZ + 11},
                          slot.getPic("i_jw.png"));
}

// Once a reel, as the trigger's candies are taken up and as new ones land in the respins.
void Respin::onReelHeld(int, bool anyNew) {
    if (anyNew) slot.playMusic("w_lightninglink");
}

// At 50 the clip covers all that a held symbol draws, whose highest piece is at 41.
void Respin::collectClip(const HeldSymbol& symbol) {
    addThemeClip(slot, slot.respinLayer, "jackpot_collect", {.position = slot.getCellPos(symbol.pos), .z = 50});
}

void Respin::endClip(const HeldSymbol& symbol) {
    addThemeClip(slot, slot.respinLayer, "jackpot_end", {.position = slot.getCellPos(symbol.pos), .z = 60});
}

}
