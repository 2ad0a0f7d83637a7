/*
 * Runs the gift inbox: it reads the server's gift list, collects gifts, sends gifts and
 * invitations to friends, and keeps the coins in step with a server that answers later. A list
 * reply becomes `gifts`, or `systemGift` for a player who is not logged in; `initGiftData` copies
 * `gifts` into `giftData`, the rows that the key-based handlers act on. Single collects pay at
 * once and wait in `unansweredCollects_` until an answer or a later list settles them. The friend
 * lists shown are the loaded ones without those already served or invited, narrowed by the search
 * text.
 */
#include "Controllers/Social/GiftControl.h"

#include "Commands.h"
#include "Controllers/Ads/ADSControl.h"
#include "Controllers/Footer/LobbyFooterControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Social/GiftControl_v0.h"
#include "Controllers/Store/StoreControl.h"
#include "Edition.h"
#include "Event/Event.h"
#include "Model/Numbers.h"
#include "Model/User.h"
#include "UI/Social/NewGiftDialog.h"
#include "UI/Store/StoreScreen.h"
#include "UI/common/LazySprite.h"
#include "Utils/NumberText.h"
#include "Utils/Packs.h"
#include "Utils/Screens.h"
#include "Utils/Socket.h"
#include "Utils/Text.h"
#include "shell/Files.h"

#include <algorithm>
#include <cctype>

