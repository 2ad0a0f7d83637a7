#pragma once

#include "UI/common/LayoutNode.h"

namespace platform {
class ClipStencil;
class Control;
}

namespace casino::vavo_vive {

class ThemeWolfCash;

/// The wild figure of a free reel set's code: 5, 6 and 7 show 50, 100 and 200.
int wildFigure(int code);

/// Two wolves, either of which reveals what the server chose: free spins on a reel set, or a respin.
class WolfFreeGame final : public LayoutNode {
public:
    /// `callback` lets the spin go on.
    WolfFreeGame(ThemeWolfCash& owner, Callback<> goOn);

    void show();

private:
    void loadControls() override;
    void initEvent();
    void onSelectResult(int wolf);
    void playPanelEffects(int panel);
    using LayoutNode::onExit;
    void onExit(int panel);
    Ref<ClipStencil> addClippingNode(NodeArg parent, std::string_view stencil, Vec2 stencilPoint,
                                     std::string_view animation, Vec2 animationPoint);

    Ref<ThemeWolfCash> theme;
    Callback<> callback;
    List<int> retData;
    Ref<Node> selectPanel;
    Ref<Control> leftBT, rightBT;
    List<Ref<Node>> panels;
    Ref<Node> clipNode_select;
    bool isSelect = false;
};

}
