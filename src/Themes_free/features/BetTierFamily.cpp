/*
 * Drives a family of machines that differ only in the `Family` data: frame, jackpot pools, bet
 * tiers, sounds and sparks. Once the control is set, the frame and the pool bar are built, and the
 * tier bar follows when the tiers first report one. A result passes through `onSpinStop`, which
 * stores the pools and finds the run of wilds and scatters from the first reel; the reels'
 * slowing, their notices, the sparks and the trigger then read that run. The tier button is locked
 * while features play and is released by whichever of them ends.
 */
#include "Themes_free/features/BetTierFamily.h"

#include "Model/Amounts.h"
#include "Model/Numbers.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Dialog/BaseFreeSpinDialog.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/SideWidgets.h"
#include "Utils/Effects.h"
#include "Utils/JackpotCounters.h"
#include "Utils/Nodes.h"
#include "Utils/NumberText.h"
#include "Utils/Screens.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/widgets/Control.h"

#include <fmt/core.h>

namespace casino {

namespace {

constexpr double kCellWidth = 98, kCellHeight = 79;
constexpr double kSpeedUpHeight = 0.7;
constexpr int kBarZ = 20, kTierBarZ = 2, kSplashZ = 20;
constexpr int kSparkZ = 30;
constexpr Color kMegaOpen = {255, 255, 255}, kMegaClosed = {120, 120, 120};
constexpr double kTipFade = 0.5;
constexpr double kSplashScale = 1.3;
constexpr double kTriggerPause = 3;
constexpr double kScatterShown = 3.5;
// Symbols from this number up use the model's own win animation and keep their number on the first
// board; those below it get clips and are paired there.
constexpr int kPlainFrom = 9;
constexpr double kCollectSetEvery = 0.5;
constexpr std::array<double, 5> kCollectAt = {-392, -218, 0, 218, 392};
constexpr double kCollectScale = 1.25;

constexpr int kBursts = 3;
constexpr double kFreeSparkleAt = 1.5, kFreeSparkleTime = 2;
constexpr double kBurstEvery = 0.5, kBurstTime = 2;

// One breath lasts 2 seconds and swings between 0.315 and 0.335, just above the cells' resting
// scale of 0.3125.
Action breathing() {
    return act::forever(act::sequence(act::delay(0.1), act::scaleTo(0.3, 0.335), act::delay(0.5),
                                      act::scaleTo(0.6, 0.315), act::delay(0.5)));
}

}

// `tiers` and `pick` read from `family_`, not from the parameter, which has been moved from by
// then. `family_` therefore has to be declared ahead of both.
BetTierFamily::BetTierFamily(Family family)
    : family_(std::move(family)), tiers(*this, family_.tiers),
      pick(*this, {.step = "jackpot_game", .itemsKey = "item_list", .match = family_.match}) {}

BetTierFamily::~BetTierFamily() = default;

// Gives null for a key that is not one of the family's pools; callers use this to pass over other
// entries of the server's pool map.
const BetTierFamily::Pool* BetTierFamily::poolOf(std::string_view key) const {
    for (const Pool& pool : family_.poolMultiples)
        if (pool.key == key) return &pool;
    return nullptr;
}

void BetTierFamily::init() {
    isWayTheme = isNewBonusGame = true;
    up_pic = specials_pic = {"s"};
    on_pic = {0, 1};
    roundLightIndex = 3;
    theme_musics = family_.musics;
    specialPicFileList = family_.preloads;
    specialItemConfig = {{"s", {.minCnt = 3}}};
    cellSpriteScale = 0.3125;
    // Scales are set against a cell of 114 by 83: a width of 98 gives about 0.86 and a height of
    // 79 about 0.95.
    speedUpScaleX = notifyScaleX = kCellWidth / 114;
    notifyScaleY = kCellHeight / 83;
    // The speed-up backdrop is squeezed to the window's height.
    speedUpScaleY = kSpeedUpHeight;
    winCellScaleX = 0.8 * kCellWidth / 114;
    winCellScaleY = 0.69 * kCellHeight / 83;
    showsFastSpeed = true;
    blinksScatters = false;
    // When the entry sound waits for the first pick, the base music stays empty here, and
    // `tiers.picked` starts "s4" after that sound instead.
    baseMusic = family_.entryAfterPick ? "" : "s4";
    baseMusicDelay = family_.musicAfterEntry;
    ThemeModel7::init({.id = family_.id,
                       .count = kSymbols,
                       .lines = kLines,
                       .grid = {5, 3, kCellWidth, kCellHeight},
                       .specialKeys = {"w", "s"}});
    freeSpinsDealy = 0;
    // The assignment replaces the whole configuration, so the two paths have to be filled in after
    // it.
    freeSpinConfig = family_.freeSpins;
    freeSpinConfig->gen_path = getPic("csb/");
    freeSpinConfig->csb_file = getPic("csb/free_spin");
    openNewScatterEffect();

    tiers.shown = call([this](int tier) { freshBtBar(tier); });
    tiers.betMoved = call([this] { fresh(); });
    tiers.stepsUp = call([this] {
        if (!family_.stepUpSound.empty()) playMusic(family_.stepUpSound);
    });
    // The panel takes the place of the tip, whether the tier bar or a bet below the lowest tier's opens it.
    tiers.opens = call([this] { tip.close(); });
    // `lock_N1` is cleared by the first pick after an entry, so the entry sound and the music
    // behind it play once and later picks stay silent.
    tiers.picked = call([this] {
        if (family_.tipAfterPick) tip.show();
        if (!std::exchange(lock_N1, false) || !family_.entryAfterPick) return;
        playMusic("n1");
        after(family_.musicAfterEntry, [this] { playMusic("s4", false, true); });
    });
    // Off the top tier the mega is out of reach, unless the record's picks turn it up: the server played the top
    // tier, as when the last tier request never reached it.
    pick.isClosed = call([this] { return tiers.tier().value_or(0) != 0 && !megaPicked_; });
    pick.intro = call([this](Callback<> board) { jackpotIntro(std::move(board)); });
    pick.marksFull = call([this](const std::string& key) {
        if (family_.poolBursts) burstAtPool(key);
    });
    // Both settings touch the foot. If a family has both, the second block comes last and the foot
    // ends up hidden until `finished` shows it again.
    pick.resultShown = call([this] {
        if (!family_.boardHidesFrame.empty()) {
            showBoardFrame(true);
            tiers.footVisible(true);
        }
        if (!family_.poolBarOffOnResult) return;
        tiers.footVisible(false);
        if (topBar) topBar->setVisible(false);
    });
    // Undoes what the pick game hid or locked and returns to the music of the free spins or of the
    // base game. The free-spin counter comes back only if a series is still running.
    pick.finished = call([this](const std::string&) {
        if (topBar) topBar->setVisible(true);
        setTierButton(true);
        tiers.footVisible(true);
        // The won pool held the prize as its amount. It is set to nothing and the key is cleared
        // before `fresh`, so that the counter falls back to the pool's share of the bet.
        if (!gameWinKey.empty()) jackpot_add_pool_list.set(gameWinKey, 0);
        gameWinKey.clear();
        fresh();
        if (ctl->freewin) {
            if (freeSpinNode) freeSpinNode->setVisible(true);
            playMusic("s0", false, true);
        } else {
            playMusic("s4", false, true);
        }
    });
    defineStep("theme_deal_show", [this](Value& rets) { theme_deal_show(rets); });
}

void BetTierFamily::initLines() {
    setLines(kLines, PayLines::filled(kLines, PayLine{1, 1, 1, 1, 1}));
}

// The order matters: `keepCollectsRoom` measures from the pool counters, which exist only after
// `initJackpotBar`.
void BetTierFamily::setControl(ThemeControl& control) {
    ThemeModel7::setControl(control);
    initFrameNodeSelf();
    initJackpotBar();
    if (family_.sparks.barCollects) keepCollectsRoom();
}

// The frame, the pools and the tier bar.

void BetTierFamily::initFrameNodeSelf() {
    // Sets the reels lower and puts the frame's pictures behind or before them. The pictures are
    // kept by file name, so that free spins can exchange them and a board can hide one.
    quor::fixPos(*spinLayer, {0, -family_.reelsLowered});
    for (const FramePicture& picture : family_.frame) {
        const bool behind = picture.layer == FrameLayer::BehindReels;
        const Ref<Sprite> sprite =
            add<Sprite>({.position = onScreen(picture.onScreen), .scale = kArtScale, .z = behind ? -1 : 1},
                        getPic(picture.file + ".png"));
        framePictures_[picture.file] = sprite;
    }
    if (const auto shadow = framePictures_.find("theme_frame/touying2"); shadow != framePictures_.end())
        btty = shadow->second;
    if (!family_.floorLayout.empty()) addScreenLayout(*this, spinLayer, family_.floorLayout, -1);
    // `frameNode` comes from this layout alone. A family that names a free-spin node, or whose
    // tier bar is made of markers, needs the layout as well, since both are looked up in it.
    if (!family_.frameLayout.empty())
        frameNode = addScreenLayout(*this, spinLayer, family_.frameLayout, SpinLayer::kEffectsZ - 1);
    // The free-spin node stays hidden until `setFreeLook` shows it.
    if (!family_.freeNode.empty()) frameNode->descendant(family_.freeNode)->setVisible(false);
}

void BetTierFamily::initJackpotBar() {
    const PoolBar& look = family_.pools;
    topBar = addScreenLayout(*this, *this, look.layout, kBarZ);
    topBar->setName("topBar");
    // Over the machine for the whole visit, the bar keeps the back key from leaving it.
    if (family_.blocksBackKey) quor::addKeyboardEvent(topBar, {}, {.once = false});
    for (const Pool& pool : family_.poolMultiples) {
        // The label may lie under a node of the pool's own.
        const std::string path = fmt::format(fmt::runtime(look.label), pool.key);
        // With a slash the look-up has two stages: for a path such as "node_mega/label", the node
        // is found first and the label is then sought beneath it, so that labels of the same name
        // under other pools are not taken by mistake.
        const auto slash = path.find('/');
        const Ref<Label> placeholder =
            slash == std::string::npos
                ? topBar->descendant<Label>(path)
                : topBar->descendant(path.substr(0, slash))->descendant<Label>(path.substr(slash + 1));
        const bool mega = pool.key == "mega";
        // The layout's label only marks the place. A rolling counter takes over its colour,
        // position and scale and joins the same parent, while the label stays behind with no text.
        Owned<JackPotLabelUpte> counter =
            quor::newJackpotRollBumber(mega ? look.megaHeight : look.height, getPic(mega ? look.megaFont : look.font),
                                       mega ? look.megaSize : look.size);
        counter->openKBM(mega ? look.megaShortFrom : look.shortFrom);
        counter->setLabelColor(placeholder->color());
        counter->setPosition(placeholder->position());
        counter->setScale(placeholder->scale() * 2 * kArtScale);
        placeholder->setText("");
        placeholder->parent()->addChild(counter);
        labels_[pool.key] = std::move(counter);
    }

    if (!look.megaMask.empty())
        quor::addFlash(topBar->descendant(look.tipButton), getPic(look.megaMask), getPic("theme_frame/flash.png"),
                       look.megaSweeps);
    const Ref<Node> tip = topBar->descendant(look.tip);
    tip->setOpacity(0);
    quor::addClickEvent(topBar->descendant(look.tipButton), call([this, tip] {
                            // Opacity serves as the tip's state: anything above nothing means it
                            // is open or still fading, and a tap then changes nothing.
                            if (tip->opacity() != 0) return;
                            tip->run(act::fadeIn(kTipFade));
                            topBar->descendant<Label>(family_.pools.tipLabel)
                                ->setText("$" + FONTS::format(tiers.getMegaBet(), NumberStyle::TwoDecimals));
                            // Only a shown tip listens for the touch that closes it, so that it never stands
                            // between the player and a board below the bar.
                            const Ref<Node> area = topBar->descendant(family_.pools.tipArea);
                            quor::addClickEvent(area, call([] {}),
                                                {.passThrough = true,
                                                 .onMiss = call(
                                                     [tip, area] {
                                                         tip->run(act::fadeOut(kTipFade));
                                                         quor::removeClickEvent(area);
                                                     },
                                                     tip)});
                        }));
}

// Puts the pools on their counters. A pool shows its collected amount plus its multiple of the
// total bet: 500 collected at a bet of 100 and a multiple of 20 shows 2,500. The pool named by
// `wonKey` already holds the prize and is shown as it is. Entries without a counter or a known
// pool are passed over, and without a control the bet counts as nothing.
void BetTierFamily::fresh(const std::string& wonKey) {
    const Coins total = ctl ? ctl->getCurTotalBet() : 0;
    for (const auto& [key, amount] : jackpot_add_pool_list.entries()) {
        const auto label = labels_.find(key);
        const Pool* pool = poolOf(key);
        if (label == labels_.end() || !pool) continue;
        const Coins shown = key == wonKey ? amount.asInt64() : amount.asInt64() + timesCoins(total, pool->multiple);
        label->second->toNumber(shown);
    }
}

void BetTierFamily::unlockMegaClr(bool open) {
    if (const auto mega = labels_.find("mega"); mega != labels_.end())
        mega->second->setLabelColor(open ? kMegaOpen : kMegaClosed);
}

// The first call finds or builds the bar and wires its button; each call then brings it up to date
// with the tier. Tier 0 is the top one, the only one at which the mega pool is lit.
void BetTierFamily::freshBtBar(int tier) {
    const TierBar& look = family_.tierBar;
    if (!btBar) {
        if (look.kind == TierBar::Kind::Markers) {
            btBar = frameNode->descendant(look.node);
            bt_btn = btBar->descendant(look.button);
        } else {
            // The bar carries the art's scale, so that its button answers over the whole of its picture.
            btBar = add<Node>({.position = onScreen(look.at), .scale = look.scale, .z = kTierBarZ, .name = "tierBar"});
            // The bar's children are scaled with it, so the gap is divided by the scale first: 30
            // on screen at a scale of 0.5 becomes 60 within the bar.
            const double gap = look.iconGap / look.scale;
            for (int icon = 1; icon <= kBetTierCount; ++icon)
                icons_.push_back(btBar->add<Sprite>({.position = {(icon - 3) * gap, 0}}, getPic("small/b1.png")));
            bt_btn = btBar->add<Sprite>({.position = {3.7 * gap, 0}, .name = "tierButton"}, getPic("small/btn_1.png"));
            if (look.countLabel)
                countLabel_ = btBar->add<Label>({.position = {-3.5 * gap, 0}}, "5", Font{getPic("res/ziti1102.fnt")});
        }
        const auto open = [this] {
            // `collecting_` is the button's lock. Opening the panel sets it at once, so that a
            // second tap cannot open the panel again.
            if (!ctl || ctl->spinning || collecting_) return;
            setTierButton(false);
            tiers.showBetSelect();
        };
        if (const Ref<Control> button = bt_btn.as<Control>())
            quor::addBtnClickEvent(button, call(open));
        else
            // The button's own pressed picture while a touch holds it.
            quor::addClickEvent(bt_btn, call(open),
                                {.down = call([this](Node&) { tierButtonPicture("small/btn_2.png"); }),
                                 .up = call([this](Node&) { tierButtonPicture("small/btn_1.png"); })});
    }
    // A refresh also unlocks the button that opening the panel had locked.
    setTierButton(true);
    // Icons up to the tier take the "a" pictures and those beyond it the "b" ones: at tier 2,
    // icons 1 and 2 are "a" and the rest "b". At tier 0 none is "a".
    for (int icon = 1; icon <= static_cast<int>(icons_.size()); ++icon)
        icons_[icon - 1]->setPicture(getPic(fmt::format("small/{}{}.png", tier < icon ? "b" : "a", icon)));
    // Markers follow the same comparison by being shown or hidden: tier 2 hides markers 1 and 2
    // and leaves the later ones in sight.
    for (int marker = 1; marker <= static_cast<int>(look.markers.size()); ++marker)
        btBar->descendant(look.markers[marker - 1])->setVisible(tier < marker);
    if (countLabel_) countLabel_->setText(std::to_string(kBetTierCount - tier));
    unlockMegaClr(tier == 0);
}

// Locks or frees the button. Its picture goes back to the released one in both cases, as a lock
// may come while a touch still holds it.
void BetTierFamily::setTierButton(bool enabled) {
    collecting_ = !enabled;
    tierButtonPicture("small/btn_1.png");
}

// Does nothing for a bar made of markers, whose button keeps the look of its layout.
void BetTierFamily::tierButtonPicture(const std::string& picture) {
    if (const Ref<Sprite> button = bt_btn.as<Sprite>())
        if (family_.tierBar.kind == TierBar::Kind::Icons) button->setPicture(getPic(picture));
}

// Three bursts start half a second apart and last 2 seconds each, so they overlap. The counter is
// looked up anew when each one starts, not kept from the call.
void BetTierFamily::burstAtPool(const std::string& key) {
    const auto label = labels_.find(key);
    if (label == labels_.end()) return;
    for (int burst = 0; burst < kBursts; ++burst)
        after(burst * kBurstEvery, [this, key] {
            if (!family_.poolBurstSound.empty()) playMusic(family_.poolBurstSound);
            if (const auto shown = labels_.find(key); shown != labels_.end())
                removeAfter(addThemeParticles(*this, *shown->second, "lizi/bet/" + key), kBurstTime);
        });
}

// The point halfway between the first and the last pool's counters, in the bar's own coordinates.
// Each counter is converted from its parent, since pools may hang under nodes of their own. It
// relies on `initJackpotBar` having made those counters; a family without pools gets the middle of
// the bar.
Vec2 BetTierFamily::barMiddle() const {
    const auto at = [this](const auto& pool) {
        const JackpotCounter& counter = *labels_.at(pool.key);
        return pointIn(*topBar, *counter.parent(), counter.position());
    };
    if (family_.poolMultiples.empty()) return topBar->size().center();
    return (at(family_.poolMultiples.front()) + at(family_.poolMultiples.back())) / 2;
}

Vec2 BetTierFamily::collectSpot(double x) const {
    return barMiddle() + Vec2{x, 0};
}

void BetTierFamily::keepCollectsRoom() {
    // Those at the bar's ends reach past the reels, over the columns where the widgets beside them stand: those keep
    // off where they play, rather than stand aside from each one as it comes.
    for (double x : kCollectAt) {
        // These clips are never seen. They have the place and scale of the real ones and serve
        // only to give the side widgets an area to keep clear.
        const Ref<Clip> room =
            topBar->add<Clip>({.position = collectSpot(x), .scale = kCollectScale * kArtScale, .name = "collect_room"},
                              getPic("spine/mega_shouji/spine") + ".json");
        room->setVisible(false);
        keepSideRoom(*this, *room);
    }
}

void BetTierFamily::wildCollect() {
    // Sparks tend to arrive close together. The first one plays the set of five clips, and those
    // that follow within half a second are dropped.
    if (!family_.sparks.barCollects || collectBusy_) return;
    collectBusy_ = true;
    after(kCollectSetEvery, [this] { collectBusy_ = false; });
    for (double x : kCollectAt)
        addSpineAnimation(topBar, {.path = getPic("spine/mega_shouji/spine"),
                                   .position = collectSpot(x),
                                   .scale = kCollectScale * kArtScale,
                                   .timeScale = 1.2});
}

// Entry.

void BetTierFamily::adjustTheme(Value& reply) {
    ThemeModel7::adjustTheme(reply);
    // The pools are cloned, so later changes to them stay out of the reply. A reply without a map
    // leaves an empty one, and `fresh` then has nothing to show.
    jackpot_add_pool_list =
        reply["jackpot_add_pool_list"].isMap() ? reply["jackpot_add_pool_list"].clone() : Value::map();
    fresh();
    if (freeSpinNode) freeSpinNode->setVisible(false);
}

EntryAnswer BetTierFamily::onEnterTheme(Value& reply) {
    const EntryAnswer answer = ThemeModel7::onEnterTheme(reply);
    tiers.onEnterTheme(reply);
    // An entry into running free spins skips this block and leaves `lock_N1` as it was.
    if (reply["free_spins"].asInt() <= 0) {
        // The entry sound waits for the first pick of the visit.
        lock_N1 = family_.entryAfterPick.has_value();
        after(0, [this] { stopMusic("n1"); });
    }
    return answer;
}

bool BetTierFamily::allowSpinButton() const {
    return tiers.allowsSpin();
}

void BetTierFamily::guardBetChange(BetChange kind, Callback<> proceed) {
    // A change that the tiers refuse ends here: `proceed` is not called, now or later.
    if (tiers.allowsBetChange(kind)) proceed();
}

void BetTierFamily::dealThemeFsCmd(const Value& reply) {
    tiers.dealThemeFsCmd(reply);
}

// A result.

void BetTierFamily::onSpinStop(Value& rets) {
    // The lock holds through the whole feature. `finished` lifts it after a pick game, and
    // `hideFreeSpinNode` or the end of the collect page after free spins.
    if (rets["free_spins"] || rets["jackpot_game"]) setTierButton(false);
    // Worked out anew for each result. When the record's picks include the closed key, the mega
    // counts as open on the board even below tier 0.
    megaPicked_ = false;
    for (const Value& key : rets["jackpot_game"][family_.match.picksKey])
        megaPicked_ = megaPicked_ || key.asText() == family_.match.closedKey;
    Value pools = rets["jackpot_add_pool_list"].isMap() ? rets["jackpot_add_pool_list"].clone() : Value();
    // The prize is taken out of the result and handed to the pick game as its "win". It also
    // replaces the amount of the won pool, so that the counter shows what is paid.
    if (rets["jackpot_game"] && rets["theme_jackpot_coins"]) {
        const Coins win = replyCoins(rets.take("theme_jackpot_coins"), "the jackpot match's prize").value_or(0);
        Value game = rets.table("jackpot_game");
        game.set("win", win);
        // The record's picks name the won pool. Beside it a pool may stand at nothing too, as one that a low bet has
        // not yet fed, or the mega below the top tier, which no pick can win.
        const std::string named = wonPool(game);
        // With a named winner only that pool gets the prize. Without one, a known pool whose
        // amount is 0 is taken for the one just emptied.
        for (const auto& [key, amount] : pools.entries())
            if (poolOf(key) && (named.empty() ? amount.asInt64() == 0 : key == named)) {
                pools.set(key, win);
                gameWinKey = key;
            }
    }
    // Any one of the family's keys in the result is enough to add the splash step.
    for (const std::string& key : family_.splashFor)
        if (rets[key]) rets.set("theme_deal_show", true);
    // The run is found and the pools are shown before the model handles the result. A reply
    // without pools leaves the earlier ones in place.
    deal_ws_notify(rets);
    if (pools) jackpot_add_pool_list = pools;
    fresh(gameWinKey);
    ThemeModel7::onSpinStop(rets);
}

std::string BetTierFamily::wonPool(const Value& record) const {
    List<std::string> picks;
    for (const Value& key : record[family_.match.picksKey])
        picks.push(key.asText());
    return match_pick::winnerOf(family_.match, picks);
}

// Lists the wilds and scatters of the result and measures how many reels in a row, from the first,
// hold at least one. Found on reels 1, 2 and 3, the run is 3 and reels 3 and 4 slow down; on 1, 2
// and 4 it is 2 and only reel 3 does; on 2 and 3 it is 0 and none does. With five reels the list
// stops at reel 5, even for a full run.
void BetTierFamily::deal_ws_notify(const Value& rets) {
    ws_list.clear();
    std::set<int> find_col;
    const Value& matrix = rets["item_list"];
    for (int reel : range(1, col))
        for (int place : range(1, row)) {
            const Value& key = matrix[reel][place];
            if (key == "w" || key == "s") {
                ws_list.push_back({{reel, place}, Symbol::fromValue(key)});
                find_col.insert(reel);
            }
        }
    link_to = 0;
    while (find_col.contains(link_to + 1))
        ++link_to;
    mySpeedUp = {};
    if (link_to >= 2)
        for (int reel : range(3, std::min(link_to + 1, col)))
            mySpeedUp.push(reel);
    speedUpFresh_ = true;
}

// The first question after a result builds the states for the whole board; later ones only look
// the reel up. Which reels slow down is decided by `mySpeedUp` alone, since the model's own choice
// is cleared.
bool BetTierFamily::checkSpeedUp(int reel) const {
    // The model's states are built once a result, and then shaped by the run; asking the model again would build
    // them anew where the run has emptied them.
    if (std::exchange(speedUpFresh_, false)) {
        ThemeModel7::checkSpeedUp(reel);
        speedUpState.clear();
        for (int slowed : mySpeedUp)
            speedUpState[slowed].insert("s");
        // The wilds of the run land with the scatters' notice.
        for (const WildCell& wild : ws_list) {
            // Wilds beyond the run are left out, so they land without a notice.
            if (wild.key != "w" || wild.pos.col > link_to) continue;
            notifyState[wild.pos.col]["w"].push(wild.pos);
            ItemCheck& check = checkItemsState[wild.pos.col]["w"];
            check.state = ItemState::Reachable;
            check.pos_list.push(wild.pos);
        }
        // Reels past the run show no notice.
        for (int later = link_to + 1; later <= col; ++later) {
            notifyState.erase(later);
            checkItemsState.erase(later);
        }
    }
    return speedUpState.contains(reel);
}

// Shows the notice of a landed wild or scatter and returns the callback that fades it out and
// removes it. A family without a wild picture gets an empty callback. Other symbols go to the
// model.
HideSelf BetTierFamily::playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) {
    if (key == "w") {
        if (family_.wildNotice.empty()) return {};
        const Ref<Sprite> blink =
            animateNode().add<Sprite>({.position = getCellPos(pos), .z = 20}, getPic(family_.wildNotice));
        blink->setBlend(Blend::Additive);
        blink->setScale(0.92 * kCellWidth / 114, 0.85 * kCellHeight / 83);
        // The picture may be gone before the callback runs, so it is tested first.
        return call([blink](bool) {
            if (blink) blink->run(act::sequence(act::fadeOut(0.05), act::removeSelf()));
        });
    }
    if (key != "s") return ThemeModel7::playTheItemNotifyEffect(key, pos, state);
    const Ref<Clip> clip = addSpineAnimation(
        animateNode(),
        {.path = getPic("spine/st/spine"), .position = getCellPos(pos), .z = 20, .scale = kArtScale, .keep = true});
    return call([clip](bool) {
        if (clip) clip->run(act::sequence(act::fadeOut(0.05), act::removeSelf()));
    });
}

