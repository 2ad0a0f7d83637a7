#pragma once

#include "Controllers/Footer/Bonuses.h"
#include "UI/common/LayoutNode.h"

namespace casino {

class LobbyFooterControl;
class MegaBonusBox;

/// Three gift boxes. Whichever the player picks holds the server's multiple.
class MegaBonusDialog final : public LayoutNode {
public:
    MegaBonusDialog(LobbyFooterControl& control, int multiple);

    void show();
    void hide() override;

private:
    void showLight();
    void chooseBox(int picked);

    LobbyFooterControl& ctl_;
    int multiple_;
    List<Ref<MegaBonusBox>> boxes_;
    Ref<Node> note_;
};

/// Shows how an extra mega bonus is made up, and lets the player collect it.
class MegaBonusSubmitDialog final : public LayoutNode {
public:
    MegaBonusSubmitDialog(LobbyFooterControl& control, const ExtraMegaBonus& bonus);

    void show();

private:
    void loadControls() override;
    void addFigures();
    void collect();

    LobbyFooterControl& ctl_;
    ExtraMegaBonus data_;
};

}
