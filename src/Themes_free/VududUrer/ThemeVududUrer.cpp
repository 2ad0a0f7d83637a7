/*
 * Drives the slot machine: its normal board, four special free-spin boards, the coupons that fly
 * to the card box, and the hand-over from free spins to card rewards. It builds on HoldWildMachine
 * and mostly adds steps around the base calls. spe_fs_type names the current series' board and
 * steers strips, clips, music and dialogs, while changeSpinLayer puts the board itself up. At a
 * series' end realFinshSpin either leaves the ending to the controller or takes it over for a page
 * or a pack. A page leads on to its bonus and a new series, a pack to its reveal and rewards.
 */
#include "Themes_free/VududUrer/ThemeVududUrer.h"
#include "Model/Numbers.h"

#include "Controllers/Bonus/BonusNewControl.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/SideWidgets.h"
#include "UI/Slot/WinLabel.h"
#include "Utils/CountUp.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/Clipping.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/layout/Clip.h"
#include "engine/layout/Layout.h"
#include "engine/particles/Particles.h"
#include "engine/widgets/Control.h"

#include <cmath>

namespace casino::vudud_urer {
namespace {

using hold_wild::HoldWildLook;
using Beneath = HeldWilds::Beneath;

constexpr double kCellWidth = 98.3, kCellHeight = 67.5, kSpecialCellWidth = 87.7, kSpecialCellHeight = 60.2;
// Points and coins are shortened from different amounts; pointText and coinText apply these
// limits.
constexpr Coins kPointsShortFrom = 100'000, kCoinsShortFrom = 10'000'000;
constexpr int kFloorZ = -1, kFlyLayerZ = 100, kCounterZ = 100, kTrailZ = 99, kSpecialLayerZ = -1;
constexpr double kFrameLift = 1;

// Coupons.
constexpr Vec2 kCounterShift{31, -26}, kBoxTarget{95, 145}, kBoxBackShift{-42, 38};
constexpr double kCounterScale = 0.75, kFlightTime = 0.86, kTrailAfter = 0.6, kTrailFlight = 0.4, kTrailGone = 1;
constexpr double kRollTime = 2, kRollRate = 34;

// Free spins.
constexpr double kSpecialWildsAfter = 0.1, kSpecialSpinsAfter = 1, kHeldWildShown = 2;
constexpr Vec2 kBigSpecialWildShift{-0.3, -0.7};
// The dialogs' effects.
constexpr double kBurstAbove = 200, kFlourishAfter = 85 / 60.0, kCollectSparklesAt = 75 / 60.0, kSparklesBelow = 20;
constexpr Vec2 kFlourishAt{0, 562};
constexpr int kFlourishZ = 45;
// A completed page.
constexpr double kAlbumTurnAfter = 0.5, kFireworksAfter = 0.5, kBonusAfter = 2, kCleanAgain = 0.1;
constexpr Vec2 kFireworksRight{596.875, 112.5}, kFireworksLeft{198.75, 112.5};
const FreeSpinFrames kSpecialCollect{.in = {0, 120}, .inTime = 2, .out = {130, 140}, .outTime = 0.2};

/// Special lines as rows from 0 on each reel, one word a line.
constexpr std::string_view kSpecialLines[] = {
    "111111 222222 000000 333333 321123 012210 210012 123321 323323 010010 232232 101101 212212 121121 332233 001100 "
    "221122 112211 110011 223322 122221 211112 233332 100001 011110 322223 133331 200002 022220 311113 113311 220022 "
    "002200 331133 003300 330033 321000 012333 000123 333210 210000 123333 000012 333321 321111 012222 111123 222210 "
    "130031 203302",
    "11111 00000 22222 01210 21012 10001 12221 00122 22100 10121 12101 01110 21112 01010 12121 10101 21212 11011 "
    "11211 00100 22122 00012 22210 01012 21210 00200 22022 02220 20002 02120",
    "11111 22222 00000 33333 01210 12321 21012 32123 01110 12221 23332 10001 21112 32223 00100 11211 22322 11011 "
    "22122 33233 01010 12121 23232 10101 21212 32323 10121 21232 12101 23212 00122 11233 22100 33211 00200 11311 "
    "22022 33133 00012 33321",
    "00000 11111 22222 33333 44444 01110 12221 23332 34443 10001 21112 32223 43334 00100 11211 22322 33433 11011 "
    "22122 33233 44344 01010 12121 23232 34343 10101 21212 32323 43434 01210 12321 23432 21012 32123 43234 00122 "
    "11233 22344 22100 33211 44322 00123 11234 44321 33210 01233 12344 43211 32100 01232"};

// layoutOf picks an entry by its position, so the order has to match the type numbers. The special
// boards have nine plain symbols against ten on the normal one, and the same prefix. Their offsets
// are in art units, measured from the normal board.
const ReelLayout kLayouts[] = {
    {.type = 0, .grid = {6, 4, kCellWidth, kCellHeight}, .count = 10, .prefix = "i_"},
    {.type = 1,
     .grid = {6, 4, kSpecialCellWidth, kSpecialCellHeight},
     .count = 9,
     .prefix = "s_",
     .offset = {49.5, -26.5}},
    {.type = 2,
     .grid = {5, 3, kSpecialCellWidth, kSpecialCellHeight},
     .count = 9,
     .prefix = "s_",
     .offset = {120, -23.5}},
    {.type = 3,
     .grid = {5, 4, kSpecialCellWidth, kSpecialCellHeight},
     .count = 9,
     .prefix = "s_",
     .offset = {120, -23}},
    {.type = 4,
     .grid = {5, 5, kSpecialCellWidth, kSpecialCellHeight},
     .count = 9,
     .prefix = "s_",
     .offset = {120, -23}},
};

// Called while the base class is being constructed, so it is a free function that reads no member
// of the machine.
HeldWilds::CellRules heldRules() {
    const std::string change = "w_wildchange";
    return {.listKey = "albums_hold_wild",
            .listFromZero = false,
            .entryListInThemeData = false,
            .holdDepth = -2,
            .featureDepth = -3,
            .heldReadsAsWild = true,
            .restoresAgain = 0.1,
            .toWild = {.clip = "sw_change",
                       .animation = "animation1",
                       .beneath = Beneath::Wild,
                       .skipsHeld = true,
                       .dropsCelebration = true,
                       .sound = change},
            .toScatter = {.clip = "sw_change",
                          .animation = "animation2",
                          .beneath = Beneath::Hidden,
                          .dropsHeld = true,
                          .dropsCelebration = true,
                          .sound = change},
            .backToWild = {.clip = "sw_change",
                           .animation = "animation1",
                           .beneath = Beneath::Hidden,
                           .hiddenFor = 1.5,
                           .dropsHeld = true,
                           .dropsWinAnimation = true,
                           .sound = change},
            .appears = HeldWilds::CellChange{.clip = "c_sw_change", .dropsCelebration = true, .sound = "w_girlchange"},
            .settle = 1.5};
}

// shortAbove is one less than kCoinsShortFrom, that is 9,999,999, so that a limit read as "above"
// starts at 10,000,000, just where coinText starts to shorten.
HoldWildLook lookOf() {
    return {.notifyLift = 0.3,
            .notifyLoops = false,
            .heldHiddenFor = 1.8,
            .plainDepth = -1,
            .calmsFirstBoard = true,
            .restartWait = 1.5,
            .celebration = 2,
            .celebratesS3 = true,
            .celebrationDepth = 10,
            .celebrationSound = "t1_s",
            .moreShownFor = 4,
            .shortAbove = kCoinsShortFrom - 1,
            .collectSounds = {"s3"}};
}

// Folder names under spine/. init turns each into the path of its spine.png, and the names used by
// plainClip have to be among them.
constexpr const char* kSkeletons[] = {"i_0",        "i_1",      "i_2",        "i_3_9",       "s_0",         "s_1",
                                      "s_2",        "s_3",      "s_4_8",      "wild",        "c_wild",      "s1_notify",
                                      "s2_notify",  "s1",       "s2",         "sw_change",   "c_sw_change", "c_tanban",
                                      "c_box_back", "c_liwuhe", "c_liwulizi", "c_liwuzhaozi"};

// Builds strips of 120 places by a rule. Wilds stand at 9, 32, 55, 78 and 101, s1 at 4, 35, 66 and
// 97. The other places step by 5 modulo 9, shifted by two for each reel: reel 1 begins 2, 7, 3.
// The results stay within 0 to 8, the nine symbols of the special boards.
SymbolMatrix specialStrips(int reels) {
    SymbolMatrix strips;
    for (int reel : range(1, reels)) {
        SymbolList strip;
        for (int index = 0; index < 120; ++index) {
            if (index % 23 == 9)
                strip.push("w");
            else if (index % 31 == 4)
                strip.push("s1");
            else
                strip.push((index * 5 + reel * 2) % 9);
        }
        strips.push(strip);
    }
    return strips;
}

/// The twins' strips, without their coins.
SymbolMatrix normalStrips(bool free) {
    // Coins have no place in this machine, so each is replaced by a plain symbol worked out from
    // its reel and place. Reel 3 at place 18 gives 21 % 10 = 1. The result is always one of the
    // normal board's ten symbols, and the strip keeps its length.
    SymbolMatrix strips = hold_wild::holdWildStrips(free);
    for (int reel : strips.indices())
        for (int place : strips[reel].indices())
            if (strips[reel][place] == hold_wild::kCoin) strips[reel][place] = Symbol((reel + place) % 10);
    return strips;
}

}

// A type out of range gets the nearest board: 7 is read as 4 and -1 as 0.
const ReelLayout& layoutOf(int type) {
    return kLayouts[std::clamp(type, 0, 4)];
}

// Unlike layoutOf, a type out of range falls back to the normal lines here. For the special boards
// the digits of a word become the rows of one line, so "01210" gives 0, 1, 2, 1, 0.
PayLines linesOf(int type) {
    if (type <= 0 || type > 4) return hold_wild::holdWildLines();
    PayLines table;
    PayLine line;
    for (char digit : kSpecialLines[type - 1]) {
        if (digit == ' ') {
            // Stores the finished line and leaves an empty one for the next word.
            table.push(std::exchange(line, {}));
            continue;
        }
        line.push(digit - '0');
    }
    // No space follows the last word, so its line is still in hand when the loop ends and would be
    // lost without this.
    if (!line.empty()) table.push(line);
    return table;
}

// A special board gets one strip for each of its columns, six for type 1 and five for types 2 to
// 4. A type out of range counts as the normal board.
SymbolMatrix freeStripsOf(int type) {
    if (type <= 0 || type > 4) {
        // The first three strips are those of the base game.
        SymbolMatrix strips = normalStrips(true);
        const SymbolMatrix base = normalStrips(false);
        for (int reel : range(1, 3))
            strips[reel] = base[reel];
        return strips;
    }
    return specialStrips(layoutOf(type).grid.col);
}

// 99,999 is written in full and 100,000 is the first amount to be shortened.
std::string pointText(Coins points) {
    return points >= kPointsShortFrom ? FONTS::format(points, NumberStyle::Floor) : FONTS::formatFull(points);
}

std::string coinText(Coins coins) {
    return coins >= kCoinsShortFrom ? FONTS::format(coins, NumberStyle::TwoDecimals) : FONTS::formatFull(coins);
}

// store and rewards just keep the reference here. The machine isn't complete yet, so work on it
// waits for setControl.
ThemeVududUrer::ThemeVududUrer() : HoldWildMachine(heldRules(), lookOf()), store(*this), album(*this), rewards(*this) {}

// The sound and picture lists are filled before the base init runs. freeSpinConfig is set after
// it, so the values given here stand whatever the base puts there.
void ThemeVududUrer::init() {
    theme_musics_add = {"n1",
                        "n6",
                        "n7",
                        "s2",
                        "s3",
                        "w_girlchange",
                        "s_specialpopup",
                        "t1_s",
                        "t1_w",
                        "w_clickbox",
                        "w_clickstart",
                        "w_clicktrophy",
                        "w_coinfly",
                        "w_coupon",
                        "w_gift",
                        "w_i",
                        "w_itemsclick",
                        "w_morefreespins",
                        "w_openbox",
                        "w_roomfinish",
                        "w_roompage",
                        "w_setwin",
                        "w_specialwild",
                        "w_wildchange"};
    // enterFreeSpin stops s4 and plays s0 for a normal series or s5 for a special one.
    bgm = {"s0", "s4", "s5"};
    hideAdsBox = true;
    baseMusicDelay = 4;
    for (const char* skeleton : kSkeletons)
        specialPicFileList.push_back(fmt::format("spine/{}/spine.png", skeleton));
    ThemeSpec numbers = hold_wild::holdWildSpec(kThemeId, kCellWidth, kCellHeight);
    // The shared spec is taken as it is, and these two fields are then replaced for this machine.
    numbers.specialKeys = {"s1", "s2", "s3", "w", "v"};
    numbers.paytablePages = 8;
    HoldWildMachine::init(numbers);
    // The more dialog is the one given a closing time, 4 seconds. The collect of a special series
    // doesn't use this config; makeFreeSpinDialog builds another for it.
    freeSpinConfig = {
        .gen_path = getPic("game/"),
        .csb_file = getPic("game/free_spin"),
        .start = FreeSpinFrames{.in = {0, 80}, .inTime = 1.2, .out = {180, 190}, .outTime = 0.2},
        .more = FreeSpinFrames{.in = {0, 80}, .inTime = 1.2, .out = {180, 190}, .outTime = 0.2, .closeTime = 4},
        .collect = FreeSpinFrames{.in = {0, 105}, .inTime = 1.6, .out = {180, 190}, .outTime = 0.2}};
}

// The first symbols have a skeleton of their own, while the rest share one and are told apart by
// the animation's name. The border differs between the boards: key 3 is animation "3" of i_3_9 on
// the normal board, but "animation" of s_3 on a special one.
std::pair<std::string, std::string> ThemeVududUrer::plainClip(int key) const {
    if (spe_fs_type == 0) {
        if (key <= 2) return {fmt::format("i_{}", key), "animation"};
        return {"i_3_9", std::to_string(key)};
    }
    if (key <= 3) return {fmt::format("s_{}", key), "animation"};
    return {"s_4_8", std::to_string(key)};
}

// The frame.

Owned<Node> ThemeVududUrer::getPayLineAnimate(int) {
    // The clip loops without end, so it hangs on a node that the caller owns and can remove as a
    // whole.
    Owned<Node> frame = create<Node>();
    addThemeClip(*this, frame, "symbolK", {.end = ClipEnd::Loop});
    return frame;
}

void ThemeVududUrer::setControl(ThemeControl& control) {
    HoldWildMachine::setControl(control);
    // Remembered before the first board change. Comparing spinLayer with it is how the code tells
    // whether the normal board is up, and changeSpinLayer returns to it.
    originSpinLayer = spinLayer;
    star->setVisible(false);
    initFrameNodeSelf();
}

// The steps depend on each other: initBoxAndCup looks for its nodes in frameNode, and the album's
// badge and toggles are found through the cardNode_ it sets.
void ThemeVududUrer::initFrameNodeSelf() {
    // The lift is part of the normal board's position, from which changeSpinLayer measures, so the
    // special boards are lifted too.
    spinLayer->setY(spinLayer->y() + kFrameLift);
    frameNode = addScreenLayout(*this, spinLayer, "theme_frame/MainScene", animateNode().zOrder() - 2);
    floorNode = addScreenLayout(*this, spinLayer, "theme_frame/floor", kFloorZ);
    changeLayout(0);
    // The frame starts in its free-spin dress; onEnterTheme takes it off when the reply has no
    // free spins.
    setFsStatus(true);
    initBoxAndCup();
    album.initCardLayer(*spinLayer, animateNode().zOrder() + 1);
    album.setBadge(cardNode_->descendant("red_node"));
    album.setToggles(cardNode_->descendant("btn_jiangbei"), cardNode_->descendant("tf_banzi"));
    // From here on, a purchase whose reveal the player closes goes straight to the rewards.
    store.setHandOver(call([this](Value record) { rewards.handOver(record); }));
}

// Shows one background with its floor and hides the other four pairs, so the type has to be within
// 0 to 4.
void ThemeVududUrer::changeLayout(int type) {
    for (int each : range(0, 4)) {
        frameNode->descendant(fmt::format("bg{}", each))->setVisible(each == type);
        floorNode->descendant(fmt::format("floor{}", each))->setVisible(each == type);
    }
}

// This dress belongs to board 0 alone. While a special board is up, changeLayout hides the nodes
// it hangs on.
void ThemeVududUrer::setFsStatus(bool on) {
    frameNode->descendant("bg0")->descendant("bg_fs")->setVisible(on);
    floorNode->descendant("floor0")->descendant("floor_fs")->setVisible(on);
}

void ThemeVududUrer::initBoxAndCup() {
    cardNode_ = frameNode->descendant("cardNode");
    const Ref<Control> box = cardNode_->descendant<Control>("btn_hezi");
    boxBtn_ = box;
    gmLabel = boxBtn_->descendant<Label>("label_coins");
    // Shows zero until the first balance arrives with the entry reply.
    gmLabel->setText(pointText(0));
    quor::addBtnEvent(box, call([this] {
                          playMusic("w_clickbox");
                          store.requestOpen();
                      }));
}

// Brings the album, the stored value and the box label to a new balance. A rise rolls when asked
// for: from 1,000 to 1,250 the label starts at 1,000 and counts up 250. A fall, as after a
// purchase, is written at once even with `roll` set.
void ThemeVududUrer::freshGMValue(Coins balance, bool roll) {
    album.showPoints(balance);
    const Coins from = std::exchange(gmValue_, balance);
    if (roll && balance > from)
        LABEL::updateLongTimeNew(gmLabel, from, balance - from, kRollRate, kRollTime,
                                 call([](Coins points) { return pointText(points); }));
    else {
        // A roll still under way would write over the new text, so it is stopped first.
        gmLabel->clearUpdate();
        gmLabel->setText(pointText(balance));
    }
}

void ThemeVududUrer::backAni() {
    // Coupons may arrive while the last bounce still runs. Stopping it and resetting the scale
    // makes each bounce start from the same size.
    boxBtn_->stopAllActions();
    boxBtn_->setScale(1);
    boxBtn_->run(act::sequence(act::scaleTo(0.1, 0.9), act::scaleTo(1 / 6.0, 1.1), act::scaleTo(1 / 6.0, 0.95),
                               act::scaleTo(1 / 6.0, 1)));
    const Vec2 at = Vec2{boxBtn_->width() / 2, boxBtn_->height() / 2} + kBoxBackShift;
    addThemeParticles(*this, boxBtn_, "particle/c_box_back", {.position = at, .z = 2});
    addThemeClip(*this, boxBtn_, "c_box_back", {.position = at, .z = 2});
}

void ThemeVududUrer::replaceTotalBet() {
    averageBet.replaceTotalBet();
}

// hideFreeSpinNode calls this after any series, while enterWithFreeSpins replaces the bet just for
// a special one.
void ThemeVududUrer::recoveryTotalBet() {
    averageBet.recoveryTotalBet();
}

void ThemeVududUrer::clearAnimate() {
    // With a special board up, the normal one beneath may still hold celebrations, and these are
    // cleared too. Before setControl there is no such board yet, hence the test.
    if (originSpinLayer) originSpinLayer->animateNode->removeAllChildren();
    HoldWildMachine::clearAnimate();
}

// Layouts.

int ThemeVududUrer::shownLayout() const {
    return spinLayer == originSpinLayer ? 0 : layoutShown_;
}

// Replaces the whole picture table. `count` has to be that of the new board already: with 9 and
// "s_" the keys 0 to 8 are filled, and clearing first keeps key 9 of the normal board from staying
// behind. The named symbols follow with the same prefix, as in s_w.png.
void ThemeVududUrer::setPics(std::string_view prefix) {
    pics.clear();
    keys.clear();
    for (int key : range(0, count - 1)) {
        pics[key] = getPic(fmt::format("{}{}.png", prefix, key));
        keys.push(key);
    }
    for (const char* key : {"s1", "s2", "s3", "w", "v"}) {
        pics[key] = getPic(fmt::format("{}{}.png", prefix, key));
        keys.push(key);
    }
    specialPics.clear();
}

void ThemeVududUrer::setNorPics() {
    setPics(layoutOf(0).prefix);
}

void ThemeVududUrer::setSpePics() {
    // All four special boards share one prefix, so the first stands for them.
    setPics(layoutOf(1).prefix);
}

void ThemeVududUrer::changeLinesTy(int type) {
    lines = linesOf(type);
}

void ThemeVududUrer::addSpeHoldWilds(const Cells& cells) {
    // The cells are counted on the special board, so this has to follow changeSpinLayer. The
    // prefix gives the wilds that board's pictures.
    held.addHoldWilds(cells, "v", std::string(layoutOf(1).prefix));
}

// Swaps the board and everything sized by it. Count, grid, effects, lines and pictures change
// first, since the new layer and its cells are built from them. Asking for the board already up
// does nothing.
void ThemeVududUrer::changeSpinLayer(int type) {
    const int shown = spinLayer == originSpinLayer ? 0 : layoutShown_;
    if (shown == type) return;
    const ReelLayout& layout = layoutOf(type);
    // Held until the end: frameNode and floorNode may still hang on the old special board, and
    // removing it before they are moved would take them with it.
    const Ref<SpinLayer> previous = specialLayer_;
    count = layout.count;
    setGrid(layout.grid);
    fitEffectsToCells();
    changeLinesTy(type);
    type == 0 ? setNorPics() : setSpePics();
    if (type == 0) {
        spinLayer = originSpinLayer;
        specialLayer_ = {};
    } else {
        // Measured from the normal board, with the layout's offset scaled from art units.
        const Vec2 at = originSpinLayer->position() + layout.offset * kArtScale;
        specialLayer_ = shakyNode->add<SpinLayer>({.position = at, .z = kSpecialLayerZ}, *this);
        // The stage's window is the normal one: the rolling cells of a smaller board are cut to its own.
        const Ref<ClipRect> window =
            specialLayer_->add<ClipRect>({.z = specialLayer_->node->zOrder()},
                                         Rect{0, 0, layout.grid.col * getColWidth(), layout.grid.row * getColHeight()});
        // The rolling cells move under the clipping window without a change of place. The window
        // takes over the z order of the node it wraps, so the drawing order stays the same.
        specialLayer_->node->reparentInPlace(window);
        // A new layer's cells get random symbols from 0 to 8, so that the board has pictures
        // before its first spin.
        for (int reel : range(1, col))
            for (int place : range(1, row))
                if (const Ref<ReelCell> cell = retCell({reel, place}))
                    updateCellSprite(*cell, Symbol(rng().between(0, 8)), CellSlot{.col = reel, .index = place});
    }
    layoutShown_ = type;
    // The normal reels wait beneath; the special frames leave room only for their own.
    originSpinLayer->node->setVisible(type == 0);
    for (const Ref<Sprite>& back : originSpinLayer->reelBack)
        if (back) back->setVisible(type == 0);
    ctl->resetCurrentReels(inFreeSpins());
    // The frame moves to the new board and keeps its depth, two below the animations.
    frameNode->reparentInPlace(spinLayer, animateNode().zOrder() - 2);
    floorNode->reparentInPlace(spinLayer, kFloorZ);
    changeLayout(type);
    if (previous) previous->removeFromParent();
    // Another board's reels span other columns: the widgets beside them look again once it stands.
    if (sidesStand()) after(0, [this] { placeSideWidgets(*this); });
}

std::optional<ReelStrips> ThemeVududUrer::getLocalReels() {
    // Built on the first call and kept. The strips of the special boards come from getFreeReel
    // instead.
    static const ReelStrips kStrips{normalStrips(false), freeStripsOf(0)};
    return kStrips;
}

std::optional<SymbolMatrix> ThemeVududUrer::getFreeReel() {
    // Depends on spe_fs_type, so a new series has to set it before its strips are asked for.
    return freeStripsOf(spe_fs_type);
}

// Play.

EntryAnswer ThemeVududUrer::onEnterTheme(Value& reply) {
    // Without free spins to resume, the machine starts in its normal dress and with no special
    // type left over.
    if (!reply["free_spins"]) {
        setFsStatus(false);
        spe_fs_type = 0;
        album.showTipsNode();
    }
    HoldWildMachine::onEnterTheme(reply);
    if (reply.has("albums_balance")) freshGMValue(reply["albums_balance"].asInt64(), false);
    if (reply.has("albums_info")) {
        // The album is given a copy of its own, apart from the reply.
        album.initCardStatusByData(reply["albums_info"].clone());
        album.freshCardNewStatus();
    }
    store.initPotpCmd();
    if (reply.has("albums_version")) {
        // Version 2 has five packs and its own box animations. Without the field the store stays
        // at version 1.
        store.setAlbumVersion(reply["albums_version"].asInt());
        album.initAni(reply["albums_version"].asInt());
    }
    return EntryAnswer::GoOn;
}

// Takes up a series that was under way at entry. The type is set before the board changes, and the
// listed wilds go up after it, because their places depend on the new grid.
void ThemeVududUrer::enterWithFreeSpins(const Value& reply) {
    setFsStatus(true);
    spe_fs_type = std::clamp(reply["albums_free_type"].asInt(0), 0, 4);
    // The held wilds of a special layout stand on its own reels, with its own pictures: those just put back on the
    // normal reels, which stay in view beneath, go first.
    if (spe_fs_type != 0) held.clearHoldLayer();
    changeSpinLayer(spe_fs_type);
    cardNode_->setVisible(spe_fs_type == 0);
    if (spe_fs_type != 0) {
        // Just a special series plays with a replaced bet; a normal one keeps the player's own.
        replaceTotalBet();
        addSpeHoldWilds(held.listedIn(reply));
    }
}

void ThemeVududUrer::onSpinStart() {
    album.hide(true);
    // Closes an open store as the spin begins. A purchase still unanswered or on show isn't lost:
    // the store keeps it for the end of the series.
    store.closeCardStore();
    album.removeTipsNode();
    // The counters of the last spin must not fly again with those of this one.
    flyCardNodeList.clear();
    HoldWildMachine::onSpinStart();
}

// The box answers during a spin, so a pack may still be on show, or its rewards playing, when the spin ends: the
// footer stays off until they are done, since a spin would close the reveal and lose the rewards that wait in it.
void ThemeVududUrer::finshSpin() {
    HoldWildMachine::finshSpin();
    // Set after the base call, so that this is the last word on the footer here.
    if (store.isRevealing() || album.cs_showing_price) ctl->footer->enableBtns(false);
}

Node& ThemeVududUrer::flyCupLayer() {
    // Made on first use and then kept; onReelStop empties it as the first reel stops.
    if (!flyLayer_) flyLayer_ = add<Node>({.z = kFlyLayerZ, .name = "fly_layer"});
    return *flyLayer_;
}

// The counter hangs on the machine and not on the board, so the board's position is added to the
// cell's. It joins a list and stays put until the last reel stops.
void ThemeVududUrer::addKaQuan(CellPos pos, int count) {
    const Ref<Layout> counter = flyCupLayer().add<Layout>(
        {.position = getCellPos(pos) + spinLayer->position() + kCounterShift, .scale = kCounterScale, .z = kCounterZ},
        getPic("storegame/fly_node"));
    counter->descendant<Label>("label_count")->setText(std::to_string(count));
    flyCardNodeList.push(counter);
}

// The counter swells, waits and then flies: 0.2 + 0.1 + 0.3 seconds pass before the move, which
// takes 0.4. The trail starts at the same 0.6 and flies as long, so the two travel together. The
// returned 0.86 ends before the counter arrives at 1.0, so the box begins to bounce just ahead of
// it.
double ThemeVududUrer::kaQuanFlyToBox(const Ref<Node>& counter) {
    const Vec2 target = pointIn(*this, *boxBtn_, kBoxTarget * kArtScale);
    counter->run(act::sequence(act::scaleTo(0.2, 1.3), act::scaleTo(0.1, 1.2), act::delay(0.3),
                               act::spawn(act::moveTo(0.4, target), act::scaleTo(0.4, 0)), act::removeSelf()));
    // Read before the counter starts to move, because the trail sets out later from the same
    // place.
    const Vec2 from = counter->position();
    after(kTrailAfter, [this, from, target] {
        const Ref<Particles> trail =
            addThemeParticles(*this, *this, "particle/c_fly_box", {.position = from, .z = kTrailZ});
        // At the box the emitter stops, and the node stays one more second so that particles
        // already in the air can fade.
        trail->run(act::sequence(act::moveTo(kTrailFlight, target), trail->call([trail] { trail->stop(); }),
                                 act::delay(kTrailGone), act::removeSelf()));
    });
    return kFlightTime;
}

void ThemeVududUrer::onReelStop(int reel) {
    // Counters still on view from the last spin go as the new reels begin to stop.
    if (reel == 1) flyCupLayer().removeAllChildren();
    const Value map = ctl->rets["albums_collect_map"];
    if (map) {
        const Value column = map[reel];
        for (int place : range(1, column.size()))
            if (const int coupons = column[place].asInt(0); coupons > 0) addKaQuan({reel, place}, coupons);
    }
    // The last reel of the layout: the five-reel ones have no sixth, and their counters would stay over the reels.
    if (reel == col) {
        const bool flew = !flyCardNodeList.empty();
        // The exchange empties the list as it is read, so no counter is sent off twice.
        for (const Ref<Node>& counter : std::exchange(flyCardNodeList, {}))
            if (counter) kaQuanFlyToBox(counter);
        if (flew) playMusic("w_coupon");
        // Read now, since the result may have been replaced by the time the timer fires.
        std::optional<Coins> balance;
        if (ctl->rets.has("albums_balance")) balance = ctl->rets["albums_balance"].asInt64();
        // Without coupons the balance is brought up to date with no delay and the box doesn't
        // bounce.
        after(flew ? kFlightTime : 0, [this, flew, balance] {
            if (flew) backAni();
            if (balance) freshGMValue(*balance, true);
        });
    }
    HoldWildMachine::onReelStop(reel);
}

// At the end of free spins a page reward takes over, or else a free-spin card pack: the page's bonus and free spins,
// or the pack's reveal and its rewards, come before the controller's own ending.
bool ThemeVududUrer::realFinshSpin(Value& rets) {
    // The answer tells the controller who ends the series: false leaves it to its own ending, true
    // means it has been taken over here. When both rewards are present the page is played.
    const Value page = rets["albums_page_reward"];
    Value pack = rets["albums_freespin_pack"];
    // A page's own series ends again here, where a purchase still waiting is revealed.
    if (!page && !pack)
        if (std::optional<Value> late = store.takeLatePurchase()) pack = *late;
    if (!page && !pack) return false;
    takeOverEnding();
    // A page without a type counts as type 1, a special series. An explicit 0 means plain free
    // spins, which begin at once without album, fireworks or bonus.
    if (page && page["albums_free_type"].asInt(1) == 0) {
        toNorFreeSpin(page.clone());
        return true;
    }
    if (page) {
        // Copied because the reward is used seconds later, after the round's result may have been
        // replaced.
        const Value reward = page.clone();
        const int pageId = reward["page_id"].asInt(1);
        // The album opens now, turns to the page at 0.5 seconds, the fireworks follow at 1.0 and
        // the bonus at 3.0. The free spins wait for the bonus to end.
        album.show();
        after(kAlbumTurnAfter, [this, pageId] { album.toPageByIndex(pageId, true); });
        after(kAlbumTurnAfter + kFireworksAfter, [this] { playPageFireworks(); });
        after(kAlbumTurnAfter + kFireworksAfter + kBonusAfter, [this, reward] {
            toSpeBonusGame(reward["albums_bonus_game"], call([this, reward] { toSpeFreeSpin(reward); }));
        });
        return true;
    }
    revealPack(pack);
    return true;
}

// The round's end, with the levels reached in it, follows the rewards of the series' pack and of a purchase that its
// first spin cut short.
void ThemeVududUrer::revealPack(const Value& pack) {
    // Chains reveal, rewards and any late purchase, and calls itself for that purchase.
    // takeLatePurchase hands it out once, so the chain ends. The controller's callback comes last.
    // If the rewards lead on to a page's bonus, the inner callback doesn't run, and the late
    // purchase waits for the end of that series.
    store.showGetFsCard(pack.clone(), call([this, pack] {
                            rewards.handOver(pack.clone(), call([this] {
                                                 if (std::optional<Value> late = store.takeLatePurchase())
                                                     return revealPack(*late);
                                                 ctl->handleDialogCallback();
                                             }));
                        }));
}

// The controller's ending is not run: its stack is dropped but for the levels reached, which wait for the rewards or
// the series that follows, and the series' win is paid here.
void ThemeVududUrer::takeOverEnding() {
    clearAnimate();
    ctl->dropFreeSpinEnding();
    // Given back by the rewards' end, the bonus's end or the next series.
    ctl->footer->enableBtns(false);
    // While this is set the store can't be opened, so no purchase can start between the steps. The
    // next series clears it in toSpeFreeSpin or toNorFreeSpin.
    album.cs_showing_price = true;
    // The exchange empties freewin as it is paid, so nothing that runs later can pay the same win
    // again.
    if (ctl->freewin) User::getInstance().addCoins(*std::exchange(ctl->freewin, {}));
    // showGetFsCard refuses to start while a store is up. If a purchase was on show, closing keeps
    // it for revealPack.
    store.closeCardStore();
}

void ThemeVududUrer::playPageFireworks() {
    for (const auto& [name, at] :
         {std::pair{"c_lihua_you_1", kFireworksRight}, std::pair{"c_lihua_you_2", kFireworksRight},
          std::pair{"c_lihua_zuo_1", kFireworksLeft}, std::pair{"c_lihua_zuo_2", kFireworksLeft}})
        addThemeParticles(*this, *this, fmt::format("particle/{}", name), {.position = at});
}

void ThemeVududUrer::toSpeBonusGame(const Value& bonus, Callback<> then) {
    // The board for the coming free spins goes up before the bonus starts.
    changeSpinLayer(bonus["game_type"].asInt());
    cardNode_->setVisible(false);
    ctl->footer->enableBtns(false);
    showAllItem(false);
    clearAnimate();
    // Clears once more after 0.1 seconds, for animations that were added since the first time.
    after(kCleanAgain, [this] { clearAnimate(); });
    Owned<BonusNewControl> control = create<BonusNewControl>(*ctl, call([this, then](Coins) {
        // Starts the free spins first and gives the footer back afterwards. The coins passed in
        // aren't used here: toSpeFreeSpin takes the bonus value from the reward.
        then();
        ctl->footer->enableBtns(true);
    }));
    // Taken before the move below, which leaves `control` empty as the controller becomes the
    // owner.
    const Ref<BonusNewControl> game = control;
    ctl->keepBonusControl(std::move(control));
    game->enterBonusGame(bonus.clone());
}

// Sets up a result as if a spin without a win had just awarded the series; handleResult then
// starts from it. The old win and its counters go, so they don't count towards the new series.
// ctl->rets is overwritten, which is why callers pass a copy of the reward.
void ThemeVududUrer::beginAlbumFreeSpins(const Value& reward) {
    ctl->freewin.reset();
    ctl->free_spins_cache_cnt = 0;
    ctl->rets = Value::map({{"coins", 0}, {"free_spins", reward["albums_free_spins"].asInt()}});
    ctl->specials = {};
    // The last series' cells are not this one's.
    held.setLastResult(ctl->rets);
}

void ThemeVududUrer::toSpeFreeSpin(const Value& reward) {
    album.cs_showing_price = false;
    beginAlbumFreeSpins(reward);
    // Has to be set before handleResult, because the start dialog, the music and the strips all
    // choose by it.
    spe_fs_type = std::clamp(reward["albums_free_type"].asInt(), 0, 4);
    // A reward without cells holds none: the last series' cells may lie outside this layout.
    held.setFirstList(held.listedIn(reward));
    // The bonus win is added to what the triggering spin had won. A missing amount on either side
    // counts as zero: no earlier win and a bonus of 5,000 give 5,000.
    ctl->scatter_spin_winCoins =
        ctl->scatter_spin_winCoins.value_or(0) + replyCoins(reward["bonus_value"], "bonus value").value_or(0);
    ctl->handleResult();
}

// The short way for a page of type 0. It has no bonus value to add and no wilds to place, and it
// goes back to the normal board in case the last series was a special one.
void ThemeVududUrer::toNorFreeSpin(const Value& reward) {
    album.cs_showing_price = false;
    beginAlbumFreeSpins(reward);
    spe_fs_type = 0;
    // A count-up in progress ends on the amount it was counting to, which stays on view.
    Footer& footer = *ctl->footer;
    footer.setWinCoins(0, footer.win->objString);
    changeSpinLayer(0);
    ctl->handleResult();
}

bool ThemeVududUrer::spinGivesExp() const {
    // Both parts are needed: spe_fs_type is set before a special series begins, so by itself it
    // doesn't prove that a free spin is running.
    return !(inFreeSpins() && spe_fs_type != 0);
}

void ThemeVududUrer::enterFreeSpin() {
    // Music, frame and card corner change on the first entry to a series. When held says it has
    // been entered already, they are left alone.
    if (!held.enteredFree()) {
        stopMusic("s4");
        playMusic(spe_fs_type != 0 ? "s5" : "s0");
        setFsStatus(true);
        if (spe_fs_type != 0) cardNode_->setVisible(false);
    }
    HoldWildMachine::enterFreeSpin();
}

// Takes a series down. Held wilds and animations go while their board still stands, and after that
// the normal board, its type, its dress and the bet come back.
void ThemeVududUrer::hideFreeSpinNode() {
    held.clearHoldLayer();
    clearAnimate();
    changeSpinLayer(0);
    spe_fs_type = 0;
    setFsStatus(false);
    recoveryTotalBet();
    // Read before the corner is shown again, since afterwards it would always be true.
    const bool cornerWasShown = cardNode_->isVisible();
    cardNode_->setVisible(true);
    // A special layout taken up again at entry hid the card corner while the widgets left of the reels found their
    // room.
    if (!cornerWasShown) after(0, [this] { keepLeftWidgetsClearOfShownPanels(*this); });
    HoldWildMachine::hideFreeSpinNode();
}

// Plays a winning wild as a clip over its cell. A held wild gets the larger animation, and the
// held picture is hidden meanwhile so that the two don't show at once.
void ThemeVududUrer::runWildAction(CellPos pos, const WinShow& show) {
    if (show.stage == WinStage::Skip) return;
    const bool onHeld = held.isHeldCell(pos);
    if (onHeld) held.hideHoldItem(pos, look.heldHiddenFor);
    const bool special = spe_fs_type != 0;
    const std::string_view animation = onHeld ? "wild_da" : "wild_xiao";
    Vec2 at = getCellPos(pos);
    // The larger clip needs a slight shift on the special boards to cover its cell.
    if (special && onHeld) at = at + kBigSpecialWildShift;
    const Ref<Clip> clip = addThemeClip(*this, animateNode(), special ? "c_wild" : "wild",
                                        {.position = at,
                                         .z = -pos.row,
                                         .animation = animation,
                                         .end = show.stage == WinStage::Forever ? ClipEnd::Loop : ClipEnd::Remove});
    // Tagged by its cell, so the clip can be found again from the position.
    clip->setTag(HeldWilds::tagOf(pos));
    // Also ends a looping clip. The held picture comes back after 1.8 seconds, 0.2 before the clip
    // goes, so the cell isn't left empty.
    if (onHeld) removeAfter(clip, kHeldWildShown);
    // The symbol on the reel is hidden too, or it would show behind the clip.
    retCell(pos)->sprite->setVisible(false);
    playMusic(special ? "w_specialwild" : "t1_w", true);
}

Ref<BaseFreespinDialog> ThemeVududUrer::showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) {
    if (kind == FreeSpinKind::Start && spe_fs_type != 0) {
        playMusic("s2");
        // A special series has no start dialog. startSpeFreespin fires the screen's events in its
        // place, and the empty result tells the caller that there is no dialog.
        startSpeFreespin(screen);
        return {};
    }
    // Noted here for makeFreeSpinDialog, which isn't told the kind. It has to be set before the
    // base call below.
    specialCollect_ = kind == FreeSpinKind::Collect && spe_fs_type != 0;
    // A special series has music of its own: a retrigger hands it over to the normal one, whose music the model starts
    // as the more dialog closes, and the collect ends it.
    if (kind != FreeSpinKind::Start) stopMusic("s5");
    return HoldWildMachine::showFreeSpinDialog(screen, kind);
}

