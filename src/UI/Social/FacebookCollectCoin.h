#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// Pays the bonus for liking the fan page.
class FacebookCollectCoin : public LayoutNode {
public:
    explicit FacebookCollectCoin(Coins coins);

    void show();
    void hide() override;

private:
    void loadControls() override;
    void collect();

    Coins coins_;
    bool isCollected_ = false;
};

}
