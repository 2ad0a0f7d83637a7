/*
 * Runs the Vovavod slot machine: it builds the strips, bars and map, then turns server replies
 * into animations and follow-up steps. A spin's reply enters at onSpinStop, which saves where big
 * symbols and coins land, raises flags in the reply and passes it to ThemeModel7. onReelStop reads
 * the saved lists to play landings and, on the last reel, the flights that feed the bars. The
 * flags call for theme_deal_show and after_bonus_game, which erase their own flag and call handOn
 * so that the sequence continues. Free spins swap the top bar for the coin bar.
 */
#include "Themes_free/Vovavod/ThemeVovavod.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeRegistry.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Slot/SideWidgets.h"
#include "UI/Slot/Star.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Effects.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "engine/particles/Particles.h"
#include "engine/widgets/Control.h"

#include <cmath>

namespace casino::vovavod {
namespace {

constexpr int kReels = 5, kRows = 4, kLines = 60;
constexpr double kCellWidth = 123.7, kCellHeight = 67.5;
// Each row of kStripCounts has to sum to this: the first reel gives
// 14+15+9+12+21+13+15+22+19+28+21+10+0 = 199. freeStrip spaces its coins by it, so a table edit
// that changes a sum needs this value changed too.
constexpr int kStripLength = 199;
constexpr double kBaseMusicDelay = 2.5;
constexpr double kWildLoopAfter = 1.5, kWildHidden = 2;
constexpr double kScatterAfter = 0.5, kScatterWait = 3.5, kNotifyHidden = 0.7;
constexpr int kLandZ = 20, kFlightZ = 9;
// Each flight ends shortly before its bar reacts: 0.333 s against 0.35 s for big symbols, 0.5 s
// against 0.6 s for coins. Lengthen a flight and the bar would move before the sparks reach it.
constexpr double kS1Flight = 1 / 3.0, kCoinFlight = 0.5, kBarFeedbackAt = 0.35, kCoinBarAt = 0.6;
constexpr double kS1TargetShift = 6, kFlightLinger = 2;
// Seconds from the start of theme_deal_show: the bar flashes, the map advances, then the step
// hands on. Both hand-on times must stay later than the advance at 4 s.
constexpr double kBarFlashAt = 2, kMapAdvanceAt = 4, kDealDoneAt = 9, kFinalDealDoneAt = 7.8;
// The stage just before the last of the map's 100; an advance from here uses the shorter hand-on
// time.
constexpr int kFinalApproach = 99;
constexpr double kReelsDown = 22, kReelsRight = 0.3, kFloorDown = 7.5;
constexpr Vec2 kTipParking{309.2, 1000};
constexpr double kTipLow = 184, kTipHigh = 200, kTipRest = 192, kTipStays = 8;
// Durations of the three legs of a slide, 0.8333 s in all; the fast set takes 0.5 s.
constexpr std::array<double, 3> kTipIn{0.3333, 0.2333, 0.2667}, kTipAway = kTipIn, kTipAwayFast{0.2, 0.14, 0.16};
constexpr double kTipUp = 20, kTipDown = 40;
constexpr int kTipTag = 8201;
constexpr double kBuffDialogArmed = 1.3333, kBuffDialogFade = 0.4, kBuffDialogFadeAfter = 1 / 6.0;

const Symbol kScatter = "s", kWild = "w", kCoin = "c", kWild2 = "w2", kWild3 = "w3";

// Per reel, how many of each key the main strips hold: 0 to 10, then "s" and "w".
constexpr std::array<std::array<int, 13>, kReels> kStripCounts{{
    {14, 15, 9, 12, 21, 13, 15, 22, 19, 28, 21, 10, 0},
    {17, 14, 10, 10, 17, 18, 13, 18, 23, 21, 26, 9, 3},
    {22, 7, 16, 17, 22, 13, 14, 18, 20, 15, 23, 8, 4},
    {26, 17, 18, 11, 14, 10, 20, 20, 14, 17, 16, 7, 9},
    {49, 14, 20, 18, 14, 15, 11, 16, 13, 12, 12, 5, 0},
}};
// The coins that each free strip has in place of main entries.
constexpr std::array<int, kReels> kFreeCoins{9, 10, 9, 7, 11};

// Table columns 0 to 10 are the numbered symbols themselves; only the last two columns need a
// named key.
Symbol stripKey(int index) {
    if (index == 11) return kScatter;
    if (index == 12) return kWild;
    return Symbol(index);
}

/// The counts of the table, mixed by a fixed seed so that every device rolls the same reels.
SymbolList mainStrip(int reel) {
    std::vector<Symbol> keys;
    for (int index = 0; index < 13; ++index)
        for (int count = 0; count < kStripCounts[reel - 1][index]; ++count)
            keys.push_back(stripKey(index));
    // Unsigned arithmetic wraps by definition, so the sequence is the same on each platform. The
    // reel number in the seed gives each reel its own order.
    unsigned state = 40071u * 17u + static_cast<unsigned>(reel);
    // A Fisher-Yates shuffle from the back: with 199 keys the first swap picks a partner from 0 to
    // 198, the next from 0 to 197. It moves entries without changing their counts. The shift drops
    // the low 16 bits, which repeat quickly in a generator of this kind.
    for (int index = std::ssize(keys) - 1; index > 0; --index) {
        state = state * 1103515245u + 12345u;
        std::swap(keys[index], keys[(state >> 16) % (index + 1)]);
    }
    // The vector counts from 0 but the strip is read from 1, so keys[0] becomes strip[1].
    SymbolList strip;
    for (const Symbol& key : keys)
        strip.push(key);
    return strip;
}

/// The main strip with evenly spread plain entries turned into coins; on the last reel one of them is a scatter.
SymbolList freeStrip(int reel, SymbolList strip) {
    const int coins = kFreeCoins[reel - 1];
    // On the first four reels this starts as true, which keeps their scatters from being replaced.
    // On the last reel it starts as false, so that one scatter may give way to a coin.
    bool scatterTaken = reel != kReels;
    int placed = 0;
    // Integer division sets the spacing: 199 / 9 is 22, so the first reel tries entries 1, 23, 45
    // and so on up to 177. The placed count ends the loop once the reel has its quota, even where
    // another start would still fit.
    for (int index = 1; index <= strip.size() && placed < coins; index += kStripLength / coins) {
        // From the wanted entry, walk on past wilds, protected scatters and coins already placed.
        // Without the coin test, two starts could land on one entry and the count would come out
        // short.
        int at = index;
        while (at <= strip.size() &&
               (strip[at] == kWild || (strip[at] == kScatter && scatterTaken) || strip[at] == kCoin))
            ++at;
        if (at > strip.size()) break;
        if (strip[at] == kScatter) scatterTaken = true;
        strip[at] = kCoin;
        ++placed;
    }
    // Reached with false only on the last reel, when no coin happened to fall on a scatter. The
    // first scatter found then becomes a coin.
    if (!scatterTaken)
        for (int at = 1; at <= strip.size(); ++at)
            if (strip[at] == kScatter) {
                // Trade the last plain coin back for the scatter, so that the count holds.
                for (int back = strip.size(); back > 0; --back)
                    if (strip[back] == kCoin) {
                        // mainStrip gives the same result for the same reel, so rebuilding it
                        // recovers the symbol that the coin had covered. One coin leaves and one
                        // arrives, which keeps the last reel at 11.
                        strip[back] = mainStrip(reel)[back];
                        break;
                    }
                strip[at] = kCoin;
                break;
            }
    return strip;
}

// The theme pays as ways, so the 60 lines all carry the same flat row of zeros; the table just has
// to match kLines in length.
PayLines straightLines() {
    PayLines lines;
    for (int line = 0; line < kLines; ++line)
        lines.push({0, 0, 0, 0, 0});
    return lines;
}

}

void ThemeVovavod::init() {
    isWayTheme = hideAdsBox = isNewBonusGame = true;
    up_pic = specials_pic = {kScatter};
    big_pic = {kWild, Symbol(0)};
    // Three scatters are needed in normal play. enterFreeSpin lowers minCnt to 2 and
    // hideFreeSpinNode puts it back to 3, so a new value here must be repeated there.
    specialItemConfig = {{kScatter, {.minCnt = 3, .colSet = {1, 1, 1, 1, 1}}}};
    cellSpriteScale = 0.3125;
    showsFastSpeed = true;
    s1List_.clear();
    loadingBar_data_ = Value();
    theme_musics_add = {"n1",
                        "n6",
                        "n7",
                        "s2",
                        "s3",
                        "t1_s",
                        "t1_w",
                        "w_arrow",
                        "w_bonusresult",
                        "w_buff",
                        "w_bufflist",
                        "w_fire",
                        "w_fscollect",
                        "w_fslightup",
                        "w_getkeys",
                        "w_getready",
                        "w_goodluck",
                        "w_iceclick",
                        "w_jackpot",
                        "w_jackpotget",
                        "w_jackpotzone",
                        "w_jackpotzonebig",
                        "w_magnifier",
                        "w_mapchange",
                        "w_mapkey",
                        "w_mapopenclose",
                        "w_onezerozero",
                        "w_presidentbonus",
                        "w_progressiveend",
                        "w_s1fly",
                        "w_s1land",
                        "w_smallwheel",
                        "w_smallwheelappear",
                        "w_smallwheelspin",
                        "w_specialkey",
                        "w_wheelchange",
                        "w_wheelresult",
                        "w_wheelspin1_1",
                        "w_wheelspin1_2",
                        "w_wheelspin2",
                        "w_wheelspin3",
                        "w_wildx",
                        "w_winfly"};
    // Each name becomes a path such as spine/coin/spine.png. A skeleton that the theme starts to
    // use belongs in this list as well.
    for (const char* skeleton :
         {"frame",       "symbol0",        "symbols",        "coin",         "wild",         "wildx",
          "scatter",     "scatter_notify", "s1_land",        "coin_land",    "bar_feedback", "bar_sweep",
          "icon_change", "map_fire",       "map_win",        "collect_buff", "wheel_win",    "wheel_key",
          "wheel_hint",  "ice_burst",      "ice_change",     "zone_flash",   "pick_light",   "row_light",
          "buff_arrow",  "buff_magnifier", "three_wheel_win"})
        specialPicFileList.push_back(fmt::format("spine/{}/spine.png", skeleton));
    ThemeModel7::init({.id = kThemeId,
                       .count = 11,
                       .lines = kLines,
                       .grid = {.col = kReels, .row = kRows, .cellw = kCellWidth, .cellh = kCellHeight},
                       .frameOffset = {49, 36},
                       .specialKeys = {kWild, kScatter, kCoin, kWild2, kWild3},
                       .lineTable = straightLines(),
                       .paytablePages = 5});
    bgm = {};
    reelStopDur = 0.04;
    // The factors fit art drawn for a cell of 114 by 83 to this theme's cell: 123.7 / 114 is about
    // 1.085 across and 67.5 / 83 about 0.813 down.
    speedUpScaleX = notifyScaleX = winCellScaleX = kCellWidth / 114;
    speedUpScaleY = notifyScaleY = winCellScaleY = kCellHeight / 83;
    freeSpinConfig = {.gen_path = getPic("wheel/"),
                      .csb_file = getPic("wheel/freespin"),
                      .start = FreeSpinFrames{.in = {0, 80}, .inTime = 1.2, .out = {100, 107}, .outTime = 0.2},
                      .more =
                          FreeSpinFrames{.in = {0, 50}, .inTime = 1, .out = {100, 107}, .outTime = 0.2, .closeTime = 3},
                      .collect = FreeSpinFrames{.in = {0, 80}, .inTime = 1.2, .out = {100, 107}, .outTime = 0.2}};
    openNewScatterEffect();
    // The step names must match the keys that onSpinStop sets in the reply. A key without its
    // step, or a step under another name, would leave that part of the result unplayed.
    defineStep("theme_deal_show", [this](Value& rets) { theme_deal_show(rets); });
    defineStep("after_bonus_game", [this](Value& rets) { after_bonus_game(rets); });
}

void ThemeVovavod::initPics() {
    ThemeModel7::initPics();
    for (const Symbol& key : {kCoin, kWild2, kWild3})
        specialPics[key] = getPic(fmt::format("i_{}.png", key.text()));
}

std::optional<ReelStrips> ThemeVovavod::getLocalReels() {
    ReelStrips strips;
    for (int reel : range(1, kReels)) {
        SymbolList main = mainStrip(reel);
        // The free strip is made first because the push after it moves `main` away.
        strips.free_reel.push(freeStrip(reel, main));
        strips.main_reel.push(std::move(main));
    }
    return strips;
}

void ThemeVovavod::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    // Each stage of the coin bar draws one more low symbol as the big one.
    if (key.isNumber() && key.number() > 0 && key.number() < fsBar.curIndex) key = Symbol(0);
    ThemeModel7::updateCellSprite(cell, key, slot);
}

