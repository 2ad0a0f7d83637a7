#pragma once

#include "Controllers/Stamps/StampControl.h"
#include "UI/Stamps/StampScreen.h"

namespace platform {
class Label;
class Particles;
}

namespace casino {

/// Counts a label's number towards a target, about 30 steps a second. It ends with the label.
class CoinLabel final : public Node {
public:
    /// Makes the label count; the counter is the label's child.
    static Ref<CoinLabel> attach(Label& label);

    void toNum(Coins target, double duration = 1, bool animate = true);
    /// Writes the number with separators and gives the text.
    std::string setNumber(Coins value);

    double nowValue = 0;
    Coins endValue = 0;

private:
    void init() override;
    void tick(double dt);

    double step_ = 0;
};

/// Coins that rain behind a panel until it goes, in waves of 160.
void coinFall(Node& parent, double delay);

/// Celebrates a full chapter or season and pays its prize.
class StampAward final : public StampScreen {
public:
    explicit StampAward(Callback<> next);

    void show(const StampAwardData& data);
    void hide() override;

    Coins awardPrize = 0;

private:
    void loadControls() override;
    void updateData();
    void collect(Ref<Node> button);
    void onExit() override;
    std::string panelName() const;

    StampAwardData data_;
    /// What the server has paid and the player is yet to collect.
    HeldCoins prize_;
    List<Ref<Particles>> particle_;
    bool collected_ = false;
};

}
