#pragma once

#include "Controllers/Footer/Bonuses.h"
#include "UI/common/LayoutNode.h"

namespace platform {
class Label;
}

namespace casino {

class LobbyFooterControl;

/// Counts up the parts of the daily bonus and pays it, doubled if the player watches a video.
class DailyBonusSettleDialog final : public LayoutNode {
public:
    /// The version is that of the wheel's art.
    DailyBonusSettleDialog(LobbyFooterControl& footer, DailyBonus bonus, int versionCode);

    static void preload();

    void show();
    /// Only its buttons close the page.
    void hide() override {}

private:
    struct Row {
        Ref<Label> label;
        Coins amount;
        double lightScale;
    };

    void loadControls() override;
    void arrangeButtons();
    void makeLights();
    void showStreak();
    void initEvents();
    void lightRow(const Row& row);
    void updateCoinsOneByOne(int row);
    /// Shows the full amounts, and turns both buttons off.
    void finishCounting();
    void collect();
    void doubleByVideo();
    void onVideoReward(std::uint64_t videoCollect);
    void closeLater();

    LobbyFooterControl& ctl_;
    DailyBonus data_;
    int versionCode_;
    bool isSeasonal_;
    List<Row> lightConfigList_;
    Ref<Control> collectBtn_;
    Ref<Control> doubleBtn_;
    Ref<Node> dayLight_;
    Ref<Node> amountLight_;
    bool askedToDouble_ = false;
    /// Where the collect that went with the video stands in the server's order, as the page pays it later.
    std::uint64_t collectMark_ = 0;
    Coins paid_ = 0;
};

}