void ThemeVovavod::setControl(ThemeControl& control) {
    // On a phone the top bar takes the super stars' corner.
    if (!quor::padScaleY() && star) star->setVisible(false);
    ThemeModel7::setControl(control);
    initFrameNodeSelf();
}

void ThemeVovavod::initFrameNodeSelf() {
    // The layer moves before anything is placed, because the layouts are added relative to it and
    // initMap subtracts its position.
    spinLayer->setPosition(spinLayer->position() + Vec2{kReelsRight, -kReelsDown});
    // Depths are set relative to the animation node: the frame lies one below it, the map and the
    // tip one above, the top bar two above and the coin bar three above.
    const int effects = spinLayer->animateNode->zOrder();
    floor_ = addScreenLayout(*this, spinLayer, "theme_frame/floor", -1);
    floor_->setY(floor_->y() - kFloorDown);
    frameNode_ = addScreenLayout(*this, spinLayer, "theme_frame/frame", effects - 1);
    switchBGAndFloor("normal");
    const Ref<Layout> bar = addScreenLayout(*this, spinLayer, "theme_frame/fs_bar", effects + 3);
    bar->setY(bar->y() + quor::winFixY());
    fsBar.attach(bar);
    bar->setVisible(false);
    // The top bar must exist before the map, since initMap looks up its buttons in the bar's
    // layout and starts the map from one of them.
    initLoadingBar();
    initMap();
    quor::addBtnEvent(loadingBar.layout()->descendant<Control>("btn_tip"), call([this] { clickFunc(); }));
    // Opens the tip once by itself, through the same toggle as the button.
    after(0, [this] { clickFunc(); });
}

