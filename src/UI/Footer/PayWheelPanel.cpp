/*
 * Fills and animates one wheel, free or golden, on nodes that already exist in the dialog's
 * layout. init writes the prizes, the VIP ladder and the result before anything turns, because the
 * outcome is known in advance; spin merely brings the disc to that segment. The dialog calls
 * playWinMusicAndEffect once the turn reports its end. Effects hang on the layout's nodes, so they
 * are gathered in removeList_ and must be cleared with removeEffects before the dialog moves on.
 */
#include "UI/Footer/PayWheelPanel.h"

#include "Model/Amounts.h"
#include "Model/Theme/Effects.h"
#include "Model/User.h"
#include "UI/Footer/PayWheelTurn.h"
#include "UI/Screen.h"
#include "dataconfig/Economy.h"

#include <algorithm>
#include <cmath>

namespace casino {
namespace {

constexpr double kBigWinMultiplier = 10;
// The size to which the segment labels return after their pulse in multiplySegments.
constexpr double kLabelScale = 0.5;
constexpr int kResultDigits = 11;

// The name of a rung's label in the layout, and the y at which the player's marker stands beside
// it.
struct LadderRow {
    const char* label;
    double height;
};

const List<LadderRow> kLadder{
    {"copper", 67.85}, {"silver", 146.85}, {"gold", 224.85}, {"platinum", 303.85}, {"diamond", 380.85}};

std::string art(std::string_view name) {
    return fmt::format("pay_wheel/res/{}.png", name);
}

std::string numbered(std::string_view name, int segment) {
    return fmt::format("{}{}", name, segment);
}

std::string vipBonusText(int tier) {
    return fmt::format("+{}%", economy().VIP_SPECIAL_BONUS_MULTIPLIER.clamped(tier));
}

// One cycle takes 3 seconds. The rise of 2.5 is undone by an equal fall, so the node does not
// drift; it is expected to rest at scale 1.
Action breath(double scale) {
    return act::forever(act::delay(2.5), act::spawn(act::scaleTo(0.25, scale), act::moveBy(0.25, {0, 2.5})),
                        act::spawn(act::scaleTo(0.25, 1), act::moveBy(0.25, {0, -2.5})));
}

// Circles the box from its origin in 1.2 seconds: 0.15 for each horizontal side and 0.45 for each
// vertical one.
Action roundOf(Size box) {
    return act::forever(act::moveTo(0.15, {box.width, 0}), act::moveTo(0.45, {box.width, box.height}),
                        act::moveTo(0.15, {0, box.height}), act::moveTo(0.45, {0, 0}));
}

}

void playPayWheelSound(std::string_view name) {
    quor::playMusic(name, {.folder = "pay_wheel/audio/"});
}

// A touch counts as inside only if it both starts and ends on the node, so dragging off it also
// runs the action. The touch is not swallowed, and whatever lies beneath still gets it.
void runOnTouchElsewhere(Node& node, Action action) {
    const auto ended = [&node, action](const Touch& touch) {
        if (node.hitTest(touch.start) && node.hitTest(touch.location)) return;
        node.stopAllActions();
        node.run(action);
    };
    node.addTouchListener({.ended = node.call(ended), .swallows = false});
}

// Amounts with more than the given digits are shortened. With 9 digits, 999999999 is written in
// full and 1000000000 is not.
std::string payWheelAmount(Coins amount, int digits) {
    const bool fits = static_cast<double>(amount) < std::pow(10, digits);
    return "$" + FONTS::format(amount, fits ? NumberStyle::Full : NumberStyle::Short);
}

// disc_ must be found first, as the segments and the effects use it.
void PayWheelPanel::init() {
    disc_ = panel_->descendant("wheel")->descendant("wheel_di2");
    disc_->setRotation(PayWheelTurn::kStartAngle);
    fillSegments();
    fillVipLadder();
    fillResult();
    if (isGolden()) {
        setText("BitmapFontLabel_94", fmt::format("X{}!", data_.goldenMultiple));
        setText("BitmapFontLabel_16", fmt::format("ARE X{}!", data_.goldenMultiple));
        setText("BitmapFontLabel_16_Copy_0_Copy_Copy", std::to_string(data_.vipPoints));
    } else {
        setText("BitmapFontLabel_16", payWheelAmount(data_.prizes.front(), kResultDigits));
    }
    addTurnEffect();
}

// The golden panel also has Button_12, which buys the spin rather than starting it.
Ref<Node> PayWheelPanel::spinButton() const {
    return panel_->descendant(isGolden() ? "Button_14" : "Button_11");
}

void PayWheelPanel::setText(std::string_view name, std::string_view text) const {
    panel_->descendant<Label>(name)->setText(text);
}

void PayWheelPanel::fillSegments() {
    for (int segment : data_.prizes.indices()) {
        const auto label = disc_->descendant<Label>(numbered("number", segment));
        label->setText(payWheelAmount(data_.prizes[segment]));
        // Compares amounts, not positions: with prizes of 500, 100 and 500, both 500s get the
        // special picture on the free wheel. The golden wheel keeps its own look.
        if (isGolden() || data_.prizes[segment] != data_.prizes.front()) continue;
        disc_->descendant<Sprite>(fmt::format("{:02}", segment))->setPicture(art("07"));
        label->setFont({"pay_wheel/res/ziti_0315.fnt"});
        label->setColor(Color::white());
    }
}

void PayWheelPanel::fillVipLadder() {
    const Ref<Node> ladder = panel_->descendant("vip");
    for (int tier : kLadder.indices())
        ladder->descendant<Label>(kLadder[tier].label)->setText(vipBonusText(tier));

    // The tiers above the ladder stand on its top rung, with their own figure.
    const int level = User::getInstance().vip_level;
    // Picks the rung for pictures and height, while the text below keeps the real level: level 7
    // uses the lv_5 pictures with the figure for 7, and level 0 stands on rung 1.
    const int rung = std::clamp(level, 1, kLadder.size());
    const auto pictureOf = [rung](int kind) { return art(fmt::format("lv_{}_{}", rung, kind)); };
    const Ref<Node> marker = ladder->descendant("di1_1");
    marker->setY(kLadder[rung].height);
    marker->descendant<Sprite>("Sprite_40")->setPicture(pictureOf(1));
    marker->descendant<Label>("BitmapFontLabel_42")->setText(vipBonusText(level));
    marker->descendant("MORE")->setVisible(rung > 1);
    ladder->descendant<Sprite>("Sprite_37")->setPicture(pictureOf(3));
    panel_->descendant<Sprite>("Sprite_35")->setPicture(pictureOf(2));
}

// Written before the spin. The parts get 9 digits and the total 11, so the sum may be in full
// while a large part is shortened.
void PayWheelPanel::fillResult() {
    const List<const char*> labels{"label_coins1", "label_coins_2", "label_coins_3"};
    for (int part : labels.indices())
        setText(labels[part], payWheelAmount(outcome().parts[part], 9));
    setText("label_coins_4", payWheelAmount(outcome().total, kResultDigits));
}

void PayWheelPanel::addTurnEffect() {
    const Ref<Node> wheel = panel_->descendant("wheel");
    spinButton()->run(breath(1.01));
    addSpine("deng", wheel);
    addSpine("zhuanpan-guang", wheel, false);
    addSpine("jiantou-guangdian", panel_->descendant("zhizhen1"));
    removeList_.push(
        quor::addFlash(panel_->descendant("spint-it"), "pay_wheel/spint-it.png", "pay_wheel/flash.png").clip);
    if (!isGolden()) {
        addSpine("spin-huanrao", spinButton());
        return;
    }

    const Ref<Node> buy = panel_->descendant("Button_12");
    buy->run(breath(1.04));
    after(2.25, [this, buy] { addSpine("saoguang", buy); });
    // The golden wheel first shows the plain prizes, then multiplies them in front of the player.
    after(1.3, [this] { multiplySegments(); });
    const Ref<Node> backdrop = panel_->descendant("di");
    // Places one particle effect near each side: on a backdrop 1000 wide, at x 200 and 800.
    for (const double share : {0.2, 0.8})
        addLizi("xingxing", backdrop, {backdrop->width() * share, backdrop->height() / 2});
}

// With a multiple of 5, a prize of 100 becomes 500. It is worked out from data_ and not from the
// label, so a repeated call would not multiply twice.
void PayWheelPanel::multiplySegments() {
    for (int segment : data_.prizes.indices()) {
        const auto label = disc_->descendant<Label>(numbered("number", segment));
        label->setText(payWheelAmount(timesCoins(data_.prizes[segment], data_.goldenMultiple)));
        label->run(act::sequence(act::scaleTo(0.2, 0.65), act::scaleTo(0.2, kLabelScale)));
    }
    disc_->run(act::sequence(act::scaleTo(0.2, 1.05), act::scaleTo(0.2, 1)));
}

// Stops the button's breathing and hands finish to the turn, along with the segment on which to
// end.
void PayWheelPanel::spin(Callback<> finish) {
    spinButton()->stopAllActions();
    playPayWheelSound("da_jiasu");
    addSpine("spin-dianji", spinButton(), false);
    add<PayWheelTurn>(disc_, panel_->descendant("zhizhen1"), outcome().segment, std::move(finish));
}

void PayWheelPanel::playWinMusicAndEffect() {
    const int winner = outcome().segment;
    // A multiplier of exactly 10 already earns the big win's sound.
    playPayWheelSound(data_.multipliers[winner] >= kBigWinMultiplier ? "win_big" : "win_nor");
    for (int segment : data_.prizes.indices()) {
        const Ref<Node> shade = disc_->descendant(numbered("yinying", segment));
        shade->setOpacity(255);
        shade->setVisible(segment != winner);
    }

    const Ref<Node> frame = panel_->descendant("selected");
    frame->setVisible(true);
    // The second spark starts 0.6 seconds later, half of the 1.2-second round, so the two run at
    // opposite corners.
    for (const double lag : {0.0, 0.6}) {
        const Ref<Node> spark = addLizi("zhongjiang", frame, {});
        spark->after(lag, spark->call([spark, box = frame->size()] { spark->run(roundOf(box)); }));
    }
    // Cuts off the win sound so that it does not play over the result's.
    after(2.5, [this] {
        quor::stopMusic();
        playPayWheelSound("result");
        addResultBursts();
    });
    after(3.5,
          [this] { quor::addBtnFlash(panel_->descendant("btn_collect"), art("collectnow"), "pay_wheel/flash.png"); });
}

// The bursts follow the labels in order, at 0, 0.12, 0.24 and 0.36 seconds, ending with the total.
void PayWheelPanel::addResultBursts() {
    double delay = 0;
    for (const char* name : {"label_coins1", "label_coins_2", "label_coins_3", "label_coins_4"}) {
        after(delay, [this, label = panel_->descendant(name)] {
            removeList_.push(
                quor::addBatchParticle(label->parent(), "pay_wheel/lizi/zhongjiang2", label->position(), 2));
        });
        delay += 0.12;
    }
}

// Centres the animation on the given node and records it for removal. Returning it lets the caller
// adjust it, as the dialog does with the rotation.
Ref<Node> PayWheelPanel::addSpine(std::string_view name, NodeArg over, bool loop) {
    removeList_.push(addSpineAnimation(over, {.path = fmt::format("pay_wheel/spine/{}/spine", name),
                                              .position = over->size().center(),
                                              .keep = loop,
                                              .loop = loop}));
    return removeList_.back();
}

Ref<Node> PayWheelPanel::addLizi(std::string_view name, NodeArg parent, Vec2 position) {
    removeList_.push(quor::addParticle(parent, fmt::format("pay_wheel/lizi/{}.plist", name), position));
    return removeList_.back();
}

// Pending timers are stopped first, since one of them could add a new effect after the clearing.
// The list is emptied as it is read, so a second call finds nothing to remove.
void PayWheelPanel::removeEffects() {
    stopAllActions();
    for (const Ref<Node>& effect : std::exchange(removeList_, {}))
        if (effect) effect->removeFromParent();
}

}
