/*
 * Runs a slot machine of five reels and three rows: it fills the reels, dresses the cells, plays
 * wins and leaves the bonuses to DavodPlay. init sets the numbers, setControl builds the frame and
 * then the mid bar, and onEnterTheme hands the reply to play. DavodPlay passes events on to the
 * MidBar: a result fixes the share per column, and the stopping reels then spend it. Symbol keys
 * tie the parts together, since strips, cells and win clips tell plain symbols, eggs and
 * multipliers apart by key.
 */
#include "Themes_free/DavodOvovora/ThemeDavodOvovora.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeRegistry.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Dialog/BaseFreeSpinDialog.h"
#include "UI/Slot/FooterClassic.h"
#include "Utils/Nodes.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "engine/Label.h"
#include "engine/layout/Clip.h"

namespace casino::davod_ovovora {

namespace {

using enum JackpotTier;

constexpr int kReels = 5, kRows = 3;
constexpr Grid kGrid{.col = kReels, .row = kRows, .cellw = 108, .cellh = 78.125};
constexpr double kCellScale = 0.3125;
constexpr double kBoardDrop = 36;
// Reels count from 1, so the doors stand on the middle reel and the badge on the last.
constexpr int kDoorReel = 3, kWildBadgeReel = 5;
constexpr int kLastPlain = 8;

constexpr double kDoorHold = 0.5;
constexpr Coins kCollectFullUpTo = 10'000'000'000;
constexpr double kScatterCelebration = 2.9;
constexpr double kFastFrameTime = 1;

// The order matters: DavodPlay registers this table with first key 9, so a value put in the middle
// shifts the keys after it.
const List<CashWorth> kWorths = {1, 2, 3, 4, 5, 10, 15, 20, 50, 100, Mini, Minor, Major};
constexpr int kFirstWildMultiplier = 31;
const List<int> kWildMultiples = {2, 3, 5, 8, 10, 15, 20, 25, 30, 40, 50, 75, 100};

// Each entry gives one row per reel, counted from 0, unlike cell positions, which start at 1: {1,
// 1, 1, 1, 1} is the middle row. The 25 entries have to agree with the line count given in init.
PayLines lineTable() {
    return {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2},
            {1, 0, 0, 0, 1}, {1, 2, 2, 2, 1}, {0, 0, 1, 2, 2}, {2, 2, 1, 0, 0}, {1, 2, 1, 0, 1},
            {1, 0, 1, 2, 1}, {0, 1, 1, 1, 0}, {2, 1, 1, 1, 2}, {0, 1, 0, 1, 0}, {2, 1, 2, 1, 2},
            {1, 1, 0, 1, 1}, {1, 1, 2, 1, 1}, {0, 0, 2, 0, 0}, {2, 2, 0, 2, 2}, {0, 2, 2, 2, 0},
            {2, 0, 0, 0, 2}, {1, 2, 0, 2, 1}, {1, 0, 2, 0, 1}, {0, 2, 0, 2, 0}, {2, 0, 2, 0, 2}};
}

/// Strips drawn once from a fixed seed, so that every device rolls the same reels: plain symbols in runs, wilds in
/// runs of six to eight, scatters in runs of eight, and single eggs worth 1 to 50 bets.
SymbolList strip(int reel, bool free, bool door) {
    if (door && reel == kDoorReel) return {"w", "w", "w", "w"};
    // The extras 0, 5, 11 and 16 stay below the step of 17 between reels, so no two combinations
    // of reel, free and door share a seed.
    unsigned state = 40051u * 131u + static_cast<unsigned>(reel) * 17u + (free ? 5u : 0u) + (door ? 11u : 0u);
    const auto draw = [&state](int below) {
        // Unsigned arithmetic wraps by definition, so the sequence is the same on every platform.
        // The result comes from the upper bits because the low bits of such a generator repeat
        // quickly.
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<unsigned>(below));
    };
    SymbolList out;
    // Runs are pushed whole, so a strip can pass its mark: a run of 8 begun at 399 ends at 407.
    while (out.size() < (door ? 200 : 400)) {
        // Out of 20, 13 outcomes start a plain run, 2 a wild run, 1 a scatter run and 4 a single
        // egg. Door strips make no draw here and hold plain symbols only. One draw more or fewer
        // changes everything that follows it on the strip.
        const int kind = door ? 0 : draw(20);
        if (kind < 13) {
            const Symbol plain = 1 + draw(8);
            for (int run = 1 + draw(door ? 3 : 8); run > 0; --run)
                out.push(plain);
        } else if (kind < 15) {
            for (int run = 6 + draw(3); run > 0; --run)
                out.push("w");
        } else if (kind < 16) {
            for (int run = 8; run > 0; --run)
                out.push("s");
        } else {
            out.push(9 + draw(12));
        }
    }
    return out;
}