void ThemeVovavod::initLoadingBar() {
    const Ref<Layout> bar =
        addScreenLayout(*this, spinLayer, "theme_frame/top_bar", spinLayer->animateNode->zOrder() + 2);
    bar->setY(bar->y() + quor::winFixY());
    loadingBar.attach(bar);
    loadingBar.resetByPercent();
}

void ThemeVovavod::initMap() {
    const Ref<Node> button = loadingBar.layout()->descendant("map_btn");
    // The map's hidden place is the map button, turned into the spin layer's coordinates, so the
    // map appears to come out of the button and return to it.
    const Vec2 hidden = spinLayer->toLocal(button->worldPosition());
    const Vec2 shown = onScreen({400, 225 + quor::winFixY()}) - spinLayer->position();
    map.build(spinLayer, spinLayer->animateNode->zOrder() + 1, shown, hidden);
    map.buffDialog = call([this](int buff, Callback<> next) { showMapCollectBuff(buff, next); });
    for (const char* name : {"map_btn", "btn_kong"})
        quor::addBtnEvent(loadingBar.layout()->descendant<Control>(name), call([this] { map.toggle(); }));
}

void ThemeVovavod::switchBGAndFloor(std::string_view mode) {
    // Each background is compared with its own name, so a mode other than these two hides both.
    frameNode_->descendant("bg")->setVisible(mode == "normal");
    frameNode_->descendant("bg_fs")->setVisible(mode == "freespin");
}

