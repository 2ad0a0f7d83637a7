/*
 * Drives a slot machine whose cash symbols can be held for a respin and whose middle reels merge
 * into one giant symbol in free spins. Set-up hangs the frame and the top bar first, since the
 * respin's flags and the tip attach to the bar. Each rolling cell goes through dressSmall or
 * dressGiant, which turn its key into the key to draw and show a worth on it. A finished spin goes
 * through dealRetData, which resets the state that onReelStop counts up and runWildAction uses up.
 * Two builds register under one id.
 */
#include "Themes_free/Zidazedov2/ThemeZidazedov2.h"

#include "Config.h"
#include "UI/Dialog/BaseFreeSpinDialog.h"
#include "Utils/Nodes.h"

#include <algorithm>

namespace casino::zidazedov2 {

namespace {

constexpr double kBoardDrop = 10;
/// These roll by as cash, under the one picture "j".
const SymbolSet kRollingCash = {"j", "j1", "j2", "j3", "j4"};

std::vector<std::string> preloadedPictures() {
    std::vector<std::string> pictures = {"i_j.png", "respinEffects/bg.png", "respinEffects/middle.png"};
    for (const char* clip : {"fankui", "grand", "jackpot", "jackpot_notify", "scatter", "scatter_notify", "thunder",
                             "thunder_notify", "wild/1", "wild/2", "wild/3", "wild/bian"})
        pictures.push_back(fmt::format("spine/{}/spine.png", clip));
    // One enlarged picture for each character, from l_0.png to l_8.png and then l_w.png, l_s.png
    // and l_j.png. The string in initPics lists the same characters and has to change with this
    // one.
    for (char key : std::string_view("012345678wsj"))
        pictures.push_back(fmt::format("l_{}.png", key));
    for (JackpotTier tier : kJackpotTiers)
        pictures.push_back(tierPicture(tier));
    return pictures;
}

}

ThemeZidazedov2::ThemeZidazedov2() : ThemeZidazedov2(Build{}) {}

// The bar takes its minus setting from the parameter, while the grand bets stay a function in
// build_ that is called only in init.
ThemeZidazedov2::ThemeZidazedov2(const Build& build)
    : build_(build),
      topBar(
          *this,
          {.multiples = {.grand = 1000, .major = 100, .minor = 50, .mini = 20},
           .font = "res/ziti1102.fnt",
           .lock = {.tipPosition = {148, 70}, .tipOnFooter = false, .enablesMinus = build.grandButtonEnablesMinus}}) {}

void ThemeZidazedov2::init() {
    up_pic = {"s", "l_s", "l_j"};
    big_pic = {"w", "l_w", "l_0"};
    cellSpriteScale = build_.cellSpriteScale;
    specialPicFileList = preloadedPictures();
    baseMusic = "s4";
    theme_musics_add = {"s8",
                        "s5",
                        "s7",
                        "w_heartfly",
                        "w_expanding",
                        "w_lightning1",
                        "w_lightning2",
                        "w_respinreset",
                        "w_jackpoteffect",
                        "w_respinfeature"};
    // setUp runs before the base init because its result is the argument; afterInit and the copy
    // of duration wait until the base has finished.
    ThemeModel7::init(reels.setUp(40033, {"w", "s", "j", "j1", "j2", "j3", "j4"}));
    respinDuration = duration;
    reels.afterInit();
    topBar.lock.minBet = grandBetNow(build_.newerGrandBets());
}

// The names used here are the keys that createCellSprite and dressGiant give for the giant, such
// as "l_4", so a new giant symbol needs an entry here too.
void ThemeZidazedov2::initPics() {
    ThemeModel7::initPics();
    for (char key : std::string_view("012345678wsj"))
        specialPics[fmt::format("l_{}", key)] = getPic(fmt::format("l_{}.png", key));
    specialPics[GiantReel::kBlank] = getPic("nil.png");
}

void ThemeZidazedov2::setControl(ThemeControl& control) {
    ThemeModel7::setControl(control);
    initFrameNodeSelf();
}

// The four parts hidden here are switched on later: fsPic and fsbg by enterFreeSpin, rsbg and
// rsLine by the respin's intro. The bar is attached before the flags, which look for their node
// inside it.
void ThemeZidazedov2::initFrameNodeSelf() {
    quor::fixPos(*spinLayer, {0, -kBoardDrop});
    fsPic = addScreenLayout(*this, spinLayer, "theme_frame/floor", -1)->descendant("fs");
    const auto frameNode = addScreenLayout(*this, spinLayer, "theme_frame/MainScene", SpinLayer::kEffectsZ - 1);
    fsbg = frameNode->descendant("fs_bg");
    rsbg = frameNode->descendant("rs_bg");
    rsLine = frameNode->add<Layout>({.position = {205, 128.5}, .z = 10}, getPic("theme_frame/rs_line"));
    for (const Ref<Node>& part : {fsPic, fsbg, rsbg, rsLine})
        part->setVisible(false);

    topBar.attach(add<Layout>({.position = onScreen({400, 380}), .scale = kArtScale, .z = 100, .name = "topBar"},
                              getPic("csd/top")));
    respinGame.flags.attach(topBar.node->descendant("Node_1"));
}

// No tip when the reply carries a free spin total. Otherwise it hangs on the bar's click area, so
// the bar must already be attached.
void ThemeZidazedov2::adjustTheme(Value& reply) {
    ThemeModel7::adjustTheme(reply);
    if (reply["free_spin_total"]) return;
    frametip.show();
    frametip.attach(topBar.node->findDescendant("clickArea"));
}

// The track is picked when the 3.5 s are over, not on entry, so a respin or free spins begun
// meanwhile are heard. A respin wins over free spins.
EntryAnswer ThemeZidazedov2::onEnterTheme(Value& reply) {
    if (!reply["free_spins"])
        after(3.5, [this] { playMusic(respinLayer ? "s5" : reels.giant.isEnteredFree ? "s0" : "s4"); });
    return EntryAnswer::GoOn;
}

// On reels under the giant the key passed in is ignored: the centre cell gets an enlarged normal
// symbol and the others stay blank. Elsewhere a cash key gives way to a normal symbol, since a
// worth is only put on in updateCellSprite.
Owned<ReelCell> ThemeZidazedov2::createCellSprite(Symbol key, const CellSlot& slot) {
    if (reels.giant.covers(slot.col)) {
        const bool isCentre = CellPos{slot.col, slot.index} == GiantReel::kCentre;
        key = isCentre ? "l_" + getNormalKey(slot.col).text() : GiantReel::kBlank;
    }
    return ThemeModel7::createCellSprite(kRollingCash.contains(key) ? getNormalKey(slot.col) : key, slot);
}

// The face is hidden first, or a worth from the cell's previous symbol would stay on the new one.
void ThemeZidazedov2::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    CashFace& face = CashCell::faceOf(cell);
    face.hide();
    const bool merged = slot.free && reels.giant.covers(slot.col);
    key = merged ? dressGiant(face, reels.giant.giantFor(key, slot))
                 : dressSmall(face, reels.giant.symbolOf(key), slot.col);
    ThemeModel7::updateCellSprite(cell, key, slot);
}