void BetTierFamily::onReelStop(int reel) {
    const WildSparks& sparks = family_.sparks;
    for (const WildCell& wild : ws_list) {
        if (wild.key != "w") continue;
        // Depending on the family, a wild sends its sparks when its own reel stops, or those of
        // the whole board leave together when the last reel does.
        if (sparks.afterLastReel ? reel != col : wild.pos.col != reel) continue;
        if (!sparks.clip.empty())
            addSpineAnimation(animateNode(), {.path = getPic("spine/" + sparks.clip + "/spine"),
                                              .position = getCellPos(wild.pos),
                                              .z = 20,
                                              .scale = kArtScale});
        playMusic(sparks.sound, true);
        sendSparks(wild.pos);
    }
    ThemeModel7::onReelStop(reel);
}

// Sends sparks from the corners and edges of a wild's cell to the middle of the pool bar. Both
// ends are converted to the theme's coordinates, because the sparks are its children and not the
// reel layer's or the bar's. At most six fly, as many as the tables have entries.
void BetTierFamily::sendSparks(CellPos pos) {
    const WildSparks& look = family_.sparks;
    constexpr std::array<double, 6> kStagger = {0.03, 0.06, 0.17, 0.15, 0.1, 0.1};
    constexpr std::array<Vec2, 6> kCorners = {Vec2{-30, 30}, Vec2{30, 30}, Vec2{-30, -30},
                                              Vec2{30, -30}, Vec2{0, 30},  Vec2{0, -30}};
    const Vec2 from = pointIn(*this, *spinLayer, getCellPos(pos));
    const Vec2 to = pointIn(*this, *topBar, barMiddle());
    const bool swapped = pos.col >= 4;
    for (int spark = 0; spark < look.count && spark < 6; ++spark) {
        const auto place = static_cast<std::size_t>(spark);
        std::size_t stagger = place;
        // Flipping the lowest bit exchanges 0 with 1 and 2 with 3, so from reel 4 on the left and
        // right corners swap their delays. The two middle sparks keep theirs.
        if (swapped && place < 4) stagger = place ^ 1U;
        const Vec2 start = from + kCorners[place];
        const Ref<Sprite> sprite =
            add<Sprite>({.position = start, .scale = kArtScale, .z = kSparkZ}, getPic(look.picture));
        sprite->setBlend(Blend::Additive);
        sprite->setOpacity(0);
        if (!look.particle.empty()) addThemeParticles(*this, sprite, "lizi/" + look.particle);
        // A spark swings towards the cell's middle and back by the same 80, so the sway does not
        // change where it lands.
        const double sway = kCorners[place].x < 0 ? 80 : kCorners[place].x > 0 ? -80 : 0;
        // Spark 0 of a wild on reels 1 to 3 waits 0.23 seconds, fades in for 0.1 and then flies.
        // It lands a third as far from the middle as it set off, at -10 and 40 for the corner at
        // -30 and 30, the height including a lift of 30. The last 0.3 seconds of the flight fade
        // it out.
        sprite->run(act::sequence(
            act::delay(0.2 + kStagger[stagger]), act::fadeIn(0.1),
            act::spawn(act::moveTo(look.flight, to + Vec2{kCorners[place].x / 3, kCorners[place].y / 3 + 30}),
                       act::sequence(act::delay(0.3), act::moveBy(0.4, {sway, 0}), act::moveBy(0.27, {-sway, 0})),
                       act::sequence(act::delay(look.flight - 0.3), act::fadeOut(0.3))),
            act::removeSelf()));
        // The wait is the sum of the spark's delay, fade-in and flight, so sound and collect clips
        // come as it arrives. Each spark calls `wildCollect`, which thins the calls out itself.
        after(0.2 + kStagger[stagger] + 0.1 + look.flight, [this] {
            if (!family_.sparks.arrivalSound.empty()) playMusic(family_.sparks.arrivalSound);
            wildCollect();
        });
    }
}

