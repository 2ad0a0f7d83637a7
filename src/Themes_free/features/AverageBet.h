#pragma once

#include "Model/Amounts.h"
#include "Prelude.h"
#include "engine/Node.h"

namespace casino {

class Theme;

/// Plays a feature at a bet that the server names, and gives the player's own back afterwards.
class AverageBet {
public:
    /// The player's bet index waits under that preference key.
    AverageBet(Theme& owner, std::string_view preference) : theme_(owner), preference_(preference) {}

    /// The bet that a reply names for a feature: nothing unless it is above nothing and within a bet's bound.
    static std::optional<Bet> betOf(const Value& bet);
    /// Changes to the bet, which joins the list if it is not in it. A super game covers the footer's bet field.
    /// Nothing happens without a bet.
    void playAt(std::optional<Bet> bet, bool isSuper);
    /// Covers the footer's bet field and keeps the player's bet index, once, for a feature played at the bet in use.
    void replaceTotalBet();
    /// The same for a feature taken up again after a restart: a bet that an earlier cover kept stays, since the bet in
    /// use is the entry's, not the player's.
    void resumeCover();
    /// Keeps the player's bet index ahead of a cover to come, so that a restart before it loses nothing.
    void keepPlayersBet();
    /// Does nothing unless the field is covered.
    void recoveryTotalBet();

    /// The badge that covers a footer's bet field, on that footer.
    static Ref<Node> addBadge(const Theme& theme, Node& footer);

private:
    int dealPreBetChange(Bet wanted, bool isSuper);

    Theme& theme_;
    std::string_view preference_;
    std::optional<Bet> averageBet_;
    Ref<Node> betSprite_;
};

}
