/*
 * Runs the screens that open over the egg machine. Each one enters through open, which joins the
 * scene before it starts the mask and the opening frames, and leaves through close. The prize
 * screen goes on by timers from the closed egg to the opened one and closes itself after paying,
 * while the ticket and rules screens wait for a button.
 */
#include "UI/CoinsEgg/CoinsEggScreens.h"

#include "Controllers/CoinsEgg/CoinsEggsControl.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Edition.h"
#include "Model/Theme/Effects.h"
#include "UI/Screen.h"

namespace casino {
namespace {

struct TicketPack {
    const char* button;
    int tickets;
    Price price;
};

// Both the ticket count and the price code go into the product id, so a change to either asks the
// store for a different product.
constexpr TicketPack kPacks[] = {{"Button_1", 150, {9999}},
                                 {"Button_1_Copy", 25, {1999}},
                                 {"Button_1_Copy_0", 6, {499}},
                                 {"Button_1_Copy_1", 1, {99}}};

// Serves both as the mask's time and as the wait before the egg opens, which keeps the two in
// step.
constexpr double kCrackDelay = 1.0 / 6;

}

CoinsEggScreen::CoinsEggScreen(std::string_view folder) : LayoutNode(fmt::format("coinsEgg/{}/MainScene", folder)) {}

void CoinsEggScreen::open(double maskTime, int lastFrame) {
    addToScene();
    showMask(maskTime);
    runTimeLine(0, lastFrame);
}

void CoinsEggScreen::close(int from, int to) {
    if (!beginHiding()) return;
    stopTimeLines();
    hideMask(runTimeLine(from, to));
    // The base is named because subclasses override hide() to call close, so a plain hide() would
    // only come back here. The wait is fixed and does not follow the frame range.
    after(0.3, [this] { LayoutNode::hide(); });
}

void CoinsEggCollect::loadControls() {
    const CoinsEggsControl::Tier& tier = CoinsEggsControl::tier(tier_);
    setText("choudai/BitmapFontLabel_1", FONTS::formatFull(tier.prize));
    setText("shuo/BitmapFontLabel_2", tier.worth);
    setText("shuo/BitmapFontLabel_3", FONTS::formatFull(tier.prize));
    showEgg("he");
    onClick("Button_1", [this] { collect(); });
    onBack([this] { collect(); });
}

void CoinsEggCollect::showEgg(std::string_view state) {
    setPicture("egg", fmt::format("coinsEgg/collect/{}_{}.png", state, CoinsEggsControl::tier(tier_).colour));
}

void CoinsEggCollect::show() {
    open(kCrackDelay, 10);
    after(kCrackDelay, [this] { crack(); });
}

void CoinsEggCollect::crack() {
    showEgg("kai");
    const Ref<Node> egg = control("egg");
    addSelfFrameAnimation(
        egg->parent(),
        {.pattern = "coinsEgg/collect/open_effect/%d.png", .count = 24, .fps = 24, .position = egg->position()})
        .node->setScale(2);
    // The burst has 24 frames at 24 a second, so the looping glow starts just as it ends.
    after(1, [this] {
        runTimeLine(20, 35);
        addSelfFrameAnimation(control("Node_1"),
                              {.pattern = "coinsEgg/collect/back_effect/%d.png", .count = 48, .end = FrameEnd::Loop})
            .node->setScale(2);
    });
}

void CoinsEggCollect::collect() {
    // The button and the back key both lead here, and the screen stays up for 3.5 seconds more, so
    // the flag keeps a second press from flying the prize again.
    if (std::exchange(collected_, true)) return;
    quor::flyCoinsOnButton(control("Button_1"), CoinsEggsControl::tier(tier_).prize);
    after(3.5, [this] { close(65, 80); });
}

void CoinsEggBuyTickets::loadControls() {
    root = control("di");
    for (const TicketPack& pack : kPacks)
        onClick(pack.button, [pack] {
            PurchaseControl::getInstance().buy(
                {.productId =
                     fmt::format("{}ticket.{}.{}", edition().PURCHASE_ITEM_PREFIX, pack.tickets, pack.price.code())});
        });
    showExtra(kPacks[0].button);
    onClick("Button_6", [this] { hide(); });
}

void CoinsEggBuyTickets::showExtra(std::string_view button) {
    const Ref<Node> pack = control(button);
    // The badge sits 14 points short of the pack's centre on both axes.
    control("cuxiao")->setPosition(pack->position() + pack->size().center() - Vec2{14, 14});
    setText("cuxiao/4", "50%");
}

void CoinsEggInfo::loadControls() {
    root = control("shuoming");
    onClick("Button_1", [this] { hide(); });
}

}
