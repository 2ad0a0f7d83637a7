#pragma once

#include "UI/Store/PackRowsDialog.h"

namespace casino {

class RewardSlot;

/// The second store: pack rows, a row of free coins, the VIP strip and the month card.
class NewStoreDialog final : public PackRowsDialog {
public:
    explicit NewStoreDialog(std::string_view fromWhickClick = {});

    /// In this store's own typeface.
    static void writeInGiacomo(Ref<Label> label, std::string_view text);

private:
    void loadControls() override;
    void open() override;
    DisplayType getDisplayType(int slot, int displayIndex) const override;
    void onVideoOver() override;
    void onNextVideo() override;
    bool acceptsPress(const Slot& slot) const override;
    void onSlotTapped(const Slot& slot) override;
    double playClosing() override;
    void onClosedByPlayer(double closingSeconds) override;

    void loadData();
    void showViewByType(const Slot& slot);
    void addLoyaltyIcons();
    void showVipView();
    void showMonthCardView();
    void showTitle();
    void showBuyOneTitle();
    void enterAnimation();
    void doRatioNodeAction();

    Ref<RewardSlot> videoItem_;
};

}
