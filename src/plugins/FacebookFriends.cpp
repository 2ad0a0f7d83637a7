/*
 * Loads two friend lists page by page through Facebook::request(). A reload empties the list,
 * raises its generation and asks for the first page; requestPage() appends what comes and calls
 * next, which decides whether to go on. Friends are paged by offset, invitable friends by a
 * cursor. A failed page ends the load and leaves what has come so far.
 */
#include "plugins/Facebook.h"

#include "sdk/SocialAgent.h"

namespace casino {
namespace {

constexpr int kFriendsPageSize = 50;

/// The cursor in the address of the next page.
std::optional<std::string> cursorOf(const Value& page) {
    // The cursor is whatever follows the mark: "limit=25&after=abc" gives "abc". No mark means no
    // further page.
    constexpr std::string_view kMark = "after=";
    const std::string address = page["paging"]["next"].asText();
    const std::size_t mark = address.find(kMark);
    if (mark == std::string::npos) return std::nullopt;
    return address.substr(mark + kMark.size());
}

}

FacebookFriend Facebook::parser(const Value& user) {
    const Value picture = user["picture"]["data"];
    return {.facebook_id = user["id"].asText(),
            .name = user["name"].asText(),
            .first_name = user["first_name"].asText(),
            .last_name = user["last_name"].asText(),
            .picture = picture["is_silhouette"] ? "" : picture["url"].asText()};
}

const List<FacebookFriend>& Facebook::getFriends() {
    if (friends_.records.empty()) requestFriends();
    return friends_.records;
}

const List<FacebookFriend>& Facebook::getInvitableFriends() {
    if (invitableFriends_.records.empty()) requestInvitableFriends();
    return invitableFriends_.records;
}

void Facebook::requestFriends() {
    friends_ = {.records = {}, .generation = friends_.generation + 1};
    requestFriendsPage(0);
}

void Facebook::requestInvitableFriends() {
    invitableFriends_ = {.records = {}, .generation = invitableFriends_.generation + 1};
    requestInvitablePage(std::nullopt);
}

void Facebook::requestFriendsPage(int offset) {
    const Value query = Value::map({{"limit", std::to_string(kFriendsPageSize)}, {"offset", std::to_string(offset)}});
    requestPage(friends_, "me/friends", query, call([this, offset](const Value& page) {
                    // A full page may have a successor: with 100 friends, offsets 0 and 50 come
                    // back full and offset 100 comes back empty, which ends the load.
                    if (page["data"].size() >= kFriendsPageSize) requestFriendsPage(offset + kFriendsPageSize);
                }));
}

void Facebook::requestInvitablePage(const std::optional<std::string>& cursor) {
    const Value query = Value::map({{"limit", FACEBOOK_INVITABLE_FRIENDS_PAGE_LIMIT}, {"after", cursor}});
    requestPage(invitableFriends_, "me/invitable_friends", query, call([this](const Value& page) {
                    const auto next = cursorOf(page);
                    // Tested between pages: twelve full pages of 25 make 300 and stop the load.
                    if (next && invitableFriends_.records.size() < FACEBOOK_INVITABLE_FRIENDS_TOTAL_LIMIT)
                        requestInvitablePage(next);
                }));
}

void Facebook::requestPage(FriendList& list, std::string_view path, Value query, Callback<void(const Value&)> next) {
    query.set("fields", "id,name,picture,first_name,last_name");
    // The list is captured by reference, so it must outlive the answer; both lists are fields of
    // the singleton.
    request(path, HttpMethod::GET, query,
            call([&list, generation = list.generation, next](int code, const Value& page) {
                if (code != sdk::SocialAgent::Success || generation != list.generation) return;
                for (const Value& user : page["data"])
                    list.records.push(parser(user));
                next(page);
            }));
}

}
