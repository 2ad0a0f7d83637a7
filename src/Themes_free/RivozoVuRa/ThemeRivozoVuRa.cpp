/*
 * Runs the machine's base game, its free spins and the way into its map prizes. A spin clears the
 * last round's clips, stopControl may hold the reels back for a tornado or a fairy, and onSpinStop
 * sorts the results and asks for a step after the win. That step flies the shoes, moves the map
 * and opens the cash board before it hands on. `moreFreeSpins_` and `themeFeatureData_` decide
 * which wild reels and captions last from spin to spin. While the cash board is open it borrows
 * the grid and cells, and restoreGrid() brings the machine's own back.
 */
#include "Themes_free/RivozoVuRa/ThemeRivozoVuRa.h"
#include "Model/Numbers.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeRegistry.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/RivozoVuRa/Wheels.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/SideWidgets.h"
#include "UI/common/ShakyNode.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/layout/Clip.h"

namespace casino::rivozo_vu_ra {
namespace {

constexpr int kReels = 5, kRows = 5;
constexpr double kCellWidth = 90, kCellHeight = 60.625;
// The frame lies over the columns, so that its stage hides the cells rolling in above and below the window.
constexpr int kFloorZ = -1, kFrameZ = SpinLayer::kColumnsZ + 1, kMapZ = 8, kWheelZ = 999, kFeatureZ = 10;
constexpr double kTabletShift = 40;
constexpr double kBaseMusicDelay = 3;
constexpr double kWheelDelay = 2.9;
constexpr double kFeatureBusy = 2;
// Equal to the delay after which showStormWind grows the wild of the fifth reel, so the reels stop
// once the last one has appeared.
constexpr double kTornadoWait = 32 / 30.0, kFairyWait = 3;
constexpr double kShakeAfter = 0.2, kShakeTime = 1.5;
constexpr int kShakeAmplitude = 3;
constexpr double kTornadoBarAfter = 1.5, kFairyBarAfter = 2.8;
constexpr double kScatterGlowAfter = 0.7;
constexpr double kShoeFlight = 1;
constexpr int kUpgradeShoesFrom = 5;
constexpr Vec2 kFeatureAt{400, 225};
constexpr double kTabletShoeShift = 40;
constexpr int kMapRankLast = 20;
constexpr int kGiftGameType = 2, kBoardGameType = 3;
constexpr Grid kGrid{.col = kReels, .row = kRows, .cellw = kCellWidth, .cellh = kCellHeight};
constexpr double kCellScale = 0.3125;
constexpr Coins kCollectShortFrom = 100'000'000;

const Symbol kScatter = "s", kWild = "w", kShoe = "c";

// One row index for each of the five reels, counted from 0, whereas CellPos counts rows from 1.
// There are 50 lines, to match `featurelines` and the `lines` given to the model.
PayLines lineTable() {
    return {{0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, {3, 3, 3, 3, 3}, {4, 4, 4, 4, 4}, {0, 1, 1, 1, 0},
            {1, 2, 2, 2, 1}, {2, 3, 3, 3, 2}, {3, 4, 4, 4, 3}, {1, 0, 0, 0, 1}, {2, 1, 1, 1, 2}, {3, 2, 2, 2, 3},
            {4, 3, 3, 3, 4}, {0, 0, 1, 0, 0}, {1, 1, 2, 1, 1}, {2, 2, 3, 2, 2}, {3, 3, 4, 3, 3}, {1, 1, 0, 1, 1},
            {2, 2, 1, 2, 2}, {3, 3, 2, 3, 3}, {4, 4, 3, 4, 4}, {0, 1, 0, 1, 0}, {1, 2, 1, 2, 1}, {2, 3, 2, 3, 2},
            {3, 4, 3, 4, 3}, {1, 0, 1, 0, 1}, {2, 1, 2, 1, 2}, {3, 2, 3, 2, 3}, {4, 3, 4, 3, 4}, {0, 1, 2, 1, 0},
            {1, 2, 3, 2, 1}, {2, 3, 4, 3, 2}, {2, 1, 0, 1, 2}, {3, 2, 1, 2, 3}, {4, 3, 2, 3, 4}, {0, 0, 1, 2, 2},
            {1, 1, 2, 3, 3}, {2, 2, 3, 4, 4}, {2, 2, 1, 0, 0}, {3, 3, 2, 1, 1}, {4, 4, 3, 2, 2}, {0, 0, 1, 2, 3},
            {1, 1, 2, 3, 4}, {4, 4, 3, 2, 1}, {3, 3, 2, 1, 0}, {0, 1, 2, 3, 3}, {1, 2, 3, 4, 4}, {4, 3, 2, 1, 1},
            {3, 2, 1, 0, 0}, {0, 1, 2, 3, 2}};
}

/// Long strips drawn once from a fixed seed, so that every device rolls the same reels.
SymbolList strip(int reel, bool free) {
    // Repeats set the odds: the main list has 19 entries with one wild, the free list 16 with two.
    // Changing a list changes the strips drawn from it.
    static const SymbolList kMainKeys{0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5, "w", "s", "c", "c"};
    static const SymbolList kFreeKeys{0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, "w", "w", "s", "c"};
    const SymbolList& keys = free ? kFreeKeys : kMainKeys;
    SymbolList out;
    // Reel and mode both enter the seed, so no two of the ten strips start alike. Reel 1 of the
    // main game starts from 1,241,805.
    unsigned state = 40058u * 31u + static_cast<unsigned>(reel) * 7u + (free ? 3u : 0u);
    for (int index = 0; index < 90; ++index) {
        // A linear congruential step on unsigned numbers, where overflow wraps and is well
        // defined.
        state = state * 1103515245u + 12345u;
        // The upper bits are taken because the low bits of such a generator repeat after short
        // cycles. The added 1 is there because these lists count from 1.
        out.push(keys[static_cast<int>((state >> 16) % keys.size()) + 1]);
    }
    return out;
}

}

void WildBar::show(BarForm form, BarCaption kind, std::string_view text) {
    isShow_ = true;
    // The captions are set before the bar plays in, so the old ones do not flash up.
    switchType(form, kind, text);
    layout_->play(0, 25);
}

void WildBar::hide() {
    // A bar that is not showing stays as it is, so callers may hide it without asking; otherwise
    // it would play its exit from nowhere.
    if (!isShow_) return;
    isShow_ = false;
    layout_->play(50, 75);
}

void WildBar::switchType(BarForm form, BarCaption kind, std::string_view text) {
    const bool isShort = form == BarForm::Short;
    layout_->descendant("short")->setVisible(isShort);
    layout_->descendant("long")->setVisible(!isShort);
    if (isShort) layout_->descendant("short/showMore")->setVisible(kind == BarCaption::ShowMore);
    // Leaves before the captions are touched, so the last one stays. getFreeSpinMoreDialog relies
    // on this when it brings the long bar back without naming a caption.
    if (kind == BarCaption::ShowMore || kind == BarCaption::None) return;
    static constexpr std::pair<BarCaption, const char*> kGroups[] = {
        {BarCaption::WildReel, "wild_reel"}, {BarCaption::WildReels, "wild_reels"}, {BarCaption::AllWins, "all_wins"}};
    // Both bars are dressed, though one is visible, so that a later change of form carries the
    // same caption. An empty text keeps the one already there.
    for (const char* bar : {"short", "long"}) {
        const Ref<Node> node = layout_->descendant(bar);
        for (const auto& [group, name] : kGroups)
            node->descendant(name)->setVisible(group == kind);
        if (!text.empty()) node->descendant<Label>("text")->setText(text);
    }
}

void WildBar::freshMoreFreeSpins(int moreFreeSpins) {
    // One less than the number given, and not below zero: 3 shows 2 in the plural, 2 shows the
    // singular, and 1 shows 0, again in the plural.
    const int count = std::max(0, moreFreeSpins - 1);
    const Ref<Node> bar = layout_->descendant("long");
    bar->descendant("extra_one")->setVisible(count == 1);
    bar->descendant("extra_many")->setVisible(count != 1);
    bar->descendant<Label>("extra_count")->setText(std::to_string(count));
}

void ThemeRivozoVuRa::init() {
    hideAdsBox = isNewBonusGame = true;
    featurelines = 50;
    up_pic = specials_pic = {kScatter};
    big_pic = {kWild, kShoe};
    specialItemConfig = {{kScatter, {.minCnt = 3}}};
    cellSpriteScale = kCellScale;
    bgm = {"s5", "s6"};
    roundLightIndex = 7;
    reelStopDur = 0.04;
    showsFastSpeed = oneScatterAReelAtFirst = true;
    theme_musics = {"j_effect",
                    "j_land",
                    "n1",
                    "n6",
                    "respin_collect",
                    "respin_num",
                    "respin_reset",
                    "s0",
                    "s1",
                    "s2",
                    "s3",
                    "s9",
                    "s10",
                    "s11",
                    "s12",
                    "s13",
                    "s14",
                    "s4",
                    "s5",
                    "s6",
                    "s7",
                    "s8",
                    "w1",
                    "w_bonus_arrow",
                    "w_bonus_hat",
                    "w_bonus_jackpot",
                    "w_bonus_voice",
                    "w_bonus_wizard",
                    "w_fairy",
                    "w_map_city",
                    "w_map_close",
                    "w_map_open",
                    "w_map_smallwheel",
                    "w_progressive_go",
                    "w_progressive_shoesfly",
                    "w_tornado",
                    "w_tornado_tallwild",
                    "wheel_appear",
                    "wheel_spin",
                    "wheel_spin_end",
                    "wheel_spinbgm",
                    "n7",
                    "w_progressive_end",
                    "w_winnerranch"};
    // The fields above are filled before the model's own setup, while the scales and steps below
    // come after it.
    ThemeModel7::init({.id = kThemeId,
                       .count = 9,
                       .lines = 50,
                       .grid = kGrid,
                       .frameOffset = {49, 36},
                       .specialKeys = {kWild, kScatter, kShoe},
                       .lineTable = lineTable(),
                       .paytablePages = 4});
    // Sets the same grid again, together with the notify and speed-up scales that go with it.
    restoreGrid();
    openNewScatterEffect();
    freeSpinConfig = {
        .gen_path = getPic("free_spin/"),
        .csb_file = getPic("free_spin/free_spin"),
        .start = FreeSpinFrames{.in = {0, 92}, .inTime = 1.5, .out = {180, 188}, .outTime = 0.2},
        .more = FreeSpinFrames{.in = {0, 77}, .inTime = 1.3, .out = {180, 188}, .outTime = 0.2, .closeTime = 5},
        .collect = FreeSpinFrames{.in = {0, 105}, .inTime = 1.75, .out = {180, 188}, .outTime = 0.2}};
    // A step's name is also its key in the results: onSpinStop sets the first one there, and each
    // handler erases its key and calls handOn() when it is done.
    defineStep("theme_deal_delay_after_win", [this](Value& rets) { theme_deal_delay_after_win(rets); });
    defineStep("theme_free_spin_game", [this](Value& rets) { theme_free_spin_game(rets); });
}

void ThemeRivozoVuRa::initPics() {
    ThemeModel7::initPics();
    // "r" and "j" are the blank and held pictures of the cash board, drawn through this machine.
    for (const char* key : {"v", "r", "j"})
        specialPics[key] = getPic(fmt::format("i_{}.png", key));
}

// Called at setup and by RespinTheme::close, so it must cover whatever RespinTheme::open changes
// on the machine's grid and scales.
void ThemeRivozoVuRa::restoreGrid() {
    setGrid(kGrid);
    up_pic = {kScatter};
    cellSpriteScale = kCellScale;
    speedUpScaleX = notifyScaleX = kCellWidth / 114;
    speedUpScaleY = kCellHeight / 66;
    notifyScaleY = kCellHeight / 110;
}

Owned<ReelCell> ThemeRivozoVuRa::createCellSprite(Symbol key, const CellSlot& slot) {
    // With the board open, a new cell starts as the blank "r"; its real face comes with
    // updateCellSprite.
    return ThemeModel7::createCellSprite(anotherTheme.isOpen() ? Symbol("r") : key, slot);
}

void ThemeRivozoVuRa::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    // The type of the cell decides, not whether the board is open, because the machine's own reels
    // and their cells outlive the board's stay.
    if (dynamic_cast<BoardCell*>(&cell)) return anotherTheme.updateCellSprite(cell, key, slot);
    ThemeModel7::updateCellSprite(cell, key, slot);
}

std::optional<ReelStrips> ThemeRivozoVuRa::getLocalReels() {
    ReelStrips strips;
    for (int reel : range(1, kReels)) {
        strips.main_reel.push(strip(reel, false));
        strips.free_reel.push(strip(reel, true));
    }
    return strips;
}

void ThemeRivozoVuRa::setControl(ThemeControl& control) {
    ThemeModel7::setControl(control);
    // RespinTheme::open adds the same amount back for the cash board.
    if (quor::padScaleY()) setX(x() - kTabletShift);
    initFrameNodeSelf();
}

void ThemeRivozoVuRa::initFrameNodeSelf() {
    spinLayer->setY(spinLayer->y() + 1);
    floor_ = addScreenLayout(*this, spinLayer, "theme_frame/floor", kFloorZ);
    frameNode_ = addScreenLayout(*this, spinLayer, "theme_frame/MainScene", kFrameZ);
    fsBg_ = frameNode_->descendant("fsBg");
    fsBg_->setVisible(false);
    btnMap_ = frameNode_->descendant("btn_map");
    // Both need the frame: the girl hangs on one of its nodes, and the map is opened by its
    // button.
    initGirl();
    initMap();
}

void ThemeRivozoVuRa::initGirl() {
    girl.attach(frameNode_, frameNode_->descendant("girl"));
}

void ThemeRivozoVuRa::initMap() {
    // Given as a callback, so the grand is worked out from the bet and pool at the time it is
    // asked for. The formula is that of the board's top bar.
    map.build(*this, kMapZ, btnMap_,
              call([this] { return betTimes(ctl->getCurTotalBet(), JACKPOT_MULTIPLIERS[0]) + themeJackpotPool; }));
}

EntryAnswer ThemeRivozoVuRa::onEnterTheme(Value& reply) {
    ThemeModel7::onEnterTheme(reply);
    // A board that the entry resumes plays its own music, and its end starts the base game's.
    if (!reply["free_spins"])
        after(kBaseMusicDelay, [this] {
            if (respinState == RESPIN_STATE::NONE) playMusic("s4");
        });
    // Stored so that showFreeSpinNode can rebuild held reels and captions when the entry leads
    // back into free spins.
    moreFreeSpins_ = reply["win_retrigger"].asInt();
    themeFeatureData_ = reply["theme_feature_data"];
    themeJackpotPool = replyCoins(reply["theme_jackpot_pool"], "jackpot pool").value_or(0);
    const Value data = reply["theme_data"];
    const int goal = data["goal"].asInt();
    // A goal of zero gives an empty road instead of a division by zero; 30 steps of 120 give 0.25.
    girl.setPercent(goal > 0 ? data["cur_progress"].asDouble() / goal : 0);
    map.freshLevel(data["rank"].asInt(), true);
    return EntryAnswer::GoOn;
}

// Called by both bonus games and by the cash board as they close.
void ThemeRivozoVuRa::resetRoad() {
    girl.setPercent(0);
    map.stop();
}

void ThemeRivozoVuRa::onSpinStart() {
    ThemeModel7::onSpinStart();
    playSymbolList_.clear();
    // While retriggered spins remain, the held reels stay and just their win clips go; the empty
    // entries let runWildAction add new ones. Otherwise the whole layer goes, and both records are
    // cleared with it, as they describe nodes that no longer exist.
    if (moreFreeSpins_ > 0) {
        for (auto& [reel, wild] : childList_)
            if (wild) std::exchange(wild, {})->removeFromParent();
    } else if (holdLayer_) {
        std::exchange(holdLayer_, {})->removeFromParent();
        childList_.clear();
        heldReels_.clear();
    }
    // The map stays locked until theme_deal_delay_after_win, so it cannot be opened while the
    // reels turn.
    map.closeForSpin();
    map.setButtonEnabled(false);
}

// Sorts the cells for the steps that follow: shoes for playCollectAnimation, scatters for the glow
// and for the free-spin step. The false stored with a scatter means that it has no glow yet.
void ThemeRivozoVuRa::dealRetData(const Value& rets) {
    collectSymbols_.clear();
    bList_.clear();
    scatterList_.clear();
    scatterCount_ = 0;
    const Value items = rets["item_list"];
    for (int reel : range(1, items.size()))
        for (int row : range(1, items[reel].size())) {
            const Symbol key = Symbol::fromValue(items[reel][row]);
            if (key == kShoe) collectSymbols_.push({reel, row});
            if (key != kScatter) continue;
            scatterList_[{reel, row}] = false;
            ++scatterCount_;
            bList_.push({reel, row});
        }
    // Those scatters are shown by the free-game step, and do not glow.
    if (rets["free_spins"]) scatterCount_ = 0;
}

void ThemeRivozoVuRa::onSpinStop(Value& rets) {
    dealRetData(rets);
    // A reply without a readable pool keeps the last known one, whereas the entry falls back to 0.
    themeJackpotPool = replyCoins(rets["theme_jackpot_pool"], "jackpot pool").value_or(themeJackpotPool);
    // Set before the base class runs, so the step is already in the results when it goes through
    // them.
    rets.set("theme_deal_delay_after_win", true);
    // The model's own respin start serves the board, which this machine starts itself.
    AnticipatingModel::onSpinStop(rets);
}

void ThemeRivozoVuRa::theme_deal_delay_after_win(Value& rets) {
    // Erased first, so that handOn() does not come back to this step.
    rets.erase("theme_deal_delay_after_win");
    map.setButtonEnabled(true);
    if (scatterCount_ > 0) playScatterAnimation();
    if (!collectSymbols_.empty()) playCollectAnimation(rets);
    double wait = 0;
    if (Value bonus = rets["bonus_game"]) {
        const int rank = rets["theme_data"]["rank"].asInt();
        // The gift pyramid opens on the scene, the wheel and the cash board on the machine.
        map.standOnScreen(bonus["game_type"].asInt() == kGiftGameType);
        // The wait is the map's walk to the new stage; without a bonus it stays 0.
        wait = map.toNextLevel(rank);
        // A bonus from another stage must not find the flag that an earlier small wheel or gift board left.
        isResetMap = rank == kMapRankLast;
        // The board is the machine's own, so the controller's bonus step must not see it.
        if (bonus["game_type"].asInt() == kBoardGameType) {
            // Copied out before the record is erased below; startRespinBoard uses it after the
            // walk.
            boardData_ = BoardData{.bonusValue = replyCoins(bonus["bonus_value"], "bonus value").value_or(0),
                                   .bonusID = bonus["bonus_game_id"],
                                   .bet = replyCoins(bonus["bet"], "board bet").value_or(0)};
            rets.erase("bonus_game");
        }
    }
    after(wait, [this] {
        // Takes the results from the controller again instead of capturing the parameter, whose
        // reference may not outlast the delay.
        startRespinBoard(ctl->rets);
        handOn();
    });
}

// A board needs the prize, id and bet of a map prize of its kind; respins without one start nothing.
void ThemeRivozoVuRa::startRespinBoard(Value& rets) {
    // Emptied as it is read, so a prize can open one board at most.
    const std::optional<BoardData> data = std::exchange(boardData_, {});
    if (!data || !rets["theme_respin"]) return;
    // The footer's count and the pending win are cleared, because the board counts its own coins
    // from zero.
    ctl->footer->setWinCoins(0);
    ctl->winRet.reset();
    // The board has to be open before the respin starts, so that it begins on the board's grid and
    // layer.
    anotherTheme.open(*data, isResetMap);
    startRespinGame(rets);
    // Set after the start and before the save, so the stored record describes the whole prize.
    // Without addBoardData a resumed game would find no `bonus_game_id` and could not bring the
    // board back.
    respinWinCoins = data->bonusValue;
    anotherTheme.addBoardData(respinData);
    saveRespinData();
}

bool ThemeRivozoVuRa::prepareResumedRespin(const Value& reply) {
    // A saved respin counts as a board if it carries the id, which open() fills in even when the
    // prize had none.
    if (!ThemeModel7::prepareResumedRespin(reply) || !respinData["bonus_game_id"]) return false;
    isResetMap = static_cast<bool>(respinData["reset_map"]);
    anotherTheme.open(RespinTheme::boardDataOf(respinData), isResetMap);
    return true;
}

void ThemeRivozoVuRa::playScatterAnimation() {
    for (auto& [pos, glowing] : scatterList_) {
        // A scatter that glowed on landing is marked already, and would otherwise get a second
        // loop on top.
        if (glowing) continue;
        glowing = true;
        addThemeClip(*this, addAnimateNode(*retCell(pos)), "scatter_glow", {.end = ClipEnd::Loop});
    }
}

double ThemeRivozoVuRa::playCollectAnimation(const Value& rets) {
    const Value data = rets["theme_data"];
    const int goal = data["goal"].asInt();
    // Capped at 1, so progress past the goal does not lead the girl off the road: 130 of 120
    // counts as full.
    const double fraction = goal > 0 ? std::min(1.0, data["cur_progress"].asDouble() / goal) : 0;
    const Vec2 target = toLocal(girl.node()->worldPosition());
    // Five shoes or more in one spin play the upgrade animation.
    const bool upgrade = collectSymbols_.size() >= kUpgradeShoesFrom;
    for (const CellPos pos : collectSymbols_) {
        const Ref<ReelCell> cell = retCell(pos);
        // The clip stands in for the symbol, so the sprite beneath is hidden.
        cell->sprite->setVisible(false);
        addThemeClip(*this, addAnimateNode(*cell), "shoe",
                     {.animation = upgrade ? "upgrade" : "collect", .end = ClipEnd::Hold});
        Vec2 from = toLocal(cell->worldPosition()) - Vec2{quor::winFixX(), 0};
        if (quor::padScaleY()) from.x += kTabletShoeShift;
        flyParticle(*this, {.file = getPic("lizi/shoe.plist"), .from = from, .to = target, .time = kShoeFlight});
        playMusic("w_progressive_shoesfly", true);
    }
    // The walk is given the flight time of the shoes, 1 second, so that both run together.
    return girl.walk(fraction, kShoeFlight);
}

Owned<Node> ThemeRivozoVuRa::getPayLineAnimate(int reel) {
    (void)reel;
    Owned<Node> frame = create<Node>();
    addThemeClip(*this, frame, "frame", {.end = ClipEnd::Loop});
    return frame;
}

ItemAnimation ThemeRivozoVuRa::getItemAnimate(Symbol key, CellPos pos, const WinShow&) {
    // Wilds, scatters and shoes are letters and are passed over here. A cell already in the list
    // keeps its loop, since several winning lines may cross it; the list is emptied at the next
    // spin.
    if (!key.isNumber() || key.number() < 0 || key.number() > 8 || playSymbolList_.contains(pos)) return {};
    const int number = key.number();
    playSymbolList_.insert(pos);
    // Symbols 0 to 4 have a clip each, while 5 to 8 share one and differ in the animation: 6 plays
    // "animation6" of "symbol5_8".
    const bool shared = number >= 5;
    addThemeClip(*this, animateNode(), shared ? "symbol5_8" : fmt::format("symbol{}", number),
                 {.position = getCellPos(pos),
                  .animation = shared ? fmt::format("animation{}", number) : "animation",
                  .end = ClipEnd::Loop});
    for (const CellPos each : playSymbolList_)
        hideTheItem(each);
    // An empty answer, as the clip has been placed here already.
    return {};
}

void ThemeRivozoVuRa::runWildAction(CellPos pos, const WinShow& show) {
    if (show.stage == WinStage::Skip) return;
    const ClipEnd end = show.stage == WinStage::Forever ? ClipEnd::Loop : ClipEnd::Hold;
    // A held reel shows one tall wild, centred on row (5 + 1) / 2 = 3. The first winning cell of
    // the reel creates it, and the others find the entry filled and add nothing.
    if (heldReels_.contains(pos.col) && holdLayer_) {
        Ref<Node>& entry = childList_[pos.col];
        if (entry) return;
        entry = addThemeClip(*this, holdLayer_, "big_wild",
                             {.position = getCellPos({pos.col, (kRows + 1) / 2}), .z = 10, .end = end});
        return;
    }
    addThemeClip(*this, animateNode(), "wild", {.position = getCellPos(pos), .end = end});
}

std::optional<double> ThemeRivozoVuRa::animateItem(Symbol kind, CellPos pos, bool) {
    // 0 means handled without a wait, and no value leaves the item to the caller. "ss" is not a
    // symbol on the reels here but the key that theme_free_spin_game passes to play the winning
    // scatters.
    if (kind == kScatter) return 0;
    if (kind != "ss") return std::nullopt;
    scatterList_[pos] = true;
    retCell(pos)->sprite->setVisible(false);
    addThemeClip(*this, animateNode(), "scatter", {.position = getCellPos(pos), .z = -pos.row, .end = ClipEnd::Hold});
    playMusic("s1");
    return 0;
}

HideSelf ThemeRivozoVuRa::playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState) {
    if (key != kScatter) return {};
    // Marked at once, so that playScatterAnimation passes this cell by.
    scatterList_[pos] = true;
    const Ref<Node> holder = addAnimateNode(*retCell(pos));
    addThemeClip(*this, holder, "scatter_notify");
    if (scatterCount_ > 0)
        holder->after(kScatterGlowAfter,
                      [this, holder] { addThemeClip(*this, holder, "scatter_glow", {.end = ClipEnd::Loop}); });
    return {};
}

