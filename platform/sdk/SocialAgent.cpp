/*
 * Plays a social network with one profile and a circle of made-up friends. The session and the
 * person are kept in the preferences, so they outlast the agent. api and dialog record the call,
 * work out an answer as JSON and deliver it later; login and logout also report the session's
 * change through the user plug-in. The Windows variants unpack a JSON text and go on through the
 * same methods.
 */
#include "sdk/SocialAgent.h"

#include "sdk/PluginManager.h"
#include "sdk/Split.h"
#include "shell/Preferences.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <charconv>

namespace platform::sdk {

namespace {

constexpr std::string_view kSessionKey = "sandbox.social.session";
/// The id of the person who logged in here, kept after a logout as a device remembers its last account.
constexpr std::string_view kPersonKey = "sandbox.social.person";
constexpr std::string_view kUnreachable = "The social network cannot be reached.";
// The two ranges lie so far apart that the ids of playing and invitable friends can't meet,
// whatever their counts.
constexpr std::int64_t kFirstPlayingFriend = 200000000000001;
constexpr std::int64_t kFirstInvitableFriend = 300000000000001;
constexpr int kDefaultPageSize = 25;

// There are 13 first and 11 last names. The two numbers share no factor, so consecutive ids repeat
// a full name only after 143 friends.
constexpr std::array kFirstNames{"Alice", "Bruno",  "Carmen", "Dmitri", "Elena", "Farid", "Grace",
                                 "Hiro",  "Ingrid", "Jamal",  "Keiko",  "Liam",  "Mona"};
constexpr std::array kLastNames{"Archer", "Baker", "Castro", "Dale",  "Ellis", "Fox",
                                "Grant",  "Hale",  "Ito",    "Jones", "Kerr"};

std::string errorText(std::string_view message) {
    return Value::map({{"error_message", message}}).toJson();
}

/// There is no picture server, so everyone has the default silhouette.
Value silhouette() {
    return Value::map({{"data", Value::map({{"is_silhouette", true}, {"url", ""}})}});
}

// The name follows from the id alone, so a friend is called the same in a list and as the person
// logged in. Id 200000000000001 leaves 6 when divided by 13 and 3 by 11, which gives "Grace Dale".
Value madeUpFriend(std::int64_t id) {
    const char* first = kFirstNames[static_cast<std::size_t>(id) % kFirstNames.size()];
    const char* last = kLastNames[static_cast<std::size_t>(id) % kLastNames.size()];
    return Value::map({{"id", std::to_string(id)},
                       {"name", fmt::format("{} {}", first, last)},
                       {"first_name", first},
                       {"last_name", last},
                       {"picture", silhouette()}});
}

Value friendsPage(std::string_view path, const Value& people, const Value& start, const Value& limit) {
    const int total = people.size();
    // Both clamps keep the page within the list. Of 60 people, a start of 25 with no limit gives
    // 25 to 50 and a "next" with after=50; a start past the end gives an empty page without
    // "next".
    const int begin = std::clamp(start.asInt(), 0, total);
    const int end = begin + std::clamp(limit.asInt(kDefaultPageSize), 0, total - begin);
    Value page = Value::map({{"data", Value::list()}});
    // Positions count from 0 but a list's elements from 1, hence the added one.
    for (int index = begin; index < end; ++index)
        page["data"].push(people[index + 1]);
    if (end < total) page.table("paging").set("next", fmt::format("https://social.invalid/{}?after={}", path, end));
    return page;
}

Value madeUpFriends(std::int64_t firstId, int count) {
    Value people = Value::list();
    for (int index = 0; index < count; ++index)
        people.push(madeUpFriend(firstId + index));
    return people;
}

Value ownPerson(const SocialProfile& profile) {
    // "Ann Lee Smith" splits into "Ann" and "Lee Smith". Without a space the whole name is the
    // first name, and the second min keeps substr from throwing where the last name is empty.
    const std::size_t space = std::min(profile.name.find(' '), profile.name.size());
    return Value::map({{"id", profile.id},
                       {"name", profile.name},
                       {"first_name", profile.name.substr(0, space)},
                       {"last_name", profile.name.substr(std::min(space + 1, profile.name.size()))},
                       {"picture", silhouette()}});
}

/// The rest of the circle: the profile's own person first, then the made-up friends, without the one logged in.
Value playingFriendsOf(const SocialProfile& profile, std::string_view self) {
    Value people = Value::list();
    if (self != profile.id) people.push(ownPerson(profile));
    for (const Value& person : madeUpFriends(kFirstPlayingFriend, profile.playingFriends))
        if (person["id"].asText() != self) people.push(person);
    return people;
}

// Person 1, or any lower number, is the profile's own; 2 is the first playing friend,
// 200000000000001, and 3 the next. These are the ids madeUpFriends gives out, which is how
// playingFriendsOf can leave the person out of their own list.
std::string circleId(const SocialProfile& profile, int person) {
    return person <= 1 ? profile.id : std::to_string(kFirstPlayingFriend + person - 2);
}

Value profileFields(const SocialProfile& profile, std::string_view id, std::string_view fields) {
    const bool own = id == profile.id;
    std::int64_t number = 0;
    // An id that doesn't start with a number leaves this at 0, so the person still gets a made-up
    // name.
    if (!own) std::from_chars(id.data(), id.data() + id.size(), number);
    const Value all = Value::map({{"id", id},
                                  {"name", own ? Value(profile.name) : madeUpFriend(number)["name"]},
                                  {"picture", silhouette()},
                                  {"email", "player@social.invalid"},
                                  {"age_range", Value::map({{"min", 21}})},
                                  {"link", fmt::format("https://social.invalid/{}", id)},
                                  {"gender", "female"},
                                  {"locale", "en_US"}});
    Value asked = Value::map();
    for (const std::string& field : split(fields, ','))
        asked.set(field, all[field]);
    return asked;
}

// Takes the path with or without its leading slash. An empty Value means that the path is unknown,
// which api turns into a failure.
Value graphAnswer(const SocialProfile& profile, std::string_view self, std::string_view path, const Value& query) {
    if (path.starts_with('/')) path.remove_prefix(1);
    if (path == "me") return profileFields(profile, self, query["fields"].asText("id,name"));
    if (path == "me/friends")
        return friendsPage(path, playingFriendsOf(profile, self), query["offset"], query["limit"]);
    if (path == "me/invitable_friends")
        return friendsPage(path, madeUpFriends(kFirstInvitableFriend, profile.invitableFriends), query["after"],
                           query["limit"]);
    return {};
}

std::string dialogAnswer(const Value& parameters) {
    // In the format strings a doubled brace prints as one, so an invitation to "5,6" comes out as
    // {"to":[5,6]}. Any other kind of dialog counts as a finished post.
    const std::string kind = parameters["dialog"].asText();
    // The ids stand unquoted, because callers cut them out of the text.
    if (kind == "inviteByID") return fmt::format(R"({{"to":[{}]}})", parameters["to"].asText());
    if (kind == "newinviteDialog") return fmt::format(R"({{"to":[{}]}})", kFirstInvitableFriend);
    return R"({"post_id":"sandbox"})";
}

void tellSession(SocialAgent::SessionCode code, std::string_view message = {}) {
    // Without a user plug-in, as on a Windows phone, nobody is told and the login itself goes on.
    if (const auto user = plugins().userPlugin()) user->report(code, std::string(message));
}

}

bool SocialAgent::isLoggedIn() const {
    return preferences().getBool(kSessionKey);
}

// A kept id wins over person_, which counts only while nothing is kept and nobody is logged in.
std::string SocialAgent::personId() const {
    if (std::string kept = preferences().getString(kPersonKey); !kept.empty()) return kept;
    // A session from before persons were kept was the profile's own.
    return isLoggedIn() ? profile_.id : circleId(profile_, person_);
}

std::string SocialAgent::getUserID() const {
    // A kept person alone is not enough: after a logout the id is still stored, but callers get an
    // empty text.
    return isLoggedIn() ? personId() : std::string();
}

std::string SocialAgent::getAccessToken() const {
    return isLoggedIn() ? "sandbox-" + personId() : std::string();
}

void SocialAgent::login(std::string_view permissions, ResultCallback done) {
    record("login", Value::list({permissions}));
    if (isFailing()) {
        // A failed login is told twice, to the session's listener and to the caller, and leaves
        // the preferences as they were.
        tellSession(LoginFailed, kUnreachable);
        return answerLater(done, Failed, errorText(kUnreachable));
    }
    // This has to come before the session is set. On a first login nothing is kept yet, and with
    // the session already open personId would give the profile's own id in place of the one
    // person_ chooses.
    preferences().setString(kPersonKey, personId());
    preferences().setBool(kSessionKey, true);
    tellSession(SessionOpened);
    // All the permissions asked for are granted and come back as a list.
    answerLater(done, Success, Value::map({{"permissions", split(permissions, ',')}}).toJson());
}

void SocialAgent::logout() {
    record("logout");
    // Only the session goes. The person stays kept, so the next login brings the same one back,
    // and a failing agent can still log out.
    preferences().remove(kSessionKey);
    tellSession(LoggedOut);
}

void SocialAgent::api(std::string_view path, int method, const Value& parameters, ResultCallback done) const {
    record("api", Value::list({path, method, parameters}));
    // The failing mode is tested before the session, so it gives the same error whether or not
    // somebody is logged in.
    if (isFailing()) return answerLater(done, Failed, errorText(kUnreachable));
    if (!isLoggedIn()) return answerLater(done, Failed, errorText("Nobody is logged in."));
    const Value answer = graphAnswer(profile_, personId(), path, parameters);
    answer ? answerLater(done, Success, answer.toJson()) : answerLater(done, Failed, errorText("Unknown path."));
}

void SocialAgent::dialog(const Value& parameters, ResultCallback done) const {
    record("dialog", Value::list({parameters}));
    // Unlike api, a dialog needs no session.
    if (isFailing()) return answerLater(done, Failed, errorText(kUnreachable));
    answerLater(done, Success, dialogAnswer(parameters));
}

bool SocialAgent::canPresentDialogWithParams(const Value& parameters) const {
    // Only "shareOpenGraph" depends on the network's app being installed. This is a mere question
    // and is not recorded.
    return appInstalled_ || parameters["dialog"].asText() != "shareOpenGraph";
}

void SocialAgent::logEvent(std::string_view name, double value, const Value& parameters) const {
    record("logEvent", Value::list({name, value, parameters}));
}

void SocialAgent::logPurchase(double price, std::string_view currency, const Value& parameters) const {
    record("logPurchase", Value::list({price, currency, parameters}));
}

void WindowsSocial::api(std::string_view request, ResultCallback done) const {
    // A request that is no JSON becomes an empty Value and still goes through the base method,
    // which records it and answers the caller.
    const Value fields = Value::fromJson(request).value_or(Value());
    SocialAgent::api(fields["path"].asText(), fields["method"].asInt(), fields["data"], std::move(done));
}

void WindowsSocial::dialog(std::string_view parameters, ResultCallback done) const {
    SocialAgent::dialog(Value::fromJson(parameters).value_or(Value()), std::move(done));
}

}
