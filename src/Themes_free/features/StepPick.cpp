/*
 * Runs a pick game from its intro to its payout. `init` puts the layout on the scene and reads the
 * saved picks, and then either `enterBonusGame` plays the intro or `resumeBonusGame` goes straight
 * to the board. Each opened box passes through `showBoxByIdx`, which takes the next value of
 * `items`, and `landValue` applies it to `tally_` only when its animation lands. After the last
 * value the unopened boxes show theirs, `toEnd` shows the sum and `collect` pays it. Only the
 * picks in `clicks_` are saved, so `setUpGame` has to replay them to bring the tally back.
 */
#include "Themes_free/features/StepPick.h"

#include "Model/Numbers.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Effects.h"
#include "Utils/NumberText.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/widgets/Control.h"

#include <algorithm>

namespace casino {

namespace {

constexpr double kScale = LayoutNode::kLargeArtScale;
constexpr Coins kMultiplierValue = -2;
// Not above 1 and not -2, so `stepValueOf` reads it as more picks.
constexpr Coins kMissingValue = -1;
constexpr double kPressedScale = 0.95;

// Timeline frames of the layout.
constexpr int kIntroFrom = 0, kIntroTo = 240, kOutFrom = 240, kOutTo = 255, kGameTo = 120, kResultTo = 240;

constexpr double kStartButtonDelay = 3, kStageSwitch = 0.5, kBoxesDelay = 2, kResultButtonDelay = 3;
// Counted from the last pick, its coins land after 1 second and a multiplier after 1.5 + 0.5 = 2.
// The reveal starts at 2 and `toEnd` at 2 + 4 = 6, so the sum is read when everything has landed.
// Keep that order when changing any of these times.
constexpr double kRevealAfterLastPick = 2, kEndAfterReveal = 4;
constexpr double kValueShowDelay = 1, kValueFade = 0.5, kCoinsLand = 1, kFlightDelay = 1.5, kFlight = 0.5;
constexpr double kFlightFade = 0.1;
constexpr Vec2 kFlightTarget{40, 20}, kOpenShift{-5, 0}, kBurstShift{0, -10};
constexpr int kValueZ = 2, kBurstZ = 1002;

// The name of the child of a box that shows this kind of value. Its dimmed twin has the same name
// with `_gray` added, as `revealOther` relies on.
std::string_view nodeOf(StepValue kind) {
    switch (kind) {
    case StepValue::Multiplier: return "mul";
    case StepValue::Coins: return "num";
    case StepValue::Picks: break;
    }
    return "pick";
}

std::string full(Coins amount) {
    return FONTS::format(amount, NumberStyle::Full);
}

}

StepValue stepValueOf(std::optional<Coins> value) {
    if (value == kMultiplierValue) return StepValue::Multiplier;
    if (value && *value > 1) return StepValue::Coins;
    // An absent value fails both tests above, so it ends here together with -1, 0 and 1.
    return StepValue::Picks;
}

// For a list of 150 and -2, position 1 gives 150, position 2 gives -2 and position 3 gives -1.
// Only a value that counts as coins goes through the amount check; the others are codes and come
// back as they are.
Coins stepValueAt(const Value& list, int position) {
    if (position < 1 || position > list.size()) return kMissingValue;
    const Coins value = list[position].asInt64(kMissingValue);
    if (stepValueOf(value) != StepValue::Coins) return value;
    return replyCoins(list[position], "a step pick's coins").value_or(kMissingValue);
}

Coins stepPickProduct(Coins coins, Coins bet, int multiplier) {
    // The factors become doubles before they are multiplied, so a large product cannot overflow an
    // integer on the way to the rounding.
    return roundCoins(static_cast<double>(coins) * static_cast<double>(bet) * multiplier);
}

std::string stepPickSum(Coins coins, Coins bet, int multiplier) {
    return full(coins) + "X" + quor::int2String(bet) + "X" + std::to_string(multiplier) + "=" +
           full(stepPickProduct(coins, bet, multiplier));
}

Coins StepPick::bet() const {
    return replyCoins(data["bet"], "the step pick's bet").value_or(0);
}

// Right only once the delayed changes of `landValue` have run, since a value that is still in the
// air is not in the tally yet.
Coins StepPick::win() const {
    return stepPickProduct(tally_.coinSum, bet(), tally_.multiplier);
}

StepPick::StepPick(const BonusGameContext& context, StepPickLook look) : BonusGame(context), look_(std::move(look)) {}

void StepPick::init() {
    Owned<LayoutNode> made = create<LayoutNode>(theme->getPic(look_.layout));
    layer_ = made;
    quor::exShadow(layer_->node);
    for (const char* panel : {"Panel_1", "Panel_2", "Panel_3"})
        layer_->setShown(panel, false);
    stage_ = Stage::Start;
    theme->playMusic(look_.openSound);
    // Read before `save` below, which writes `clicks_` back into the same field and would
    // otherwise wipe the saved picks.
    clicks_ = data["click_list"].asInts();
    tally_ = {.picksLeft = look_.startPicks};
    save();
    layer_->node->setScale(kScale);
    // The ownership passes to the scene here, while `layer_` goes on referring to the same node.
    quor::scene()->addChild(std::move(made));
}

Ref<Node> StepPick::box(int number) const {
    return layer_->control("Panel_2/nodes")->child("node_" + std::to_string(number));
}

void StepPick::save() {
    // Until the last value is used, the state is the list of opened boxes in their order. The pick
    // that uses the last value sets the end flag instead.
    if (tally_.click_cnt >= pickCount())
        data.set("end_game", true);
    else
        data.set("click_list", Value(clicks_));
    BonusGame::saveBonus();
}

void StepPick::enterBonusGame() {
    theme->stopMusic(look_.music);
    layer_->setShown("Panel_1", true);
    layer_->runTimeLine(kIntroFrom, kIntroTo);
    const auto start = layer_->control<Control>("Panel_1/btn");
    start->setTouchEnabled(false);
    layer_->after(kStartButtonDelay, [this, start] {
        start->setTouchEnabled(true);
        start->onClick(layer_->call([this, start] {
            // Switched off at the first click, so that a second one cannot start the board again.
            start->setTouchEnabled(false);
            toGaming();
        }));
    });
}

void StepPick::toGaming() {
    stage_ = Stage::Gaming;
    theme->playMusic(look_.music);
    layer_->runTimeLine(kOutFrom, kOutTo);
    // The intro panel plays its closing frames first, and the panels change places when this wait
    // is over. The boxes are set up before their timeline starts.
    layer_->after(kStageSwitch, [this] {
        layer_->setShown("Panel_1", false);
        layer_->setShown("Panel_2", true);
        setUpGame();
        layer_->runTimeLine(kIntroFrom, kGameTo);
        layer_->after(kBoxesDelay, [this] { touchesOn_ = true; });
    });
}

void StepPick::resumeBonusGame() {
    theme->stopMusic(look_.music);
    // Without a saved pick there is nothing to replay, so the game begins with its intro.
    if (clicks_.empty()) return enterBonusGame();
    stage_ = Stage::Gaming;
    layer_->setShown("Panel_2", true);
    setUpGame();
    layer_->runTimeLine(kIntroFrom, kGameTo);
    // The replayed values need up to 1.5 + 0.5 = 2 seconds to land, which is also the wait before
    // the boxes answer.
    layer_->after(kBoxesDelay, [this] { touchesOn_ = true; });
}

void StepPick::refreshLabels() {
    layer_->setText("Panel_2/mul_num", "X" + std::to_string(tally_.multiplier));
    layer_->setText("Panel_2/pick_left", std::to_string(tally_.picksLeft));
    layer_->setText("Panel_2/win_cions", full(tally_.coinSum));
}

void StepPick::setUpGame() {
    // Starts from zero because every replayed pick is counted again by `showBoxByIdx`.
    tally_ = {.picksLeft = look_.startPicks};
    refreshLabels();
    for (int number = 1; number <= look_.boxes; ++number)
        bindBox(number);
    // The saved picks open again in their order, and only the last one saves.
    const List<int> saved = replayableClicks();
    // Emptied only after `replayableClicks` has read it; the replay pushes each number again.
    clicks_ = {};
    for (int i : saved.indices())
        showBoxByIdx(saved[i], true, i == saved.size());
}

// With 24 boxes and five values, saved picks of 3, 3, 30 and 7 become 3 and 7. Values go by the
// place in this list, so box 7 then opens with the second value of `items`.
List<int> StepPick::replayableClicks() const {
    List<int> kept;
    for (int number : clicks_) {
        if (kept.size() >= pickCount()) break;
        const auto box = replyInt(Value(number), 1, look_.boxes, "a step pick's saved pick");
        if (box && !kept.contains(*box)) kept.push(*box);
    }
    return kept;
}

void StepPick::bindBox(int number) {
    const Ref<Node> node = box(number);
    for (const char* part : {"open", "pick", "mul", "num", "pick_gray", "mul_gray", "num_gray", "close_gray"})
        node->child(part)->setVisible(false);
    const auto closed = node->child<Control>("close");
    closed->setVisible(true);
    closed->setTouchEnabled(true);
    closed->onTouch(layer_->call([this, number, closed](TouchPhase phase) {
        // The boxes answer only once the board has settled, and no more after the last pick.
        if (phase == TouchPhase::Moved || !touchesOn_) return;
        if (phase == TouchPhase::Began) {
            if (!allPicked()) closed->setScale(kPressedScale);
            return;
        }
        // Reached by a release and by a cancelled touch alike: both give the box its size back,
        // but only a release goes on to open it.
        closed->setScale(1);
        // `showBoxByIdx` switches the touch of an opened box off, so this check keeps one box from
        // using up two values.
        if (phase != TouchPhase::Ended || allPicked() || !closed->isTouchEnabled()) return;
        showBoxByIdx(number, false, true);
    }));
}

void StepPick::showBoxByIdx(int number, bool replaying, bool saves) {
    // Counted first, because the new count is the position in `items`. The third pick shows the
    // third value whichever box was tapped.
    ++tally_.click_cnt;
    clicks_.push(number);
    // This number is only shown. What ends the game is `allPicked`, which compares the picks made
    // with the number of values.
    --tally_.picksLeft;
    layer_->setText("Panel_2/pick_left", std::to_string(tally_.picksLeft));
    const Coins value = stepValueAt(data["items"], tally_.click_cnt);
    const StepValue kind = stepValueOf(value);

    const Ref<Node> node = box(number);
    const auto closed = node->child<Control>("close");
    closed->setTouchEnabled(false);
    closed->setVisible(false);
    const Ref<Node> shown = node->child(nodeOf(kind));
    if (kind == StepValue::Coins) shown.as<Label>()->setText(full(value));
    shown->setVisible(true);
    shown->setZOrder(kValueZ);
    // Stays unseen for the delay of 1 second, while the opening animation plays, and then fades
    // in.
    shown->setOpacity(0);
    shown->run(act::sequence(act::delay(kValueShowDelay), theme->call([this] { theme->playMusic("b9"); }),
                             act::fadeIn(kValueFade)));
    theme->playMusic("b7");
    const Ref<Node> open = node->child("open");
    addSpineAnimation(node, {.path = theme->getPic("spine/pijiu2/spine"),
                             .position = open->position() + kOpenShift,
                             .scale = 0.5,
                             .keep = true});
    landValue(*node, kind, value);

    // The value may still be on its way to the tally. That does not matter to the save, which
    // needs the box number and not the counters.
    if (saves) save();
    // A replay never starts the reveal; only a pick made by the player does.
    if (!replaying && allPicked()) {
        touchesOn_ = false;
        layer_->after(kRevealAfterLastPick, [this] { showOtherBox(); });
    }
}

// Changes the tally in delayed calls, so that a counter and its label change together as the
// animation reaches them.
void StepPick::landValue(Node& box, StepValue kind, Coins value) {
    switch (kind) {
    case StepValue::Coins:
        layer_->after(kCoinsLand, [this, value] {
            // The sum stops at the largest amount instead of growing past it.
            tally_.coinSum = std::min(tally_.coinSum + value, Value::kLargestAmount);
            layer_->setText("Panel_2/win_cions", full(tally_.coinSum));
        });
        return;
    case StepValue::Multiplier:
        flyToLabel(box, "Panel_2/mul_num", true);
        layer_->after(kFlightDelay + kFlight, [this] {
            ++tally_.multiplier;
            layer_->setText("Panel_2/mul_num", "X" + std::to_string(tally_.multiplier));
        });
        return;
    case StepValue::Picks:
        flyToLabel(box, "Panel_2/pick_left", false);
        layer_->after(kFlightDelay + kFlight, [this] {
            // With the default look, the first pick takes the shown number from 5 to 4 at once,
            // and a value of this kind makes it 7 when it lands.
            tally_.picksLeft += look_.picksPerBonus;
            layer_->setText("Panel_2/pick_left", std::to_string(tally_.picksLeft));
        });
        return;
    }
}

void StepPick::flyToLabel(Node& box, std::string_view label, bool sound) {
    const Ref<Node> target = layer_->control(label);
    const Ref<Node> from = box.child("open");
    // The flying picture becomes a child of the label, so its start, the place of the opened box,
    // has to be in the label's own coordinates.
    const Vec2 start = target->toLocal(from->worldPosition());
    layer_->after(kFlightDelay, [this, target, start, sound] {
        if (sound) theme->playMusic("b8");
        const auto flight = target->add<Sprite>({.position = start}, theme->getPic("lizi/fly.png"));
        flight->run(act::sequence(act::moveTo(kFlight, kFlightTarget), act::fadeOut(kFlightFade), act::removeSelf()));
        // Timed to the end of the flight. The burst is added beside the label, under its parent,
        // and so takes the label's position as its base.
        target->after(kFlight, theme->call(
                                   [this, target] {
                                       const Ref<Node> parent = target->parent();
                                       addSpineAnimation(parent, {.path = theme->getPic("spine/fankui2/spine"),
                                                                  .position = target->position() + kBurstShift,
                                                                  .z = kBurstZ,
                                                                  .scale = 2});
                                   },
                                   target));
    });
}

// Shows what an unopened box held and leaves coins, multiplier and picks alone, as nothing here
// calls `landValue`.
void StepPick::revealOther(int number) {
    ++tally_.other_cnt;
    const Coins value = stepValueAt(data["left_items"], tally_.other_cnt);
    const StepValue kind = stepValueOf(value);
    const Ref<Node> node = box(number);
    const auto closed = node->child<Control>("close");
    closed->setTouchEnabled(false);
    closed->setVisible(false);
    const Ref<Node> dimmed = node->child(std::string(nodeOf(kind)) + "_gray");
    if (kind == StepValue::Coins) dimmed.as<Label>()->setText(full(value));
    for (const Ref<Node>& part : {dimmed, node->child("close_gray")}) {
        part->setVisible(true);
        part->setOpacity(0);
        part->run(act::fadeIn(kValueFade));
    }
}

void StepPick::showOtherBox() {
    // The order must stay ascending, since `left_items` is used up in box order. If only boxes 2
    // and 7 were left, they would show its first and second value.
    for (int number = 1; number <= look_.boxes; ++number)
        if (!clicks_.contains(number)) revealOther(number);
    layer_->after(kEndAfterReveal, [this] { toEnd(); });
}

void StepPick::toEnd() {
    stage_ = Stage::End;
    theme->stopMusic(look_.music);
    layer_->runTimeLine(kOutFrom, kOutTo);
    layer_->after(kStageSwitch, [this] {
        layer_->setShown("Panel_2", false);
        layer_->setShown("Panel_3", true);
        theme->playMusic(look_.resultSound);
        // The sum line and the total below it come from the same product, so they agree.
        layer_->setText("Panel_3/desc_win", stepPickSum(tally_.coinSum, bet(), tally_.multiplier));
        layer_->setText("Panel_3/total_win", full(win()));
        layer_->runTimeLine(kIntroFrom, kResultTo);
        const auto button = layer_->control<Control>("Panel_3/btn");
        button->setTouchEnabled(false);
        layer_->after(kResultButtonDelay, [this, button] {
            button->setTouchEnabled(true);
            button->onClick(layer_->call([this, button] {
                button->setTouchEnabled(false);
                collect();
            }));
        });
    });
}

void StepPick::collect() {
    // Taken once, so the coins that fly and the amount handed to `finish` are the same.
    const Coins paid = win();
    const Ref<Node> button = layer_->control("Panel_3/btn");
    const double flight = ctl->collectFinalCoins(quor::scene(), button->worldPosition(), paid);
    // The flight's length, as the control gives it, sets how long the result screen stays before
    // it closes.
    layer_->after(flight, [this, paid] {
        layer_->runTimeLine(kOutFrom, kOutTo);
        layer_->after(kStageSwitch, [this, paid] {
            theme->playMusic(theme->inFreeSpins() ? "s0" : "s4");
            layer_->removeFromParent();
            finish(paid);
        });
    });
}

}
