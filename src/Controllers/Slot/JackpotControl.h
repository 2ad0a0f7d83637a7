#pragma once

#include "Controllers/Controller.h"

#include <map>

namespace platform {
class Label;
}

namespace casino {

/// Shows each machine's progressive pool as a number that keeps climbing, and keeps it near the server's.
class JackpotControl : public Singleton<JackpotControl> {
public:
    /// A pool's first value is shown from some way below, so that the display seldom runs ahead of the server.
    void setCoins(int themeId, Coins value, std::optional<double> step = {});
    /// Restarts a pool after a win; -1 leaves it alone.
    void resetCoins(int themeId, std::optional<Coins> value);
    /// Speeds a pool up or slows it down toward the server's value.
    void syncCoins(int themeId, Coins value, bool forced);
    /// What the labels show now; nothing while the pool has no value.
    std::optional<Coins> shownCoins(int themeId) const;

    /// Keeps a label counting a machine's pool for as long as it lives.
    void addUI(int themeId, Ref<Label> label);
    void removeUI(int themeId, Ref<Label> label);

    void onEnterTheme(int themeId, std::optional<Coins> value);
    void onExitTheme();

private:
    struct Pool {
        /// Shown at `startTime`.
        Coins coins = 0;
        double startTime = 0;
        Coins step = 0;
        /// The server's last value, and when it came.
        Coins realCoins = 0;
        double realStartTime = 0;

        Coins shown() const;
    };
    /// `currentThemeID` inside a machine that has no pool.
    static constexpr int kNoPool = -1;

    void init() override;
    void setRealCoins(Pool& pool, Coins value);
    void refresh();
    void requestSync();
    void onSync(const Value& values);
    void onWinInfo(const Value& news);

    std::map<int, Pool> jackpots_;
    std::map<int, List<Ref<Label>>> labels_;
    /// Absent in the lobby.
    std::optional<int> currentThemeID_;
    /// Ticks since the last request or server value.
    int cnt_ = 0;
};

}
