/*
 * Runs the player's session with the social network and keeps it in step with the game account. A
 * login goes from the agent to a forced profile request, then either to the caller's callback or
 * to the game server, whose answer comes back through oncmd() to onConnected(). A logout goes the
 * other way round: the server is asked first, and the local session ends in onLoggedOut(). These
 * steps share userid_ and name, so the profile must be stored before the account is linked.
 */
#include "plugins/Facebook.h"

#include "Config.h"
#include "Controllers/Analytics/AddLogControl.h"
#include "Controllers/Guide/GuideControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Dialog/Dialog.h"
#include "UI/Social/FacebookLoginScene.h"
#include "Utils/Screens.h"
#include "Utils/Socket.h"
#include "Utils/Timers.h"
#include "plugins/Nuvi.h"
#include "plugins/Splunk.h"
#include "plugins/plugin_host.h"
#include "sdk/PluginManager.h"
#include "sdk/SocialAgent.h"
#include "shell/Preferences.h"

#include <charconv>

namespace casino {
namespace {

using sdk::SocialAgent;

constexpr double kReloginDelay = 0.1;
/// Which of the sandbox network's circle logs in on a profile that is new to it: unset is the first, so that a second
/// profile on the same stand-in can be a friend of the first.
constexpr std::string_view kSandboxPersonKey = "SandboxSocialPerson";

/// The connection stays open, so nothing else would send the login that the loading screen waits for.
void logInAgain(const Value& fields = {}) {
    // relogin() comes first, then the login with its fields: none after connecting,
    // relogin_with_local_user after a logout.
    LoginControl::getInstance().relogin();
    LoginControl::getInstance().login(fields);
}

}

void Facebook::init() {
    userid_ = preferences().getString(FACEBOOK_DEFAULT_KEY);
    if (plugin::isWP8())
        agent_ = sdk::plugins().windowsSocial();
    else
        agent_ = sdk::plugins().socialAgent();
    // The text must start with a number: "2" picks person 2, while an empty text fails to parse
    // and setPerson() is not called.
    const std::string& person = config().settings[kSandboxPersonKey];
    if (int chosen = 0;
        agent_ && std::from_chars(person.data(), person.data() + person.size(), chosen).ec == std::errc{})
        agent_->setPerson(chosen);

    if (const auto session = sdk::plugins().userPlugin(); session && plugin::isAndroid())
        session->setCallback(call([this](int code, const std::string& message) { sessionCallback(code, message); }));
}

void Facebook::sessionCallback(int code, const std::string& message) {
    if (code == SocialAgent::LoginFailed) create<Dialog>(message)->show();
}

bool Facebook::isSupported() const {
    return plugin::isAndroid() || plugin::isIOS() || plugin::isWP8();
}

bool Facebook::isLoggedIn() const {
    return agent_ && agent_->isLoggedIn();
}

void Facebook::request(std::string_view path, HttpMethod method, const Value& parameters, Reply done, bool force) {
    // A request dropped here never calls done, so a caller must not wait for it.
    if (!agent_ || !(force || isLoggedIn())) return;
    const auto decode = call([done = std::move(done)](int code, const std::string& text) {
        const std::optional<Value> reply = decodeMsg(text);
        done(code == SocialAgent::Success && !reply ? SocialAgent::Failed : code, reply.value_or(Value()));
    });
    const int methodCode = static_cast<int>(method);
    // The Windows agent takes the whole request as one JSON text, with an empty Value as data when
    // there are no parameters; the other agent takes separate arguments.
    if (const auto windows = agent_.as<sdk::WindowsSocial>()) {
        const Value data = parameters.empty() ? Value() : parameters;
        windows->api(Value::map({{"path", path}, {"method", methodCode}, {"data", data}}).toJson(), decode);
    } else {
        agent_->api(path, methodCode, parameters, decode);
    }
}

// The profile.

std::string Facebook::getName() {
    // The answer comes through a callback, so the call that finds no name may still return an
    // empty one.
    if (name.empty()) getMe();
    return name;
}

void Facebook::getMe() {
    const Value query = Value::map({{"fields", "id,name,picture,email,age_range,link,gender,locale"}});
    // Any answer but a profile map ends the network session directly, without the server request
    // that logout() makes.
    request("me", HttpMethod::GET, query, call([this](int code, const Value& profile) {
                if (code == SocialAgent::Success && profile.isMap())
                    storeProfile(profile);
                else
                    agent_->logout();
            }));
}

void Facebook::storeProfile(const Value& profile) {
    description = profile;
    name = profile["name"].asText();
    // Without an id in the profile, the one known so far is kept, in memory and in the
    // preferences.
    if (const auto id = profile["id"].optText()) {
        userid_ = *id;
        preferences().setString(FACEBOOK_DEFAULT_KEY, userid_);
    }
    Splunk::sendFbData(profile);
}

// Logging in.

bool Facebook::login(Callback<> loggedIn, std::string_view permissions) {
    // False also means that there is no agent; loggedIn is not called then.
    if (!agent_ || isLoggedIn()) return false;
    // Decided now: a caller that has gone by the time of the answer must not turn its login into a link.
    const auto continuation = loggedIn ? std::optional(loggedIn) : std::nullopt;
    const Reply onProfile = call([this, continuation](int code, const Value& profile) {
        if (code == SocialAgent::Success && profile["id"].optText()) return onLoginProfile(profile, continuation);
        waiting_.hideLoading();
        agent_->logout();
    });
    agent_->login(permissions, call([this, onProfile](int code, const std::string&) {
                      if (code != SocialAgent::Success) return;
                      waiting_.showLoading("get your facebook id...");
                      // Forced past the isLoggedIn() test: a request dropped there would never
                      // answer, and the mask would stay up.
                      request("me", HttpMethod::GET, Value::map({{"fields", "id,name,picture"}}), onProfile, true);
                  }));
    return true;
}

void Facebook::onLoginProfile(const Value& profile, const std::optional<Callback<>>& loggedIn) {
    storeProfile(profile);
    if (loggedIn) {
        (*loggedIn)();
        waiting_.hideLoading();
    } else {
        // The mask is not hidden here: ask() shows it with a new text and oncmd() hides it.
        linkAccount();
    }
    LoginControl::getInstance().cleanAllDataInstance();
}

void Facebook::linkAccount() {
    // storeProfile() has to run first, as it fills both userid_ and name.
    ask(FACEBOOK_CONNECT, Value::map({{"facebook_id", userid_}, {"facebook_name", name}}),
        "sync your facebook account...");
    Nuvi::getInstance().facebookLogin(userid_, agent_->getAccessToken());
    AddLogControl::getInstance().addLog(LogTarget::Facebook, "Registration", Value::map({{"FB_ID", userid_}}));
}

void Facebook::onConnected(const Value& reply) {
    LoginControl& session = LoginControl::getInstance();
    preferences().setString(FACEBOOK_DEFAULT_KEY, userid_);
    // need_relogin leads to a new login, so the credential in this reply is not read; the reward
    // below is handled either way.
    if (reply["need_relogin"]) {
        GuideControl& guide = GuideControl::getInstance();
        if (guide.isOpen() && guide.isOverGuide(GuideType::StartGuide)) guide.overGuide(GuideType::fbToOldId);
        TimerCallFunc::getInstance().addCallFunc(call([] { logInAgain(); }), kReloginDelay);
    } else {
        session.state_Fbdialog = LoginControl::FbDialogState::Gone;
        if (const auto credential = reply["credential"].optText()) {
            LoginControl::setCredential(*credential);
            requestFriends();
        }
    }

    const auto reward = replyCoins(reply["first_fb_connect_reward"], "first_fb_connect_reward");
    // The server has paid it already, so every scene takes it: the connect prompt of the launch screen answers after
    // the login, and a login that comes later sets the whole balance, this reward in it.
    if (reward) User::getInstance().addCoins(*reward);
    session.addLog("K0J");
}

// Logging out.

void Facebook::logout() {
    if (!isLoggedIn()) return;
    // The agent is not logged out until the server's answer reaches onLoggedOut().
    ask(FACEBOOK_LOGOUT, LoginControl::getSysInfo(), "logout facebook account...");
    LoginControl::getInstance().cleanAllDataInstance();
}

// Clears the network session, the stored id and the credential before a new login starts, so that
// it does not take them up.
void Facebook::onLoggedOut() {
    agent_->logout();
    userid_.clear();
    preferences().setString(FACEBOOK_DEFAULT_KEY, "");
    LoginControl::setCredential("");
    // Other packages show the login scene and stop here; the free one logs in again as the local
    // user.
    if (!quor::isFreePkg()) return create<FacebookLoginScene>()->run();

    preferences().setInt("LogOutLastTime", 1);
    logInAgain(Value::map({{"relogin_with_local_user", 1}}));
}

// Talking to the game server.

void Facebook::ask(std::string_view command, const Value& payload, std::string_view waitingText) {
    // Registered before the request goes out, so that the answer finds its handler.
    quor::potp().registerCmds({command},
                              call([this](std::string_view answered, const Value& reply) { oncmd(answered, reply); }));
    quor::potp().request(command, payload);
    waiting_.showLoading(waitingText);
}

void Facebook::oncmd(std::string_view command, const Value& reply) {
    waiting_.hideLoading();
    // Any command but FACEBOOK_CONNECT counts as a logout, so a third command sent through ask()
    // needs its own branch here.
    if (command == FACEBOOK_CONNECT)
        onConnected(reply);
    else
        onLoggedOut();
}

// App events.

bool Facebook::logsEvents() const {
    return agent_ && !plugin::isLocalTestServer();
}

void Facebook::logEvent(std::string_view event, double value, const Value& params) {
    // Null params are replaced by an empty map, so the agent is not handed a null.
    if (logsEvents()) agent_->logEvent(event, value, params ? params : Value::map());
}

void Facebook::logPurchase(double dollars, std::string_view currency, const Value& params) {
    if (agent_) agent_->logPurchase(dollars, currency, params ? params : Value::map());
}

void Facebook::eventFlush() {
    // Goes through the user plugin, not agent_, so it needs no social agent.
    if (const auto session = sdk::plugins().userPlugin()) session->invoke("eventFlush");
}

}
