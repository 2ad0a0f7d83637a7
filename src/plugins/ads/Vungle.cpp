/*
 * Drives one agent for two kinds of advertisement, which differ in the placement passed along:
 * videos use the first award placement, interstitials the first app placement. Initialisation
 * hands the agent the full lists of both. The two readiness questions go through checkOrLoad, so
 * asking also starts a missing load.
 */
#include "plugins/ads/Vungle.h"

#include "Edition.h"
#include "Utils/Text.h"
#include "Utils/Timers.h"
#include "sdk/SdkAgent.h"

namespace casino {
namespace {

constexpr double kRecheckDelay = 5;

// Two placements a and b become "a&b"; an empty list becomes an empty Value rather than an empty
// text.
Value joined(const std::vector<std::string>& placements) {
    return placements.empty() ? Value() : quor::joinStr(List<std::string>(placements), "&");
}

std::string first(const std::vector<std::string>& placements) {
    return placements.empty() ? "" : placements.front();
}

std::string videoPlacement() {
    return first(edition().VUNGLE_AWARD_PLACEMENTS);
}

std::string interstitialPlacement() {
    return first(edition().VUNGLE_APP_PLACEMENTS);
}

}

void Vungle::init() {
    if (!loadAgent("PluginVungle")) return;
    invoke("init", {edition().VUNGLE_APP_ID, config().package, joined(edition().VUNGLE_APP_PLACEMENTS),
                    joined(edition().VUNGLE_AWARD_PLACEMENTS)});
    agent->setDebugMode(true);
    forwardOutcomes();
}

void Vungle::preload() {
    invoke("loadAds", {videoPlacement()});
}

bool Vungle::is_ready() {
    return agent && checkOrLoad(videoPlacement());
}

void Vungle::show() {
    invoke("show", {videoPlacement()});
}

bool Vungle::isAdsReady() {
    return !agent || checkOrLoad(interstitialPlacement());
}

void Vungle::showAds(std::optional<AdsInterstitialType>) {
    invoke("show", {interstitialPlacement()});
}

void Vungle::setIncentivized(bool on) {
    invoke("setIncentivized", {on});
}

// Answers false even though a load has just begun, so callers must ask again later. The delayed
// check loads once more if the placement is still not ready. It holds its own copy of the
// placement, since the caller's string may be gone by then.
bool Vungle::checkOrLoad(const std::string& placement) {
    if (invokeBool("isReady", {placement})) return true;
    invoke("loadAds", {placement});
    // Keyed by placement, so that repeated questions share one pending check.
    TimerCallFunc::getInstance().addCallFunc(placement, call([this, placement] {
                                                 if (!invokeBool("isReady", {placement}))
                                                     invoke("loadAds", {placement});
                                             }),
                                             kRecheckDelay, *this);
    return false;
}

}
