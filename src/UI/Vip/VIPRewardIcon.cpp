/*
 * Shows the ticket count in the room's list and, as long as the control's tip status is 0, a tip
 * in its place. Loading starts the tip and subscribes to ticket updates, which read the count
 * again from the control. The list's hit test also dismisses the tip, and a tap opens the wheel
 * dialog.
 */
#include "UI/Vip/VIPRewardIcon.h"

#include "Controllers/Vip/VIPControl.h"
#include "Event/Event.h"
#include "UI/Screen.h"
#include "UI/Vip/VIPRoomRewardDialog.h"

namespace casino {
namespace {

/// What the tip stands in for while it shows.
constexpr const char* kTicketParts[] = {"count", "ticket"};

}

void showTicketCount(Label& label, int tickets) {
    label.setText(std::to_string(tickets));
    label.setColor(tickets == 0 ? Color{255, 0, 0} : Color::white());
}

VIPRewardIcon::VIPRewardIcon() : VIPRoomCell("vipsystem/icon/icon") {}

void VIPRewardIcon::loadControls() {
    quor::changeAnchor(*control("tip"), std::nullopt, 0);
    setShown("tip", false);
    if (VIPControl& vip = VIPControl::getInstance(); vip.getStatusForTip() == 0) {
        showTip();
        vip.setStatusForTip();
    }
    events::addEventListener(EventNames::NTF_UPDATE_VIP_TICKETS, call([this] { updateView(); }));
    updateView();
}

void VIPRewardIcon::updateView() {
    showTicketCount(*control<Label>("count"), VIPControl::getInstance().getCurVipTicketAndCoins().tickets);
}

void VIPRewardIcon::showTip() {
    for (const char* part : kTicketParts)
        setShown(part, false);
    const Ref<Node> tip = control("tip");
    tip->setScaleY(0.1);
    tip->run(act::sequence(act::delay(0.5), act::show(), act::scaleTo(0.3, 1)));
}

void VIPRewardIcon::hideTip() {
    const Ref<Node> tip = control("tip");
    // A tip that is still invisible returns before the flag is set, so a touch in its first half
    // second doesn't cancel it. Once set, the flag stops later hit tests from starting the fade
    // again while the tip is still visible.
    if (!tip->isVisible() || std::exchange(tipDismissed_, true)) return;
    tip->run(act::sequence(act::fadeOut(0.5), act::hide()));
    for (const char* part : kTicketParts) {
        control(part)->setOpacity(0);
        control(part)->run(act::sequence(act::show(), act::delay(0.3), act::fadeIn(0.5)));
    }
}

bool VIPRewardIcon::isInTouch(const Touch& touch) {
    if (!VIPRoomCell::isInTouch(touch)) return false;
    hideTip();
    return true;
}

void VIPRewardIcon::onTouch() {
    quor::playClickSound();
    create<VIPRoomRewardDialog>()->show();
}

}
