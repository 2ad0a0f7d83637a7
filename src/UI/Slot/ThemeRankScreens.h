#pragma once

#include "Controllers/Slot/ThemeRankControl.h"
#include "UI/common/LayoutNode.h"

namespace platform {
class ScrollView;
class TableView;
class SliderBar;
}

namespace casino {

/// The ranking's preview, which covers a machine while it loads and leads into it.
class ThemeRankUI final : public LayoutNode {
public:
    ThemeRankUI();

    void updateBtnView();
    void updateView();
    bool isTopType() const { return rankType_ == "top"; }
    void hide() override;
    /// "top", "week", "rule" or "spin".
    void onChangeView(std::string_view type);

    std::int64_t createrankuitime = unixTime();

private:
    void loadControls() override;
    void onFirstTouch();
    void switchTo(std::string_view type);
    void setButtons();
    void updateMySelfView();
    void updateRankView();
    void updateTopThree();
    void showSpinner(bool shown);

    std::string rankType_ = "week";
    bool touched_ = false;
    bool switching_ = false;
    bool locked_ = false;
    Ref<TableView> list_;
    Ref<SliderBar> slider_;
    Ref<Node> spinner_;
    List<RankRow> rows_;
};

/// The standings after a cup goal: the won cups fly to the player's row, and the row climbs to its new rank.
class MissionCompleteUI final : public LayoutNode {
public:
    MissionCompleteUI();

    void show();
    void hide() override;
    /// Gives the seconds of the scroll.
    double moveToRank(int from, int to);

private:
    void loadControls() override;
    void showRows(const List<RankRow>& rows);
    void processFlyingCups();
    void showNewStandings();
    void climb();
    bool isNeedMoveing() const;

    Ref<Node> panel_;
    Ref<TableView> list_;
    Ref<Node> effects_;
    List<RankRow> rows_;
    bool complete_ = false;
    bool climbs_ = false;
};

/// The goal of the cup ranking, and a bar of the progress towards it.
class ThemeRankIcon final : public LayoutNode {
public:
    ThemeRankIcon();

    void enableBtn(bool enabled);
    void updateProgress();
    void updateNewProgress();
    void updateGoal(std::string_view goal);
    double getPercent() const { return percent_; }
    /// Where the bar's head may stand, in the world: from an empty bar, where it reaches past the ball's foot, to a
    /// full one. Empty before the icon is laid out.
    Rect headCourse() const;
    /// Gives the duration.
    double setPercent(std::optional<double> percent, double duration = 0.5);

    /// Left out because the machine leaves it no room beside its reels, at any of its sizes.
    bool crowdedOut = false;
    /// In its least form, which it takes only where no larger one finds room: it looks again as room comes free.
    bool leastForm = false;

private:
    void loadControls() override;
    void addLayoutNodeEventListener() override {}

    Ref<Node> bar_;
    Ref<Node> head_;
    Ref<Node> fill_;
    double percent_ = 0;
    bool enabled_ = true;
};

}
