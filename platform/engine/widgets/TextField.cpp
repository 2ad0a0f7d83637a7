/*
 * Keeps the typed text in `text_` and mirrors it in a label, which shows the placeholder instead
 * while the text is empty. Keyboard callbacks lead to `insert` and `deleteLast`, which change the
 * text, call `refresh` and only then raise the event, so a handler finds both up to date. The
 * setters refresh without an event.
 */
#include "engine/widgets/TextField.h"

#include "core/Runtime.h"
#include "engine/Engine.h"

#include <algorithm>

namespace platform {

namespace {

constexpr double kCaretWidth = 1.5;
constexpr int kCaretBlinkFrames = 30;

// In UTF-8 the later bytes of a character have the top bits 10: of the two bytes c3 a9, only c3
// starts a character.
bool startsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xc0) != 0x80;
}

bool isControlCode(char byte) {
    // Where `char` is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
    // codes without the cast.
    return static_cast<unsigned char>(byte) < ' ' || byte == '\x7f';
}

}

TextField::TextField(Size size, Font font) {
    const Owned<Label> label = create<Label>("", std::move(font));
    label->setAnchor(anchors::left);
    addPart(label);
    label_ = label;
    setSize(size);
    setTouchEnabled(true);
}

void TextField::setText(std::string_view text) {
    text_ = text;
    refresh();
}

void TextField::setTextColor(Color color) {
    textColor_ = color;
    refresh();
}

void TextField::setPlaceholder(std::string_view text) {
    placeholder_ = text;
    refresh();
}

void TextField::setPlaceholderColor(Color color) {
    placeholderColor_ = color;
    refresh();
}

void TextField::attachKeyboard() {
    // Attaching twice raises no second `Attached`.
    if (hasKeyboard()) return;
    engine().input().attachKeyboard(*this, {.inserted = call([this](std::string_view typed) { insert(typed); }),
                                            .backspace = call([this] { deleteLast(); }),
                                            .enter = call([this] { detachKeyboard(); }),
                                            .detached = call([this] { edited_(Event::Detached); })});
    edited_(Event::Attached);
}

void TextField::detachKeyboard() {
    // Another field's keyboard is left alone. `Detached` is raised by the callback given at
    // attaching, not here.
    if (hasKeyboard()) engine().input().detachKeyboard();
}

bool TextField::hasKeyboard() const {
    return engine().input().keyboardOwner() == this;
}

std::optional<Rect> TextField::clipArea() const {
    if (label_->width() + kCaretWidth <= width()) return std::nullopt;
    return Rect{0, 0, width(), height()};
}

NodeInfo TextField::describe() const {
    return {.kind = "textField", .text = label_->text()};
}

void TextField::draw(Canvas& canvas, const Pen& pen) const {
    label_->render(canvas, pen);
    // Frames 0 to 29 show the caret, 30 to 59 hide it, and so on.
    const bool blinkedOff = Runtime::current().clock().frame() / kCaretBlinkFrames % 2 == 1;
    if (!hasKeyboard() || blinkedOff) return;
    // With no text the label holds the placeholder, so the caret stands at the left end and not
    // behind it.
    const double x = text_.empty() ? 0 : label_->x() + label_->width();
    const double length = std::min(label_->lineHeight(), height());
    canvas.fillRect(pen.tinted(textColor_), {x, (height() - length) / 2, kCaretWidth, length});
}

void TextField::onPress(TouchPhase phase) {
    if (phase == TouchPhase::Ended) attachKeyboard();
}

void TextField::insert(std::string_view typed) {
    const std::size_t sizeBefore = text_.size();
    auto length = std::ranges::count_if(text_, startsCharacter);
    for (const char byte : typed) {
        if (isControlCode(byte)) continue;
        // Only a first byte counts towards the limit. With a limit of 3 and the text "ab", typing
        // "cd" adds the c and stops at the d; stopping, rather than skipping a byte, keeps the
        // rest of a refused character out.
        if (startsCharacter(byte) && ++length > maxLength_ && maxLength_ > 0) break;
        text_ += byte;
    }
    // Nothing was added if the input held only control codes or the limit was already reached, so
    // no event follows.
    if (text_.size() == sizeBefore) return;
    refresh();
    edited_(Event::Inserted);
}

void TextField::deleteLast() {
    if (text_.empty()) return;
    std::size_t start = text_.size() - 1;
    // Steps back to the character's first byte, so that one of several bytes is removed whole: 61
    // c3 a9 becomes 61.
    while (start > 0 && !startsCharacter(text_[start]))
        --start;
    text_.erase(start);
    refresh();
    edited_(Event::Deleted);
}

void TextField::refresh() {
    // The label needs its new text before its width is read below.
    label_->setText(text_.empty() ? placeholder_ : text_);
    label_->setColor(text_.empty() ? placeholderColor_ : textColor_);
    // A long text moves left, so that the end where one types stays in sight.
    const double overflow = text_.empty() ? 0 : std::max(0.0, label_->width() + kCaretWidth - width());
    // In a field 100 wide, a text of 130 moves left by 31.5 and ends at 98.5, which leaves room
    // for the caret.
    label_->setPosition(-overflow, height() / 2);
}

}
