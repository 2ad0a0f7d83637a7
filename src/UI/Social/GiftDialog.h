#pragma once

#include "Controllers/Social/GiftControl_v0.h"
#include "UI/common/LayoutNode.h"

#include <map>

namespace platform {
class Button;
class Label;
class ScrollView;
}

namespace casino {

/// The older gift dialog: send, choose friends, collect; and a theme chooser for gifts of free spins.
class GiftDialog final : public LayoutNode {
public:
    using Status = GiftControl_v0::Status;

    static constexpr double kFriendRow = 60;
    static constexpr double kGiftRow = 65;
    static constexpr int kLeastRows = 4;

    explicit GiftDialog(GiftControl_v0& ctl);

    void setStatus(Status opening);
    void show();
    void hide() override;
    void showTomorrow();
    /// By the row's `key`.
    void removeLine(int key);
    void removeGiftBack(int key);
    void showGiftNumber();
    void refreshNotifyText();
    void loadFriends();
    void selectTheme();

private:
    struct GiftRow {
        Ref<Node> row;
        Ref<Node> giftBack;
        Ref<Node> collect;
    };

    void loadControls() override;
    void showTab(Status tab);
    void switchTab(Status tab);
    void close();
    void buildGiftList();
    void addGiftRow(Node& content, const GiftRecord& gift, int place, int rows);
    void addFriend(Node& content, int position, Vec2 place);
    void updateSendState();

    GiftControl_v0& ctl;
    Status status = Status::Send;
    Status index = Status::Send;
    bool selectAll = true;
    List<bool> ticked_;
    List<Ref<Button>> checks_;
    Ref<ScrollView> friendList_;
    Ref<ScrollView> giftList_;
    Ref<Label> notice_;
    /// Lies in the scene beside the hidden dialog, and goes with it.
    Ref<Node> chooser_;
    std::map<int, GiftRow> rows_;
    List<int> order_;
};

}
