/*
 * Keeps wilds standing over their cells through a run of free spins. Either a reel's stop or the
 * "theme_deal_show" step finds new wilds in the result and calls `fixWild`, which draws the wild,
 * adds its light and plays its arrival. `fixList` and `lights` hold the sprites by cell, on layers
 * made on first use. `filterKey` reads `fixList` to put plain symbols beneath, and the win methods
 * read it to hide a wild or spare its cell. `removeFixLayer` empties layers and maps together, so
 * the next series starts with none.
 */
#include "Themes_free/features/FixedWilds.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "core/Random.h"
#include "core/Runtime.h"
#include "engine/Actions.h"

#include <cmath>

namespace casino {
namespace {

constexpr std::string_view kStep = "theme_deal_show";
constexpr int kRowsZ = 10;
constexpr int kReelZ = 10;

double now() {
    return Runtime::current().clock().elapsed();
}

}

// Looks the cell up without inserting, so asking about a cell never adds an entry to the map.
Ref<Sprite> FixedWilds::fixedAt(CellPos pos) const {
    const auto found = fixList.find(pos);
    return found != fixList.end() ? found->second : Ref<Sprite>();
}

void FixedWilds::onInit() {
    if (rules_.fixing == Fixing::InStep) theme.defineStep(kStep, [this](Value& rets) { dealShow(rets); });
}

void FixedWilds::onSetControl() {
    initFeatureAbout();
}

void FixedWilds::initFeatureAbout() {
    featureBlinkCell = now();
}

void FixedWilds::onSpinStart() {
    if (rules_.hidesWhileWinning) showSpAni();
}

void FixedWilds::showSpAni() {
    for (const auto& [pos, wild] : fixList)
        if (wild) {
            // Stopping the actions also drops the delayed show from `hideSpAni` and cuts short a
            // fade-in, so opacity and visibility have to be set by hand.
            wild->stopAllActions();
            wild->setOpacity(255);
            wild->setVisible(true);
        }
}

void FixedWilds::onSpinStop(Value& rets) {
    if (rules_.fixing == Fixing::InStep) rets.set(kStep, true);
}

// `onReelStop` does nothing without this layer, so making it here is what switches fixing on for
// `AtReelStop`.
void FixedWilds::enterFreeSpin() {
    if (rules_.fixing == Fixing::AtReelStop) getFixLayer();
}

void FixedWilds::onReelStop(int reel) {
    if (rules_.fixing != Fixing::AtReelStop || !theme.inFreeSpins() || !fixLayer) return;
    for (int row : range(1, theme.row))
        if (theme.retSymbol({reel, row}) == "w") fixWild({reel, row});
}

void FixedWilds::dealShow(Value& rets) {
    // The mark from `onSpinStop` comes off before the result is handed on, so that it no longer
    // asks for this step.
    rets.erase(kStep);
    theme.handOn(theme.inFreeSpins() ? checkFixWild(rules_.stepTime) : rules_.stepTime);
}

double FixedWilds::checkFixWild(double delay) {
    getFixLayer();
    bool fixedOne = false;
    for (int reel : range(1, theme.col))
        for (int row : range(1, theme.row))
            if (theme.retSymbol({reel, row}) == "w" && !fixedAt({reel, row})) {
                // The first new wild of a result sets every light going again with its own.
                if (!fixedOne && rules_.light)
                    for (const auto& [at, light] : lights)
                        if (light) rePlayLight(*light);
                // `fixWild` has to stand first: with `fixedOne` in front, the `||` would skip the
                // call for every new wild after the first.
                fixedOne = fixWild({reel, row}) || fixedOne;
            }
    return fixedOne ? delay + rules_.longerWhenFixed : delay;
}

// Both layers are made together, the lights' one only when the rules have a light. `addLight` uses
// it without a check, so it must run after this.
Node& FixedWilds::getFixLayer() {
    if (!fixLayer) {
        // Over the reels, and under their effects; the lights over those.
        fixLayer = theme.spinLayer->add<Node>({.z = SpinLayer::kEffectsZ - 1, .name = "fixedWilds"});
        if (rules_.light)
            fixLightLayer = theme.spinLayer->add<Node>({.z = SpinLayer::kEffectsZ + 1, .name = "fixedWildLights"});
    }
    return *fixLayer;
}

// A cell that is already fixed is left alone, so a wild landing there again brings no second
// sprite, sound or flash.
bool FixedWilds::fixWild(CellPos pos) {
    if (fixedAt(pos)) return false;
    fixList[pos] = makeWild(pos);
    if (rules_.light) addLight(pos);
    playArrival(pos);
    return true;
}

Ref<Sprite> FixedWilds::makeWild(CellPos pos) {
    // With `reelsOverLeft`, reel 1 row 1 gets 9 and reel 2 row 3 gets 17, so all of reel 2 lies
    // over reel 1. This order holds for up to ten rows. Otherwise rows 1 and 3 get 9 and 7 on
    // every reel.
    const int z = rules_.reelsOverLeft ? kReelZ * pos.col - pos.row : kRowsZ - pos.row;
    const Placement place{.position = theme.getCellPos(pos), .scale = rules_.scale, .z = z, .name = "fixedWild"};
    Ref<Sprite> wild;
    if (rules_.frames) {
        const Frames& frames = *rules_.frames;
        wild = getFixLayer().add<Sprite>(place);
        playSelfFrameAnimation(*wild, {.pattern = theme.getPic(frames.pattern),
                                       .count = frames.count,
                                       .fps = frames.fps,
                                       .end = FrameEnd::Loop,
                                       .firstFrame = currentFrame()});
    } else {
        const std::string picture =
            rules_.picture.empty() ? theme.pictureOf("w", rules_.freeSpinPicture) : theme.getPic(rules_.picture);
        wild = getFixLayer().add<Sprite>(place, picture);
    }
    wild->setOpacity(0);
    const Appear& appear = rules_.appear;
    if (appear.wait <= 0)
        wild->run(act::fadeIn(appear.fade));
    else
        wild->run(
            act::sequence(act::delay(appear.wait), appear.fade > 0 ? act::fadeIn(appear.fade) : act::fadeTo(0, 255)));
    return wild;
}

void FixedWilds::addLight(CellPos pos) {
    const Ref<Sprite> light = fixLightLayer->add<Sprite>(
        {.position = theme.getCellPos(pos), .scale = rules_.light->scale, .name = "fixedWildLight"},
        theme.getPic(rules_.light->picture));
    rePlayLight(*light);
    lights[pos] = light;
}

void FixedWilds::rePlayLight(Sprite& light) const {
    light.stopAllActions();
    light.setOpacity(0);
    // One round lasts 0.5 s: 0.05 dark, 0.15 in, 0.1 lit, 0.15 out and 0.05 dark. Lights stay
    // together only if they start at the same moment.
    light.run(act::forever(act::delay(0.05), act::fadeIn(0.15), act::delay(0.1), act::fadeOut(0.15), act::delay(0.05)));
}

void FixedWilds::playArrival(CellPos pos) {
    if (rules_.flash) {
        const Flash& flash = *rules_.flash;
        const auto played = addFrameAnimation(theme.animateNode(), {.pattern = theme.getPic(flash.pattern),
                                                                    .count = flash.count,
                                                                    .fps = flash.fps,
                                                                    .position = theme.getCellPos(pos) + flash.offset});
        played.node->setAnchor(flash.anchor);
        played.node->setScale(flash.scale);
    }
    if (rules_.hint)
        addSpineAnimation(theme.animateNode(), {.path = theme.getPic(rules_.hint->path),
                                                .animation = rules_.hint->animation,
                                                .position = theme.getCellPos(pos),
                                                .scale = rules_.hint->scale});
    if (!rules_.sound.empty()) theme.playMusic(rules_.sound, true);
}

int FixedWilds::currentFrame() const {
    const Frames& frames = *rules_.frames;
    // With 24 frames at 12 a second, 2.5 s after the clock's start gives 30 passed frames, 30 % 24
    // = 6, so frame 7. `rules_.frames` must be set and its count above zero.
    const auto passed = static_cast<long long>(std::floor((now() - featureBlinkCell) * frames.fps));
    return static_cast<int>(passed % frames.count) + 1;
}

Symbol FixedWilds::filterKey(Symbol key, const CellSlot& slot) {
    if ((key != "w" && !rules_.plainBeneathAnyKey) || !fixLayer || !slot.free || !slot.isResult() || slot.matrix)
        return key;
    if (!fixedAt({slot.col, slot.index})) return key;
    // A chance of 1 goes straight to the plain symbol without drawing a random number.
    if (rules_.plainBeneath < 1 && !rng().chance(rules_.plainBeneath)) return key;
    return theme.getNormalKey(slot.col);
}

void FixedWilds::runWildAction(CellPos pos, const WinShow& show) {
    const Ref<Sprite> wild = fixedAt(pos);
    if (!rules_.hidesWhileWinning || show.stage == WinStage::Skip || !wild) return;
    hideSpAni(*wild, *rules_.hidesWhileWinning);
}

// The wild comes back after `seconds`, or earlier if the next spin starts first and calls
// `showSpAni`.
void FixedWilds::hideSpAni(Sprite& wild, double seconds) {
    wild.setVisible(false);
    wild.run(act::sequence(act::delay(seconds), act::show()));
}

bool FixedWilds::sparesWinNotify(CellPos pos) const {
    // Both tests are needed: the symbol under a fixed wild may be plain, and a wild of the result
    // need not be fixed.
    return rules_.sparesWinNotify && (fixedAt(pos) || theme.retSymbol(pos) == "w");
}

void FixedWilds::hideFreeSpinNode() {
    removeFixLayer();
}

void FixedWilds::removeFixLayer() {
    if (fixLayer) fixLayer->removeFromParent();
    if (fixLightLayer) fixLightLayer->removeFromParent();
    fixLayer.reset();
    fixLightLayer.reset();
    // An entry left here would make `fixWild` refuse its cell in the next series, though its
    // sprite went with the layer.
    fixList.clear();
    lights.clear();
}

}
