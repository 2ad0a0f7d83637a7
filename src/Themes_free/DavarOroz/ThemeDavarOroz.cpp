/*
 * Runs the DavarOroz slot machine: it builds the frame, two jackpot displays, a target row and the
 * status panels for the classic bonus, and adds its own steps to the spin cycle of ThemeModel7.
 * When the reels stop, the reply is scanned into symbol lists and marked with keys that name the
 * steps to run; each of these steps erases its key and passes control on with handOn. Jackpot
 * pools and targetIndex last from spin to spin, while the symbol lists are filled anew by scan.
 * Most effects are timers on nodes, so their delays have to agree with the hold times returned or
 * stored beside them.
 */
#include "Themes_free/DavarOroz/ThemeDavarOroz.h"
#include "Model/Numbers.h"

#include "Controllers/Header/HeaderControl.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeRegistry.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Dialog/BaseFreeSpinDialog.h"
#include "UI/Header/Header.h"
#include "UI/Slot/FooterClassic.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Effects.h"
#include "Utils/Nodes.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "dataconfig/Economy.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/widgets/Control.h"

namespace casino::davar_oroz {

namespace {

constexpr Grid kGrid{.col = kReels, .row = kRows, .cellw = 81, .cellh = 77.6};
constexpr double kCellScale = 0.3125;
constexpr int kFeatureLines = 70;

// One bet for each of the five tiers. The constructor picks one of the two lists by the economy's
// version and builds both displays from it, so their locks share the same bets.
const List<Coins> kFirstLockBets = {1000, 1000, 1000, 100000, 250000};
const List<Coins> kSecondLockBets = {20000, 20000, 20000, 400000, 20000000};
/// Of the total bet, by tier: the top display's, then the right one's.
const std::array<List<int>, 2> jackpotBetMultiples = {List<int>{10, 50, 100, 500, 1000},
                                                      List<int>{10, 25, 50, 100, 500}};
constexpr Coins kTopShortFrom = 100000;
const List<Coins> kRightShortFrom = {100'000'000'000, 100'000'000'000, 1'000'000'000'000, 10'000'000'000'000,
                                     10'000'000'000'000};
// The jackpot layer writes amounts up to and including 100,000,000,000 in full and larger ones in
// the short form.
constexpr Coins kLayerFullUpTo = 100'000'000'000;
// Five jackpot symbols are the fewest that open the jackpot layer; they stand for tier 1, six for
// tier 2, and so on up to the last tier.
constexpr int kFirstJackpotCount = 5;

// kDiamondFlight is both the time of one flight and the gap between two starts, so the diamonds
// fly one at a time. onSpinStop uses it to work out bonus_time, which therefore follows a change
// made here.
constexpr double kDiamondFlight = 0.8, kClassicPlayDelay = 1.2, kOtherBonusDelay = 0.5;
constexpr double kClassicSymbolHidden = 1.95, kTipsHideAfter = 1;
constexpr double kTargetHit = 2.8, kLastTargetHit = 8.2;
constexpr double kShadeFade = 0.3, kTipFade = 0.5, kTipStay = 8;
constexpr double kJackpotLayerAfter = 3, kScatterCelebration = 2.9;
constexpr double kPanelSlide = 0.4, kPanelRise = 50, kBob = 6, kBobTime = 0.08, kLabelFlip = 0.69;
constexpr double kSweepEvery = 7.5;
// The first five are heights inside the spin layer, counted from its effects. The shade, the
// raised display and the super bonus are heights on the theme itself, where the classic board
// takes 998, between the shade and the display.
constexpr int kTopJackpotZ = SpinLayer::kEffectsZ + 1, kTargetZ = SpinLayer::kEffectsZ + 2,
              kCountPanelZ = SpinLayer::kEffectsZ + 3, kArrowZ = SpinLayer::kEffectsZ + 4,
              kDiamondZ = SpinLayer::kEffectsZ + 5, kClassicShadeZ = 997, kRaisedJackpotZ = 999, kSuperBonusZ = 5;
const Vec2 kScreenMiddle{400, 225}, kTipAt{350, 300}, kBowStart{400, 387};
constexpr double kArrowFlies = 1, kArrowFlight = 0.3, kStuckArrowScale = 0.25;
const Vec2 kBoardShift{-50, -40};

bool isJackpotKey(Symbol key) {
    return key == "j" || key == "v";
}

bool isClassicKey(Symbol key) {
    for (const char* classic : {"s1", "s2", "s3", "s4", "s5"})
        if (key == classic) return true;
    return false;
}

PayLines lineTable() {
    // Thirty lines, which must agree with .lines in init. Each has one entry per reel, running
    // from 0 to 2, whereas cell positions in this code count rows from 1.
    return {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2}, {1, 0, 0, 0, 1},
            {1, 2, 2, 2, 1}, {0, 0, 1, 2, 2}, {2, 2, 1, 0, 0}, {1, 2, 1, 0, 1}, {1, 0, 1, 2, 1}, {0, 1, 1, 1, 0},
            {2, 1, 1, 1, 2}, {0, 1, 0, 1, 0}, {2, 1, 2, 1, 2}, {1, 1, 0, 1, 1}, {1, 1, 2, 1, 1}, {0, 0, 2, 0, 0},
            {2, 2, 0, 2, 2}, {0, 2, 2, 2, 0}, {2, 0, 0, 0, 2}, {1, 2, 0, 2, 1}, {1, 0, 2, 0, 1}, {0, 2, 0, 2, 0},
            {2, 0, 2, 0, 2}, {0, 2, 1, 0, 2}, {2, 0, 1, 2, 0}, {1, 0, 2, 1, 2}, {0, 2, 1, 2, 0}, {2, 1, 0, 0, 1}};
}

/// Strips drawn once from a fixed seed, so that every device rolls the same reels: long runs of one low symbol,
/// shorter ones of the high symbols, and single specials.
SymbolList strip(int reel, bool free) {
    // Reel and mode both enter the seed, so the base strip and the free strip of a reel are drawn
    // from different states.
    unsigned state = 40055u * 131u + static_cast<unsigned>(reel) * 17u + (free ? 5u : 0u);
    // A linear congruential generator on unsigned arithmetic, where overflow wraps by definition.
    // The draw uses the upper bits, because the low bits of such a generator repeat after short
    // periods.
    const auto draw = [&state](int below) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<unsigned>(below));
    };
    static const List<Symbol> kSpecials = {"w", "s", "j", "v", "s1", "s2", "s3", "s4", "s5"};
    SymbolList out;
    // A run is not cut when it passes 300. If the strip has 299 symbols and a run of 9 follows, it
    // ends with 308, so its length is at least 300 and not a fixed number.
    while (out.size() < 300) {
        // Of the 20 values, 0 to 9 give a low symbol from 4 to 9 in a run of 2 to 9, 10 to 15 give
        // a high symbol from 0 to 3 in a run of 1 to 3, and 16 to 19 give a single special.
        const int kind = draw(20);
        if (kind < 10) {
            const Symbol low = 4 + draw(6);
            for (int run = 2 + draw(8); run > 0; --run)
                out.push(low);
        } else if (kind < 16) {
            const Symbol high = draw(4);
            for (int run = 1 + draw(3); run > 0; --run)
                out.push(high);
        } else {
            // Lists index from 1, hence the added 1 to a draw that starts at 0.
            const Symbol special = kSpecials[1 + draw(kSpecials.size())];
            // A classic symbol only rolls by on its own reel's strip.
            out.push(isClassicKey(special) ? Symbol(fmt::format("s{}", reel)) : special);
        }
    }
    return out;
}

