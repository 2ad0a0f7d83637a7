/*
 * Sets up a slot of five reels and three rows, draws its coins and wilds, and switches the board
 * between the base game and free spins. While the reels turn, updateCellSprite decides what each
 * cell shows from the pick record and the cash worths. When they stop, dealRetData gathers the
 * winning wilds by reel, and runWildAction uses up that list as the wins are shown. The free-spin
 * step opens the pick dialog, which sets isEnteredFree; hideFreeSpinNode clears it again. That
 * flag governs filler wilds, coins, scatter hints and the background.
 */
#include "Themes_free/RezerudAzod/ThemeRezerudAzod.h"

#include "Controllers/Quests/EventControl27.h"
#include "Themes_free/RezerudAzod/RezerudAzodFreeGame.h"
#include "Themes_free/features/GiantReel.h"
#include "Utils/Nodes.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "shell/Files.h"

namespace casino::rezerud_azod {

namespace {

constexpr double kBoardDrop = 8;
constexpr int kTopBarZ = 1, kWildZ = 2;
constexpr double kExpandingFirst = 0.5;
constexpr std::string_view kQuestMarker = "act_wr/spine/grand_marker/spine";
constexpr int kQuestMarkerZ = 60;
constexpr double kQuestMarkerScale = 0.98;
/// Wild levels of the pick, and of five filler cells in free spins how many turn wild at each.
constexpr int kDefaultWildChance = 2;
constexpr std::pair<int, int> kWildChances[] = {{5, 1}, {6, 2}, {7, 4}};

const RegisterTheme<ThemeRezerudAzod> registered{kThemeId};

// These four keys have no look of their own: initPics gives them one picture, and the cell code
// treats them as "j".
bool isTag(Symbol key) {
    return key == "j1" || key == "j2" || key == "j3" || key == "j4";
}

}

void ThemeRezerudAzod::init() {
    up_pic = {"s"};
    big_pic = {"w"};
    specials_pic = {"s"};
    specials_rate = {{"s", 50}};
    addStack("w", 3);
    addStack("j", 3);
    addCenter = 3;
    specialItemConfig = {{"s", {.minCnt = 3}}};
    cellSpriteScale = kSymbolScale;
    theme_musics_add = {"s9",
                        "s8",
                        "s5",
                        "w_fly",
                        "s4",
                        "w_expanding",
                        "w_moonland",
                        "w_jackpoteffect",
                        "w_respinreset",
                        "w_respinnumber",
                        "w_up",
                        "w_skull"};
    for (const char* clip : {"expanding", "fankui", "grand", "jackpot", "jackpot_notify", "scatter", "scatter_notify",
                             "select", "tou", "wild"})
        specialPicFileList.push_back(fmt::format("spine/{}/spine.png", clip));
    baseMusic = "s4";
    baseMusicDelay = 4;
    showsFastSpeed = true;
    blinksScatters = false;
    ThemeModel7::init({.id = kThemeId,
                       .count = 9,
                       .lines = 50,
                       .grid = {5, 3, 109, 100},
                       .frameOffset = {49, 36},
                       .specialKeys = {"w", "s", "j"},
                       .lineTable = GiantReel::lineTable(),
                       .paytablePages = 4});
    roundLightIndex = 7;
    reelStopDur = 0.04;
    openNewScatterEffect();
    // Times go with frames at 60 a second: 105 frames take 1.75 s, and 44 take 0.733 s, for which
    // 0.75 is allowed. Both dialogs use the same layout as the pick, which also closes on frames
    // 180 to 188, so a change to that timeline touches all three.
    const FreeSpinFrames more{.in = {0, 44}, .inTime = 0.75, .out = {180, 188}, .closeTime = 3};
    const FreeSpinFrames collect{.in = {0, 105}, .inTime = 1.75, .out = {180, 188}};
    freeSpinConfig = {
        .gen_path = getPic("Dialogs/"), .csb_file = getPic("Dialogs/free_spin"), .more = more, .collect = collect};
    topBar.lock.minBet = grandBetNow();
    // Until the server has sent a pool, the meters stay empty.
    topBar.pools.waitsForPool = true;
    defineStep("theme_free_spin_game", [this](Value& rets) { theme_free_spin_game(rets); });
}

void ThemeRezerudAzod::initPics() {
    ThemeModel7::initPics();
    for (const char* tag : {"j1", "j2", "j3", "j4"})
        specialPics[tag] = getPic("i_j.png");
}

void ThemeRezerudAzod::setControl(ThemeControl& control) {
    ThemeModel7::setControl(control);
    initFrameNodeSelf();
}

void ThemeRezerudAzod::initFrameNodeSelf() {
    quor::fixPos(*spinLayer, {0, -kBoardDrop});
    // Row 2 of reel 3 is the middle of the board. Respin swaps this sprite's picture and puts it
    // back in close.
    floorBg = spinLayer->add<Sprite>({.position = getCellPos(2, 3), .scale = kArtScale, .z = -1},
                                     getPic("theme_frame/floor.png"));
    frameNode = addScreenLayout(*this, spinLayer, "theme_frame/MainScene", SpinLayer::kEffectsZ - 1);
    showbg(1);

    const bool inQuestRoom = EventControl27::getInstance().isActTheme(themeid);
    // In the quest's room the grand plays for twice the bet.
    if (inQuestRoom) topBar.pools.setMultiples({2000, 500, 100, 20});
    // The top bar has to be attached before the marker, the flags and the tip, since all three
    // look up nodes inside it.
    topBar.attach(addScreenLayout(*this, *this, "Dialogs/top", kTopBarZ));
    topBar.node->setName("topBar");
    if (inQuestRoom) addQuestMarker();
    respinGame.flags.attach(topBar.node->descendant("Node_1"));
    frametip.attach(topBar.node->findDescendant("clickArea"));
}

// The quest's own pack may not have come yet; the room plays without its marker then.
void ThemeRezerudAzod::addQuestMarker() {
    if (!files().exists(std::string(kQuestMarker) + ".json")) return;
    // The marker hangs on the top bar and not on the button, so the button's world position is
    // turned into the bar's coordinates and then moved 55 to the right.
    const Ref<Node> button = topBar.node->descendant("button");
    const Ref<Clip> marker =
        addSpineAnimation(topBar.node, {.path = std::string(kQuestMarker),
                                        .animation = "animation2",
                                        .position = topBar.node->toLocal(button->worldPosition()) + Vec2{55, 0},
                                        .z = kQuestMarkerZ,
                                        .scale = kQuestMarkerScale,
                                        .keep = true,
                                        .loop = true});
    marker->setName("grand_marker");
}

// Index 1 shows the base background and 2 the free-spin one; another value would hide both.
void ThemeRezerudAzod::showbg(int index) {
    frameNode->descendant("bg")->setVisible(index == 1);
    frameNode->descendant("fs_bg")->setVisible(index == 2);
}

void ThemeRezerudAzod::adjustTheme(Value& reply) {
    ThemeModel7::adjustTheme(reply);
    // The tip is held back when the reply or the controller says that free spins are under way.
    if (!reply.has("free_spin_total") && !ctl->freewin) frametip.show();
}

EntryAnswer ThemeRezerudAzod::onEnterTheme(Value& reply) {
    const EntryAnswer answer = ThemeModel7::onEnterTheme(reply);
    // The owed spin is the one the pick dialog records in owesSpin for a respin. It is looked at
    // after the base class has dealt with the entry, and the answer is returned as the base gave
    // it.
    pick.playOwedSpin(reply);
    return answer;
}

// Cells have to be CashCells, because updateCellSprite asks each one for its cash face.
Owned<ReelCell> ThemeRezerudAzod::makeCell() {
    return create<CashCell>(*this, kCashStyle);
}

Owned<ReelCell> ThemeRezerudAzod::createCellSprite(Symbol key, const CellSlot& slot) {
    // A coin needs a worth to show, and that is set only in updateCellSprite, so a new cell starts
    // with one of the reel's normal symbols instead.
    if (key == "j" || isTag(key)) key = getNormalKey(slot.col);
    return ThemeModel7::createCellSprite(key, slot);
}

int ThemeRezerudAzod::wildChance() const {
    // Entry 2 of the result is the wild level. When it is absent the level reads as 0, matches no
    // row and gives the default of 2 in 5.
    const int level = pick.select_resault.valueOr(2, 0);
    for (const auto& [each, chance] : kWildChances)
        if (each == level) return chance;
    return kDefaultWildChance;
}

void ThemeRezerudAzod::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    CashFace& face = CashCell::faceOf(cell);
    // The face is hidden first because a cell is drawn again with new keys, and the amount of an
    // earlier coin would otherwise stay on a plain symbol.
    face.hide();
    // Only filler cells may turn wild; a result cell must show what the server sent. At level 7 a
    // draw of 1 to 4 out of 5 makes a wild, or 80% of fillers, while level 5 gives 20%.
    if (pick.isEnteredFree && !slot.isResult() && key != "w" && rng().between(1, 5) <= wildChance()) key = "w";
    if (isTag(key)) key = "j";
    // This comes after the tags have become "j", so in free spins they turn into normal symbols
    // too.
    if (pick.isEnteredFree && key == "j") key = getNormalKey(slot.col);
    if (key == "j") {
        // A plain "j" carries no amount, so it borrows a rolling worth; with none to be had the
        // cell falls back to a normal symbol, not a blank coin. A key that cash.find knows brings
        // its own worth and is then drawn as "j".
        const std::optional<CashWorth> worth = cash.rollingWorth();
        worth ? face.show(*worth) : void();
        if (!worth) key = getNormalKey(slot.col);
    } else if (const std::optional<CashWorth> worth = cash.find(key)) {
        face.show(*worth);
        key = "j";
    }
    ThemeModel7::updateCellSprite(cell, key, slot);
}