// A special series is collected on a layout of its own.
Owned<BaseFreespinDialog> ThemeVududUrer::makeFreeSpinDialog() {
    // Reads the note and clears it in one step, so the next dialog is a normal one again.
    if (!std::exchange(specialCollect_, false)) return HoldWildMachine::makeFreeSpinDialog();
    FreeSpinConfig config{.gen_path = getPic("bonus_game/"), .csb_file = getPic("bonus_game/collect")};
    config.collect = kSpecialCollect;
    return create<hold_wild::HoldWildDialog>(*ctl, config, *this);
}

void ThemeVududUrer::onDialogShown(FreeSpinKind kind, hold_wild::HoldWildDialog& dialog) {
    if (kind == FreeSpinKind::Start) {
        // The effects hang on the dialog's own panel and are placed by its size. The burst sits
        // 200 above the middle, and the flourish follows after 85 / 60, about 1.42 seconds.
        const Ref<Node> panel = dialog.startRoot.node;
        const Vec2 middle{panel->width() / 2, panel->height() / 2};
        addThemeParticles(*this, panel, "particle/tanban_start", {.position = middle + Vec2{0, kBurstAbove}});
        panel->after(kFlourishAfter, [this, panel] {
            addThemeClip(*this, panel, "c_tanban", {.position = kFlourishAt, .z = kFlourishZ});
        });
    }
    if (kind == FreeSpinKind::Collect) {
        const Ref<Label> coins = dialog.collectRoot.labelWin;
        // A collect layout without the win label has nothing to place the sparkles by, so it goes
        // without them.
        if (!coins) return;
        const Ref<Node> parent = coins->parent();
        const Vec2 below = coins->position() + Vec2{0, -kSparklesBelow};
        // The sparkles start after 1.25 seconds, just under the amount. The timer hangs on the
        // label's parent, where they are added.
        parent->after(kCollectSparklesAt, [this, parent, below] {
            for (const char* particle : {"particle/tanban_jiesuan1", "particle/tanban_jiesuan2"})
                addThemeParticles(*this, parent, particle, {.position = below});
        });
    }
}

void ThemeVududUrer::startSpeFreespin(const FreeSpinScreen& screen) {
    // Copied, because the timers below use the cells after this method has returned.
    const Cells cells = held.firstList();
    // Does what the start dialog would do: the click comes first, then the end, which lets the
    // spins begin.
    const auto begin = [screen] {
        screen.click_event();
        screen.end_event();
    };
    if (cells.empty()) return begin();
    // The wilds change at 0.1 seconds and the spins begin at 1.0, so the change has a moment to be
    // seen. With no cells to change, the spins start at once.
    after(kSpecialWildsAfter, [this, cells] {
        for (CellPos pos : cells)
            held.runSpeToWild(pos);
    });
    after(kSpecialSpinsAfter, begin);
}

// Registers the machine under its id when the program loads. This is the same id that init puts
// into the spec.
const RegisterTheme<ThemeVududUrer> registered{kThemeId};

}
