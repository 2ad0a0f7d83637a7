/*
 * Runs the older gift dialog: it holds the gifts, the friends who can be sent one and the day's
 * remaining chances, and pushes changes into the dialog through `ui`. Server replies enter at
 * `oncmd`, which settles the balance first and then rebuilds the lists. The player's taps come
 * back as row keys or friend positions. A collect pays here at once and asks the server
 * afterwards, so lists and balances that arrive meanwhile are corrected for collects still
 * unanswered.
 */
#include "Controllers/Social/GiftControl_v0.h"

#include "Commands.h"
#include "Controllers/Ads/ADSControl.h"
#include "Controllers/Footer/LobbyFooterControl.h"
#include "Controllers/Lobby/LobbyThemeControl.h"
#include "Model/User.h"
#include "UI/Social/FacebookDialog.h"
#include "UI/Social/GiftDialog.h"
#include "Utils/NumberText.h"
#include "Utils/Socket.h"

#include <cctype>

namespace casino {
namespace {

constexpr const char* kHouseSender = "vevudazez";
constexpr const char* kHousePicture = "res/gift/host.png";
constexpr const char* kStrangerPicture = "fb_default_statue.jpg";

// Bytes go through unsigned char because std::tolower is undefined for negative values, which
// non-ASCII names can hold. "ANN" is found in "Joanna".
bool containsIgnoringCase(std::string_view text, std::string_view part) {
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    return part.empty() || !std::ranges::search(text, part, {}, lower, lower).empty();
}

}

const List<std::string>& GiftControl_v0::giftTypes() {
    static const List<std::string> types{COIN, FREESPIN, INVITE, HOST_GIFT};
    return types;
}

void GiftControl_v0::getGiftList(std::optional<bool> force) {
    if (Facebook::getInstance().isLoggedIn()) GiftControl::getGiftList(force);
}

void GiftControl_v0::oncmd(std::string_view command, const Value& reply) {
    // A collect's balance lacks what was paid ahead of collects sent after it.
    const std::uint64_t answers =
        command == COLLECT_GIFT_COIN && quor::potp().answering() == lastCollect_ ? lastCollect_ : 0;
    // The balance is settled while the collect still counts as unanswered; `noteCollectAnswered`
    // comes last. `answers` stays 0 unless the reply is known to belong to the latest collect.
    if (const auto coins = replyCoins(reply["coins"], "coins")) User::getInstance().checkCoins(*coins, answers);
    if (command == GET_GIFT_LIST) {
        noteListAnswered();
        onGiftList(reply);
    }
    if (command == COLLECT_GIFT_COIN) noteCollectAnswered();
}

void GiftControl_v0::onGiftList(const Value& reply) {
    // Each field of the reply is optional: a missing one leaves its state as it was, while an
    // empty `gift_list` clears the gifts.
    if (reply.has("sent_gift_list")) {
        const List<std::string> sent = reply["sent_gift_list"].asTexts();
        unavailableFriends = {sent.begin(), sent.end()};
        refreshAvailableFriends();
    }
    if (reply.has("gift_list")) {
        gifts.clear();
        // Gift cards get no row in this dialog, so they are left out of the footer's number too.
        for (const GiftRecord& gift : withoutUnanswered(readGifts(reply["gift_list"])))
            if (!gift.isGiftCard()) gifts.push(gift);
    }
    if (const auto chances = reply["gift_chance_today"].optInt()) gift_chance_today = chancesAfterUnanswered(*chances);
    LobbyFooterControl::getInstance().showGiftNumber(gifts.size());
}

void GiftControl_v0::show(std::optional<int> giftTypeIndex) {
    if (!Facebook::getInstance().isLoggedIn()) return create<FacebookDialog>()->show();
    initFriendsData();
    if (giftTypeIndex) setGiftType(*giftTypeIndex);
    // An index opens the friends page even when gifts are waiting. Without one, waiting gifts
    // decide between collecting and sending.
    status = giftTypeIndex ? Status::Friends : gifts.empty() ? Status::Send : Status::Collect;
    const auto dialog = create<GiftDialog>(*this);
    ui = dialog;
    dialog->setStatus(status);
    dialog->show();
    if (gift_chance_today <= 0) dialog->showTomorrow();
}

// Positions count from 1, so 2 picks free spins. An index outside the list keeps the type chosen
// before.
void GiftControl_v0::setGiftType(int index) {
    if (giftTypes().has(index)) giftType = giftTypes()[index];
}

void GiftControl_v0::closeUI() {
    // Cleared first, since the other methods take a set `ui` as a dialog to update.
    ui = nullptr;
    refreshOnSecondClose();
}

void GiftControl_v0::refreshAvailableFriends() {
    rebuildAvailable();
    // The text is unchanged here, so without the force `setSearchText` would return early and keep
    // showing friends who can no longer be sent a gift.
    if (ui) setSearchText(searchText, true);
    if (!ui || status == Status::Friends) return;
    for (const GiftRecord& gift : gifts)
        if (unavailableFriends.contains(gift.facebook_id)) ui->removeGiftBack(gift.key);
}

// Rebuilds `currentFriends`, and with it the meaning of the positions that `sendByIndex` takes.
void GiftControl_v0::setSearchText(std::string_view text, bool force) {
    if (!force && text == searchText) return;
    // The clear button sends an empty text, which matches every friend.
    searchText = text;
    currentFriends.clear();
    for (const FacebookFriend& record : availableFriends)
        if (containsIgnoringCase(record.name, searchText)) currentFriends.push(record);
    if (ui) ui->loadFriends();
}

void GiftControl_v0::sendByIndex(const List<int>& positions) {
    // The receivers are gathered before anything is sent, because sending rebuilds
    // `currentFriends` and would shift the remaining positions. A position outside the list is
    // skipped.
    List<Receiver> receivers;
    for (int position : positions)
        if (currentFriends.has(position)) receivers.push({currentFriends[position].facebook_id, giftType.value_or("")});
    sendGifts(receivers);
}

void GiftControl_v0::sendGifts(const List<Receiver>& receivers) {
    if (receivers.empty()) return;
    postGifts(receivers);
    refreshAvailableFriends();
    ADSControl::getInstance().addSocialIndex();
}

void GiftControl_v0::invite() {
    Facebook::getInstance().invite();
}

// Returns a gift of the type that was received. An unknown key does nothing, and the row itself
// stays so that it can still be collected.
void GiftControl_v0::giftback(int key) {
    const auto gift = std::ranges::find(gifts, key, &GiftRecord::key);
    if (gift != gifts.end()) sendGifts({{gift->facebook_id, gift->type}});
}

void GiftControl_v0::collect(int key) {
    const auto found = std::ranges::find(gifts, key, &GiftRecord::key);
    // A collect that cannot reach the server would credit coins that it never pays.
    if (found == gifts.end() || gift_chance_today <= 0 || !quor::potp().isConnected()) return;
    // Copied because removing the row invalidates `found`, while the type, count and id are still
    // needed.
    const GiftRecord gift = *found;
    // `removeAt` counts from 1: the first gift has offset 0 and is removed as 1.
    gifts.removeAt(static_cast<int>(found - gifts.begin()) + 1);
    if (ui) ui->removeLine(key);
    // A free spin gift adds no coins and sends no request here; the dialog moves on to choosing a
    // theme.
    if (gift.type == FREESPIN) {
        if (ui) ui->selectTheme();
    } else {
        User::getInstance().addCoins(gift.count);
        if (ui) ui->showGiftNumber();
        LobbyFooterControl::getInstance().showGiftNumber(gifts.size());
        // Noted first, by the last request before the collect, as its paid-ahead note is.
        noteCollectSent(gift, gift.count, gifts);
        // Kept so that `oncmd` can match the answer to this request. A later collect overwrites
        // it.
        lastCollect_ =
            User::getInstance().requestPaidAhead(COLLECT_GIFT_COIN, Value::map({{"giftid", gift.giftid}}), gift.count);
        ADSControl::getInstance().addSocialIndex();
    }
    // Both kinds of gift use up a chance. At 1 this reaches 0 and the dialog turns to its tomorrow
    // state.
    if (--gift_chance_today <= 0) {
        gift_chance_today = 0;
        if (ui) ui->showTomorrow();
    }
    if (ui) ui->refreshNotifyText();
}

void GiftControl_v0::selectTheme(Node& frame) {
    LobbyThemeControl::getInstance().openExtraUI(frame);
}

const FacebookFriend* GiftControl_v0::friendOf(std::string_view socialId) const {
    const auto found = std::ranges::find(friends, socialId, &FacebookFriend::facebook_id);
    return found == friends.end() ? nullptr : &*found;
}

// The sender may be missing from the friends list, so house gifts and strangers get fixed names.
std::string GiftControl_v0::getFriendName(const GiftRecord& row) const {
    if (const FacebookFriend* sender = friendOf(row.facebook_id)) return sender->name;
    return row.type == HOST_GIFT ? "Teyla" : "an anonymous friend";
}

std::string GiftControl_v0::getGiftDescription(const GiftRecord& row) {
    const std::string amount = FONTS::formatFull(row.count);
    if (row.type == HOST_GIFT || row.type == COIN) return fmt::format("sent you {} coins!", amount);
    if (row.type == FREESPIN) return fmt::format("sent you {} free spins!", amount);
    if (row.type == INVITE) return fmt::format("has been invited. You got {} coins as reward!", amount);
    return "";
}

std::string GiftControl_v0::getFriendPicture(const FacebookFriend& record) {
    return record.picture;
}

// The house is recognised by its sender id here, not by the gift type as in `getFriendName`.
std::string GiftControl_v0::getFriendPictureByGift(const GiftRecord& gift) const {
    if (gift.facebook_id == kHouseSender) return kHousePicture;
    const FacebookFriend* sender = friendOf(gift.facebook_id);
    return sender ? sender->picture : kStrangerPicture;
}

}