// The feature tip.

void ThemeVovavod::slideTipAway(const std::array<double, 3>& seconds, bool outUntilGone) {
    const Ref<Node> tip = frametip_;
    // Clearing the flag at once makes a tap during the slide bring the tip back. When the tip
    // leaves by itself the flag stays set, and a tap then only restarts the slide away.
    if (!outUntilGone) is_jackpot_show_ = false;
    // Cancels the running slide together with its final removal. Otherwise two slides would fight
    // over the position, and the older one could remove a tip that has just been called back.
    tip->stopActionsByTag(kTipTag);
    // The tip stays ours while it slides, so that a tap or a spin can still turn it round.
    tip->run(act::sequence(act::moveBy(seconds[0], {0, kTipUp}), act::moveBy(seconds[1], {0, -kTipDown}),
                           act::moveTo(seconds[2], kTipParking), tip->call([this] {
                               is_jackpot_show_ = false;
                               frametip_ = {};
                           }),
                           act::removeSelf()),
             kTipTag);
}

void ThemeVovavod::clickFunc() {
    if (is_jackpot_show_ && frametip_) {
        playMusic("w_mapopenclose");
        return slideTipAway(kTipAway);
    }
    // A tip that is still sliding away is reused and turns round from where it is, so there is at
    // most one at a time.
    if (!frametip_)
        frametip_ = spinLayer->add<Sprite>(
            {.position = kTipParking, .scale = kArtScale, .z = spinLayer->animateNode->zOrder() + 1},
            getPic("theme_frame/frametip.png"));
    frametip_->stopActionsByTag(kTipTag);
    playMusic("w_mapopenclose");
    is_jackpot_show_ = true;
    const double x = kTipParking.x;
    // The tip drops to 184, bounces to 200, settles at 192 and leaves by itself 8 s later.
    frametip_->run(act::sequence(act::moveTo(kTipIn[0], {x, kTipLow}), act::moveTo(kTipIn[1], {x, kTipHigh}),
                                 act::moveTo(kTipIn[2], {x, kTipRest}), act::delay(kTipStays),
                                 frametip_->call([this] { slideTipAway(kTipAway, true); })),
                   kTipTag);
}