const RegisterTheme<ThemeDavarOroz> registered{kThemeId};

}

// The status panels.

void ClassicPanel::attach(Theme& theme, Ref<Node> panel, Ref<Node> label) {
    // The position from the layout is kept as home_ before the panel is lifted by 50 and made
    // transparent. The panel thus starts hidden, in the same place to which hide() sends it.
    theme_ = &theme;
    node_ = panel;
    label_ = label;
    home_ = panel->position();
    panel->setPosition(home_ + Vec2{0, kPanelRise});
    panel->setCascadeOpacity(true);
    panel->setOpacity(0);
}

void ClassicPanel::setDigit(std::string_view name, int value) {
    // There is one picture per digit, so a value above 9 shows as 9: a count of 12 appears as 9,
    // while the counters themselves go on. A panel without a sprite of that name is left as it is.
    if (const Ref<Sprite> digit = node_->findDescendant<Sprite>(name))
        digit->setPicture(theme_->getPic(fmt::format("classic_control/{}.png", std::min(value, 9))));
}

void ClassicPanel::setStatus(Status status) {
    // A panel that has not been attached ignores its calls, here and in the methods below. A
    // status change also clears the counter and digits that belong to the new status, so counts
    // must be set after it.
    if (!node_) return;
    // Indexed by the value of Status, so the order of the names must follow the order of the enum.
    static constexpr std::array<const char*, 3> kPictures{"awarded", "playing", "completed"};
    node_->descendant<Sprite>("c_playing")
        ->setPicture(theme_->getPic(fmt::format("classic_control/{}.png", kPictures[static_cast<int>(status)])));
    const bool awarded = status == Status::Awarded;
    node_->descendant("status_over")->setVisible(awarded);
    node_->descendant("status_ing")->setVisible(!awarded);
    if (awarded) {
        awards_ = 0;
        setDigit("num", 0);
        node_->descendant("c_s")->setVisible(true);
        return;
    }
    plays_ = 0;
    setDigit("num1", 0);
    setDigit("num2", 0);
}

// Called once for each diamond that lands. The node c_s is hidden for a count of exactly 1 and
// shown for the others. The small bob moves down and back by the same 6 units, so the panel ends
// where it began.
void ClassicPanel::awardTimes() {
    if (!node_) return;
    ++awards_;
    setDigit("num", awards_);
    node_->descendant("c_s")->setVisible(awards_ != 1);
    node_->run(act::sequence(act::moveBy(kBobTime, {0, -kBob}), act::moveBy(kBobTime, {0, kBob})));
}

// Counts its own calls for the first digit, and takes only the total from the caller. After
// setStatus(Playing), the third call with a total of 5 shows 3 and 5.
void ClassicPanel::playingTimes(int total) {
    if (!node_) return;
    ++plays_;
    setDigit("num1", plays_);
    setDigit("num2", total);
}

void ClassicPanel::setCompletedTimes(int count) {
    if (!node_) return;
    setDigit("num1", count);
    setDigit("num2", count);
}

// The move goes to a fixed place and not by a distance, and running actions are stopped first. A
// panel caught halfway through hiding therefore still ends exactly at home_.
void ClassicPanel::show() {
    if (!node_) return;
    shown_ = true;
    node_->stopAllActions();
    node_->run(act::spawn(act::moveTo(kPanelSlide, home_), act::fadeIn(kPanelSlide)));
}

void ClassicPanel::hide() {
    if (!node_) return;
    shown_ = false;
    node_->stopAllActions();
    node_->run(act::spawn(act::moveTo(kPanelSlide, home_ + Vec2{0, kPanelRise}), act::fadeOut(kPanelSlide)));
}

// Replaces the label with a clip at the same position for 0.69 s. The timer holds its own
// reference to the label and runs on the label itself.
void ClassicPanel::back() {
    if (!label_) return;
    label_->setVisible(false);
    label_->after(kLabelFlip, [label = label_] { label->setVisible(true); });
    addThemeClip(*theme_, label_->parent(), "classic_label", {.position = label_->position(), .z = 5});
}

// The machine.

ThemeDavarOroz::ThemeDavarOroz()
    : jackpotLockBets(economy().NUMBERICAL_VALUE_VERSION > 1 ? kSecondLockBets : kFirstLockBets),
      topDisplay({.multiples = jackpotBetMultiples[0],
                  .shortFrom = List<Coins>{kTopShortFrom, kTopShortFrom, kTopShortFrom, kTopShortFrom, kTopShortFrom}},
                 jackpotLockBets),
      rightDisplay({.multiples = jackpotBetMultiples[1], .shortFrom = kRightShortFrom}, jackpotLockBets) {}

// Music that was stopped for an effect is brought back through this, so the choice follows the
// mode at the moment of the call.
std::string_view ThemeDavarOroz::baseMusicNow() const {
    return ctl && ctl->freewin ? "s0" : "s4";
}