// Free spins.

void ThemeRivozoVuRa::theme_free_spin_game(Value& rets) {
    // The scatters play for 2.9 seconds before the wheel comes. The step stays in the results
    // until the wheel's callback erases it and hands on.
    for (const CellPos pos : bList_)
        animateItem("ss", pos, true);
    if (moreFreeSpins_ && wildBar_) wildBar_->hide();
    after(kWheelDelay, [this] {
        Owned<FreeGameWheelOz> wheel = create<FreeGameWheelOz>(*this, ctl->rets, call([this] {
            ctl->rets.erase("theme_free_spin_game");
            handOn();
            if (freeSpinNode) freeSpinNode->setVisible(true);
        }));
        // A second handle is kept, because addChild takes the wheel over and enterFreeGame has to
        // be called once it is in the scene.
        Ref<FreeGameWheelOz> entered = wheel;
        wheel->setCascadeOpacity(true);
        addChild(std::move(wheel), kWheelZ);
        entered->enterFreeGame();
        if (freeSpinNode) freeSpinNode->setVisible(false);
        if (moreFreeSpins_ && wildBar_) wildBar_->show(BarForm::Short, BarCaption::ShowMore);
    });
    (void)rets;
}

void ThemeRivozoVuRa::stopControl(Value& rets, Callback<> stop) {
    // The old count is kept beside the new one, since a feature that arrives together with the
    // first retrigger is told apart by it.
    preMoreFreeSpins_ = std::exchange(moreFreeSpins_, rets["win_retrigger"].asInt());
    themeFeatureData_ = rets["theme_feature_data"];
    // A feature plays when the reply has no retrigger, or when the retrigger is new and comes with
    // free spins. Going from 0 to 3 with free spins plays it; going from 3 to 2 does not, as its
    // wilds are already standing.
    const bool plays = themeFeatureData_ && (!rets["win_retrigger"] || (!preMoreFreeSpins_ && rets["free_spins"]));
    if (!plays) return stop();
    double wait = 0;
    // Wild reels take precedence if a reply carries both features.
    if (themeFeatureData_["wild_reels"])
        wait = showStormWind();
    else if (themeFeatureData_["multiplier"])
        wait = showFairy();
    after(wait, [this, stop] {
        // Cleared after the show, which reads it, and before the reels stop. If nothing plays, the
        // data is kept for showFreeSpinNode.
        themeFeatureData_ = Value();
        stop();
    });
}

