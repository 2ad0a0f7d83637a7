#pragma once

#include "Model/Theme/FreeSpinTypes.h"
#include "UI/common/LayoutNode.h"

namespace casino {

class ThemeControl;

/// The free-spin screens of a machine that describes them in a `FreeSpinConfig`. One is made for each screen shown.
class BaseFreespinDialog : public LayoutNode {
public:
    BaseFreespinDialog(ThemeControl& control, FreeSpinConfig config);

    /// `ended` runs when the screen has closed, just before its `end_event`.
    void showStart(const FreeSpinScreen& screen, Callback<> ended = {});
    void showMore(const FreeSpinScreen& screen, Callback<> ended = {});
    void showCollect(const FreeSpinScreen& screen, Callback<> ended = {});
    void showGameCollect(const FreeSpinScreen& screen, Callback<> ended = {});
};

}