void ThemeDavarOroz::init() {
    isNewBonusGame = true;
    featurelines = kFeatureLines;
    // The key "s" is the scatter: animateItem answers to it, and scan collects its cells in bList
    // for the last target.
    up_pic = specials_pic = {"s"};
    on_pic = {"w"};
    specials_rate = {{"s", 10}};
    specialItemConfig = {{"s", {.minCnt = 3, .colSet = {1, 1, 1, 1, 1}}}};
    cellSpriteScale = kCellScale;
    showsFastSpeed = true;
    blinksScatters = false;
    baseMusic = "s4";
    baseMusicDelay = 3;
    freeSpinsDealy = 0;
    theme_musics_add = {"classic_1",
                        "classic_2",
                        "classic_3",
                        "classic_4",
                        "classic_5",
                        "classic_symbol_lands",
                        "j2",
                        "jackpot_lands",
                        "n1",
                        "n6",
                        "n7",
                        "progressive_effect",
                        "progressive_off",
                        "progressive_on",
                        "r0",
                        "s0",
                        "s1",
                        "s10",
                        "s2",
                        "s3",
                        "s4",
                        "s5",
                        "s7",
                        "s8",
                        "w1",
                        "w_arrow",
                        "w_bonus_fly",
                        "w_bonus_pick",
                        "w_bonus_picktarget",
                        "w_classic_fly",
                        "w_classic_nexttheme",
                        "w_classic_win_small",
                        "w_classic_win_top",
                        "w_classiceffect",
                        "w_classicland",
                        "w_fullscreeneffect",
                        "w_targeteffect"};
    ThemeModel7::init({.id = kThemeId,
                       .count = 10,
                       .lines = 30,
                       .grid = kGrid,
                       .specialKeys = {"v", "w", "s", "s1", "s2", "s3", "s4", "s5", "j"},
                       .lineTable = lineTable(),
                       .paytablePages = 9});
    // The factors come from the cell size: 81 / 120 is 0.675 across and 77.6 / 110 is about 0.705
    // down. A change of kGrid carries over to both effects.
    speedUpScaleX = notifyScaleX = kGrid.cellw / 120;
    speedUpScaleY = notifyScaleY = kGrid.cellh / 110;
    roundLightIndex = 7;
    reelStopDur = 0.04;
    openNewScatterEffect();
    freeSpinConfig = {
        .gen_path = getPic("bonus_game/"),
        .csb_file = getPic("bonus_game/freespin"),
        .start = FreeSpinFrames{.in = {0, 85}, .inTime = 1.3, .out = {130, 140}, .outTime = 0.2},
        .more = FreeSpinFrames{.in = {0, 65}, .inTime = 1.1, .out = {130, 140}, .outTime = 0.2, .closeTime = 3},
        .collect = FreeSpinFrames{.in = {0, 120}, .inTime = 2, .out = {130, 140}, .outTime = 0.2}};
    // The names are the same strings that onSpinStop writes into the reply. A step that is renamed
    // here has to be renamed there and where it erases its key.
    defineStep("theme_deal_show", [this](Value& rets) { theme_deal_show(rets); });
    defineStep("jackpot_game", [this](Value& rets) { jackpot_game(rets); });
}

void ThemeDavarOroz::setControl(ThemeControl& control) {
    ThemeModel7::setControl(control);
    initFrameNodeSelf();
}

void ThemeDavarOroz::initFrameNodeSelf() {
    // Left of the middle, to leave room for the jackpot ladder beside the reels.
    quor::fixPos(*spinLayer, kBoardShift);
    addScreenLayout(*this, spinLayer, "theme_frame/floor", -1);
    frameNode = addScreenLayout(*this, spinLayer, "theme_frame/frame", SpinLayer::kEffectsZ - 2);
    bgSprite = frameNode->descendant("bg");
    fsBgSprite = frameNode->descendant("bg_fs");
    fsBgSprite->setVisible(false);
    initTopJackpot();
    initRightJackpot();
    initTarget();
    initClassicFooter();
    after(0, [this] { showTip(); });
    // On the machine, as the reel layer takes touches only inside its window.
    superBonus = targetNode->descendant("tf_superbonus");
    // Measures how long one unit along x is in world space, so that the size of the button can be
    // compared before and after it changes parent.
    const auto worldScale = [](const Node& node) { return node.toWorld({1, 0}).x - node.toWorld({0, 0}).x; };
    const double scale = worldScale(*superBonus);
    superBonus->reparentInPlace(*this, kSuperBonusZ);
    // Keeps the size on screen the same. If a unit measured 0.5 under the old parent and 0.4 under
    // the new one, the button's own scale is multiplied by 1.25.
    superBonus->setScale(superBonus->scaleX() * scale / worldScale(*superBonus));
    if (const Ref<Control> button = superBonus.as<Control>()) {
        button->setTouchEnabled(true);
        quor::addBtnClickEvent(button, call([this] { toggleTip(); }));
    }
}

void ThemeDavarOroz::initTopJackpot() {
    jackpotNode = addScreenLayout(*this, spinLayer, "theme_frame/topjackpot", kTopJackpotZ);
    List<Ref<Label>> labels;
    // The labels are pushed in the order of the tiers, so that label n of the display belongs to
    // tier n.
    for (int tier : range(1, kTiers))
        labels.push(jackpotNode->descendant<Label>(fmt::format("coins{}", tier)));
    topDisplay.attach(labels, call([this](int tier, bool locked, double fade) {
                          const Ref<Node> cover = jackpotNode->descendant(fmt::format("Node_{}", tier));
                          // The text and visibility are set only when locking. On unlocking, the
                          // cover keeps its last amount while it fades out.
                          if (locked) {
                              cover->descendant<Label>("lock_str")
                                  ->setText(FONTS::format(topDisplay.locks().lockBet(tier), NumberStyle::Short));
                              cover->setVisible(true);
                          }
                          // Ends a fade that is still running, so that quick bet changes do not
                          // leave two opposite fades working on the same cover.
                          cover->stopAllActions();
                          cover->setCascadeOpacity(true);
                          cover->run(locked ? act::fadeIn(fade) : act::fadeOut(fade));
                      }));
    // Follows the creation of jackpotNode, since the classic panels and labels are looked up
    // inside it.
    initClassicController();
}

void ThemeDavarOroz::initRightJackpot() {
    rightNode = addScreenLayout(*this, spinLayer, "theme_frame/rightjackpot", SpinLayer::kEffectsZ - 1);
    List<Ref<Label>> labels;
    for (int tier : range(1, kTiers)) {
        const Ref<Node> node = rightNode->descendant(fmt::format("Node_{}", tier));
        labels.push(node->descendant<Label>("label"));
        // Written once, while the top display writes its amount each time a tier locks.
        node->descendant<Label>("lock2")->setText(FONTS::format(rightDisplay.locks().lockBet(tier)));
    }
    rightDisplay.attach(labels, call([this](int tier, bool locked, double fade) {
                            const Ref<Node> node = rightNode->descendant(fmt::format("Node_{}", tier));
                            // A lock is drawn in three parts, which get the same fade so that they
                            // come and go as one.
                            for (int part : range(1, 3)) {
                                const Ref<Node> lock = node->descendant(fmt::format("lock{}", part));
                                lock->stopAllActions();
                                lock->setCascadeOpacity(true);
                                lock->setVisible(true);
                                lock->run(locked ? act::fadeIn(fade) : act::fadeOut(fade));
                            }
                        }));
}