void ThemeVovavod::hideTipFast() {
    // A tip still at its parking height has not begun to show, so there is nothing to hide.
    if (!frametip_ || frametip_->y() == kTipParking.y) return;
    slideTipAway(kTipAwayFast);
}

void ThemeVovavod::showMapCollectBuff(int buff, Callback<> next) {
    Owned<LayoutNode> made = create<LayoutNode>(getPic("map/buff_dialog"));
    // `made` gives its ownership to the scene further down, so the rest of the method and the
    // callbacks work through this reference.
    const Ref<LayoutNode> dialog = made;
    dialog->node->setScale(kArtScale);
    dialog->node->setY(dialog->node->y() + quor::winFixY());
    quor::exShadow(dialog->node);
    dialog->node->child("shadow")->setOpacity(0);
    quor::scene()->addChild(std::move(made), 1);
    const int variant = buffVariant(buff);
    for (int each : range(1, kBuffs))
        dialog->setShown(fmt::format("node_{}", each), each == variant);
    dialog->runTimeLine(0, 80);
    const Ref<Control> button = dialog->control(fmt::format("node_{}", variant))->descendant<Control>("btn_collect");
    // Shared flags, because the timer and the touch handler outlive this call.
    auto armed = std::make_shared<bool>(false), used = std::make_shared<bool>(false);
    dialog->after(kBuffDialogArmed, [armed] { *armed = true; });
    dialog->addTouchEvent(button, call([dialog, armed, used, next] {
                              // The order of the two tests matters: a tap before the button is
                              // armed stops at the first and does not use up the single press.
                              // After the first valid press, further taps are ignored, so `next`
                              // runs once.
                              if (!*armed || std::exchange(*used, true)) return;
                              quor::playMusic("game2");
                              // `next` runs about 0.57 s after the press, when the fade is over
                              // and just before the dialog is removed.
                              dialog->node->run(act::sequence(act::delay(kBuffDialogFadeAfter),
                                                              act::fadeOut(kBuffDialogFade),
                                                              dialog->node->call([dialog, next] {
                                                                  next();
                                                                  dialog->removeFromParent();
                                                              })));
                          }));
}

// Entry and the spin.

EntryAnswer ThemeVovavod::onEnterTheme(Value& reply) {
    ThemeModel7::onEnterTheme(reply);
    // The base music belongs to normal play. With free spins pending, the collected count is kept
    // instead, and enterFreeSpin passes it to the coin bar.
    if (!reply["free_spins"])
        after(kBaseMusicDelay, [this] { playMusic("s4"); });
    else
        resumeCount_ = reply["cur_collect_cnt"].asInt();
    const Value data = reply["theme_data"];
    if (!data) return EntryAnswer::GoOn;
    // The goal must be above zero because it divides the progress; 30 of 120 fills the bar to
    // 0.25.
    if (data["cur_progress"] && data["goal"] && data["goal"].asDouble() > 0)
        loadingBar.initByPercent(data["cur_progress"].asDouble() / data["goal"].asDouble());
    if (data["rank"]) {
        const int rank = data["rank"].asInt();
        map.initByStep(rank);
        map.toPageByIndex(pageOfStep(rank));
    }
    if (data["middle_keys"]) map.freshKeys(data["middle_keys"]);
    if (data["theme_jackpot_pool"]) map.jackpotLabel.rollByValue(data["theme_jackpot_pool"].asInt64(), true);
    if (data["buff_list"]) map.initBuff(buffsOf(data["buff_list"]));
    return EntryAnswer::GoOn;
}

