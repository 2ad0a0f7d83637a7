#pragma once

#include "engine/Label.h"
#include "engine/Picture.h"
#include "engine/widgets/Control.h"

namespace platform {

/// Shows one of three pictures and an optional title. Without a pressed picture it darkens the normal one, and
/// without a disabled picture it turns grey.
class Button : public Control {
public:
    explicit Button(std::string_view normal = {}, std::string_view pressed = {}, std::string_view disabled = {});

    /// The button takes the size of the normal picture, unless its size is fixed. A press under way goes on.
    void setPictures(std::string_view normal, std::string_view pressed = {}, std::string_view disabled = {});
    void setNormalPicture(std::string_view picture);
    void setPressedPicture(std::string_view picture) { pressedPicture_ = Picture::load(picture); }
    void setDisabledPicture(std::string_view picture) { disabledPicture_ = Picture::load(picture); }
    /// The one that shows now.
    const Picture& picture() const;

    /// Sets a size that the pictures are stretched to.
    void setFixedSize(Size size);
    void setInsets(Insets insets) { insets_ = insets; }
    /// While pressed, picture and title are drawn at 1 + `zoom`. Children and the touch area stay as they are.
    void setPressZoom(double zoom) { pressZoom_ = zoom; }

    /// The centred title, made on first use. It is no child.
    Label& title();

    NodeInfo describe() const override;

protected:
    void draw(Canvas& canvas, const Pen& pen) const override;
    void onPress(TouchPhase phase) override;
    void onResize() override;

private:
    Pen statePen(const Pen& pen) const;

    Picture normalPicture_;
    Picture pressedPicture_;
    Picture disabledPicture_;
    Ref<Label> title_;
    Insets insets_;
    double pressZoom_ = 0;
    bool fixedSize_ = false;
};

}
