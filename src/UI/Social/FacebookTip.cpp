/*
 * Shows one popup layout in two variants: the kind given at construction picks the layer that
 * loadControls reveals and the text that show adds to it.
 */
#include "UI/Social/FacebookTip.h"

#include "UI/Screen.h"
#include "plugins/Facebook.h"

namespace casino {
namespace {

constexpr int kFont = 12;

void addMessage(Ref<Node> layer, std::string_view text) {
    const Ref<Label> label = FONTS::addLabel(layer, {.position = {287, 170}}, kFont, text, 24);
    label->setAlignment(TextAlign::Center);
    label->setLineHeight(40);
    label->setMaxLineWidth(530);
}

}

FacebookTip::FacebookTip(Kind kind) : LayoutNode("facebook/tip/facebookTip.csb"), kind_(kind) {}

void FacebookTip::loadControls() {
    root = control("tuo");
    setShown("tipLayer", kind_ == Kind::Account);
    setShown("logoutLayer", kind_ == Kind::Logout);
    for (const char* button : {"ok", "cancel", "close"})
        onClick(button, [this] { hide(); });
    // The session ends before the popup starts to hide; the other three buttons hide it and change
    // nothing else.
    onClick("logout", [this] {
        Facebook::getInstance().logout();
        hide();
    });
}

// The labels are created here rather than in loadControls because the greeting needs the player's
// name, which the constructor does not get. For the logout kind the name is ignored.
void FacebookTip::show(std::string_view playerName) {
    if (kind_ == Kind::Account) {
        const Ref<Node> layer = control("tipLayer");
        FONTS::addLabel(layer, {.position = {287, 298}}, kFont, fmt::format("Hi, {}!", playerName), 42)
            ->setColor({255, 245, 116});
        addMessage(layer, "We will automatically use account information from your highest level account.");
    } else {
        addMessage(control("logoutLayer"),
                   "You'll miss out on FREE gifts and\nhigh rollin' good times with your friends!");
    }
    showMask(0);
    runTimeLine(0, 15);
    addToScene();
}

}
