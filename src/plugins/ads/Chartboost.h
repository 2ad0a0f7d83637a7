/*
 * Declares a wrapper that puts the network's rewarded videos behind the common advertising
 * interface, with preload, is_ready and show as its working part. The general interstitial
 * questions of that interface get fixed replies here, so callers holding an AdsWrapper receive no
 * interstitial from it. A second group of calls addresses interstitials and more-apps pages
 * directly, by location.
 */
#pragma once

#include "plugins/ads/AdsWrapper.h"

namespace casino {

inline constexpr const char* LOCATION_ACHIEVEMENTS = "Achievements";
inline constexpr const char* LOCATION_DEFAULT = "Default";
inline constexpr const char* LOCATION_GAME_SCREEN = "Game Screen";
inline constexpr const char* LOCATION_GAMEOVER = "Game Over";
inline constexpr const char* LOCATION_HOME_SCREEN = "Home Screen";
inline constexpr const char* LOCATION_IAP_STORE = "IAP Store";
inline constexpr const char* LOCATION_ITEM_STORE = "GItem Store";
inline constexpr const char* LOCATION_LEADERBOARD = "Leaderboard";
inline constexpr const char* LOCATION_LEVEL_COMPLETE = "Level Complete";
inline constexpr const char* LOCATION_LEVEL_START = "Level Start";
inline constexpr const char* LOCATION_MAIN_MENU = "Main Menu";
inline constexpr const char* LOCATION_PAUSE = "Pause";
inline constexpr const char* LOCATION_QUESTS = "Quests";
inline constexpr const char* LOCATION_QUIT = "Quit";
inline constexpr const char* LOCATION_SETTINGS = "Settings";
inline constexpr const char* LOCATION_STARTUP = "Startup";
inline constexpr const char* LOCATION_TURN_COMPLETE = "Turn Complete";
// Serves as the default location of the calls below that take one, so changing it moves the
// callers that pass no location.
inline constexpr const char* LOCATION_BONUS = "Special Bonus";

/// Serves rewarded videos in the Android editions that have its ids. It reports rewards only.
class Chartboost final : public Singleton<Chartboost, AdsWrapper> {
public:
    void setUserID(std::int64_t userId) override { setCustomId(userId); }
    void preload() override;
    bool is_ready() override;
    void show() override;
    // A constant false tells general callers that no interstitial is waiting; showAds does nothing
    // to match.
    bool isAdsReady() override { return false; }
    void showAds(std::optional<AdsInterstitialType>) override {}

    void cacheInterstitial(std::string_view location = LOCATION_BONUS);
    void cacheMoreApps(std::string_view location = LOCATION_BONUS);
    bool hasInterstitial(std::string_view location = LOCATION_BONUS);
    bool hasMoreApps(std::string_view location = LOCATION_BONUS);
    void showInterstitial(std::string_view location = LOCATION_BONUS);
    void showMoreApps(std::string_view location = LOCATION_BONUS);
    void setAutoCacheAds(bool on);
    void setCustomId(std::int64_t id);

private:
    void init() override;
};

}
