#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// The tournament's dialog: the notice that a tournament has ended, or the prize of a finished one.
class TourLayoutDialog final : public LayoutNode {
public:
    struct Data {
        /// The end notice; else the prize result.
        bool wellDone = false;
        std::string txt;
        std::string note;
        Coins coins = 0;
        /// Runs as the dialog goes, whichever button closes it.
        Callback<> event;
    };

    TourLayoutDialog();

    /// Only over a running scene.
    void show(Data data);

private:
    void loadControls() override;
};

}
