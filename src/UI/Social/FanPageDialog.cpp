/*
 * Pops up a panel whose pulsing button opens the given address and closes the panel, while the
 * close button and the back key just close it.
 */
#include "UI/Social/FanPageDialog.h"

#include "UI/Screen.h"

namespace casino {
namespace {

constexpr std::string_view kLayout = "fanpage/fanpage.csb";

}

FanPageDialog::FanPageDialog(std::string url) : LayoutNode(kLayout), url_(std::move(url)) {}

void FanPageDialog::loadControls() {
    root = control("root");
    const auto open = control("bt_1");
    open->run(act::forever(act::scaleTo(0.2, 1.1), act::scaleTo(0.5, 1), act::delay(1)));
    onClick("bt_1", [this] {
        quor::openLink(url_);
        hide();
    });
    onClick("bt_close", [this] { hide(); });
    onBack([this] {
        quor::playMusic("game2");
        hide();
    });
}

void FanPageDialog::show() {
    // The panel's layout carries the tablet's vertical margin already.
    setPosition(quor::resSize.center());
    addToScene();
    quor::popWin(root, {.time = 0.22});
}

void FanPageDialog::hide() {
    if (!beginHiding()) return;
    // Removal waits for the exit animation's length; the qualified call reaches the base method
    // instead of re-entering this override.
    after(quor::popExitWin(root), [this] { LayoutNode::hide(); });
}

}