// Cells.

Owned<ReelCell> BetTierFamily::createCellSprite(Symbol key, const CellSlot& slot) {
    // The first board shows plain symbols only, and the odd pictures of the first rank as their even neighbours.
    while (!key.isNumber() || (key == "w" && (slot.col == 1 || slot.col == col)))
        key = getNormalKey(slot.col);
    // Below 9 an odd number moves up by one: 1 becomes 2 and 7 becomes 8, while 0, 2 and 9 stay.
    if (const int number = key.number(); number < kPlainFrom && number % 2 == 1) key = number + 1;
    return ThemeModel7::createCellSprite(key, slot);
}

void BetTierFamily::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    // The first and last reels never draw a wild; an ordinary symbol of that reel takes its place.
    if (key == "w" && (slot.col == 1 || slot.col == col)) key = getNormalKey(slot.col);
    ThemeModel7::updateCellSprite(cell, key, slot);
}

// Wins.

void BetTierFamily::playCell(Symbol key, CellPos pos) {
    // Special symbols have clips named after their keys, and numbers listed in `ownClips` have
    // clips of their own; the other numbers share "n".
    std::string clip = "n";
    if (!key.isNumber())
        clip = key.text();
    else if (family_.ownClips.contains(key.number()))
        clip = std::to_string(key.number());
    const bool once = key == "s";
    const Ref<Clip> played = addSpineAnimation(animateNode(), {.path = getPic("spine/" + clip + "/spine"),
                                                               .position = getCellPos(pos),
                                                               .scale = kArtScale,
                                                               .keep = true,
                                                               .loop = !once});
    // The scatter's clip plays once but would then stay on its last picture, so it is removed
    // after 3.5 seconds unless the family keeps it. The others loop.
    if (once && played && !family_.scatterStays) played->after(kScatterShown, [played] { played->removeFromParent(); });
}

