#pragma once

#include "Controllers/Controller.h"
#include "plugins/Facebook.h"

#include <deque>
#include <set>

namespace casino {

class NewGiftDialog_unLogin;

// Gift types as the server writes them.
inline constexpr const char* COIN = "coin";
inline constexpr const char* FREESPIN = "freespin";
inline constexpr const char* INVITE = "invite";
inline constexpr const char* HOST_GIFT = "daily_gift";
inline constexpr const char* PROMOTION_GIFT = "promotion_gift";
/// A local row that suggests a friend to invite.
inline constexpr const char* CAN_INVITED = "can_invited";
inline constexpr const char* GIFT_CARD = "gift_card";

/// The badge count while house gifts wait for a player who is not logged in.
inline constexpr int UNLOGIN_GIFT_CNT = 1;
inline constexpr const char* INVITED_ID_LIST = "InvitedFriendsIDList1";
inline constexpr const char* GIFT_CARD_PICTURE = "new_gift/xmas/lihe{}.png";

/// One row of a gift list: a gift from the server, or an invitation suggested locally.
struct GiftRecord {
    /// The server's id, -1 for a house gift; "gift_card" and a counter for a gift card that stays in the list.
    Value giftid;
    std::string facebook_id;
    std::string type;
    Coins count = 0;
    std::optional<int> card_type;
    std::string picture;
    /// Invitation rows only.
    std::string name;
    /// The server id of a gift card.
    Value realGiftid;
    bool bCollect = false;
    bool bGiftBack = false;
    /// Tells rows apart, since house gifts share one server id.
    int key = 0;

    bool isInvitation() const { return type == CAN_INVITED; }
    bool isHouseGift() const;
    bool isGiftCard() const { return card_type.has_value(); }
};

/// Gifts between friends and from the house, and invitations.
///
/// Made at its first use and dropped on every account change, so that the next use starts afresh. Editions whose
/// gift art is of the older kind get the older controller in the same slot.
class GiftControl : public Object {
public:
    static GiftControl& getInstance();
    static bool hasInstance();
    static void removeInstance();

    /// A file path, or an address shown over a placeholder until it has come.
    struct PlayerPicture {
        std::string path;
        std::string url;
    };
    enum class FriendList { Playing = 0, Invitable = 1 };

    /// The gift types that `show` takes by index, from 1.
    static const List<std::string>& giftTypes();

    bool isOpen() const { return true; }

    virtual void getGiftList(std::optional<bool> forceRefresh = {});
    void setForceRefresh(bool force) { forceRefresh = force; }
    virtual void oncmd(std::string_view command, const Value& reply);

    /// Opens the gift dialog that fits the social login; an index first sets the type of friends' gifts.
    virtual void show(std::optional<int> giftTypeIndex = {});
    virtual void setGiftType(int index);
    /// A gift dialog closed with its close button.
    virtual void closeUI();

    // Friends.
    void initFriendsData();
    List<FacebookFriend>& getCurrentFriends() { return currentFriends; }
    List<FacebookFriend>& getCurrentInviteFriends() { return currentInviteFriends; }
    /// False when nothing changed.
    bool setSearchText(std::string_view text, bool force, FriendList kind);
    void cleanSearchText();
    const std::string& getSearchText() const { return searchText; }

    // Sending and inviting.
    void sendCoinsToFBCheck(const List<FacebookFriend>& chosen);
    void handleGift(int code, const List<std::string>& friendIds);
    struct Receiver {
        std::string facebook_id;
        std::string type;
    };
    void send(const List<Receiver>& receivers);
    void sendInvite(const List<FacebookFriend>& invited, bool openDialog);
    void sendInviteResult(const List<std::string>& friendIds);

    // The rows of the logged-in dialog, by their `key`.
    void onInvite(int key, bool openDialog);
    void onCollect(int key);
    void onGiftBack(int key);
    void onGiftBackAndCollect(int key);
    void collectAllCoins();

    // House gifts of a player who is not logged in.
    const List<GiftRecord>& getGiftBySystem() const { return systemGift; }
    void collectSystemGift(NewGiftDialog_unLogin& dialog, const GiftRecord& gift);

