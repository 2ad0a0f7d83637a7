#pragma once

#include "Model/Theme/ThemeFeature.h"
#include "engine/Sprite.h"

namespace casino {

/// The scatters of some reels open, one by the player's touch, on prizes that the server has already chosen: the
/// first of `items` under the touched one, those of `left_items` greyed on the others. A coin prize flies into the
/// balance as it is revealed, so the spin's own win leaves it out. Nothing is sent, stored or resumed.
class ScatterPick : public ThemeFeature {
public:
    struct Look {
        int appearFrames = 24;
        int openFrames = 18;
        int loopFrames = 36;
        /// How far above the cell's middle a pickable stands.
        double raise = 12;
        Vec2 prizeOffset = {};
        double prizeScale = 0.5;
        /// The coin label on the prize picture: across from its middle, up by a share of its height.
        double labelShift = 0;
        double labelHeight = 0.73;
        double labelScale = 0.8;
        double fadeDelay = 0.25;
        double fadeTime = 2.0 / 3;
        /// A coin prize shows its amount.
        bool labels = true;
        /// The pickable is this frame, with the scatter's frames in its middle, and the scatter's cell stays visible.
        std::optional<std::string> frame = {};
        /// How long the tall symbols below a pickable are drawn over it: the one just below, while it appears; or,
        /// with a time, the whole run downward for that long.
        std::optional<double> tallRunBelow = {};
    };

    struct Rules {
        std::string key = "theme_farm_free_spin_game";
        List<int> reels = {1, 3, 5};
        Look look = {};
        /// Coins are a prize: they are left out of the spin's win and fly into the balance as they are revealed.
        bool paysCoins = true;
        /// From the last reveal to the next step, when no coins fly.
        double afterReveal = 1;
    };

    static constexpr int kCoinPrize = 2;

    ScatterPick(Theme& owner, Rules rules);

    void onInit() override;
    void onSpinStop(Value& rets) override;
    void cleanStatus() override;
    /// Scatters have no animation of their own when free spins start: they may have been picked.
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;

    /// Runs as the pickables appear, for a machine that hides more of its scatters.
    Callback<> hideScatter;
    /// Hears of each pick record as its step starts.
    Callback<void(const Value&)> onRecord;

private:
    struct Pickable {
        CellPos pos;
        /// What takes the touch, and what plays the frames; the same without a frame.
        Ref<Sprite> sprite, animated;
    };

    void pickStep(Value& rets);
    void ScatterSelect();
    Pickable runScatterAction(CellPos pos);
    void hideItem(CellPos pos);
    void copyTallBelow(CellPos pos, double appear);
    void initScatterEvent();
    void showAllScatterResult(int touchedReel);
    double showScatterResult(const Pickable& pickable, const Value& prize, bool picked);
    void finish(const Pickable& touched, double reveal);
    void continuePipeline();

    const Rules rules_;
    Value scatterData;
    List<Pickable> animateList;
    bool isSelectScatter = false;
    /// The next step of the spin, once the pick is over; it runs once.
    Callback<> scatterSelectCallFun;
    double scatterCanClickDelay = 0;
};

}
