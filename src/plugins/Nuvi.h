#pragma once

#include "plugins/ads/AdsWrapper.h"

namespace casino {

// Load results that come through the same callback as the codes of `plugin::Ads`.
inline constexpr int NUVI_AD_LOAD_RET_ERROR = -1;
inline constexpr int NUVI_AD_LOAD_RET_LOADED = -2;
inline constexpr int NUVI_AD_LOAD_RET_DISPLAYED = -3;
inline constexpr int NUVI_AD_LOAD_RET_DISMISSED = -4;
inline constexpr int NUVI_AD_LOAD_RET_CLICKED = -5;

/// The SDK of the publisher that runs some editions. There it also stands in for the advertising networks.
class Nuvi final : public Singleton<Nuvi, AdsWrapper> {
public:
    static bool isNuvi();

    /// `param` is absent, a text or a map of texts.
    void log(std::string_view code, const Value& param = {});
    void count(std::string_view name);
    void guestLogin();
    void facebookLogin(std::string_view socialId, std::string_view accessToken);
    void logPayment(std::string_view receipt, std::string_view signature);

    bool is_ready() override;
    bool isAdsReady() override;
    void showAds(std::optional<AdsInterstitialType> kind) override;
    void destroyAds();
    bool AdsSupported() const;

private:
    void init() override;
};

}
