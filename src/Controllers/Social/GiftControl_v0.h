#pragma once

#include "Controllers/Social/GiftControl.h"

namespace casino {

class GiftDialog;

/// The gift controller of editions with the older gift art: coins and free spins between friends, driven into its
/// one dialog by calls.
class GiftControl_v0 final : public GiftControl {
public:
    enum class Status { Send = 1, Friends = 2, Collect = 3 };

    static const List<std::string>& giftTypes();

    void getGiftList(std::optional<bool> forceRefresh = {}) override;
    void oncmd(std::string_view command, const Value& reply) override;
    void show(std::optional<int> giftTypeIndex = {}) override;
    void setGiftType(int index) override;
    void closeUI() override;
    int getGiftsNum() const override { return 0; }
    std::string getFriendName(const GiftRecord& row) const override;
    static std::string getGiftDescription(const GiftRecord& row);

    /// Positions in the current friends, from 1.
    void sendByIndex(const List<int>& positions);
    void sendGifts(const List<Receiver>& receivers);
    void invite();
    /// By the row's `key`, since house gifts share one server id.
    void giftback(int key);
    void collect(int key);
    void selectTheme(Node& frame);
    void setSearchText(std::string_view text, bool force);
    void refreshAvailableFriends();

    static std::string getFriendPicture(const FacebookFriend& record);
    std::string getFriendPictureByGift(const GiftRecord& gift) const;
    const List<GiftRecord>& giftList() const { return gifts; }

    Ref<GiftDialog> ui;
    Status status = Status::Send;

private:
    void onGiftList(const Value& reply);
    const FacebookFriend* friendOf(std::string_view socialId) const;

    /// The last collect asked for: the only one whose answer is known as its own, were an earlier one's lost.
    std::uint64_t lastCollect_ = 0;
};

}
