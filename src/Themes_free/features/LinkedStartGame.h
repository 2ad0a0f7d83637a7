#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

class LinkedCashFamily;

/// The values are the server's.
enum class LinkedChoice { FreeSpins = 1, Respin };

/// The choice between ten free spins and a cash respin.
class LinkedStartGame final : public LayoutNode {
public:
    /// `data` is the result or the entry reply that announced the game. On entry there is no callback.
    LinkedStartGame(LinkedCashFamily& owner, Callback<> goOn, bool super, Value announcement);

    void show();

private:
    void loadControls() override;
    void initEvent();
    void onSelectResult(LinkedChoice choice);
    void handleFreeSpin();
    void handleRespin();
    void leave(LinkedChoice choice);

    Ref<LinkedCashFamily> theme;
    Callback<> callback;
    bool isSuper;
    Value data;
    Ref<Node> startNode;
    bool isSelect = false;
};

}
