/*
 * Draws the punch card in the store, its help screen, the payout of a full card and the stamp that
 * lands on the purchase dialog. The view keeps its own copy of the card and works out the time
 * left from the clock. The payout holds its coins until they are taken once, by the button or on
 * leaving the scene, whichever comes first.
 */
#include "UI/Store/PunchCardScreens.h"

#include "Model/Theme/Effects.h"
#include "Model/User.h"
#include "UI/Screen.h"

namespace casino {
namespace {

constexpr double kArtScale = 0.5;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 24 * kHour;
/// A card with more time left shows days, and does not tick.
constexpr std::int64_t kLongestTicking = 36 * kHour;
// One second short of twelve hours, so the first clock text is "11H 59M 59S", while twelve hours
// sharp still read "1 Day Left".
constexpr std::int64_t kLongestClock = 12 * kHour - 1;
constexpr double kTickSeconds = 0.5;
constexpr Coins kShortFrom = 1'000'000'000;
constexpr Size kPayoutShadow{2400, 1200};

// 999,999,999 is written in full, and one coin more switches to the short form.
std::string coinText(Coins coins) {
    return coins >= kShortFrom ? FONTS::format(coins) : FONTS::formatFull(coins);
}

Ref<Clip> addSpine(NodeArg parent, std::string_view name, Vec2 position, int z = 0) {
    return addSpineAnimation(
        parent,
        {.path = fmt::format("store_stampMe/spine/{}/spine", name), .position = position, .z = z, .keep = true});
}

}

void PunchCardView::init() {
    const auto layout = add<Layout>({.scale = kArtScale}, "store_stampMe/store.csb");
    // The node stands where the card is drawn, since the guide points at it.
    const Vec2 middle = toLocal(layout->descendant("Button_1")->worldPosition());
    // The layout moves back by the same amount as the node moves forward, so the picture stays put
    // while the node's origin lands on the button.
    layout->setPosition(-middle);
    setPosition(middle);
    setName("stampMe");

    layout->descendant("tantantan")->setVisible(false);
    // enteredHelp is set before onTap runs, so the handler already sees it.
    quor::addBtnClickEvent(layout->descendant<Control>("Button_1"), call([this] {
                               enteredHelp = true;
                               onTap();
                           }));

    // The cover lies over a card with no stamps or no time left. It takes no touches, so it does
    // not keep them from the button.
    const auto cover = layout->descendant<Control>("Button_1_Copy");
    cover->setTouchEnabled(false);
    cover->setVisible(card_.times <= 0);
    layout->descendant<Label>("c__coins")->setText(coinText(card_.coins));
    for (int stamp : range(1, PunchCard::kStamps))
        layout->descendant("nodes")->child(std::to_string(stamp))->setVisible(stamp <= card_.times);

    if (card_.left_time > kLongestTicking) {
        // Rounds up to whole days: 40 hours are 144,000 s, and (144,000 + 86,399) / 86,400 gives
        // 2.
        descendant<Label>("c__time")->setText(fmt::format("{} Days Left", (card_.left_time + kDay - 1) / kDay));
    } else if (card_.left_time != 0) {
        // The loop starts with a delay, so this call fills in the time at once. A left_time of 0
        // skips both and leaves the layout's text.
        tick();
        run(act::forever(act::delay(kTickSeconds), call([this] { tick(); })));
    }
}

// Measures from startTime instead of counting ticks, so a late tick loses nothing. With left_time
// 7200 and 60 s gone, 7140 s remain and read "01H 59M 00S". At 0 the clock still shows zeros;
// below that the cover comes up.
void PunchCardView::tick() {
    const std::int64_t left = card_.left_time - (unixTime() - card_.startTime);
    if (left < 0) return descendant("Button_1_Copy")->setVisible(true);
    descendant<Label>("c__time")->setText(
        left > kLongestClock ? "1 Day Left"
                             : fmt::format("{:02}H {:02}M {:02}S", left / kHour, left % kHour / 60, left % 60));
}

PunchCardHelp::PunchCardHelp() : LayoutNode("store_stampMe/letgo") {}

void PunchCardHelp::loadControls() {
    // It lies inside the store, whose layout is centred already.
    node->place({.scale = kArtScale});
    showBiggerMask(frameSeconds(10));
    runTimeLine(0, 20);
    onClick("Button_1", [this] { hide(); });
    onClick("Button_1_Copy", [this] { hide(); });
    onBack([this] { hide(); });
}

// Both buttons and the back key lead here, and beginHiding lets one call through. The removal
// waits the same ten frames as the fading mask.
void PunchCardHelp::hide() {
    if (!beginHiding()) return;
    runTimeLine(50, 55);
    hideMask(frameSeconds(10));
    after(frameSeconds(10), [this] { LayoutNode::hide(); });
}

PunchCardPayout::PunchCardPayout(Coins coins, HeldCoins unpaid)
    : LayoutNode("store_stampMe/collect"), coins_(coins), unpaid_(std::exchange(unpaid, {})) {}

void PunchCardPayout::loadControls() {
    node->setScale(kArtScale);
    control("shadow")->setSize(kPayoutShadow);
    setText("c__coins", coinText(coins_));
    runTimeLine(0, 110);
    after(1.6, [this] { addCoinShowers(); });
    after(2, [this] {
        quor::addBtnFlash(control("Button_1"), "store_stampMe/collect_anxia.png", "store_stampMe/flash.png");
    });
    onClick("Button_1", [this] { collect(); });
    // The back key cannot dismiss the payout; the player leaves it by collecting.
    blockBackKey();
}

// The shadow is 2400 wide, so the showers stand 70 to either side of its middle at 1200. The
// negative x scale mirrors the second one.
void PunchCardPayout::addCoinShowers() {
    addSpine(control("shadow"), "jinbi", {1130, 540})->setScale(2);
    addSpine(control("shadow"), "jinbi", {1270, 540})->setScale(-2, 2);
}

void PunchCardPayout::collect() {
    if (!beginHiding()) return;
    const auto button = control<Control>("Button_1");
    button->setEnabled(false);
    quor::setEnableRecursiveCascading(*this, true);
    // Taking the coins here leaves none for onExit, which removeSelf brings about and which would
    // otherwise pay them again.
    run(act::sequence(act::delay(quor::flyCoinsOnButton(button, takeUnpaidCoins())), act::fadeOut(0.5),
                      act::removeSelf()));
}

// If the screen goes before a tap, the coins go straight to the balance. After collect the amount
// is 0 and nothing is added.
void PunchCardPayout::onExit() {
    // The scene may change under it, as the loading screen gives way to the lobby.
    if (const Coins unpaid = takeUnpaidCoins()) User::getInstance().addCoins(unpaid);
    LayoutNode::onExit();
}

Coins PunchCardPayout::takeUnpaidCoins() {
    return unpaid_.take();
}

void playPunchCardStamp(Node& root) {
    root.after(0.6, [&root] { addSpine(root, "yinzhang", {380, 220}, 1); });
}

}
