/*
 * Runs a slot machine with hearts that carry cash, a respin and a giant block. GiantCashReels
 * decides how cells are dressed and keeps each spin's effects, which the stop handlers here turn
 * into clips and sounds. A spin's result must be read into reels.effects before the reels stop,
 * because onReelStop looks for its hearts there. The respin takes over the same list, and the top
 * bar serves both the jackpots and the respin counter.
 */
#include "Themes_free/Orvane/ThemeOrvane.h"

#include "Utils/Nodes.h"

namespace casino::orvane {

namespace {

constexpr int kThemeId = 40020;
constexpr double kBoardDrop = 11;
constexpr int kTopBarZ = 100, kHeartEffectZ = 8;
/// Outside free spins, this share of all else that rolls by turns into a heart.
constexpr double kFillerHeartChance = 0.14;

const RegisterTheme<ThemeOrvane> registered{kThemeId};

}

void ThemeOrvane::init() {
    up_pic = {"s", "j"};
    big_pic = {"w"};
    on_pic = {0};
    cellSpriteScale = kSymbolScale;
    baseMusic = "s4";
    theme_musics_add = {"s8",
                        "s5",
                        "w_heartfly",
                        "s4",
                        "w_expanding",
                        "w_heartland",
                        "w_jackpoteffect",
                        "w_respinreset",
                        "w_respinfeature"};
    specialPicFileList = {"spine/fankui/chouma-ban.png",
                          "spine/grand/grand.png",
                          "spine/heart/xin.png",
                          "spine/heart_notify/chouma-tishi.png",
                          "spine/scatter/scatter.png",
                          "spine/scatter/scatter2.png",
                          "spine/scatter/scatter3.png",
                          "spine/scatter/scatter4.png",
                          "spine/scatter_notify/tishi.png",
                          "spine/wild/wild.png",
                          "spine/wild/wild2.png",
                          "respinEffects/bg.png",
                          "respinEffects/middle.png",
                          "j.png",
                          "j1.png",
                          "j2.png",
                          "j3.png",
                          "j4.png"};
    // reels.setUp supplies what the base init needs, and reels.afterInit follows once that has
    // run.
    ThemeModel7::init(reels.setUp(kThemeId, {"w", "s", "j"}));
    reels.afterInit();
    topBar.lock.minBet = grandBetNow();
}

void ThemeOrvane::initPics() {
    ThemeModel7::initPics();
    // Added after the base has set up its pictures, so that blank giant cells have one.
    specialPics[GiantReel::kBlank] = getPic("nil.png");
}

void ThemeOrvane::setControl(ThemeControl& control) {
    ThemeModel7::setControl(control);
    initFrameNodeSelf();
}

void ThemeOrvane::initFrameNodeSelf() {
    quor::fixPos(*spinLayer, {0, -kBoardDrop});
    addScreenLayout(*this, spinLayer, "theme_frame/floor", -1);
    rsBg = addScreenLayout(*this, spinLayer, "theme_frame/MainScene", SpinLayer::kEffectsZ - 1)->descendant("rs_bg");
    rsBg->setVisible(false);

    // Attached before the two lines below, which look up their nodes inside topBar.node.
    topBar.attach(addScreenLayout(*this, *this, "theme_frame/topBar", kTopBarZ));
    respinGame.flags.attach(topBar.node->descendant("Node_1_Copy"));
    frametip.attach(topBar.node->findDescendant("clickArea"));
}

void ThemeOrvane::adjustTheme(Value& reply) {
    ThemeModel7::adjustTheme(reply);
    // The tip is left out when the reply carries free spins.
    if (!reply["free_spins"]) frametip.show();
}

Owned<ReelCell> ThemeOrvane::createCellSprite(Symbol key, const CellSlot& slot) {
    // A cell isn't created as a "j": it starts with a normal key for its reel. Hearts are dealt
    // with in updateCellSprite, through reels.dress.
    return ThemeModel7::createCellSprite(key == "j" ? getNormalKey(slot.col) : key, slot);
}

void ThemeOrvane::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    // reels.dress may return another key than the one asked for, and `giant` tells whether that
    // cell needs the large scale.
    const auto [drawn, giant] = reels.dress(CashCell::faceOf(cell), key, slot, kFillerHeartChance);
    ThemeModel7::updateCellSprite(cell, drawn, slot);
    // Comes after the base update, so that a scale set there doesn't replace it.
    if (giant) cell.setScale(kGiantScale);
}

void ThemeOrvane::onSpinStop(Value& rets) {
    // Allows the block one wild clip per spin; runWildAction sets the flag.
    blockWildShown = false;
    reels.effects.dealRetData(rets, reels.cash);
    ThemeModel7::onSpinStop(rets);
}

void ThemeOrvane::onReelStop(int reel) {
    ThemeModel7::onReelStop(reel);
    for (CellPos pos : reels.effects.JPNotifyList) {
        // The list covers the whole board, so hearts of other reels are passed over. Each heart on
        // this reel plays its own clip.
        if (pos.col != reel) continue;
        playJackpotAnimation(pos, "heart_notify");
        playMusic("w_heartland");
    }
}

void ThemeOrvane::playJackpotAnimation(CellPos pos, std::string_view clip) {
    addThemeClip(*this, animateNode(), clip,
                 {.position = getCellPos(pos), .z = kHeartEffectZ, .scale = reels.effects.scaleOn(pos.col)});
}

void ThemeOrvane::runWildAction(CellPos pos, const WinShow& show) {
    // Comes before the early return, so a skipped win show silences the sound too.
    stopMusic("w1");
    const bool inBlock = reels.giant.covers(pos.col);
    // The block fills several cells but shows a single wild: the first covered cell finds false,
    // sets the flag and draws, and later ones return. The order of the tests matters, as neither a
    // skip nor a cell outside the block uses up the flag.
    if (show.stage == WinStage::Skip || (inBlock && std::exchange(blockWildShown, true))) return;
    addThemeClip(*this, animateNode(), "wild",
                 {.position = reels.effects.placeOf(pos),
                  .scale = reels.effects.scaleOn(pos.col),
                  .end = inBlock ? ClipEnd::Remove : ClipEnd::Loop});
    playMusic("w1", true);
}

}
