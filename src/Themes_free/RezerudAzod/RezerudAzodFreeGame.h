#pragma once

#include "UI/common/LayoutNode.h"

namespace casino::rezerud_azod {

class ThemeRezerudAzod;

/// Two picks, either of which reveals what the server chose: free spins with a wild level, or a respin.
class RezerudAzodFreeGame final : public LayoutNode {
public:
    /// `callback` lets the spin go on.
    RezerudAzodFreeGame(ThemeRezerudAzod& owner, Callback<> goOn);

    void show();

private:
    void loadControls() override;
    void initEvent();
    void onSelectResult(int pick);
    void playPanelEffects(int panel);
    void leave(int panel);

    Ref<ThemeRezerudAzod> theme;
    Callback<> callback;
    List<int> retData;
    bool isSelect = false;
    Ref<Node> selectPanel;
    List<Ref<Node>> panels;
};

}