void ThemeRivozoVuRa::ensureHoldLayer(int aboveEffects) {
    // A layer that exists keeps its z, so the offset counts for the first caller alone.
    if (holdLayer_) return;
    holdLayer_ = spinLayer->add<Node>({.z = spinLayer->animateNode->zOrder() + aboveEffects, .name = "holdLayer"});
}

void ThemeRivozoVuRa::holdReel(int reel, double delay, bool sounds) {
    // Recorded at once although the wild appears later, so a second call for the same reel is
    // turned away by the checks of the callers. The layer must exist, as it also carries the
    // timer.
    heldReels_.insert(reel);
    childList_[reel] = {};
    holdLayer_->after(delay, [this, reel, sounds] {
        addThemeClip(*this, holdLayer_, "wild_appear",
                     {.position = getCellPos({reel, (kRows + 1) / 2}), .z = 5, .end = ClipEnd::Hold});
        if (sounds) playMusic("w_tornado_tallwild");
    });
}

double ThemeRivozoVuRa::showStormWind() {
    // A repeat within 2 seconds starts no second tornado, but still gives the same wait, so the
    // reels do not stop early.
    if (playStopAnimation_) return kTornadoWait;
    playStopAnimation_ = true;
    after(kFeatureBusy, [this] { playStopAnimation_ = false; });
    const Vec2 at = spinLayer->toLocal(Vec2{kFeatureAt.x, kFeatureAt.y + quor::winFixY()});
    addThemeClip(*this, spinLayer->animateNode, "tornado", {.position = at, .z = kFeatureZ});
    after(kShakeAfter, [this] { shakyNode->shaky(kShakeTime, kShakeAmplitude); });
    ensureHoldLayer();
    int added = 0;
    const Value flags = themeFeatureData_["wild_reels"];
    // The smaller of the two counts guards against a list shorter or longer than the reels.
    for (int reel : range(1, std::min(kReels, flags.size()))) {
        if (flags[reel].asInt() != 1 || heldReels_.contains(reel)) continue;
        ++added;
        // In thirtieths of a second, reel 1 appears at 16 and reel 5 at 32, sweeping from left to
        // right.
        holdReel(reel, (16 + 4 * (reel - 1)) / 30.0, true);
    }
    if (inFreeSpins() && wildBar_) {
        wildBar_->hide();
        after(kTornadoBarAfter, [this, added] {
            // Tested again because hideFreeSpinNode may have removed the bar during the delay. The
            // caption goes by the reels added in this spin.
            if (wildBar_) wildBar_->show(BarForm::Short, added > 1 ? BarCaption::WildReels : BarCaption::WildReel);
        });
    }
    return kTornadoWait;
}

