/*
 * Answers named plug-in calls the way an ad network would. perform sorts a name into a readiness
 * question, a placement setup or a show, and a name it doesn't know gets an empty answer. One
 * overlay runs at a time, and its course reaches the client through report.
 */
#include "sdk/AdAgent.h"

#include "sdk/Split.h"
#include "sdk/VideoOverlay.h"

namespace platform::sdk {

namespace {

const List<std::string_view> kReadyQuestions{"isReady", "isAdsReady", "hasRewardedVideo", "hasInterstitial",
                                             "hasMoreApps"};
const List<std::string_view> kRewardedShows{"showRewardedVideo", "showV4VC"};
const List<std::string_view> kInterstitialShows{"showAds", "showAdsByType", "showInterstitial", "showMoreApps"};

}

Value AdAgent::perform(std::string_view function, const Value& arguments) {
    if (kReadyQuestions.contains(function)) return isReady();
    if (function == "isSupportMultiple") return true;

    // Arguments count from 1. A plain "show" is an interstitial if its placement was learned as
    // one; an unknown placement plays as rewarded.
    if (function == "configAdcolony")
        learnPlacements(arguments[2], arguments[3]);
    else if (function == "init" && name() == "PluginVungle")
        learnPlacements(arguments[3], arguments[4]);
    else if (function == "show")
        show(!interstitialPlacements_.contains(arguments[1].asText()));
    else if (kRewardedShows.contains(function))
        show(true);
    else if (kInterstitialShows.contains(function))
        show(false);
    return {};
}

void AdAgent::learnPlacements(const Value& plain, const Value& rewarded) {
    const List<std::string> withReward = split(rewarded.asText(), '&');
    interstitialPlacements_ = split(plain.asText(), '&');
    // A placement in both lists counts as rewarded: "a&b" with "b" leaves just "a" here.
    interstitialPlacements_.removeIf([&](const std::string& placement) { return withReward.contains(placement); });
}

void AdAgent::show(bool rewarded) {
    if (!isReady()) return report(Failed, "no ad is available");
    // Keeps isReady false until the overlay's callback clears it.
    showing_ = true;
    report(Show);
    showVideoOverlay(rewarded, call([this, rewarded](bool watched) {
                         showing_ = false;
                         if (rewarded && watched) report(Reward);
                         report(Hide);
                     }));
}

}
