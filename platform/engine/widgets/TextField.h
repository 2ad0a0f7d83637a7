#pragma once

#include "engine/Label.h"
#include "engine/widgets/Control.h"

namespace platform {

/// One line of text that the player can edit at its end. A tap attaches the keyboard; the enter key, a tap on a
/// button and leaving the scene detach it.
class TextField : public Control {
public:
    enum class Event { Attached, Inserted, Deleted, Detached };

    explicit TextField(Size size, Font font = {});

    const std::string& text() const { return text_; }
    /// Raises no event.
    void setText(std::string_view text);
    void setTextColor(Color color);
    /// Shown while the text is empty.
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string_view text);
    void setPlaceholderColor(Color color);
    /// The most characters that can be typed; 0 for no limit.
    void setMaxLength(int characters) { maxLength_ = characters; }

    /// The handler may also take no argument.
    void onEdit(Callback<void(Event)> handler) { edited_ = std::move(handler); }
    void attachKeyboard();
    void detachKeyboard();
    bool hasKeyboard() const;

    std::optional<Rect> clipArea() const override;
    NodeInfo describe() const override;

protected:
    void draw(Canvas& canvas, const Pen& pen) const override;
    void onPress(TouchPhase phase) override;
    void onResize() override { refresh(); }

private:
    void insert(std::string_view typed);
    void deleteLast();
    void refresh();

    Ref<Label> label_;
    std::string text_;
    std::string placeholder_;
    Color textColor_;
    Color placeholderColor_ = Color::grey(128);
    int maxLength_ = 0;
    Callback<void(Event)> edited_;
};

}
