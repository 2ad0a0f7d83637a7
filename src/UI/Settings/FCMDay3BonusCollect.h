#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

struct Day3Bonus {
    /// What is paid: `recv_coins` times `ratio`.
    Coins bonus = 0;
    int ratio = 1;
    Coins recv_coins = 0;
    int vipLv = 1;
};

/// Pays the bonus of the day-3 push message. Every way out collects it, once.
class FCMDay3BonusCollect final : public LayoutNode {
public:
    /// The callback comes as the dialog begins to close.
    explicit FCMDay3BonusCollect(Day3Bonus data, Callback<> callback = {});

    static bool hasRes();

    void show();
    void hide() override;

private:
    void init() override;
    void loadControls() override;
    void collect();

    Day3Bonus data_;
    Callback<> callback_;
    bool collected_ = false;
};

}
