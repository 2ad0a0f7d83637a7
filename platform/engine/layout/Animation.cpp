/*
 * Turns a frame number into property values and sets them on nodes. `Animation::apply` picks each
 * track's node, and `Track::apply` finds the keys around the frame, then holds one or blends two.
 */
#include "engine/layout/Animation.h"

#include "engine/Progress.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

std::uint8_t channel(double value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
}

KeyFrame::Numbers between(const KeyFrame& from, const KeyFrame& to, double frame) {
    // The caller picks `to` strictly after `from`, so the divisor is above zero. Halfway between
    // keys at 10 and 20 the easing receives 0.5. The clamp also catches a frame that lies before
    // `from` by no more than the tolerance.
    const double t = from.easing(std::clamp((frame - from.frame) / (to.frame - from.frame), 0.0, 1.0));
    KeyFrame::Numbers result;
    for (std::size_t index = 0; index < result.size(); ++index)
        result[index] = std::lerp(from.numbers[index], to.numbers[index], t);
    return result;
}

void showPicture(Node& target, const std::string& name) {
    auto* sprite = dynamic_cast<Sprite*>(&target);
    // Setting the picture only on a change spares the sprite a new one at every frame.
    if (sprite && (!sprite->picture() || sprite->picture().name() != name)) sprite->setPicture(name);
}

}

void Track::apply(Node& target, double frame) const {
    // `next` is the first key after the frame; among keys at the same frame the last one wins.
    // `keys` must not be empty, as `*next` is read below.
    const auto next = std::ranges::upper_bound(keys, frame + Animation::kFrameTolerance, {}, &KeyFrame::frame);
    const KeyFrame& key = next == keys.begin() ? *next : *std::prev(next);
    const bool holds = next == keys.begin() || next == keys.end() || key.steps;
    const auto [a, b, c] = holds ? key.numbers : between(key, *next, frame);

    switch (property) {
    case Property::Position: return target.setPosition(a, b);
    case Property::Scale: return target.setScale(a, b);
    case Property::Rotation: return target.setRotation(a);
    case Property::Opacity: return target.setOpacity(channel(a));
    case Property::Color: return target.setColor({channel(a), channel(b), channel(c)});
    case Property::Visible: return target.setVisible(a != 0);
    case Property::Picture: return showPicture(target, key.picture);
    case Property::Percent:
        if (auto* bar = dynamic_cast<Progress*>(&target)) bar->setPercent(a);
        return;
    }
}

void Animation::apply(std::span<const Ref<Node>> nodes, double frame) const {
    // Tracks run in order, so a later one overrides an earlier one on the same property.
    // `track.node` must be an index within `nodes`.
    for (const Track& track : tracks)
        if (Node* target = nodes[track.node].get()) track.apply(*target, frame);
}

}
