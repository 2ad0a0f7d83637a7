/*
 * Turns plain descriptions of effects into running nodes: each builder adds a sprite, layout,
 * skeletal clip or particle emitter to a parent and starts it. Unless told to hold, loop or keep,
 * an effect removes itself, so callers need not clean up. Frame sprites and layouts are timed from
 * their frame counts, while clips wait for their completion event. Durations handed back cover a
 * single run, for callers that schedule what follows.
 */
#include "Model/Theme/Effects.h"

#include "UI/common/Display.h"
#include "Utils/Nodes.h"
#include "Utils/Stage.h"
#include "Utils/Timers.h"
#include "engine/Actions.h"
#include "engine/Clipping.h"
#include "engine/layout/Clip.h"
#include "engine/layout/Layout.h"
#include "engine/particles/Particles.h"
#include "shell/Files.h"

namespace casino {

namespace {

// Timeline frames per second at speed 1.
constexpr double kTimelineFps = 60;

Action onePass(const FrameAnimation& frames) {
    return Display::frames(frames.pattern, frames.count, frames.fps, frames.firstFrame);
}

// Each round schedules the next one, so a new pause is drawn every time; a plain repeat would
// reuse the first. The bounds 150 and 300 give between 1.5 and 3 s.
void replayAfterPause(Sprite& sprite, const Action& pass, int shortest, int longest) {
    const double pause = rng().between(shortest, longest) / 100.0;
    sprite.run(act::sequence(act::delay(pause), pass, sprite.call([&sprite, pass, shortest, longest] {
        replayAfterPause(sprite, pass, shortest, longest);
    })));
}

Ref<Clip> addClip(Node& parent, const ClipAnimation& wanted, double linger) {
    auto clip =
        parent.add<Clip>({.position = wanted.position, .scale = wanted.scale, .z = wanted.z}, wanted.path + ".json");
    quor::ignoreStopAllActions(*clip);
    clip->setTimeScale(wanted.timeScale);
    clip->play(wanted.animation, wanted.loop);
    clip->setGoesWhenPlayed(!wanted.keep);
    // The callback is handed to a global timer before the clip can go, so that a delay longer than
    // the clip's life still ends in the call. A kept, looping clip comes through here after each
    // run.
    clip->onComplete(clip->call([clip, wanted, linger] {
        if (wanted.done) quor::laterCall(wanted.doneDelay, wanted.done);
        if (wanted.keep) return;
        if (linger > 0)
            clip->run(act::sequence(act::delay(linger), act::removeSelf()));
        else
            clip->removeFromParent();
    }));
    return clip;
}

/// The last sparks are given time to die before the emitter goes.
Action dieDown(const Ref<Particles>& sparks) {
    // Emission stops 0.1 s after the last move and the node goes 0.3 s later, so sparks outlive
    // their arrival by 0.4 s.
    return act::sequence(act::delay(0.1), sparks->call([sparks] { sparks->stop(); }), act::delay(0.3),
                         act::removeSelf());
}

}

Playing<Sprite> addSelfFrameAnimation(NodeArg parent, const FrameAnimation& frames) {
    const auto sprite = parent->add<Sprite>(Display::frameName(frames.pattern, frames.firstFrame));
    return {playSelfFrameAnimation(*sprite, frames), sprite};
}

double playSelfFrameAnimation(Sprite& sprite, const FrameAnimation& frames) {
    if (frames.position) sprite.setPosition(*frames.position);
    sprite.setBlend(frames.blend);
    // `done` is part of the pass: a loop calls it every cycle, and with Remove it runs before the
    // sprite goes.
    const Action pass = act::sequence(onePass(frames), frames.done);
    switch (frames.end) {
    case FrameEnd::Remove: sprite.run(act::sequence(pass, act::removeSelf())); break;
    case FrameEnd::Hold: sprite.run(pass); break;
    case FrameEnd::Loop: sprite.run(act::forever(pass)); break;
    }
    // One pass, even for a loop: 12 frames at 12 fps give 1 s. The rate must be above zero.
    return frames.count / frames.fps;
}

Playing<Sprite> addIntervalSelfFrameAnimation(NodeArg parent, const FrameAnimation& frames, int shortestPause,
                                              int longestPause) {
    // The first run must hold, since the default ending would remove the sprite before its
    // replays. Replays are built from the bare frames, so `done` is called after the first run
    // only.
    FrameAnimation first = frames;
    first.end = FrameEnd::Hold;
    Playing<Sprite> playing = addSelfFrameAnimation(parent, first);
    Sprite& sprite = *playing.node;
    sprite.after(playing.duration, [&sprite, pass = onePass(frames), shortestPause, longestPause] {
        replayAfterPause(sprite, pass, shortestPause, longestPause);
    });
    return playing;
}

Playing<Layout> addLayoutAnimation(NodeArg parent, const LayoutAnimation& wanted) {
    Ref<ClipStencil> clipper;
    if (wanted.stencil) {
        clipper = parent->add<ClipStencil>();
        clipper->setStencil(wanted.stencil);
        if (wanted.alphaThreshold) clipper->setAlphaThreshold(*wanted.alphaThreshold);
    }
    const Ref<Layout> layout = (clipper ? *clipper : *parent).add<Layout>(wanted.file);
    // With a stencil the layout sits inside the clipper, so position and removal go to the
    // clipper; otherwise an empty clipper would stay behind on the parent.
    Node& holder = clipper ? static_cast<Node&>(*clipper) : *layout;
    holder.setPosition(wanted.position);
    layout->play(0, wanted.lastFrame, wanted.loop, wanted.speed);

    // 90 frames at the default speed of 2/3 take 90 / 60 / (2/3) = 2.25 s. A loop that is not kept
    // is removed after this time too.
    const double duration = wanted.lastFrame / kTimelineFps / wanted.speed;
    if (!wanted.keep) holder.run(act::sequence(act::delay(duration), act::removeSelf()));
    return {duration, layout};
}

LandingNotify playLayoutNotify(NodeArg parent, std::string_view picture, Vec2 position) {
    const std::string file = "commonLayout/notify_cs/notify.csb";
    // Both nodes in the result are then null, so callers must check before using them.
    if (!files().exists(file)) return {};
    const auto layout = addLayoutAnimation(parent, {.file = file, .position = position, .lastFrame = 60, .speed = 1});
    layout.node->descendant<Sprite>("sprite")->setPicture(picture);
    // 12 frames at the default 12 fps last 1 s, as do the layout's 60 timeline frames, so both end
    // together.
    const auto glow = addSelfFrameAnimation(
        parent,
        {.pattern = "commonLayout/notify_effect/%d.png", .count = 12, .position = position, .blend = Blend::Additive});
    glow.node->setZOrder(2);
    return {layout, glow};
}

double playLayoutMultiple(int multiple) {
    const std::string folder = "commonLayout2/multiple/";
    if (!files().exists(folder + "multiple.csb")) return 0;
    const auto [duration, layout] = addLayoutAnimation(
        quor::scene(),
        {.file = folder + "multiple.csb", .position = {0, quor::winFixY()}, .lastFrame = 90, .speed = 1});
    // A multiple of 3 loads "x3.png"; only the layout file is checked for beforehand.
    layout->descendant<Sprite>("multiple")->setPicture(fmt::format("{}x{}.png", folder, multiple));
    return duration;
}

Ref<Clip> addSpineAnimation(NodeArg parent, const ClipAnimation& clip) {
    return addClip(*parent, clip, 0);
}

Ref<Clip> addSpinAnimation(NodeArg parent, const ClipAnimation& clip) {
    return addClip(*parent, clip, 1);
}

Playing<Particles> flyParticle(NodeArg parent, const ParticleFlight& flight) {
    // Without a time, 300 units at the default speed of 100 take 3 s. The result reports this
    // flight alone, without the delay, the extra wait or the dying down.
    const double time = flight.time.value_or((flight.to - flight.from).length() / flight.speed);
    const auto sparks = parent->add<Particles>({.position = flight.from}, flight.file);
    // Hidden until the delay is over, so that nothing shows at the starting point early.
    sparks->setVisible(false);
    sparks->run(act::sequence(act::delay(flight.delay), act::show(), act::moveTo(time, flight.to), dieDown(sparks)));
    // On the parent, since a long extra wait outlasts the sparks.
    if (flight.arrived) parent->after(flight.delay + time + flight.extraWait, flight.arrived);
    return {time, sparks};
}

void flyParticleWithActionList(NodeArg parent, Vec2 from, std::vector<Action> moves, std::string_view file) {
    const auto sparks = parent->add<Particles>({.position = from}, file);
    // The ending comes after the caller's moves, so these must be finite or the emitter never
    // goes.
    moves.push_back(dieDown(sparks));
    sparks->run(act::sequence(std::move(moves)));
}

}