/// The multiplier of a wild-multiplier key; absent for any other key.
std::optional<int> parseWildKey(Symbol key) {
    // Named keys such as "w" and "j" carry no number, so this test has to come before number().
    if (!key.isNumber()) return std::nullopt;
    // The list is read from index 1: key 31 gives index 1 and X2, key 43 gives index 13 and X100.
    // Keys on either side of that span are refused.
    const int index = key.number() - kFirstWildMultiplier + 1;
    if (index < 1 || index > kWildMultiples.size()) return std::nullopt;
    return kWildMultiples[index];
}

// Keys 0 to 8. Named symbols, eggs (from 9) and wild multipliers (from 31) fall outside.
bool isPlain(Symbol key) {
    return key.isNumber() && key.number() >= 0 && key.number() <= kLastPlain;
}

/// Over its symbol: the egg's worth, the wild badge of reel 5 and the multiplier of a door wild.
class DavodCell final : public ReelCell {
public:
    explicit DavodCell(Theme& theme) {
        face = add<CashFace>({.z = 10}, theme, kCashStyle);
        wildBadge = add<Sprite>({.position = {0, -24}, .scale = kCellScale, .z = 9}, theme.getPic("i_jw.png"));
        multiple = add<Label>({.position = {0, 21.25}, .scale = 0.29, .z = 10}, "", Font{theme.getPic("multiple.fnt")});
        hideTags();
    }

    // updateCellSprite calls this before anything else, because a cell is dressed again for other
    // symbols and would keep the tags of the last one.
    void hideTags() {
        face->hide();
        wildBadge->setVisible(false);
        multiple->setVisible(false);
    }

    /// A multiplier shows "X" and it; none shows the wild badge.
    void showWildLabel(std::optional<int> multiplier) {
        // Neither branch hides the other's tag, so hideTags has to run first.
        if (!multiplier) return wildBadge->setVisible(true);
        multiple->setText(fmt::format("X{}", *multiplier));
        multiple->setVisible(true);
    }

    Ref<CashFace> face;
    Ref<Sprite> wildBadge;
    Ref<Label> multiple;
};

const RegisterTheme<ThemeDavodOvovora> registered{kThemeId};

}

// The play.

namespace {

MapMachineLook playLook() {
    // lastStep follows kStops, so the play and the map agree on where the path ends.
    return {.doorHold = kDoorHold,
            .lastStep = kStops,
            .fliesAfterLastReel = false,
            .holdsAdd = false,
            .bonusHoldsMusic = false,
            .backgrounds = {{"bg", "normal"}, {"frbg", "freespin"}},
            .topBarZ = 50,
            .bonusMusic = {}};
}

}

DavodPlay::DavodPlay(ThemeDavodOvovora& owner, MidBar& bar)
    : MapMachine(owner, {{.firstKey = 9, .worths = kWorths}},
                 {.multiples = {.grand = 1000, .major = 100, .minor = 10, .mini = 5},
                  .font = "roll_sprites/roll.fnt",
                  .panelHeight = 50,
                  .fontSize = 31,
                  .fontScale = 0.55,
                  .drop = 9,
                  .lock = {.unlockSound = "w_playgrand"}},
                 playLook()),
      slot_(owner), bar_(bar) {}

