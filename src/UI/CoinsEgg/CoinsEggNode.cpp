/*
 * Runs the egg machine. A draw shakes the pile and covers the scene against touches; update then
 * steps the pile until it gives an egg of the drawn tier, which comes out, lifts the cover and
 * opens the collect dialog. The same update counts down to the refill, and the draw button stays
 * hidden until then. Tickets, tiers and counts are read from the control, which has to hold them
 * before loadControls runs.
 */
#include "UI/CoinsEgg/CoinsEggNode.h"

#include "Controllers/CoinsEgg/CoinsEggsControl.h"
#include "Model/Theme/Effects.h"
#include "UI/CoinsEgg/CoinsEggScreens.h"
#include "UI/CoinsEgg/EggPile.h"
#include "UI/Screen.h"
#include "Utils/Socket.h"

#include <numeric>

namespace casino {
namespace {

constexpr int kRefillTickets = 3;
constexpr int kRefillHeight = 45;
constexpr int kFramesPerSecond = 60;
constexpr Vec2 kChute{0, -100};

FrameAnimation effect(std::string_view name, int count, Vec2 position, FrameEnd end = FrameEnd::Loop) {
    return {
        .pattern = fmt::format("coinsEgg/machine/{}/%d.png", name), .count = count, .position = position, .end = end};
}

void openTicketShop() {
    create<CoinsEggBuyTickets>()->show();
}

}

CoinsEggNode::CoinsEggNode(CoinsEggsControl& control) : LayoutNode("coinsEgg/machine/MainScene"), ctl_(control) {}

void CoinsEggNode::loadControls() {
    ctl_.setUI(*this);
    pile_ = control("zuo/Node_1")->add<EggPile>({.name = "pile"});
    onClick("Button_1", [this] { onDraw(); });
    onClick("Button_2", openTicketShop);
    onClick("Button_3", [] { create<CoinsEggInfo>()->show(); });
    onClick("Button_4", [this] { onRefill(); });
    setAddEggsTime(ctl_.next_time);
    refreshTicket();
    setUpdate(call([this] { update(); }));
}

void CoinsEggNode::show() {
    addEffects();
    fillPile();
}

void CoinsEggNode::addEffects() {
    const Ref<Node> button = control("Button_1"), top = control("ding");
    const auto sparkle = [button] {
        addSelfFrameAnimation(button, effect("btn_effect", 12, button->size().center(), FrameEnd::Remove));
    };
    // The first sparkle comes after 3 seconds and the next ones every 4.
    run(act::forever(act::delay(3), call(sparkle), act::delay(1)));
    addSelfFrameAnimation(top->parent(), effect("light_effect", 15, top->position() + Vec2{0, -29}));
    addSelfFrameAnimation(top->parent(), effect("topegg_effect", 36, top->position() + Vec2{0, 40}));
}

void CoinsEggNode::fillPile() {
    const List<int>& counts = ctl_.eggs_count;
    const int height = std::max(2 * std::accumulate(counts.begin(), counts.end(), 0), 1);
    for (int tier : counts.indices()) {
        for (int left = counts[tier]; left > 0; --left) {
            const Ref<Sprite> egg = pile_->addEgg(tier, height);
            // Only eggs from kTiers up stand upright and glow. The glow is added to the egg
            // itself, so it moves along with it.
            if (tier < CoinsEggsControl::kTiers) continue;
            egg->setRotation(0);
            FrameAnimation glow = effect("egg_effect", 11, egg->size().center());
            glow.blend = Blend::Additive;
            addSelfFrameAnimation(egg, glow);
        }
    }
}

void CoinsEggNode::refreshTicket() {
    setText("BitmapFontLabel_2", std::to_string(ctl_.tickets));
}

void CoinsEggNode::onDraw() {
    if (ctl_.tickets < 1) return openTicketShop();
    pile_->shake();
    // The tier is known before the request goes out, so the draw is played without waiting for an
    // answer.
    drawnTier_ = ctl_.next_egg;
    touchLayer_ = quor::scene()->add<Layer>({.z = kFrontZ, .name = "eggCover"});
    touchLayer_->addTouchListener();
    quor::potp().send("draw_egg", Value::map());
    ctl_.useTicket();
}

void CoinsEggNode::update() {
    for (const Ref<Sprite>& egg : pile_->step()) {
        // An empty drawnTier_ equals no tag. After the reset below, a second egg of the same tier
        // in this step therefore stays where it is.
        if (egg->tag() != drawnTier_) continue;
        drawnTier_.reset();
        drawOut(egg);
    }
    // Frees the screen also when the pile settles without having given the drawn egg.
    if (pile_->isAtRest()) unblockTouches();
    if (addEggsTime_ > 0) countDown();
}

void CoinsEggNode::drawOut(Ref<Sprite> egg) {
    pile_->take(egg);
    const auto open = [this, tier = egg->tag()] {
        unblockTouches();
        create<CoinsEggCollect>(tier)->show();
    };
    // The egg takes 1 second to reach the chute, moves from the pile to this node without changing
    // its place, and grows and fades for half a second. Then the dialog opens, and removeSelf
    // comes last because it ends the egg.
    egg->run(act::sequence(act::spawn(act::moveTo(1, kChute), act::rotateTo(1, 0)),
                           call([this, egg] { egg->reparentInPlace(this); }, egg),
                           act::spawn(act::scaleBy(0.5, 2), act::fadeOut(0.5)), call(open), act::removeSelf()));
}

void CoinsEggNode::unblockTouches() {
    if (touchLayer_) touchLayer_->removeFromParent();
}

void CoinsEggNode::setAddEggsTime(int seconds) {
    addEggsTime_ = seconds;
    // Starts the new countdown with a whole second.
    frames_ = 0;
    setShown("Button_4", seconds > 0);
    setShown("Button_1", seconds <= 0);
    setTime();
}

void CoinsEggNode::countDown() {
    // Time is counted in calls of update, 60 to the second.
    if (++frames_ % kFramesPerSecond != 0) return;
    // With 1 second left, the 60th call brings it to 0 and refills the pile. This way needs no
    // tickets and sends no message, unlike onRefill.
    --addEggsTime_ > 0 ? setTime() : showAddEggs();
}

void CoinsEggNode::setTime() {
    const int hours = addEggsTime_ / 3600;
    // 5400 seconds put "1:" in front; under an hour, blanks stand there instead.
    setText("BitmapFontLabel_1",
            (hours > 0 ? fmt::format("{}:", hours) : "   ") + quor::parseTime(addEggsTime_, quor::ClockStyle::Short));
}

void CoinsEggNode::onRefill() {
    if (ctl_.tickets < kRefillTickets) return openTicketShop();
    showAddEggs();
    quor::potp().send("add_eggs", Value::map());
}

void CoinsEggNode::showAddEggs() {
    // Only the difference drops in: a tier with 3 eggs and an end of 5 gets 2 more. The counts are
    // then set to the end, so a repeated call adds nothing.
    for (int tier : ctl_.addEnd.indices())
        for (int count = ctl_.eggs_count[tier]; count < ctl_.addEnd[tier]; ++count)
            pile_->addEgg(tier, kRefillHeight);
    ctl_.eggs_count = ctl_.addEnd;
    // Brings the draw button back in place of the refill button.
    setAddEggsTime(0);
}

}
