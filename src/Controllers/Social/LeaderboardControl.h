#pragma once

#include "Controllers/Controller.h"
#include "UI/Dialog/LoadingDialog.h"
#include "engine/Scheduler.h"

#include <map>

namespace casino {

class LeaderboardScreen;

/// The coin, diamond and win rankings: fetched from the server, kept for five minutes for the same player.
class LeaderboardControl : public Singleton<LeaderboardControl> {
public:
    struct Catalog {
        std::string_view name;
        std::string_view command;
        List<std::string_view> timePoints;
    };
    /// A file path, or an address shown over a placeholder until it has come.
    struct PlayerPicture {
        std::string path;
        std::string url;
    };

    static constexpr double kCacheSeconds = 300;
    static constexpr double kCachedBusySeconds = 0.4;
    /// How long the busy layer waits for a reply before it lets the player go on.
    static constexpr double kReplyTimeout = 10;
    static const List<Catalog>& catalogs();

    /// Starts fetching the pack while it is missing.
    bool isOpen() const;
    void show();
    void checkRefreshTime();
    /// False when the catalogue had to be asked for; its reply draws it.
    bool checkData(int catalog);
    void getLeaderBoard(std::optional<bool> force = {});
    void oncmd(std::string_view command, const Value& reply);
    void setForceRefresh(bool force) { forceRefresh = force; }

    struct Current {
        Value ranking;
        std::string_view catalog;
    };
    Current getCurrentCatalog() const;
    int getRank() const { return getCurrentCatalog().ranking["rank"].asInt(); }
    double getScore() const { return getCurrentCatalog().ranking["score"].asDouble(); }
    Value getCurrentPlayers() const;

    static Value getPlayerID(const Value& player) { return player[1]; }
    static Value getPlayerScore(const Value& player) { return player[2]; }
    static std::string getPlayerName(const Value& player);
    static PlayerPicture getPlayerPicture(const Value& player);
    static std::optional<std::string> getMySelfFaceBookId();
    static std::string getSelfName();

    void showLoading(std::string_view text = {});
    void hideLoading();

    Ref<LeaderboardScreen> ui;

private:
    void init() override;
    void request(int catalog, bool force);
    bool dialogIsOpen() const;
    void awaitPack();

    std::map<int, Value> data;
    std::optional<double> lastRefreshTime;
    std::optional<std::int64_t> user_id;
    bool forceRefresh = true;
    std::int64_t createleaderboardtime = 0;
    LoadingMask loading{LoadingMask::Shade::Lighter};
    TimerId loadingTimer_ = TimerId::None;
};

}