ItemAnimation BetTierFamily::getItemAnimate(Symbol key, CellPos pos, const WinShow& show) {
    if (key.isNumber() && key.number() >= kPlainFrom) return getItemAnimate_5(key);
    // In a cycling show nothing is added, since a looping clip from the earlier pass would
    // otherwise get a second one on top of it.
    if (show.cycling) return {};
    playCell(key, pos);
    // The shared clip does not move the symbol itself, so the cell's own picture breathes along
    // with it.
    if (key.isNumber() && !family_.ownClips.contains(key.number()))
        if (const Ref<ReelCell> cell = retCell(pos)) cell->sprite->run(breathing());
    return {};
}

void BetTierFamily::runWildAction(CellPos pos, const WinShow& show) {
    if (!show.cycling) playCell("w", pos);
}

std::optional<double> BetTierFamily::animateItem(Symbol kind, CellPos pos, bool play) {
    if (kind != "s" || !play) return ThemeModel7::animateItem(kind, pos, play);
    // The trigger of the run plays once, from its first reel.
    if (pos.col != 1) return std::nullopt;
    for (const WildCell& cell : ws_list)
        if (cell.pos.col <= link_to) playCell(cell.key, cell.pos);
    return kTriggerPause;
}

// Pipeline steps.

void BetTierFamily::theme_deal_show(Value& rets) {
    // The step hands on only when the splash has played to its end, so its length is that of the
    // clip.
    rets.erase("theme_deal_show");
    playMusic(family_.splashSound);
    addSpineAnimation(*this, {.path = getPic("spine/bigwin/spine"),
                              .position = onScreen({400, 240}),
                              .z = kSplashZ,
                              .scale = kSplashScale * kArtScale,
                              .done = call([this] { handOn(); })});
}