bool& ThemeVovavod::canPlay(CellPos pos) {
    // Positions count from 1 and the array from 0, so column 1, row 1 is [0][0]. Clamping keeps
    // the index in bounds: a row of 5 would share the flag of row 4.
    return canPlayNorData_[std::clamp(pos.col, 1, kReels) - 1][std::clamp(pos.row, 1, kRows) - 1];
}

void ThemeVovavod::onSpinStart() {
    // Each cell may start its looping win animation once per spin. Without this reset, symbols
    // that won before would stay still in later wins.
    for (auto& column : canPlayNorData_)
        column.fill(true);
    hideTipFast();
    map.hide(true);
    ThemeModel7::onSpinStart();
}

void ThemeVovavod::dealResult(const Value& rets) {
    // Kept until the last reel stops, when onReelStop moves the bar to the new progress.
    loadingBar_data_ = rets["theme_data"];
    s1List_.clear();
    cList_.clear();
    const Value items = rets["item_list"];
    for (int reel : range(1, items.size()))
        for (int row : range(1, items[reel].size())) {
            const Symbol key = Symbol::fromValue(items[reel][row]);
            if (key == Symbol(0)) s1List_.push({reel, row});
            if (key == kCoin) cList_.push({reel, row});
        }
    cache_fs_count_ = rets["cur_collect_cnt"].asInt();
}

void ThemeVovavod::onSpinStop(Value& rets) {
    if (const Value data = rets["theme_data"]) {
        if (data["theme_jackpot_pool"]) map.jackpotLabel.rollByValue(data["theme_jackpot_pool"].asInt64(), true);
        // These are requests for the result steps, written into the reply itself. They have to be
        // set before ThemeModel7::onSpinStop receives it.
        if (data["reward_buff"] || data["reward_key"]) rets.set("after_bonus_game", true);
    }
    if (const Value bonus = rets["bonus_game"]) {
        rets.set("theme_deal_show", true);
        if (bonus["game_type"].asInt() == 3) {
            // after_bonus_game reads this separate key to decide whether the buffs are reset, and
            // erases it once read.
            rets.set("bonus_game_type", 3);
            rets.set("after_bonus_game", true);
        }
    }
    // Fills the lists that onReelStop walks through; they must belong to this spin before its
    // reels stop.
    dealResult(rets);
    ThemeModel7::onSpinStop(rets);
}

Vec2 ThemeVovavod::cellInMachine(CellPos pos) const {
    // Cell positions are local to the spin layer, while the flying particles are children of the
    // machine, hence the added offset.
    return getCellPos(pos) + spinLayer->position();
}

void ThemeVovavod::onReelStop(int reel) {
    ThemeModel7::onReelStop(reel);
    for (const auto& [list, skeleton] : {std::pair{&s1List_, "s1_land"}, std::pair{&cList_, "coin_land"}})
        for (const CellPos pos : *list) {
            if (pos.col != reel) continue;
            playMusic("w_s1land");
            addThemeClip(*this, addAnimateNode(*retCell(pos), kLandZ), skeleton);
        }
    // Landings play reel by reel, but the flights and bar updates wait for the last reel so that
    // they start together.
    if (reel != kReels) return;
    // Stays 0 when no big symbol flies, and the bar then takes its new value without waiting for
    // sparks.
    double barAt = 0;
    if (!s1List_.empty() && !ctl->freewin) {
        for (const CellPos pos : s1List_)
            addFlyS1(pos);
        barAt = kBarFeedbackAt;
        after(barAt, [this] { loadingBar.backAni(); });
    }
    if (const Value data = loadingBar_data_) {
        if (data["cur_progress"] && data["goal"] && data["rank"] && data["goal"].asDouble() > 0) {
            const double fraction = data["cur_progress"].asDouble() / data["goal"].asDouble();
            after(barAt, [this, fraction] { loadingBar.toByPercent(fraction); });
        }
    }
    if (!cList_.empty()) {
        for (const CellPos pos : cList_)
            addFlyC(pos);
        // The count is copied when the delay is set, so the update does not depend on the field
        // still holding this spin's value 0.6 s later.
        after(kCoinBarAt, [this, count = cache_fs_count_] { fsBar.freshStatusByCount(count); });
    }
}

