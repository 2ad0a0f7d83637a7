#pragma once

#include "Prelude.h"
#include "engine/Layer.h"

namespace casino {

/// A layer that can tremble with all its content.
class ShakyNode : public Layer {
public:
    /// During a shake this only makes it last longer.
    void shaky(double seconds, int amplitude);
    /// Where it stands between shakes, and at what scale: while it shakes it trembles about them.
    Vec2 restingPosition() const { return shake_ ? shake_->position : position(); }
    Vec2 restingScale() const { return shake_ ? shake_->scale : Vec2{scaleX(), scaleY()}; }

protected:
    void onExit() override { settle(); }

private:
    struct Shake {
        double timeLeft;
        int amplitude;
        Vec2 position;
        Vec2 scale;
    };

    void onStep(double frameTime) override;
    void settle();

    std::optional<Shake> shake_;
};

}
