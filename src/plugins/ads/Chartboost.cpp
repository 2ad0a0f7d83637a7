/*
 * Runs rewarded videos, interstitials and the more-apps page through Chartboost, on Android only.
 * The video methods share one fixed location, while the others take theirs from the caller.
 */
#include "plugins/ads/Chartboost.h"

#include "Controllers/Ads/ADSControl.h"
#include "Edition.h"
#include "sdk/SdkAgent.h"

namespace casino {

void Chartboost::init() {
    const std::string& appId = edition().settings["ChartboostAppId"];
    // The plug-in is loaded last, so it isn't touched on another platform or without an app id.
    if (!plugin::isAndroid() || appId.empty() || !loadAgent("PluginChartboost")) return;
    invoke("init", {appId, edition().settings["ChartboostSignature"]});
    agent->setCallback(call([](int code, const std::string&) {
        constexpr auto reward = plugin::Ads::RETCODE_REWARD;
        // Passes on the reward code alone and drops the rest, unlike forwardOutcomes, which passes
        // each code.
        if (code == static_cast<int>(reward)) ADSControl::getInstance().onVideoCallBack(reward);
    }));
}

void Chartboost::preload() {
    // Caching, asking and showing must name the same location, or the video that was cached isn't
    // the one asked for.
    invoke("cacheRewardedVideo", {LOCATION_BONUS});
}

bool Chartboost::is_ready() {
    return invokeBool("hasRewardedVideo", {LOCATION_BONUS});
}

void Chartboost::show() {
    invoke("showRewardedVideo", {LOCATION_BONUS});
}

void Chartboost::cacheInterstitial(std::string_view location) {
    invoke("cacheInterstitial", {location});
}

void Chartboost::cacheMoreApps(std::string_view location) {
    invoke("cacheMoreApps", {location});
}

bool Chartboost::hasInterstitial(std::string_view location) {
    return invokeBool("hasInterstitial", {location});
}

bool Chartboost::hasMoreApps(std::string_view location) {
    return invokeBool("hasMoreApps", {location});
}

void Chartboost::showInterstitial(std::string_view location) {
    invoke("showInterstitial", {location});
}

void Chartboost::showMoreApps(std::string_view location) {
    invoke("showMoreApps", {location});
}

void Chartboost::setAutoCacheAds(bool on) {
    invoke("setAutoCacheAds", {on});
}

void Chartboost::setCustomId(std::int64_t id) {
    invoke("setCustomId", {std::to_string(id)});
}

}
