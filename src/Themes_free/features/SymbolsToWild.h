#pragma once

#include "Model/Theme/ThemeFeature.h"

namespace casino {

/// The step "symbol_update_to_wild": after a show over the whole screen the cells that the server names turn into
/// wilds, on the reels and in the result, so that the wins are drawn as they pay. A machine derives its show from this.
class SymbolsToWild : public ThemeFeature {
public:
    struct Rules {
        /// Of "toWild/%d.png", at 12 a second.
        int formingFrames = 0;
        /// The cell keeps its old picture under the frames for this long. By default it is hidden until they end.
        std::optional<double> keepsOldPicture = {};
    };

    SymbolsToWild(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(rules) {}

    void onInit() override;

protected:
    /// In the scene, over the machine.
    static constexpr int kOverlayZ = 10;

    /// Starts the show, and gives the time after which the cells change.
    virtual double showOverlay() = 0;

private:
    void symbol_update_to_wild(Value& rets);
    void changeToWild(CellPos pos);
    void fadeOldPicture(ReelCell& cell);
    void enterInResult(CellPos pos);

    const Rules rules_;
};

}