std::string ThemeRivozoVuRa::multiplierText() const {
    // The text is both the caption and the name of the fairy's animation: a multiplier of 3 needs
    // an animation called "X3".
    return "X" + themeFeatureData_["multiplier"].asText();
}

double ThemeRivozoVuRa::showFairy() {
    if (playStopAnimation_) return kFairyWait;
    playStopAnimation_ = true;
    after(kFeatureBusy, [this] { playStopAnimation_ = false; });
    // Taken now and captured by the timer, so the caption does not depend on data that stopControl
    // clears.
    const std::string text = multiplierText();
    const Vec2 at = spinLayer->toLocal(Vec2{kFeatureAt.x + quor::winFixX(), kFeatureAt.y + quor::winFixY()});
    addThemeClip(*this, spinLayer->animateNode, "fairy", {.position = at, .z = kFeatureZ, .animation = text});
    if (wildBar_) {
        wildBar_->hide();
        after(kFairyBarAfter, [this, text] {
            if (wildBar_) wildBar_->show(BarForm::Short, BarCaption::AllWins, text);
        });
    }
    playMusic("w_fairy");
    return kFairyWait;
}

void ThemeRivozoVuRa::initWildBar() {
    if (wildBar_) return;
    const Ref<Layout> bar =
        addScreenLayout(*this, spinLayer, "theme_frame/wild_bar", spinLayer->animateNode->zOrder() - 1);
    bar->setY(bar->y() + quor::winFixY());
    // Rests on its first frame until show() plays it in.
    bar->showFrame(0);
    wildBar_.emplace(bar);
}

