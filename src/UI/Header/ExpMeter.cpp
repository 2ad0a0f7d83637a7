/*
 * Shows the player's experience in the header with two meters. RoundExpMeter moves a capped bar
 * and counts up the total; its level-ups run as one tagged sequence, which a newer change cuts
 * short. LoopingExpMeter feeds steps to a bar that goes round in laps, whose callbacks swap the
 * level for the percentage while it moves and raise the level at each full lap. Both also read the
 * current user, who must be up to date before a change is shown.
 */
#include "UI/Header/ExpMeter.h"

#include "Controllers/Progress/LevelUpControl.h"
#include "Model/Theme/Effects.h"
#include "UI/Screen.h"
#include "UI/common/RoundProgress.h"
#include "UI/common/ScriptProgressBar.h"
#include "Utils/Motion.h"
#include "Utils/Packs.h"
#include "engine/layout/Clip.h"
#include "engine/particles/Particles.h"

#include <cmath>

namespace casino {
namespace {

constexpr double kFull = 100;

constexpr double kMoveTime = 0.5;
constexpr double kPause = 0.15;
constexpr double kFlashTime = kMoveTime * 1.5;
constexpr double kGlideTime = kMoveTime * 0.7;
constexpr int kCapFlashFrames = 15;
constexpr int kBarFlashFrames = 14;
constexpr int kLevelUpTag = 1;
constexpr std::int64_t kLongTotal = 1'000'000'000'000;

constexpr std::string_view kLevelFont = "lvup_v4/header/levelziti.fnt";
constexpr double kLevelArtScale = 0.625;
constexpr double kRestingLapTime = 5;

/// With K, M or B at most.
std::string shortTotal(Coins total, bool twoDecimals) {
    auto shown = static_cast<double>(total);
    std::string_view suffix;
    for (const std::string_view next : {"K", "M", "B"}) {
        if (shown < 1000) break;
        shown /= 1000;
        suffix = next;
    }
    // 1,234,567 gives 1.23M. Without decimals the plain number comes back with no suffix, which
    // setExpLabel uses only for final totals below 1000.
    return twoDecimals ? fmt::format("{:.2f}{}", std::round(shown * 100) / 100, suffix) : std::to_string(total);
}

// Longer steps get shorter laps: 50 gives 2 s, 51 gives 1 s. For 10 or less the time already set
// stays in force.
std::optional<double> lapTimeFor(double step) {
    if (step > 100) return 0.75;
    if (step > 50) return 1;
    if (step > 30) return 2;
    if (step > 10) return 2.5;
    return std::nullopt;
}

}

RoundExpMeter::RoundExpMeter(Style style, Ref<Label> levelLabel)
    : style_(std::move(style)), levelLabel_(std::move(levelLabel)) {}

void RoundExpMeter::init() {
    Owned<Progress> bar = Widget::newProgress(style_.bar, style_.barScaleX);
    bar->setPercent(0);
    Owned<Node> cap = create<Node>();
    cap->add<Sprite>({.position = {0, bar->height() / 2}}, style_.cap);
    // Taken before the cap is moved into the progress, which leaves the local variable empty.
    progressEnd_ = cap;
    progress = add<RoundProgress>({.anchor = anchors::left, .position = {0, style_.barY}}, std::move(bar), nullptr,
                                  std::move(cap));
    percentLabel = add<NumberFont>({.position = barCenter(), .z = 2, .name = "expTotal"}, 2, 0, NumberStyle::Full);
    // So that the first flash does not stall.
    quor::preLoadResAsync({{"whole/%d.png", kBarFlashFrames}, {"end/%d.png", kCapFlashFrames}}, {}, style_.effects);
}

Vec2 RoundExpMeter::barCenter() const {
    return {progress->width() / 2, style_.barY};
}

Ref<Node> RoundExpMeter::addProgressLight() {
    return Display::addSelfFrameAnimation(this, style_.effects + "lights/%d.png", barCenter(), 24, 12, {.loop = true})
        .sprite;
}

void RoundExpMeter::setLevel(int level) {
    const std::string text = std::to_string(level);
    levelLabel_->setText(text);
    // Each digit past the third shrinks the label by 0.84: four digits give 0.42, five about 0.35.
    if (style_.compact && text.size() > 3) levelLabel_->setScale(0.5 * std::pow(0.84, text.size() - 3));
}

void RoundExpMeter::showExpAnimation(const Header::ExpChange& change) {
    // The rest of an earlier level-up would drag the bar back.
    if (hasAction(kLevelUpTag)) {
        stopActionsByTag(kLevelUpTag);
        // Back to the level from which the new change starts: 11 for a change that gains one level
        // and ends at 12.
        setLevel(change.level - change.levelsGained);
    }
    if (change.levelsGained > 0)
        passLevels(change);
    else
        progress->setPercent(change.percent, kMoveTime);
    setExpLabel();
    if (change.flight) flash();
}

// The first fill and the last share one move time by their length. From 80 to 30 with one level
// gained, that is 20 + 30 = 50 percent at 0.01 s each: 0.2 s to the top and 0.3 s at the end, with
// a drop of 0.5 s between them and a pause after each move. The floor of 1 prevents a division by
// zero when a full bar goes to 0 percent.
void RoundExpMeter::passLevels(const Header::ExpChange& change) {
    const double rest = kFull - progress->getPercent();
    const double timePerPercent = kMoveTime / std::max(rest + change.percent, 1.0);

    std::vector<Action> steps;
    const auto move = [&](double percent, double time) {
        steps.emplace_back(call([=, this] { progress->setPercent(percent, time); }));
        steps.push_back(act::delay(time + kPause));
    };
    for (int lap : range(1, change.levelsGained)) {
        move(kFull, lap == 1 ? rest * timePerPercent : kMoveTime);
        // Gaining two levels to reach 12 sets 11 after the first lap and 12 after the second.
        steps.emplace_back(call([this, level = change.level - change.levelsGained + lap] { setLevel(level); }));
        move(0, kMoveTime);
    }
    if (change.percent > 0) move(change.percent, change.percent * timePerPercent);
    run(act::sequence(std::move(steps)), kLevelUpTag);
}

void RoundExpMeter::setExpLabel() {
    const std::int64_t total = quor::getRoundInt(std::abs(User::getInstance().exp));
    NumberFormatter text = FONTS::formatFull;
    // The final total fixes the form for the whole count, so 900 to 1500 runs from 900.00 to
    // 1.50K.
    if (style_.compact) text = call([total](Coins value) { return shortTotal(value, total >= 1000); });

    // Only a rise is counted up. The first total, or one that is equal or lower, is set at once,
    // after clearUpdate has ended a count that could still write to the label.
    if (ealierExp_ && total > *ealierExp_) {
        LABEL::update(percentLabel, *ealierExp_, total - *ealierExp_, {.text = text});
    } else {
        percentLabel->clearUpdate();
        percentLabel->setString(text(total));
        if (!style_.compact && total > kLongTotal) percentLabel->setScale(0.9);
    }
    ealierExp_ = total;
}

// The cap's flash hangs on the cap, and its 15 frames fill 0.75 s at 20 a second. The flash of the
// whole bar waits 0.35 s, the time the light takes to glide.
void RoundExpMeter::flash() {
    Display::addSelfFrameAnimation(progressEnd_, style_.effects + "end/%d.png",
                                   Vec2{0, progress->height() / 2} + style_.capFlashShift, kCapFlashFrames,
                                   kCapFlashFrames / kFlashTime);
    after(kGlideTime, [this] {
        Display::addSelfFrameAnimation(this, style_.effects + "whole/%d.png", barCenter() + style_.flashShift,
                                       kBarFlashFrames, kBarFlashFrames / kFlashTime)
            .sprite->setScaleX(style_.flashScaleX);
    });

    const auto light =
        add<Sprite>({.position = style_.glideFrom, .scale = style_.glideScale}, style_.effects + "light.png");
    std::vector<Action> glide = quor::getMoveActions({style_.glideFrom, style_.glideTo}, kGlideTime,
                                                     {.startFraction = 0.3, .endFraction = 0.7});
    glide.push_back(act::removeSelf());
    light->run(act::sequence(std::move(glide)));
}

void LoopingExpMeter::init() {
    progress_ = add<ScriptProgressBar>("lvup_v4/header/progress.png", ScriptProgressBar::Type::Pull);
    progress_->setScale(kLevelArtScale, 0.64);
    levelLabel_ = FONTS::addLabel(this, {.scale = 0.65, .name = "level"}, kLevelFont, "1");
    percentLabel_ = FONTS::addLabel(this, {.scale = 0.65, .name = "percent"}, kLevelFont, "0%");
    percentLabel_->setColor({240, 185, 246});
    percentLabel_->setOpacity(0);

    progress_->setPercentLabel(percentLabel_);
    progress_->setLoop(true, 0.25, 1);
    progress_->setTotalTime(kRestingLapTime);
    progress_->setRealPercent(10, kFull);
    progress_->setDelegate({.onStart = call([this] { onStart(); }),
                            .onStop = call([this] { onStop(); }),
                            .onTouch100 = call([this] { onTouch100(); })});

    // An empty node for the bar's tail, on which onStart hangs the glow.
    const Owned<Node> tail = create<Node>();
    progress_->addTailEffect(tail);
    tail_ = tail;
    progress_->addClipEffect(create<Particles>("lvup_v4/particle/jingyantiao_LZ.plist"));
}

void LoopingExpMeter::setLevel(int level) {
    level_ = level;
    levelLabel_->setText(std::to_string(level));
}

void LoopingExpMeter::showExpAnimation(const Header::ExpChange& change) {
    // The bar's value can pass 100, so only its place within the lap counts. At 280, a change to
    // 30 with one level gained gives 30 - 80 + 100 = 50.
    const double step = change.percent - std::fmod(progress_->getPercent(), kFull) + change.levelsGained * kFull;
    if (const auto time = lapTimeFor(step)) progress_->setTotalTime(*time);
    if (std::exchange(isEmpty_, false))
        progress_->setPercent(step);
    else
        progress_->addPercent(step, true);
}

void LoopingExpMeter::onStart() {
    // The fades from the last stop may still be pending, and would bring the level back in the
    // middle of a run.
    levelLabel_->stopAllActions();
    percentLabel_->stopAllActions();
    levelLabel_->setOpacity(0);
    percentLabel_->setOpacity(255);
    addSpinAnimation(tail_, {.path = "lvup_v4/spine/upglow/spine", .scale = kLevelArtScale});
}

void LoopingExpMeter::onStop() {
    constexpr double kLinger = 1.25;
    progress_->setTotalTime(kRestingLapTime);
    percentLabel_->run(act::sequence(act::delay(kLinger), act::fadeOut(0.25)));
    levelLabel_->run(act::sequence(act::delay(kLinger), act::fadeIn(0.35)));
}

// From 7 the label goes to 8 while the user is at 9, but stays at 7 if the user is at 7.
void LoopingExpMeter::onTouch100() {
    // An overtaken change may have set the label ahead of the bar.
    setLevel(std::min(level_ + 1, User::getInstance().level));
    if (!LevelUpControl::getInstance().isUseHeaderTips()) return;
    addSpinAnimation(
        diamond_,
        {.path = "lvup_v4/spine/lvupZuanshi/spine", .position = diamond_->size().center(), .scale = kLevelArtScale});
}

}
