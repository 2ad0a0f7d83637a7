/*
 * Starts AdMob with the edition's unit ids and shows interstitials, by kind where several units
 * are configured. On iOS it also keeps asking for interstitial readiness on a repeating timer.
 */
#include "plugins/ads/Admob.h"

#include "Edition.h"
#include "Utils/Timers.h"
#include "plugins/plugin_host.h"

namespace casino {
namespace {

constexpr double kPollInterval = 10;

}

void Admob::init() {
    if (!loadAgent("PluginAdmob")) return;
    const List<std::string> ids(edition().ADMOB_APP_IDS);
    const std::string appId = ids.valueOr(1);
    const std::string videoUnit = ids.valueOr(2);
    const std::string interstitialUnit = ids.valueOr(3);

    if (plugin::isAndroid()) {
        // Needs a fourth id containing '&' as well as the plug-in's support; otherwise the single
        // third id is used.
        multiUnit_ = ids.has(4) && isSupportMultiple() && ids[4].find('&') != std::string::npos;
        invoke("init", {appId, videoUnit, multiUnit_ ? ids[4] : interstitialUnit});
    } else if (plugin::isIOS()) {
        invoke("initAdmob", {appId, videoUnit, interstitialUnit});
        pollInterstitial();
    }
    forwardOutcomes();
}

void Admob::pollInterstitial() {
    // Each run schedules the next, so the polling never ends once begun. The answer is discarded.
    quor::laterCall(kPollInterval, call([this] {
                        isAdsReady();
                        pollInterstitial();
                    }));
}

bool Admob::isAdsReady() {
    return !agent || AdsWrapper::isAdsReady();
}

void Admob::showAds(std::optional<AdsInterstitialType> kind) {
    // With several units, Level_Up is sent as "2"; without a kind the plain call is used.
    if (multiUnit_ && kind)
        invoke("showAdsByType", {std::to_string(static_cast<int>(*kind)), "I"});
    else
        AdsWrapper::showAds(kind);
}

bool Admob::isSupportMultiple() {
    // The first answer is kept for good. Asked before the agent is loaded, it would stay false, so
    // init loads first.
    if (!supportsMultiple_) supportsMultiple_ = !plugin::isIOS() && invokeBool("isSupportMultiple");
    return *supportsMultiple_;
}

void Admob::requestFBAds(std::string_view placement, std::string_view extra) {
    invoke("requestFBAds", {placement, extra});
}

}
