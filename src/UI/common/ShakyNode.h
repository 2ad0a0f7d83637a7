#pragma once

#include "Prelude.h"
#include "engine/Layer.h"

namespace casino {

/// A layer that can tremble with all its content.
class ShakyNode : public Layer {
public:
    /// During a shake this only makes it last longer.
    void shaky(double seconds, int amplitude);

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