namespace casino {
namespace {

constexpr const char* kNewerMarker = "new_gift/version_1";
constexpr const char* kHouseSender = "vevudazez";
constexpr const char* kHousePersona = "Teyla";
constexpr const char* kHousePicture = "new_gift/common/host.png";
constexpr const char* kPlaceholder = "touxiang.png";
constexpr const char* kCardMarker = "new_gift/xmas/cx1.png";
constexpr const char* kCardFolder = "new_gift/xmas";
constexpr const char* kCardPack = "res/christmas_gift";
constexpr const char* kInviteFriends = "invite_friends";
constexpr int kCardFamily = 1;
constexpr int kInvitationRows = 5;
constexpr int kNameWidth = 24;
constexpr std::int64_t kRefreshWindow = 30;
constexpr std::int64_t kCollectAllWindow = 604'800;

bool loggedIn() {
    return Facebook::getInstance().isLoggedIn();
}

// The cast to unsigned char is needed because `std::tolower` is undefined for negative values
// other than EOF. An empty part gets its own branch, since searching for nothing yields an empty
// range although it counts as a match.
bool containsIgnoringCase(std::string_view text, std::string_view part) {
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    const auto found = std::ranges::search(text, part, {}, lower, lower);
    return !part.empty() ? !found.empty() : true;
}

List<FacebookFriend> without(const List<FacebookFriend>& all, const std::set<std::string>& ids) {
    List<FacebookFriend> kept;
    for (const FacebookFriend& record : all)
        if (!ids.contains(record.facebook_id)) kept.push(record);
    return kept;
}

/// What collecting a gift pays: a gift of free spins counts spins, which the server pays as no coins.
Coins coinsOf(const GiftRecord& gift) {
    return gift.type == FREESPIN ? 0 : gift.count;
}

// Leaves out `key`, which `readGifts` deals afresh for each list. Identical house gifts compare
// equal, so callers must count them or strike them one at a time.
bool isSameGift(const GiftRecord& one, const GiftRecord& other) {
    return one.giftid == other.giftid && one.realGiftid == other.realGiftid && one.facebook_id == other.facebook_id &&
           one.type == other.type && one.count == other.count && one.card_type == other.card_type;
}

GiftRecord invitationRow(const FacebookFriend& record) {
    const std::string& name = !record.first_name.empty() ? record.first_name
                              : !record.name.empty()     ? record.name
                                                         : record.last_name;
    return {.facebook_id = record.facebook_id, .type = CAN_INVITED, .picture = record.picture, .name = name};
}

}

bool GiftRecord::isHouseGift() const {
    return giftid == -1 || facebook_id == kHouseSender;
}

// The class is chosen at the first call and holds until `removeInstance`; a marker file that
// arrives in between changes nothing.
GiftControl& GiftControl::getInstance() {
    Controllers& all = Controllers::current();
    if (Object* found = all.find(&slot_)) return static_cast<GiftControl&>(*found);
    GiftControl* made = files().exists(kNewerMarker) ? new GiftControl : new GiftControl_v0;
    return static_cast<GiftControl&>(all.add(&slot_, made));
}

bool GiftControl::hasInstance() {
    return Controllers::current().find(&slot_) != nullptr;
}

void GiftControl::removeInstance() {
    Controllers::current().remove(&slot_);
}

const List<std::string>& GiftControl::giftTypes() {
    static const List<std::string> types{COIN, FREESPIN, INVITE, HOST_GIFT, CAN_INVITED, GIFT_CARD};
    return types;
}

void GiftControl::init() {
    quor::potp().registerCmds({GET_GIFT_LIST, COLLECT_GIFT_COIN},
                              call([this](std::string_view command, const Value& reply) { oncmd(command, reply); }));
    // Answers on a closed connection never come, and the next login's list was said after every collect it heard.
    quor::potp().registerDelegate(*this, call([this](MessageType state) {
        if (state != MessageType::socket_close && state != MessageType::socket_error) return;
        unansweredCollects_.clear();
        // The counts restart together with the collects, because `listsAskedBefore` has meaning
        // only against counts from the same connection.
        listsAsked_ = listsAnswered_ = 0;
    }));
}

// `left` must no longer hold the collected gift: `alikeLeft` then counts its remaining twins, by
// which `settleUnanswered` later tells whether the server took one. Clearing `collectAllRequest_`
// stops `collectAllAnswered` from reporting an earlier collect-all.
void GiftControl::noteCollectSent(const GiftRecord& gift, Coins paid, const List<GiftRecord>& left) {
    collectAllRequest_ = 0;
    const auto alike = [&gift](const GiftRecord& each) { return isSameGift(each, gift); };
    unansweredCollects_.push_back({.gifts = List<GiftRecord>{gift},
                                   .listsAskedBefore = listsAsked_,
                                   .paid = paid,
                                   .paidAfter = User::collectMark(),
                                   .alikeLeft = static_cast<int>(std::ranges::count_if(left, alike))});
}

// Copies `gifts`, so it has to run before `collectAllCoins` clears them. No payment is recorded,
// because collect-all credits nothing at the tap.
void GiftControl::noteCollectAllSent() {
    unansweredCollects_.push_back({.gifts = gifts, .all = true, .listsAskedBefore = listsAsked_});
}

void GiftControl::noteCollectAnswered() {
    if (!unansweredCollects_.empty()) unansweredCollects_.pop_front();
}

void GiftControl::noteListAnswered() {
    // A lost list answer makes later ones look older than they are, which only keeps a collect here a list longer.
    listsAnswered_ = std::min(listsAnswered_ + 1, listsAsked_);
}

void GiftControl::settleUnanswered(const List<GiftRecord>& list) {
    // A list asked for after a collect was said after the server had it: a gift that it still holds was never taken
    // there. What was paid here for it at the tap goes back, unless a balance taken since lacks it, and it is offered
    // again. Collect-all pays on its answer,
    // so the gifts it may have taken that the list still holds only stay hidden until the next login.
    for (UnansweredCollect& collect : unansweredCollects_) {
        // A collect sent after two lists were asked for has `listsAskedBefore` 2. The first and
        // second answers may predate it and are skipped; at the third, `listsAnswered_` is 3 and
        // the collect is judged. `oncmd` counts an answer before its list is read, so the current
        // one is included.
        if (collect.listsAskedBefore >= listsAnswered_) continue;
        // Each match is struck from this copy, so two identical gifts need two entries in the list
        // and cannot both match the same one.
        List<GiftRecord> left = list;
        List<GiftRecord> untaken;
        for (const GiftRecord& gift : collect.gifts) {
            const auto same =
                std::ranges::find_if(left, [&](const GiftRecord& each) { return isSameGift(each, gift); });
            if (same == left.end()) continue;
            untaken.push(gift);
            left.removeAt(static_cast<int>(same - left.begin()) + 1);
        }
        if (!collect.all && !collect.gifts.empty()) {
            const GiftRecord& gift = collect.gifts.front();
            const auto alike = [&gift](const GiftRecord& each) { return isSameGift(each, gift); };
            // With three equal gifts of 500, taking one leaves `alikeLeft` at 2. A list that still
            // shows three means the server took none, so the payment goes back; a list that shows
            // two means it was taken.
            if (std::ranges::count_if(list, alike) > collect.alikeLeft) giveBack(collect);
            // Emptying this drops the record below, so `withoutUnanswered` no longer hides the
            // gift.
            untaken.clear();
        }
        collect.gifts = std::move(untaken);
        // `withoutUnanswered` now strikes just the gifts left in this record instead of hiding the
        // whole list.
        collect.all = false;
    }
    std::erase_if(unansweredCollects_, [](const UnansweredCollect& collect) { return collect.gifts.empty(); });
}

void GiftControl::giveBack(const UnansweredCollect& collect) {
    // A balance taken since lacks it already.
    User::getInstance().takeBackPaidAhead(collect.paidAfter, collect.paid);
}

// Settling comes first because it counts equal gifts in the full list; after the removals below,
// that count would be too low. Each unanswered gift then hides one equal entry.
List<GiftRecord> GiftControl::withoutUnanswered(List<GiftRecord> list) {
    settleUnanswered(list);
    for (const UnansweredCollect& collect : unansweredCollects_) {
        if (collect.all) return {};
        for (const GiftRecord& collected : collect.gifts) {
            const auto same =
                std::ranges::find_if(list, [&](const GiftRecord& gift) { return isSameGift(gift, collected); });
            if (same != list.end()) list.removeAt(static_cast<int>(same - list.begin()) + 1);
        }
    }
    return list;
}

// The server's number may not include collects still on their way. Told 10 with two gifts
// unanswered, this gives 8; with collect-all unanswered it gives 0.
int GiftControl::chancesAfterUnanswered(int chances) const {
    int hidden = 0;
    for (const UnansweredCollect& collect : unansweredCollects_) {
        if (collect.all) return 0;
        hidden += collect.gifts.size();
    }
    return std::max(chances - hidden, 0);
}

// Without an argument the stored `forceRefresh` decides, and either way the call uses it up. The
// request is counted only when connected, since `listsAsked_` is compared with answers.
void GiftControl::getGiftList(std::optional<bool> force) {
    if (quor::potp().isConnected()) ++listsAsked_;
    quor::potp().send(GET_GIFT_LIST, Value::map({{"is_force_refresh", force.value_or(forceRefresh) ? 1 : 0}}));
    forceRefresh = false;
}

void GiftControl::oncmd(std::string_view command, const Value& reply) {
    if (command == GET_GIFT_LIST) {
        noteListAnswered();
        onGiftList(reply);
    }
    if (command == COLLECT_GIFT_COIN) noteCollectAnswered();
    // Collect-all pays every gift the server holds, which may be more than a list that never arrived showed here.
    // While gifts still wait here the two balances may part for a while, since house gifts share one id and the
    // server pays the first of them. In a machine, its own replies set the balance.
    if (command == COLLECT_GIFT_COIN && gifts.empty() && !quor::isInTheme())
        if (const auto coins = replyCoins(reply["coins"], "coins"))
            User::getInstance().checkCoins(*coins, collectAllAnswered());
}

// Gives the request's number only while its own reply is being handled, and only once, as the
// number is then cleared. Any other reply gives 0.
std::uint64_t GiftControl::collectAllAnswered() {
    const std::uint64_t answers = quor::potp().answering();
    if (answers == 0 || answers != collectAllRequest_) return 0;
    collectAllRequest_ = 0;
    return answers;
}

List<GiftRecord> GiftControl::readGifts(const Value& list) {
    // `isXmsOpen` is asked first and may start the card pack's download, so reading a list can do
    // that even for a player who is not logged in.
    const bool cardsStay = isXmsOpen() && loggedIn();
    List<GiftRecord> read;
    int cards = 0;
    for (const Value& item : list) {
        GiftRecord gift{.giftid = item["giftid"],
                        .facebook_id = item["facebook_id"].asText(),
                        .type = item["type"].asText(),
                        // A gift of no amount pays and shows nothing.
                        .count = replyCoins(item["count"], "gift count").value_or(0),
                        .card_type = item["card_type"].optInt(),
                        .picture = item["picture"].asText(),
                        .key = nextKey_++};
        if (gift.isGiftCard()) {
            if (!cardsStay) continue;
            // The server's id moves to `realGiftid`, which `collect` sends back. The local id
            // becomes `GIFT_CARD` followed by a running number, 1 for the first card of this list.
            gift.realGiftid = gift.giftid;
            gift.giftid = fmt::format("{}{}", GIFT_CARD, ++cards);
        }
        read.push(std::move(gift));
    }
    return read;
}

void GiftControl::onGiftList(const Value& reply) {
    // A reply without `gift_list` leaves the stored gifts alone, while an empty list clears them.
    // Reading the list also settles collects, so it has to precede `chancesAfterUnanswered` below.
    const std::optional<List<GiftRecord>> list =
        reply.has("gift_list") ? std::optional(withoutUnanswered(readGifts(reply["gift_list"]))) : std::nullopt;
    LobbyFooterControl& footer = LobbyFooterControl::getInstance();
    if (!loggedIn()) {
        if (list) systemGift = *list;
        return footer.showGiftNumber(std::min(systemGift.size(), UNLOGIN_GIFT_CNT));
    }
    if (reply.has("sent_gift_list")) {
        const List<std::string> sent = reply["sent_gift_list"].asTexts();
        unavailableFriends = {sent.begin(), sent.end()};
        rebuildAvailable();
    }
    if (list) gifts = *list;
    if (const auto chances = reply["gift_chance_today"].optInt()) {
        gift_chance_today = chancesAfterUnanswered(*chances);
        chancesTold_ = true;
    }
    footer.showGiftNumber(gifts.size());
}

void GiftControl::show(std::optional<int> giftTypeIndex) {
    if (giftTypeIndex) setGiftType(*giftTypeIndex);
    if (!loggedIn()) return create<NewGiftDialog_unLogin>()->show();
    initFriendsData();
    create<NewGiftDialog_Login>()->show();
}

// `List` counts from 1, so 1 picks COIN and 6 picks GIFT_CARD. An index outside the list keeps the
// type chosen before.
void GiftControl::setGiftType(int index) {
    if (giftTypes().has(index)) giftType = giftTypes()[index];
}

void GiftControl::closeUI() {
    refreshOnSecondClose();
    LobbyFooterControl::getInstance().showGiftNumber(getGiftsNum());
}

// Closing at second 100 stores that time; closing again at 120 is 20 seconds later, so the list is
// asked for and the time forgotten. A third close at 125 only starts a new window, as does any gap
// of 30 seconds or more.
void GiftControl::refreshOnSecondClose() {
    const std::int64_t now = unixTime();
    if (lastCloseTime && now - *lastCloseTime < kRefreshWindow) {
        getGiftList();
        lastCloseTime.reset();
    } else {
        lastCloseTime = now;
    }
}

void GiftControl::rebuildAvailable() {
    availableFriends = without(friends, unavailableFriends);
}

void GiftControl::rebuildInvitable() {
    invitableFriends = without(Facebook::getInstance().getInvitableFriends(), bInvitedFriends);
    // Takes the invited friends out of the shown list instead of refilling it, so an active search
    // stays narrowed.
    if (!currentInviteFriends.empty()) currentInviteFriends = without(currentInviteFriends, bInvitedFriends);
}

void GiftControl::initFriendsData() {
    friends = Facebook::getInstance().getFriends();
    rebuildAvailable();
    currentFriends = availableFriends;
    invitableFriends = without(Facebook::getInstance().getInvitableFriends(), bInvitedFriends);
    currentInviteFriends = invitableFriends;
}

// A non-empty text filters only the list named by `kind`, and from its full source, so a shorter
// text brings friends back. An unchanged text does nothing unless forced, which `send` needs
// because the friends behind the text have changed.
bool GiftControl::setSearchText(std::string_view text, bool force, FriendList kind) {
    if (!force && text == searchText) return false;
    // An emptied field is a search for nothing, which shows every friend again.
    searchText = text;
    if (searchText.empty()) {
        cleanSearchText();
    } else {
        const List<FacebookFriend>& source = kind == FriendList::Invitable ? invitableFriends : availableFriends;
        List<FacebookFriend> matching;
        for (const FacebookFriend& record : source)
            if (containsIgnoringCase(record.name, searchText)) matching.push(record);
        (kind == FriendList::Invitable ? currentInviteFriends : currentFriends) = std::move(matching);
    }
    events::dispatchEvent(EventNames::NTF_RELOAD_FRIENDS);
    return true;
}

void GiftControl::cleanSearchText() {
    searchText.clear();
    currentFriends = availableFriends;
    currentInviteFriends = invitableFriends;
}

void GiftControl::sendCoinsToFBCheck(const List<FacebookFriend>& chosen) {
    List<std::string> ids;
    for (const FacebookFriend& record : chosen)
        ids.push(record.facebook_id);
    if (!ids.empty()) Facebook::getInstance().sendGift(ids);
}

// A non-zero code or an empty list sends nothing. With no type chosen the receivers carry an empty
// one, which `postGifts` leaves out of the message.
void GiftControl::handleGift(int code, const List<std::string>& friendIds) {
    if (code != 0 || friendIds.empty()) return;
    List<Receiver> receivers;
    for (const std::string& id : friendIds)
        receivers.push({id, giftType.value_or("")});
    send(receivers);
    events::dispatchEvent(EventNames::NTF_RELOAD_FRIENDS);
}

void GiftControl::postGifts(const List<Receiver>& receivers) {
    Value entries = Value::list();
    for (const Receiver& receiver : receivers) {
        Value entry = Value::map({{"facebook_id", receiver.facebook_id}});
        if (!receiver.type.empty()) entry.set("type", receiver.type);
        entries.push(entry);
        unavailableFriends.insert(receiver.facebook_id);
        // A friend gets one gift a day, so their gifts in the inbox have nothing more to send back.
        for (GiftRecord& row : giftData)
            if (row.facebook_id == receiver.facebook_id) row.bGiftBack = true;
    }
    quor::potp().send(SEND_GIFT, entries);
}

// The order matters: `postGifts` adds the receivers to `unavailableFriends`, the rebuild leaves
// them out, and the forced search carries that through to `currentFriends` and announces it.
void GiftControl::send(const List<Receiver>& receivers) {
    postGifts(receivers);
    rebuildAvailable();
    setSearchText(searchText, true, FriendList::Playing);
    ADSControl::getInstance().addSocialIndex();
}

// Friends count as invited at once, whether or not the invitation dialog opens. `removeAt` takes a
// position counted from 1, hence the `+ 1` on the iterator's distance.
void GiftControl::sendInvite(const List<FacebookFriend>& invited, bool openDialog) {
    List<std::string> ids;
    for (const FacebookFriend& record : invited) {
        ids.push(record.facebook_id);
        bInvitedFriends.insert(record.facebook_id);
        const auto row = std::ranges::find_if(giftData, [&](const GiftRecord& gift) {
            return gift.isInvitation() && gift.facebook_id == record.facebook_id;
        });
        if (row != giftData.end()) giftData.removeAt(static_cast<int>(row - giftData.begin()) + 1);
    }
    if (openDialog && !ids.empty()) Facebook::getInstance().inviteByID(ids);
    saveInvited();
    rebuildInvitable();
    events::dispatchEvent(EventNames::NTF_RELOAD_FRIENDS);
}

void GiftControl::saveInvited() const {
    Value invited = Value::map();
    for (const std::string& id : bInvitedFriends)
        invited.set(id, true);
    LoginControl::getInstance().saveDBWithKey(INVITED_ID_LIST, invited);
}

void GiftControl::sendInviteResult(const List<std::string>& friendIds) {
    if (friendIds.empty()) return;
    quor::potp().send(kInviteFriends, Value::map({{"sender_user_id", User::getInstance().user_id},
                                                  {"receiver_facebook_id", Value(friendIds)}}));
    ADSControl::getInstance().addSocialIndex();
}

// The pointer aims into `giftData`, so it holds only until rows are added or removed. An unknown
// key gives null.
GiftRecord* GiftControl::rowByKey(int key) {
    const auto row = std::ranges::find(giftData, key, &GiftRecord::key);
    return row == giftData.end() ? nullptr : &*row;
}

void GiftControl::onInvite(int key, bool openDialog) {
    const GiftRecord* row = rowByKey(key);
    if (!row || !row->isInvitation()) return;
    // `sendInvite` removes this row from `giftData`, so the fields are read into a new record
    // first and `row` must not be used afterwards.
    sendInvite({FacebookFriend{.facebook_id = row->facebook_id, .name = row->name, .picture = row->picture}},
               openDialog);
    events::dispatchEvent(EventNames::NTF_UPDATE_GIFT_INVITE_VIEW);
}

bool GiftControl::collectRow(int key) {
    GiftRecord* row = rowByKey(key);
    // A message that cannot go out, or a gift past the day's limit, would credit coins that the server never pays.
    if (!row || row->isInvitation() || row->bCollect || !quor::potp().isConnected()) return false;
    if (const std::optional<int> left = chancesLeft(); left && *left <= 0) return false;
    // Blocks a second collect of the row, and has to be set before `collect`, whose footer number
    // counts the rows without this mark.
    row->bCollect = true;
    // A list that came while the dialog was open holds the same gifts under new keys.
    auto gift = std::ranges::find(gifts, key, &GiftRecord::key);
    if (gift == gifts.end())
        gift = std::ranges::find_if(gifts, [&](const GiftRecord& held) { return isSameGift(held, *row); });
    // The gift must leave `gifts` before `collect` passes that list to `noteCollectSent` as what
    // remains.
    if (gift != gifts.end()) gifts.removeAt(static_cast<int>(gift - gifts.begin()) + 1);
    collect(*row);
    return true;
}

void GiftControl::collect(const GiftRecord& row) {
    User& user = User::getInstance();
    user.addCoins(coinsOf(row));
    LobbyFooterControl::getInstance().showGiftNumber(getGiftsNum());
    // An id of 0 goes out as -1, the id that `isHouseGift` recognises.
    const Value giftid = row.giftid == 0 ? Value(-1) : row.giftid;
    user.collectPaidAhead(COLLECT_GIFT_COIN,
                          row.isGiftCard() ? Value::map({{"giftid", row.realGiftid}, {"card_type", row.card_type}})
                                           : Value::map({{"giftid", giftid}}),
                          coinsOf(row));
    noteCollectSent(row, coinsOf(row), gifts);
    ADSControl::getInstance().addSocialIndex();
    --gift_chance_today;
}

void GiftControl::giftBack(const GiftRecord& row) {
    send({{row.facebook_id, row.type}});
}

void GiftControl::onCollect(int key) {
    if (collectRow(key)) events::dispatchEvent(EventNames::NTF_UPDATE_GIFT_VIEW);
}

void GiftControl::onGiftBack(int key) {
    const GiftRecord* row = rowByKey(key);
    if (!row || row->isInvitation() || row->isHouseGift() || row->bGiftBack) return;
    giftBack(*row);
    events::dispatchEvent(EventNames::NTF_UPDATE_GIFT_VIEW);
}

void GiftControl::onGiftBackAndCollect(int key) {
    if (!collectRow(key)) return;
    // The collect stands even when no gift goes back, as for a house gift or a friend already
    // served.
    if (const GiftRecord* row = rowByKey(key); row && !row->isHouseGift() && !row->bGiftBack) giftBack(*row);
    events::dispatchEvent(EventNames::NTF_UPDATE_GIFT_VIEW);
}

// Credits nothing itself: once `gifts` is empty, and outside a machine, `oncmd` takes the coins
// from the balance in the answer.
void GiftControl::collectAllCoins() {
    gift_chance_today = 0;
    if (quor::potp().isConnected()) noteCollectAllSent();
    // Asked for, so that its answer's balance is known to lack the bonuses paid ahead of collects sent after it.
    collectAllRequest_ = quor::potp().request(COLLECT_GIFT_COIN, Value::map());
    gifts.clear();
    giftData.clear();
    events::dispatchEvent(EventNames::NTF_UPDATE_ALL_GIFT_VIEW);
}

// Taking one gift clears all the system gifts and sets the footer to 0. `gift` may be an element
// of `systemGift`, so each read of it has to stay ahead of that clear.
void GiftControl::collectSystemGift(NewGiftDialog_unLogin& dialog, const GiftRecord& gift) {
    if (!quor::potp().isConnected()) return;
    quor::potp().send(COLLECT_GIFT_COIN, Value::map({{"giftid", gift.giftid}}));
    // The house gifts that wait beside it: the server takes the first of those alike.
    List<GiftRecord> left = systemGift;
    const auto same = std::ranges::find_if(left, [&](const GiftRecord& each) { return isSameGift(each, gift); });
    if (same != left.end()) left.removeAt(static_cast<int>(same - left.begin()) + 1);
    noteCollectSent(gift, gift.count, left);
    User::getInstance().addCoins(gift.count);
    User::getInstance().notePaidAhead(gift.count);
    systemGift.clear();
    LobbyFooterControl::getInstance().showGiftNumber(0);
    dialog.showGiftNum();
}

// Marks set on these copies leave `gifts` untouched, while the shared keys let `collectRow` find
// the original. Up to five invitations follow the gifts; with two friends left to invite, there
// are two.
void GiftControl::initGiftData() {
    giftData = gifts;
    // A friend who has had the player's gift today would get no second one: their rows show it as sent.
    for (GiftRecord& row : giftData) {
        row.bCollect = false;
        row.bGiftBack = unavailableFriends.contains(row.facebook_id);
    }
    for (int index : range(1, std::min(kInvitationRows, invitableFriends.size()))) {
        GiftRecord row = invitationRow(invitableFriends[index]);
        // Drawn from the same counter as the gifts' keys, so an invitation cannot share a key with
        // a gift.
        row.key = nextKey_++;
        giftData.push(std::move(row));
    }
}

// While system gifts wait, the number is the fixed `UNLOGIN_GIFT_CNT`, whatever their count.
// Otherwise it comes from `giftData`, so gifts that `initGiftData` has not copied yet do not
// count.
int GiftControl::getGiftsNum() const {
    if (!systemGift.empty()) return UNLOGIN_GIFT_CNT;
    return static_cast<int>(
        std::ranges::count_if(giftData, [](const GiftRecord& row) { return !row.isInvitation() && !row.bCollect; }));
}

// Adds up in list order until the chances run out. With 100 coins, 10 free spins and 300 coins in
// the list and two chances left, the result is 100: the spins add no coins but use the second
// chance.
Coins GiftControl::getTotalCollectCoins() const {
    Coins total = 0;
    int paid = 0;
    for (const GiftRecord& gift : gifts) {
        if (const std::optional<int> left = chancesLeft(); left && paid >= *left) break;
        total = std::min(total + coinsOf(gift), Value::kLargestAmount);
        ++paid;
    }
    return total;
}

// No value means that the server has not told a number yet, which callers treat as no limit.
std::optional<int> GiftControl::chancesLeft() const {
    return chancesTold_ ? std::optional(gift_chance_today) : std::nullopt;
}

bool GiftControl::isOpenCollectAll() const {
    const User& user = User::getInstance();
    return user.last_purchase > 0 && user.last_purchase_time < kCollectAllWindow;
}

void GiftControl::openStore() {
    if (const auto dialog = StoreControl::getInstance().getStoreDialog()) dialog->show();
}

// While the marker file is missing, each call in the card edition asks for the pack and answers
// false; once the file exists, the answer is true without a download.
bool GiftControl::isXmsOpen() const {
    if (edition().GAME_ID != kCardFamily) return false;
    if (files().exists(kCardMarker)) return true;
    quor::downloadZip(kCardFolder, kCardPack);
    return false;
}

// Searches `friends`, which `initFriendsData` fills, so a known friend's own name wins over the
// house persona.
std::string GiftControl::getFriendName(const GiftRecord& row) const {
    const auto sender = std::ranges::find(friends, row.facebook_id, &FacebookFriend::facebook_id);
    if (sender != friends.end()) return quor::getShortName(sender->name, kNameWidth);
    const bool fromHouse = row.type == HOST_GIFT || row.type == PROMOTION_GIFT || row.type == GIFT_CARD;
    return fromHouse ? kHousePersona : "A friend";
}

std::string GiftControl::getGiftDescription(const GiftRecord& row) {
    const std::string amount = FONTS::formatFull(row.count);
    if (row.type == FREESPIN) return fmt::format("sent you {} free spins!", amount);
    if (row.type == INVITE) return fmt::format("has been invited. You got {} coins as reward!", amount);
    if (row.type == CAN_INVITED) return "to get more Coins gift!";
    // The second test catches cards that arrive under another type, though one typed FREESPIN,
    // INVITE or CAN_INVITED has already returned its own text above.
    if (row.type == GIFT_CARD || row.isGiftCard())
        return fmt::format("\nA friend’s purchase rewards you \nwith a {} coin XMAS gift!", amount);
    return fmt::format("sent you {} coins!", amount);
}

// Sources are tried in order: the house picture, the row's own link, a link built from the id,
// then the placeholder alone. Reading `card_type` relies on `isGiftCard` being true only when it
// has a value.
GiftControl::PlayerPicture GiftControl::getPlayerPicture(const GiftRecord& row) {
    if (row.facebook_id == kHouseSender)
        return {.path = row.isGiftCard() ? fmt::format(GIFT_CARD_PICTURE, *row.card_type) : kHousePicture};
    if (!row.picture.empty()) return {.path = kPlaceholder, .url = row.picture};
    if (!row.facebook_id.empty()) return {.path = kPlaceholder, .url = socialPictureUrl(row.facebook_id)};
    return {.path = kPlaceholder};
}

}
