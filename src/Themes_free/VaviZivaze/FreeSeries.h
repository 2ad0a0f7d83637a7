#pragma once

#include "Model/Theme/FreeSpinTypes.h"
#include "Model/Theme/ThemeFeature.h"
#include "Themes_free/VaviZivaze/Symbols.h"
#include "Themes_free/features/CollectQueue.h"

namespace platform {
class Clip;
}

namespace casino::vavi_zivaze {

class ThemeVaviZivaze;

/// The multipliers that the cars bring, up to the first that reaches the server's.
List<int> carSteps(int finalMultiplier);

/// The free spins of the feature symbols. They are played in the middle of the respin's collect, one series for each
/// symbol, and what they win is paid with the respin's total.
class FreeSeries final : public ThemeFeature {
public:
    explicit FreeSeries(ThemeVaviZivaze& owner);

    /// Keeps what a result or the entry reply says of the series to come.
    void noteNextSeries(const Value& message);
    void dealFreeSpinSymbol(const HeldSymbol& symbol);
    /// The wild on the house's reel, the plane and the cars. Gives the time from now until they are over.
    double playEffects(double delay);
    /// The step after a win: the house's jump, and the end of a series.
    void afterWin();
    /// The controller's collect waits for the respin's.
    void collect(const FreeSpinData& data);
    void showSpinsLeft(int spinsLeft);
    void removeBackground();
    std::string_view music() const;

    /// Held back from the controller until the collect reaches their symbol, which is at `next_fs`.
    std::optional<int> free_spins;
    std::optional<CellPos> next_fs;

private:
    void onSpinStart() override;
    void onSpinStop(Value& rets) override;

    void showBackground();
    void prepareHoldLayer();
    void start();
    void endSeries();
    void exitThisFreeSpin();

    Ref<Node> addLongWild(Node& parent, int reel);
    void sailShips();
    void jumpHouse();
    double flyPlane(double delay);
    void turnWild(CellPos pos);
    double playFreeSpinCarEffects(double delay);
    void driveCar(int multiplier, bool mirrored);
    void showMultiplier(int multiplier);

    ThemeVaviZivaze& vavi_;
    Feature fsType_ = Feature::House;
    std::optional<int> fs_mul_;
    bool lastFreeSpin_ = false;
    /// The result on the reels is the last of its series.
    bool isOver_ = false;
    /// The result on the reels has won.
    bool wins_ = false;
    Ref<Node> freeSpinBG_;
    Ref<Node> holdLayer_;

    bool awaitsFirstWin_ = false;
    Ref<Node> holdSymbol_;
    Ref<Clip> house_;
    bool isPlane_ = false;
    List<int> multipleList_;
};

}