// A rolling "j3" with a worth is drawn as "j" with that worth on it; without one it turns into a
// normal symbol, so no cash rolls by without a number. A key such as "4" that has no worth comes
// back unchanged.
Symbol ThemeZidazedov2::dressSmall(CashFace& face, Symbol key, int reel) {
    const bool rolls = kRollingCash.contains(key);
    const std::optional<CashWorth> worth = rolls ? reels.cash.rollingWorth() : reels.cash.find(key);
    if (!worth) return rolls ? getNormalKey(reel) : key;
    face.show(*worth);
    return "j";
}

// No symbol gives the blank, "4" gives "l_4", and a cash symbol gives "l_j" with its worth in the
// big style.
Symbol ThemeZidazedov2::dressGiant(CashFace& face, Symbol symbol) {
    if (!symbol) return GiantReel::kBlank;
    const std::optional<CashWorth> worth = reels.cash.find(symbol);
    if (!worth) return "l_" + symbol.text();
    face.show(*worth, true);
    return "l_j";
}

void ThemeZidazedov2::onSpinStop(Value& rets) {
    // First, since the giant then takes the middle reel's keys away.
    dealRetData(rets);
    ThemeModel7::onSpinStop(rets);
}

// One cell can be part of several wins, so a wild is added only if it is not in the list yet.
void ThemeZidazedov2::dealRetData(const Value& rets) {
    wildCountList = {};
    for (CellPos pos : winningCells())
        if (retSymbol(pos) == "w" && !wildCountList.has(pos)) wildCountList.add(pos);

    notifiedReels = 0;
    reels.effects.dealRetData(rets, reels.cash);
}

