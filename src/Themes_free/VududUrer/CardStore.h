#pragma once

#include "Model/Theme/Theme.h"

namespace platform {
class Layout;
}

namespace casino::vudud_urer {

class ThemeVududUrer;

/// The box-opening animation of a pack, by album version and pack.
std::string boxAnimationOf(int version, int packId);
/// A revealed card's tier: 1 for cards 1 to 60, 2 up to 70, 3 above.
int cardTier(int cardId);
/// A card's picture in the machine's folder: two digits from 01.
std::string getCardsPic(int cardId);
/// The header's passing tip about the pay table hangs where the store and the album have their buttons: it goes when
/// either opens over it.
void takeDownPaytableTip();

/// The card store: its pack list comes from the server, packs are priced in points, and a bought pack's three cards
/// are revealed before they go on to the album. A free-spin pack is revealed the same way without a purchase.
class CardStore {
public:
    static constexpr double kRequestGuard = 1.5;

    explicit CardStore(ThemeVududUrer& machine) : machine_(machine) {}

    /// The replies' handlers, owned by the machine so that a late reply finds nothing.
    void initPotpCmd();
    /// The box and the album's store button: one request per guard time.
    void requestOpen();
    void showCardStore(const Value& reply);
    void closeCardStore();
    bool isOpen() const { return card_store_opening; }
    /// A pack has been bought and waits for its cards, or they are on show, until the player closes the reveal.
    bool isRevealing() const { return revealing_ || buying_; }
    /// What the store, or a free-spin pack's reveal, hands on once the player closes the reveal.
    void setHandOver(Callback<void(Value)> handOver) { handOver_ = std::move(handOver); }
    void showGetFsCard(const Value& record, Callback<> then);
    /// A purchase that the first spin of a series cut short, by closing the store before its answer came or while its
    /// cards were on show. It is revealed once the series has been collected.
    std::optional<Value> takeLatePurchase() { return std::exchange(late_, std::nullopt); }
    void setAlbumVersion(int version) { albums_version = version; }

private:
    void sendOpenCardStore();
    void onCmdPackList(const Value& reply);
    void sendBuyCardsByIndex(int index);
    void onCmdBuyAlbums(const Value& reply);
    void showGetCard(const Value& record, Callback<> then);
    void reveal(const Value& record, Callback<> then, bool fromPurchase);
    Ref<Layout> putUpLayout(Vec2 at);
    Node& packPanel(int packs) const;
    void addCard(int place, const Value& card, bool fromPurchase);
    void finishReveal(Callback<> then, bool fromPurchase);

    ThemeVududUrer& machine_;
    Ref<Layout> card_store_node;
    Callback<void(Value)> handOver_;
    bool card_store_opening = false, card_can_open = false, canTouchOpenStore = false, revealing_ = false;
    /// The purchase is sent and its answer has not come; it came after the store had closed.
    bool buying_ = false, answerLate_ = false;
    /// The purchase whose cards are on show, and one that waits to be revealed.
    Value purchase_;
    std::optional<Value> late_;
    int albums_version = 1;
};

}
