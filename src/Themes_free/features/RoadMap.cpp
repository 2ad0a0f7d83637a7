/*
 * Walks a figure along a layout's timeline, and opens, closes and lights a map of stages. The
 * walker stores its place as a frame, and its walks are timed by actions on the figure. The map
 * has to be built before it is shown or advanced. Its delayed steps, both the automatic closing
 * and the advance, hang on one action node, so stopping that node's actions cancels all of them.
 * The open or closed flag changes with the player's tap, the timer and the spin start, not with
 * show or stop.
 */
#include "Themes_free/features/RoadMap.h"

#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/ThemeArt.h"
#include "Utils/JackpotCounters.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/layout/Clip.h"
#include "engine/widgets/Control.h"

namespace casino {
namespace {

constexpr double kFramesPerSecond = 60;
constexpr Color kCityReached = Color::white(), kCityAhead = Color::grey(140);

// The advance, from its start.
constexpr double kAdvanceShow = 4, kMaskIn = 1, kMaskFade = 0.5, kRevealAfter = 0.5, kMaskOutAfter = 1;
constexpr double kMaskOut = 0.2, kRefreshAfter = 2;
constexpr double kAdvanceWait = 8, kLastAdvanceWait = 10;
constexpr double kLabelIn = 1, kLabelOut = 0.2;
constexpr int kBursts = 4, kMapBursts = 6;
constexpr double kBurstGap = 0.2, kMapBurstsFrom = 0.8, kMapBurstGap = 0.3;
constexpr Vec2 kCityParticleDrop{0, -40};

/// Where the scene's own boards stand: where a tablet has moved and shrunk the machine to fit beside its side bar, the
/// map undoes that, so that the frame of such a board over it covers the map's.
void placeAsTheScene(Node& map) {
    const Ref<Node> scene = quor::scene();
    const Ref<Node> parent = map.parent();
    if (!scene || !parent) return;
    // The origin and a point one unit to its right are converted into the parent's coordinates,
    // and their distance gives the scale. If they land 2 apart there, the map gets 2 * kArtScale.
    // Only x is compared, so the parent must not be rotated.
    const Vec2 origin = parent->toLocal(scene->toWorld(onScreen({})));
    const Vec2 across = parent->toLocal(scene->toWorld(onScreen({1, 0})));
    map.setPosition(origin);
    map.setScale(kArtScale * (across.x - origin.x));
}

}

RoadWalker::RoadWalker(Theme& theme, RoadLook look) : theme_(theme), look_(std::move(look)) {}

// Has to come before any walk: until the road is set, setPercent does nothing and walk gives back
// its delay. The still picture is hidden because the clip takes its place.
void RoadWalker::attach(Ref<Layout> road, Ref<Node> figure) {
    road_ = road;
    figure_ = figure;
    if (const Ref<Node> still = figure->findChild("still")) still->setVisible(false);
    animation_ = addThemeClip(theme_, figure, look_.skeleton,
                              {.position = look_.skeletonOffset,
                               .scale = look_.skeletonScale * kArtScale,
                               .animation = look_.idle,
                               .end = ClipEnd::Loop});
    setPercent(0);
}

void RoadWalker::setPercent(double fraction) {
    if (!road_) return;
    // Drops a walk that is still waiting, which would otherwise move the figure on after it has
    // been placed.
    figure_->stopAllActions();
    currentFrame_ = static_cast<int>(std::lround(look_.endFrame * fraction));
    road_->showFrame(currentFrame_);
}

double RoadWalker::walk(double fraction, double delay) {
    if (!road_) return delay;
    const int from = currentFrame_, to = static_cast<int>(std::lround(look_.endFrame * fraction));
    // Set before the delay has passed, so currentFrame() already gives the target and a following
    // walk is measured from there.
    currentFrame_ = to;
    // With the defaults, half the road is 310 frames, and 310 / 60 * 4 gives 20.7 seconds. A speed
    // of 0.25 also takes 4 seconds for 60 frames, so `timeSpeed` and `secondsPer60` have to change
    // together. A target behind the figure gives a walking time of 0.
    const double walking = std::max(0, to - from) / kFramesPerSecond * look_.secondsPer60;
    figure_->after(delay, [this, from, to, walking] {
        // Clears what an earlier walk left waiting, such as its return to the idle animation.
        figure_->stopAllActions();
        road_->play(from, to, false, look_.timeSpeed);
        animation_->play(look_.walking, true);
        theme_.playMusic(look_.walkSound);
        figure_->after(walking, [this] {
            if (currentFrame_ == look_.endFrame) return arrive();
            animation_->play(look_.idle, true);
        });
    });
    return delay + walking;
}

// Plays the arrival once and goes back to idle when it completes. As the frame is reset to 0, the
// next walk starts from the beginning of the road.
void RoadWalker::arrive() {
    animation_->setToSetupPose();
    animation_->play(look_.arrival);
    animation_->onComplete(figure_->call([this] { animation_->play(look_.idle, true); }));
    // The timeline stays at the city until the next walk.
    currentFrame_ = 0;
    if (!look_.endSkeleton.empty()) addThemeClip(theme_, road_, look_.endSkeleton);
    quor::stopBackgroundMusic();
    theme_.playMusic(look_.endSound);
}

ProgressMap::ProgressMap(Theme& theme, MapLook look) : theme_(theme), look_(std::move(look)) {}

void ProgressMap::build(NodeArg parent, int z, Ref<Node> button, Callback<Coins()> grandValue) {
    // Raised by the screen's vertical offset once, as every screen layout of the machine is.
    map_ = addScreenLayout(theme_, parent, look_.layout, z);
    // Kept so that show() can put the map back on the machine after an opening that was placed as
    // the scene's boards are.
    builtAt_ = map_->position();
    builtScale_ = map_->scaleX();
    actions_ = map_->add<Node>({.name = "actions"});
    button_ = button;
    grandValue_ = std::move(grandValue);
    mask_ = map_->descendant("mask");
    mask_->setOpacity(0);
    // With 20 stages and a city every 5, this hides city1 to city4, which belong to stages 5, 10,
    // 15 and 20.
    for (int city = 1; city * look_.cityEvery <= look_.stages; ++city)
        mask_->descendant(fmt::format("city{}", city))->setVisible(false);
    const Ref<Label> label = map_->descendant<Label>("grand");
    label->setText("");
    Owned<JackPotLabelUpte> roll = quor::newJackpotRollBumber(look_.labelHeight, theme_.getPic("map/font.fnt"),
                                                              look_.labelSize, {{.above = 1, .scale = 1.2}});
    roll->openKBM(10);
    roll->setPosition(label->position() + look_.labelShift);
    roll->setOpacity(0);
    // The reference is taken before the move below, which hands the panel over to the label's
    // parent.
    grand_ = roll;
    label->parent()->addChild(std::move(roll));
    addThemeClip(theme_, map_->descendant("start"), "map_start", {.end = ClipEnd::Loop});
    for (int rank : range(1, look_.stages)) {
        if (isCity(rank)) continue;
        stageNode(rank)->child("dot")->setVisible(false);
    }
    if (const Ref<Control> control = button.as<Control>())
        quor::addBtnEvent(control, theme_.call([this] { toggle(); }));
    // The flag is still false, which means open, so this first toggle takes the closing branch. It
    // comes last because closing uses the grand label and the action node made above.
    toggle();
}

Ref<Node> ProgressMap::stageNode(int rank) const {
    return map_->descendant(fmt::format("node{}", rank));
}

void ProgressMap::runLayoutAction(int from, int to) {
    if (map_) map_->play(from, to);
}

// Opens without touching the flag, so an advance can use it too. The place is set anew at each
// opening because standOnScreen may have changed, and the grand value is asked for again.
void ProgressMap::show() {
    if (onScreen_) {
        placeAsTheScene(*map_);
    } else {
        map_->setPosition(builtAt_);
        map_->setScale(builtScale_);
    }
    grand_->stopAllActions();
    grand_->run(act::fadeIn(kLabelIn));
    grand_->toNumber(grandValue_());
    runLayoutAction(look_.openFrom, look_.openTo);
}

void ProgressMap::stop() {
    if (!map_) return;
    // The fade in may still be running and would work against the fade out.
    grand_->stopAllActions();
    grand_->run(act::fadeOut(kLabelOut));
    runLayoutAction(look_.closeFrom, look_.closeTo);
}

void ProgressMap::toggle() {
    // Without this, the timer of an earlier opening could close a map that has just been opened
    // again.
    actions_->stopAllActions();
    if (isShow_) {
        isShow_ = false;
        show();
        theme_.playMusic(look_.openSound);
        actions_->after(look_.autoClose, [this] {
            isShow_ = true;
            stop();
        });
        return;
    }
    isShow_ = true;
    stop();
    theme_.playMusic(look_.closeSound);
}

// Does nothing while the flag says closed, so a map opened by show() alone is left as it is. The
// pending actions go too, or the automatic closing would play a second time.
void ProgressMap::closeForSpin() {
    if (!map_ || isShow_) return;
    isShow_ = true;
    actions_->stopAllActions();
    stop();
}

void ProgressMap::setButtonEnabled(bool enabled) {
    if (const Ref<Control> control = button_.as<Control>()) control->setEnabled(enabled);
}

// Can be repeated for the same state: the particles are looked up by name and added only when
// absent. Stage 10 with a city every 5 uses map/city2.
void ProgressMap::setCity(int rank, bool reached) {
    const Ref<Node> node = stageNode(rank);
    const Ref<Node> particle = node->findChild("particle");
    if (reached && !particle) {
        const Vec2 at = Vec2{node->size().width / 2, 0} + kCityParticleDrop;
        addThemeParticles(theme_, node, fmt::format("map/city{}", rank / look_.cityEvery),
                          {.position = at, .name = "particle"});
    }
    if (!reached && particle) particle->removeFromParent();
    // Passes the tint on to the node's children, so the whole city turns grey or white.
    node->setCascadeColor(true);
    node->setColor(reached ? kCityReached : kCityAhead);
}

void ProgressMap::setSmall(int rank, bool reached) {
    const Ref<Node> node = stageNode(rank);
    node->child("dot")->setVisible(reached);
    const Ref<Node> star = node->findChild("star");
    if (reached && !star) addThemeClip(theme_, node, "map_star", {.end = ClipEnd::Loop})->setName("star");
    if (!reached && star) star->removeFromParent();
}

void ProgressMap::freshLevel(int rank, bool full) {
    // The level already shown changes nothing, even when a full pass is asked for.
    if (rank == level_) return;
    level_ = rank;
    if (rank > 0 && !isCity(rank)) {
        // A partial call lights just this stage and leaves the other ones to a full pass.
        setSmall(rank, true);
        // All stars run in step.
        for (int lower : range(1, rank - 1))
            if (const Ref<Clip> star = stageNode(lower)->findChild<Clip>("star")) star->play("animation", true);
    }
    if (!full) return;
    for (int each : range(1, look_.stages)) {
        if (isCity(each))
            setCity(each, each <= rank);
        else
            setSmall(each, each <= rank);
    }
}

// Schedules the whole advance at once, from the same start: with the constants above, the map
// opens at 4 seconds, the mask fades in at 5, the stage is revealed at 5.5, the mask fades out at
// 6.5 and the refresh runs at 8.5. The wait given back is a constant of its own, so it does not
// follow a change to these steps.
double ProgressMap::toNextLevel(int rank) {
    // A tap would stop the actions that carry the steps below, so the button stays off until the
    // refresh.
    setButtonEnabled(false);
    const bool city = isCity(rank);
    actions_->after(kAdvanceShow, [this] { show(); });
    actions_->after(kAdvanceShow + kMaskIn, [this, rank, city] {
        // At most one city picture shows in the mask: stage 10 shows city2, and an ordinary stage
        // shows none.
        for (int each = 1; each * look_.cityEvery <= look_.stages; ++each)
            mask_->descendant(fmt::format("city{}", each))->setVisible(city && each * look_.cityEvery == rank);
        mask_->run(act::fadeIn(kMaskFade));
    });
    actions_->after(kAdvanceShow + kMaskIn + kRevealAfter, [this, rank, city] {
        const Vec2 at = stageNode(rank)->position();
        if (city) {
            cityReached(rank);
        } else {
            addThemeClip(theme_, mask_, "map_flash", {.position = at});
            freshLevel(rank, false);
            theme_.playMusic("w_map_smallwheel");
        }
        theme_.playMusic("s14");
    });
    actions_->after(kAdvanceShow + kMaskIn + kRevealAfter + kMaskOutAfter,
                    [this] { mask_->run(act::fadeOut(kMaskOut)); });
    actions_->after(kAdvanceShow + kMaskIn + kRevealAfter + kMaskOutAfter + kRefreshAfter, [this, rank] {
        // Revealing a city does not set the level, so this is where a city's rank is recorded.
        freshLevel(rank, true);
        setButtonEnabled(true);
    });
    return rank == look_.stages ? kLastAdvanceWait : kAdvanceWait;
}

void ProgressMap::cityReached(int rank) {
    const Ref<Node> node = stageNode(rank);
    if (rank == look_.stages) {
        theme_.playMusic("w_winnerranch");
        fireworks(rank);
    }
    addThemeClip(theme_, mask_, "map_beam", {.position = node->position()});
    setCity(rank, true);
    const Ref<Node> spot = node->findChild("label");
    // This clip hangs on the map and not on the stage's node, so its place is converted into the
    // map's coordinates.
    addThemeClip(theme_, map_, "map_city",
                 {.position = pointIn(*map_, spot ? *spot : *node, {}),
                  .animation = fmt::format("animation{}", rank / look_.cityEvery)});
    theme_.playMusic("w_map_city");
}

// Four bursts start over the city at 0, 0.2, 0.4 and 0.6 seconds. Six more follow across the map,
// from 0.8 to 2.3 seconds.
void ProgressMap::fireworks(int rank) {
    const Ref<Node> node = stageNode(rank);
    const Size size = node->size();
    for (int burst : range(0, kBursts - 1))
        actions_->after(burst * kBurstGap, [this, node, size] {
            const Vec2 at{size.width * rng().between(1, 10) / 10.0, size.height * rng().between(3, 6) / 10.0};
            addThemeParticles(theme_, node, "map/firework", {.position = at});
        });
    for (int burst : range(0, kMapBursts - 1))
        actions_->after(kMapBurstsFrom + burst * kMapBurstGap, [this] {
            const Vec2 at{static_cast<double>(rng().between(400, 1000)), static_cast<double>(rng().between(250, 500))};
            addThemeParticles(theme_, map_, "map/firework", {.position = at * kArtScale});
        });
}

}
