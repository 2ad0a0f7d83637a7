/*
 * Offers an app update in a panel that pops in. tryCreate() checks for the layout before building,
 * so callers must handle an empty result; then show() attaches the dialog, and either button
 * closes it, the update button after opening the store link.
 */
#include "UI/Dialog/UpdateVersionDialog.h"

#include "Edition.h"
#include "UI/Screen.h"
#include "shell/Device.h"

namespace casino {
namespace {

constexpr std::string_view kLayout = "theme_lobbyPromotion/Node";

}

UpdateVersionDialog::UpdateVersionDialog() : LayoutNode(kLayout) {}

Owned<UpdateVersionDialog> UpdateVersionDialog::tryCreate() {
    return hasLayout(kLayout) ? create<UpdateVersionDialog>() : nullptr;
}

void UpdateVersionDialog::loadControls() {
    node->place({.position = quor::layoutCenter(), .scale = kLargeArtScale});
    root = control("Panel");
    onClick("btn_close", [this] { hide(); });
    onClick("btn_update", [this] {
        device().openUrl(edition().updatePromotion.storeLink);
        hide();
    });
}

void UpdateVersionDialog::show(Ref<Node> parent) {
    if (parent) parent->addChild(this);
    popIn({.time = 0.22});
}

}