void BetTierFamily::jackpotIntro(Callback<> board) {
    const JackpotIntro& intro = family_.intro;
    // The closure owns the board's callback and can be used once. Each of the two branches below
    // moves it into exactly one timer, and the counter and the frame picture are hidden just
    // before the board opens.
    Callback<> openBoard = call([this, board = std::move(board)]() mutable {
        if (freeSpinNode) freeSpinNode->setVisible(false);
        showBoardFrame(false);
        board();
    });
    // With a splash, two clips start together after `intro.at`, and the foot goes only when the
    // larger one is done. The board does not wait for that: its timer counts from the call.
    if (intro.splash) {
        after(intro.at, [this] {
            addSpineAnimation(*this, {.path = getPic("spine/bigwin/spine"),
                                      .position = onScreen({400, 240}),
                                      .z = kSplashZ,
                                      .scale = kSplashScale * kArtScale,
                                      .done = call([this] { tiers.footVisible(false); })});
            addSpineAnimation(*this, {.path = getPic("spine/bigwin_zt/spine"),
                                      .position = onScreen({400, 200}),
                                      .z = kSplashZ + 1,
                                      .scale = kSplashScale * kArtScale});
            playMusic(family_.intro.sound);
        });
        after(intro.at + intro.boardAfter, std::move(openBoard));
        return;
    }
    after(intro.at, [this] {
        stopMusic("s4");
        stopMusic("s0");
        tiers.footVisible(false);
        // The bursts come at 0, 1, 2 and 3 seconds, farther apart than the half second during
        // which `wildCollect` drops calls, so none is lost.
        for (int burst = 0; burst < 4; ++burst)
            after(burst, [this] {
                playMusic(family_.intro.sound);
                wildCollect();
            });
    });
    after(intro.at + intro.boardAfter, std::move(openBoard));
}

