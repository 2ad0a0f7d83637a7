/*
 * Plays an egg picking bonus from a record that can be saved and resumed. Each pick takes the next
 * prize from the record, adds it to the win and saves the rest. When no picks remain, the other
 * eggs show what they held and three dragons appear; the one chosen turns over to show the
 * record's multiplier. collection multiplies the win, reports it, leaves this scene and hands the
 * result to the pick scene that opened it. data_, times_ and win_ have to change together, as save
 * writes them as one state.
 */
#include "UI/Bonus/BonusControl.h"

#include "Controllers/Bonus/BonusRegistry.h"
#include "Controllers/Login/LoginControl.h"
#include "Model/Amounts.h"
#include "Model/Numbers.h"
#include "Model/Theme/Theme.h"
#include "UI/Bonus/BonusAnimation.h"
#include "UI/Screen.h"
#include "Utils/Lists.h"

namespace casino {
namespace {

const std::string Bonus_Prefix = "theme_resource/theme0/bonusgame/";
constexpr double kFooterHeight = 72;
constexpr Coins kLargestFullValue = 1'000'000;

const List<Vec2> kEggPlaces{{136, 217}, {210, 313}, {236, 236}, {197, 123}, {283, 359},
                            {288, 174}, {348, 319}, {341, 232}, {371, 141}, {425, 215}};

struct Dragon {
    const char* picture;
    Vec2 position;
    /// Of the first stage of its half turn, after which it is seen edge on from the middle of the screen.
    double angle;
};
const List<Dragon> kDragons{{"blue.png", {175, 190}, 60}, {"red.png", {397, 190}, 90}, {"purple.png", {621, 190}, 120}};

std::string multiplierPicture(int multiple) {
    return fmt::format("{}{}x.png", Bonus_Prefix, multiple);
}

}

// The picks left are counted from the prizes still in the record, so a resumed game goes on where
// it stopped. A win that cannot be read counts as 0.
BonusControl::BonusControl(BonusBaseControl& control, Value record, BonusScene& animationScene)
    : tctl_(control), data_(std::move(record)), animationScene_(animationScene), times_(data_["items"].size()),
      win_(replyCoins(data_["win"], "bonus win").value_or(0)) {
    sceneName = "BonusControl";
}

// Limits the record's multiple to the range 1 to 5; without a usable value the win stays as it is.
int BonusControl::multiple() const {
    constexpr int kMostMultiple = 5;
    return replyInt(data_["multiple"], 1, kMostMultiple, "bonus multiple").value_or(1);
}

void BonusControl::init() {
    layer()->add<Sprite>({.position = {quor::resSize.width / 2, quor::winSize().height / 2}},
                         Bonus_Prefix + "background.jpg");
    addFooter();
    addEggs();
    save();
    // A record saved after the last pick has no prizes left, so it goes straight to the reveal.
    // The eggs must already be there for that.
    if (times_ == 0) showAllEggs();
}

void BonusControl::addFooter() {
    // Starts one footer height below the screen, then slides up by 72, dips by 6 and settles.
    footer_ = quor::addSprite(*layer(), Bonus_Prefix + "footer.png", {0, -kFooterHeight});
    timesLabel_ = FONTS::addLabel(footer_, {.position = {105, 40}, .name = "times"}, 10);
    winLabel_ = FONTS::addLabel(footer_, {.position = {699, 40}, .name = "win"}, 5);
    updateLabels();
    footer_->run(
        act::sequence(act::moveBy(0.3, {0, kFooterHeight}), act::moveBy(0.1, {0, -6}), act::moveBy(0.1, {0, 6})));
}

void BonusControl::addEggs() {
    for (int number : kEggPlaces.indices()) {
        // The place number serves as the egg's name, and pickEgg files the prize under it in
        // collectedItems.
        const Ref<Button> egg = layer()->add<Button>({.anchor = Vec2{0.5, 0.3},
                                                      .position = kEggPlaces[number] + Vec2{0, quor::winFixY()},
                                                      .name = std::to_string(number)},
                                                     Bonus_Prefix + "egg.png");
        egg->run(act::forever(act::tintTo(0.4, {167, 167, 137}), act::tintTo(0.4, Color::white())));
        egg->onClick(call([this, egg] { pickEgg(*egg); }));
        eggs_.push(egg);
    }
}

void BonusControl::updateLabels() {
    timesLabel_->setText(std::to_string(times_));
    winLabel_->setText(COIN_PARSER(win_));
}

void BonusControl::save() {
    LoginControl::getInstance().saveBonus(tctl_->theme().themeid, data_.set("win", win_).set("times", times_));
}

// Prizes come in the record's order, whichever egg is tapped. The win rises at once, but the
// labels wait until the reveal reports back.
void BonusControl::pickEgg(Button& egg) {
    if (times_ <= 0) return;
    const Value value = data_["items"].removeAt(1);
    --times_;
    win_ = BonusScene::withPrize(win_, value);

    // Picked eggs leave the list, so that showAllEggs puts the leftover values on untouched ones.
    quor::removeFirst(eggs_, egg);
    egg.stopAllActions();
    egg.setEnabled(false);
    egg.setVisible(false);
    // Eggs hang from a point below their middle. The reveal is placed by the item's position,
    // which therefore has to be the centre.
    quor::changeAnchor(egg, 0.5, 0.5);
    BonusUIList::find(tctl_->theme())->animation(*animationScene_)->show(egg, value, call([this] { updateLabels(); }));
    if (times_ == 0) after(0.7, [this] { showAllEggs(); });

    data_.table("collectedItems").set(egg.name(), value);
    // Saved after the prize is removed and counted, so a resumed game neither repeats nor loses
    // it.
    save();
    tctl_->theme().playMusic("b3");
}

Ref<Label> BonusControl::addValue(const Node& egg, const std::string& text) {
    return FONTS::addLabel(layer(), {.position = egg.position(), .z = egg.zOrder(), .name = "value"}, 6, text);
}

void BonusControl::removeCollectedItems(const Value& collected) {
    for (const auto& [name, value] : collected.entries()) {
        const Ref<Button> egg = layer()->findChild<Button>(name);
        if (!egg) continue;
        addValue(*egg, COIN_PARSER(value.asInt64()));
        quor::removeFirst(eggs_, egg);
        egg->removeFromParent();
    }
}

void BonusControl::showAllEggs() {
    const List<Coins> values = data_["left_items"].asInt64s();
    // Stops at the shorter list: with 7 eggs and 6 values, the seventh egg stays as it is.
    for (int index : range(1, std::min(eggs_.size(), values.size()))) {
        // 1,000,000 is still written in full, and anything above it in short form.
        const NumberStyle style = values[index] > kLargestFullValue ? NumberStyle::Short : NumberStyle::Full;
        const Ref<Label> label = addValue(*eggs_[index], "$" + FONTS::format(values[index], style));
        label->setColor(Color::grey(150));
        label->setOpacity(0);
        label->run(act::sequence(act::delay(1), act::fadeIn(0.5)));
        eggs_[index]->run(act::sequence(act::delay(1), act::fadeOut(0.5), act::removeSelf()));
    }
    // The values have faded in after 1.5 seconds, which leaves 2.5 to read them.
    after(4, [this] { chooseMul(); });
}

void BonusControl::chooseMul() {
    constexpr int kChoiceZ = 50;
    eggs_.clear();
    layer()->add<ColorLayer>({.position = {-quor::winFixX(), 0}, .z = kChoiceZ},
                             Color{0, 0, 0, LayoutNode::kMaskOpacity});
    const Ref<Node> choice = layer()->add<Node>({.position = {0, quor::winFixY()}, .z = kChoiceZ});
    choice->add<Sprite>({.position = {390, 500}}, Bonus_Prefix + "select.png")
        ->run(act::moveBy(0.6, {0, -140}).ease(ease::bounceOut));
    footer_->run(act::moveBy(1.5, {0, -kFooterHeight}));

    for (int index : kDragons.indices()) {
        const Ref<Button> dragon = choice->add<Button>(
            {.position = kDragons[index].position, .scale = 0, .name = fmt::format("dragon{}", index)},
            Bonus_Prefix + kDragons[index].picture);
        // The dragons pop up in turn, after 0, 0.4 and 0.8 seconds.
        dragon->run(act::sequence(act::delay(0.4 * (index - 1)), act::scaleTo(0.5, 1).ease(ease::bounceOut)));
        dragon->onClick(call([this, index] { turnDragon(index); }));
        dragons_.push(dragon);
    }
}

// The choice decides which dragon turns, not the multiplier, which comes from the record. All
// three are disabled first, so a second tap cannot start another turn and collect twice.
void BonusControl::turnDragon(int chosen) {
    for (const Ref<Button>& dragon : dragons_)
        dragon->setTouchEnabled(false);
    const Ref<Button> dragon = dragons_[chosen];
    const auto showBack = [this, dragon] {
        const Placement middle{.position = dragon->size().center()};
        dragon->add<Sprite>(middle, Bonus_Prefix + "kuang.png");
        // After the half turn the dragon is seen from behind, which mirrors its children. The flip
        // makes the number readable again.
        dragon->add<Sprite>(middle, multiplierPicture(multiple()))->setFlippedX(true);
    };
    const double angle = kDragons[chosen].angle;
    // The picture changes while the dragon is edge on: the blue one turns 60 degrees, gets its
    // back, and turns the other 120. The other dragons follow after 1.5 seconds, and the win is
    // collected after 3.5.
    dragon->run(act::sequence(act::flip(0.5, 0, angle), call(showBack), act::flip(0.5, angle, 180 - angle),
                              act::delay(0.5), call([this, chosen] { showOtherDragon(chosen); }), act::delay(2),
                              call([this] { collection(); })));
    tctl_->theme().playMusic("b4");
}

void BonusControl::showOtherDragon(int chosen) {
    // With a multiple of 3, the others show 2 and 5 in random order. At most one entry is removed,
    // so at least two remain for the two dragons and the pop below finds a value.
    List<int> others{2, 3, 5};
    quor::removeFirst(others, multiple());
    for (int index : dragons_.indices()) {
        if (index == chosen) continue;
        const Ref<Button> dragon = dragons_[index];
        const std::string picture = multiplierPicture(*quor::randomPop(others));
        dragon->run(act::sequence(act::fadeOut(0.2), call([dragon, picture] { dragon->setPictures(picture); }, dragon),
                                  act::fadeIn(0.2)));
    }
}

void BonusControl::collection() {
    // Multiplied before it is reported and handed on, so both get the final amount.
    win_ = timesCoins(win_, multiple());
    reportBonusCoins(data_["bonus_game_id"], win_);
    pop();
    // In the next frame, so that the end dialog opens over the machine and not over this scene.
    const Ref<BonusScene> picks = tctl_->scene;
    picks->win = win_;
    // Bound to the pick scene, since this one has been popped by the time the call runs.
    quor::laterCall(0, picks->call([picks] { picks->onSceneFinished(); }));
}

}
