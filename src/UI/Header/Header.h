#pragma once

#include "Model/User.h"
#include "engine/Node.h"

namespace casino {

class ThemeControl;

/// The bar across the top of the lobby and of every machine.
// TODO(header): the two generations behind this interface.
class Header : public Node {
public:
    struct CoinFlight {
        /// In world space.
        Vec2 from;
        Coins coinsBefore = 0;
        Coins amount = 0;
        /// What the coins are drawn on; the header itself by default.
        Ref<Node> parent;
        bool noFlight = false;
        /// Leaves the shown balance as it is.
        bool noCredit = false;
        double coinScale = 0.37;
    };
    struct ExpChange {
        double percent = 0;
        int levelsGained = 0;
        int level = 1;
        double exp = 0;
        std::optional<ExpFlight> flight;
    };
    struct LevelTip {
        double exp = 0;
        Coins bonus = 0;
    };

    /// Of the generation in force.
    static Owned<Header> make();

    virtual void enterTheme() = 0;
    /// Gives the lobby button another destination.
    virtual void setLobbyAction(Callback<> action) = 0;
    virtual void setCoins(Coins balance) = 0;
    /// Counts up a gain; a loss shows at once.
    virtual void addCoins(Coins oldBalance, Coins delta) = 0;
    /// Flies coins to the counter and counts it up, without changing the player's balance. Gives the seconds it takes.
    virtual double flyCoins(const CoinFlight& flight) = 0;
    /// Stops counting and shows the balance.
    virtual void checkCleanCoinsAdd() = 0;
    virtual void setExp(const ExpChange& change) = 0;
    virtual void setLevel(int level) = 0;
    virtual void setVipLevel(int level) = 0;
    virtual void showTipNode(std::string_view text) = 0;
    virtual void showTipNode(const LevelTip& tip) = 0;
    virtual void setEnableLobby(bool on) = 0;
    virtual void refreshSettingRedPoint() = 0;
    virtual bool usingNewHeader() const = 0;

    /// "lobby" or "theme".
    std::string curSceneName;
    Ref<ThemeControl> themeCtl;
    /// The balance at which the last change of the counter ends. Only the second generation keeps it.
    std::optional<Coins> endCoins;
};

}
