/*
 * Forwards support calls by function name to the Helpshift agent. This getInstance wraps the
 * Singleton's one and runs completeRegistrations on each access, so the push token and user id go
 * out on the first access that finds them available. Later accesses skip whatever two flags mark
 * as sent.
 */
#include "plugins/Helpshift.h"

#include "Config.h"
#include "Model/User.h"
#include "shell/Device.h"

namespace casino {

Helpshift& Helpshift::getInstance() {
    Helpshift& support = Singleton::getInstance();
    support.completeRegistrations();
    return support;
}

void Helpshift::init() {
    const Config& build = config();
    // An empty key stops here, before the plug-in is loaded, so the agent stays empty and the
    // other calls do nothing.
    if (build.HELPSHIFT_API_KEY.empty() || !loadAgent("PluginHelpshift")) return;
    invoke("initHelpshift", {build.HELPSHIFT_API_KEY, build.HELPSHIFT_DOMAIN, build.HELPSHIFT_APP_ID});
}

void Helpshift::completeRegistrations() {
    if (!agent) return;
    if (!hasToken_) {
        const std::string token = device().registerForPush();
        // Both an empty text and the literal "false" count as no token. The flag then stays false
        // and the next getInstance asks the device again.
        hasToken_ = !token.empty() && token != "false";
        if (hasToken_) registerDeviceToken(token);
    }
    // The order matters: exchange runs only once a user id exists. Tested first, it would set the
    // flag while the id was still unknown, and the id would never be sent.
    if (const auto userId = User::getInstance().user_id; userId && !std::exchange(hasUser_, true))
        setUserIdentifier(std::to_string(*userId));
}

void Helpshift::showConversation(const Value& options) {
    invoke("showConversation", {options});
}

void Helpshift::showFAQSection(std::string_view sectionId, const Value& options) {
    invoke("showFAQSection", {sectionId, options});
}

void Helpshift::showSingleFAQ(std::string_view faqId, const Value& options) {
    invoke("showSingleFAQ", {faqId, options});
}

void Helpshift::showFAQs(const Value& options) {
    invoke("showFAQs", {options});
}

void Helpshift::showInbox() {
    invoke("showInbox");
}

int Helpshift::getCountOfUnreadMessages() const {
    return invokeInt("getCountOfUnreadMessages");
}

int Helpshift::getNotificationCount(bool async) const {
    return invokeInt("getNotificationCount", {async});
}

bool Helpshift::isConversationActive() const {
    return invokeBool("isConversationActive");
}

void Helpshift::setNameAndEmail(std::string_view name, std::string_view email) {
    invoke("setNameAndEmail", {name, email});
}

void Helpshift::login(std::string_view identifier, std::string_view name, std::string_view email) {
    invoke("login", {identifier, name, email});
}

void Helpshift::logout() {
    invoke("logout");
}

void Helpshift::setUserIdentifier(std::string_view id) {
    invoke("setUserIdentifier", {id});
}

void Helpshift::registerDeviceToken(std::string_view token) {
    invoke("registerDeviceToken", {token});
}

void Helpshift::setSDKLanguage(std::string_view language) {
    invoke("setSDKLanguage", {language});
}

}