void ThemeDavarOroz::initClassicController() {
    for (int reel : range(1, kReels))
        classicControllerList[reel].attach(*this, jackpotNode->descendant(fmt::format("classic_tip{}", reel)),
                                           jackpotNode->descendant(fmt::format("tf_classic_label{}", reel)));
    // The shade hangs on the theme and not on the reel layer, so that it can lie under the classic
    // board and over the rest. It stays hidden until upDownTopJackpotZOrder raises the display.
    const Ref<Sprite> shade =
        add<Sprite>({.position = onScreen(kScreenMiddle), .z = kClassicShadeZ}, getPic("classic_control/shade.png"));
    shade->setVisible(false);
    classicShadow = shade;
    sweepLight();
}

void ThemeDavarOroz::sweepLight() {
    const Ref<Node> light = jackpotNode->descendant("tf_classic_1");
    // Plays the sweep and then sets the timer for the next one, so a single call keeps it going
    // every 7.5 s. The timer belongs to jackpotNode, the node that the light is part of.
    addThemeClip(*this, light, "classic_sweep",
                 {.position = {light->size().width / 2, light->size().height / 2}, .scale = 1});
    jackpotNode->after(kSweepEvery, [this] { sweepLight(); });
}

void ThemeDavarOroz::initTarget() {
    targetNode = addScreenLayout(*this, spinLayer, "theme_frame/target", kTargetZ);
    const Ref<Node> shadow = targetNode->descendant("shadow");
    quor::exShadow(targetNode, "shadow");
    shadow->setVisible(false);
    initTargetByIndex();
}

// Once the footer is there; the entry may come first.
void ThemeDavarOroz::initClassicFooter() {
    // Called from initFrameNodeSelf and again from onEnterTheme, so build() has to bear a repeated
    // call.
    classicFooter.build();
}

void ThemeDavarOroz::showShadow() {
    const Ref<Node> shadow = targetNode->descendant("shadow");
    // A fade-out from hideShadow may still be under way, and its last action hides the node.
    // Without the stop it could hide the shadow that is being shown here.
    shadow->stopAllActions();
    shadow->setVisible(true);
    shadow->setOpacity(0);
    shadow->run(act::fadeIn(kShadeFade));
}

void ThemeDavarOroz::hideShadow() {
    targetNode->descendant("shadow")->run(act::sequence(act::fadeOut(kShadeFade), act::hide()));
}

void ThemeDavarOroz::initTargetByIndex() {
    // Lights the targets from 1 up to targetIndex and hides the rest. With targetIndex at 2, the
    // nodes 1, 1z, 2 and 2z are visible; at 0 none is.
    for (int target : range(1, kTargets)) {
        targetNode->descendant(std::to_string(target))->setVisible(target <= targetIndex);
        targetNode->descendant(fmt::format("{}z", target))->setVisible(target <= targetIndex);
    }
}

void ThemeDavarOroz::resetTarget() {
    for (int target : range(1, kTargets)) {
        targetNode->descendant(std::to_string(target))->setVisible(false);
        targetNode->descendant(fmt::format("{}z", target))->setVisible(false);
    }
    // The arrows are children of the spin layer and not of the target layout, so they are found by
    // the name that addTargetByIndex gave them.
    for (int target : range(1, kTargets + 1))
        if (const Ref<Node> stuck = spinLayer->findChild(fmt::format("tar_index{}", target))) stuck->removeFromParent();
}

std::optional<ReelStrips> ThemeDavarOroz::getLocalReels() {
    ReelStrips strips;
    for (int reel : range(1, kReels)) {
        strips.main_reel.push(strip(reel, false));
        strips.free_reel.push(strip(reel, true));
    }
    return strips;
}

// Entry and bets.

Coins ThemeDavarOroz::totalBet() const {
    // The displays can ask before a control is set, and a bet of 0 is the answer then.
    return ctl ? ctl->getCurTotalBet() : 0;
}

void ThemeDavarOroz::adjustTheme(Value& reply) {
    ThemeModel7::adjustTheme(reply);
    // Pool 1 belongs to the top display and pool 2 to the right one, as in onSpinStop. The labels
    // are set without rolling, since there is no earlier amount to roll from.
    const Value pools = reply["theme_jackpot_pool"];
    topPools = pools[1].asInt64s();
    rightPools = pools[2].asInt64s();
    freshTopLabels(false);
    freshRightLabels(false);
}

EntryAnswer ThemeDavarOroz::onEnterTheme(Value& reply) {
    ThemeModel7::onEnterTheme(reply);
    initClassicFooter();
    if (const std::optional<int> rank = reply["target_rank"].optInt()) {
        // A full row is shown as empty on entry, because its celebration is over by then.
        // onSpinStop keeps the full value instead, as the last arrow has yet to fly there.
        targetIndex = *rank == kTargets ? 0 : std::clamp(*rank, 0, kTargets);
        initTargetByIndex();
    }
    // With 8 spins pending the panel is set to 7. The call does nothing if the count panel has not
    // been made when the timer fires.
    if (const int pending = reply["free_spins"].asInt(); pending > 0)
        after(0.05, [this, pending] { setFreeSpinsTipsStr(pending - 1); });
    return EntryAnswer::GoOn;
}

void ThemeDavarOroz::freshTopLabels(bool roll) {
    topDisplay.fresh(topPools, totalBet(), roll);
}

void ThemeDavarOroz::freshRightLabels(bool roll) {
    rightDisplay.fresh(rightPools, totalBet(), roll);
}

LockChange ThemeDavarOroz::freshJackpotShowByValue(Coins bet) {
    return topDisplay.freshLocks(bet);
}

LockChange ThemeDavarOroz::freshRightJackpotShowByValue(Coins bet) {
    return rightDisplay.freshLocks(bet);
}

// Both displays roll to the new bet and refresh their locks, but the sound is taken from the right
// one alone. The two share their lock bets, so asking both would play it twice.
void ThemeDavarOroz::dealAboutBetChange() {
    ThemeModel7::dealAboutBetChange();
    freshTopLabels(true);
    freshRightLabels(true);
    freshJackpotShowByValue(totalBet());
    const LockChange change = freshRightJackpotShowByValue(totalBet());
    if (change.changed) playMusic(change.unlockedMore ? "progressive_on" : "progressive_off");
}

// Spins.

