/*
 * Puts a ranking with tabs and time points behind the LeaderboardScreen interface; showTab leads
 * through showTimePoints and selectTimePoint to loadPlayers, which fills the list.
 */
#pragma once

#include "UI/Social/NewLeaderboardDialog.h"

namespace platform {
class Label;
class ScrollView;
}

namespace casino {

/// The older leaderboard, which serves while the newer one's pack is missing.
class LeaderboardDialog final : public LeaderboardScreen {
public:
    static constexpr double kRowHeight = 45;
    static constexpr Size kListSize = {500, 221};
    static constexpr int kLeastRows = 4;

    LeaderboardDialog();

    void show() override;
    void hide() override;
    void showTab(int tab) override;
    void showTime(int minutes) override;
    void showTimePoints() override;
    void selectTimePoint(int position);
    void loadPlayers();

    /// The time label's text.
    static std::string updatedText(int minutes);

private:
    void loadControls() override;
    void bindTabs();
    void addRow(Node& content, const Value& player, int place, int rows);
    void updateMySelfView(int rank, double score);

    // Null until the first loadPlayers, then kept and only emptied and refilled, so code that may
    // run earlier has to check it.
    Ref<ScrollView> list_;
    Ref<Node> timePoints_;
    Ref<Label> timeLabel_;
};

}
