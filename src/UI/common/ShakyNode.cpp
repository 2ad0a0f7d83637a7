/*
 * Trembles by drawing a new offset each frame from the stored resting position and scale, so the
 * offsets do not add up. settle() puts both back and ends the stepping.
 */
#include "UI/common/ShakyNode.h"

#include <algorithm>

namespace casino {
namespace {

/// An offset of this much would double the scale.
constexpr double kStretch = 400;

}

void ShakyNode::shaky(double seconds, int amplitude) {
    if (shake_) {
        shake_->timeLeft += seconds;
        return;
    }
    // At least 1: with an amplitude of 0 the loop in onStep() would find no negative offset and
    // never end.
    shake_ = Shake{seconds, std::max(amplitude, 1), position(), {scaleX(), scaleY()}};
    setStepping(true);
}

void ShakyNode::onStep(double frameTime) {
    Vec2 offset;
    while (offset.x >= 0 && offset.y >= 0) {
        offset.x = rng().between(-shake_->amplitude, shake_->amplitude);
        offset.y = rng().between(-shake_->amplitude, shake_->amplitude);
    }
    // An amplitude of 40 moves the layer by up to 20 and stretches it by up to a tenth.
    setPosition(shake_->position + offset / 2);
    setScale(shake_->scale.x * (1 + std::abs(offset.y) / kStretch),
             shake_->scale.y * (1 + std::abs(offset.x) / kStretch));

    shake_->timeLeft -= frameTime;
    if (shake_->timeLeft < 0) settle();
}

void ShakyNode::settle() {
    if (!shake_) return;
    setPosition(shake_->position);
    setScale(shake_->scale.x, shake_->scale.y);
    shake_.reset();
    setStepping(false);
}

}