void ThemeDavarOroz::onSpinStart() {
    // These sets remember which cells already have a running clip. They are emptied per spin, as
    // otherwise a cell that won last time would not be animated again.
    canPlayNorData.clear();
    canPlaySpeData.clear();
    if (featureLayer) featureLayer->removeAllChildren();
    // Only a tip at full opacity is sent away; one that is fading in or out is left to its own
    // timer.
    if (frametip && frametip->opacity() == 255) hideTip();
    ThemeModel7::onSpinStart();
}

void ThemeDavarOroz::scan(const Value& rets) {
    // The lists are rebuilt from nothing, reel by reel and row by row. That order is kept by
    // classicList, so the diamonds later fly from the first reel to the last.
    jackpotList = {};
    classicList = {};
    bList = {};
    classicHaveList.fill(false);
    const Value matrix = rets["item_list"];
    for (int reel : range(1, kReels))
        for (int row : range(1, kRows)) {
            const Value cell = matrix[reel][row];
            // Ordinary symbols arrive as numbers and special ones as text, and both end up as a
            // Symbol that can be compared with either kind.
            const Symbol key = cell.isNumber() ? Symbol(cell.asInt()) : Symbol(cell.asText());
            const CellPos pos{reel, row};
            if (isJackpotKey(key)) jackpotList.push({pos, key});
            if (isClassicKey(key)) {
                classicList.push({pos, key});
                classicHaveList[reel] = true;
            }
            if (key == "s") bList.push(pos);
        }
    jackpotCnt = jackpotList.size();
    classicCnt = classicList.size();
}

void ThemeDavarOroz::onSpinStop(Value& rets) {
    // take() removes the pools from the reply, so steps that get the reply later do not find them
    // there.
    if (const Value pools = rets.take("theme_jackpot_pool")) {
        topPools = pools[1].asInt64s();
        rightPools = pools[2].asInt64s();
        freshTopLabels(true);
        freshRightLabels(true);
    }
    if (const std::optional<int> rank = rets["target_rank"].optInt()) {
        targetIndex = std::clamp(*rank, 0, kTargets);
        // Requests the step that flies the arrow. The key is added whenever a rank came, and the
        // step itself tests for a rank above 0.
        rets.set("theme_deal_show", true);
    }
    // Has to come before the jackpot and bonus parts below, which use jackpotCnt and classicCnt
    // from this spin.
    scan(rets);
    jackpotWin.reset();
    if (const std::optional<Coins> coins = replyCoins(rets["theme_jackpot_coins"], "jackpot coins")) {
        rets.set("jackpot_game", true);
        // With 4 jackpot symbols, 3,000 coins and a total win of 5,000, the total becomes 8,000
        // and no layer opens. With 5 symbols the total stays at 5,000 and the 3,000 are kept in
        // jackpotWin, which the layer pays. The coins go one way or the other, so they are not
        // paid twice.
        if (jackpotCnt < kFirstJackpotCount)
            rets.set("total_win", rets["total_win"].asInt64() + *coins);
        else
            jackpotWin = *coins;
    }
    bonus_time = 0;
    if (const Value bonus = rets["bonus_game"]) {
        if (bonus["game_type"].asInt() == kClassicGame) {
            rets.set("theme_deal_show", true);
            // Three classic symbols give 0.8 x 3 + 1.2 = 3.6 s, which covers the flights and the
            // hiding of the panels 1 s after the last landing.
            bonus_time = kDiamondFlight * classicCnt + kClassicPlayDelay;
        } else {
            bonus_time = kOtherBonusDelay;
        }
    }
    // Comes last because the keys and the total win set above are changes to the reply that is
    // passed on here.
    ThemeModel7::onSpinStop(rets);
}

void ThemeDavarOroz::onReelStop(int reel) {
    // The flags gather what landed on this reel, so that two symbols on one reel get two clips but
    // a single sound.
    bool classicLanded = false, jackpotLanded = false;
    for (const auto& [pos, key] : classicList) {
        if (pos.col != reel) continue;
        classicLanded = true;
        // The height falls as the row number grows, 19 for row 1 and 18 for row 2, so a clip in a
        // lower-numbered row covers the one after it.
        addThemeClip(*this, animateNode(), "classic_land",
                     {.position = getCellPos(pos), .z = 20 - pos.row, .animation = key.text()});
    }
    for (const auto& [pos, key] : jackpotList) {
        if (pos.col != reel) continue;
        jackpotLanded = true;
        addThemeClip(*this, animateNode(), "jackpot_land",
                     {.position = getCellPos(pos), .z = 20 - pos.row, .animation = key.text()});
    }
    if (classicLanded) playMusic("classic_symbol_lands");
    if (jackpotLanded) playMusic("jackpot_lands");
    ThemeModel7::onReelStop(reel);
}

// The target row and the classic collection.

void ThemeDavarOroz::theme_deal_show(Value& rets) {
    // The key is removed as the step starts, and handOn follows when the hold is over. With
    // neither a target nor a wait the hold is 0.
    rets.erase("theme_deal_show");
    double hold = 0;
    if (rets.has("target_rank") && targetIndex > 0) hold += addTargetByIndex(targetIndex);
    // The classic collection starts after the arrow has finished, but its own length is not added
    // to the hold; bonus_time accounts for it.
    if (rets["bonus_game"]["game_type"].asInt() == kClassicGame) showClassicCollect(hold);
    after(hold, [this] { handOn(); });
}

