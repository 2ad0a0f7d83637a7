#pragma once

#include "sdk/SdkAgent.h"

namespace platform::sdk {

/// Stands for any advertising network. It always has an ad, which is a short overlay (VideoOverlay.h).
/// A rewarded video reports Show, Reward and Hide; one that is closed early, and an interstitial, Show and Hide.
class AdAgent final : public SdkAgent {
public:
    enum Code { Show = 1, Hide = 2, Reward = 3, Failed = 4 };

    using SdkAgent::SdkAgent;

private:
    Value perform(std::string_view function, const Value& arguments) override;
    void learnPlacements(const Value& plain, const Value& rewarded);
    void show(bool rewarded);
    bool isReady() const { return !showing_ && !isFailing(); }

    /// Some networks have one "show" for both kinds of ad and tell them apart by the placement.
    List<std::string> interstitialPlacements_;
    bool showing_ = false;
};

}
