#include "UI/Store/FinishBuyDialog.h"

#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Social/LuckyCodeControl.h"
#include "Controllers/Store/StampMeControl.h"
#include "Model/User.h"
#include "UI/Events/HolidayStoreScreens.h"
#include "UI/Screen.h"
#include "Utils/Packs.h"
#include "Utils/Timers.h"

namespace casino {
namespace {

constexpr std::string_view kLayout = "finishbuydialog/MainScene";
constexpr double kLightTurnSeconds = 5;
constexpr double kPauseAfterFlight = 0.3;
constexpr double kCloseSeconds = 0.4;

}

FinishBuyDialog::FinishBuyDialog(Coins coins, std::optional<HolidayGift> gift, Callback<> afterGift)
    : coins_(coins), gift_(gift), session_(User::getInstance().session), afterGift_(std::move(afterGift)) {}

void FinishBuyDialog::init() {
    handedToGift_ = gift_ && openGiftDialog();
    if (handedToGift_) return;
    if (!hasLayout(kLayout)) return quor::downloadZip("finishbuydialog", "res/finishbuydialog");

    if (gift_) coins_ += gift_->coins;
    LayoutNode::init(kLayout);
    legal = true;
    // From the answer on, also while the dialog waits for its scene.
    if (session_ == User::getInstance().session) unpaid_.hold(coins_);
}

bool FinishBuyDialog::openGiftDialog() {
    const ActivityCenterControl& activities = ActivityCenterControl::getInstance();
    // The pick reveals one of its three rates; any other bonus is paid by the plain panel.
    if (activities.isShowHalloween() && HalloweenGiftDialog::canPick(*gift_))
        create<HalloweenGiftDialog>(*gift_, coins_, afterGift_.take())->show();
    else if (activities.isShowChristmasStorePuchaseGift() && ChristmasPuchaseGiftDialog::canPick(*gift_))
        create<ChristmasPuchaseGiftDialog>(*gift_, coins_, afterGift_.take())->show();
    else
        return false;
    return true;
}

void FinishBuyDialog::loadControls() {
    setName("FinishBuyDialog");
    root = control("di");
    setText("coins", FONTS::formatFull(coins_));
    onClick("collectBtn", [this] { collect(); });
    onBack([this] { collect(); });

    const Ref<Node> light = control("guang");
    light->setZOrder(-1);
    light->setBlend(Blend::Additive);
    light->run(act::forever(act::rotateBy(kLightTurnSeconds, 360)));
}

void FinishBuyDialog::show() {
    addToScene(kFrontZ);
    quor::popWin(root, {.time = 0.22});
    showMask(0.2);
    if (LuckyCodeControl& luckyCodes = LuckyCodeControl::getInstance(); luckyCodes.isReady())
        luckyCodes.onBuyFinishShow(*root);
    if (StampMeControl& punchCard = StampMeControl::getInstance(); punchCard.isOpen) punchCard.onBuyFinishShow(*root);
}

Coins FinishBuyDialog::takeUnpaidCoins() {
    // The balance of a later login or machine entry holds them already.
    collected_ = true;
    return unpaid_.take();
}

void FinishBuyDialog::collect() {
    if (collected_) return;
    const auto button = control<Control>("collectBtn");
    button->setEnabled(false);
    after(quor::flyCoinsOnButton(button, takeUnpaidCoins()) + kPauseAfterFlight, [this] { hide(); });
}

void FinishBuyDialog::hide() {
    if (!beginHiding()) return;
    quor::popExitWin(root);
    hideMask(kCloseSeconds);
    after(kCloseSeconds, [this] {
        // Taken first, so that leaving the scene here does not send it on a second time.
        const Callback<> next = callback_.take();
        removeFromParent();
        next();
    });
}

void FinishBuyDialog::onExit() {
    // The scene may change under the dialog, as it does after a lost connection, also while its coins fly. What was
    // to follow it (a full punch card among others) then opens on the next scene, unless a login has come since, whose
    // balance holds it all.
    const bool sameSession = session_ == User::getInstance().session;
    if (const Coins unpaid = takeUnpaidCoins()) User::getInstance().addCoins(unpaid);
    if (sameSession && callback_) quor::laterCall(0, callback_.take());
}

}
