#pragma once

#include "engine/Picture.h"
#include "engine/widgets/Control.h"

namespace platform {

/// A box that shows a mark while it is selected; a tap turns it over.
class CheckBox : public Control {
public:
    CheckBox(std::string_view box, std::string_view mark);

    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { selected_ = selected; }
    /// Hears the player's taps, not `setSelected`.
    void onChange(Callback<void(bool selected)> handler) { changed_ = std::move(handler); }

    NodeInfo describe() const override;

protected:
    void draw(Canvas& canvas, const Pen& pen) const override;
    void onPress(TouchPhase phase) override;

private:
    Picture box_;
    Picture mark_;
    Callback<void(bool)> changed_;
    bool selected_ = false;
};

}