    void initGiftData();
    const List<GiftRecord>& getGiftsData() const { return giftData; }
    virtual int getGiftsNum() const;
    /// What collect-all pays: the gifts that the server still accepts today, in the list's order.
    Coins getTotalCollectCoins() const;
    /// How many gifts the server still accepts today, once a list has said.
    std::optional<int> chancesLeft() const;
    bool isOpenCollectAll() const;
    void openStore();
    bool isXmsOpen() const;

    virtual std::string getFriendName(const GiftRecord& row) const;
    static std::string getGiftDescription(const GiftRecord& row);
    static PlayerPicture getPlayerPicture(const GiftRecord& row);

    int gift_chance_today = 0;

protected:
    void init() override;
    /// The 30-second rule of closing.
    void refreshOnSecondClose();
    void rebuildAvailable();
    /// Sends the gifts, and takes their receivers off the friends who can be sent one.
    void postGifts(const List<Receiver>& receivers);
    List<GiftRecord> readGifts(const Value& list);
    void settleUnanswered(const List<GiftRecord>& list);
    /// A collect has gone to the server, after paying `paid` here; `left` are the gifts that it left here.
    void noteCollectSent(const GiftRecord& gift, Coins paid, const List<GiftRecord>& left);
    void noteCollectAllSent();
    void noteCollectAnswered();
    /// The collect-all that the answer in hand is known to answer, or 0; it is answered once.
    std::uint64_t collectAllAnswered();
    void noteListAnswered();
    /// The server answers in order: a list that comes before a collect's answer was said before the server heard the
    /// collect, and still holds what it took. These take such gifts and their chances out of a list.
    List<GiftRecord> withoutUnanswered(List<GiftRecord> list);
    int chancesAfterUnanswered(int chances) const;

private:
    void onGiftList(const Value& reply);
    void rebuildInvitable();
    GiftRecord* rowByKey(int key);
    /// Marks the row collected and pays it; false when it was already.
    bool collectRow(int key);
    void collect(const GiftRecord& row);
    void giftBack(const GiftRecord& row);
    void saveInvited() const;

protected:
    List<GiftRecord> gifts;
    List<GiftRecord> systemGift;
    List<GiftRecord> giftData;
    std::optional<std::string> giftType;
    bool forceRefresh = true;

    List<FacebookFriend> friends;
    std::set<std::string> unavailableFriends;
    List<FacebookFriend> availableFriends;
    List<FacebookFriend> currentFriends;
    List<FacebookFriend> invitableFriends;
    std::set<std::string> bInvitedFriends;
    List<FacebookFriend> currentInviteFriends;
    std::string searchText;
    std::optional<std::int64_t> lastCloseTime;
    bool chancesTold_ = false;
    int nextKey_ = 1;
    struct UnansweredCollect {
        /// What it took; for collect-all, the gifts shown then.
        List<GiftRecord> gifts;
        /// Collect-all may have taken any gift, until a list asked for after it tells.
        bool all = false;
        /// How many lists had been asked for on this connection when the collect went.
        std::uint64_t listsAskedBefore = 0;
        /// What was paid here at the tap, and where the collect stands in the server's order (`User::collectMark`).
        Coins paid = 0;
        std::uint64_t paidAfter = 0;
        /// Gifts alike in every field that were left here after the tap: house gifts share their id.
        int alikeLeft = 0;
    };
    /// Takes back what was paid here for a collect that the server never took, unless a balance taken since lacks it.
    static void giveBack(const UnansweredCollect& collect);
    std::deque<UnansweredCollect> unansweredCollects_;
    /// The collect-all whose answer is awaited, while no other collect has gone after it: a later one's answer would
    /// meet its await, were its own lost.
    std::uint64_t collectAllRequest_ = 0;
    /// Lists asked for and answered on this connection; the server answers them in order.
    std::uint64_t listsAsked_ = 0;
    std::uint64_t listsAnswered_ = 0;

private:
    static inline char slot_ = 0;
};

}