void DavodPlay::closeMap() {
    bar_.closeForSpin();
}

void DavodPlay::allowMap(bool allowed) {
    bar_.isCanShow = allowed;
}

void DavodPlay::onBarShown(bool shown) {
    bar_.setVisible(shown);
}

// A door on each row of the middle reel, closed.
void DavodPlay::makeDoors() {
    // The doors go into the parent of the animation layer, one depth above it, so they cover the
    // clips that play there.
    Node& layer = slot_.animateNode();
    for (int place : range(1, kRows)) {
        const Ref<Clip> door = addThemeClip(slot_, layer.parent(), "door",
                                            {.position = slot_.getCellPos({kDoorReel, place}),
                                             .z = layer.zOrder() + 1,
                                             .animation = "animation2",
                                             .end = ClipEnd::Hold});
        door->setName("door");
        // Registering the door is what lets playDoors find it later through doors().
        addDoor(door);
    }
}

void DavodPlay::playDoors(std::string_view animation) {
    // A registered node that is not a clip is passed over.
    for (const Ref<Node>& door : doors())
        if (const Ref<Clip> clip = door.as<Clip>()) clip->play(animation);
}

// "animation2" is the closed pose, the one makeDoors starts with; "animation1" opens.
void DavodPlay::closeDoors() {
    playDoors("animation2");
}

void DavodPlay::openDoors() {
    playDoors("animation1");
}

// In free spins the eggs light but stay, and the bar, hidden then, stays as it is.
void DavodPlay::onCoinReel(int reel, bool landed) {
    // The share spent here is the one that onResult worked out, so the result has to arrive before
    // its reels stop.
    if (landed) bar_.collectJackpotAnimation(reel, !slot_.inFreeSpins(), coinCells());
}

void DavodPlay::onFreeSpinsShown(bool) {
    slot_.switchFloor(true);
}

void DavodPlay::onFreeSpinsHidden() {
    slot_.switchFloor(false);
}

void DavodPlay::onResult(const Value& rets) {
    // Passes on the egg cells of this result, from which the bar counts its collecting columns.
    bar_.dealRetData(rets, coinCells());
}

void DavodPlay::enterTheme(Value& reply) {
    // Taken before onEnterTheme, which gets the reply by mutable reference and may change it.
    // enterProgress then still knows that the entry came with a bonus.
    enteredBonus_ = reply["bonus_game"];
    onEnterTheme(reply);
    // Cleared so that a later enterProgress goes by its own reply alone.
    enteredBonus_ = {};
}

// A full bar stays full while its bonus is still to come, door free spins included.
void DavodPlay::enterProgress(const Value& reply) {
    if (!enteredBonus_ || reply["bonus_game"]) return bar_.enter(reply);
    // The bonus goes into a clone, so the caller's reply stays as it was. MidBar::enter tests only
    // whether bonus_game is there, and then keeps a full bar instead of emptying it.
    Value seen = reply.clone();
    seen.set("bonus_game", enteredBonus_);
    bar_.enter(seen);
}

double DavodPlay::advanceMap() {
    // Gives 10 s for a move, or 0 while no stop has been reached.
    return bar_.toNextLevel();
}

void DavodPlay::resetMap() {
    bar_.resetMap();
}

void DavodPlay::resetBar() {
    bar_.resetLoadingBar();
}

// The machine.

ThemeDavodOvovora::ThemeDavodOvovora()
    : MapTheme({.fastFrameClip = "scatter_speed", .fastFrameTime = kFastFrameTime}) {}

