#pragma once

#include "Themes_free/features/HoldAndSpin.h"

namespace casino::camel {

class ThemeCamel;

/// Only charged symbols count, and lightning runs round them.
class Respin final : public HoldAndSpin {
public:
    explicit Respin(ThemeCamel& owner);

    void attachCounter(Ref<Node> counter);

    /// The start game has announced the respin already, and set its scenery.
    bool skipsEntry = false;

private:
    /// The side of a cell that lies towards the origin: under it, or on its left.
    struct Edge {
        CellPos cell;
        bool vertical = false;

        auto operator<=>(const Edge&) const = default;
    };

    double playIntro() override;
    void playEntryScene();
    void showBoard();
    void addRespinLayerSymbol(const HeldSymbol& symbol) override;
    void onCharged(CellPos pos) override;
    void onReelHeld(int reel, bool) override;
    void dealSymbolLinesAnimation();
    Ref<Node> addLightning(const Edge& edge);
    void onRespin() override;
    void setRespinCount(int left) override;
    void showRespinResetEffect() override;
    void sparkleCounter();
    double beginCollect() override;
    double fly(const HeldSymbol& symbol) override;
    void close(Callback<> finish) override;
    void onSpinStart() override { skipsEntry = false; }

    ThemeCamel& slot;
    Ref<Node> respinNode, singular, plural;
    /// How many charged cells each edge borders, and the lightning on those that border one.
    std::map<Edge, int> symbolLines;
    std::map<Edge, Ref<Node>> anis;
};

}
