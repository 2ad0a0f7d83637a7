/*
 * Declares the list cell for a machine or a placeholder, which keeps its lock state and download
 * indicator between calls.
 */
#pragma once

#include "Controllers/Lobby/ThemeRecord.h"
#include "UI/Vip/VIPRoomCell.h"

namespace platform {
class Label;
class Sprite;
}

namespace casino {

/// A machine of the VIP room or, without a record, the promise of one.
class VIPRoomCellView final : public VIPRoomCell {
public:
    VIPRoomCellView(int index, std::optional<ThemeRecord> record);

    std::optional<int> getThemeId() const override;
    void onTouch() override;
    void startDownload() override;
    void refreshDownload(int percent) override;
    void removeDownload() override;

private:
    void loadControls() override;
    void showMachine(const ThemeRecord& record);
    void showOpenView();
    void showLockView();
    void refreshIconPic(Ref<Sprite> logo, int themeId);
    void flashLock();

    // Place in the row, from 1; also the badge level when there is no record.
    int index_;
    std::optional<ThemeRecord> record_;
    // Stays false without a record.
    bool isOpen_ = false;
    Ref<Node> indicator_;
    Ref<Label> percent_;
};

}
