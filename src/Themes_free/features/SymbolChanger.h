#pragma once

#include "Model/Theme/ThemeFeature.h"

namespace casino {

/// The step named by its result key: every changer cell of the result opens on the symbol that the key names. The
/// matrix takes that symbol and the cell keeps its own key until the next spin; the scan is left as it was, so the
/// wins are drawn through the matrix.
class SymbolChanger : public ThemeFeature {
public:
    struct Rules {
        /// Empty for a machine that runs the change from a step of its own.
        std::string step = "theme_knight_changer";
        Symbol changer = "c";
        /// Played on each changing cell.
        std::string frames = "door/%d.png";
        int frameCount = 36;
        double fps = 20;
        std::string sound = "c1";
        bool soundOncePerSpin = false;
        /// The new symbol grows from this scale to full size.
        double startScale = 0.5;
        /// The picture's own scale on the cell, which the growth is a part of.
        double fullScale = 1;
        double growTime = 1;
        /// What one change is reckoned to take, and the pause after the step.
        double changeTime = 1.5;
        double pauseAfter = 0.25;
    };

    SymbolChanger(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(std::move(rules)) {}

    void onInit() override;

    /// Opens one cell on the target's picture; gives the time that a change is reckoned to take.
    double runChangerAction(CellPos pos, Symbol target);

private:
    void handleThemeKnightChanger(Value& rets);

    const Rules rules_;
};

}
