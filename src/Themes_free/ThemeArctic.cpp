#include "Themes_free/features/ExtraSpinRows.h"

namespace casino::arctic {

constexpr int kThemeId = 10029;

/// Three rows on which a symbol on the first reel earns one more free spin. It snows while they last.
class ThemeArctic final : public Theme {
    void init() override {
        Theme::init(board.setUp(kThemeId));
        preLoadResAsync();
    }

    ExtraSpinRows board{*this, {.frameOffset = {28, 36}}};
    DrawOrder order{*this, {.others = 10, .above = DrawOrder::Above::BothAsRows}};
    FreeSpinLook look{
        *this, {.loops = {{.pattern = "freespin/%d.png", .on = FreeSpinLook::Host::Screen, .z = 3, .scale = {2, 2}}}}};
};

const RegisterTheme<ThemeArctic> registered{kThemeId};

}