double ThemeDavarOroz::addTargetByIndex(int target) {
    // Builds the whole show from timers that start now, and returns how long the caller must wait.
    // An arrow starts at 0.5 s, flies through the middle for 1 s and moves to its target in 0.3 s,
    // so it is in place at 1.8 s, before either of the two hits below.
    showShadow();
    const Ref<Node> mark = targetNode->descendant(fmt::format("{}z", target));
    const auto arrow = [this, target] {
        const Ref<Clip> clip = addThemeClip(*this, spinLayer, "target_arrow",
                                            {.position = spinLayer->toLocal(toWorld(onScreen(kScreenMiddle))),
                                             .z = kArrowZ,
                                             .animation = std::to_string(target),
                                             .end = ClipEnd::Hold});
        // The name is how resetTarget removes the arrow and how the free spin methods hide and
        // show it again.
        clip->setName(fmt::format("tar_index{}", target));
        // It lands in its target and stays there.
        const Ref<Node> slot = targetNode->descendant(std::to_string(target));
        clip->run(act::sequence(act::delay(kArrowFlies),
                                act::spawn(act::moveTo(kArrowFlight, spinLayer->toLocal(slot->worldPosition())),
                                           act::scaleTo(kArrowFlight, kStuckArrowScale))));
        playMusic("w_fullscreeneffect");
    };
    const auto hit = [this, mark] {
        mark->setVisible(true);
        for (const char* effect : {"particle/bow_end1", "particle/bow_end2"})
            addThemeParticles(*this, mark->parent(), effect, {.position = mark->position()});
    };
    const auto shadeOut = [this] { hideShadow(); };
    targetNode->after(0.5, arrow);
    if (target < kTargets) {
        // An ordinary target needs just the hit and the fade of the shade at 2 s. The return at
        // 2.8 s leaves room for the 0.3 s fade.
        targetNode->after(2, [hit, shadeOut] {
            hit();
            shadeOut();
        });
        return kTargetHit;
    }
    targetNode->after(0.7, [this] {
        const Ref<Particles> start =
            addThemeParticles(*this, *this, "particle/bow_start", {.position = onScreen(kBowStart)});
        start->after(2, [start] { start->stop(); });
    });
    targetNode->after(2.3, hit);
    targetNode->after(2.8, [this] {
        const Ref<Node> label = superBonus;
        addThemeClip(*this, label->parent(), "superbonus", {.position = label->position(), .z = label->zOrder() + 1});
        playMusic("w_targeteffect");
    });
    targetNode->after(4.8, shadeOut);
    // In the last target's show this is the final beat: the scatters of this spin are played and
    // the music stops. Their 2.9 s from here end at 8.2 s, the value returned.
    targetNode->after(5.3, [this] {
        for (const CellPos pos : bList)
            animateItem("s", pos, true);
        stopMusic(baseMusicNow());
    });
    return kLastTargetHit;
}

double ThemeDavarOroz::showClassicCollect(double start) {
    // A copy, because the timers below run long after this call and classicList is replaced by the
    // next scan.
    const List<std::pair<CellPos, Symbol>> cells = classicList;
    after(start, [this, cells] {
        for (int reel : range(1, kReels))
            if (classicHaveList[reel]) {
                // The status is set before the panel slides in, which puts its count at 0 so that
                // each landing can add one. The first landing comes 0.8 s later, when the 0.4 s
                // slide is over and the bob cannot collide with it.
                classicControllerList[reel].setStatus(ClassicPanel::Status::Awarded);
                classicControllerList[reel].show();
            }
        for (int index : cells.indices()) {
            const auto [pos, key] = cells[index];
            // Indices start at 1, so the first diamond leaves at once, the second at 0.8 s and the
            // third at 1.6 s. Each start falls on the landing of the one before.
            after(kDiamondFlight * (index - 1), [this, pos, key] {
                const Ref<Node> target = jackpotNode->descendant(fmt::format("tf_classic{}", pos.col));
                const Vec2 from = getCellPos(pos);
                const Vec2 to =
                    spinLayer->toLocal(target->toWorld({target->size().width / 2, target->size().height / 2}));
                const Ref<Clip> diamond =
                    addThemeClip(*this, spinLayer, "diamond",
                                 {.position = from, .z = kDiamondZ, .animation = key.text(), .end = ClipEnd::Loop});
                const Ref<Particles> trail =
                    addThemeParticles(*this, spinLayer, "particle/fly_diamond", {.position = from, .z = kDiamondZ});
                diamond->run(act::moveTo(kDiamondFlight, to));
                trail->run(act::moveTo(kDiamondFlight, to));
                playMusic("w_classic_fly");
                // The reel number is copied by itself, and it names both the label that flips and
                // the panel that counts the award.
                after(kDiamondFlight, [this, reel = pos.col, diamond, trail] {
                    classicControllerList[reel].back();
                    classicControllerList[reel].awardTimes();
                    // The award stands when the flight's pictures are gone first.
                    if (diamond) diamond->after(0.02, [diamond] { diamond->removeFromParent(); });
                    if (!trail) return;
                    trail->stop();
                    trail->after(1, [trail] { trail->removeFromParent(); });
                });
            });
        }
        // Runs at the moment the last diamond lands. With three symbols that is 2.4 s, and the
        // panels leave at 3.4 s, just before the 3.6 s of bonus_time are over.
        after(kDiamondFlight * cells.size(), [this, cells] {
            stopMusic(baseMusicNow());
            for (const auto& [pos, key] : cells) {
                hideTheItem(pos, kClassicSymbolHidden);
                addThemeClip(*this, animateNode(), "classic_symbol",
                             {.position = getCellPos(pos), .z = 20 - pos.row, .animation = key.text()});
            }
            playMusic("w_classiceffect", true);
            after(kTipsHideAfter, [this] { hideAllClassicTips(); });
        });
    });
    return 0;
}

void ThemeDavarOroz::hideAllClassicTips() {
    for (int reel : range(1, kReels))
        classicControllerList[reel].hide();
}

void ThemeDavarOroz::changeFooterType(std::string_view kind) {
    // Any other word leaves the footer as it is.
    if (kind == "classic") classicFooter.changeFooterType(ClassicFooter::Kind::Classic);
    if (kind == "normal") classicFooter.changeFooterType(ClassicFooter::Kind::Normal);
}

void ThemeDavarOroz::upDownTopJackpotZOrder(std::string_view way) {
    // Every word except "up" means down. The parent checks let a repeated call pass without moving
    // the display a second time, and the shade follows the same flag.
    const bool up = way == "up";
    if (up && jackpotNode->parent() != this) jackpotNode->reparentInPlace(*this, kRaisedJackpotZ);
    if (!up && jackpotNode->parent() != spinLayer.get()) jackpotNode->reparentInPlace(spinLayer, kTopJackpotZ);
    classicShadow->setVisible(up);
}

void ThemeDavarOroz::showBoardEffects(const List<BoardEffect>& effects) {
    for (const BoardEffect& effect : effects) {
        const Ref<Node> parent = effect.parent;
        // An effect whose parent was not found is skipped, and the others still play.
        if (!parent) continue;
        const Vec2 at = effect.position.value_or(Vec2{parent->size().width / 2, parent->size().height / 2});
        // Frames count 60 to the second, so frame 45 is 0.75 s. The name is copied into the timer
        // because the list of effects may be a temporary that is gone by then.
        parent->after(effect.frame / 60.0, [this, parent, at, name = effect.name] {
            addThemeParticles(*this, parent, "particle/particle_" + name, {.position = at});
        });
    }
}

// The super-bonus tip.

