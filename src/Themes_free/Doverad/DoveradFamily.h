#pragma once

// The super-mode machines: 5 x 3 reels of eight plain symbols, a wild and a scatter on 50 lines, with a lever that
// plays every line from both sides at twice the bet.

#include "Model/Theme/ThemeModel7.h"
#include "Themes_free/features/LandingEffects.h"
#include "Themes_free/features/SuperLever.h"

#include <vector>

namespace casino::doverad {

struct Family {
    int id = 0;
    SuperLever::Rules lever;
    /// Of the draws of a scatter for a random strip, this share stays; absent, all do.
    std::optional<int> scatterRate = 40;
    /// The machine's own frames around winning cells, in place of the shared round light.
    bool ownRoundLight = false;
    double duration = 0.07;
    double stopInterval = 0;
    std::optional<double> reelStopDur = 0.04;
    Grid grid = {.col = 5, .row = 3};
    /// The speed-up, notify and win-cell effects are fitted to the cells; off, they keep their own size.
    bool fitsEffects = true;
    double winCellShrink = 1;
    Vec2 frameOffset = {49, 36};
    /// The side pictures stand inside the reel layer.
    bool sidesInReels = false;
    std::vector<ImageSeries> frames;
    std::vector<std::string> pictures;
};

class DoveradFamily : public ThemeModel7 {
public:
    static constexpr int kSymbols = 8, kLines = 50;
    static constexpr double kArt = 0.3333;
    static constexpr double kScatterSeconds = 2.9;
    /// Of the show over the scene.
    static constexpr int kShowZ = 100;

    /// What the machines on the frame of `theme_frame/` load ahead.
    static std::vector<ImageSeries> leverFrames();
    static std::vector<std::string> leverPictures();

    explicit DoveradFamily(Family family) : family_(std::move(family)) {}

protected:
    const Family family_;

    /// The settings in which a machine differs from the family, before the base's `init`.
    virtual void settings() {}
    /// The machine's art of super mode.
    virtual void showSuperArt(bool on, double fade) = 0;
    /// The show before super mode comes on. Gives its length.
    virtual double playBigEffect() = 0;
    /// The effects of free spins: added where they do not exist yet, and removed.
    virtual void showFreeBack() {}
    virtual void hideFreeBack() {}

    void initCellSize() override;
    void initLayout() override;
    void setControl(ThemeControl& control) override;
    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override;
    void adjustRecData(Value& rets) override;
    double drawAllWinItemsNotifyShell(const Cells& cells, const Sweep& sweep) override;
    bool checkIsPlayNotify(CellPos pos) override {
        return retSymbol(pos) != "w" && ThemeModel7::checkIsPlayNotify(pos);
    }
    void runWildAction(CellPos pos, const WinShow& show) override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;
    void enterFreeSpin() override;
    void hideFreeSpinNode() override;

    /// The dimmed scene of the show, which goes with it; moved left by the screen's side margin when asked.
    Ref<Node> addShowShade(double fadeOutAt, bool shiftsLeft = false);

    // The lights of super mode on the frame of `theme_frame/`: tips over the outer reels, the super floor over the
    // plain one, and the frame's back lights.

    void addSuperLights(Vec2 leftTip, Vec2 rightTip);
    void fadeSuperLights(bool on, double fade);
    /// The show as a clip over the dimmed scene.
    double playClipShow();

    Ref<Sprite> effectTip1, effectTip2;

    SuperLever lever{*this, family_.lever};

private:
    void init() override;

    LandingEffects landing{*this, {.pictureScale = kArt}};
    /// What fades in and out with super mode.
    std::vector<Ref<Node>> superLights;
};

}