void ThemeRivozoVuRa::showFreeSpinNode(int spinsLeft, bool slideIn) {
    if (slideIn) {
        fsBg_->setVisible(true);
        girl.node()->setVisible(false);
        btnMap_->setVisible(false);
        initWildBar();
        // Rebuilds a feature that lasts over the retriggered spins, from data stored by the entry
        // or by a spin that did not play it.
        if (moreFreeSpins_ && themeFeatureData_) {
            if (const Value flags = themeFeatureData_["wild_reels"]) {
                // One below the effects, so that win clips are drawn over the standing wilds.
                ensureHoldLayer(-1);
                int count = 0;
                for (int reel : range(1, std::min(kReels, flags.size()))) {
                    if (flags[reel].asInt() != 1) continue;
                    // The caption counts every flagged reel; one already held keeps its wild.
                    ++count;
                    // No delay and no sound, since these wilds are restored and not won anew.
                    if (!heldReels_.contains(reel)) holdReel(reel, 0, false);
                }
                wildBar_->show(BarForm::Long, count > 1 ? BarCaption::WildReels : BarCaption::WildReel);
            } else if (themeFeatureData_["multiplier"]) {
                wildBar_->show(BarForm::Long, BarCaption::AllWins, multiplierText());
            }
        }
    }
    if (moreFreeSpins_ && wildBar_) wildBar_->freshMoreFreeSpins(moreFreeSpins_);
    ThemeModel7::showFreeSpinNode(spinsLeft, slideIn);
}

