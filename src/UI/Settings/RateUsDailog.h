#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// The older rate-us box. "Yes" opens the store page and leaves the box up.
class RateUsDailog final : public LayoutNode {
public:
    /// The callback comes once the box is gone.
    explicit RateUsDailog(Callback<> callback = {}) : LayoutNode("rateus/rateus"), callback_(std::move(callback)) {}

    void show();
    void hide() override;

private:
    void loadControls() override;

    Callback<> callback_;
};

}
