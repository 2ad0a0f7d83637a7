#pragma once

#include "Themes_free/features/GrandLock.h"
#include "Themes_free/features/JackpotPools.h"

namespace platform {
class Label;
}

namespace casino::vavi_zivaze {

/// Which reels are in view.
enum class ReelMode { Normal, Respin, FreeSpin };

/// An amount that steps evenly to its target, twenty times a second.
struct RollingAmount {
    static constexpr double kTick = 0.05;

    void toNum(Coins amount, double seconds = 1, bool roll = true);
    void tick();

    Coins shown = 0;
    Coins target = 0;
    Coins step = 0;
};

std::string jackpotText(JackpotTier tier, Coins amount);

/// The jackpot bar: a plate that turns over to show one jackpot after another, and a banner under it.
class TopBar {
public:
    explicit TopBar(Theme& owner);

    void initTopBar();
    void changeMode(ReelMode mode);

    JackpotPools pools;
    GrandLock lock;
    Ref<Node> node;

private:
    struct Meter {
        Ref<Label> label;
        RollingAmount amount = {};
    };

    void newJackpotLabel(JackpotTier tier);
    void freshPool();
    void switchLabel();
    void showCurrent();
    void resetBanners(bool inRespin);
    /// Puts the banners in a clip of their strip's size.
    void clipBanners();

    Theme& theme_;
    std::map<JackpotTier, Meter> labels_;
    Ref<Node> plate_;
    JackpotTier curIndex_ = JackpotTier::Grand;
};

}
