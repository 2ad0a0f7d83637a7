#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// The social network.
// TODO(social login): not built yet; behaves as a closed feature.
class Facebook : public Singleton<Facebook> {
public:
    bool isLoggedIn() const { return false; }
    std::string getUserID() const { return {}; }
    std::string getName() { return {}; }
    /// Links the account; with `loggedIn`, calls that instead. False when already logged in.
    bool login(Callback<> loggedIn = {}) { return false; }
    void logout() {}
    void getMe() {}
    void requestFriends() {}
    void requestInvitableFriends() {}
    void logEvent(std::string_view name, double value, const Value& params = {}) {}
    /// Sends the app events that are waiting.
    void eventFlush() {}
};

}