void ThemeVovavod::flyToBar(std::string_view particles, Vec2 from, Vec2 to, double seconds) {
    const auto sparks = add<Particles>({.position = from, .scale = kArtScale, .z = kFlightZ}, getPic(particles));
    // The sparks already out finish their way after the emitter stops.
    sparks->run(act::sequence(act::moveTo(seconds, to), sparks->call([sparks] { sparks->stop(); }),
                              act::delay(kFlightLinger), act::removeSelf()));
}

void ThemeVovavod::addFlyS1(CellPos pos) {
    const Ref<Node> target = loadingBar.layout()->descendant("top_bg");
    const Vec2 to = toLocal(target->worldPosition()) - Vec2{kS1TargetShift, 0};
    flyToBar("lizi/s1_fly.plist", cellInMachine(pos), to, kS1Flight);
    playMusic("w_s1fly", true);
}

void ThemeVovavod::addFlyC(CellPos pos) {
    const Vec2 to = toLocal(fsBar.coinCounter()->worldPosition());
    flyToBar("lizi/coin_fly.plist", cellInMachine(pos), to, kCoinFlight);
    playMusic("w_fscollect", true);
}

void ThemeVovavod::dealAboutBetChange() {
    ThemeModel7::dealAboutBetChange();
    loadingBar.lock(false);
}

// The result steps.

void ThemeVovavod::theme_deal_show(Value& rets) {
    rets.erase("theme_deal_show");
    // Read now, because the advance is only due in 4 s and the choice of waiting time depends on
    // the stage before it.
    const bool toFinal = map.curStep() == kFinalApproach;
    after(kBarFlashAt, [this] { loadingBar.showEffect(); });
    after(kMapAdvanceAt, [this] { map.toNextStep(); });
    handOn(toFinal ? kFinalDealDoneAt : kDealDoneAt);
}

void ThemeVovavod::after_bonus_game(Value& rets) {
    rets.erase("after_bonus_game");
    const Value data = rets["theme_data"];
    const bool resetsBuffs = rets["bonus_game_type"].asInt() == 3;
    rets.erase("bonus_game_type");
    const std::optional<int> rank = data["rank"].optInt();
    // Each animation starts at once; the pipeline goes on once, after the last.
    const int animations = (data["reward_buff"] ? 1 : 0) + (data["reward_key"] ? 1 : 0) + (resetsBuffs ? 1 : 0);
    auto left = std::make_shared<int>(animations);
    // With a buff and a key the counter starts at 2: the first to finish lowers it to 1 and
    // returns, the second reaches 0, turns the page and hands on.
    Callback<> next = call([this, rank, left] {
        if (--*left > 0) return;
        if (rank) map.toPageByIndex(pageOfStep(*rank));
        handOn();
    });
    if (animations == 0) {
        *left = 1;
        return next();
    }
    if (const int buff = data["reward_buff"].asInt()) map.addBuff(buff, buffsOf(data["buff_list"]), next);
    if (const int stage = data["reward_key"].asInt()) map.addKey(stage, next);
    if (resetsBuffs) map.resetBuff(next);
}

// Wins and features.

Owned<Node> ThemeVovavod::getPayLineAnimate(int) {
    Owned<Node> frame = create<Node>();
    addThemeClip(*this, frame, "frame", {.end = ClipEnd::Loop})->setScale(kArtScale * 0.63, kArtScale * 0.66);
    return frame;
}

