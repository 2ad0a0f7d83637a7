#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// Announces an open-to-all programme after a level-up.
class OpenOTADialog final : public LayoutNode {
public:
    /// Programme 1 or 2.
    explicit OpenOTADialog(int programme);

    /// Whether the edition has the promotion and its pack has come.
    static bool isDLD();
    int programme() const { return programme_; }

    /// Called as the dialog begins to close.
    void setCallback(Callback<> callback) { callback_ = std::move(callback); }
    void show();
    void hide() override;

private:
    void init() override;
    void loadControls() override;
    void go();

    int programme_;
    Callback<> callback_;
};

}
