#pragma once

#include "Model/Theme/Symbols.h"
#include "engine/Sprite.h"

namespace casino {

/// One recycled cell of a reel. Its origin is the cell's centre. A machine whose cells carry more, such as a cash
/// label, derives from it and overrides `Theme::makeCell`.
class ReelCell : public Node {
public:
    /// The name of the overlay child, such as the diamond's label.
    static constexpr std::string_view kOverlay = "font";

    /// The symbol on show; for a part of a bar, the bar's key.
    Symbol key;
    Ref<Sprite> sprite;
    /// The height, from 0 to 1, at which the picture hangs on the cell.
    double anthor = 0.5;
    /// Which part of its bar a result cell shows; -1 when that cannot be told.
    std::optional<int> wPos;

    void setAnthor(double height);

protected:
    void init() override;
};

}
