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

Ref<Sprite> FixedWilds::fixedAt(CellPos pos) const {
    const auto found = fixed_list.find(pos);
    return found != fixed_list.end() ? found->second : Ref<Sprite>();
}

void FixedWilds::onInit() {
    if (rules_.fixing == Fixing::InStep) theme.defineStep(kStep, [this](Value& rets) { dealShow(rets); });
}

void FixedWilds::onSetControl() {
    clockStart_ = now();
}

void FixedWilds::onSpinStart() {
    if (!rules_.hidesWhileWinning) return;
    for (const auto& [pos, wild] : fixed_list)
        if (wild) {
            wild->stopAllActions();
            wild->setVisible(true);
        }
}

void FixedWilds::onSpinStop(Value& rets) {
    if (rules_.fixing == Fixing::InStep) rets.set(kStep, true);
}

void FixedWilds::enterFreeSpin() {
    if (rules_.fixing == Fixing::AtReelStop) layer();
}

void FixedWilds::onReelStop(int reel) {
    if (rules_.fixing != Fixing::AtReelStop || !theme.inFreeSpins() || !fixed_layer) return;
    for (int row : range(1, theme.row))
        if (theme.retSymbol({reel, row}) == "w") fix({reel, row});
}

void FixedWilds::dealShow(Value& rets) {
    rets.erase(kStep);
    double wait = rules_.stepTime;
    if (theme.inFreeSpins()) {
        layer();
        bool fixedOne = false;
        for (int reel : range(1, theme.col))
            for (int row : range(1, theme.row))
                if (theme.retSymbol({reel, row}) == "w" && !fixedAt({reel, row})) {
                    // The first new wild of a result sets every light going again with its own.
                    if (!fixedOne && rules_.light)
                        for (const auto& [at, light] : lights)
                            if (light) pulse(*light);
                    fixedOne = fix({reel, row}) || fixedOne;
                }
        if (fixedOne) wait += rules_.longerWhenFixed;
    }
    theme.handOn(wait);
}

Node& FixedWilds::layer() {
    if (!fixed_layer) {
        // Over the reels, and under their effects; the lights over those.
        fixed_layer = theme.spinLayer->add<Node>({.z = SpinLayer::kEffectsZ - 1, .name = "fixedWilds"});
        if (rules_.light)
            light_layer = theme.spinLayer->add<Node>({.z = SpinLayer::kEffectsZ + 1, .name = "fixedWildLights"});
    }
    return *fixed_layer;
}

bool FixedWilds::fix(CellPos pos) {
    if (fixedAt(pos)) return false;
    fixed_list[pos] = makeWild(pos);
    if (rules_.light) addLight(pos);
    playArrival(pos);
    return true;
}

Ref<Sprite> FixedWilds::makeWild(CellPos pos) {
    const int z = rules_.reelsOverLeft ? kReelZ * pos.col - pos.row : kRowsZ - pos.row;
    const Placement place{.position = theme.getCellPos(pos), .scale = rules_.scale, .z = z, .name = "fixedWild"};
    Ref<Sprite> wild;
    if (rules_.frames) {
        const Frames& frames = *rules_.frames;
        wild = layer().add<Sprite>(place);
        playSelfFrameAnimation(*wild, {.pattern = theme.getPic(frames.pattern),
                                       .count = frames.count,
                                       .fps = frames.fps,
                                       .end = FrameEnd::Loop,
                                       .firstFrame = currentFrame()});
    } else {
        const std::string picture =
            rules_.picture.empty() ? theme.pictureOf("w", rules_.freeSpinPicture) : theme.getPic(rules_.picture);
        wild = layer().add<Sprite>(place, picture);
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
    const Ref<Sprite> light = light_layer->add<Sprite>(
        {.position = theme.getCellPos(pos), .scale = rules_.light->scale, .name = "fixedWildLight"},
        theme.getPic(rules_.light->picture));
    pulse(*light);
    lights[pos] = light;
}

void FixedWilds::pulse(Sprite& light) const {
    light.stopAllActions();
    light.setOpacity(0);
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
    const auto passed = static_cast<long long>(std::floor((now() - clockStart_) * frames.fps));
    return static_cast<int>(passed % frames.count) + 1;
}

Symbol FixedWilds::filterKey(Symbol key, const CellSlot& slot) {
    if (key != "w" || !fixed_layer || !slot.free || !slot.isResult() || slot.matrix) return key;
    if (!fixedAt({slot.col, slot.index})) return key;
    if (rules_.plainBeneath < 1 && !rng().chance(rules_.plainBeneath)) return key;
    return theme.getNormalKey(slot.col);
}

void FixedWilds::runWildAction(CellPos pos, const WinShow& show) {
    const Ref<Sprite> wild = fixedAt(pos);
    if (!rules_.hidesWhileWinning || show.stage == WinStage::Skip || !wild) return;
    wild->setVisible(false);
    wild->run(act::sequence(act::delay(*rules_.hidesWhileWinning), act::show()));
}

bool FixedWilds::sparesWinNotify(CellPos pos) const {
    return rules_.sparesWinNotify && (fixedAt(pos) || theme.retSymbol(pos) == "w");
}

void FixedWilds::hideFreeSpinNode() {
    if (fixed_layer) fixed_layer->removeFromParent();
    if (light_layer) light_layer->removeFromParent();
    fixed_layer.reset();
    light_layer.reset();
    fixed_list.clear();
    lights.clear();
}

}
