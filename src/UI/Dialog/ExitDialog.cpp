/*
 * Keeps a single exit dialog and steers it by its status, from Created through Opening and Open to
 * Closing. The instance holder owns it only until show has put it into a scene.
 */
#include "UI/Dialog/ExitDialog.h"

#include "Controllers/Login/LoginControl.h"
#include "UI/Screen.h"

namespace casino {
namespace {

struct Instance : Singleton<Instance> {
    Ref<ExitDialog> dialog;
    /// Keeps the dialog until its scene does.
    Owned<ExitDialog> unshown;
};

}

ExitDialog& ExitDialog::getInstance() {
    Instance& instance = Instance::getInstance();
    if (!instance.dialog) {
        instance.unshown = create<ExitDialog>();
        instance.dialog = instance.unshown;
    }
    return *instance.dialog;
}

void ExitDialog::destroy() {
    Instance::getInstance().dialog.reset();
    Instance::getInstance().unshown.reset();
}

void ExitDialog::loadControls() {
    onRelease("tuo/yes", [] { LoginControl::getInstance().exitGame(); });
    onRelease("tuo/no", [this] { hide(); });
}

void ExitDialog::onBackSpace() {
    if (status_ == Status::Created)
        show();
    else if (status_ == Status::Open)
        hide();
}

void ExitDialog::show() {
    status_ = Status::Opening;
    setVisible(false);
    addToScene(kFrontZ);
    // Only after addToScene does the scene hold the dialog; letting go earlier would leave it
    // without an owner.
    Instance::getInstance().unshown.reset();
    after(0.1, [this] {
        setVisible(true);
        after(runTimeLine(0, 20), [this] {
            // The no button can close the dialog during its opening frames, and this late callback
            // must not turn Closing back into Open.
            if (status_ == Status::Opening) status_ = Status::Open;
        });
    });
}

void ExitDialog::hide() {
    if (!beginHiding()) return;
    // Nothing here leaves this status, so opening again takes a new instance.
    status_ = Status::Closing;
    runTimeLine(25, 40);
    after(0.5, [this] { removeFromParent(); });
}

}