void ThemeRezerudAzod::onSpinStop(Value& rets) {
    ThemeModel7::onSpinStop(rets);
    dealRetData(rets);
}

void ThemeRezerudAzod::dealRetData(const Value& rets) {
    // Without this, wilds of the previous spin would join those of the new one.
    wildCountList.clear();
    for (const Value& place : rets["win_pos_list"]) {
        const CellPos pos{place[1].asInt(), place[2].asInt()};
        if (retSymbol(pos) == "w") wildCountList[pos.col].push(pos.row);
    }
    for (auto& [reel, rows] : wildCountList)
        std::ranges::sort(rows);
}

// A scatter's hint plays once and stays until the animations are cleared; in free spins there is none.
// In free spins a held-back reel waits the controller's own second, with no effect and no loop.
std::optional<double> ThemeRezerudAzod::getReelStopDelay(int reel, bool speedUp, bool fastStopped) {
    if (speedUp && !fastStopped && inFreeSpins()) return std::nullopt;
    return ThemeModel7::getReelStopDelay(reel, speedUp, fastStopped);
}

HideSelf ThemeRezerudAzod::playTheItemNotifyEffect(Symbol, CellPos pos, ItemState) {
    if (!pick.isEnteredFree) {
        addThemeClip(*this, animateNode(), "scatter_notify", {.position = getCellPos(pos), .end = ClipEnd::Hold});
        return HideSelf();
    }
    for (int note : range(1, col))
        stopMusic(fmt::format("n5-{}", note));
    return HideSelf();
}

