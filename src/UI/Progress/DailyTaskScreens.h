#pragma once

#include "Controllers/Progress/DailyTaskControl.h"
#include "UI/common/LayoutNode.h"

#include <deque>

namespace platform {
class Label;
class ScrollView;
}

namespace casino {

/// The layout files of the screens, in their normal or their Christmas set.
struct DailyTaskLayouts {
    std::string LAYOUT_ICON = "dailyTask/dailyTask";
    std::string LAYOUT_DETAIL = "dailyTask/taskDetails";
    std::string LAYOUT_ITEM = "dailyTask/item";
    std::string LAYOUT_ITEM_CHRISTMAS = {};
    std::string LAYOUT_COMPLETE = "dailyTask/taskComplete";
    std::string LAYOUT_COMPLETE_NEW = "newtaskui/taskComplete";

    static DailyTaskLayouts& current();
};

/// The lobby's task icon with the day's progress. A tap opens the task list.
class DailyTaskIcon final : public LayoutNode {
public:
    DailyTaskIcon();

    /// Switches every screen to the Christmas set.
    static void setResFilePath();

    void show();
    void updateView();
    void removeShareBtn();

private:
    void loadControls() override;
    void addLayoutNodeEventListener() override {}
    void addShareBtn();

    Ref<Label> count_;
    Ref<Node> shareBtn_;
};

/// The day's tasks, their reward and the overall bar.
class DailyTaskDetailUI final : public LayoutNode {
public:
    static constexpr double kRowHeight = 55;
    static constexpr Size kViewport{520, 166};

    DailyTaskDetailUI();

    void show();
    void hide() override;
    void refreshView();
    void removeShareBtn();
    /// The up arrow (-1) or the down arrow (+1).
    void pressArrow(int direction);

private:
    void loadControls() override;
    void buildList();
    void fillRows();
    void fillRow(Node& row, const DailyTaskControl::Task& task);
    void followDrag();
    void fillBar();
    void followShare();
    double scrollRange() const;

    Ref<ScrollView> list_;
    Ref<Node> shareBtn_;
    std::int64_t openedAt_ = 0;
    bool complete_ = false;
};

/// What both completion panels share: a queue of finished tasks, shown one card at a time, and then the reward.
class DailyTaskCompletePanel : public LayoutNode {
public:
    static constexpr int kDepth = 50;
    static constexpr double kSwipe = 25;

    explicit DailyTaskCompletePanel(std::string_view layout) : LayoutNode(layout) {}

    /// Appends the records and starts the next card unless one runs.
    void show(const std::vector<DailyTaskControl::Completion>& records);

protected:
    void addLayoutNodeEventListener() override;
    void loadControls() override;
    virtual void showCard(const DailyTaskControl::Completion& record) = 0;
    virtual void onQueueEmpty() = 0;
    /// A swipe of the running card, which may skip it.
    virtual void onSwipe(Vec2 from, Vec2 to) = 0;
    void next();
    static std::string taskPicture(int iconId, int kind);

    std::deque<DailyTaskControl::Completion> data;
    bool bAction = false;
    bool bMove = false;
    bool bTouch = true;
    Ref<TouchListener> touches_;
};

/// The older panel, at the top of the window.
class DailyTaskCompleteUI final : public DailyTaskCompletePanel {
public:
    DailyTaskCompleteUI();

private:
    void loadControls() override;
    void showCard(const DailyTaskControl::Completion& record) override;
    void onQueueEmpty() override;
    void onSwipe(Vec2 from, Vec2 to) override;
    void showReward();

    Vec2 waiting_;
};

/// The newer panel, which slides in from the right.
class DailyTaskCompleteNew final : public DailyTaskCompletePanel {
public:
    DailyTaskCompleteNew();

private:
    void loadControls() override;
    void showCard(const DailyTaskControl::Completion& record) override;
    void onQueueEmpty() override;
    void onSwipe(Vec2 from, Vec2 to) override;
    void showReward(bool doubled);
    void slideOutAndGo(double delay, double time);
    double width() const;

    Vec2 waiting_;
    bool ending_ = false;
};

/// Asks the player's friends for help with one task.
class DailyTaskFBKShare final : public LayoutNode {
public:
    DailyTaskFBKShare();

    void showAction();
    void hideAction();

private:
    void loadControls() override;
    void chaseArrows();

    int litArrows_ = 0;
};

}
