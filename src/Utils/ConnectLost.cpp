/*
 * Keeps one connection-lost dialog and follows the socket: an error or a close shows it, an opened
 * socket or a message lets go of it.
 */
#include "Utils/ConnectLost.h"

#include "Controllers/Analytics/AddLogControl.h"
#include "UI/Dialog/ConnectLostDialog.h"
#include "Utils/Timers.h"
#include "engine/Engine.h"

namespace casino {
namespace {

constexpr double kRetryDelay = 0.5;
/// Above the guide, whose shade would keep every tap from the only way back into the game.
constexpr int kZ = 3000;

void showOnTop(ConnectLostDialog& dialog) {
    dialog.show();
    dialog.setZOrder(kZ);
}

}

void ConnectLost::show() {
    // A repeated loss raises the dialog already held and adds no log entry.
    if (dialog_) return showOnTop(*dialog_);
    // Comes back here after half a second, as often as it takes for a scene to run.
    if (!engine().runningScene())
        return TimerCallFunc::getInstance().addCallFunc("show", call([this] { show(); }), kRetryDelay, *this);

    const auto dialog = create<ConnectLostDialog>();
    dialog_ = dialog;
    showOnTop(*dialog);
    AddLogControl::getInstance().addLog(LogTarget::Mixpanel, "10ERROR");
}

void ConnectLost::onStateChange(MessageType code) {
    if (code == MessageType::socket_open || code == MessageType::socket_message)
        dialog_.reset();
    else if (code == MessageType::socket_error || code == MessageType::socket_close)
        show();
}

}
