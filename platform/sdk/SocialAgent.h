#pragma once

#include "sdk/Agent.h"

namespace platform::sdk {

/// The person who logs in, and how many made-up friends they have.
struct SocialProfile {
    std::string id = "100000000000001";
    std::string name = "Sandy Box";
    int playingFriends = 6;
    int invitableFriends = 12;
};

/// The social network. Logging in asks nothing and gives the test profile; the session survives a restart.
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
    const SocialProfile& profile() const { return profile_; }
    /// Whether the network's own app is there to present "shareOpenGraph".
    void setAppInstalled(bool installed) { appInstalled_ = installed; }

private:
    SocialProfile profile_;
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
