#pragma once

#include "Model/HeldCoins.h"
#include "UI/common/LayoutNode.h"

namespace platform {
class SliderBar;
class TableView;
}

namespace casino {

struct GiftRecord;

/// The gifts of a player who is not logged in to the social network: the house's, and a way to connect.
class NewGiftDialog_unLogin final : public LayoutNode {
public:
    NewGiftDialog_unLogin();

    void show();
    void hide() override;
    /// The badge follows the controller's count.
    void showGiftNum();

private:
    enum class View { Collect, Send };

    void loadControls() override;
    void showView(View view);
    void collect();

    bool bHasGift = false;
    View view_ = View::Collect;
};

/// The gifts of a logged-in player, with invitations to friends, and sending coins.
class NewGiftDialog_Login final : public LayoutNode {
public:
    static constexpr double kCellHeight = 56;
    static constexpr Size kTableSize = {500, 210};

    NewGiftDialog_Login();

    void show();
    void hide() override;

private:
    enum class View { Collect, Send };

    void loadControls() override;
    void onEnter() override;
    void onExit() override;
    void showView(View view);
    void showCollectView();
    void updateCount();
    void buildTable();
    void reloadKeepingOffset();
    void updateScrollRange();
    void onTableScroll();
    void onSliderMove(double percent);
    void styleRow(Node& cell, int row);
    void styleGiftCard(Node& cell, const GiftRecord& gift, bool isCard);
    void openCollectAll();

    int unCollectFriendsCount = 0;
    double _tableViewContentSize = 0;
    bool bSlider = false;
    bool bTable = false;
    View view_ = View::Collect;
    Ref<TableView> table_;
    Ref<SliderBar> bar_;
};

/// The collect-all celebration: a box of coins that fills as the gifts are counted.
class NewGiftDialog_CollectCoins final : public LayoutNode {
public:
    /// The seconds over which the gifts are counted.
    static constexpr double D = 6;

    NewGiftDialog_CollectCoins();

    void show();
    void hide() override;

private:
    void loadControls() override;
    void startEffect();
    void startFountain();
    void throwCoin();
    void collect();

    int giftCount_ = 0;
    Coins total_ = 0;
    /// The server pays as the celebration opens; the balance shows it when the player collects.
    HeldCoins unpaid_;
    bool isCollecting = false;
};

}
