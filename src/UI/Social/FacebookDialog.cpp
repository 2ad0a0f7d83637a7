/*
 * Prompts the player to connect: the collect button hides the prompt and starts the login, while
 * the close button and the back key just hide it.
 */
#include "UI/Social/FacebookDialog.h"

#include "UI/Screen.h"
#include "plugins/Facebook.h"

namespace casino {

FacebookDialog::FacebookDialog(Callback<> onClosed) : LayoutNode("facebook/facebookDialog.csb") {
    event = std::move(onClosed);
}

void FacebookDialog::loadControls() {
    root = control("tuo");
    const Ref<Node> row = root->add<Node>({.position = {280, 250}});
    const Ref<Label> amount = FONTS::addLabel(row, {.scale = 0.58}, 5, "100,000");
    constexpr double kOverlap = 24;
    // Half the figure's width less the overlap: a width of 200 gives 76, so each picture reaches
    // 24 units into the figure from its side.
    const double edge = quor::getFntWidth(amount) / 2 - kOverlap;
    row->add<Sprite>({.anchor = anchors::right, .position = {-edge, 0}}, "facebook/get.png");
    row->add<Sprite>({.anchor = anchors::left, .position = {edge, 0}}, "facebook/coins.png");

    onClick("collect", [this] {
        hide();
        Facebook::getInstance().login();
    });
    onClick("close", [this] { hide(); });
    onBack([this] { hide(); });
}

void FacebookDialog::show() {
    showMask(0);
    runTimeLine(0, 20);
    addToScene();
}

void FacebookDialog::hide() {
    // Button and back key can both arrive while the prompt closes; the first one wins.
    if (!beginHiding()) return;
    runTimeLine(25, 35);
    after(0.2, [this] { LayoutNode::hide(); });
}

}
