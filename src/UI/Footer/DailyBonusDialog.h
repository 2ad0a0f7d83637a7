#pragma once

#include "Controllers/Footer/Bonuses.h"
#include "UI/common/LayoutNode.h"

namespace casino {

class LobbyFooterControl;

/// The day's bonus. It pumps the lobby's pop-ups when it closes.
// TODO(lobby footer): neither look is built yet, and no daily bonus is ever due.
class DailyBonusDialog : public LayoutNode {
public:
    enum class Look { Classic, Wheel };

    static Owned<DailyBonusDialog> make(Look look, LobbyFooterControl& footer, const DailyBonus& bonus) {
        return create<DailyBonusDialog>();
    }
    virtual void show() {}
};

/// The streak of seven days, shown with the classic dialog.
// TODO(lobby footer): not built yet.
class DailyBonusProcess : public LayoutNode {
public:
    DailyBonusProcess(LobbyFooterControl& footer, const DailyBonus& bonus) {}
};

}
