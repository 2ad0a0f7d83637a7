/*
 * Passes analytics, login, payment and advertising calls to the publisher's agent, which init
 * loads only where isNuvi holds. Events logged here are copied to AppsFlyer. Interstitial calls
 * pass a further test of the shell version in AdsSupported.
 */
#include "plugins/Nuvi.h"

#include "Edition.h"
#include "Model/User.h"
#include "plugins/AppsFlyer.h"
#include "plugins/plugin_host.h"
#include "sdk/SdkAgent.h"

namespace casino {
namespace {

constexpr int kFirstShellWithInterstitials = 20160725;

std::string userIdText() {
    // Gives "0" while no user id is known, so the login and payment calls still have a first
    // argument.
    return std::to_string(User::getInstance().user_id.value_or(0));
}

}

bool Nuvi::isNuvi() {
    return edition().GAME_COMPANY == Company::TESSALINE || config().supportNuvi;
}

void Nuvi::init() {
    if (!isNuvi() || !loadAgent("PluginNuvi")) return;
    const Settings& settings = edition().settings;
    if (plugin::isAndroid()) {
        invoke("init", {settings["NuviProductId"], "quor_slots"});
    } else if (plugin::isIOS()) {
        invoke("init", {settings["NuviIosProductId"], "32400", settings["NuviAppStoreId"]});
        agent->setDebugMode(true);
    }
    // Must follow a successful loadAgent, because forwardOutcomes uses the agent without testing
    // it.
    forwardOutcomes();
}

void Nuvi::log(std::string_view code, const Value& param) {
    if (!agent) return;
    AppsFlyer& attribution = AppsFlyer::getInstance();
    if (param.isAbsent()) {
        invoke("log", {code});
        attribution.trackEvent(code);
        return;
    }
    // AppsFlyer gets a map in either case. For log("K13", "1") it receives {"key": "1"}, while the
    // agent receives "K13", "0" and "1", the "0" saying that the parameter isn't a map.
    attribution.trackEvent(code, param.isTable() ? param : Value::map({{"key", param}}));
    invoke("logParam", {code, param.isTable() ? "1" : "0", param});
}

void Nuvi::count(std::string_view name) {
    invoke("count", {name});
}

void Nuvi::guestLogin() {
    invoke("guestLogin", {userIdText()});
}

void Nuvi::facebookLogin(std::string_view socialId, std::string_view accessToken) {
    invoke("facebookLogin", {userIdText(), socialId, accessToken});
}

void Nuvi::logPayment(std::string_view receipt, std::string_view signature) {
    invoke("logPayment", {userIdText(), receipt, signature});
}

bool Nuvi::is_ready() {
    const bool ready = AdsWrapper::is_ready();
    // Each readiness question is itself logged, so asking in a loop also produces an event per
    // turn.
    log("K13", ready ? "1" : "0");
    return ready;
}

bool Nuvi::isAdsReady() {
    return AdsSupported() && AdsWrapper::isAdsReady();
}

void Nuvi::showAds(std::optional<AdsInterstitialType> kind) {
    if (AdsSupported()) AdsWrapper::showAds(kind);
}

void Nuvi::destroyAds() {
    if (AdsSupported()) invoke("destroyAds");
}

bool Nuvi::AdsSupported() const {
    return agent && config().apiVersion >= kFirstShellWithInterstitials;
}

}
