/*
 * Runs the gift climb from the stored record to the payout. init() deals the record into a deck
 * and builds the board and both dialogs hidden; the start dialog then leads to the board, and
 * timers lead from each live pick to the next line, the jackpot or the collect. Live picks and
 * resumed ones share showLineByIndex(), which draws from a deck that only moves forward, so lines
 * must be shown in order. A pick is saved before it is shown. Lists and gift numbers count from 1.
 */
#include "Themes_free/features/GiftBoard.h"

#include "Controllers/Header/HeaderControl.h"
#include "Model/Numbers.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Header/Header.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Effects.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/layout/Clip.h"
#include "engine/widgets/Control.h"

#include <cmath>

namespace casino {
namespace {

constexpr int kBoardZ = 1, kRaisedHeaderZ = 2;
constexpr int kHatType = 1, kSmallArrowType = 2, kClosingMarkType = 3;

// A live pick, from the tap.
constexpr double kPickSound = 0.5;
constexpr double kGreyFade = 0.3;
constexpr double kArrowPause = 0.3, kArrowGrow = 0.3, kArrowSettle = 0.1, kArrowBase = 0.1;
constexpr double kBigArrowScale = 1;

// Opening a line.
constexpr double kBarsAfter = 1, kBarsMove = 0.3, kFiguresSlide = 0.4, kLineArmed = 1.7, kTopBarFade = 0.3;

// The jackpot sequence, from its start.
constexpr double kBarAgain = 1.1, kGiftsGo = 2.2, kGiftsFade = 0.2, kReveal2 = 2.7, kConfetti = 4.7;
constexpr double kFrameFade = 0.2;

// The jackpot label.
constexpr double kRollStart = 0.8, kRollTick = 1 / 6.0;
// At six ticks a second, 1,080 steps make the slow roll last up to 180 seconds, and six steps
// finish it in one.
constexpr double kRollSteps = 1080, kFinishSteps = 6;
constexpr double kShortPoolFrom = 1'000'000;

constexpr double kStartCloseAfter = 0.2, kBoardAfterClose = 0.083;
constexpr double kBoardsFade = 0.3, kDoneAfter = 0.4;
constexpr double kValueShortFrom = 100, kTotalShortFrom = 10'000;

/// The dialogs lie over the board and take only their own buttons, so the gifts still hear taps while they are hidden.
class GiftDialogs final : public LayoutNode {
public:
    using LayoutNode::LayoutNode;

private:
    void addLayoutNodeEventListener() override {}
};

// The pattern comes from the look, so it is formatted at run time. One without a placeholder names
// the same node for every number, as suits a single collect node.
std::string nodeName(std::string_view pattern, int number) {
    return fmt::format(fmt::runtime(pattern), number);
}

/// The board's prize: a damaged one is shown and paid as nothing.
Coins boardPrize(const Value& record) {
    return replyCoins(record["bonus_value"], "the gift board's prize").value_or(0);
}

}

// Any number other than 1 or 2 reads as a big arrow, the closing mark's 3 included, so a mark that
// is still in the list is not told apart from a real pick.
GiftKind giftKindOf(int itemType) {
    if (itemType == kHatType) return GiftKind::Hat;
    if (itemType == kSmallArrowType) return GiftKind::SmallArrow;
    return GiftKind::BigArrow;
}

GiftEntry giftEntryOf(const Value& entry) {
    return {.kind = giftKindOf(entry["item_type"].asInt()), .value = entry["value"].asDouble()};
}

// An entry of 25 at a bet of 1,000 is worth 2,500 coins.
double giftCoins(const GiftEntry& entry, double bet) {
    return entry.value * bet / 10;
}

// Only the last entry is tested, so a type 3 further up stays. The mark matters because
// saveRecord() and collectsJackpot() both count `items`: five picks and a mark make six, which no
// longer matches a board of five lines.
void dropClosingMark(Value& record) {
    Value items = record["items"];
    if (!items.empty() && items[items.size()]["item_type"].asInt() == kClosingMarkType) items.removeAt(items.size());
}

// The deck made here is a placeholder; nothing may be drawn until dealData() has replaced it.
GiftBoard::GiftBoard(const BonusGameContext& context, GiftBoardLook look)
    : BonusGame(context), look_(std::move(look)), deck_(Value()) {}

void GiftBoard::init() {
    // `chosen_idx` counts from 0 and styles from 1. With two styles, 0 gives style 1, while 5 is
    // held to 2 and -1 to 1. The look needs at least one style, or the clamp's bounds would cross.
    style_ = std::clamp(data["chosen_idx"].asInt() + 1, 1, static_cast<int>(look_.styles.size()));
    // A record without a `clicked_lines` list has not been played. The list is added before
    // saveRecord(), which counts it, and the dialogs are built before buildCollect(), which looks
    // up its node in them.
    const bool fresh = !data["clicked_lines"].isList();
    if (fresh) data.set("clicked_lines", Value::list());
    dealData(fresh || look_.trimsResumed);
    saveRecord();
    buildBoard();
    buildStart();
    buildCollect();
}

void GiftBoard::dealData(bool trim) {
    if (trim) dropClosingMark(data);
    // The deck is made after the trim and starts at its first entries even for a resumed game;
    // replaying the stored picks brings it forward.
    deck_ = GiftDeck(data);
}

void GiftBoard::saveRecord() {
    // The game counts as ended once every entry of `items` has its pick: with three items, the
    // third pick sets the mark, before its reveal has played. An empty list sets it at once.
    if (pickedLines() >= data["items"].size()) data.set("end_game", true);
    saveBonus();
}

bool GiftBoard::collectsJackpot() const {
    const Value items = data["items"];
    // The jackpot needs a pick for every line and no hat at the end. On five lines, five items
    // ending in a small arrow win it; four items, or five ending in a hat, do not. The size test
    // comes first and keeps an empty list from being indexed.
    return items.size() == topLine() && giftEntryOf(items[items.size()]).kind != GiftKind::Hat;
}

Ref<Node> GiftBoard::gameParent() const {
    const Ref<Header> header = HeaderControl::getInstance().header;
    return look_.onHeaderLayer && header && header->parent() ? header->parent() : quor::scene();
}

Ref<Node> GiftBoard::gameNode() const {
    return board_->control(fmt::format("node_game_{}", style_));
}

GiftBoard::Gift& GiftBoard::gift(int number) {
    return gifts_[number];
}

Ref<Node> GiftBoard::face(int number, std::string_view name) const {
    return gifts_[number].node->child(name);
}

void GiftBoard::buildBoard() {
    Owned<LayoutNode> made = create<LayoutNode>(theme->getPic(look_.board));
    // The reference is taken before the move, which hands the board over to its parent.
    board_ = made;
    board_->node->setScale(kArtScale);
    quor::exShadow(board_->node);
    if (look_.blocksBackKey) quor::addKeyboardEvent(board_->node, {}, {.once = false});
    gameParent()->addChild(std::move(made), kBoardZ);
    // The header goes above the board for as long as the game lasts; collect() puts it back to 0.
    if (const Ref<Header> header = HeaderControl::getInstance().header) header->setZOrder(kRaisedHeaderZ);
    for (int style : look_.styles.indices())
        board_->setShown(fmt::format("node_game_{}", style), false);
    board_->setVisible(false);
    const GiftLines& lines = look_.styles[style_];
    // Gifts are pushed in number order so that `gifts_[n]` is gift n. The last line's upper number
    // sets the count, so a style must number its gifts from 1 upwards without gaps.
    for (int number : range(1, lines[lines.size()].second))
        gifts_.push({.node = gameNode()->descendant(look_.giftPrefix + std::to_string(number))});
}

void GiftBoard::buildStart() {
    Owned<LayoutNode> made = create<GiftDialogs>(theme->getPic(look_.dialogs));
    dialogs_ = made;
    dialogs_->node->setScale(kArtScale);
    dialogs_->node->setY(dialogs_->node->y() + quor::winFixY());
    quor::exShadow(dialogs_->node);
    dialogs_->node->child("shadow")->setOpacity(0);
    gameParent()->addChild(std::move(made), kBoardZ);
    for (int style : look_.styles.indices())
        dialogs_->setShown(nodeName(look_.startNode, style), false);
    for (int dialog : range(1, look_.collectTitles ? 1 : 3))
        dialogs_->setShown(nodeName(look_.collectNode, dialog), false);
    dialogs_->setVisible(false);
    const Ref<Node> start = dialogs_->control(nodeName(look_.startNode, style_));
    dialogs_->addTouchEvent(start->descendant<Control>("btn_start"), call([this] {
                                if (startArmed_) closeStart();
                            }));
}

void GiftBoard::buildCollect() {
    // The outcome is fixed by `items` before the first pick, so the collect node, its title and
    // its music can be chosen while the board is being built.
    const bool jackpot = collectsJackpot();
    collectNode_ = dialogs_->control(nodeName(look_.collectNode, jackpot ? 3 : style_));
    if (look_.collectTitles) {
        collectNode_->descendant(look_.collectTitles->first)->setVisible(!jackpot);
        collectNode_->descendant(look_.collectTitles->second)->setVisible(jackpot);
    }
    collectMusic_ = jackpot ? look_.jackpotMusic : look_.collectMusic;
    dialogs_->addTouchEvent(collectNode_->descendant<Control>("btn_collect"), call([this] {
                                if (collectArmed_) collect();
                            }));
}

void GiftBoard::enterBonusGame() {
    showStart();
    board_->node->child("shadow")->setOpacity(0);
    stopMachineMusic();
}

void GiftBoard::resumeBonusGame() {
    stopMachineMusic();
    // With no pick stored there is nothing to replay, so the game opens with its start dialog like
    // a new one.
    if (pickedLines() == 0) return showStart();
    enterBoard(true);
}

void GiftBoard::stopMachineMusic() {
    theme->stopMusic(theme->ctl->freewin ? "s0" : "s4");
}

void GiftBoard::restartMachineMusic() {
    theme->playMusic(theme->ctl->freewin ? "s0" : "s4", false, true);
}

void GiftBoard::showStart() {
    dialogs_->runTimeLine(0, look_.dialogsIn);
    dialogs_->setVisible(true);
    dialogs_->setShown(nodeName(look_.startNode, style_), true);
    theme->playMusic(look_.startSound);
    // The button's handler tests this flag, so taps made while the dialog is still opening do
    // nothing.
    dialogs_->after(look_.startArmed, [this] { startArmed_ = true; });
    onStartShown();
}

void GiftBoard::closeStart() {
    // `startArmed_` stays set after the first tap, so this flag is what stops a second tap from
    // entering the board twice.
    if (std::exchange(startExit_, true)) return;
    quor::playMusic("game2");
    dialogs_->after(kStartCloseAfter, [this] {
        dialogs_->runTimeLine(look_.dialogsOutFrom, look_.dialogsOutTo);
        // The board comes up 0.283 s after the tap, and the dialogs are hidden in the same
        // callback, right after it.
        dialogs_->after(kBoardAfterClose, [this] {
            enterBoard(false);
            dialogs_->setShown(nodeName(look_.startNode, style_), false);
            dialogs_->setVisible(false);
        });
    });
}

void GiftBoard::closeGift(int number) {
    const Ref<Node> node = gift(number).node;
    for (const std::string& part : look_.hiddenFaces)
        node->child(part)->setVisible(false);
    // Gifts start in the closed tint. showCurrentByLine() turns a line white as it is armed, which
    // tells the player which gifts can be picked.
    for (const std::string& part : look_.closedFaces) {
        const Ref<Node> shown = node->child(part);
        shown->setVisible(true);
        shown->setOpacity(255);
        shown->setColor(look_.closedTint);
    }
}

void GiftBoard::enterBoard(bool recovery) {
    theme->playMusic(look_.bonusMusic, false, true);
    board_->setVisible(true);
    board_->setShown(fmt::format("node_game_{}", style_), true);
    for (int number : gifts_.indices())
        closeGift(number);
    board_->runTimeLine(0, look_.boardIn);
    onBoardEntered();
    // A resumed game starts the jackpot counter at once, a new one only when the board has opened.
    if (recovery) showJackPotRoll();
    board_->after(look_.boardOpens, [this, recovery] {
        onBoardOpened();
        for (int index : range(1, look_.decorations))
            addThemeClip(*theme, gameNode()->descendant(fmt::format("decoration_{}", index)), look_.decorationClip,
                         {.end = ClipEnd::Loop});
        const int picked = pickedLines();
        if (picked < topLine() || !recovery) showCurrentByLine(std::min(picked + 1, topLine()), false);
        if (recovery) {
            for (int line : range(1, picked))
                showLineByIndex(line, data["clicked_lines"][line].asInt(), false);
        } else {
            showJackPotRoll();
        }
        theme->playMusic(look_.voice);
    });
}

void GiftBoard::showCurrentByLine(int line, bool animate) {
    const Ref<Node> game = gameNode();
    const Ref<Node> marker = game->descendant(fmt::format("line_{}", line));
    for (const GiftBoardLook::Marker& each : look_.markers) {
        const Ref<Node> node = game->descendant(each.node);
        // The place belongs to the line's node and the marker to another parent, so the point is
        // converted before it is used as a position.
        const Vec2 to = pointIn(*node->parent(), *marker->child(each.place), {});
        if (!animate) {
            node->setPosition(to);
            continue;
        }
        // Bars move from 1 s to 1.3 s and figures follow from 1.3 s to 1.7 s, which is when the
        // line is armed. These times must change together with `kLineArmed`, or gifts could be
        // tapped while the frame is still moving.
        node->run(act::sequence(act::delay(kBarsAfter + (each.figure ? kBarsMove : 0)),
                                act::moveTo(each.figure ? kFiguresSlide : kBarsMove, to)));
    }
    const Ref<Node> topBar = game->descendant(look_.topMarker);
    if (line == topLine()) {
        if (animate)
            topBar->run(act::fadeOut(kTopBarFade));
        else
            topBar->setOpacity(0);
    }
    const GiftLines& lines = look_.styles[style_];
    const auto [first, last] = lines[line];
    board_->after(animate ? kLineArmed : 0, [this, line, first, last] {
        for (int number : range(first, last)) {
            for (const std::string& part : look_.closedFaces)
                face(number, part)->setColor(Color::white());
            // Flowers take touches only from here on, so a line cannot be picked before its turn.
            addCellTouchEvent(line, number);
        }
        onLineArmed(line);
    });
}

/// A touch that begins and ends on the gift's flower picks it.
void GiftBoard::addCellTouchEvent(int line, int number) {
    const Ref<Control> flower = face(number, "flower_nor").as<Control>();
    flower->setTouchEnabled(true);
    board_->addTouchEvent(flower, board_->call([this, line, number] { onPick(line, number); }));
}

void GiftBoard::onPick(int line, int number) {
    if (gift(number).picked || pickedLines() >= line) return;
    Value lines = data["clicked_lines"];
    lines.push(number);
    // Saving before the animation means that a game broken off during the reveal resumes with this
    // line already picked.
    saveRecord();
    showLineByIndex(line, number, true);
}

void GiftBoard::showLineByIndex(int line, int number, bool live) {
    const auto [first, last] = look_.styles[style_][line];
    for (int each : range(first, last))
        gift(each).picked = true;
    onLinePicked(line);
    const GiftEntry entry = deck_.nextPick();
    showPicked(number, entry, live);
    const auto others = [this, first, last, number] {
        for (int each : range(first, last))
            if (each != number) showGrey(each, deck_.nextOther(), false);
    };
    // A replay shows everything at once and sets no timers, so it neither moves on to the next
    // line nor opens the collect.
    if (!live) return others();
    // These draws must come before those of showOtherLine(), which takes the following
    // `left_items`; hence `othersAfter` (2.5 s) has to stay below `unplayedAfter` (3.5 s).
    board_->after(look_.othersAfter, others);
    if (entry.kind == GiftKind::Hat) {
        board_->after(look_.unplayedAfter, [this] { showOtherLine(); });
        board_->after(look_.collectAfterHat, [this] { showCollect(); });
    } else if (line == topLine()) {
        // Both delays run from the pick. By default the show starts at 2.5 s and the collect opens
        // at 9.3 s, which leaves 6.8 s for steps of which the last starts at 4.7 s.
        board_->after(look_.nextAfter, [this] { showJackpotWin(); });
        board_->after(look_.collectAfterJackpot, [this] { showCollect(); });
    } else {
        board_->after(look_.nextAfter, [this, line] { showCurrentByLine(line + 1, true); });
    }
}

void GiftBoard::showPicked(int number, const GiftEntry& entry, bool live) {
    const Ref<Node> node = gift(number).node;
    const bool hat = entry.kind == GiftKind::Hat;
    if (live) {
        theme->playMusic("b_click");
        addThemeClip(*theme, node, look_.burstClip);
        if (hat && look_.hatStopsMusic) quor::stopBackgroundMusic();
        const std::string& sound = hat ? look_.hatSound : look_.arrowSound;
        if (!sound.empty()) theme->playMusic(sound);
        node->after(kPickSound, [this, hat] { theme->playMusic(hat ? "b_clicknumber" : "b_clickarrow"); });
    }
    // The entry is captured by value because a live reveal runs after this method has returned.
    const auto reveal = [this, node, entry, live] {
        if (look_.closedFaces.contains("liwu_nor")) node->child("liwu_nor")->setVisible(false);
        // The kind is the index into `contentFaces`: hat 0, small arrow 1, big arrow 2. The enum
        // and the array must keep the same order.
        const std::string& face = look_.contentFaces[static_cast<int>(entry.kind)];
        const Ref<Node> content = face.empty() ? Ref<Node>() : node->child(face + "_nor");
        if (content) content->setVisible(true);
        if (entry.kind != GiftKind::BigArrow) {
            const double coins = giftCoins(entry, data["bet"].asDouble());
            node->child<Label>("label_nor")->setText(valueText(coins, false));
            node->child("label_nor")->setVisible(true);
            // The sum stays unrounded and only its text is rounded. Two gifts of 12.5 coins each
            // read 13, yet the total reads 25.
            sumCoins_ += coins;
            const std::string total = sumCoins_ > kTotalShortFrom ? FONTS::format(std::llround(sumCoins_))
                                                                  : FONTS::formatFull(std::llround(sumCoins_));
            gameNode()->descendant<Label>(look_.totalLabel)->setText(total);
        }
        if (!live || entry.kind == GiftKind::Hat || !content) return;
        const double scale = entry.kind == GiftKind::SmallArrow ? look_.smallArrowScale : kBigArrowScale;
        // The arrow starts almost flat, waits 0.3 s, overshoots and settles: a small one goes from
        // 0.1 to 0.8 in height, then back to 0.7.
        content->setScale(1, kArrowBase);
        content->run(act::sequence(act::delay(kArrowPause), act::scaleTo(kArrowGrow, 1, scale + kArrowBase),
                                   act::scaleTo(kArrowSettle, 1, scale)));
    };
    if (live)
        node->after(look_.revealAfter, reveal);
    else
        reveal();
}

// `fadeBox` is true for the lines left unplayed after a hat and false for the other gifts of a
// played line. It also picks the number format of the value.
void GiftBoard::showGrey(int number, const GiftEntry& entry, bool fadeBox) {
    const Ref<Node> node = gift(number).node;
    node->child("flower_grey")->setVisible(true);
    node->child("flower_nor")->run(act::fadeOut(kGreyFade));
    if (look_.closedFaces.contains("liwu_nor")) {
        const Ref<Node> box = node->child("liwu_nor");
        if (fadeBox)
            box->run(act::fadeOut(kGreyFade));
        else
            box->setVisible(false);
    }
    const std::string& face = look_.contentFaces[static_cast<int>(entry.kind)];
    if (!face.empty()) node->child(face + "_grey")->setVisible(true);
    if (entry.kind == GiftKind::BigArrow) return;
    const Ref<Label> label = node->child<Label>("label_grey");
    label->setText(valueText(giftCoins(entry, data["bet"].asDouble()), fadeBox));
    label->setVisible(true);
}

void GiftBoard::showOtherLine() {
    const Value clicked = data["clicked_lines"];
    const GiftLines& lines = look_.styles[style_];
    for (int line : range(clicked.size() + 1, lines.size())) {
        const auto [first, last] = lines[line];
        for (int number : range(first, last))
            showGrey(number, deck_.nextOther(), true);
    }
    gameNode()->descendant(look_.topMarker)->setVisible(false);
}

void GiftBoard::rollJackpotTo(double seconds) {
    // Only the step changes, so the roll must already be running, and `seconds` must be above
    // zero. With 100,000 still to go and 5 seconds there are 30 ticks of 3,334, rounded up so that
    // the counter is not late.
    jackpotStep_ = std::ceil((data["theme_jackpot_pool"].asDouble() - jackpotShown_) / (seconds / kRollTick));
}

void GiftBoard::showJackpotWin() {
    const Ref<Node> game = gameNode();
    // Closes whatever gap is left in at most six ticks, about one second.
    jackpotStep_ = std::ceil((data["theme_jackpot_pool"].asDouble() - jackpotShown_) / kFinishSteps);
    for (const std::string_view part : {"frame_top", "frame_bottom", "frame_left", "frame_right"})
        game->descendant(part)->run(act::fadeOut(kFrameFade));
    const std::string variant = std::to_string(style_);
    addThemeClip(*theme, game->descendant("jackpot_bar"), look_.jackpotBarClip, {.animation = variant});
    theme->playMusic("w_bonus_jackpot");
    board_->after(kBarAgain, [this, variant] {
        addThemeClip(*theme, gameNode()->descendant("jackpot_bar"), look_.jackpotBarClip, {.animation = variant});
    });
    // The gifts have faded by 2.4 s, before the jackpot clip starts at 2.7 s.
    board_->after(kGiftsGo, [this] {
        theme->stopMusic(look_.bonusMusic);
        for (const Gift& each : gifts_)
            each.node->run(act::fadeOut(kGiftsFade));
    });
    board_->after(kReveal2, [this, variant] {
        addThemeClip(*theme, gameNode(), look_.jackpotClip, {.animation = variant});
        gameNode()->descendant("gift_box")->setVisible(false);
        theme->playMusic("w_bonus_wizard");
    });
    board_->after(kConfetti,
                  [this] { addThemeParticles(*theme, gameNode()->descendant("jackpot_bar"), look_.confetti); });
}

void GiftBoard::showJackPotRoll() {
    const double pool = data["theme_jackpot_pool"].asDouble();
    // A pool of 540,000 starts at 432,000 and gains 100 a tick.
    jackpotShown_ = pool * kRollStart;
    jackpotStep_ = std::ceil((pool - jackpotShown_) / kRollSteps);
    const Ref<Label> label = gameNode()->descendant<Label>(look_.jackpotLabel);
    // Drops an earlier roll, so that two timers cannot step the counter together.
    label->stopAllActions();
    label->run(act::forever(act::delay(kRollTick), label->call([this] { stepJackpot(); })));
}

void GiftBoard::stepJackpot() {
    const double pool = data["theme_jackpot_pool"].asDouble();
    // Steps are rounded up and could pass the pool, so the value is capped. The timer goes on
    // after that and keeps showing the pool.
    jackpotShown_ = std::min(pool, jackpotShown_ + jackpotStep_);
    const Coins shown = std::llround(jackpotShown_);
    gameNode()
        ->descendant<Label>(look_.jackpotLabel)
        ->setText(jackpotShown_ > kShortPoolFrom ? FONTS::format(shown, NumberStyle::TwoDecimals)
                                                 : FONTS::formatFull(shown));
}

std::string GiftBoard::valueText(double coins, bool grey) const {
    const Coins whole = std::llround(coins);
    // The unrounded value is compared: 100 is written in full, while 100.4 takes the short format
    // although it rounds to 100.
    if (coins <= kValueShortFrom) return FONTS::formatFull(whole);
    return grey ? FONTS::format(whole) : quor::threeDigitStr(whole);
}

void GiftBoard::showCollect() {
    // The prize is the record's `bonus_value`, not the running total in `sumCoins_`; collect()
    // reads the same field, so the amount shown is the amount paid.
    const Coins win = boardPrize(data);
    collectNode_->descendant<Label>("label_coins")
        ->setText("$" + (win > look_.collectShortFrom ? FONTS::format(win) : FONTS::formatFull(win)));
    dialogs_->runTimeLine(0, look_.dialogsIn);
    dialogs_->setVisible(true);
    collectNode_->setVisible(true);
    theme->stopMusic(look_.bonusMusic);
    theme->playMusic(collectMusic_);
    dialogs_->after(look_.collectArmed, [this] { collectArmed_ = true; });
    onCollectShown();
}

void GiftBoard::collect() {
    // The button stays armed, so this flag is what keeps a second tap from sending the coins and
    // paying again.
    if (std::exchange(collectExit_, true)) return;
    const Coins win = boardPrize(data);
    const Ref<Node> button = collectNode_->descendant("btn_collect");
    const double flight = ctl->collectFinalCoins(quor::scene(), button->worldPosition(), win);
    dialogs_->after(flight, [this, win] {
        dialogs_->run(act::fadeOut(kBoardsFade));
        board_->run(act::fadeOut(kBoardsFade));
        // Waits 0.4 s against a fade of 0.3 s, so the boards are out of sight before the game
        // finishes.
        dialogs_->after(kDoneAfter, [this, win] {
            finish(win);
            restartMachineMusic();
            // The hook runs after the payment but before the removal below, so an override can
            // still reach the board and the dialogs.
            onFinished();
            if (const Ref<Header> header = HeaderControl::getInstance().header) header->setZOrder(0);
            board_->removeFromParent();
            dialogs_->removeFromParent();
        });
    });
}

}
