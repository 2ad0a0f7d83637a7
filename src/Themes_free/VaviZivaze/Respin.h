#pragma once

#include "Themes_free/features/HoldAndSpin.h"

namespace casino::vavi_zivaze {

class ThemeVaviZivaze;

/// The hold-and-spin game, on a 3 x 3 board of its own. It is saved as it goes, and its collect waits for a series of
/// free spins at each feature symbol.
class Respin final : public HoldAndSpin {
public:
    explicit Respin(ThemeVaviZivaze& owner);

    /// From the result that starts the game until its total has been paid.
    bool isOpen() const;
    bool hasFeatureLeft() const { return !specialList_.empty(); }
    /// Runs once the total is paid, before the base reels come back.
    Callback<> onPaid;

private:
    double playIntro() override;
    void addRespinLayerSymbol(const HeldSymbol& symbol) override;
    void onReelHeld(int reel, bool anyNew) override;
    void setRespinCount(int left) override;
    void showRespinResetEffect() override;
    double beginCollect() override;
    double fly(const HeldSymbol& symbol) override;
    bool pauseBeforeTotal() override;
    void close(Callback<> finish) override;
    Symbol keyAt(CellPos pos) const override;

    void showStartNode();
    void enterBoard();
    void initRespinLayerCells();
    void sparkleCounter();
    std::optional<HeldSymbol> takeNextFeature();

    ThemeVaviZivaze& vavi_;
    /// The feature symbols whose free spins are still to come.
    List<HeldSymbol> specialList_;
    Ref<Layout> respinLabel_;
    /// Whether the counter last played its frames for a single respin.
    std::optional<bool> showsSingular_;
    bool hasBegun_ = false;
};

}
