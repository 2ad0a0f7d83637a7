/*
 * Shows a win amount that starts transparent, counts up together with its mirror labels, and fades
 * out before it is reset.
 */
#include "UI/Slot/WinLabel.h"

#include "Utils/CountUp.h"
#include "engine/Actions.h"

namespace casino {

WinLabel::WinLabel(const FontId& fontId, double scale)
    : NumberFont(fontId, 0, NumberStyle::Full, "$"), baseScale(scale) {
    setName("win");
    setScale(scale);
    setCascadeOpacity(true);
    setOpacity(0);
}

void WinLabel::setSelfString(Coins amount) {
    // The mirrors get the text as formatted here, so they can't differ from this label.
    const std::string text = setString(amount);
    for (const Ref<Label>& label : syncLabelList_)
        if (label) label->setText(text);
}

void WinLabel::countUp(Coins base, Coins add) {
    LABEL::update(this, base, add,
                  {.duration = 0.4, .setSelfString = call([this](Coins amount) { setSelfString(amount); })});
}

void WinLabel::fadeAway() {
    // Runs last in the sequence, after 0.3 seconds, when this label is already transparent and the
    // jump to 0 can't be seen on it.
    const auto clear = [this] {
        setSelfString(0);
        objString = 0;
    };
    run(act::sequence(act::delay(0.1), act::fadeOut(0.2), call(clear)));
}

}
