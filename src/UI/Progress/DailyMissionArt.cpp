/*
 * Adds the mission pack's skeletons and hints to any node, keeping no state of its own. Replays
 * and hints are found again by child name and action tag on the parent, so stopReplay() needs the
 * same name and tag that replayEvery() was given.
 */
#include "UI/Progress/DailyMissionArt.h"

#include "Model/Theme/Effects.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "engine/layout/Clip.h"

namespace casino::mission_art {

Ref<Clip> addSkeleton(Node& parent, std::string_view name, Vec2 position, std::string_view animation, bool loop) {
    return addSpineAnimation(parent, {.path = fmt::format("dailymission/spine/{}", name),
                                      .animation = std::string(animation),
                                      .position = position,
                                      .keep = true,
                                      .loop = loop});
}

namespace {

// The tag keeps apart two replays of one skeleton: "box" under tags 1 and 2 gives "box_1" and
// "box_2".
std::string replayName(std::string_view name, int tag) {
    return fmt::format("{}_{}", name, tag);
}

}

void replayEvery(Node& parent, std::string_view name, Vec2 position, std::string_view animation, double seconds,
                 int tag) {
    const std::string clipName = replayName(name, tag);
    // The strings are copied because the action runs long after the caller's views may have ended.
    const auto replay =
        parent.call([&parent, clipName, name = std::string(name), animation = std::string(animation), position] {
            parent.removeChildByName(clipName);
            addSkeleton(parent, name, position, animation)->setName(clipName);
        });
    // The replay stands before the delay, so the first one plays without waiting.
    parent.run(act::forever(act::sequence(replay, act::delay(seconds))), tag);
}

void stopReplay(Node& parent, std::string_view name, int tag) {
    parent.stopActionsByTag(tag);
    parent.removeChildByName(replayName(name, tag));
}

Ref<Node> showHint(Node& parent, std::string_view picture, Vec2 position) {
    constexpr std::string_view kHintName = "hint";
    // A newer hint takes the place of one still showing, so that their texts never lie one over the other.
    parent.removeChildByName(kHintName);
    return parent.add<Sprite>({.position = position, .scale = 0.5, .z = 20, .name = kHintName}, picture);
}

void fadeHint(Node& hint) {
    constexpr double kFade = 0.5;
    // Until it is removed a fading hint keeps its name, so a new showHint() replaces it at once.
    hint.run(act::sequence(act::fadeOut(kFade), act::removeSelf()));
}

}
