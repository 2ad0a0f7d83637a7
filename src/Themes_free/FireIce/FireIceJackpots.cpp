// The two ladders of five jackpots: their values, locks and tips, the counting of a result, and the award.

#include "Model/Amounts.h"
#include "Model/Numbers.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/FireIce/FireIce.h"
#include "Themes_free/features/CashTable.h"
#include "UI/common/LayoutNode.h"
#include "Utils/CoinFlight.h"
#include "Utils/CountUp.h"
#include "Utils/Effects.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "dataconfig/Economy.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "shell/Files.h"

#include <cmath>

namespace casino::fire_ice {
namespace {

// The first three are depths within the spin layer. The dialog's depth counts on the whole scene,
// so it can't be compared with them.
constexpr int kBoardsZ = 10, kTitleZ = 40, kTipsZ = 50, kDialogZ = 3;
constexpr double kRollSeconds = 3.5;
// One showing of a tip lasts 0.3 + 2 + 1 = 3.3 seconds. The last value is the fade that hideTips
// uses to end a showing early.
constexpr double kTipIn = 0.3, kTipStay = 2, kTipOut = 1, kTipsHide = 0.5;
// The tap handler on the tier sprites tells a locked tier by a red channel other than 255, so this
// grey must keep its red below that.
constexpr Color kLockedGrey = Color::grey(128);
constexpr FrameSpan kDialogOpen{0, 70}, kDialogClose{100, 105};
constexpr double kDialogRemoveAfter = 0.3;
constexpr Coins kPrizeFullUpTo = 100'000'000;

// Entry 0 belongs to tier 1, and the minimums must rise from tier to tier, since lowestClosedTier
// stops at the first one above the bet. A total bet of 125,000 opens tiers 1 to 3 and leaves tier
// 4 closed until 375,000.
constexpr std::array<Coins, kTiers> kUnlocks{25'000, 50'000, 125'000, 375'000, 750'000};
/// From the second economy on; the last is sixty million.
constexpr std::array<Coins, kTiers> kNewerUnlocks{100'000, 200'000, 400'000, 2'000'000, 60'000'000};

/// A pool that the labels show: nothing for an amount out of range.
Coins poolAt(const Value& pools, int place) {
    // Places count from 1. The fire tiers take 1 to kTiers and the ice tiers follow, so ice tier 2
    // is at place kTiers + 2.
    return replyCoins(pools[place], "jackpot pool").value_or(0);
}

/// What the spin's jackpot of an element pays: nothing for an amount out of range.
Coins jackpotCoins(const Value& rets, Element element) {
    return replyCoins(rets[element == Element::Fire ? "theme_jackpot_coins_fire" : "theme_jackpot_coins_ice"],
                      "jackpot coins")
        .value_or(0);
}

constexpr Segment kFreeSpins{SegmentKind::FreeSpins, 0};
constexpr Segment prize(int count) {
    return {SegmentKind::Prize, count};
}
constexpr Segment bonus(int count) {
    return {SegmentKind::Multiplier, count};
}
// Seven free-spin segments, five prizes and four multipliers, sixteen in all. The second wheel has
// the same mix in another order and with other counts.
constexpr std::array<Segment, kMainSegments> kFirstWheel{
    prize(6),   kFreeSpins, bonus(5),   kFreeSpins, prize(7),   kFreeSpins, bonus(8), prize(4),
    kFreeSpins, prize(5),   kFreeSpins, bonus(4),   kFreeSpins, bonus(3),   prize(9), kFreeSpins};
constexpr std::array<Segment, kMainSegments> kSecondWheel{
    kFreeSpins, bonus(6),   kFreeSpins, bonus(3),   prize(9), kFreeSpins, prize(6),   kFreeSpins,
    bonus(4),   kFreeSpins, prize(8),   kFreeSpins, bonus(7), prize(5),   kFreeSpins, prize(4)};

// Each channel is divided as an integer, so 255 becomes 127.
Color halved(Color color) {
    return {static_cast<std::uint8_t>(color.r / 2), static_cast<std::uint8_t>(color.g / 2),
            static_cast<std::uint8_t>(color.b / 2)};
}

// White leaves the picture in its own colours. The colour is also the record of the lock that the
// tap handler reads back, so another tint on these sprites would change what a tap does.
void tint(Node& sprite, bool locked) {
    sprite.setColor(locked ? kLockedGrey : Color::white());
}

}

// The tables and rules.

Value zeroPools() {
    // Each call builds a new list, because the machine later writes into the one it holds when a
    // jackpot is collected.
    Value pools = Value::list();
    for (int i = 0; i < 2 * kTiers; ++i)
        pools.push(0);
    return pools;
}

std::array<Coins, kTiers> tierMinBets(int economyVersion) {
    return economyVersion > 1 ? kNewerUnlocks : kUnlocks;
}

// A tier that is still closed is valued at its unlock bet, not at the smaller bet in play. With a
// bet of 50,000 and an unlock bet of 125,000 the multiplier applies to 125,000; from 125,000 up it
// follows the real bet. Tiers count from 1.
Coins tierValue(int tier, Coins pool, Coins totalBet, Coins unlockBet) {
    return pool + timesCoins(std::max(totalBet, unlockBet), tierMultipliers[tier - 1]);
}

std::string tierText(int tier, Coins value) {
    // The limit grows tenfold with each tier: tier 1 is shortened from 1,000,000,000 on, tier 2
    // from 10,000,000,000 on. Below its limit a value is written in full.
    const bool shortened = static_cast<double>(value) >= std::pow(10.0, 8 + tier);
    return "$" + (shortened ? FONTS::format(value, NumberStyle::TwoDecimals) : FONTS::formatFull(value));
}

std::string prizeText(Coins coins) {
    return "$" + amountText(coins, kPrizeFullUpTo);
}

// A bet equal to the minimum opens the tier. With the older minimums 50,000 gives open, open,
// closed, closed, closed.
LockPattern openTiers(Coins totalBet, const std::array<Coins, kTiers>& minBets) {
    LockPattern open{};
    for (int i = 0; i < kTiers; ++i)
        open[i] = totalBet >= minBets[i];
    return open;
}

LockChange compareLocks(const std::optional<LockPattern>& before, const LockPattern& now) {
    // With no earlier pattern nothing counts as changed, so the first refresh after the machine is
    // set up plays no lock sound.
    if (!before) return {};
    // The first tier that differs speaks for the rest: one bet is held against fixed minimums, so
    // a single change of bet can't open one tier and close another. Going from 50,000 to 400,000
    // with the older minimums opens tiers 3 and 4; tier 3 is met first and reports an opening.
    for (int i = 0; i < kTiers; ++i)
        if ((*before)[i] != now[i]) return {.changed = true, .opened = now[i]};
    return {};
}

// The strict comparison is the exact opposite of the one in openTiers, so the two agree at the
// boundary. With the older minimums a bet of 50,000 gives tier 3, and 750,000 or more gives no
// tier.
std::optional<int> lowestClosedTier(Coins totalBet, const std::array<Coins, kTiers>& minBets) {
    for (int tier = 1; tier <= kTiers; ++tier)
        if (minBets[tier - 1] > totalBet) return tier;
    return std::nullopt;
}

bool isJackpotKey(const Symbol& key) {
    return key == "jf" || key == "jwf" || key == "ji" || key == "jwi" || key == "jwd";
}

// The symbol jwd goes into both lists, so one cell can help both elements. Three jf, three ji and
// two jwd make five cells for fire and five for ice. Reels and places count from 1, as in the
// reply.
JackpotCounts countJackpots(const Value& itemList) {
    JackpotCounts counts;
    for (int reel = 1; reel <= itemList.size(); ++reel)
        for (int place = 1; place <= itemList[reel].size(); ++place) {
            const Symbol key = Symbol::fromValue(itemList[reel][place]);
            if (key == "jf" || key == "jwf" || key == "jwd") counts.jackpotFireList[{reel, place}] = key;
            if (key == "ji" || key == "jwi" || key == "jwd") counts.jackpotIceList[{reel, place}] = key;
        }
    return counts;
}

DialogOrder dialogOrder(int fireCount, int iceCount) {
    // Five symbols are the least that earn a dialog. When both elements have them the larger count
    // goes first and a tie goes to fire: 5 fire and 6 ice give IceFirst, 6 and 6 give FireFirst.
    const bool fire = fireCount >= 5, ice = iceCount >= 5;
    if (fire && ice) return fireCount < iceCount ? DialogOrder::IceFirst : DialogOrder::FireFirst;
    if (fire) return DialogOrder::FireOnly;
    if (ice) return DialogOrder::IceOnly;
    return DialogOrder::None;
}

JackpotPays jackpotPays(const Value& rets) {
    return {.fire = jackpotCoins(rets, Element::Fire), .ice = jackpotCoins(rets, Element::Ice)};
}

DialogOrder dialogOrder(const JackpotCounts& counts, const JackpotPays& pays) {
    // An element that was paid nothing enters with a count of zero, so it can't reach five. Six
    // fire symbols without pay beside five paid ice symbols give IceOnly.
    return dialogOrder(pays.pays(Element::Fire) ? counts.jackpotFireCnt() : 0,
                       pays.pays(Element::Ice) ? counts.jackpotIceCnt() : 0);
}

const std::array<Segment, kMainSegments>& wheelSegments(int gameType) {
    // Every game type other than 2 gets the first wheel. The reference points to constant data and
    // stays valid for the whole run.
    return gameType == 2 ? kSecondWheel : kFirstWheel;
}

void TierLabel::lockState(bool locked) {
    // The shade is worked out from the tier's own colour each time, not from the label's present
    // one, so locking twice doesn't darken it twice.
    const Color colour = tierColors[tier - 1];
    if (label) label->setColor(locked ? halved(colour) : colour);
}

void TierLabel::rollByValue(Coins value, bool roll) {
    if (!label) return;
    // The callback below runs while the label rolls, long after this call. It holds a copy of the
    // tier number and so doesn't depend on this object staying in place.
    const int labelTier = tier;
    // Only a rise rolls. From 100 to 150 the label starts at 100 and gains 50 over the roll; an
    // equal or lower value, such as a pool just won, is written at once.
    if (roll && shown < value)
        LABEL::update(label, shown, value - shown, {.duration = kRollSeconds, .text = label->call([labelTier](Coins v) {
                                                        return tierText(labelTier, v);
                                                    })});
    else {
        // A roll still running would go on to its own end.
        label->clearUpdate();
        label->setText(tierText(tier, value));
    }
    // The target is stored at once, even while the roll has only begun. A call that comes during a
    // roll therefore starts from the earlier target, not from the number on screen.
    shown = value;
}

// The boards.

void FireIceMachine::initJackpotBoards() {
    fireBoard_ = addScreenLayout(*this, spinLayer, "theme_frame/jackpot_fire", kBoardsZ);
    iceBoard_ = addScreenLayout(*this, spinLayer, "theme_frame/jackpot_ice", kBoardsZ);
    titleBoard_ = addScreenLayout(*this, spinLayer, "theme_frame/jackpot", kTitleZ);
    tipBoard_ = addScreenLayout(*this, spinLayer, "theme_frame/jackpot_tip", kTipsZ);
    const bool newer = economy().NUMBERICAL_VALUE_VERSION > 1;
    for (int tier = 1; tier <= kTiers; ++tier) {
        const int i = tier - 1;
        expandLabelFireList[i] = {.label = fireBoard_->descendant<Label>(fmt::format("label_{}", tier)), .tier = tier};
        expandLabelIceList[i] = {.label = iceBoard_->descendant<Label>(fmt::format("label_{}", tier)), .tier = tier};
        expandSpriteFireList[i] = fireBoard_->descendant(fmt::format("sp_{}", tier));
        expandSpriteIceList[i] = iceBoard_->descendant(fmt::format("sp_{}", tier));
        expandTipsList[i] = tipBoard_->descendant(fmt::format("tips_{}", tier));
        // The tip fades as a whole: without this its child nodes would keep their own opacity.
        expandTipsList[i]->setCascadeOpacity(true);
        expandTipsList[i]->setOpacity(0);
        // The newer economy has other unlock bets, so its tips need other pictures. Where a theme
        // has no such file the picture from the layout stays.
        if (const std::string picture = getPic(fmt::format("newNumberical/tf_bet{}.png", tier));
            newer && files().exists(picture))
            if (const auto tip = expandTipsList[i].as<Sprite>()) tip->setPicture(picture);
        for (const Ref<Node>& sprite : {expandSpriteFireList[i], expandSpriteIceList[i]})
            if (const auto button = sprite.as<Control>())
                quor::addBtnEvent(button, call(
                                              [this, sprite] {
                                                  // A closed tier shows grey.
                                                  if (sprite->color().r == 255) return;
                                                  // The empty change means that a tap shows the tip
                                                  // without a lock sound, since the bet itself hasn't
                                                  // moved.
                                                  freshTipShowByValue(ctl->getCurTotalBet(), {});
                                              },
                                              sprite));
    }
}

void FireIceMachine::freshTopLabels(bool roll) {
    // The labels are filled when the boards are built, so an earlier call leaves quietly. The
    // first fire label stands for all of them.
    if (!expandLabelFireList[0].label) return;
    // Without a control the bet counts as zero, and each tier then shows its value at its unlock
    // bet.
    const Coins totalBet = ctl ? ctl->getCurTotalBet() : 0;
    for (int tier = 1; tier <= kTiers; ++tier) {
        // The part that comes from the bet is the same for both elements, so it is worked out once
        // with an empty pool and each element adds its own pool.
        const Coins bet = tierValue(tier, 0, totalBet, tierMinBets_[tier - 1]);
        expandLabelFireList[tier - 1].rollByValue(poolAt(theme_jackpot_pool, tier) + bet, roll);
        expandLabelIceList[tier - 1].rollByValue(poolAt(theme_jackpot_pool, kTiers + tier) + bet, roll);
    }
}

LockChange FireIceMachine::freshJackpotShowByValue(Coins totalBet) {
    const LockPattern open = openTiers(totalBet, tierMinBets_);
    for (int i = 0; i < kTiers; ++i) {
        for (TierLabel* label : {&expandLabelFireList[i], &expandLabelIceList[i]})
            label->lockState(!open[i]);
        for (const Ref<Node>& sprite : {expandSpriteFireList[i], expandSpriteIceList[i]})
            if (sprite) tint(*sprite, !open[i]);
    }
    // The comparison has to come before the cache is overwritten, or no change would ever be
    // found.
    const LockChange change = compareLocks(cacheColorList, open);
    cacheColorList = open;
    return change;
}

void FireIceMachine::freshTipShowByValue(Coins totalBet, LockChange change) {
    const std::optional<int> shown = lowestClosedTier(totalBet, tierMinBets_);
    for (int tier = 1; tier <= kTiers; ++tier) {
        const Ref<Node>& tip = expandTipsList[tier - 1];
        if (!tip) continue;
        // An earlier showing may still be fading or waiting. Left running, it would go on changing
        // the opacity under the new one.
        tip->stopAllActions();
        // With every tier open there is no tier to match, so all the tips are hidden.
        if (tier == shown)
            tip->run(act::sequence(act::fadeIn(kTipIn), act::delay(kTipStay), act::fadeOut(kTipOut)));
        else
            tip->setOpacity(0);
    }
    if (change.changed) playMusic(change.opened ? "w_betopen" : "w_betclose");
}

void FireIceMachine::hideTips() {
    for (const Ref<Node>& tip : expandTipsList) {
        if (!tip) continue;
        tip->stopAllActions();
        tip->run(act::fadeOut(kTipsHide));
    }
}

void FireIceMachine::dealAboutBetChange() {
    ThemeModel7::dealAboutBetChange();
    if (!ctl) return;
    freshTopLabels(true);
    const Coins totalBet = ctl->getCurTotalBet();
    // The inner call runs first: it recolours the tiers and stores the new locks, and its result
    // decides which sound goes with the tip.
    freshTipShowByValue(totalBet, freshJackpotShowByValue(totalBet));
}

void FireIceMachine::adjustTheme(Value& reply) {
    ThemeModel7::adjustTheme(reply);
    // A reply without a full list of pools, as after a relogin, starts them all from nothing.
    const Value pools = reply["theme_jackpot_pool"];
    // The machine keeps its own copy, since collecting a jackpot writes a zero into the list.
    theme_jackpot_pool = pools.size() == 2 * kTiers ? pools.clone() : zeroPools();
    freshTopLabels(false);
}

// A result.

void FireIceMachine::jackpotSpinStop(Value& rets) {
    // An incomplete list leaves the pools as they were, unlike adjustTheme, which then starts from
    // zero.
    if (const Value pools = rets.take("theme_jackpot_pool"); pools.size() == 2 * kTiers) {
        theme_jackpot_pool = pools.clone();
        freshTopLabels(true);
    }
    jackpots_ = countJackpots(rets["item_list"]);
    // Grouped by reel so that onReelStop can find the symbols that have just landed. A jwd sits in
    // both lists under the same key and ends up as one entry.
    notify_list.clear();
    for (const auto& cells : {jackpots_.jackpotFireList, jackpots_.jackpotIceList})
        for (const auto& [pos, key] : cells)
            notify_list[pos.col][pos.row] = key;
    // What the reply paid decides the award: an element whose tier is locked has symbols enough and no pay.
    pays_ = jackpotPays(rets);
    const bool fire = pays_.pays(Element::Fire), ice = pays_.pays(Element::Ice);
    showtype = DialogOrder::None;
    // Each flag asks for a later step: the first for the trigger animation and first dialog, the
    // second for the other element's dialog when both were paid.
    if (fire || ice) rets.set("jackpot_game", true);
    if (fire && ice) rets.set("jackpot_deal_show", true);
    // An element short of a tier pays with the spin's win.
    Coins small = 0;
    // With four fire symbols paying 2,000 and five ice symbols paying 1,000,000, only the 2,000 is
    // added to the spin's win here; the ice amount goes to its own dialog.
    if (jackpots_.jackpotFireCnt() < 5) small += pays_.fire;
    if (jackpots_.jackpotIceCnt() < 5) small += pays_.ice;
    if (small > 0) rets.set("total_win", rets["total_win"].asInt64() + small);
}

void FireIceMachine::onReelStop(int reel) {
    if (const auto landed = notify_list.find(reel); landed != notify_list.end())
        for (const auto& [place, key] : landed->second)
            addThemeClip(*this, animateNode(), fmt::format("{}_notify", key.text()),
                         {.position = getCellPos({reel, place}), .z = 10});
    ThemeModel7::onReelStop(reel);
}

// The award.

void FireIceMachine::jackpot_game(Value& rets) {
    rets.erase("jackpot_game");
    const int fire = jackpots_.jackpotFireCnt(), ice = jackpots_.jackpotIceCnt();
    showtype = dialogOrder(jackpots_, pays_);
    // Keyed by cell, so a jwd that counts for both elements is hidden and animated only once.
    std::map<CellPos, Symbol> cells;
    if (pays_.pays(Element::Fire)) cells.insert(jackpots_.jackpotFireList.begin(), jackpots_.jackpotFireList.end());
    if (pays_.pays(Element::Ice)) cells.insert(jackpots_.jackpotIceList.begin(), jackpots_.jackpotIceList.end());
    for (const auto& [pos, key] : cells) {
        hideTheItem(pos);
        addThemeClip(*this, animateNode(), key.text(),
                     {.position = getCellPos(pos), .z = -pos.row, .end = ClipEnd::Loop});
        // The cell is marked as already playing, which keeps getItemAnimate from laying a second
        // looping clip over this one in the win display.
        canPlaySpeData[pos] = false;
        playMusic("w_jackpottrigger", true);
    }
    const bool firstFire = showtype == DialogOrder::FireFirst || showtype == DialogOrder::FireOnly;
    const bool firstIce = showtype == DialogOrder::IceFirst || showtype == DialogOrder::IceOnly;
    // Both ladders are lit here when both won, although the dialogs come one after the other.
    if (showtype != DialogOrder::None && showtype != DialogOrder::IceOnly) showJackpotPrice(fire, Element::Fire);
    if (showtype != DialogOrder::None && showtype != DialogOrder::FireOnly) showJackpotPrice(ice, Element::Ice);
    // Only amounts below the dialog's five symbols were paid, and they are already in the spin's
    // win, so the step ends at once.
    if (!firstFire && !firstIce) return finishJackpotStep();

    quor::stopMusic();
    const Element element = firstFire ? Element::Fire : Element::Ice;
    const int count = firstFire ? fire : ice;
    const Coins coins = pays_.of(element);
    after(rules_.firstDialogDelay, [this, count, coins, element] {
        showJackpotLayer(count, coins, element, call([this] { finishJackpotStep(); }));
    });
}

void FireIceMachine::jackpotDealShow(Value& rets) {
    rets.erase("jackpot_deal_show");
    quor::stopMusic();
    // Both elements may be paid while only one has five symbols. Its dialog has already been shown
    // by then, so nothing is left to open.
    if (showtype != DialogOrder::FireFirst && showtype != DialogOrder::IceFirst) return finishJackpotStep();
    const Element second = showtype == DialogOrder::IceFirst ? Element::Fire : Element::Ice;
    const int count = second == Element::Fire ? jackpots_.jackpotFireCnt() : jackpots_.jackpotIceCnt();
    showJackpotLayer(count, pays_.of(second), second, call([this] { finishJackpotStep(); }));
}

void FireIceMachine::finishJackpotStep() {
    handOn();
    // The dialog's button has emptied the pool that was won. The label now drops straight to the
    // value without it, as a fall is never rolled.
    freshTopLabels(false);
    playBackgroundMusic();
}

void FireIceMachine::showJackpotPrice(int count, Element element) {
    const std::optional<int> tier = wonTierOfCount(count);
    if (!tier) return;
    const Ref<Node> sprite = (element == Element::Fire ? expandSpriteFireList : expandSpriteIceList)[*tier - 1];
    if (!sprite) return;
    const Vec2 centre{sprite->size().width / 2, sprite->size().height / 2};
    if (rules_.ownHighlights) {
        addThemeClip(*this, sprite, fmt::format("highlight_{}", elementName(element)),
                     {.position = centre, .z = 1, .scale = 1, .animation = std::to_string(*tier)});
        addThemeParticles(*this, sprite, "partical/jackpot_burst", {.position = centre, .z = 2});
    } else {
        // In the shared clip the animations of the tiers start at 3: tier 1 plays "3" and tier 5
        // plays "7".
        addThemeClip(*this, sprite, "zjk",
                     {.position = centre, .z = 1, .scale = 1, .animation = std::to_string(*tier + 2)});
    }
}

void FireIceMachine::showJackpotLayer(int count, Coins coins, Element element, Callback<> done) {
    playMusic("jp");
    Owned<LayoutNode> made = create<LayoutNode>(getPic("game/collect"));
    // The scene takes over ownership below, so the rest of the method and the callbacks work
    // through this reference.
    const Ref<LayoutNode> board = made;
    const double raise = quor::winFixY() + (quor::padScaleY() ? rules_.dialogTabletRaise : 0);
    board->node->setScale(kArtScale);
    board->node->setPosition({0, raise});
    quor::exShadow(board->node);
    quor::scene()->addChild(std::move(made), kDialogZ);
    board->runTimeLine(kDialogOpen.first, kDialogOpen.last);
    board->setShown("node_collect_spe", false);
    const Ref<Node> panel = board->control("node_collect");
    panel->descendant<Label>("label_count")->setText(std::to_string(count));
    panel->descendant<Label>("label_coins")->setText(prizeText(coins));
    // The panel carries a picture for each element, and the one that doesn't belong to this award
    // is hidden.
    panel->descendant(element == Element::Fire ? "tb_ji" : "tb_jf")->setVisible(false);
    const Ref<Control> button = panel->descendant<Control>("btn_collect");
    quor::addBtnEvent(button, call([this, board, button, count, coins, element, done] {
                          // The first tap switches the button off, so a second tap during the coin
                          // flight can't start another flight or call done twice.
                          if (!button->isTouchEnabled()) return;
                          button->setTouchEnabled(false);
                          quor::playMusic("game2");
                          // The won tier's pool is emptied locally, at the fire place or kTiers
                          // places further on for ice. The labels take it up in finishJackpotStep.
                          if (const std::optional<int> tier = wonTierOfCount(count))
                              theme_jackpot_pool.set(element == Element::Fire ? *tier : kTiers + *tier, 0);
                          const double flight = showFlyCoins(coins, *button);
                          // The closing frames wait until the coins have landed, and the board is
                          // removed 0.3 seconds after that. Only then is done called, so the next
                          // dialog never opens over this one.
                          board->after(flight, [board] { board->runTimeLine(kDialogClose.first, kDialogClose.last); });
                          board->after(flight + kDialogRemoveAfter, [board, done] {
                              board->removeFromParent();
                              if (done) done();
                          });
                      }));
}

double FireIceMachine::showFlyCoins(Coins coins, Node& from) {
    return quor::flyCoinsFrom(from.worldPosition(), quor::scene(), coins);
}

}
