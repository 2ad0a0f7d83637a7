#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// Asks the player to like the fan page, for a bonus.
class FacebookLikeDialog : public LayoutNode {
public:
    FacebookLikeDialog();

    static bool hasRes();
    /// The bonus that this dialog pays.
    static Coins systemtools_likebonus(Coins balance);
    /// The bonus by the balance alone, without any edition's exception.
    static Coins bonusForBalance(Coins balance);

    void show();
    void hide() override;

private:
    void loadControls() override;
    void like();
};

}
