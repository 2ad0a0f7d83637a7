#pragma once

#include "UI/common/LayoutNode.h"

namespace platform {
class SliderBar;
class TableView;
}

namespace casino {

/// What the leaderboard controller asks of its dialog.
class LeaderboardScreen : public LayoutNode {
public:
    using LayoutNode::LayoutNode;

    virtual void show() = 0;
    virtual void showTab(int tab) = 0;
    virtual void showTime(int minutes) = 0;
    virtual void showTimePoints() = 0;

    int index = 1;
    int timePoint = -1;
};

/// The coin, diamond and win rankings, with their periods and the player's own place.
class NewLeaderboardDialog final : public LeaderboardScreen {
public:
    static constexpr int kMostRows = 100;
    static constexpr double kRowHeight = 42;
    static constexpr Size kTableSize = {360, 216};

    NewLeaderboardDialog();

    void show() override;
    void hide() override;
    void showTab(int tab) override;
    void showTime(int minutes) override;
    void showTimePoints() override;
    void selectTimePoint(int position, bool force);
    void loadPlayers();
    void updateMySelfView(int rank, double score);

    /// The rank as the own row writes it, and the scale of that text.
    struct RankText {
        std::string text;
        double scale;
    };
    static RankText ownRankText(int rank);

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
