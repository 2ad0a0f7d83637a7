#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// The older VIP box: status, benefits and how to earn points, for five tiers. Higher levels show as the fifth.
class VIPDialog final : public LayoutNode {
public:
    VIPDialog(int level, int points) : LayoutNode("vip/vip"), level_(level), points_(points) {}

    void show();
    void hide() override;
    /// Tabs count from 1.
    void showTab(int index);

private:
    void loadControls() override;
    void fillStatus(Node& panel) const;
    void fillBenefits(Node& panel) const;
    int tier() const;
    /// How far along the track of all tiers the player is, from 0 to 1.
    double progress() const;

    int level_;
    int points_;
};

}
