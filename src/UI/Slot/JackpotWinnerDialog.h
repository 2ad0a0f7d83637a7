#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// A short notice that some player has won a machine's jackpot. Play goes on under it.
class JackpotWinnerDialog final : public LayoutNode {
public:
    JackpotWinnerDialog(int themeId, std::string winner, Coins won);

    void show();
    void hide() override;
    void addLayoutNodeEventListener() override {}

private:
    void loadControls() override;

    int themeId_;
    std::string winner_;
    Coins won_;
};

}
