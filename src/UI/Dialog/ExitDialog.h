#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// Asks whether to quit the app. The lobby's back key opens and closes it.
class ExitDialog final : public LayoutNode {
public:
    ExitDialog() : LayoutNode("exit/exit") {}

    static ExitDialog& getInstance();
    /// Forgets the instance, so that the next back key builds a new one.
    static void destroy();

    /// Opens or closes the dialog; ignored while it is doing either.
    void onBackSpace();
    void show();
    void hide() override;

private:
    enum class Status { Created, Opening, Open, Closing };

    void loadControls() override;

    Status status_ = Status::Created;
};

}
