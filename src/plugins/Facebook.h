#pragma once

#include "Controllers/Controller.h"
#include "UI/Dialog/LoadingDialog.h"
#include "plugins/FacebookAgent.h"

namespace platform::sdk {
class SocialAgent;
}

namespace casino {

inline constexpr const char* FACEBOOK_CONNECT = "facebook_connect";
inline constexpr const char* FACEBOOK_LOGOUT = "facebook_logout";
inline constexpr const char* FACEBOOK_DEFAULT_KEY = "quor_cache_facebook_id";
inline constexpr int FACEBOOK_INVITABLE_FRIENDS_PAGE_LIMIT = 25;
inline constexpr int FACEBOOK_INVITABLE_FRIENDS_TOTAL_LIMIT = 300;

struct FacebookFriend {
    std::string facebook_id;
    std::string name;
    std::string first_name;
    std::string last_name;
    /// An address; empty for the default silhouette.
    std::string picture;
    /// Chosen in a friend picker.
    bool bSelected = false;
};

enum class WinShare { MegaWin = 1, Jackpot, FiveOfAKind, BigWin, LevelBonus, DailyChallenge };

/// The social network: the session and its link to the game account, friends, dialogs and app events.
class Facebook : public Singleton<Facebook> {
public:
    using HttpMethod = plugin::FacebookAgent::HttpMethod;
    /// Code 0 is success. A reply that is not JSON comes as a failure.
    using Reply = Callback<void(int code, const Value& reply)>;
    using DialogResult = Callback<void(int code, const std::string& result)>;

    static constexpr std::string_view kDefaultPermissions = "email,public_profile,user_friends";

    // The session.
    bool isSupported() const;
    bool isLoggedIn() const;
    /// May be that of an earlier run.
    std::string getUserID() const { return userid_; }
    /// Empty while the profile is unknown; it is then asked for.
    std::string getName();
    /// Links the account; with `loggedIn`, calls that instead. False when already logged in.
    bool login(Callback<> loggedIn = {}, std::string_view permissions = kDefaultPermissions);
    /// Unlinks the account.
    void logout();
    void getMe();
    /// Does nothing while logged out, unless forced.
    void request(std::string_view path, HttpMethod method, const Value& parameters, Reply done, bool force = false);
    static std::optional<Value> decodeMsg(std::string_view text) { return Value::fromJson(text); }

    // Friends. A list grows page by page; asking for an empty one starts its loading.
    const List<FacebookFriend>& getFriends();
    const List<FacebookFriend>& getInvitableFriends();
    void requestFriends();
    void requestInvitableFriends();
    static FacebookFriend parser(const Value& user);

    // Dialogs. While logged out, `invite` and the shares ask the player to connect.
    void invite();
    void inviteByID(const List<std::string>& friendIds);
    void sendGift(const List<std::string>& friendIds);
    /// When the connect prompt was shown instead, `done` hears a failure as that closes.
    void share(const Value& parameters, DialogResult done = {});
    void dialog(const Value& parameters, DialogResult done = {});
    void shareTournament(int rank, std::string_view themeName);
    void shareLevelUp(int level, DialogResult done = {});
    void commonWinFBKShare(WinShare kind, int level = 0, DialogResult done = {});

    // App events.
    /// Whether `logEvent` would send anything.
    bool logsEvents() const;
    void logEvent(std::string_view event, double value = 1, const Value& params = {});
    void logPurchase(double dollars, std::string_view currency, const Value& params = {});
    /// Sends the app events that are waiting.
    void eventFlush();

    // The player's profile, once it has come.
    std::string name;
    Value description;

private:
    struct FriendList {
        List<FacebookFriend> records;
        /// Counts the reloads, so that a page of an earlier one is not added.
        int generation = 0;
    };

    void init() override;
    void sessionCallback(int code, const std::string& message);
    void onLoginProfile(const Value& profile, const std::optional<Callback<>>& loggedIn);
    void storeProfile(const Value& profile);
    void linkAccount();
    void ask(std::string_view command, const Value& payload, std::string_view waitingText);
    void oncmd(std::string_view command, const Value& reply);
    void onConnected(const Value& reply);
    void onLoggedOut();

    void requestPage(FriendList& list, std::string_view path, Value query, Callback<void(const Value& page)> next);
    void requestFriendsPage(int offset);
    void requestInvitablePage(const std::optional<std::string>& cursor);
    void openInvitation(const Value& parameters);

    Ref<sdk::SocialAgent> agent_;
    std::string userid_;
    LoadingMask waiting_{LoadingMask::Shade::Dark};
    FriendList friends_;
    FriendList invitableFriends_;
};

}
