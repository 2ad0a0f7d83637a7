#pragma once

#include "sdk/Agent.h"

namespace platform::sdk {

/// The person who logs in, and how many made-up friends they have. They and those friends are one circle of people who
/// play: a profile may log in as any of them, and then has the others as its friends.
struct SocialProfile {
    std::string id = "100000000000001";
    std::string name = "Sandy Box";
    int playingFriends = 6;
    int invitableFriends = 12;
};

/// The social network. Logging in asks nothing and gives the test profile, or the person chosen for this profile; the
/// session and its person survive a restart.
class SocialAgent : public Agent {
public:
    enum Code { Success = 0, Failed = 1 };
    /// What the user plug-in's callback is told.
    enum SessionCode { SessionOpened = 0, LoginFailed = 1, LoggedOut = 2 };

    using Agent::Agent;

    bool isLoggedIn() const;
    /// Both are empty when logged out.
    std::string getUserID() const;
    std::string getAccessToken() const;
    void login(std::string_view permissions, ResultCallback done);
    void logout();

    /// Knows "me", "me/friends" (by limit and offset) and "me/invitable_friends" (by limit and after).
    void api(std::string_view path, int method, const Value& parameters, ResultCallback done) const;
    /// A request dialog answers with its receivers in brackets, as in {"to":[11,22]}; a share with {"post_id"}.
    void dialog(const Value& parameters, ResultCallback done) const;
    bool canPresentDialogWithParams(const Value& parameters) const;

    void logEvent(std::string_view name, double value, const Value& parameters) const;
    void logPurchase(double price, std::string_view currency, const Value& parameters) const;

    void setProfile(SocialProfile profile) { profile_ = std::move(profile); }
    /// Who logs in, in a profile where nobody has logged in yet: 1 is the profile's own person, 2 its first playing
    /// friend, 3 the second and so on. Once a person has logged in, the profile keeps them.
    void setPerson(int person) { person_ = person; }
    const SocialProfile& profile() const { return profile_; }
    /// Whether the network's own app is there to present "shareOpenGraph".
    void setAppInstalled(bool installed) { appInstalled_ = installed; }

private:
    /// The id of whoever logs in, or is logged in.
    std::string personId() const;

    SocialProfile profile_;
    int person_ = 1;
    bool appInstalled_ = true;
};

/// The same network as the Windows-phone shell offers it: requests and dialogs also come as one JSON text.
class WindowsSocial final : public SocialAgent {
public:
    using SocialAgent::SocialAgent;

    /// `request` is the JSON of {"path", "method", "data"}.
    void api(std::string_view request, ResultCallback done) const;
    void dialog(std::string_view parameters, ResultCallback done) const;
};

}
