/*
 * Runs a reel game with a giant symbol block, fireballs, free spins and a respin. init() fills the
 * lists of pictures and sounds and sets up the reels, and setControl() then builds the floor,
 * frame and top bar that setBg() switches between modes. In a spin, onSpinStart() forgets the
 * symbols already playing, onReelStop() lights the fireballs of its reel from JPNotifyList, and
 * onSpinStop() refreshes the effects from the result and ends the respin mark. getItemAnimate()
 * and runWildAction() draw the wins and keep the giant block from being drawn once per cell.
 */
#include "Themes_free/Dedidur/ThemeDedidur2.h"

#include "Utils/Nodes.h"
#include "engine/Actions.h"
#include "engine/layout/Clip.h"

namespace casino::dedidur {

namespace {

constexpr double kBoardDrop = 15;
// The last two are more than depths: playJackpotAnimation() tells from them whether a clip loops
// and whether it sounds as a landing.
constexpr int kTopBarZ = 1, kIdleZ = 6, kLandingZ = 7;
/// Outside free spins, this share of all else that rolls by turns into a fireball.
constexpr double kFillerCashChance = 0.14;
constexpr double kLandingSpeed = 1.5;
constexpr double kShineEvery = 3.5;
constexpr int kLastPlainSymbol = 8;
/// After a giant's win, before the next free spin.
constexpr double kGiantWinPause = 2.8;
/// The giant 0's clip is drawn a little larger than the others', so it is brought back to the block.
constexpr double kGiantZeroWidth = 0.98, kGiantZeroHeight = 0.97;

const RegisterTheme<ThemeDedidur2> registered{kThemeId};

}

void ThemeDedidur2::init() {
    up_pic = {"s", "j"};
    big_pic = {"w"};
    on_pic = {0};
    cellSpriteScale = kSymbolScale;
    baseMusic = "s4";
    theme_musics_add = {"s7",
                        "s5",
                        "w_changenum",
                        "s4",
                        "s0",
                        "w_changescreen",
                        "s1",
                        "w_fireball_effect",
                        "w_fireball_fly",
                        "w_fireball_land",
                        "w_respin_num",
                        "w_respin_reset",
                        "w_respinreset",
                        "w1"};
    specialPicFileList = {"i_j.png", "j1.png", "j2.png", "j3.png", "j4.png", "huoyanzi.png"};
    // Each name becomes a path, so "hit" gives "spine/hit/spine.png".
    for (const char* clip : {"fankui", "grand", "hit", "notify", "idle", "shine", "banner", "0", "scatter",
                             "scatter_notify", "symbols", "wild", "change"})
        specialPicFileList.push_back(fmt::format("spine/{}/spine.png", clip));
    // setUp() has to come first, as its result is what the base's init takes; the effects are
    // adjusted only after afterInit().
    ThemeModel7::init(reels.setUp(kThemeId, {"w", "s", "j"}));
    reels.afterInit();
    reels.effects.greetsAllCash = true;
    reels.effects.giantStandsForAll = false;
    reels.effects.scatterAnimations = {.cell = "1x1", .giant = "3x3", .hint = "1x1"};
    topBar.lock.minBet = grandBetNow();
}

void ThemeDedidur2::initPics() {
    ThemeModel7::initPics();
    // Added after the base has filled its pictures, so the blank key has an empty picture of its
    // own.
    specialPics[GiantReel::kBlank] = getPic("nil.png");
}

void ThemeDedidur2::setControl(ThemeControl& control) {
    ThemeModel7::setControl(control);
    initFrameNodeSelf();
}

void ThemeDedidur2::initFrameNodeSelf() {
    // Moves the whole spin layer down by 15, and with it the floor and frame added to it below.
    // The top bar hangs on the theme itself.
    quor::fixPos(*spinLayer, {0, -kBoardDrop});
    const Ref<Layout> floorNode = addScreenLayout(*this, spinLayer, "theme_frame/floor", -1);
    floor = floorNode->descendant("floor");
    fsFloor = floorNode->descendant("fs_floor");
    const Ref<Layout> frameNode = addScreenLayout(*this, spinLayer, "theme_frame/MainScene", SpinLayer::kEffectsZ - 1);
    bg = frameNode->descendant("bg");
    fsBg = frameNode->descendant("fs_bg");
    rsBg = frameNode->descendant("rs_bg");
    zhezhao = frameNode->add<Sprite>({.position = frameNode->descendant("Node_7")->position(), .z = -1},
                                     getPic("ctb_zhezhao.png"));
    // Hidden until the respin's banner shows it; enterRespin() hides it again.
    zhezhao->setVisible(false);
    // Needs both floors and all three backgrounds, so it stays after their lookups.
    setBg(Mode::Normal);

    topBar.attach(addScreenLayout(*this, *this, "theme_frame/topBar", kTopBarZ));
    topBar.node->setName("topBar");
    const Ref<Node> shineAt = topBar.node->descendant("tf_jdtbaitian");
    const Ref<Clip> shine = addThemeClip(*this, shineAt->parent(), "shine",
                                         {.position = shineAt->position(), .z = 100, .end = ClipEnd::Hold});
    // The clip holds its last frame instead of being removed, so the same node can be replayed
    // every 3.5 s. The check covers a clip that has gone in the meantime.
    run(act::forever(act::delay(kShineEvery), call([shine] {
                         if (shine) shine->play("animation");
                     })));
    respinGame.flags.attach(topBar.node->descendant("Node_1_copy"));
    frametip.attach(topBar.node->findDescendant("clickArea"));
}

void ThemeDedidur2::setBg(Mode mode) {
    // The respin keeps the normal floor and changes only the background, so two floors serve three
    // modes, while one of the three backgrounds shows at a time.
    floor->setVisible(mode != Mode::FreeSpin);
    fsFloor->setVisible(mode == Mode::FreeSpin);
    if (mode == Mode::FreeSpin) fsFloor->descendant("qf_floor3")->setZOrder(2);
    bg->setVisible(mode == Mode::Normal);
    fsBg->setVisible(mode == Mode::FreeSpin);
    rsBg->setVisible(mode == Mode::Respin);
}

void ThemeDedidur2::adjustTheme(Value& reply) {
    ThemeModel7::adjustTheme(reply);
    // The tip stays away when the reply brings free spins or a respin win with it.
    if (!reply["free_spins"] && !reply["respin_all_win"]) frametip.show();
}

Owned<ReelCell> ThemeDedidur2::createCellSprite(Symbol key, const CellSlot& slot) {
    // A cell is never created as "j"; a normal key of its column stands in, and updateCellSprite()
    // chooses what is drawn later.
    return ThemeModel7::createCellSprite(key == "j" ? getNormalKey(slot.col) : key, slot);
}

void ThemeDedidur2::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    // dress() may draw another symbol than the key asked for, so the base and the scale below both
    // use drawn. The giant 0 has its own scale.
    const auto [drawn, giant] = reels.dress(CashCell::faceOf(cell), key, slot, kFillerCashChance);
    ThemeModel7::updateCellSprite(cell, drawn, slot);
    if (giant) cell.setScale(drawn == 0 ? kGiantZeroScale : kGiantScale);
}

