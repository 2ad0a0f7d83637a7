/*
 * Builds small visual effects out of engine nodes, actions and clipping stencils. Most functions
 * attach their nodes to the one they are given and hand back references, so the parent's tree
 * keeps the effect alive. Both light sweeps share one builder and differ in the number of lights
 * and the distance they travel. The progress bar run and the dying particles work through timed
 * actions, which end early if those actions are stopped.
 */
#include "Utils/Effects.h"

#include "Utils/Log.h"
#include "Utils/Stage.h"
#include "engine/Nodes.h"
#include "engine/layout/Clip.h"
#include "engine/particles/Particles.h"
#include "shell/Files.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace casino {
namespace {

/// Covers every screen, also while its dialog is scaled or shifted.
constexpr Size kMaskSize{2400, 1200};
constexpr double kSweepSpeed = 500;
constexpr double kSweepPause = 4;

// Both pictures are checked before any node is made, so a missing one leaves `node` untouched and
// gives an empty result.
Flash addSweeps(Node& node, const std::string& mask, std::string_view flash, int count, double distance) {
    if (!Picture::exists(mask)) {
        log::d("not 1");
        return {};
    }
    if (!files().exists(flash)) {
        log::d("not 2");
        return {};
    }
    auto stencil = create<Sprite>(mask);
    stencil->setAnchor(anchors::bottomLeft);
    Flash made{.mask = stencil};
    made.clip = node.add<ClipStencil>(std::move(stencil), StencilRule{.alphaThreshold = 0.95});
    made.clip->setCascadeOpacity(true);

    const Vec2 start{0, node.height() / 2};
    while (made.sweeps.size() < count) {
        const auto sweep = made.clip->add<Sprite>({.anchor = anchors::right, .position = start}, flash);
        sweep->setBlend(Blend::Additive);
        // The move is relative, so the light has to be put back at the start before the next
        // round. A distance of 1000 takes 2 seconds and, with the pause of 4, repeats every 6; a
        // distance of 2000 repeats every 8.
        sweep->run(act::forever(act::moveBy(distance / kSweepSpeed, {distance, 0}), act::delay(kSweepPause),
                                act::place(start)));
        made.sweeps.push(sweep);
    }
    return made;
}

}

ParticleBatch::ParticleBatch(std::string_view file) {
    particles_ = add<Particles>({.z = 10}, file);
}

void ParticleBatch::remove(bool now) {
    if (now) return removeFromParent();
    // Particles already in the air get the two seconds to fade by themselves.
    particles_->setEmissionRate(0);
    run(act::sequence(act::delay(2), act::removeSelf()));
}

Flash quor::addBtnFlash(NodeArg node, std::string_view mask, std::string_view flash) {
    if (mask.empty() || flash.empty()) return {};
    // A mask that is no file and has no '#' yet is taken for a sheet's frame, and the '#' marks it
    // as one for the picture lookup.
    const bool isFrame = !files().exists(mask) && !mask.starts_with('#');
    return addSweeps(*node, fmt::format("{}{}", isFrame ? "#" : "", mask), flash, 1, 1000);
}

Flash quor::addFlash(NodeArg node, std::string_view mask, std::string_view flash, double strength) {
    const double count = std::ceil(strength);
    Flash made = addSweeps(*node, std::string(mask), flash, static_cast<int>(count), 2000);
    // The lights run in step, so their brightness adds up. A strength of 1.3 gives two lights, the
    // second at 255 * 0.3, or 76; a whole strength leaves the last at 255. A strength of 0 makes
    // none, hence the test.
    if (!made.sweeps.empty()) made.sweeps.back()->setOpacity(static_cast<int>(255 * (1 - (count - strength))));
    return made;
}

void quor::patrolCircle(NodeArg node, double period, double halfHeight, std::string_view picture) {
    const Vec2 center = node->size().center();
    auto band = create<DrawNode>();
    // The band reaches from the centre to the right only, so it turns like the hand of a clock and
    // shows one side of the picture at a time.
    band->drawRect({0, -halfHeight, center.x, 2 * halfHeight}, Color::white());
    band->setPosition(center);
    band->run(act::forever(act::rotateBy(period, 360)));
    node->add<ClipStencil>(std::move(band))->add<Sprite>({.position = center}, picture);
}

void quor::spFadeIn(NodeArg node, double time) {
    node->setVisible(true);
    node->setOpacity(0);
    node->run(act::fadeIn(time));
}

void quor::spFadeOut(NodeArg node, double time) {
    // Starts from full opacity even if the node was half faded.
    node->setOpacity(255);
    node->run(act::sequence(act::fadeOut(time), act::hide()));
}

