#pragma once

#include "Model/Theme/ThemeFeature.h"

namespace platform {
class Control;
class Layout;
}

namespace casino {

/// The least bet per line that plays for the grand, from a player level on.
struct LevelBet {
    int level = 1;
    Coins bet = 0;
};
using GrandBets = List<LevelBet>;

/// The tables that most machines use, for the first economies and for those from the second on.
GrandBets firstGrandBets();
GrandBets secondGrandBets();
/// For the player's level now: from `second` under the newer economies, else from the first table.
Bet grandBetNow(const GrandBets& second = secondGrandBets());

/// The grand is won only from a minimum bet up. Reaching that bet brings up a tip.
class GrandLock final : public ThemeFeature {
public:
    struct Config {
        /// Of the tip, on the footer or else on the machine. On the footer nothing happens until that is there.
        Vec2 tipPosition = {147, 76};
        bool tipOnFooter = true;
        /// The button that raises the bet also frees the footer's minus button.
        bool enablesMinus = true;
        /// A locked grand's meter is tinted so; by default it is dimmed.
        std::optional<Color> lockedTint = {};
        /// Played as the grand unlocks.
        std::string_view unlockSound = "grandButton";
        /// The tip's move on tablets.
        Vec2 tabletTipShift = {};
        /// Off: the grand is open at every bet, with no button and no tip.
        bool locks = true;
    };

    GrandLock(Theme& owner, const Config& config) : ThemeFeature(owner), config_(config) {}

    /// Gives the lock a meter to dim, and a button that shows while it is locked and raises the bet.
    void attach(Ref<Node> bar, Ref<Node> meter, Ref<Control> button);
    /// Follows the bet; for a machine that has changed `minBet`.
    void dealAboutBetChange() override;
    bool isUnlocked() const { return !config_.locks || !isGrandClick_; }
    /// The index of the lowest bet that unlocks; absent when the player has none.
    std::optional<int> getMinBet() const;

    /// Per line. The machine sets it in its `init`, or from the entry reply.
    Bet minBet;
    bool locks() const { return config_.locks; }

private:
    bool reachesMinBet() const;
    void showUnlock();
    /// Measured at its shown frame, then left at `playingFrame`.
    void keepSideWidgetsClearOfTip(Layout& tip, double playingFrame = 0);
    Vec2 tipPosition() const;
    void closeTip();
    void raiseBet();

    Config config_;
    bool isGrandClick_ = true;
    Ref<Node> bar_, meter_;
    Ref<Control> button_;
    /// Empty from the moment that it starts to close.
    Ref<Layout> grandCsb_;
};

}
