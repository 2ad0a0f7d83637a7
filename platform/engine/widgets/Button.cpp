/*
 * Draws a button whose look follows the bright and highlighted state kept by its control base.
 * Each draw derives a pen from that state, then passes it to the picture and the title, so both
 * tint and zoom together. Nothing is stored per state, so a change shows at the next draw.
 */
#include "engine/widgets/Button.h"

#include "engine/Engine.h"
#include "engine/widgets/Drawing.h"

namespace platform {

namespace {

constexpr Color kPressedTint = Color::grey(215);
constexpr Color kDisabledTitleTint = Color::grey(190);

}

Button::Button(std::string_view normal, std::string_view pressed, std::string_view disabled) {
    setPictures(normal, pressed, disabled);
    setTouchEnabled(true);
}

void Button::setPictures(std::string_view normal, std::string_view pressed, std::string_view disabled) {
    setNormalPicture(normal);
    setPressedPicture(pressed);
    setDisabledPicture(disabled);
}

void Button::setNormalPicture(std::string_view picture) {
    normalPicture_ = Picture::load(picture);
    // With a fixed size, or when no picture was loaded, the present size stays.
    if (normalPicture_ && !fixedSize_) setSize(normalPicture_.size());
}

const Picture& Button::picture() const {
    // Being disabled outranks being highlighted, and either state falls back to the normal
    // picture.
    if (!isBright()) return disabledPicture_ ? disabledPicture_ : normalPicture_;
    return isHighlighted() && pressedPicture_ ? pressedPicture_ : normalPicture_;
}

void Button::setFixedSize(Size size) {
    fixedSize_ = true;
    setSize(size);
}

Label& Button::title() {
    if (!title_) {
        const Owned<Label> label = create<Label>();
        label->setAlignment(TextAlign::Center);
        // Centred here for the present size; `onResize` repeats it for later ones.
        label->setPosition(size().center());
        addPart(label);
        title_ = label;
    }
    return *title_;
}

NodeInfo Button::describe() const {
    NodeInfo info{.kind = "button"};
    if (title_) info.text = title_->text();
    if (picture()) info.picture = picture().name();
    return info;
}

Pen Button::statePen(const Pen& pen) const {
    Pen result = pen;
    if (!isBright()) {
        // A disabled picture keeps its own colours unless the pen passed in is already grey.
        result.grey = pen.grey || !disabledPicture_;
    } else if (isHighlighted()) {
        if (!pressedPicture_) result = pen.tinted(kPressedTint);
        const double zoom = 1 + pressZoom_;
        // The shift keeps the centre in place: at width 100 and zoom 0.1 the origin moves by -5
        // and the width becomes 110, so it spans -5 to 105.
        result.transform = pen.transform * Transform::of(size().center() * -pressZoom_, 0, zoom, zoom);
    }
    return result;
}

void Button::draw(Canvas& canvas, const Pen& pen) const {
    const Pen state = statePen(pen);
    if (fixedSize_)
        drawStretched(canvas, state, picture(), size(), insets_);
    else
        drawCentered(canvas, state, picture(), size().center());
    if (title_) title_->render(canvas, isBright() ? state : state.tinted(kDisabledTitleTint));
}

void Button::onPress(TouchPhase phase) {
    // A form reads its field when the keyboard closes, which must be before its button acts.
    if (phase == TouchPhase::Began) engine().input().detachKeyboard();
}

void Button::onResize() {
    if (title_) title_->setPosition(size().center());
}

}
