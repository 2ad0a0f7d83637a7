#pragma once

#include "Model/Numbers.h"
#include "Prelude.h"
#include "engine/Node.h"

#include <span>

namespace casino {

class LobbyFooterControl;

enum class BonusStatus { None, Waiting, Ready, WaitingForMega, MegaReady };

/// The bar along the bottom of the lobby, with the hourly bonus in its middle. It shows what `LobbyFooterControl` tells
/// it and reports taps back. An operation that a generation has no use for does nothing there.
class LobbyFooter : public Node {
public:
    /// What the guide's first step draws over its shade. Without `controls` that step is skipped.
    struct GuideParts {
        /// The parent of the other three, into which the shade goes.
        Ref<Node> layout = {};
        Ref<Node> jumpingCoins = {};
        Ref<Node> middlePanel = {};
        /// The group that holds the hourly bonus's button.
        Ref<Node> controls = {};
    };

    /// Of the generation in force; it becomes the `ui` of the controller.
    static Owned<LobbyFooter> make(LobbyFooterControl& control);

    virtual void showEnterAnimation() = 0;
    virtual GuideParts guideParts() const { return {}; }

    // The bonus panel.

    /// `lit` counts the segments of the cycle that are full.
    virtual void setBonusStatus(BonusStatus status, int lit) = 0;
    virtual void setBonusTouchable(bool touchable) = 0;
    virtual void setBonusTime(std::string_view text) = 0;
    /// With a roll time, an odometer spins its ones digit.
    virtual void setCoins(Coins amount, double rollTime = 0) = 0;
    /// The amount that the running wait will bring.
    virtual void setFutureCoins(Coins amount) {}
    /// Rolls an odometer down by ten.
    virtual void rollCoins(double interval) {}
    virtual void stopRoll() {}
    /// Gives the seconds until the coins that are in the air have landed.
    double stopJumpingCoins();
    virtual void showVideo() = 0;
    void hideVideo();
    virtual void updateBonusInFasterForVip(bool faster) {}

    // The buttons.

    void showGiftNumber(int count);
    virtual void setVipLevel(int level) {}
    virtual void freshVipLabel() {}

    /// Set by a collect: the next wait celebrates its new segment.
    bool collectSpecialState = false;

protected:
    /// A control of the panel, and the states in which it shows.
    struct PanelControl {
        std::string_view name;
        std::vector<BonusStatus> shownIn;
    };

    struct CoinJumps {
        double period;
        int fewest;
        int most;
        /// Where they start.
        Rect area;
        double height;
        double hopTime;
        double turnTime;
    };

    struct VideoOffer {
        Coins reward;
        Vec2 rest;
        Vec2 raised;
        double pulseStep;
        int firstSparkleFrame;
    };

    static constexpr double kEntranceDrop = 100;

    explicit LobbyFooter(LobbyFooterControl& control) : ctl(control) {}

    void onExit() override;
    /// Registers with the controller, and loads the layout below the screen's edge.
    void loadLayout(std::string_view file);
    void showPanelControls(std::span<const PanelControl> controls, BonusStatus status);
    Ref<Node> segment(int number) const;
    void lightSegments(int lit);
    void showJumpingCoins(Ref<Node> holder, const CoinJumps& jumps);
    /// Also reports the tap.
    void collect();
    void addVideoButton(Node& parent, const VideoOffer& offer);

    LobbyFooterControl& ctl;
    Ref<Node> node;
    Ref<Node> midPanel;
    Ref<Node> jumpingCoins;

private:
    void hop(const CoinJumps& jumps);

    std::optional<double> jumpStartTime_;
    bool isLastHop_ = false;
    Ref<Node> video_;
    bool hadSparkle_ = false;
};

}