// Free spins.

Ref<BaseFreespinDialog> BetTierFamily::showFreeSpinDialog(const FreeSpinScreen& given, FreeSpinKind kind) {
    // Works on a copy of the screen, in which the number format and, for the collect page, the
    // closing callback are replaced before the model opens the dialog. Amounts from
    // `freeShortFrom` up are shortened with two decimals, and smaller ones are written in full.
    FreeSpinScreen screen = given;
    const Coins shortAbove = family_.freeShortFrom;
    screen.parseCoins = call([shortAbove](Coins coins) {
        return coins >= shortAbove ? FONTS::format(coins, NumberStyle::TwoDecimals) : FONTS::formatFull(coins);
    });
    if (btBar) btBar->setVisible(false);
    if (btty) btty->setVisible(false);
    if (kind == FreeSpinKind::Collect)
        // The tier bar comes back only once the collect page has gone.
        screen.end_event = call([this, ended = std::move(screen.end_event)]() mutable {
            // The screen's own callback goes first and may be empty. The bar, its shadow and the
            // button come back after it.
            if (ended) ended();
            if (btBar) btBar->setVisible(true);
            if (btty) btty->setVisible(true);
            setTierButton(true);
        });
    Ref<BaseFreespinDialog> dialog = ThemeModel7::showFreeSpinDialog(screen, kind);
    if (dialog) dialog->setPosition(dialog->position() + family_.freeDialogShift);
    const bool starts = kind == FreeSpinKind::Start;
    const std::string& sweep = starts ? family_.startSweep : family_.collectSweep;
    // Only the start and collect pages have a button that gets the sweep of light; a page for more
    // spins is left plain.
    if (dialog && !sweep.empty() && (starts || kind == FreeSpinKind::Collect))
        if (const Ref<Node> button = dialog->findDescendant(starts ? "btn_start" : "btn_collect"))
            quor::addFlash(button, getPic(sweep), getPic("theme_frame/flash.png"), 2);
    if (kind == FreeSpinKind::Start && dialog && !family_.freeSparkle.empty())
        after(kFreeSparkleAt, [this, dialog] {
            // The dialog may have been closed during the 1.5 seconds, so it is tested again. The
            // sparkle hangs beside the count label, one step behind it.
            const Ref<Node> count = dialog ? dialog->findDescendant("label_count") : Ref<Node>();
            if (!count) return;
            removeAfter(addThemeParticles(*this, count->parent(), "lizi/" + family_.freeSparkle,
                                          {.position = count->position(), .z = count->zOrder() - 1}),
                        kFreeSparkleTime);
        });
    return dialog;
}

