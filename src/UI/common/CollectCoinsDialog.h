#pragma once

#include "Model/Numbers.h"
#include "UI/common/LayoutNode.h"

namespace casino {

/// The base of dialogs that show a reward and pay it, once, at a button or the back key.
class CollectCoinsDialog : public LayoutNode {
public:
    void show();
    void hide() override { closeByTimeLine(30, 40); }

protected:
    CollectCoinsDialog(std::string_view layoutPath, Coins reward) : LayoutNode(layoutPath), reward_(reward) {}

    /// The coins fly from that far off the button.
    void collectAt(std::string_view button, Vec2 offset);

    Coins reward_;

private:
    void addReward(Control& button, Vec2 offset);

    bool isRewarded_ = false;
};

}
