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
    };

    struct Rules {
        std::string key = "theme_farm_free_spin_game";
        List<int> reels = {1, 3, 5};
        Look look = {};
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

private:
    struct Pickable {
        CellPos pos;
        Ref<Sprite> sprite;
    };

    void pickStep(Value& rets);
    void start();
    Ref<Sprite> runScatterAction(CellPos pos);
    void initScatterEvent();
    void showAllScatterResult(int touchedReel);
    double showScatterResult(const Pickable& pickable, const Value& prize, bool picked);
    void finish(const Pickable& touched, double reveal);
    void continuePipeline();

    const Rules rules_;
    Value scatterData;
    List<Pickable> animateList;
    bool isSelectScatter = false;
    bool continued_ = true;
    double scatterCanClickDelay = 0;
};

}
