/*
 * Reads the app and zone ids, configures the agent with them and then picks videos or
 * interstitials by the zone passed to the same "show" function.
 */
#include "plugins/ads/Adcolony.h"

#include "Edition.h"
#include "Utils/Log.h"
#include "Utils/Text.h"
#include "plugins/plugin_host.h"

namespace casino {
namespace {

/// The app, the video zone and the interstitial zone.
List<std::string> adcolonyIds() {
    // The edition's own list wins; the comma-separated platform setting is read only when that
    // list is empty.
    if (!edition().ADCOLONY_APP_IDS.empty()) return List<std::string>(edition().ADCOLONY_APP_IDS);
    return quor::splitStr(edition().settings[plugin::isAndroid() ? "AdcolonyAndroidIds" : "AdcolonyOtherIds"], ",");
}

}

void Adcolony::init() {
    if (config().apiVersion < kFirstShell || !loadAgent("PluginAdcolony")) return log::d("AdColony agent is nil");
    const List<std::string> ids = adcolonyIds();
    // Positions count from 1. The agent takes the interstitial zone before the video zone, the
    // reverse of the list.
    videoZoneId_ = ids.valueOr(2);
    adZoneId_ = ids.valueOr(3);
    invoke("configAdcolony", {ids.valueOr(1), adZoneId_, videoZoneId_});
    forwardOutcomes();
}

void Adcolony::show() {
    invoke("show", {videoZoneId_});
}

void Adcolony::showAds(std::optional<AdsInterstitialType>) {
    invoke("show", {adZoneId_});
}

void Adcolony::showV4VC() {
    invoke("showV4VC", {videoZoneId_});
}

}
