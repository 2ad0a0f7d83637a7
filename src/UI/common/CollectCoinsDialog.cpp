#include "UI/common/CollectCoinsDialog.h"

#include "UI/Screen.h"

namespace casino {
namespace {

constexpr double kPauseAfterFlight = 0.3;

}

void CollectCoinsDialog::show() {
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
    const double flight = quor::flyCoinsFrom(button.worldPosition() + offset, quor::scene(), reward_);
    after(flight + kPauseAfterFlight, [this] { hide(); });
}

}
