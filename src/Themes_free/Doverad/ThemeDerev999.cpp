/*
 * Defines the machine with theme id 95, which adds looping wild markers and free-spin wild reels
 * to the shared family. Its lever callbacks end in the family's light fade and clip show, so what
 * it supplies itself is mainly configuration and the places of the two light tips. The two
 * features are members bound to the machine, and WildMarkers keeps its marker on the cell itself,
 * found again by name.
 */
#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Themes_free/Doverad/DoveradFamily.h"
#include "Themes_free/features/FreeSpinWildReels.h"
#include "engine/layout/Clip.h"

namespace casino::doverad {

constexpr int kThemeId = 95;

/// Every wild carries a looping marker on the cell, whether it rolls by or rests.
class WildMarkers final : public ThemeFeature {
public:
    using ThemeFeature::ThemeFeature;

    // A cell that changes from wild to another symbol keeps its marker hidden, and shows the same
    // one when it turns wild again.
    void afterSkin(ReelCell& cell, const CellSlot&) override {
        Ref<Clip> marker = cell.findChild<Clip>(kName);
        if (cell.key != "w") {
            if (marker) marker->setVisible(false);
            return;
        }
        if (!marker) {
            marker = addSpineAnimation(cell, {.path = theme.getPic("effect_wild_tip/spine"),
                                              .animation = "animation1",
                                              .scale = DoveradFamily::kArt,
                                              .keep = true,
                                              .loop = true});
            // The name is what findChild looks for next time. Without it each new wild skin would
            // stack another clip on the cell.
            marker->setName(kName);
        }
        marker->setVisible(true);
    }

private:
    static constexpr std::string_view kName = "wildTipEffect";
};

/// The twin whose free spins roll the reels that last came out all wild as wild reels, without bars, and whose
/// winning cells have frames of its own.
class RarorOrira999 final : public DoveradFamily {
public:
    RarorOrira999()
        : DoveradFamily({.id = kThemeId,
                         .lever = {.dbKey = "RarorOrira999_Super", .switchFrames = 19, .switchFps = 18},
                         .ownRoundLight = true,
                         .winCellShrink = 0.95,
                         .frames = leverFrames(),
                         .pictures = leverPictures()}) {}

private:
    void setControl(ThemeControl& control) override {
        DoveradFamily::setControl(control);
        addSuperLights({219, 401}, {580, 401});
    }

    void showSuperArt(bool on, double fade) override { fadeSuperLights(on, fade); }
    double playBigEffect() override { return playClipShow(); }

    void runWildAction(CellPos pos, const WinShow& show) override {
        DoveradFamily::runWildAction(pos, show);
        // The stage is tested again because the family's early return for Skip does not leave this
        // override.
        if (show.stage != WinStage::Skip) playMusic("w1", true);
    }

    FreeSpinWildReels wildReels{*this, {.followsAllWildReels = true}};
    WildMarkers markers{*this};
};

const RegisterTheme<RarorOrira999> registered{kThemeId};

}
