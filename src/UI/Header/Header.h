#pragma once

#include "Model/User.h"
#include "engine/Node.h"

namespace casino {

class BuySaleBtnNode;
class ThemeControl;

/// The bar across the top of the lobby and of every machine. Its origin is its lower left corner.
/// An operation that a generation has no use for does nothing there.
class Header : public Node {
public:
    static constexpr double kHeight = 57;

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
        /// The first generation always flies 30 coins, each for 0.8 s.
        int count = 30;
        double time = 0.8;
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

    // Modes. The button "lobby" opens the VIP dialog in the lobby and leads back to the lobby elsewhere.

    /// Slides the bar in.
    virtual void enterLobby() = 0;
    virtual void enterTheme(bool slideIn = false) = 0;
    /// Gives the lobby button another destination.
    virtual void setLobbyAction(Callback<> action) = 0;
    virtual void setEnableLobby(bool on) = 0;
    /// Makes the lobby button the back button of a layer that covers the lobby. Gives what undoes this and calls
    /// `onClose`; the layer calls it too when it closes by itself.
    virtual Callback<> pop_layer_show_lobby(Callback<> onClose, bool enableBack = true) = 0;
    /// Whether this header was built with the newest art.
    virtual bool usingNewHeader() const = 0;

    // The balance.

    virtual void setCoins(Coins balance) = 0;
    /// Counts up a gain; a loss shows at once.
    virtual void addCoins(Coins oldBalance, Coins delta) = 0;
    /// Flies coins to the counter and counts it up, without changing the player's balance. Gives the seconds it takes.
    virtual double flyCoins(const CoinFlight& flight) = 0;
    /// Stops counting and shows the balance.
    virtual void checkCleanCoinsAdd() = 0;
    /// The folder that holds "coin_light.csb".
    virtual std::string getEffectPath() const = 0;

    // Levels and notices.

    virtual void setExp(const ExpChange& change) = 0;
    virtual void setLevel(int level) = 0;
    virtual void setVipLevel(int level) = 0;
    virtual void showTipNode(std::string_view text) = 0;
    virtual void showTipNode(const LevelTip& tip) = 0;
    virtual void refreshSettingRedPoint() = 0;
    virtual void refreshLuckyPoints() {}
    /// The tickets are drawn on `parent`; on the header itself by default.
    virtual void flyVipTicketsInLobby(int count, Ref<Node> parent = {}) {}
    virtual void flyVipTicketsInTheme(int count, Ref<Node> parent = {}) {}

    // The buy button.

    /// The first generation's art: plain, and during the store sales of events 2 and 9.
    virtual void setBuyTextures() {}
    virtual void setBuyScaleTextures() {}
    virtual void setEvent9BuyScaleTextures() {}
    /// Splits the button into a buy half and a sale half with a count-down. Empty in the first generation.
    virtual Ref<BuySaleBtnNode> createScaleButton() { return {}; }
    /// Lets the button glow if the store's daily bonus is waiting, and only then.
    virtual void checkAdsReady() {}

    /// "lobby" or "theme".
    std::string curSceneName;
    Ref<ThemeControl> themeCtl;
    /// The balance at which the last change of the counter ends. Only the second generation keeps it.
    std::optional<Coins> endCoins;
};

}
