/*
 * Dresses a five-reel machine with a giant reel, cash chips, respins and free spins. Most of the
 * feature logic sits in `reels`, `topBar` and `respinGame`; the methods here connect these to the
 * events of `ThemeModel7` and add clips and layouts around them. `updateCellSprite` decides what a
 * rolling cell shows, `onSpinStop` and `onReelStop` handle the results, and `runWildAction` plays
 * the wilds. `showFeatureLook` switches the board between its ordinary and its free-spin look.
 */
#include "Themes_free/Zezur/ThemeZezur.h"

#include "UI/Dialog/BaseFreeSpinDialog.h"
#include "Utils/Nodes.h"
#include "engine/Actions.h"
#include "engine/Clipping.h"

namespace casino::zezur {

namespace {

constexpr double kBoardDrop = 14;
constexpr int kTopBarZ = 1, kLampZ = 10, kNotifyZ = 8, kWildZ = 2;
constexpr double kFrameScale = 0.3125;
// Seconds after the collect screen is built: the rays come at 0.5, the first gleams at 85 / 60,
// about 1.42, and later ones 4 apart.
constexpr double kCollectRaysAfter = 0.5, kCollectSweepsAfter = 85 / 60.0, kSweepEvery = 4;
constexpr double kSweepRows[] = {60, 0, -60};
/// On the collect: the star stands at the end of the ribbon.
constexpr Vec2 kStarAt = {300, 215};
// Relative to the collect node: the rays go behind its contents, the star and the gleams in front.
constexpr int kUnderZ = -1, kOverZ = 10;
constexpr double kLampScale = 0.9;
/// Outside free spins, this share of all else that rolls by turns into a chip.
constexpr double kFillerCashChance = 0.14;

const RegisterTheme<ThemeZezur> registered{kThemeId};

}

// The order around the base call matters: `reels.setUp` yields the spec that the base is started
// with, and `reels.afterInit` completes the reels once the base is up.
void ThemeZezur::init() {
    up_pic = {"s", "j"};
    big_pic = {"w"};
    on_pic = {0};
    cellSpriteScale = kSymbolScale;
    baseMusic = "s4";
    theme_musics_add = {"grandButton",
                        "jackpot_dialog",
                        "n1",
                        "n6",
                        "n7",
                        "s0",
                        "s1",
                        "s2",
                        "s3",
                        "s4",
                        "s5",
                        "w1",
                        "w_heartfly",
                        "w_heartland",
                        "w_jackpoteffect",
                        "w_lightlinktrigger",
                        "w_respinfeature",
                        "w_respinreset"};
    for (const char* clip : {"fankui", "grand", "jackpot", "jackpot_count", "jackpot_notify", "qipan_lamp", "scatter",
                             "scatter_notify", "wild", "fs_star", "fs_rays", "fs_sweep"})
        specialPicFileList.push_back(fmt::format("spine/{}/spine.png", clip));
    ThemeSpec spec = reels.setUp(kThemeId, {"w", "s", "j"});
    // Set after `setUp`, whose returned spec would otherwise replace this grid.
    spec.grid = {5, 3, 99, 90};
    ThemeModel7::init(spec);
    reels.afterInit();
    reels.effects.scatterAnimations = {.cell = "1", .giant = "33"};
    freeSpinConfig = freeSpinDialogs();
    topBar.lock.minBet = grandBetNow();
}

// Each screen plays its own opening frames, and all three share the closing span. The collect
// screen's 81 frames in 1.35 s run at 60 a second. Only the screen for extra spins sets a time to
// close.
FreeSpinConfig ThemeZezur::freeSpinDialogs() const {
    constexpr FreeSpinFrames::Span kOut = {120, 125};
    return {.gen_path = getPic("csb/"),
            .csb_file = getPic("csb/free_spin"),
            .start = FreeSpinFrames{.in = {0, 63}, .inTime = 1, .out = kOut},
            .more = FreeSpinFrames{.in = {0, 54}, .inTime = 1, .out = kOut, .closeTime = 3},
            .collect = FreeSpinFrames{.in = {0, 81}, .inTime = 1.35, .out = kOut}};
}

Ref<BaseFreespinDialog> ThemeZezur::showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) {
    Ref<BaseFreespinDialog> dialog = ThemeModel7::showFreeSpinDialog(screen, kind);
    // Only the collect screen is decorated, and only if the base delivered a dialog with a collect
    // node.
    if (kind == FreeSpinKind::Collect && dialog && dialog->collectRoot.node) decorateCollect(dialog->collectRoot.node);
    return dialog;
}

// A burst and a ring of rays come up behind the win, and gleams cross it every four seconds.
void ThemeZezur::decorateCollect(Ref<Node> collect) {
    collect->run(act::sequence(act::delay(kCollectRaysAfter), call([this, collect] {
                                   addThemeClip(*this, collect, "fs_star",
                                                {.position = kStarAt, .z = kOverZ, .end = ClipEnd::Hold});
                                   addThemeClip(*this, collect, "fs_rays", {.z = kUnderZ, .end = ClipEnd::Loop});
                               })));
    // Runs beside the sequence above, not after it. Each round adds three gleams, at heights 60, 0
    // and -60, so the first two rounds start at about 1.42 and 5.42 s.
    collect->run(act::sequence(
        act::delay(kCollectSweepsAfter),
        act::forever(act::sequence(call([this, collect] {
                                       for (double y : kSweepRows)
                                           addThemeClip(*this, collect, "fs_sweep", {.position = {0, y}, .z = kOverZ});
                                   }),
                                   act::delay(kSweepEvery)))));
}

void ThemeZezur::initPics() {
    ThemeModel7::initPics();
    // The picture for the key that `updateCellSprite` puts in place of `w` on the giant reel.
    specialPics["bw"] = getPic("i_bw.png");
    specialPics[GiantReel::kBlank] = getPic("nil.png");
}

