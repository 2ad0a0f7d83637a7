/*
 * Runs a slot machine with five jackpot plates and a pot counter above the reels. Pool amounts
 * pass through freshTop and tierValue into labels that roll to their new value, and a bet change
 * also goes through lockedTiers and showTips, which dim the plates out of reach. Pot counts take a
 * slower path: readSpinResult stores the count, and it reaches the counter only when the trigger
 * symbols animate. Labels and plates are stored in the reverse order of the tiers. init must run
 * before setControl, which builds the nodes that most other methods use.
 */
#include "Themes_free/VevuZuza/ThemeVevuZuza.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeRegistry.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/CashTable.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Quests/BoxLadder.h"
#include "UI/Slot/SideWidgets.h"
#include "UI/common/LayoutNode.h"
#include "Utils/CoinFlight.h"
#include "Utils/Effects.h"
#include "Utils/Fonts.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "dataconfig/Economy.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "engine/layout/Clip.h"
#include "engine/widgets/Control.h"
#include "shell/Files.h"

#include <cmath>

namespace casino::vevu_zuza {

namespace {

constexpr double kReelsDrop = 63;
// A roll of 0.6 seconds at 30 steps a second takes at most 18 steps.
constexpr double kFirstRoll = 1, kRoll = 0.6, kRollsPerSecond = 30;
// The fade comes on top of the showing time: a tier's tip is gone after 3 seconds, the pot's after
// 8.
constexpr double kTipTime = 2.5, kPotTipTime = 7.5, kTipFade = 0.5;
constexpr double kPotParticlesAfter = 1, kPotAfterTrigger = 3;
// The pot's clip starts 3 seconds into the 5 that getBonusDefineDelay returns, which leaves it 2
// seconds. Raise kBonusDelay if kPotAfterTrigger grows.
constexpr double kBonusDelay = 5, kTriggerAnimation = 3, kFreeGameAfter = 3;
constexpr double kNotifyFade = 0.05;
constexpr int kLargeJackpot = 5, kTripleJackpot = 3;
// The frame lies in the reel layer, under the win effects, so that what the machine shows round it stays in sight.
constexpr int kReelFrameZ = SpinLayer::kEffectsZ - 1;
constexpr int kFrameZ = SpinLayer::kEffectsZ + 1, kTopZ = SpinLayer::kEffectsZ + 2, kFloorZ = -1, kWildZ = 20;
constexpr Color kLockedBacking{128, 128, 128}, kOpenBacking{255, 255, 255};
constexpr Vec2 kPotAt{400, 322}, kCounterAt{0, -22};
/// The pot's tip shows at every entry: beside the pot, in the room between the rainbow and the labels, off the reels,
/// and far enough left of the right-hand label that the two do not touch.
constexpr Vec2 kPotTipShift{124, -16};
/// The arc's ends stand in from the sides: the right one left of the video chest's place.
/// Kept between a plate and the box ladder's tower.
constexpr double kTowerGap = 4;
constexpr Vec2 kTierAt[] = {{128, 306}, {672, 306}, {232, 350}, {568, 350}, {400, 388}};
/// Each tier's tip from its plate, clear of every plate and of the pot's tip: the lower four in one row over the reels'
/// top, the top one between the middle two plates, over the pot and above its counter.
constexpr Vec2 kTipShift[] = {{0, -56}, {0, -56}, {0, -100}, {0, -100}, {0, -36}};
constexpr Color kTierColors[] = {{120, 255, 120}, {120, 200, 255}, {220, 140, 255}, {255, 170, 60}, {255, 220, 80}};

// Row tier - 1 belongs to a tier, and tier 5 is the largest. The bets rise from row to row, so the
// locked tiers are always an unbroken run that ends at tier 5; showTips then explains the lowest
// of them, the next one to open.
constexpr JackpotTier kJackpotTiers[] = {{25'000, 50'000, 10, 5, 1'000'000'000},
                                         {50'000, 100'000, 25, 6, 10'000'000'000},
                                         {125'000, 200'000, 50, 7, 100'000'000'000},
                                         {375'000, 1'000'000, 100, 8, 1'000'000'000'000},
                                         {750'000, 30'000'000, 500, 9, 10'000'000'000'000}};

// The pools and labels list the largest jackpot first: tier 5 is at index 1 and tier 1 at index 5.
// The mapping is its own inverse, so the same sum turns an index back into a tier.
int labelIndexOf(int tier) {
    return kTiers + 1 - tier;
}

// Integer division drops the half: {120, 255, 120} becomes {60, 127, 60}.
Color halved(Color color) {
    return {static_cast<std::uint8_t>(color.r / 2), static_cast<std::uint8_t>(color.g / 2),
            static_cast<std::uint8_t>(color.b / 2)};
}

}

// A tier out of range is clamped rather than refused, so 0 gives tier 1 and 9 gives tier 5.
const JackpotTier& jackpotTier(int tier) {
    return kJackpotTiers[std::clamp(tier, 1, kTiers) - 1];
}

Coins tierMinBet(int tier, bool newer) {
    return newer ? jackpotTier(tier).newerMinBet : jackpotTier(tier).minBet;
}

// A bet below the tier's threshold counts as the threshold. With a multiplier of 10 and a
// threshold of 50,000, a bet of 20,000 adds 500,000 to the pool, just as a bet of 50,000 does.
Coins tierValue(int tier, Coins pool, Coins totalBet, bool newer) {
    const Coins least = tierMinBet(tier, newer);
    return pool + jackpotTier(tier).multiplier * (totalBet < least ? least : totalBet);
}

// Gives the tiers in rising order, which showTips relies on when it picks the first. A bet equal
// to the threshold already opens the tier.
List<int> lockedTiers(Coins totalBet, bool newer) {
    List<int> locked;
    for (int tier = 1; tier <= kTiers; ++tier)
        if (tierMinBet(tier, newer) > totalBet) locked.push(tier);
    return locked;
}

// Five symbols win tier 1 and nine win tier 5; fewer than five or more than nine win none.
std::optional<int> tierWonBy(int symbols) {
    const int tier = symbols - kLargeJackpot + 1;
    if (tier < 1 || tier > kTiers) return std::nullopt;
    return tier;
}

// Rounded away from zero, so that a fall smaller than the number of steps still reaches its target.
Coins rollStep(Coins from, Coins to, double seconds) {
    // From 0 to 1000 in one second the step is 1000 / 30 rounded up, 34, and the 30th step would
    // reach 1020, which tick cuts back to 1000. Equal amounts give a step of 0, which means no
    // roll. The seconds must be above zero, as they are divided by.
    const auto step = static_cast<Coins>(std::ceil(std::abs(to - from) / (seconds * kRollsPerSecond)));
    return to < from ? -step : step;
}

// A jackpot label that keeps the amount it shows apart from the amount it is heading for. toNum
// sets the goal and the step, and a repeating action moves the shown amount until the two meet.
class RollingJackpot final : public NumberFont {
public:
    RollingJackpot(const FontId& font, int tier) : NumberFont(font, 0, NumberStyle::Full), tier_(tier) {}

    // Gives the goal even in the middle of a roll, so topJackpot does not depend on how far the
    // label has got.
    Coins target() const { return target_; }

    void toNum(Coins target, double seconds = 1, bool animated = true) {
        target_ = target;
        if (!animated) {
            shown_ = target;
            step_ = 0;
            redraw();
            return;
        }
        // The step is measured from the shown amount, so a new goal in the middle of a roll
        // carries on from there without a jump.
        step_ = rollStep(shown_, target_, seconds);
    }

    // Colors the label and its plate together. The label goes back to its tier's own color when
    // unlocked, so repeated locking does not darken it further.
    void lockState(bool locked, Node& backing) {
        const Color color = kTierColors[tier_ - 1];
        setColor(locked ? halved(color) : color);
        backing.setColor(locked ? kLockedBacking : kOpenBacking);
    }

protected:
    void init() override {
        NumberFont::init();
        setColor(kTierColors[tier_ - 1]);
        redraw();
        run(act::forever(act::delay(1 / kRollsPerSecond), call([this] { tick(); })));
    }

private:
    void tick() {
        if (step_ == 0) return;
        shown_ += step_;
        // The test depends on the direction, because a rounded-up step can pass the goal on the
        // way up or down. Setting the goal exactly and clearing the step ends the roll.
        if ((step_ > 0 && shown_ >= target_) || (step_ < 0 && shown_ <= target_)) {
            shown_ = target_;
            step_ = 0;
        }
        redraw();
    }

    void redraw() { setString("$" + amountText(shown_, jackpotTier(tier_).fullUpTo)); }

    int tier_;
    Coins shown_ = 0, target_ = 0, step_ = 0;
};

ThemeVevuZuza::ThemeVevuZuza()
    : TierJackpotFamily(
          {.id = kThemeId,
           .cellWidth = 114,
           .jackpots = {.smallSound = "w_1", .fireSound = "jackpot fire", .page = {.sound = "w_jackpot"}},
           .pick = {.shadowSize = Vec2{2400, 1200}, .tapSound = "w_coins", .noteParticles = "lizi/tanban"}}) {}

void ThemeVevuZuza::init() {
    on_pic = {"w", 0};
    theme_musics = {"jackpot fire", "n1",           "n6",      "n7",        "s0",        "s1",       "s2",
                    "s3",           "s4",           "s5",      "s6",        "w_1",       "w_bonus1", "w_bonus2",
                    "w_click",      "w_clickcoins", "w_coins", "w_collect", "w_jackpot", "w_pot",    "w_potnumber"};
    bgm = {"s6"};
    baseMusic = "s4";
    TierJackpotFamily::init();
    // Must be set before setControl runs, because initFrame picks the tip pictures by it; the tier
    // thresholds and amounts depend on it too.
    newer_ = economy().NUMBERICAL_VALUE_VERSION > 1;
    defineStep("theme_free_spin_game", [this](Value& rets) { freeSpinGame(rets); });
}

// Index 1 is tier 5, the largest. Before initFrame has filled the list the answer is 0.
Coins ThemeVevuZuza::topJackpot() const {
    return label_JpPool.empty() ? 0 : label_JpPool[1]->target();
}

// Changes only the counter's text; a count waiting in bonusCnt stays. Before the pot is built this
// does nothing.
void ThemeVevuZuza::emptyPot() {
    if (bonusFont) bonusFont->setText(fmt::format("0/{}", kPotFull));
}

void ThemeVevuZuza::setControl(ThemeControl& control) {
    TierJackpotFamily::setControl(control);
    initFrame();
}

void ThemeVevuZuza::initFrame() {
    // The layer moves first, because the middle of the reels is worked out from its position
    // below; the other way round, the frame picture would sit 63 too high.
    spinLayer->setPosition(spinLayer->position() - Vec2{0, kReelsDrop});
    addScreenLayout(*this, *spinLayer, "theme_frame/floor", kFloorZ);
    frame_ = addScreenLayout(*this, *spinLayer, "theme_frame/MainScene", kReelFrameZ);
    showbg(1);
    // Halfway between the first and last cell of the third reel, turned from the reel layer's
    // coordinates into the machine's, where the frame picture is added.
    const Vec2 reelsMiddle = pointIn(*this, *spinLayer, (getCellPos({3, 1}) + getCellPos({3, row})) / 2);
    add<Sprite>({.position = reelsMiddle, .scale = kArtScale, .z = kFrameZ}, getPic("theme_frame/kuang.png"));

    // The lists get their full length first because addTier writes by index, beginning at the far
    // end: tier 1 goes to index 5.
    label_JpPool = List<Ref<RollingJackpot>>::filled(kTiers, {});
    backings_ = List<Ref<Node>>::filled(kTiers, {});
    // Unlike the labels, the tips are indexed by the tier itself, with 0 for the pot's tip; hence
    // one more place than there are tiers.
    tips_.assign(kTiers + 1, {});
    for (int tier = 1; tier <= kTiers; ++tier)
        addTier(tier);

    pot_ =
        add<Sprite>({.position = onScreen(kPotAt), .scale = kArtScale, .z = kTopZ}, getPic("theme_frame/guanzi.png"));
    pot_->add<Sprite>({.position = pot_->size().center()}, getPic("theme_frame/zi.png"));
    after(kPotParticlesAfter,
          [this] { addThemeParticles(*this, pot_, "lizi/jinguan", {.position = pot_->size().center()}); });
    // The pot is hidden during free spins, and a tap on its place must not bring up the tip then.
    quor::addClickEvent(pot_, call([this] {
                            if (pot_->isVisible()) showTips({0});
                        }));
    rainbow_ = frame_->add<Sprite>({.position = {640, 548}}, getPic("theme_frame/caihong.png"));
    add<Sprite>({.position = onScreen({400, 440}), .scale = kArtScale, .z = kTopZ}, getPic("theme_frame/logo.png"));

    // The pot is drawn at kArtScale and its children with it, so the offset is divided by that
    // scale to come out as 22 on the screen.
    bonusFont = pot_->add<Label>({.position = pot_->size().center() + kCounterAt / kArtScale},
                                 fmt::format("0/{}", kPotFull), Font{getPic("font/ziti13400.fnt")});

    for (int tip = 0; tip <= kTiers; ++tip) {
        std::string picture = getPic(fmt::format("tips/tips{}.png", tip));
        if (tip > 0 && newer_) {
            // The pot's tip has no newer picture, and a tier without one keeps the ordinary
            // picture.
            const std::string newer = getPic(fmt::format("newNumberical/tips{}.png", tip));
            if (files().exists(newer)) picture = newer;
        }
        const Vec2 at = tip == 0 ? kPotAt + kPotTipShift : kTierAt[tip - 1] + kTipShift[tip - 1];
        tips_[tip] = add<Sprite>({.position = onScreen(at), .scale = kArtScale, .z = kTopZ + 1}, picture);
        tips_[tip]->setVisible(false);
    }
}

void ThemeVevuZuza::addTier(int tier) {
    const Vec2 at = onScreen(kTierAt[tier - 1]);
    const Ref<Sprite> backing = add<Sprite>({.position = at, .scale = kArtScale, .z = kTopZ},
                                            getPic(fmt::format("theme_frame/any{}.png", 4 + tier)));
    const int index = labelIndexOf(tier);
    backings_[index] = backing;
    Owned<RollingJackpot> label = create<RollingJackpot>(getPic("font/ziti50.fnt"), tier);
    // The list takes its reference before the label is moved into the plate. After the move the
    // local variable is empty, which is why the roll below goes through the list.
    label_JpPool[index] = label;
    label->setPosition(backing->size().center());
    backing->addChild(std::move(label));
    // A placeholder roll from 0 to between 1000 and 5000, replaced once freshTop sets the real
    // amounts.
    label_JpPool[index]->toNum(1000 * tier, kFirstRoll);
    quor::addClickEvent(backing, call([this, tier, index] {
                            if (backings_[index]->isVisible()) showTipsThisOne(tier, kTipTime);
                        }));
}

void ThemeVevuZuza::showbg(int look) {
    frame_->descendant("bg")->setVisible(look == 1);
    frame_->descendant("fs_bg")->setVisible(look == 2);
}

// Amounts in the list stand in for the stored pools, index by index, and indexes past its end fall
// back to theme_jackpot_pool. An empty list therefore shows the stored pools, while a 0 in the
// list counts as a real amount.
void ThemeVevuZuza::freshTop(const Value& override) {
    const Coins bet = totalBet();
    for (int index = 1; index <= kTiers; ++index) {
        const Coins pool = index <= override.size() ? override[index].asInt64() : theme_jackpot_pool[index];
        label_JpPool[index]->toNum(tierValue(kTiers + 1 - index, pool, bet, newer_), kRoll);
    }
}

void ThemeVevuZuza::lockTier(int tier, bool locked) {
    const int index = labelIndexOf(tier);
    label_JpPool[index]->lockState(locked, *backings_[index]);
}

void ThemeVevuZuza::showTipsThisOne(int tip, double seconds) {
    const Ref<Node> shown = tips_[tip];
    // A fade still running from an earlier showing would hide the tip too soon, and a finished one
    // has left it transparent, so the actions are stopped and the opacity is restored.
    shown->stopAllActions();
    shown->setVisible(true);
    shown->setOpacity(255);
    shown->run(act::sequence(act::delay(seconds), act::fadeOut(kTipFade), act::hide()));
}

// Shows the first tip of the list, hides the others, and makes the plates match. For {3, 4, 5} tip
// 3 appears, plates 3 to 5 go dark, and plates 1 and 2 light up with their tips hidden. An empty
// list opens all the plates.
void ThemeVevuZuza::showTips(const List<int>& tips) {
    if (!tips.empty()) showTipsThisOne(tips[1], tips[1] == 0 ? kPotTipTime : kTipTime);
    for (int index = 2; index <= tips.size(); ++index)
        tips_[tips[index]]->setVisible(false);
    for (int tip : tips)
        if (tip > 0) lockTier(tip, true);
    // {0} asks for the pot's tip alone. Without this return every tier would be missing from the
    // list and be shown as open.
    if (tips.size() == 1 && tips[1] == 0) return;
    for (int tier = 1; tier <= kTiers; ++tier) {
        if (tips.contains(tier)) continue;
        tips_[tier]->setVisible(false);
        lockTier(tier, false);
    }
}

// Leaves each faded tip hidden and transparent; showTipsThisOne sets the opacity back.
void ThemeVevuZuza::hideTips() {
    for (const Ref<Node>& tip : tips_)
        if (tip->isVisible()) tip->run(act::sequence(act::fadeOut(kTipFade), act::hide()));
}

void ThemeVevuZuza::showPools(bool) {
    freshTop();
}

void ThemeVevuZuza::adjustTheme(Value& reply) {
    TierJackpotFamily::adjustTheme(reply);
    // Writes the count straight to the counter, so setControl must have built the pot by then. A
    // reply without the field leaves the text alone.
    if (reply.has("trigger_freespin"))
        bonusFont->setText(fmt::format("{}/{}", reply["trigger_freespin"].asInt(), kPotFull));
}

EntryAnswer ThemeVevuZuza::onEnterTheme(Value& reply) {
    const EntryAnswer answer = TierJackpotFamily::onEnterTheme(reply);
    if (!reply.has("free_spins")) showTips({0});
    // The box ladder's tower comes with the entry and finds its own place the frame after.
    after(0, [this] { after(0, [this] { keepTiersBesideTower(); }); });
    return answer;
}

// Shifts the plates that the visible box ladder covers. A shifted plate clears the tower by
// kTowerGap, so a second call finds no overlap and moves nothing.
void ThemeVevuZuza::keepTiersBesideTower() {
    Ref<Node> tower;
    for (const Ref<Node>& child : children())
        if (child.as<LadderPanel>() && child->isVisible()) tower = child;
    if (!tower) return;
    const Rect taken = drawnBox(*tower);
    for (int tier = 1; tier <= kTiers; ++tier) {
        const Ref<Node> backing = backings_[labelIndexOf(tier)];
        const Rect box = backing->worldBox();
        if (!box.intersects(taken)) continue;
        // The plate and its tip move right, out from under the tower's side, on the same arc's height.
        const Vec2 by = toLocal({taken.right() + kTowerGap, 0}) - toLocal({box.x, 0});
        backing->setPosition(backing->position() + by);
        tips_[tier]->setPosition(tips_[tier]->position() + by);
    }
}

void ThemeVevuZuza::dealAboutBetChange() {
    TierJackpotFamily::dealAboutBetChange();
    freshTop();
    showTips(lockedTiers(totalBet(), newer_));
}

void ThemeVevuZuza::onSpinStart() {
    hideTips();
    TierJackpotFamily::onSpinStart();
}

void ThemeVevuZuza::readSpinResult(const Value& rets) {
    if (rets.has("trigger_freespin")) bonusCnt = rets["trigger_freespin"].asInt();
    // Comes second on purpose: a spin that opens the pick shows a full pot, whatever
    // trigger_freespin says.
    if (rets.has("bonus_game")) bonusCnt = kPotFull;
}

void ThemeVevuZuza::after_superWin() {
    playMusic("s4");
}

void ThemeVevuZuza::showAllItem(bool drawing) {
    TierJackpotFamily::showAllItem(drawing);
    // Their animations stand in their place while the lines are drawn.
    if (drawing && jackpots.cells().size() >= kTripleJackpot)
        for (CellPos pos : jackpots.cells())
            retCell(pos)->sprite->setVisible(false);
}

// Called for each trigger cell, but the exchange empties bonusCnt, so the text and its sound come
// once for each stored count.
void ThemeVevuZuza::showPotNumber() {
    if (!bonusCnt) return;
    bonusFont->setText(fmt::format("{}/{}", *std::exchange(bonusCnt, std::nullopt), kPotFull));
    playMusic("w_potnumber", true);
}

void ThemeVevuZuza::playPot() {
    addThemeClip(*this, pot_, "guanzi", {.position = pot_->size().center(), .scale = 1});
    playMusic("w_pot");
}

// Plays the trigger symbols as "b", the kind that also sets off the pot's clip, and holds the pick
// back for 5 seconds.
std::optional<double> ThemeVevuZuza::getBonusDefineDelay() {
    for (CellPos pos : bList)
        animateItem("b", pos, true);
    return kBonusDelay;
}

void ThemeVevuZuza::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    // "v" is drawn as "jw"; the key is changed before the base call so that the cell is built with
    // that picture.
    if (key == "v") key = "jw";
    TierJackpotFamily::updateCellSprite(cell, key, slot);
    if (key == "w") cell.setZOrder(kWildZ + slot.index);
}

ItemAnimation ThemeVevuZuza::getItemAnimate(Symbol key, CellPos pos, const WinShow& show) {
    if (key != "jw") return TierJackpotFamily::getItemAnimate(key, pos, show);
    // The jackpot symbols start their looping clip on the first show only; starting it again on
    // each cycle would pile up clips.
    if (!show.cycling) animateItem("jw", pos, true);
    return {};
}

// "b" and "ss" are the same trigger symbol under two kinds: "b" for the pick, which adds the pot's
// clip and returns a time, and "ss" for free spins, where freeSpinGame does its own waiting and 0
// is enough. Other kinds loop the clip that bears their name.
std::optional<double> ThemeVevuZuza::animateItem(Symbol kind, CellPos pos, bool play) {
    if (kind == "s" || !play) return 0;
    if (kind == "b" || kind == "ss") {
        retCell(pos)->sprite->setVisible(false);
        addThemeClip(*this, animateNode(), "s", {.position = getCellPos(pos), .end = ClipEnd::Hold});
        showPotNumber();
        if (kind == "ss") {
            playMusic("s1", true);
            return 0;
        }
        after(kPotAfterTrigger, [this] { playPot(); });
        return kTriggerAnimation;
    }
    addThemeClip(*this, animateNode(), kind.text(), {.position = getCellPos(pos), .end = ClipEnd::Loop});
    if (kind == "jw" || kind == "w") playMusic("w_1", true);
    return 0;
}

void ThemeVevuZuza::runWildAction(CellPos pos, const WinShow& show) {
    if (show.stage == WinStage::Skip) return;
    addThemeClip(*this, animateNode(), "w", {.position = getCellPos(pos), .end = ClipEnd::Loop});
    // Its sprite, which the next spin's reset shows again; a hidden cell would come round empty.
    retCell(pos)->sprite->setVisible(false);
}

HideSelf ThemeVevuZuza::playTheItemNotifyEffect(Symbol, CellPos pos, ItemState) {
    const Ref<Clip> clip = addThemeClip(*this, addAnimateNode(retCell(pos)), "st", {.end = ClipEnd::Hold});
    // The callback runs after this method has returned, so it holds its own copy of the reference
    // and tests it before use.
    return call([clip](bool) {
        if (clip) clip->run(act::sequence(act::fadeOut(kNotifyFade), act::removeSelf()));
    });
}

// The won tier starts again from its base.
void ThemeVevuZuza::tierWon(int count) {
    const auto tier = tierWonBy(count);
    if (!tier) return;
    // For six symbols, tier 2 at index 4 gets a pool of 0 and its label falls to the multiplied
    // bet, while the others keep their pools. theme_jackpot_pool itself is not changed, so a later
    // freshTop without a list shows what it holds by then.
    Value pools = Value::list();
    for (int index = 1; index <= kTiers; ++index)
        pools.push(index == labelIndexOf(*tier) ? 0 : theme_jackpot_pool[index]);
    freshTop(pools);
}

void ThemeVevuZuza::freeSpinGame(Value& rets) {
    for (CellPos pos : bList)
        animateItem("ss", pos, true);
    // The pick opens after the same 3 seconds that the trigger animation is given elsewhere.
    after(kFreeGameAfter, [this] { openExtrasPick(); });
}

// Whatever is hidden or switched here has to be put back in hideFreeSpinNode, which mirrors these
// steps.
void ThemeVevuZuza::enterFreeSpin() {
    pot_->setVisible(false);
    rainbow_->setVisible(false);
    showbg(2);
    TierJackpotFamily::enterFreeSpin();
}

void ThemeVevuZuza::hideFreeSpinNode() {
    pot_->setVisible(true);
    rainbow_->setVisible(true);
    showbg(1);
    TierJackpotFamily::hideFreeSpinNode();
}

DialogAnswer ThemeVevuZuza::getFreeSpinMoreDialog(const FreeSpinData& data) {
    // The background music stops first, so that it does not play under "s2".
    quor::stopBackgroundMusic();
    playMusic("s2");
    return TierJackpotFamily::getFreeSpinMoreDialog(data);
}

const RegisterTheme<ThemeVevuZuza> registered{kThemeId};

}
