#pragma once

#include "UI/common/LayoutNode.h"

namespace platform {
class SliderBar;
class TableView;
}

namespace casino {

/// The coin, diamond and win rankings, with their periods and the player's own place.
class NewLeaderboardDialog final : public LayoutNode {
public:
    static constexpr int kMostRows = 100;
    static constexpr double kRowHeight = 42;
    static constexpr Size kTableSize = {360, 216};

    NewLeaderboardDialog();

    void show();
    void hide() override;
    void showTab(int tab);
    void showTime(int minutes);
    void showTimePoints();
    void selectTimePoint(int position, bool force);
    void loadPlayers();
    void updateMySelfView(int rank, double score);

    /// The rank as the own row writes it, and the scale of that text.
    struct RankText {
        std::string text;
        double scale;
    };
    static RankText ownRankText(int rank);

    int index = 1;
    int timePoint = -1;

private:
    void loadControls() override;
    void onExit() override;
    Ref<Node> timePanel(int tab) const;
    void styleRow(Node& cell, int row);
    void showRank(Node& labels, int rank, std::string_view text, double scale);
    void showPicture(Node& holder, const Value& player);
    void bindTabs();
    void syncBar();

    Value players;
    int num = 0;
    double range_ = 0;
    bool bSlider = true;
    bool bTable = true;
    bool locked_ = false;
    Ref<TableView> table_;
    Ref<SliderBar> bar_;
};

}
