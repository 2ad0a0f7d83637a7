/*
 * Runs a pick game from a record whose outcomes are already fixed. A tap goes to onTouchItem,
 * which starts the reveal, and then to onAnimationFinished, which pays the outcome, saves the
 * record and ends the game when no picks are left. Both read the front of the outcome list, so
 * that entry has to stay until the second has read it. In between, isTouched bars further taps.
 */
#include "UI/Bonus/BonusScene.h"

#include "Controllers/Bonus/BonusRegistry.h"
#include "Controllers/Header/HeaderControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Model/Numbers.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "UI/Bonus/BonusAnimation.h"
#include "UI/Header/Header.h"
#include "UI/Screen.h"
#include "UI/common/ScreenMargins.h"
#include "Utils/Lists.h"

#include <cctype>
#include <cmath>

namespace casino {
namespace {

constexpr int kRaisedHeaderZ = 2;
constexpr int kCounterFont = 19;
/// Until the scene closes, with and without the other items' values to look at.
constexpr double kRevealWait = 2, kPlainWait = 0.5;

void setHeaderZ(int z) {
    if (const Ref<Header> header = HeaderControl::getInstance().header) header->setZOrder(z);
}

void showNumber(const Ref<Node>& counter, Coins number) {
    if (const auto font = counter.as<NumberFont>())
        font->setString(number);
    else
        counter.as<Label>()->setText(std::to_string(number));
}

/// A backdrop drawn over the whole design area goes on to the edges of a taller or wider screen, so that no band of
/// the machine shows between it and the header.
void fillBackdrops(Node& layout) {
    for (const Ref<Node>& child : layout.children()) {
        const auto picture = child.as<Sprite>();
        const Rect box = child->worldBox();
        if (!picture || box.width < quor::resSize.width || box.height < quor::resSize.height) continue;
        fillScreenMargins(*picture, MarginFill::MirrorAll, {.left = true, .right = true, .bottom = true, .top = true});
    }
}

/// The outcome is the server's text, which must not lead out of the folder.
std::string pictureName(std::string outcome) {
    // What is kept has no dot, slash or space: "2 picks" gives 2picks.png. The character is taken
    // as unsigned because isalnum is undefined for negative values.
    std::erase_if(outcome, [](unsigned char c) { return !std::isalnum(c) && c != '_' && c != '-' && c != '+'; });
    return outcome + ".png";
}

}

BonusScene::BonusScene(BonusBaseControl& control, std::string_view layout)
    : LayoutNode(control.theme().getPic(layout)), ctl(control), data(control.data) {}

void BonusScene::init() {
    setName("bonusScene");
    // Count and win have to be read before the save below, which would otherwise write zeros over
    // them. A stored record resumes where it stopped, as saveBonus writes the picks left back to
    // "count".
    times = data["count"].asInt();
    win = replyCoins(data["win"], "bonus win").value_or(0);
    LayoutNode::init();
    saveBonus();
}

Coins BonusScene::withPrize(Coins win, const Value& prize) {
    const auto amount = replyCoins(prize, "bonus prize");
    return amount ? std::min(win + *amount, Value::kLargestAmount) : win;
}

std::string BonusScene::art(std::string_view file) const {
    return ctl->theme().getPic(fmt::format("bonusgame/{}", file));
}

void BonusScene::takeNumberedItems(Node& parent, int count) {
    for (int number : range(1, count)) {
        // The name is also the key of a pick in "collectedItems", by which a resumed game finds
        // the item again.
        items.push(parent.child(std::to_string(number)));
        items.back()->setTag(number);
    }
}

void BonusScene::addCounters(const Placement& picksLeft, const Placement& winSoFar) {
    chances = node->add<NumberFont>(picksLeft, kCounterFont, 0, NumberStyle::Full);
    coins = node->add<NumberFont>(winSoFar, kCounterFont, 0, NumberStyle::Full, "$");
    chances->setName("pickCount");
    coins->setName("coins");
}

void BonusScene::show() {
    if (!ctl->theme().inFreeSpins()) ctl->theme().playMusic("s0");
    setHeaderZ(kRaisedHeaderZ);
    showPicksLeft();
    setCoinsValue(win);
    Scene::current()->addNode(this);
    fillBackdrops(*node);
    initEventHandler();
    // A record without picks, such as one saved after the last pick, ends at once, since no tap
    // would be accepted to end it.
    if (times <= 0) endGame(false);
}

void BonusScene::showPicksLeft() {
    showNumber(chances, times);
}

void BonusScene::setCoinsValue(Coins amount) {
    showNumber(coins, amount);
}

void BonusScene::initEventHandler() {
    for (const Ref<Node>& item : items) {
        item->addTapListener(call([this, item] {
            if (onTouchItem(*item)) removeItem(item);
        }));
    }
}

// Takes the reference by value: removeCollectedItems passes the list's own element, which
// removeFirst takes away before the node is used again.
void BonusScene::removeItem(Ref<Node> item) {
    quor::removeFirst(items, item);
    item->removeFromParent();
}

Value BonusScene::nextOutcome() const {
    // Lists in the record count from 1. An empty one reads as the end, so a pick beyond the
    // outcomes finishes the game.
    return data["items"].empty() ? pick::kEnd : data["items"][1];
}

bool BonusScene::onTouchItem(Node& item) {
    // A refused tap gives false, which leaves the item in place for a later one.
    if (isTouched || times <= 0) return false;
    isTouched = true;
    --times;
    showPicksLeft();

    const Value outcome = nextOutcome();
    BonusUIList::find(ctl->theme())->animation(*this)->show(item, outcome, call([this] { onAnimationFinished(); }));
    data.table("collectedItems").set(item.name(), outcome);
    ctl->theme().playMusic("b3");
    return true;
}

void BonusScene::onAnimationFinished() {
    const Value outcome = nextOutcome();
    Value rest = data["items"];
    if (!rest.empty()) rest.removeAt(1);

    // The pick itself was already taken off at the touch, so with 1 left the count goes to 0 and
    // then to 2.
    if (outcome == pick::kTwoPicks) times += 2;
    // Picks beyond the last item could never be taken.
    if (outcome == pick::kEnd || outcome == pick::kAll || items.empty()) times = 0;
    if (outcome.isNumber()) win = withPrize(win, outcome);
    if (outcome == pick::kAll) {
        // With 100, "end" and 50 behind the "all", 150 is added, as texts pay nothing.
        for (const Value& other : rest)
            if (other.isNumber()) win = withPrize(win, other);
    }
    setCoinsValue(win);
    showPicksLeft();
    // Comes before endGame, so that the record holds the final win and no picks by the time the
    // coins are reported.
    saveBonus();
    if (times <= 0) endGame(outcome == pick::kAll);
    // After the last pick taps stay barred all the same, by the count of 0.
    isTouched = false;
}

// After "all" the paid outcomes appear in their own colours, otherwise "left_items" in grey. The
// coins are reported at once and only the closing waits. The report takes paidWin, while the
// controller is later given the plain win.
void BonusScene::endGame(bool paidAll) {
    const Value others = data[paidAll ? "items" : "left_items"];
    if (others) showAll(others, !paidAll);
    after(others ? kRevealWait : kPlainWait, [this] {
        removeFromParent();
        onSceneFinished();
    });
    reportBonusCoins(data["bonus_game_id"], paidWin());
}

void BonusScene::saveBonus() {
    data.set("win", win).set("times", times).set("count", times);
    LoginControl::getInstance().saveBonus(ctl->theme().themeid, data);
}

void BonusScene::onSceneFinished() {
    // Undoes the raising in show; an override that does not call this one leaves the header
    // raised.
    setHeaderZ(0);
    ctl->onBonusGameFinished(win);
}

void BonusScene::showAll(const Value& values, bool greyed) {
    // Values and items are matched by their place in the list and not by name, so the picked items
    // have to be out of it by now.
    for (int index : items.indices()) {
        Node& item = *items[index];
        quor::setEnableRecursiveCascading(item, true);
        item.run(act::fadeOut(1));
        const Ref<Node> shown = getBonusNumberNode(item, values[index]);
        if (!shown || !greyed) continue;
        shown->setCascadeColor(true);
        shown->setColor(greyedColor);
        shown->setZOrder(item.zOrder());
    }
}

void BonusScene::removeCollectedItems(const Value& collected) {
    for (const auto& [name, outcome] : collected.entries()) {
        const auto item =
            std::ranges::find_if(items, [&name = name](const Ref<Node>& node) { return node->name() == name; });
        if (item == items.end()) continue;
        // The number goes in first, as it takes its place, depth and parent from the item.
        // Outcomes that are pictures leave nothing behind here.
        if (outcome.isNumber()) getBonusNumberNode(**item, outcome);
        removeItem(*item);
    }
}

BonusScene::NumberLook BonusScene::numberLookFor(double value) {
    if (!numberLook_) {
        // Values below 1 count as 1, which keeps the logarithm from going negative or infinite.
        const double digits = std::log10(std::max(value, 1.0));
        // With the preset limits, 500 is drawn in full at scale 1. 25,000 has a logarithm of about
        // 4.4 and shrinks to 4 / 4.4 = 0.91. 2,500,000 goes past 6 and is shortened at scale 1.
        numberLook_ = digits > maxDigit
                          ? NumberLook{NumberStyle::Short, 1}
                          : NumberLook{NumberStyle::Full, fullScaleDigit / std::max(digits, fullScaleDigit)};
    }
    return *numberLook_;
}

Ref<Node> BonusScene::getBonusNumberNode(Node& item, const Value& outcome, std::optional<ValueFont> font) {
    if (!outcome) return {};
    const auto [fontId, scale] = font.value_or(valueFont);
    Owned<Node> value;
    if (outcome.isNumber()) {
        const NumberLook look = numberLookFor(outcome.asDouble());
        value = create<NumberFont>(fontId, outcome.asInt64(), look.style, "$");
        value->setScale(scale * look.scale);
    } else {
        value = create<Sprite>(art(pictureName(outcome.asText())));
        value->setScale(scale * picScale);
    }
    // Joins the item's parent and not the item itself, so it stays when the item fades out or is
    // removed.
    value->place({.position = item.position(), .z = item.zOrder() + 1, .name = "value"});
    return item.parent()->addChild(std::move(value));
}

}
