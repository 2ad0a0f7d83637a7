#pragma once

#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/FreeSpinOptions.h"
#include "Themes_free/features/SpeedUpRule.h"

#include <array>
#include <optional>

namespace platform {
class Particles;
}

namespace casino {

/// A 50-line machine on 5 x 4 whose scatter award opens a choice of four eggs. The egg fixes the free spins (4 to 7),
/// the reel strips `free_reel_1` to `free_reel_4` that they roll, and may fix their floor. Scatters land on reels 2 to
/// 4 only, no wild rolls by in free spins, and two scatters on reels 2 and 3 speed up reel 4. Two particle effects run
/// at the screen's sides for as long as the free spins last. A choice left open is offered again at the entry: in the
/// base game it starts the free spins, and in the midst of free spins it comes before they go on.
class EggFreeSpins : public ThemeFeature {
public:
    static constexpr int kEggs = 4;
    /// Free spins by egg, the first for egg 1.
    static constexpr std::array<int, kEggs> kSpins{4, 5, 6, 7};
    /// The egg of resumed free spins whose entry names none.
    static constexpr int kResumedEgg = 4;

    struct Config {
        /// The egg screen "freegame/freegame": the flash "effect_click/%d.png" over the egg taken, from its centre.
        int flashFrames = 16;
        double flashFps = 18;
        double flashScale = 1;
        Vec2 flashShift = {};
        /// The other eggs turn grey over this long, in so many steps; 0 steps: a smooth tint.
        double dimTime = 0.25;
        int dimSteps = 3;
        /// From the choice to the exit frames.
        double closeDelay = 1.5;
        /// The screen lies on the scene's layer, under the header and the footer; else over everything.
        bool underBars = false;
        /// The award's scatter cells show nothing while their frames play over them.
        bool hidesScatter = false;
        /// In free spins the floor is the egg's "floor_i_N.png"; else the base game's.
        bool floorsByEgg = false;
        /// The winning cells of these keys do not swell in the win-notify sweep.
        SymbolSet unswollen = {};
        /// The left effect; the right one mirrors it across the window.
        Vec2 particleAt = {58, 242};
        int particleZ = 2;
    };

    EggFreeSpins(Theme& owner, Config config);

    /// The egg of the current or coming free spins.
    std::optional<int> selectedEggIndex;

    void onInit() override;
    void adjustTheme(Value& reply) override;
    /// The machine's resume of free spins: a choice left open among them is taken first, and adds its spins.
    void enterThemeByFreespin(Callback<> go);
    bool holdsSpin() const override { return offeredAtEntry_; }
    bool allowsSpinButton() const override { return !offeredAtEntry_; }
    void modifyThemeReels(Value& reels) override;
    void adjustFreeReels() override;
    std::optional<std::string> floorPicture(bool free) const override;
    void enterFreeSpin() override;
    void hideFreeSpinNode() override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;
    std::optional<ItemAnimation> getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    bool sparesWinNotify(CellPos pos) const override;

private:
    static FreeSpinOptions::Rules choiceRules(const Config& config);
    double playScatter(CellPos pos);
    void chooseFreeReel(Value& reels) const;
    /// The free spins of a choice that the entry offered again, which no result announces.
    void startOfferedFreeSpins();
    void playParticle();
    void destroyParticle();

    const Config config_;
    FillerFilter filter_;
    SpeedUpRule speedUp_;
    FreeSpinOptions chooser_;
    bool isEnteredFree = false;
    /// A choice left open before a restart is on offer, and no spin may come before it is taken.
    bool offeredAtEntry_ = false;
    /// The choice left open lies in the midst of free spins, which go on once it is taken.
    bool offeredInFreeSpins_ = false;
    /// While the award's own step plays a scatter, the model's animation is let through.
    bool playingScatter_ = false;
    Ref<Node> particleLeft_, particleRight_;
};

}