// The fields set before ThemeModel7::init are in place when it runs; the effect scales and the
// free spin pages are filled in after it.
void ThemeDavodOvovora::init() {
    isNewBonusGame = true;
    featurelines = 75;
    up_pic = specials_pic = {"s"};
    big_pic = {"w"};
    specialItemConfig = {{"s", {.minCnt = 9, .colSet = {3, 3, 3, 3, 3}}}};
    cellSpriteScale = kCellScale;
    oneScatterAReelAtFirst = showsFastSpeed = true;
    bgm = {"bgm_respin"};
    theme_musics_add = {"jackpot_dialog",
                        "n1",
                        "n6",
                        "n7",
                        "s1",
                        "s2",
                        "s3",
                        "w1",
                        "w_bonusclick",
                        "w_bonusnumberup",
                        "w_cashreset",
                        "w_cashrespin",
                        "w_collect",
                        "w_dooropen",
                        "w_fstimes",
                        "w_gameover",
                        "w_lightlink",
                        "w_lightlinktrigger",
                        "w_lightninglink",
                        "w_maphighlight",
                        "w_playgrand",
                        "w_progressiveend",
                        "w_winner",
                        "w_winnerranch"};
    for (int id = 22; id <= 29; ++id)
        specialPicFileList.push_back(fmt::format("classicItem/{}.png", id));
    // These names are the ones given to addThemeClip here, in the mid bar and in the respin, so
    // "coin_fly" becomes spine/coin_fly/spine.png. A renamed clip has to be renamed here as well.
    for (std::string_view clip :
         {"symbol",    "symbolK",    "wild",         "scatter",     "scatter_notify",  "scatter_speed",
          "hold",      "coin_light", "coin_fly",     "coin_arrive", "jackpot_collect", "jackpot_end",
          "bar_sweep", "bar_full",   "map_building", "map_star",    "map_line",        "map_label",
          "map_beam",  "door",       "egg_shine",    "ladder_fire", "Winner",          "shangsheng_zuiding",
          "fankui"})
        specialPicFileList.push_back(fmt::format("spine/{}/spine.png", clip));
    ThemeModel7::init({.id = kThemeId,
                       .count = 9,
                       .lines = 25,
                       .grid = kGrid,
                       .frameOffset = {49, 36},
                       .specialKeys = {"w", "s", "j"},
                       .lineTable = lineTable(),
                       .paytablePages = 6});
    // Taken from the grid, so the effects follow a change of cell size. The axes differ: about
    // 0.95 across and 0.71 up.
    speedUpScaleX = notifyScaleX = kGrid.cellw / 114;
    speedUpScaleY = notifyScaleY = kGrid.cellh / 110;
    reelStopDur = 0.04;
    openNewScatterEffect();
    play.normalFreeSpinConfig = {
        .gen_path = getPic("bonus_game/"),
        .csb_file = getPic("bonus_game/freespin"),
        .start = FreeSpinFrames{.in = {0, 85}, .inTime = 1.5, .out = {160, 165}, .outTime = 0.2},
        .more = FreeSpinFrames{.in = {0, 63}, .inTime = 1, .out = {160, 165}, .outTime = 0.2, .closeTime = 3},
        .collect = FreeSpinFrames{.in = {0, 112}, .inTime = 1.8, .out = {160, 165}, .outTime = 0.2}};
    // The door free spins have pages for start and collect but none for more spins.
    play.specialFreeSpinConfig = {
        .gen_path = getPic("bonus_game/"),
        .csb_file = getPic("bonus_game/doorFreespin"),
        .start = FreeSpinFrames{.in = {0, 85}, .inTime = 1.5, .out = {160, 165}, .outTime = 0.2},
        .collect = FreeSpinFrames{.in = {0, 91}, .inTime = 1.5, .out = {160, 165}, .outTime = 0.2}};
    // Ordinary free spins are the starting choice.
    freeSpinConfig = play.normalFreeSpinConfig;
    play.topBar.lock.minBet = grandBetNow();
}

