#pragma once

#include "UI/Vip/VipCardDialog.h"

namespace platform {
class ScrollView;
}

namespace casino {

/// The benefits page of the VIP card: a row for each tier, and the benefits in columns on three pages.
class VipRewardsDetail final : public VipCardScreen {
public:
    VipRewardsDetail();

    void changePage(int page);

private:
    void loadControls() override;
    void buildTable();
    Ref<Node> addRow(int level);
    void followScroll();
    void onSwipe(Vec2 travel);
    void showDots();
    void showColumn(int column);
    void showTip(int column);

    int page_ = 1;
    Ref<ScrollView> table_;
    List<Ref<Node>> rows_;
};

}