// The sound follows the number of notified reels, not of cells: with two cells on the first such
// reel and one on the next, it plays rs_1 twice and then rs_2.
void ThemeZidazedov2::onReelStop(int reel) {
    ThemeModel7::onReelStop(reel);
    if (isRespinning() || std::ranges::count(reels.effects.JPNotifyList, reel, &CellPos::col) == 0) return;
    ++notifiedReels;
    for (CellPos pos : reels.effects.JPNotifyList) {
        if (pos.col != reel) continue;
        addThemeClip(*this, addAnimateNode(retCell(pos), 8), "jackpot_notify", {.scale = reels.effects.scaleOn(reel)});
        playMusic(fmt::format("rs_{}", notifiedReels));
    }
}

// Takes the wilds of a reel off the list as it animates them, so a later call for another cell of
// that reel finds no rows and returns. A skipped show returns before that and leaves the list as
// it was.
void ThemeZidazedov2::runWildAction(CellPos pos, const WinShow& show) {
    stopMusic("w1");
    Rows rows = wildCountList.rows(pos.col);
    if (rows.empty() || show.stage == WinStage::Skip) return;
    const ClipEnd end = show.stage == WinStage::Forever ? ClipEnd::Loop : ClipEnd::Remove;
    const bool big = reels.giant.covers(pos.col);
    // The giant lies over reels 2 to 4, so all three are cleared and it is animated once.
    for (int reel : big ? range(2, 4) : range(pos.col, pos.col))
        wildCountList.clear(reel);

    // Two wilds in rows 1 and 3 differ by 2 and cannot grow into one. This cell plays alone and
    // the other goes back on the list for its own call. Rows 1 and 2, or all three, go to
    // expandWilds.
    const bool apart = rows.size() == 2 && std::abs(rows[1] - rows[2]) > 1;
    if (!big && rows.size() > 1 && !apart) return expandWilds(pos.col, rows, end);
    if (!big && apart) wildCountList.add({pos.col, rows[1] == pos.row ? rows[2] : rows[1]});
    addThemeClip(*this, animateNode(), "wild/1",
                 {.position = reels.effects.placeOf(pos), .scale = reels.effects.scaleOn(pos.col), .end = end});
    playMusic("w1");
}

// Wilds in rows 2 and 3 are centred on row 2.5, and the clip is stretched to 2 / row of its
// height. After half a second "wild/2" takes over at the same place; the number of wilds picks the
// clip.
void ThemeZidazedov2::expandWilds(int reel, const Rows& rows, ClipEnd end) {
    const auto [lowest, highest] = std::ranges::minmax(rows);
    const Vec2 middle = getCellPos((lowest + highest) / 2.0, reel);
    addThemeClip(*this, animateNode(), "wild/bian", {.position = middle, .z = 2})
        ->setScaleY(kArtScale * rows.size() / row);
    playMusic("w_expanding");
    // On a node of its own, so that the next spin takes the wait away with the other reels.effects.
    animateNode().add<Node>()->after(0.5, [this, middle, end, cells = rows.size()] {
        addThemeClip(*this, animateNode(), fmt::format("wild/{}", cells), {.position = middle, .end = end});
        playMusic("w1");
    });
}

void ThemeZidazedov2::enterFreeSpin() {
    fsbg->setVisible(true);
    fsPic->setVisible(true);
    ThemeModel7::enterFreeSpin();
}

void ThemeZidazedov2::hideFreeSpinNode() {
    fsbg->setVisible(false);
    fsPic->setVisible(false);
    ThemeModel7::hideFreeSpinNode();
}

// The base may give no dialog. The loop waits until the timeline has come to kLight.first, so that
// the entry plays through once.
Ref<BaseFreespinDialog> ThemeZidazedov2::showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) {
    Ref<BaseFreespinDialog> dialog = ThemeModel7::showFreeSpinDialog(screen, kind);
    if (dialog)
        dialog->after(LayoutNode::frameSeconds(kLight.first),
                      [dialog] { dialog->loopTimeLine(kLight.first, kLight.last); });
    return dialog;
}

/// The same machine on a pack whose symbols are half the size.
class ThemeZidazedov2_Amazon final : public ThemeZidazedov2 {
public:
    // Twice the default 0.3125, so that the smaller pictures come out at the same size on the
    // reels.
    ThemeZidazedov2_Amazon()
        : ThemeZidazedov2(
              {.cellSpriteScale = 0.625, .newerGrandBets = firstGrandBets, .grandButtonEnablesMinus = false}) {}
};

// The id is also handed to reels.setUp in init, and the two must agree. The second entry carries
// quor::isAmazon as its condition.
const RegisterTheme<ThemeZidazedov2> registered{40033};
const RegisterTheme<ThemeZidazedov2_Amazon> registeredForAmazon{40033, quor::isAmazon};

}