void ThemeRivozoVuRa::hideFreeSpinNode() {
    if (wildBar_) {
        // The node goes before the bar's object, which is the way to reach it.
        wildBar_->layout()->removeFromParent();
        wildBar_.reset();
    }
    // The two records are emptied with the layer, or the next round would take its reels for held
    // ones.
    if (holdLayer_) std::exchange(holdLayer_, {})->removeFromParent();
    childList_.clear();
    heldReels_.clear();
    fsBg_->setVisible(false);
    girl.node()->setVisible(true);
    btnMap_->setVisible(true);
    // The map's button shows again under the event widgets that found their room through the round.
    keepEventWidgetsClearOfShownPanel(*this, *btnMap_);
    ThemeModel7::hideFreeSpinNode();
}

DialogAnswer ThemeRivozoVuRa::getFreeSpinMoreDialog(const FreeSpinData& data) {
    showFreeSpinDialog({.count = data.more, .end_event = data.event}, FreeSpinKind::More);
    // The bar makes room for the dialog and comes back in its long form after the dialog's 5
    // seconds, with the caption it had before.
    if (wildBar_) wildBar_->hide();
    after(freeSpinConfig->more->closeTime, [this] {
        playMusic("s0");
        if (wildBar_) wildBar_->show(BarForm::Long);
    });
    return DialogAnswer::Break;
}

DialogAnswer ThemeRivozoVuRa::getFreeSpinCollectDialog(const FreeSpinData& data) {
    showFreeSpinDialog({.coins = data.coins,
                        .sum_count = data.sum_count,
                        .parseCoins = call([](Coins coins) {
                            // Exactly 100,000,000 is still written in full.
                            return coins > kCollectShortFrom ? FONTS::format(coins) : FONTS::formatFull(coins);
                        }),
                        .click_event = data.event},
                       FreeSpinKind::Collect);
    return DialogAnswer::Break;
}

const RegisterTheme<ThemeRivozoVuRa> registered{kThemeId};
}
