#pragma once

// Machines of four rows with three bar symbols, each three cells high. A free-spin award lets the player pick one of
// them, which is drawn wild for the rest of the free spins and sent with every spin request in them.

#include "Themes_free/PickedWild/BarSymbols.h"
#include "Themes_free/PickedWild/VuvurFreeGame.h"
#include "Themes_free/features/PlainMachine.h"

#include <vector>

namespace casino {

class PickedWildFamily : public Theme {
public:
    struct Family {
        int id = 0;
        double sideOffset = 0;
        SymbolList specialKeys = {"w", "s", "a"};
        SymbolSet bigPic = {"s", "w"};
        bool winNotice = true;
        std::vector<ImageSeries> frames;
        BarSymbols::Rules bars;
        DrawOrder::Rules order;
        CellEffect wild;
        CellEffect scatter;
        /// The frames that the picked bar plays on a win line, and the sound before them.
        int pickedFrames = 35;
        std::string pickedSound = {};
        /// A bar on a win line that is not the pick plays the light at its middle.
        bool lightsBars = false;
    };

    static constexpr double kPickPause = 2.5;

    explicit PickedWildFamily(Family family) : family_(std::move(family)) {}

    /// The bar symbol picked for the free spins; never cleared, and read only while free spins run.
    std::optional<int> pointWildIndex;

protected:
    const Family family_;
    bool isEnteredFree = false;

    virtual Owned<VuvurFreeGame> makePick(Callback<void(int)> picked, Callback<> onDone) = 0;
    /// The free-spin decoration, on the first free spin of a series.
    virtual void decorate() {}

    void init() override;
    void cleanStatus(bool keepSounds) override;
    Symbol getNormalKey(int reel) override;
    EntryAnswer onEnterTheme(Value& reply) override;
    void onSpinStop(Value& rets) override;
    void dealSpinSendData(Value& request) override;
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    void runWildAction(CellPos pos, const WinShow& show) override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;
    void clearNotifyAnimate() override;
    std::optional<SymbolMatrix> getRetsForFreespin() override;
    void enterFreeSpin() override;
    void hideFreeSpinNode() override;

private:
    static constexpr int kPickFrom = 0, kPickTo = 90, kExitFrom = 100, kExitTo = 110;

    void theme_free_spin_game(Value& rets);
    void showPick(Callback<> onDone);
    double runItemAction(CellPos pos, Symbol bar);
    void lightBar(CellPos pos);
    double playScatter(CellPos pos);

    FillerFilter filter{*this,
                        {{.keys = {"s"}, .barredReels = {4, 5}, .notAboveWindow = true, .oncePerReel = true},
                         // Only a big wild is kept out of the spare cells on top.
                         {.keys = family_.bigPic.contains("w") ? SymbolSet{"w"} : SymbolSet{},
                          .scope = FillerFilter::Scope::FirstScreen,
                          .notAboveWindow = true},
                         {.keys = {"a"}, .oncePerReel = true, .barredInFreeSpins = true}}};
    DrawOrder order{*this, family_.order};
    BarSymbols barSymbols{*this, family_.bars, pointWildIndex};
    BelowItems belowItems{*this, {.keys = family_.bigPic}};
    SpeedUpRule speedUp{*this, {.onlyReel = 3, .scattersOn = {1, 2}}};
};

}