void ThemeDavarOroz::showTip() {
    // The sprite is made on demand and thrown away after each showing. The flag, not the sprite's
    // opacity, tells toggleTip which way to go.
    if (!frametip) {
        frametip = add<Sprite>({.position = onScreen(kTipAt), .scale = kArtScale, .z = 20},
                               getPic("theme_frame/superbonus_tip.png"));
        frametip->setOpacity(0);
    }
    is_jackpot_show = true;
    const Ref<Node> tip = frametip;
    tip->stopAllActions();
    tip->run(act::sequence(act::fadeIn(kTipFade), act::delay(kTipStay), act::fadeOut(kTipFade)));
    // The machine keeps the time, so that the tip and its flag go together.
    after(kTipFade * 2 + kTipStay, [this, tip, shown = ++tipShows_] {
        // The number marks one showing. If the tip is shown, hidden after 3 s and shown again, the
        // count goes 1, 2, 3; the first timer fires at 9 s holding 1, sees 3, and leaves the new
        // tip alone.
        if (shown != tipShows_ || frametip != tip) return;
        tip->removeFromParent();
        frametip = {};
        is_jackpot_show = false;
    });
}

void ThemeDavarOroz::hideTip() {
    if (!frametip) return;
    // The member is emptied at once while the old sprite fades by itself, so a quick showTip makes
    // a new sprite. Raising the count cancels the timer of the showing that ends here.
    const Ref<Node> tip = std::exchange(frametip, {});
    is_jackpot_show = false;
    ++tipShows_;
    tip->stopAllActions();
    tip->run(act::sequence(act::fadeOut(kTipFade), act::removeSelf()));
}

void ThemeDavarOroz::toggleTip() {
    if (is_jackpot_show)
        hideTip();
    else
        showTip();
}

// The jackpots.

void ThemeDavarOroz::jackpot_game(Value& rets) {
    rets.erase("jackpot_game");
    // Each jackpot symbol gets a looping clip, whatever their number. Cells already in
    // canPlaySpeData are passed over, and the ones entered here are not animated again by
    // getItemAnimate.
    for (const auto& [pos, key] : jackpotList) {
        if (canPlaySpeData.contains(pos)) continue;
        canPlaySpeData.insert(pos);
        hideTheItem(pos);
        addThemeClip(*this, animateNode(), fmt::format("jackpot_{}", key.text()),
                     {.position = getCellPos(pos), .z = 20 - pos.row, .end = ClipEnd::Loop});
        playMusic("j2", true);
    }
    // Without a jackpot to announce, control passes on at once. The music has not been stopped on
    // this path, so it is not started again.
    if (jackpotCnt < kFirstJackpotCount || !jackpotWin) return finishJackpot(false);
    showJackpotPrice(jackpotCnt);
    stopMusic(baseMusicNow());
    // The count and the coins are copied because the layer opens 3 s later, and it should use the
    // values of this spin.
    const int count = jackpotCnt;
    const Coins coins = *jackpotWin;
    after(kJackpotLayerAfter,
          [this, count, coins] { showJackpotLayer(count, coins, call([this] { finishJackpot(true); })); });
}

void ThemeDavarOroz::finishJackpot(bool restartMusic) {
    handOn();
    freshTopLabels(false);
    if (restartMusic) playMusic(baseMusicNow());
}

void ThemeDavarOroz::showJackpotPrice(int count) {
    // The count is capped before it becomes a tier. With five tiers, 5 symbols give tier 1, 7 give
    // tier 3, and 12 are treated as 9 and give tier 5. The clip is named after the capped count,
    // so its name runs from 5 to 9.
    const int tier = std::min(count, kFirstJackpotCount + kTiers - 1) - kFirstJackpotCount + 1;
    const Ref<Node> bg = rightNode->descendant(fmt::format("Node_{}", tier))->descendant("bg");
    const Vec2 centre{bg->size().width / 2, bg->size().height / 2};
    addThemeClip(*this, bg, "jackpot_frame",
                 {.position = centre, .z = 5, .scale = 1, .animation = std::to_string(kFirstJackpotCount + tier - 1)});
    addThemeParticles(*this, bg, "particle/particle_jackpotkuang", {.position = centre, .z = 6});
    playMusic("progressive_effect");
}

void ThemeDavarOroz::showJackpotLayer(int count, Coins coins, Callback<> done) {
    playMusic("s10");
    Owned<LayoutNode> made = create<LayoutNode>(getPic("bonus_game/jackpotprice"));
    const Ref<LayoutNode> layer = made;
    layer->node->setScale(kArtScale);
    quor::exShadow(layer->node);
    quor::scene()->addChild(std::move(made), 100);
    layer->runTimeLine(0, 115);
    const Ref<Node> panel = layer->control("node_collect_jackpot");
    panel->descendant<Label>("label_count")->setText(std::to_string(count));
    panel->descendant<Label>("label_coins")
        ->setText("$" + (coins > kLayerFullUpTo ? FONTS::format(coins) : FONTS::formatFull(coins)));
    const int tier = std::min(count, kFirstJackpotCount + kTiers - 1) - kFirstJackpotCount + 1;
    // The pool that was just won drops to 0 on the right display behind the layer. The next pools
    // from the server replace it.
    if (rightPools.has(tier)) rightPools[tier] = 0;
    freshRightLabels(false);
    // Shared and not captured by value, so that copies of the handler see the same flag and one
    // tap pays once.
    auto collected = std::make_shared<bool>(false);
    layer->onClick("btn_collect", [this, layer, coins, collected, done]() mutable {
        if (std::exchange(*collected, true)) return;
        const Ref<Control> button = layer->control<Control>("btn_collect");
        button->setEnabled(false);
        playMusic("game2");
        const double flight = showFlyCoins(coins, *button);
        layer->after(flight, [layer] { layer->runTimeLine(100, 105); });
        // Waits for the coins to land and for the closing frames, then passes control on before
        // the layer goes away.
        layer->after(flight + 0.3, [layer, done]() mutable {
            done();
            layer->removeFromParent();
        });
    });
}

double ThemeDavarOroz::showFlyCoins(Coins coins, Node& from) {
    User& user = User::getInstance();
    double flight = 0;
    // The header needs the balance from before the payment, so it is asked first. Without one the
    // flight time is 0 and the coins are added all the same.
    if (const Ref<Header> header = HeaderControl::getInstance().header)
        flight = header->flyCoins({.from = from.worldPosition(), .coinsBefore = user.coins, .amount = coins});
    user.addCoins(coins, ShowCoins::Later);
    return flight;
}

// Win cells.

