// Gifts between accounts and from the house. Each gift is paid once, whoever asks again.

#include "server/Handlers.h"

namespace standin {
namespace {

constexpr std::string_view kFeature = "gifts";
/// What the house sends the player's gift list once a day.
constexpr Coins kHouseGift = 20'000;
/// What a friend's gift gives.
constexpr Coins kFriendGift = 10'000;
constexpr int kFreeSpinGift = 5;
/// The id by which the client names a house gift.
constexpr std::int64_t kHouseGiftId = -1;
constexpr std::string_view kHouseSender = "vevudazez";
constexpr int kGiftsPerDay = 50;

// Creates the waiting list when it is missing, so that callers can push to it at once. It leaves
// the day's counters alone; those are read through today.
Value giftState(Account& account) {
    Value state = account.state(kFeature);
    if (!state["waiting"]) state.set("waiting", Value::list());
    return state;
}

/// Today's collects and sends are counted afresh each server day.
Value today(Request& request, Account& account) {
    Value state = giftState(account);
    const std::int64_t day = serverDay(request.now());
    // An account with no stored day matches no day number, so its first call sets the counters up.
    // The waiting list is not reset: uncollected gifts carry over to later days.
    if (state["day"].optInt64() != day)
        state.set("day", day).set("collected", 0).set("sent_to", Value::list()).erase("house_day");
    return state;
}

// today has to run before the house_day test, because it erases the mark of an earlier day. A day
// on which the list is not asked for adds no gift.
void addHouseGift(Request& request) {
    Value state = today(request, request.account());
    if (state["house_day"]) return;
    state.set("house_day", true);
    state["waiting"].push(Value::map(
        {{"giftid", kHouseGiftId}, {"facebook_id", kHouseSender}, {"type", "daily_gift"}, {"count", kHouseGift}}));
}

int chancesLeft(Request& request) {
    return std::max(kGiftsPerDay - today(request, request.account())["collected"].asInt(), 0);
}

void list(Request& request) {
    addHouseGift(request);
    const Value state = today(request, request.account());
    request.reply(Value::map({{"gift_list", state["waiting"]},
                              {"sent_gift_list", state["sent_to"]},
                              {"gift_chance_today", chancesLeft(request)}}));
}

/// Pays one waiting gift and takes it off the list. A house gift goes by its place, since they share one id.
bool pay(Request& request, const Value& gift) {
    if (!chancesLeft(request)) return false;
    // The count of a freespin gift is in spins, so it must not reach the coin balance. The gift
    // still uses up one of the day's chances.
    request.account().addCoins(gift["type"] == "freespin" ? 0 : gift["count"].asInt64());
    Value state = today(request, request.account());
    state.set("collected", state["collected"].asInt() + 1);
    return true;
}

// Rebuilds the waiting list from the gifts that were not paid. Without a giftid it pays in list
// order until the chances run out: with 47 collected today and 5 waiting, 3 are paid and 2 kept.
// With a giftid only the first match is paid, so of two house gifts the older one goes.
void collect(Request& request) {
    Value state = giftState(request.account());
    const Value waiting = state["waiting"];
    Value kept = Value::list();
    const Value wanted = request.payload["giftid"];
    bool paidOne = false;
    for (const Value& gift : waiting) {
        const bool chosen = !wanted || (!paidOne && gift["giftid"] == wanted);
        if (chosen && pay(request, gift)) {
            paidOne = true;
            continue;
        }
        kept.push(gift);
    }
    state.set("waiting", kept);
    request.reply(Value::map({{"coins", request.account().coins()}}));
}

void send(Request& request) {
    Account& sender = request.account();
    const Value senderId = sender.record()["facebook_id"];
    // This is a handle on the stored list, so the push below both records the receiver and blocks
    // a second entry for the same one in this request.
    Value sent = today(request, sender)["sent_to"];
    for (const Value& entry : request.payload) {
        const Value receiverId = entry["facebook_id"];
        Account* receiver = request.server.accounts().findBy("facebook_id", receiverId);
        if (!senderId || !receiver || receiver == &sender) continue;
        if (sent.contains(receiverId)) continue;
        sent.push(receiverId);
        const bool spins = entry["type"] == "freespin";
        // The random ids start at 1, so a friend's gift can't be mistaken for a house gift, whose
        // id is -1.
        giftState(*receiver)["waiting"].push(Value::map({{"giftid", request.random().between(1, 1'000'000'000)},
                                                         {"facebook_id", senderId},
                                                         {"type", spins ? "freespin" : "coin"},
                                                         {"count", spins ? kFreeSpinGift : kFriendGift}}));
        request.server.accounts().save(*receiver);
    }
}

void invite(Request& request) {
    // Keyed by id, so inviting the same friend again changes nothing.
    Value invited = giftState(request.account()).table("invited");
    for (const Value& id : request.payload["receiver_facebook_id"])
        invited.set(id.asText(), true);
}

void signUp(Handlers& on) {
    on.command("get_gift_list", list);
    on.command("collect_gift_coin", collect);
    on.command("send_gift", send);
    on.command("invite_friends", invite);
}

const Feature gifts{"gifts", signUp};

}
}
