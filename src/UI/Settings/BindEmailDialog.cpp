/*
 * Sends the e-mail address the player typed and, once it is accepted, turns the dialog from its
 * input panel to its collect panel. The address travels from the field to strEmail_ when the
 * keyboard leaves, and from there to BindEmailControl in send(). The reward is held in unpaid_
 * from that acceptance until collect() or onExit() takes it.
 */
#include "UI/Settings/BindEmailDialog.h"

#include "Controllers/Settings/BindEmailControl.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "Utils/Nodes.h"

namespace casino {
namespace {

constexpr Color kPlaceholderColor{112, 119, 139};
constexpr double kUnitGap = 5;

}

void BindEmailDialog::loadControls() {
    const std::string reward = FONTS::formatFull(BindEmailControl::getRewardCoin());
    const auto amount = control<Label>("panel_input/label_coins");
    amount->setText(reward);
    // Measured after setText, since the picture stands behind the number: a label at x 100 with a
    // text 80 wide puts it at 185.
    control("img_free")->setX(amount->x() + kUnitGap + quor::getFntWidth(amount));
    setText("panel_collect/label_coins", reward);
    setShown("panel_collect", false);

    const auto field = control<TextField>("text_input");
    field->setPlaceholder("input your email!");
    field->setPlaceholderColor(kPlaceholderColor);
    field->onEdit(call([this, field](TextField::Event edit) {
        if (edit == TextField::Event::Detached) strEmail_ = field->text();
    }));

    onClick("btn_send", [this] { send(); });
    onClick("btn_collect", [this] { collect(); });
    onClick("btn_close", [this] { hide(); });
    onBack([this] {
        quor::playClickSound();
        hide();
    });
}

void BindEmailDialog::send() {
    if (BindEmailControl::getInstance().bindEmail(strEmail_)) {
        unpaid_.hold(BindEmailControl::getRewardCoin(), User::collectMark());
        return turnToRewardPage();
    }
    // The stored copy is cleared along with the field; otherwise a second send without typing
    // would submit the refused address again.
    strEmail_.clear();
    const auto field = control<TextField>("text_input");
    field->setText("");
    field->setPlaceholder("please input your email correctly!");
}

void BindEmailDialog::turnToRewardPage() {
    // Counts as closing, so that no button answers while the page turns.
    isHiding = true;
    quor::setEnableRecursiveCascading(*root, true);
    // The panels change places in onDone, when the input page has gone, and isHiding is cleared
    // there so that the buttons answer on the returning page.
    hideMask(quor::popExitWin(root, {.removeTarget = this, .onDone = call([this] {
                                                               isHiding = false;
                                                               setShown("panel_input", false);
                                                               setShown("panel_collect", true);
                                                               popIn();
                                                           })}));
}

void BindEmailDialog::collect() {
    // Disabled before the flight, so that a second touch cannot start another; the dialog closes
    // when the flight's time is over.
    setTouchable("btn_collect", false);
    after(quor::flyCoinsOnButton(control("btn_collect"), unpaid_.take()), [this] { hide(); });
}

// Closed without collecting, the reward is no longer held: it is the server's, and the next raise shows it.
void BindEmailDialog::onExit() {
    unpaid_.take();
    LayoutNode::onExit();
}

}
