/*
 * Builds ready-made bars and buttons and hands their ownership to the caller, who still has to
 * place them.
 */
#include "UI/common/Widget.h"

namespace casino {

Owned<Progress> Widget::newProgress(std::string_view picture, double scaleX) {
    auto bar = create<Progress>(picture, Progress::Sweep::LeftToRight);
    bar->setScaleX(scaleX);
    return bar;
}

Owned<Progress> Widget::VerticalProgress(std::string_view picture, double scaleY) {
    auto bar = create<Progress>(picture, Progress::Sweep::BottomToTop);
    // Stretches along the sweep, so the bar changes its length and not its thickness.
    bar->setScaleY(scaleY);
    return bar;
}

Owned<Button> Widget::newButton(Callback<> onClick, std::string_view normal, std::string_view pressed,
                                std::string_view disabled) {
    auto button = create<Button>(normal, pressed, disabled);
    button->onClick(std::move(onClick));
    return button;
}

}
