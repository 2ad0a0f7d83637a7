/*
 * Lets the player choose one of five bet tiers on a panel and keeps the tier in step with the bet
 * afterwards. BetTiers holds the state and talks to the server, while BetTierPanel draws the boxes
 * and hands a tap back to pick(). From there the tier goes out as a request, and dealThemeFsCmd()
 * takes the answer: it installs the strips, sets the bet and fades the panel. Later bet changes
 * enter through dealAboutBetChange(), which may send a new tier by the same route. Both classes
 * share betSelectShowing, and its state decides which taps and answers count. Tiers count down
 * from the top while bet entries count up, so tier 0 plays entry 5 and tier 4 plays entry 1.
 */
#include "Themes_free/features/BetTiers.h"

#include "Commands.h"
#include "Model/Amounts.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Header/Header.h"
#include "UI/Slot/Footer.h"
#include "Utils/Effects.h"
#include "Utils/Log.h"
#include "Utils/NumberText.h"
#include "Utils/Screens.h"
#include "Utils/Socket.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "dataconfig/Economy.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "shell/PersistentSocket.h"

#include <fmt/core.h>

namespace casino {

namespace {

constexpr int kPanelZ = 50;
// These three are passed as z values: the highlight lies over the hand, and the sparkles and the
// pick burst lie over both.
constexpr int kHandTag = 300;
constexpr int kHighlightTag = 301;
constexpr int kSparkleTag = 302;
constexpr double kOffScreen = -10000;
// The shortest run that pays; fillPays() subtracts it to turn a count of 3, 4 or 5 into index 0, 1
// or 2.
constexpr int kFirstCount = 3;
constexpr double kMaskFade = 0.5;
constexpr int kHeaderOverPanelZ = kPanelZ + 1;

}

// Needs at least one row, and the first must have the smallest fromLevel, because a row replaces
// the best so far only if it starts no lower. With rows from 1, 20 and 60, level 45 gives the row
// from 20. The result refers into `rows`, so it lives no longer than they do.
const BetTierRow& tierRowFor(const std::vector<BetTierRow>& rows, int level) {
    const BetTierRow* best = &rows.front();
    for (const BetTierRow& row : rows)
        if (row.fromLevel <= level && row.fromLevel >= best->fromLevel) best = &row;
    return *best;
}

// With unlock levels 80, 40, 20, 5 and 1, level 25 gives tier 2. The panel treats every tier from
// the result down as open without checking its own level, so the levels should fall from tier 0 to
// tier 4.
int topOpenTier(const std::array<int, kBetTierCount>& unlockLevels, int level) {
    for (int tier = 0; tier < kBetTierCount; ++tier)
        if (unlockLevels[static_cast<std::size_t>(tier)] <= level) return tier;
    return kBetTierCount - 1;
}

// Take entries 1, 5, 10, 20, 40 and tier 2, whose own entry is 10. Bet 9 gives tier 3, bet 20
// gives tier 1, bet 40 gives tier 0 and bet 12 stays. A fall is one step at most, so bet 2 also
// gives tier 3; a bet below 1 gives no tier.
std::optional<int> tierAfterBet(const BetTierRow& row, int tier, int bet) {
    if (bet < row.entry(1)) return std::nullopt;
    const int own = kBetTierCount - tier;
    if (bet < row.entry(own)) return std::min(tier + 1, kBetTierCount - 1);
    if (own < kBetTierCount && bet == row.entry(own + 1)) return tier - 1;
    // The one move that can skip tiers: reaching the top entry leads straight to tier 0.
    if (bet >= row.entry(kBetTierCount) && tier != 0) return 0;
    return tier;
}

std::array<TierPays, kBetTierCount> tenfoldPays(const std::map<Symbol, std::array<int, kBetTierCount>>& threes) {
    constexpr std::array<int, 3> kScatter = {200, 1000, 2500};
    std::array<TierPays, kBetTierCount> pays;
    for (int tier = 0; tier < kBetTierCount; ++tier) {
        TierPays& table = pays[static_cast<std::size_t>(tier)];
        table["s"] = kScatter;
        // A symbol worth 5 for three of a kind gets 5, 10 and 50.
        for (const auto& [key, values] : threes) {
            const int three = values[static_cast<std::size_t>(tier)];
            table[key] = {three, 2 * three, 10 * three};
        }
    }
    return pays;
}

// The order of the keys matters: a symbol's place in its group picks its labels in fillPays(). The
// scatter's labels lie directly under its node, the others under the default child.
std::vector<BetTiers::PayGroup> BetTiers::standardPayGroups() {
    return {{"s", {"s"}, ""}, {"01", {0, 1}},  {"23", {2, 3}},   {"45", {4, 5}},   {"67", {6, 7}},
            {"8", {8}},       {"ak", {9, 10}}, {"qj", {11, 12}}, {"910", {13, 14}}};
}

BetTiers::BetTiers(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(std::move(rules)) {
    fresh_bet_arr();
}

void BetTiers::fresh_bet_arr() {
    // The row and the locks are the economy's generation's.
    const bool newer = economy().NUMBERICAL_VALUE_VERSION > 1;
    const BetTierTables& tables = rules_.tables;
    // Rows and locks fall back separately, so a machine may bring newer rows and still use its
    // first unlock levels. The row is copied here and stays for this object's life, whereas the
    // panel reads the player's level again at each opening.
    save_bet_arr =
        tierRowFor(newer && !tables.newerRows.empty() ? tables.newerRows : tables.rows, User::getInstance().level);
    unlockLevels_ = newer && tables.newerUnlockLevels ? *tables.newerUnlockLevels : tables.unlockLevels;
}

BetTiers::~BetTiers() {
    // The panel stands on a layer the machine does not own, and its hand steps through these tiers: it goes with them.
    if (selectLayer) selectLayer->removeFromParent();
}

Coins BetTiers::lineBetOf(int index) const {
    if (theme.ctl && theme.ctl->unlockBets.has(index)) return theme.ctl->unlockBets[index].times(1);
    return economy().MAX_BET_LIST.valueOr(index, economy().MAX_BET_LIST.back());
}

// Counts the feature lines as well as the pay lines, unlike the totals written on the boxes.
// Without a controller the line count is 0.
Coins BetTiers::getMegaBet() const {
    const int index = save_bet_arr.betOf(0);
    const int lines = theme.ctl ? theme.ctl->payline + theme.ctl->featurelines : 0;
    if (theme.ctl && theme.ctl->unlockBets.has(index)) return theme.ctl->unlockBets[index].times(lines);
    return timesCoins(lineBetOf(index), lines);
}

void BetTiers::adjustTheme(Value& reply) {
    // A new entry begins with no tier and a closed panel, whatever the last visit left.
    send_index.reset();
    NowBet.reset();
    last_choice = reply["theme_reels"]["last_choice"].optInt();
    // Keeps a value outside 0 to 4 from indexing past the tier arrays: 7 becomes 4.
    if (last_choice) last_choice = std::clamp(*last_choice, 0, kBetTierCount - 1);
    if (shown) shown(last_choice.value_or(kBetTierCount - 1));
}

void BetTiers::onEnterTheme(const Value& reply) {
    if (reply["free_spins"].asInt() > 0) return;
    showBetSelect();
}

// Resumed free spins skip the panel, so the server's last tier stands in for a pick. A tier
// already sent in this visit takes precedence.
void BetTiers::enterFreeSpin() {
    if (send_index || !last_choice) return;
    adoptLastChoice();
}

// Call it only while last_choice is present: the exchange would otherwise copy the absence into
// send_index, and allowsSpin() would turn false. No request goes out.
void BetTiers::adoptLastChoice() {
    send_index = std::exchange(last_choice, std::nullopt);
    if (send_index && shown) shown(*send_index);
}

void BetTiers::footVisible(bool show) {
    if (!theme.ctl || !theme.ctl->footer) return;
    Footer& footer = *theme.ctl->footer;
    // foot_move_over is false while a slide runs. With a slide of 1 second, a show asked for 0.4
    // seconds into a hide waits until the hide ends and then takes another second.
    if (!foot_move_over) {
        // A show asked for during a slide still ends with the footer in place.
        footShowWanted_ = show;
        return;
    }
    const Look& look = rules_.look;
    if (!show) {
        foot_move_over = false;
        footer.run(act::moveTo(look.footerSlide, {0, look.footerDrop}));
        theme.after(look.footerSlide, [this] {
            // Must be set before the call below, which would otherwise only note the wish again
            // and never slide the footer back.
            foot_move_over = true;
            if (std::exchange(footShowWanted_, false)) footVisible(true);
        });
        return;
    }
    if (footer.position().y >= 0) return;
    foot_move_over = false;
    footer.run(act::moveTo(look.footerSlide, {0, 0}));
    theme.after(look.footerSlide, [this] {
        foot_move_over = true;
        footShowWanted_ = false;
    });
}

void BetTiers::showBetSelect() {
    if (betSelectShowing) return;
    // Blocks a second opening at once; open() ends up in startHand(), which moves the state on to
    // Choosing.
    betSelectShowing = Panel::Opening;
    footVisible(false);
    bet_slt_end = false;
    if (opens) opens();
    // The panel is built once and then reused, since fadePanel() only hides it. `first` separates
    // the one-time work in open() from what each showing repeats.
    const bool first = !selectLayer;
    if (first) {
        // On the scene's layer, where a tablet's scaling of the machine leaves the whole panel in view, and under
        // the header, which keeps the balance in view.
        const Ref<Header> header = quor::getHeader();
        const Ref<Node> layer = header ? header->parent() : quor::scene();
        selectLayer = layer->addChild(create<BetTierPanel>(theme, *this), kPanelZ);
        if (header) header->setZOrder(kHeaderOverPanelZ);
    }
    selectLayer->open(first);
}

void BetTiers::send_bet_index(int tier, bool force) {
    // While the panel shows, a tier that merely follows the bet is not sent; pick() passes `force`
    // to get through.
    if (betSelectShowing && !force) return;
    const Value payload = Value::map({{"theme_id", theme.themeid}, {"value", tier}});
    // An awaited answer that never comes counts the connection as lost, and the new login mends the screen.
    quor::potp().request(THEME_FS_CMD, payload);
    // Set without waiting for the answer, so allowsSpin() is true from here on. Dropping
    // last_choice stops a later free-spin entry from replacing this tier.
    send_index = tier;
    last_choice.reset();
}

void BetTiers::pick(int tier) {
    // An absent optional compares less than any value, so this also turns away taps on a closed
    // panel. bet_slt_end refuses a second tap.
    if (betSelectShowing < Panel::Choosing || bet_slt_end) return;
    betSelectShowing = Panel::Picked;
    bet_slt_end = true;
    // An absent NowBet tells dealThemeFsCmd() that the tier came from a pick, so the bet has to
    // follow the tier.
    NowBet.reset();
    selectLayer->fillPays(tier);
    send_bet_index(tier, true);
    // The spin button works from the first tier of the visit on; the controller left it off until then.
    if (theme.ctl && theme.ctl->footer && !theme.ctl->spinning) theme.ctl->footer->enableBtns(true);
    // The order matters: this moves the highlight to the picked box, and dropHand() then removes
    // the hand. The state must already be Picked, or dropHand() would leave the sparkles and the
    // highlight standing.
    selectLayer->shou_fresh(tier);
    selectLayer->dropHand();
    if (!rules_.look.pickBurst.empty())
        addThemeParticles(theme, selectLayer->boxOf(tier), "lizi/" + rules_.look.pickBurst, {.z = kSparkleTag});
    // An answer for another machine never reaches the machine; after the connection's own limit the pick is free again.
    const int serial = ++pickSerial_;
    selectLayer->after(platform::PersistentSocket::kReplyLimit, [this, serial] {
        if (serial == pickSerial_ && betSelectShowing == Panel::Picked) returnToPick();
    });
    selectLayer->after(rules_.look.highlightAfterPick, [this] {
        if (picked) picked();
    });
}

void BetTiers::returnToPick() {
    ++pickSerial_;
    bet_slt_end = false;
    betSelectShowing = Panel::Opening;
    selectLayer->startHand();
}

void BetTiers::dealThemeFsCmd(const Value& reply) {
    // With the panel open, an answer counts only between the pick and the fade; with it closed, it
    // belongs to a tier that followed the bet.
    if (betSelectShowing && betSelectShowing != Panel::Picked) return;
    const bool accepted = reply["status"].asInt() > 0 && reply["theme_id"].optInt() == theme.themeid;
    if (!accepted) {
        // A refused pick leaves the choice to the player again, with the panel taking taps.
        if (betSelectShowing == Panel::Picked) returnToPick();
        return;
    }
    ++pickSerial_;
    ThemeControl& ctl = *theme.ctl;
    if (reply["theme_reels"].isMap()) {
        // Strips are merged by name: those in the reply replace their namesakes, and the rest
        // stay.
        Value reels = ctl.theme_reels ? ctl.theme_reels.clone() : Value::map();
        for (const auto& [name, strips] : reply["theme_reels"].entries())
            reels.set(name, strips);
        ctl.theme_reels = reels;
        ctl.resetCurrentReels(theme.inFreeSpins());
    }
    if (send_index && shown) shown(*send_index);
    // After a bet change NowBet is set and the player's bet is left alone; only a pick moves the
    // bet to the tier's entry.
    if (!NowBet && send_index) {
        const int bet = save_bet_arr.betOf(*send_index);
        ctl.changeBet(bet);
        if (ctl.footer) {
            ctl.footer->setMaxBetBtnEnable({.enable = true});
            ctl.footer->setMinBetBtnEnable(bet > 1);
            // With bet 1 and a list of a single bet there is nowhere to go, so the maximum button
            // goes off as well.
            if (bet <= 1 && ctl.unlockBets.size() <= bet) ctl.footer->setMaxBetBtnEnable({.enable = false});
        }
    }
    if (selectLayer && betSelectShowing > Panel::Opening) fadePanel();
    footVisible(true);
}

void BetTiers::fadePanel() {
    // The state stays Fading until the fade ends, so showBetSelect() does nothing in the meantime.
    betSelectShowing = Panel::Fading;
    selectLayer->run(act::fadeOut(rules_.look.fadeOut));
    selectLayer->after(rules_.look.fadeOut, [this] {
        selectLayer->setY(kOffScreen);
        selectLayer->setVisible(false);
        betSelectShowing.reset();
    });
}

// Does nothing until the visit has a tier, so bets set before the first pick move nothing.
void BetTiers::dealAboutBetChange() {
    if (!send_index || !theme.ctl) return;
    const int bet = theme.ctl->bet;
    NowBet = bet;
    const int before = *send_index;
    const std::optional<int> after = tierAfterBet(save_bet_arr, before, bet);
    if (!after) {
        // A list that lacks the lowest tier's bet keeps the bet it has; the panel opens all the same.
        const int lowest = save_bet_arr.entry(1);
        // changeBet() can lead back into this method; the flag keeps the inner call from raising
        // the bet again. It is set only if the list has the bet, because && stops early.
        if (theme.ctl->unlockBets.has(lowest) && !std::exchange(raisingBet_, true)) {
            theme.ctl->changeBet(lowest);
            raisingBet_ = false;
        }
        return showBetSelect();
    }
    if (betMoved) betMoved();
    if (*after == before) return;
    // A jump of several tiers, such as 3 to 0, does not count as a step up.
    if (*after == before - 1 && stepsUp) stepsUp();
    // Stored here as well because send_bet_index() returns early while the panel shows.
    send_index = *after;
    if (shown) shown(*after);
    send_bet_index(*after, false);
}

// The panel.

BetTierPanel::BetTierPanel(Theme& owner, BetTiers& tiers)
    : LayoutNode(owner.getPic(tiers.rules_.look.layout)), theme(owner), tiers_(tiers), look_(tiers.rules_.look) {}

void BetTierPanel::loadControls() {
    container_ = control("root/" + look_.container);
    node->setScale(kLargeArtScale);
    // Needs container_, through which boxOf() finds the boxes.
    armBoxes();
}

void BetTierPanel::addLayoutNodeEventListener() {
    if (!nodeEventListener) nodeEventListener = addTouchListener({});
}

Ref<Node> BetTierPanel::boxOf(int tier) const {
    // The pattern is known only at run time, hence fmt::runtime. With the default look, tier 0 is
    // "kuang1" and tier 4 is "kuang5".
    return container_->child(fmt::format(fmt::runtime(look_.box), tier + look_.boxFrom));
}

void BetTierPanel::open(bool first) {
    // Comes first because the locks, the pay table and the hand's walk all start from topOpen_.
    topOpen_ = topOpenTier(tiers_.unlockLevels_, User::getInstance().level);
    // These three calls undo what fadePanel() left: no opacity, a place off screen and a hidden
    // node.
    setOpacity(255);
    setY(0);
    setVisible(true);
    runTimeLine(look_.opening.from, look_.opening.to);
    if (first && look_.mask) showMask(kMaskFade, 255);
    if (!look_.centreSparkle.empty())
        after(first ? look_.centreAt : look_.centreAgainAt, [this, first] {
            const Vec2 middle = Vec2{container_->width() / 2, container_->height() / 2};
            centre_ = addThemeParticles(*theme, container_, "lizi/" + look_.centreSparkle, {.position = middle});
            if (first && !look_.centreClip.empty())
                addThemeClip(*theme, container_, look_.centreClip, {.position = middle, .scale = 1});
        });
    if (first) {
        theme->playMusic(look_.openSound);
        fillPays(topOpen_);
        for (const std::string& name : look_.sweeps)
            if (const Ref<Node> swept = container_->findDescendant(name))
                quor::addFlash(swept, theme->getPic("res/" + name + ".png"), theme->getPic(look_.sweepLight));
    }
    setLocks();
    setTotals();
    startHand();
    if (look_.sparkleStays) {
        if (first)
            after(look_.sparkleAt, [this] {
                sparkle_ = addThemeParticles(*theme, container_, "lizi/" + look_.sparkle, {.z = kSparkleTag});
            });
        return;
    }
    if (sparkle_) sparkle_->removeFromParent();
    after(first ? look_.sparkleAt : look_.sparkleAgainAt, [this] {
        // A pick may come before the delay is over, for example at 2 seconds against the default
        // 3.5; sparkles added then would miss their removal in dropHand().
        if (tiers_.bet_slt_end) return;
        sparkle_ = addThemeParticles(*theme, container_, "lizi/" + look_.sparkle, {.z = kSparkleTag});
    });
}

void BetTierPanel::setLocks() {
    for (int tier = 0; tier < kBetTierCount; ++tier) {
        const Ref<Node> box = boxOf(tier);
        const Ref<Node> cover = box->child("hui");
        const Ref<Label> level = box->child<Label>("unlock_lv");
        const bool open = tier >= topOpen_;
        // Runs at every showing, so a tier that has opened since loses its blocking handler and a
        // locked one does not gain a second.
        quor::removeClickEvent(cover);
        cover->setVisible(!open);
        level->setVisible(!open);
        if (open) continue;
        level->setText(std::to_string(tiers_.unlockLevels_[static_cast<std::size_t>(tier)]));
        // The cover keeps the box beneath it from being picked.
        quor::addClickEvent(cover, call([] {}));
    }
}

void BetTierPanel::setTotals() {
    const ThemeControl& ctl = *theme->ctl;
    for (int tier = 0; tier < kBetTierCount; ++tier) {
        const int index = tiers_.save_bet_arr.betOf(tier);
        const Ref<Label> label = boxOf(tier)->childByTag<Label>(1);
        // Past the player's own bets, the ladder of all bets gives the tier's bet, as it does for the pays.
        const List<Coins>& ladder = economy().MAX_BET_LIST;
        // The sources in order: the player's bets, the ladder if the look allows it, then the
        // fixed totals for tiers 0 to 2. If none applies, the label keeps its text.
        if (ctl.unlockBets.has(index) || (look_.ladderTotals && ladder.has(index))) {
            const Coins total =
                ctl.unlockBets.has(index) ? ctl.unlockBets[index].times(ctl.payline) : ladder[index] * ctl.payline;
            label->setText(
                FONTS::format(total, total >= look_.totalsShortFrom ? NumberStyle::TwoDecimals : NumberStyle::Full));
        } else if (tier < static_cast<int>(look_.fixedTotals.size())) {
            label->setText(FONTS::format(look_.fixedTotals[static_cast<std::size_t>(tier)], NumberStyle::Full));
        }
    }
}

void BetTierPanel::fillPays(int tier) {
    const Coins lineBet = tiers_.lineBetOf(tiers_.save_bet_arr.betOf(tier));
    const TierPays& pays = tiers_.rules_.tables.pays[static_cast<std::size_t>(tier)];
    for (const BetTiers::PayGroup& group : look_.groups) {
        const Ref<Node> node = container_->findDescendant(group.node);
        if (!node) continue;
        const Ref<Node> labels = group.labels.empty() ? node : node->child(group.labels);
        for (std::size_t place = 0; place < group.keys.size(); ++place) {
            const auto found = pays.find(group.keys[place]);
            if (found == pays.end()) continue;
            // kBetTierCount serves here as the longest run, five of a kind; a different number of
            // tiers would need a separate limit.
            for (int count = kFirstCount; count <= kBetTierCount; ++count) {
                // Tags run 3 to 5 for a group's first symbol and 13 to 15 for its second. With a
                // line bet of 100 and pays of 5, 10 and 50, the labels show the amounts 500, 1000
                // and 5000.
                const int tag = count + 10 * static_cast<int>(place);
                const Coins pay = timesCoins(lineBet, found->second[static_cast<std::size_t>(count - kFirstCount)]);
                labels->childByTag<Label>(tag)->setText(FONTS::format(pay, look_.payStyle));
            }
        }
    }
}

void BetTierPanel::armBoxes() {
    for (int tier = 0; tier < kBetTierCount; ++tier) {
        const Ref<Node> box = boxOf(tier);
        quor::addClickEvent(box, call([this, tier] { tiers_.pick(tier); }),
                            {.down = call([this](Node& node) {
                                 // Only the press effect is held back after a pick; the release
                                 // always restores the scale, so a box cannot stay shrunk.
                                 if (tiers_.bet_slt_end) return;
                                 node.setScale(look_.pressedScale);
                                 theme->playMusic(look_.pressSound);
                             }),
                             .up = call([](Node& node) { node.setScale(1); })});
    }
}

void BetTierPanel::startHand() {
    // Set before dropHand(), which in this state removes just the old hand and keeps the sparkles
    // and the highlight.
    tiers_.betSelectShowing = BetTiers::Panel::Choosing;
    dropHand();
    hand_ = container_->add<Layout>({.z = kHandTag}, theme->getPic(look_.hand));
    hand_->setPosition({0, kOffScreen});
    handAt_ = -1;
    // Both the first step and the repeat run on the hand node, and nothing but its removal ends
    // them. With the defaults the steps come at 1.5, 3.7 and 5.9 seconds.
    hand_->after(look_.firstStep, [this] {
        stepHand();
        hand_->run(act::forever(act::delay(look_.stepEvery), call([this] { stepHand(); })));
    });
}

// Walks the open tiers in a circle: with topOpen_ 2 it goes 2, 3, 4, 2. The start value of -1 also
// leads to topOpen_.
void BetTierPanel::stepHand() {
    int next = handAt_ + 1;
    if (next >= kBetTierCount || next < topOpen_) next = topOpen_;
    fillPays(next);
    shou_fresh(next);
}

void BetTierPanel::shou_fresh(int tier) {
    handAt_ = tier;
    const Vec2 at = boxOf(tier)->position() + look_.handOffset;
    if (hand_) {
        hand_->setPosition(at);
        hand_->play(look_.gesture.from, look_.gesture.to);
    }
    // One highlight is moved from box to box; it is built again only after dropHand() has cleared
    // it.
    if (!highlight_)
        highlight_ = addSpineAnimation(container_, {.path = theme->getPic("spine/" + look_.highlight + "/spine"),
                                                    .z = kHighlightTag,
                                                    .keep = true,
                                                    .loop = true});
    if (highlight_) highlight_->setPosition(at + look_.highlightOffset);
    if (!look_.stepSound.empty() && tiers_.betSelectShowing) theme->playMusic(look_.stepSound);
}

void BetTierPanel::dropHand() {
    if (hand_) hand_->removeFromParent();
    hand_ = nullptr;
    // Past this line lies the clearing after a pick. The highlight outlasts the hand by
    // highlightAfterPick, so the chosen box stays marked for a while.
    if (tiers_.betSelectShowing != BetTiers::Panel::Picked) return;
    if (sparkle_ && !look_.sparkleStays) sparkle_->removeFromParent();
    if (centre_) centre_->removeFromParent();
    after(look_.highlightAfterPick, [this] {
        if (highlight_) highlight_->removeFromParent();
        highlight_ = nullptr;
    });
}

}
