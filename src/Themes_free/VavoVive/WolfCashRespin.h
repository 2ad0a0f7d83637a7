#pragma once

#include "Themes_free/features/HoldAndSpin.h"
#include "Themes_free/features/JackpotBar.h"

namespace platform {
class Label;
}

namespace casino::vavo_vive {

class ThemeWolfCash;

/// Moon coins held over row backgrounds under a numbered counter, paid in a snake from the first reel. Jackpots fly
/// after their page; the grand of a full board counts on its page.
class Respin final : public HoldAndSpin {
public:
    explicit Respin(ThemeWolfCash& owner);

    /// The counter on the jackpot bar: "respin" with its number "num" and its caption.
    void attachCounter(Ref<Node> counter);
    void setRespinCountVisible(bool visible);

private:
    double playIntro() override;
    void showScenery();
    void onRespin() override;
    void setRespinCount(int left) override;
    void showRespinResetEffect() override;
    void sparkle(double seconds);
    void addRespinLayerSymbol(const HeldSymbol& symbol) override;
    void onCharged(CellPos pos) override;
    double beginCollect() override;
    double fly(const HeldSymbol& symbol) override { return flyJackpotPartical(symbol); }
    double flyJackpotPartical(const HeldSymbol& symbol);
    bool pauseBeforeTotal() override;
    void close(Callback<> finish) override;

    ThemeWolfCash& slot;
    Ref<Node> respinNode;
    Ref<Label> respinNum;
    Ref<Node> caption, lastCaption;
};

}