void ThemeDavodOvovora::setControl(ThemeControl& control) {
    // The base goes first, because initFrameNodeSelf uses spinLayer straight away.
    ThemeModel7::setControl(control);
    initFrameNodeSelf();
    initMidBar();
}

void ThemeDavodOvovora::initMidBar() {
    midBar.build();
}

void ThemeDavodOvovora::initFrameNodeSelf() {
    // The floors and the frame are added to spinLayer, so they drop with the board; the top bar
    // hangs on the theme and stays.
    quor::fixPos(*spinLayer, {0, -kBoardDrop});
    floorNode = addScreenLayout(*this, spinLayer, "theme_frame/floor", -1);
    freeFloorNode = addScreenLayout(*this, spinLayer, "theme_frame/floor_free", -1);
    const Ref<Layout> frame = addScreenLayout(*this, spinLayer, "theme_frame/MainScene", SpinLayer::kEffectsZ - 1);
    if (const Ref<Node> hidden = frame->findDescendant("ProjectNode_1")) hidden->setVisible(false);
    // Both floors share one depth, so one has to be hidden. This comes after they are made, as
    // switchFloor skips a floor that does not exist yet.
    switchFloor(false);
    play.buildFrame(frame, addScreenLayout(*this, *this, "theme_frame/topBar", play.settings().topBarZ));
    play.freeSpinCounter.attach(play.topBar.node->descendant("Node_freespin"), "tb_shuzi", "tb_s");
    play.respinCounter.attach(play.topBar.node->descendant("Node_respin"), "tb_shuzi2", "cj_s_Copy");
}

void ThemeDavodOvovora::switchFloor(bool free) {
    if (floorNode) floorNode->setVisible(!free);
    if (freeFloorNode) freeFloorNode->setVisible(free);
}

SymbolList ThemeDavodOvovora::reelStrip(int reel, bool free, bool door) const {
    return strip(reel, free, door);
}

EntryAnswer ThemeDavodOvovora::onEnterTheme(Value& reply) {
    // The base takes the reply before the play does, and both may change it.
    ThemeModel7::onEnterTheme(reply);
    play.enterTheme(reply);
    return EntryAnswer::GoOn;
}

// Cells.

Owned<ReelCell> ThemeDavodOvovora::makeCell() {
    return create<DavodCell>(*this);
}

void ThemeDavodOvovora::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    auto& tags = static_cast<DavodCell&>(cell);
    tags.hideTags();
    if (const std::optional<CashWorth> worth = play.cashValues.find(key)) {
        // The worth is drawn by the face, so eggs of different worth share the picture "j".
        tags.face->show(*worth);
        key = "j";
    }
    // The badge goes by reel, whatever the symbol, and door free spins leave it out.
    if (slot.free && slot.col == kWildBadgeReel && !inDoorFreeSpins()) tags.showWildLabel(std::nullopt);
    // Key 33 on the middle reel shows "X5" over the plain wild picture.
    if (inDoorFreeSpins() && slot.col == kDoorReel)
        if (const std::optional<int> multiple = parseWildKey(key)) {
            tags.showWildLabel(multiple);
            key = "w";
        }
    // The base gets the replaced key, so it looks for "j" or "w" and not for a number. The dimming
    // follows and uses the same key.
    ThemeModel7::updateCellSprite(cell, key, slot);
    dimOutsideCash(cell, key);
}

void ThemeDavodOvovora::showAllItem(bool drawing) {
    // With drawing false the base brings back the whole board. Otherwise only plain symbols
    // return, and wilds, scatters and eggs hidden behind their clips stay hidden.
    if (!drawing) return ThemeModel7::showAllItem();
    for (const auto& column : spinLayer->spins)
        for (int place : range(1, row + 2)) {
            const Ref<ReelCell> cell = column->getRetCell(place);
            if (!isPlain(cell->key)) continue;
            cell->sprite->setVisible(true);
            cell->sprite->setOpacity(255);
        }
}

