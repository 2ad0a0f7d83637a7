/*
 * Offers a dialog for an e-mail address at spaced levels and sends an entered address that
 * contains an '@' to the server.
 */
#include "Controllers/Settings/BindEmailControl.h"

#include "UI/Settings/BindEmailDialog.h"
#include "Utils/Packs.h"
#include "Utils/Socket.h"

namespace casino {
namespace {

constexpr std::string_view kBindEmail = "bind_email";

}

BindEmailControl::BindEmailControl()
    : Singleton({.command = kBindEmail, .lastLevelKey = "KEY_BINDEMAIL_LAST_LEVEL", .firstLevel = 10, .spacing = 10}) {}

// Without the layout this starts the pack's download and answers false, so a later call can
// succeed.
bool BindEmailControl::isOpen() {
    if (LayoutNode::hasLayout(BindEmailDialog::kLayout)) return true;
    quor::downloadZip("bindemail", "res/bindemail");
    return false;
}

void BindEmailControl::showDialog() {
    create<BindEmailDialog>()->show();
}

bool BindEmailControl::isEnableBindEmail(std::string_view address) {
    return address.find('@') != std::string_view::npos;
}

// True means that the request was sent, not that the server accepted the address.
bool BindEmailControl::bindEmail(std::string_view address) {
    if (!isEnableBindEmail(address)) return false;
    quor::potp().send(kBindEmail, Value::map({{"email", address}}));
    return true;
}

}