void ThemeZezur::setControl(ThemeControl& control) {
    ThemeModel7::setControl(control);
    initFrameNodeSelf();
}

// Builds the board in layers: the floor at -1 under the reels, the main scene just below the
// effects, and the top bar on the theme itself. The nodes kept here are the ones `showFeatureLook`
// switches later.
void ThemeZezur::initFrameNodeSelf() {
    quor::fixPos(*spinLayer, {0, -kBoardDrop});
    hideLines = addScreenLayout(*this, spinLayer, "theme_frame/floor", -1)->descendant("hideLines");
    const Ref<Layout> frameNode = addScreenLayout(*this, spinLayer, "theme_frame/MainScene", SpinLayer::kEffectsZ - 1);
    frBg = frameNode->descendant("fr_bg");
    frBg->setVisible(false);
    // One clip serves both sides: the right lamp is the left one turned by 180 degrees.
    for (const auto& [place, turn] : {std::pair{Vec2{150, 226.25}, 0.0}, {Vec2{649.4, 238.1}, 180.0}}) {
        const Ref<Clip> lamp =
            addThemeClip(*this, frameNode, "qipan_lamp",
                         {.position = onScreen(place), .z = kLampZ, .scale = kLampScale, .end = ClipEnd::Loop});
        lamp->setRotation(turn);
        frameLamps.push(lamp);
    }

    // The bar has to be attached first, as the flags and the tip look for their nodes inside it.
    topBar.attach(addScreenLayout(*this, *this, "theme_frame/topBar", kTopBarZ));
    topBar.node->setName("topBar");
    respinGame.flags.attach(topBar.node->descendant("Node_1_Copy"));
    frametip.attach(topBar.node->findDescendant("clickArea"));
}

// The tip is held back when the reply carries free spins.
void ThemeZezur::adjustTheme(Value& reply) {
    ThemeModel7::adjustTheme(reply);
    if (!reply["free_spins"]) frametip.show();
}

// A new cell never starts as `j`. The cash face is worked out from an existing cell, which only
// `updateCellSprite` has, so an ordinary symbol stands in here.
Owned<ReelCell> ThemeZezur::createCellSprite(Symbol key, const CellSlot& slot) {
    return ThemeModel7::createCellSprite(key == "j" ? getNormalKey(slot.col) : key, slot);
}

// `dress` decides what is drawn and whether the cell belongs to the giant reel. A giant `w` is
// drawn as `bw`, while a `w` elsewhere stays as it is. The scale follows the base call, so that
// the base cannot overwrite it.
void ThemeZezur::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    const auto [drawn, giant] = reels.dress(CashCell::faceOf(cell), key, slot, kFillerCashChance);
    ThemeModel7::updateCellSprite(cell, giant && drawn == "w" ? Symbol("bw") : drawn, slot);
    if (giant) cell.setScale(kGiantScale);
}

// A new result may show the big wild again. The effects get the results before the base acts on
// them.
void ThemeZezur::onSpinStop(Value& rets) {
    bigWildShown = false;
    reels.effects.dealRetData(rets, reels.cash);
    ThemeModel7::onSpinStop(rets);
}

void ThemeZezur::onReelStop(int reel) {
    ThemeModel7::onReelStop(reel);
    // Respins stop reels too, but get none of these landing clips.
    if (isRespinning()) return;
    for (CellPos pos : reels.effects.JPNotifyList) {
        if (pos.col != reel) continue;
        addThemeClip(*this, addAnimateNode(retCell(pos), kNotifyZ), "jackpot_notify",
                     {.scale = reels.effects.scaleOn(pos.col)});
        playMusic("w_heartland");
    }
}

void ThemeZezur::runWildAction(CellPos pos, const WinShow& show) {
    stopMusic("w1");
    const bool big = reels.giant.covers(pos.col);
    // The big wild covers several cells, and this method runs for single positions, so the flag
    // lets one clip stand for all of them. Small wilds and skipped shows never reach the exchange
    // and leave the flag alone.
    if (show.stage == WinStage::Skip || (big && std::exchange(bigWildShown, true))) return;
    // The wild's clip reaches past its frame, which cuts it off.
    Owned<Sprite> frame = create<Sprite>(getPic(big ? "f_wb.png" : "f_w.png"));
    frame->setScale(kFrameScale);
    const Ref<ClipStencil> framed = animateNode().add<ClipStencil>(
        {.position = reels.effects.placeOf(pos), .z = kWildZ, .name = "wildFrame"}, std::move(frame));
    // The clip hangs under the stencil, not beside it, which is what cuts it to the frame. It
    // loops only in the show that lasts until the next spin, and otherwise removes itself at its
    // end.
    addThemeClip(*this, framed, "wild",
                 {.scale = reels.effects.scaleOn(pos.col),
                  .animation = big ? "zezur_wild_b" : "zezur_wild_1",
                  .end = show.stage == WinStage::Forever ? ClipEnd::Loop : ClipEnd::Remove});
    playMusic("w1", true);
}

void ThemeZezur::enterFreeSpin() {
    showFeatureLook(true);
    ThemeModel7::enterFreeSpin();
}

void ThemeZezur::hideFreeSpinNode() {
    showFeatureLook(false);
    ThemeModel7::hideFreeSpinNode();
}

// The background of free spins and the ordinary lines and lamps exclude each other, so one flag
// drives both, plain for the first and negated for the others.
void ThemeZezur::showFeatureLook(bool shown) {
    frBg->setVisible(shown);
    hideLines->setVisible(!shown);
    for (const Ref<Node>& lamp : frameLamps)
        lamp->setVisible(!shown);
}

}
