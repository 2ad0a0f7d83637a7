#pragma once

#include "engine/Label.h"

namespace platform {

/// A line of text that swells while it is pressed. Without a callback it is mere text.
class MenuItem : public Label {
public:
    static constexpr double kFontSize = 32;

    explicit MenuItem(std::string_view text, Callback<> onTap = {}, Font font = Font::system(kFontSize));
    void init() override;

    void setOnTap(Callback<> onTap);

    NodeInfo describe() const override;

private:
    void setPressed(bool pressed);

    Callback<> onTap_;
    Ref<TouchListener> listener_;
    double restingScale_ = 1;
    bool pressed_ = false;
};

/// Lines its items up around its own position.
class TextMenu : public Node {
public:
    static constexpr double kDefaultPadding = 5;

    Ref<MenuItem> addItem(std::string_view text, Callback<> onTap = {});
    /// The first item goes on top.
    void alignVertically(double padding = kDefaultPadding);
    void alignHorizontally(double padding = kDefaultPadding);

    NodeInfo describe() const override;
};

}
