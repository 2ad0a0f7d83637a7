#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// The start and result dialog of the egg pick.
class BonusDialog final : public LayoutNode {
public:
    BonusDialog();

    void showStart(Callback<> closed);
    /// Shows the coins, and then what the multiplier makes of them.
    void showResult(Callback<> closed, Coins coins, int multiplier);
    void hide() override;

private:
    void open(Callback<> closed, std::string_view button, int lastFrame);
};

}
