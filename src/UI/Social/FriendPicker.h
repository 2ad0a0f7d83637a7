#pragma once

#include "UI/common/LayoutNode.h"

namespace platform {
class SliderBar;
class TableView;
class TextField;
}

namespace casino {

struct FacebookFriend;
class VerticalRoundProgress;

/// What the two friend pickers share: a grid of friends, all selected at first, a search field and one action for
/// the selection.
class FriendPicker : public LayoutNode {
public:
    void show();
    void hide() override;

    static void selectAllFriends(List<FacebookFriend>& list, bool selected);
    static bool isSelectAll(const List<FacebookFriend>& list);

protected:
    struct Grid {
        std::string_view rowLayout;
        double rowHeight;
        int slots;
    };

    FriendPicker(std::string_view layout, Grid grid);

    void loadControls() override;
    void onEnter() override;
    void onExit() override;

    /// The controller's list that the picker shows now.
    virtual List<FacebookFriend>& currentList() = 0;
    /// The list kind that the search narrows.
    virtual int searchKind() const = 0;
    virtual void bindControls() = 0;
    /// `position` counts in the list from 1, and may lie past its end.
    virtual void showSingleView(Node& row, int slot, int position) = 0;
    virtual void drawMarks() = 0;
    virtual Ref<Node> listPanel() const = 0;
    virtual void onRangeChanged() {}

    void updateSelectedFriend();
    void updateView();
    void showFriendsView();
    /// Fills a row's slots from the list, starting at that position.
    void displayCellStyle(Node& row, int firstPosition);
    void reload();
    void initTableViewContentSize();
    void initTotalHeight();
    void selectAllAndRedraw(bool selected);
    void onSearch();
    void toggle(int position);
    void showUserPic(Node& holder, const FacebookFriend& record, double size, std::string_view placeholder);
    int rowCount();

    Grid grid_;
    List<FacebookFriend> selectFriends;
    double range_ = 0;
    Ref<TableView> table_;
    Ref<TextField> field_;
};

/// Sends free coins to friends who play and invitations to those who do not, on two tabs.
class NewGiftDialog_friends final : public FriendPicker {
public:
    NewGiftDialog_friends();

    void hide() override;

    int tabType = 0;

private:
    List<FacebookFriend>& currentList() override;
    int searchKind() const override { return tabType; }
    void bindControls() override;
    void showSingleView(Node& row, int slot, int position) override;
    void drawMarks() override;
    Ref<Node> listPanel() const override;
    void onRangeChanged() override;
    void switchTab(int tab);
    void showTab();
    void send();
    void syncSlider();

    Ref<SliderBar> bar_;
    bool bSlider = false;
    bool bTable = false;
};

/// Sends invitations, showing the reward that they promise.
class NewGiftDialog_fbkinvite final : public FriendPicker {
public:
    static constexpr Coins kRewardPerFriend = 300'000;

    NewGiftDialog_fbkinvite();

    void hide() override;

private:
    List<FacebookFriend>& currentList() override;
    int searchKind() const override { return 1; }
    void bindControls() override;
    void showSingleView(Node& row, int slot, int position) override;
    void drawMarks() override;
    Ref<Node> listPanel() const override;
    void onRangeChanged() override;
    void send();

    Ref<VerticalRoundProgress> thumb_;
};

}