void ThemeDedidur2::onSpinStop(Value& rets) {
    // Lets the next result draw one wild for the block again.
    blockWildShown = false;
    reels.effects.dealRetData(rets, reels.cash);
    ThemeModel7::onSpinStop(rets);
    // Cleared last, so the base's onSpinStop() still runs with the mark as the respin left it.
    isInRespin = false;
}

std::optional<SymbolMatrix> ThemeDedidur2::getRetsForFreespin() {
    // In a respin the board is made up here: each reel is filled with normal keys until it has row
    // symbols, so no special symbol is dealt from it.
    if (!isInRespin) return ThemeModel7::getRetsForFreespin();
    SymbolMatrix board;
    board.resize(col);
    for (int reel : range(1, col))
        while (std::ssize(board[reel]) < row)
            board[reel].push(getNormalKey(reel));
    return board;
}

void ThemeDedidur2::onReelStop(int reel) {
    ThemeModel7::onReelStop(reel);
    // In a respin, landings are shown by the respin's onCharged() instead.
    if (isRespinning()) return;
    // Two clips per fireball: the loop stays, and the landing plays once above it and is then
    // removed.
    playJackpotAnimation(reel, "idle", kIdleZ);
    playJackpotAnimation(reel, "notify", kLandingZ);
}

void ThemeDedidur2::playJackpotAnimation(int reel, std::string_view clip, int z) {
    for (CellPos pos : reels.effects.JPNotifyList) {
        if (pos.col != reel) continue;
        const Ref<Clip> clipNode = addThemeClip(*this, addAnimateNode(retCell(pos), z), clip,
                                                {.scale = reels.effects.scaleOn(pos.col),
                                                 .animation = clipOn(pos.col),
                                                 .end = z == kIdleZ ? ClipEnd::Loop : ClipEnd::Remove});
        // Only a landing goes on from here, sped up by half and with one sound for each fireball.
        if (z != kLandingZ) continue;
        clipNode->setTimeScale(kLandingSpeed);
        playMusic("w_fireball_land");
    }
}