// A family that hides no picture names none that is in the map, and the call then does nothing.
void BetTierFamily::showBoardFrame(bool shown) {
    if (const auto picture = framePictures_.find(family_.boardHidesFrame); picture != framePictures_.end())
        picture->second->setVisible(shown);
}

// Exchanges the frame's pictures for their free-spin versions or puts the ordinary ones back.
// Going back does not touch the tier bar or its shadow: they stay hidden until the collect page
// has closed.
void BetTierFamily::setFreeLook(bool free) {
    for (const auto& [file, freeFile] : family_.freeFrame)
        if (const auto sprite = framePictures_.find(file); sprite != framePictures_.end())
            sprite->second->setPicture(getPic((free ? freeFile : file) + ".png"));
    if (!family_.freeNode.empty()) frameNode->descendant(family_.freeNode)->setVisible(free);
    if (!free) return;
    if (btBar) btBar->setVisible(false);
    if (btty) btty->setVisible(false);
}

void BetTierFamily::enterFreeSpin() {
    // The look is changed once for a series. The flag stays up through its further spins until
    // `hideFreeSpinNode` clears it for the next one.
    if (!isEnteredFree) {
        isEnteredFree = true;
        setFreeLook(true);
        if (freeSpinNode) freeSpinNode->setVisible(true);
    }
    ThemeModel7::enterFreeSpin();
}

// Restores the ordinary frame and frees the tier button before the model puts its counter away.
void BetTierFamily::hideFreeSpinNode() {
    isEnteredFree = false;
    setFreeLook(false);
    setTierButton(true);
    ThemeModel7::hideFreeSpinNode();
}

}
