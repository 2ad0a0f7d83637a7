#pragma once

#include "Controllers/Controller.h"
#include "Model/Numbers.h"

namespace casino {

/// The parameter of the link that opened the app: a guide to a free-coins offer, or a request for a reward.
class DeepLinkControl : public Singleton<DeepLinkControl> {
public:
    /// Starts the download when the pack is missing.
    bool isOpen();
    /// Asks the server for the reward of a plain link.
    void checkoutReward();
    /// `tag` is "initScene", "enterLobby" or "onForeground". True when a guide has run: a lobby entry then stops, and
    /// is run again from here.
    bool parseDpGuide(std::string_view tag);
    Coins getCoins() const { return coins_; }

private:
    void init() override;
    bool getDeeplinkParams();
    void checkDpGuide();
    void runRewardOffer(const std::string& parameter, bool resumesLobby);
    void sendGetRewardCmd(const std::string& parameter);
    void oncmd(const Value& reply);

    std::string params_;
    /// The parameter of the guide that waits to run.
    std::optional<std::string> dpGuide_;
    bool dpGuideOver_ = false;
    bool bShowDialog_ = false;
    Coins coins_ = 20'000;
    Callback<void(bool granted)> onOfferReply_;
};

}
