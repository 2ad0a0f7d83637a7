#include "UI/common/CollectCoinsDialog.h"

#include "Model/User.h"
#include "UI/Screen.h"

namespace casino {
namespace {

constexpr double kPauseAfterFlight = 0.3;

}

void CollectCoinsDialog::show() {
    if (paid_ == Paid::ByServer) unpaid_.hold(reward_);
    showMask(0.25);
    runTimeLine(0, 15);
    addToScene();
}

void CollectCoinsDialog::collectAt(std::string_view button, Vec2 offset) {
    const auto collect = [this, offset, widget = control<Control>(button)] { addReward(*widget, offset); };
    onClick(button, collect);
    onBack(collect);
}

void CollectCoinsDialog::addReward(Control& button, Vec2 offset) {
    if (std::exchange(isRewarded_, true)) return;
    button.setTouchEnabled(false);
    const Coins reward = paid_ == Paid::ByServer ? unpaid_.take() : reward_;
    const double flight = quor::flyCoinsFrom(button.worldPosition() + offset, quor::scene(), reward);
    after(flight + kPauseAfterFlight, [this] { hide(); });
}

void CollectCoinsDialog::onExit() {
    // The scene may change under the dialog; what the server has paid is the player's all the same, unless a login or
    // a machine's entry has brought a balance that holds it.
    if (const Coins unpaid = unpaid_.take()) User::getInstance().addCoins(unpaid);
    LayoutNode::onExit();
}

}