std::string_view ThemeDedidur2::clipOn(int reel) const {
    return reels.giant.covers(reel) ? "3x3" : "1x1";
}

void ThemeDedidur2::onSpinStart() {
    playSymbolList.clear();
    ThemeModel7::onSpinStart();
}

ItemAnimation ThemeDedidur2::getItemAnimate(Symbol key, CellPos pos, const WinShow&) {
    const bool inBlock = reels.giant.covers(pos.col);
    const Symbol symbol = reels.giant.symbolOf(key);
    // Any part of a giant lengthens the pause, even one that draws no clip itself.
    if (reels.giant.isPart(key)) nextSpinInterval = kGiantWinPause;
    // Plays plain symbols 0 to 8, once per cell and spin. In the block only the centre part of a
    // giant qualifies, so a giant over nine cells gets a single clip.
    const bool plays = symbol.isNumber() && symbol.number() <= kLastPlainSymbol && !playSymbolList.contains(pos) &&
                       (!inBlock || (reels.giant.isPart(key) && pos == GiantReel::kCentre));
    if (plays) {
        const bool isZero = symbol.number() == 0;
        // A single 4 plays "4" and a giant 4 plays "4_3", both from "symbols"; 0 has a clip of its
        // own and plays "1x1" or "3x3".
        const std::string animation = isZero    ? std::string(inBlock ? "3x3" : "1x1")
                                      : inBlock ? fmt::format("{}_3", symbol.number())
                                                : fmt::format("{}", symbol.number());
        const Ref<Clip> clip = addThemeClip(*this, animateNode(), isZero ? "0" : "symbols",
                                            {.position = getCellPos(pos),
                                             .scale = reels.effects.scaleOn(pos.col),
                                             .animation = animation,
                                             .end = ClipEnd::Loop});
        if (inBlock && isZero) clip->setScale(kArtScale * kGiantZeroWidth, kArtScale * kGiantZeroHeight);
        playSymbolList.push(pos);
    }
    // Goes through the whole list, not just this cell, so the pictures of cells that began playing
    // in an earlier call stay hidden behind their clips.
    for (CellPos playing : playSymbolList)
        retCell(playing)->sprite->setVisible(false);
    return {};
}

void ThemeDedidur2::runWildAction(CellPos pos, const WinShow& show) {
    // Comes before the check below, so a skip silences the wild as well.
    stopMusic("w1");
    const bool inBlock = reels.giant.covers(pos.col);
    // The exchange is reached only for a block cell outside a skip: the first one sets the flag
    // and draws the wild for the whole block, and later ones return until onSpinStop() clears it.
    // Wilds outside the block are each drawn and loop.
    if (show.stage == WinStage::Skip || (inBlock && std::exchange(blockWildShown, true))) return;
    addThemeClip(*this, animateNode(), "wild",
                 {.position = reels.effects.placeOf(pos),
                  .scale = reels.effects.scaleOn(pos.col),
                  .animation = clipOn(pos.col),
                  .end = inBlock ? ClipEnd::Remove : ClipEnd::Loop});
    playMusic("w1", true);
}

void ThemeDedidur2::enterFreeSpin() {
    // The mode is switched before the base goes on; hideFreeSpinNode() switches it back in the
    // same order.
    setBg(Mode::FreeSpin);
    ThemeModel7::enterFreeSpin();
}

void ThemeDedidur2::hideFreeSpinNode() {
    setBg(Mode::Normal);
    ThemeModel7::hideFreeSpinNode();
}

}
