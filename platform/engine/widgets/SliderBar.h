#pragma once

#include "engine/Picture.h"
#include "engine/widgets/Control.h"

namespace platform {

/// A thumb whose middle runs from the left end of a track (0 percent) to its right end; rotate it for an upright one.
class SliderBar : public Control {
public:
    /// `bar` covers the track up to the thumb, and may be empty.
    SliderBar(std::string_view track, std::string_view bar, std::string_view thumb);

    double percent() const { return percent_; }
    /// Held to 0 to 100.
    void setPercent(double percent);
    /// Hears the player's drags, not `setPercent`.
    void onChange(Callback<void(double percent)> handler) { changed_ = std::move(handler); }

    /// The thumb answers also where it juts out of the track.
    bool hitTest(Vec2 world) const override;
    NodeInfo describe() const override;

protected:
    void draw(Canvas& canvas, const Pen& pen) const override;
    void onPress(TouchPhase phase) override;

private:
    Vec2 thumbCenter() const { return {width() * percent_ / 100, height() / 2}; }

    Picture track_;
    Picture bar_;
    Picture thumb_;
    Callback<void(double)> changed_;
    double percent_ = 0;
};

}