void quor::spChangeAnimation(Ref<Clip> clip, std::string_view animation, bool loop) {
    clip->setToSetupPose();
    clip->play(animation, loop);
}

Ref<ColorLayer> quor::addMaskLayer(NodeArg node, double fadeTime, int opacity) {
    auto mask = node->add<ColorLayer>({.position = {-200, -2 * winFixY()}, .z = -1, .name = "mask"}, Color::black(0),
                                      kMaskSize);
    // The layer is created fully transparent, so the opacity must be set here even when there is
    // no fade.
    if (fadeTime < 0.01)
        mask->setOpacity(opacity);
    else
        mask->run(act::fadeTo(fadeTime, opacity));
    mask->addTouchListener({.insideOnly = true});
    return mask;
}

void quor::exShadow(NodeArg node, std::string_view childName) {
    if (const auto shadow = node->findChild(childName)) shadow->setSize(kMaskSize);
}

Ref<Particles> quor::addParticle(NodeArg parent, std::string_view file, Vec2 position, int z, double scale) {
    auto particles = parent->add<Particles>({.position = position, .scale = scale, .z = z}, file);
    particles->setAutoRemove(true);
    return particles;
}

Ref<ParticleBatch> quor::addBatchParticle(Ref<Node> parent, std::string_view file, Vec2 position,
                                          std::optional<double> lifetime) {
    if (!parent) fail("quor.addBatchParticle error parent");
    const std::string path = fmt::format("{}{}", file, file.ends_with(".plist") ? "" : ".plist");
    if (!files().exists(path)) fail("quor.addBatchParticle error file");

    auto batch = parent->add<ParticleBatch>({.position = position}, path);
    // The lifetime ends the emission, not the node: with 3 seconds the batch is gone after 5.
    if (lifetime) batch->after(*lifetime, [batch] { batch->remove(); });
    return batch;
}

void quor::loadingBarTo(Ref<Progress> bar, double target, double time, Callback<> onDone) {
    constexpr double kStepsPerSecond = 24;
    constexpr std::string_view kDriver = "_barToActNode";
    // The run belongs to a named child, so that a new call can stop the old run without touching
    // other actions of the bar. The stopped run never reaches its `onDone`.
    Ref<Node> driver = bar->findChild(kDriver);
    if (!driver) driver = bar->add<Node>({.z = -1, .name = kDriver});
    driver->stopAllActions();

    target = std::min(target, 100.0);
    if (target == 0 || target < bar->percent()) return bar->setPercent(target);
    // From 0 to 50 with a `time` of 3 this gives 3 * 50 * 24 / 100 = 36 steps.
    const int count = static_cast<int>(time * (target - bar->percent()) * kStepsPerSecond / 100);
    if (count < 1) return;

    const double step = (target - bar->percent()) / count;
    const Callback<> advance = driver->call([=, left = count]() mutable {
        // Counting back from the target makes the last step land on it exactly, without summed
        // rounding errors.
        bar->setPercent(target - step * --left);
        if (left == 0) onDone();
    });
    // One step is taken at once below, so only `count - 1` are left to the timer.
    if (count > 1) driver->run(act::repeat(act::sequence(act::delay(1 / kStepsPerSecond), advance), count - 1));
    advance();
}

Owned<DrawNode> quor::drawNodeRoundRect(const Rect& rect, double borderWidth, double radius, Color border, Color fill) {
    constexpr int kArcSteps = 100;
    constexpr double kQuarter = std::numbers::pi / 2;
    const Vec2 centers[] = {{rect.x + radius, rect.top() - radius},
                            {rect.right() - radius, rect.top() - radius},
                            {rect.right() - radius, rect.y + radius},
                            {rect.x + radius, rect.y + radius}};

    std::vector<Vec2> outline;
    double arcStart = std::numbers::pi;
    // The outline runs clockwise from the left end of the top left arc, each corner turning from
    // where the last one stopped: 180 to 90 degrees, then 90 to 0, and so on. The straight sides
    // arise between the arcs. `radius` must not exceed half the shorter side, or the arc centres
    // cross over.
    for (const Vec2 center : centers) {
        for (int step : range(0, kArcSteps)) {
            const double angle = arcStart - kQuarter * step / kArcSteps;
            outline.push_back(center + Vec2{std::cos(angle), std::sin(angle)} * radius);
        }
        arcStart -= kQuarter;
    }
    auto shape = create<DrawNode>();
    shape->drawPolygon(outline, fill, borderWidth, border);
    return shape;
}

}
