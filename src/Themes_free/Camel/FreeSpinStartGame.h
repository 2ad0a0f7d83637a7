#pragma once

#include "UI/common/LayoutNode.h"

namespace casino::camel {

class ThemeCamel;

/// The values are the server's.
enum class Choice { FreeSpins = 1, Respin };

/// The choice between ten free spins and a cash respin.
class FreeSpinStartGame final : public LayoutNode {
public:
    /// `data` is the result or the entry reply that announced the game. On entry there is no callback.
    FreeSpinStartGame(ThemeCamel& owner, Callback<> goOn, bool super, Value announcement);

    void show();

private:
    void loadControls() override;
    void initEvent();
    void onSelectResult(Choice choice);
    void handleFreeSpin();
    void handleRespin();
    void leave(Choice choice);

    Ref<ThemeCamel> theme;
    Callback<> callback;
    bool isSuper;
    Value data;
    Ref<Node> startNode;
    bool isSelect = false;
};

}