ItemAnimation ThemeDavarOroz::getItemAnimate(Symbol key, CellPos pos, const WinShow&) {
    if (key.isNumber()) {
        // Several winning lines can cross one cell, and this method may be asked for it each time.
        // The set makes the clip start once per spin.
        if (canPlayNorData.contains(pos)) return {};
        canPlayNorData.insert(pos);
        const int number = key.number();
        // Symbols 0 to 3 have a clip file each. From 4 upwards they share symbol_low, where the
        // animation inside the file is chosen by the number.
        addThemeClip(*this, animateNode(), number < 4 ? fmt::format("symbol{}", number) : std::string("symbol_low"),
                     {.position = getCellPos(pos),
                      .z = 10 - pos.row,
                      .animation = number < 4 ? "animation" : key.text(),
                      .end = ClipEnd::Loop});
        hideTheItem(pos);
        return {};
    }
    // Of the two jackpot keys only "v" also takes part here, and not if jackpot_game has already
    // animated its cell.
    if (key == "v" && !canPlaySpeData.contains(pos)) {
        canPlaySpeData.insert(pos);
        addThemeClip(*this, animateNode(), "jackpot_v",
                     {.position = getCellPos(pos), .z = 10 - pos.row, .end = ClipEnd::Loop});
        hideTheItem(pos);
    }
    return {};
}

Node& ThemeDavarOroz::getFeatureLayer() {
    // Made on first use, one step below the layer of symbol clips, so wilds play behind them.
    // onSpinStart empties it and keeps the node.
    if (!featureLayer) {
        Node& reelAnimations = animateNode();
        featureLayer = reelAnimations.parent()->add<Node>({.z = reelAnimations.zOrder() - 1});
    }
    return *featureLayer;
}

void ThemeDavarOroz::runWildAction(CellPos pos, const WinShow& show) {
    // The clip loops when the win is shown for good and otherwise removes itself after one run. A
    // skipped win starts nothing.
    if (show.stage == WinStage::Skip) return;
    hideTheItem(pos);
    addThemeClip(*this, getFeatureLayer(), "wild",
                 {.position = getCellPos(pos),
                  .z = kRows - pos.row,
                  .end = show.stage == WinStage::Forever ? ClipEnd::Loop : ClipEnd::Remove});
    playMusic("w1", true);
}

std::optional<double> ThemeDavarOroz::animateItem(Symbol kind, CellPos pos, bool play) {
    // Kinds other than the scatter, and calls that do not ask to play, take no time. The 2.9 s
    // returned for a scatter is the figure that kLastTargetHit contains.
    if (kind != "s" || !play) return 0;
    hideTheItem(pos);
    addThemeClip(*this, animateNode(), "scatter",
                 {.position = getCellPos(pos), .z = 10 - pos.row, .end = ClipEnd::Hold});
    playMusic("s1", true);
    return kScatterCelebration;
}

HideSelf ThemeDavarOroz::playTheItemNotifyEffect(Symbol, CellPos pos, ItemState) {
    addThemeClip(*this, animateNode(), "scatter_notify", {.position = getCellPos(pos), .z = 10 - pos.row});
    return {};
}

// The sound of waited reels loops, however many reels are waited for, until a reel stops without a wait.
std::optional<double> ThemeDavarOroz::getReelStopDelay(int reel, bool speedUp, bool fastStopped) {
    if (speedUp && !fastStopped) playMusic("b1", true, true);
    return ThemeModel7::getReelStopDelay(reel, speedUp, fastStopped);
}

// The sound of a waited reel ends as the last reel stops, not a moment after it.
void ThemeDavarOroz::stopAllItemNotifyWithFinalCol(int reel) {
    stopMusic("b1");
    ThemeModel7::stopAllItemNotifyWithFinalCol(reel);
}

// Free spins.

void ThemeDavarOroz::enterFreeSpin() {
    // The flag keeps the change of scene to once per round, while the model's own part runs on
    // each call. hideFreeSpinNode clears it for the next round.
    if (!isEnteredFree) {
        isEnteredFree = true;
        bgSprite->setVisible(false);
        fsBgSprite->setVisible(true);
        targetNode->setVisible(false);
        superBonus->setVisible(false);
        // The stuck arrows are hidden and not removed, so that the target row looks the same when
        // the free spins are over.
        for (int target : range(1, kTargets + 1))
            if (const Ref<Node> stuck = spinLayer->findChild(fmt::format("tar_index{}", target)))
                stuck->setVisible(false);
        if (!freeSpinsTips) freeSpinsTips = addScreenLayout(*this, spinLayer, "theme_frame/freespintips", kCountPanelZ);
        setFreeSpinsTipsStr(ctl->freespin);
    }
    ThemeModel7::enterFreeSpin();
}

void ThemeDavarOroz::setFreeSpinsTipsStr(int count) {
    // The panel exists only during free spins, and calls at other times do nothing. The node S is
    // shown for counts other than 1.
    if (!freeSpinsTips) return;
    freeSpinsTips->descendant<Label>("lable")->setText(std::to_string(count));
    freeSpinsTips->descendant("S")->setVisible(count != 1);
}

void ThemeDavarOroz::showFreeSpinNode(int spinsLeft, bool slideIn) {
    setFreeSpinsTipsStr(spinsLeft);
    ThemeModel7::showFreeSpinNode(spinsLeft, slideIn);
}

void ThemeDavarOroz::hideFreeSpinNode() {
    // Undoes enterFreeSpin step by step. The count panel is removed and its reference emptied, so
    // that the next round builds a new one, while the targets fade back in over 0.3 s.
    isEnteredFree = false;
    bgSprite->setVisible(true);
    fsBgSprite->setVisible(false);
    if (freeSpinsTips) std::exchange(freeSpinsTips, {})->removeFromParent();
    targetNode->setVisible(true);
    superBonus->setVisible(true);
    targetNode->setOpacity(0);
    targetNode->run(act::fadeIn(kShadeFade));
    for (int target : range(1, kTargets + 1))
        if (const Ref<Node> stuck = spinLayer->findChild(fmt::format("tar_index{}", target))) stuck->setVisible(true);
    ThemeModel7::hideFreeSpinNode();
}

// The model plays the pages' sounds and brings the base music back after a small round's collect.
Ref<BaseFreespinDialog> ThemeDavarOroz::showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) {
    Ref<BaseFreespinDialog> dialog = ThemeModel7::showFreeSpinDialog(screen, kind);
    // The extra particles belong to the collect page alone. They start at frame 55, about 0.92 s
    // after the page is made, and are left out if the page has no such node.
    if (!dialog || kind != FreeSpinKind::Collect) return dialog;
    if (const Ref<Node> inner = dialog->findDescendant("Image_1"))
        showBoardEffects({{.name = "tanban_freespin_jiesuan", .frame = 55, .parent = inner}});
    return dialog;
}

}