void ThemeDavodOvovora::onSpinStart() {
    ThemeModel7::onSpinStart();
    // Forgets which cells have a looping clip, so the next win can give them one again.
    playSymbolList.clear();
}

// Wins.

ItemAnimation ThemeDavodOvovora::getItemAnimate(Symbol key, CellPos pos, const WinShow&) {
    // insert reports true only the first time, so a cell that lies on several winning lines gets
    // one loop. Other symbols stop at isPlain and do not enter the set.
    if (isPlain(key) && playSymbolList.insert(pos).second)
        addThemeClip(*this, animateNode(), "symbol",
                     {.position = getCellPos(pos), .animation = key.text(), .end = ClipEnd::Loop});
    // Hides each played cell again, not just this one, because showAllItem can have brought plain
    // sprites back under their running loops.
    for (const CellPos played : playSymbolList)
        hideTheItem(played);
    return {};
}

void ThemeDavodOvovora::runWildAction(CellPos pos, const WinShow& show) {
    // A skipped win leaves the wild's own picture in place. In the Forever stage the clip loops;
    // in other stages it plays once and is removed.
    if (show.stage == WinStage::Skip) return;
    hideTheItem(pos);
    addThemeClip(*this, animateNode(), "wild",
                 {.position = getCellPos(pos),
                  .z = 5 - pos.row,
                  .scale = kCellScale,
                  .end = show.stage == WinStage::Forever ? ClipEnd::Loop : ClipEnd::Remove});
}

std::optional<double> ThemeDavodOvovora::animateItem(Symbol kind, CellPos pos, bool play) {
    if (kind != "s") return ThemeModel7::animateItem(kind, pos, play);
    // Returning 0 tells the caller that the scatter is handled here and takes no time.
    if (!play) return 0;
    hideTheItem(pos);
    // Depth falls as the row number rises, 4 for row 1 and 2 for row 3, so lower cells overlap
    // those above. The clip holds its last frame, as the sprite beneath it is hidden.
    addThemeClip(*this, animateNode(), "scatter",
                 {.position = getCellPos(pos), .z = 5 - pos.row, .end = ClipEnd::Hold});
    return kScatterCelebration;
}

HideSelf ThemeDavodOvovora::playTheItemNotifyEffect(Symbol, CellPos pos, ItemState) {
    hideTheItem(pos);
    addThemeClip(*this, animateNode(), "scatter_notify", {.position = getCellPos(pos), .end = ClipEnd::Hold});
    return {};
}

// Free spins.

// The door free spins' start page names the range of the middle reel's multipliers, which the last stop raises.
Ref<BaseFreespinDialog> ThemeDavodOvovora::showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) {
    // The screen comes in as const, so the collect page changes the number format on a copy:
    // amounts up to 10,000,000,000 are written in full.
    FreeSpinScreen shown = screen;
    if (kind == FreeSpinKind::Collect)
        shown.parseCoins = call([](Coins coins) { return amountText(coins, kCollectFullUpTo); });
    Ref<BaseFreespinDialog> dialog = ThemeModel7::showFreeSpinDialog(shown, kind);
    // Only the start page of door free spins goes on to the range labels.
    if (!dialog || kind != FreeSpinKind::Start || !inDoorFreeSpins()) return dialog;
    // Read from the bar's theme_data, which has to hold the rank just reached: at stop 20 the page
    // says X5 to X100, at other ranks X2 to X10.
    const bool lastStop = midBar.theme_data["rank"].asInt() == kStops;
    // A layout without these labels is accepted and simply shows no range.
    if (const Ref<Label> low = dialog->findDescendant<Label>("label_min")) low->setText(lastStop ? "X5" : "X2");
    if (const Ref<Label> high = dialog->findDescendant<Label>("label_max")) high->setText(lastStop ? "X100" : "X10");
    return dialog;
}

}