ItemAnimation ThemeRezerudAzod::getItemAnimate(Symbol key, CellPos, const WinShow& show) {
    return show.cycling ? getSingleItemAnimate() : getItemAnimate_4(key);
}

// The winning wilds of a reel play as one shape where they touch.
void ThemeRezerudAzod::runWildAction(CellPos pos, const WinShow& show) {
    stopMusic("w1");
    // This runs for one winning cell at a time. The first wild of a joined group draws the whole
    // shape and empties the reel's list, so the calls for the others find no rows and return.
    // Cycling and skipped shows leave the list as it is.
    List<int>& rows = wildCountList[pos.col];
    if (rows.empty() || show.cycling || show.stage == WinStage::Skip) return;
    double row = pos.row, frame = 0;
    std::string_view animation = "wild1";
    if (rows.size() == 3) {
        row = 2, frame = 1, animation = "wild3";
        rows.clear();
    } else if (rows.size() == 2 && rows[2] - rows[1] == 1) {
        // Rows 1 and 2 give a centre of 1.5, halfway between the cells, and two thirds of the
        // three-row expanding art.
        row = (rows[1] + rows[2]) / 2.0, frame = 2 / 3.0, animation = "wild2";
        rows.clear();
    } else if (rows.size() == 2) {
        // Rows 1 and 3 don't touch, so each plays alone: only the current row is taken out, and
        // the other stays for its own call.
        rows.removeIf([&](int each) { return each == pos.row; });
    } else {
        rows.clear();
    }
    const Vec2 place = getCellPos(row, pos.col);
    const ClipEnd end = show.stage == WinStage::Forever ? ClipEnd::Loop : ClipEnd::Remove;
    // Everything is captured by value since the clip may start 0.5 s later, after this method has
    // returned. The animation name is a view of a literal, which stays valid.
    const auto playWild = [this, place, animation, end] {
        addThemeClip(*this, animateNode(), "wild",
                     {.position = place, .z = kWildZ, .animation = animation, .end = end});
        playMusic("w1", true);
    };
    // A single wild has nothing to expand and plays at once. A joined one starts under the
    // expanding clip, which lies one z higher.
    if (frame == 0) return playWild();
    const Ref<Clip> expanding = addThemeClip(*this, animateNode(), "expanding", {.position = place, .z = kWildZ + 1});
    expanding->setScaleY(kArtScale * frame);
    playMusic("w_expanding", true);
    after(kExpandingFirst, playWild);
}

void ThemeRezerudAzod::theme_free_spin_game(Value& rets) {
    // The step ends only when the dialog runs its callback, which calls handOn; a path through the
    // dialog that never ran it would leave the spin waiting.
    pick.startPick(rets, call([this] { create<RezerudAzodFreeGame>(*this, call([this] { handOn(); }))->show(); }));
}

void ThemeRezerudAzod::hideFreeSpinNode() {
    // Clearing the flag stops the extra wilds, brings coins back to the reels and lets the next
    // pick switch the background again.
    pick.isEnteredFree = false;
    showbg(1);
    ThemeModel7::hideFreeSpinNode();
}

}
