#pragma once

#include "Model/Theme/ReelCell.h"
#include "Themes_free/features/CashTable.h"

namespace platform {
class Label;
}

namespace casino {

class Theme;

struct CashStyle {
    /// A bitmap font in the machine's folder.
    std::string_view font;
    double labelScale = 1;
    /// For an amount drawn higher than it is wide; absent for the same as across.
    std::optional<double> labelScaleY = {};
    Vec2 labelOffset = {};
    /// Where a jackpot's picture stands from the middle.
    Vec2 picOffset = {};
    /// Of a jackpot's picture.
    double picScale = 1;
    /// The same two on a giant symbol.
    double bigLabelScale = 1;
    double bigPicScale = 1;
    /// Lies behind an amount, where a jackpot has its own picture.
    std::string_view amountPicture = {};
    /// A multiple is of the bet per line, cut to whole coins; else of the total bet.
    bool ofLineBet = false;
};

/// The worth on a cash symbol, on a reel or held: its amount, or its jackpot's picture. It starts hidden.
class CashFace final : public Node {
public:
    CashFace(Theme& theme, const CashStyle& style);

    /// A multiple is reckoned at the bet of this moment.
    void show(const CashWorth& worth, bool big = false);
    /// The amount of a multiple at the bet of this moment.
    Coins amountOf(int multiple) const;
    void hide() { setVisible(false); }

    Ref<Label> label;
    Ref<Sprite> pic;

private:
    void init() override;

    Ref<Theme> theme_;
    CashStyle style_;
};

/// What `makeCell` gives on a machine with cash symbols.
class CashCell final : public ReelCell {
public:
    CashCell(Theme& theme, const CashStyle& style);

    static CashFace& faceOf(ReelCell& cell) { return *static_cast<CashCell&>(cell).face; }

    Ref<CashFace> face;
};

}