ItemAnimation ThemeVovavod::getItemAnimate(Symbol key, CellPos pos, const WinShow&) {
    // The loop started by an earlier win this spin is still showing, so a repeated request must
    // not stack a second clip on the cell.
    if (!canPlay(pos)) return {};
    const Vec2 at = getCellPos(pos);
    if (key == kWild2 || key == kWild3) {
        const bool triple = key == kWild3;
        // Plays the multiplier's opening and, 1.5 s later, goes over to its loop: animation1 to
        // animation3 for w2, animation2 to animation4 for w3. The depth of -row puts upper rows in
        // front of lower ones.
        const Ref<Clip> clip = addThemeClip(
            *this, animateNode(), "wildx",
            {.position = at, .z = -pos.row, .animation = triple ? "animation2" : "animation1", .end = ClipEnd::Hold});
        clip->after(kWildLoopAfter, [clip, triple] { clip->play(triple ? "animation4" : "animation3", true); });
        playMusic("w_wildx", true);
    } else if (key == kCoin || (key.isNumber() && key.number() >= 0 && key.number() <= 10)) {
        // Symbols 1 to 10 share one skeleton whose animations are numbered one higher, so symbol 3
        // plays "4". Symbol 0 and the coin have skeletons of their own.
        const bool shared = key != kCoin && key.number() > 0;
        addThemeClip(*this, animateNode(), key == kCoin ? "coin" : (shared ? "symbols" : "symbol0"),
                     {.position = at,
                      .z = -pos.row,
                      .animation = shared ? std::to_string(key.number() + 1) : "animation",
                      .end = ClipEnd::Loop});
    } else {
        // Leaves before the flag is cleared and the sprite hidden; wilds and scatters are animated
        // by other methods.
        return {};
    }
    // The clip replaces the still picture, which would otherwise show behind it.
    retCell(pos)->sprite->setVisible(false);
    canPlay(pos) = false;
    return {};
}

void ThemeVovavod::runWildAction(CellPos pos, const WinShow& show) {
    if (show.stage == WinStage::Skip) return;
    addThemeClip(*this, animateNode(), "wild",
                 {.position = getCellPos(pos),
                  .z = -pos.row,
                  .end = show.stage == WinStage::Forever ? ClipEnd::Loop : ClipEnd::Remove});
    // The still wild is hidden for 2 s while its clip plays.
    hideTheItem(pos, kWildHidden);
    playMusic("t1_w", true);
}

std::optional<double> ThemeVovavod::animateItem(Symbol kind, CellPos pos, bool play) {
    if (kind != kScatter || !play) return 0;
    // The scatter starts half a second late, inside the 3.5 s returned below. Its depth of 15 -
    // row, 11 to 14, keeps it above the other win clips.
    after(kScatterAfter, [this, pos] {
        addThemeClip(*this, animateNode(), "scatter",
                     {.position = getCellPos(pos), .z = 15 - pos.row, .end = ClipEnd::Hold});
        retCell(pos)->sprite->setVisible(false);
        playMusic("t1_s", true);
    });
    return kScatterWait;
}

void ThemeVovavod::showAllItem(bool drawing) {
    // The redraws of the ways leave the symbols that loop their animations hidden.
    if (drawing) return;
    ThemeModel7::showAllItem(drawing);
}

HideSelf ThemeVovavod::playTheItemNotifyEffect(Symbol, CellPos pos, ItemState) {
    addThemeClip(*this, animateNode(), "scatter_notify", {.position = getCellPos(pos), .z = 5 - pos.row});
    hideTheItem(pos, kNotifyHidden);
    return {};
}

void ThemeVovavod::enterFreeSpin() {
    // The base method runs on each call, but the swap of the scene only on the first. Repeating it
    // would set the coin bar back to zero, since the resumed count is taken once and cleared.
    if (!isEnteredFree_) {
        isEnteredFree_ = true;
        switchBGAndFloor("freespin");
        fsBar.initByCount(std::exchange(resumeCount_, 0));
        fsBar.layout()->setVisible(true);
        loadingBar.layout()->setVisible(false);
        specialItemConfig[kScatter].minCnt = 2;
    }
    ThemeModel7::enterFreeSpin();
}

void ThemeVovavod::hideFreeSpinNode() {
    isEnteredFree_ = false;
    switchBGAndFloor("normal");
    fsBar.layout()->setVisible(false);
    // Puts the low symbols back to their own pictures in updateCellSprite.
    fsBar.curIndex = 0;
    // Must be read before the next line shows the bar, or the test below could not tell whether it
    // had been hidden.
    const bool barWasShown = loadingBar.layout()->isVisible();
    loadingBar.layout()->setVisible(true);
    // Free spins taken up again at entry hid the bar while the widgets beside the reels found their room.
    if (!barWasShown) after(0, [this] { keepSideWidgetsClearOfShownPanels(*this); });
    specialItemConfig[kScatter].minCnt = 3;
    ThemeModel7::hideFreeSpinNode();
}

// Constructing this object ties kThemeId to the class; no other code here creates the theme.
const RegisterTheme<ThemeVovavod> registered{kThemeId};

}
