#include "UI/Login/LoginView.h"

#include "Edition.h"
#include "UI/Login/WaitingDots.h"
#include "UI/Screen.h"
#include "UI/common/RoundProgress.h"
#include "shell/Preferences.h"

#include <cmath>

namespace casino {
namespace {

constexpr Vec2 kBarOffset{0, -160};
constexpr Vec2 kCaptionOffset{0, -126};

constexpr const char* kLearnedTimeKey = "loading_to_100_time";
constexpr double kLongestLearnedTime = 5;
/// A run that took this many seconds longer than the learned time was an exception and teaches nothing. A quicker
/// one always teaches, or a learned time above what loading takes would never come down.
constexpr double kOutlier = 4;
constexpr double kTimedRunTarget = 95;
/// The pace, from end to end, at which the bar catches up with loading that has got ahead of it.
constexpr double kCatchUpSeconds = 0.5;

std::string art(std::string_view name) {
    return fmt::format("loading/{}", name);
}

bool hasArt(std::string_view name) {
    return files().exists(art(name));
}

double artScale() {
    return edition().has(EditionFlag::DoubleSizeLaunchArt) ? 2 : 1;
}

/// An end cap whose picture is centred on the end of the fill.
Owned<Node> endCap(std::string_view picture, double barHeight) {
    auto cap = create<Node>();
    cap->add<Sprite>({.position = {0, barHeight / 2}}, art(picture));
    return cap;
}

}

void LoginView::init() {
    setSize({use_ == Use::Relogin ? quor::resSize.width : quor::winSize().width, quor::winSize().height});
    addBackground();
    if (hasArt("loading_pro.png")) addPlainBar();

    if (hasArt("loading_v2.png"))
        addLabelledBar();
    else if (hasArt("loading_v3.png"))
        addAnimatedBar();
    else
        background_->add<WaitingDots>({.position = onBackground({0, -192})}, 24 * artScale());
}

void LoginView::addBackground() {
    background_ = add<Sprite>({.position = size().center(), .scale = 1 / artScale()}, art("bg2.jpg"));
    // The launch screen is still stretched over the tablet's taller frame.
    if (use_ == Use::Launch && quor::isIPad()) background_->setScaleY(background_->scaleY() * 450 / 600);
}

Vec2 LoginView::onBackground(Vec2 offset) const {
    return background_->size().center() + offset * artScale();
}

void LoginView::addPlainBar() {
    background_->add<Sprite>({.position = onBackground(kCaptionOffset)}, art("loadinglabel.png"));
    background_->add<Sprite>({.position = onBackground(kBarOffset)}, art("loading_back.png"));
    progress_ = background_->add<Progress>({.position = onBackground(kBarOffset)}, art("loading_pro.png"),
                                           Progress::Sweep::LeftToRight);
}

void LoginView::addLabelledBar() {
    auto bar = Widget::newProgress(art("loading_1.png"));
    auto cap = endCap("loading_2.png", bar->height());
    percentLabel_ = cap->add<Label>({.anchor = anchors::bottom, .position = {0, bar->height() + 6}, .scale = 0.65},
                                    "0%", Font{art("ziti101.fnt")});
    placeBar(create<RoundProgress>(std::move(bar), nullptr, std::move(cap)));
}

void LoginView::addAnimatedBar() {
    constexpr int kFrames = 13;
    background_->add<Sprite>({.position = onBackground(kBarOffset)}, art("progressbarbg.png"));
    auto bar = Widget::newProgress(art("progressbar_0.png"));
    bar->setPercent(5);
    if (use_ == Use::Launch) {
        // The bar's own actions are stopped at every move, so the view drives its frames.
        const auto nextFrame = [fill = bar.ref(), frame = 0]() mutable {
            frame = wrapIndex(frame + 1, kFrames);
            fill->setPicture(art(fmt::format("loadingbar/{}.png", frame)));
        };
        if (hasArt("loadingbar/1.png")) run(act::forever(call(nextFrame), act::delay(1.0 / 18)));
    }
    auto cap = endCap("progressbar_1.png", bar->height());
    placeBar(create<RoundProgress>(std::move(bar), nullptr, std::move(cap)));
    basePercent = 8;
    movingBar_->setPercent(*basePercent, 0.5);
}

void LoginView::placeBar(Owned<RoundProgress> bar) {
    bar->place({.anchor = anchors::center, .position = onBackground(kBarOffset), .name = "progress"});
    progress_ = movingBar_ = background_->addChild(std::move(bar));
}

void LoginView::updateLoadingPercent(double target, double fullScaleSeconds, Callback<> onDone) {
    if (!progress_) return;
    stopBar();
    const double duration = (target - curValue_) / 100 * fullScaleSeconds;
    if (movingBar_ && duration > 0) movingBar_->setPercent(target, duration);
    if (percentLabel_) countLabel(curValue_, target, duration);
    if (target > 99.9) progress_->after(duration + 0.2, std::move(onDone));
    curValue_ = target;
}

void LoginView::stopBar() {
    if (progress_) progress_->stopAllActions();
}

void LoginView::countLabel(double from, double to, double duration) {
    const auto show = [this](double percent) {
        return call([this, percent] { percentLabel_->setText(numberText(percent) + "%"); });
    };
    const double delta = to - from;
    std::vector<Action> steps;
    for (int step : range(1, static_cast<int>(delta))) {
        steps.push_back(act::delay(duration / delta));
        steps.emplace_back(show(from + step));
    }
    steps.emplace_back(show(to));
    percentLabel_->stopAllActions();
    percentLabel_->run(act::sequence(std::move(steps)));
}

void LoginView::beginTimedRun() {
    if (!basePercent) return;
    const double learned = parseNumber(preferences().getString(kLearnedTimeKey)).value_or(kLongestLearnedTime);
    timedRun_ = {preciseTime(), learned};
    curValue_ = movingBar_->getPercent();
    updateLoadingPercent(kTimedRunTarget, learned * (kTimedRunTarget - *basePercent) / 100);
}

void LoginView::showProgress(double percent, Callback<> onFull) {
    if (!timedRun_) return updateLoadingPercent(percent, 1, std::move(onFull));
    if (percent < 99.99) return catchUp(percent);
    learnLoadingTime();
    // Loading is over, so the bar goes to its end at once rather than at the pace of earlier starts.
    curValue_ = movingBar_->getPercent();
    updateLoadingPercent(100, std::min(kCatchUpSeconds, timedRun_->time_lastOver100), std::move(onFull));
}

// The timed run goes on from where loading has taken the bar.
void LoginView::catchUp(double percent) {
    const double shown = movingBar_->getPercent();
    const double target = std::min(percent, kTimedRunTarget);
    if (target <= shown) return;
    curValue_ = shown;
    updateLoadingPercent(target, kCatchUpSeconds);
    progress_->after((target - shown) / 100 * kCatchUpSeconds, [this] {
        updateLoadingPercent(kTimedRunTarget, timedRun_->time_lastOver100 * (kTimedRunTarget - *basePercent) / 100);
    });
}

void LoginView::learnLoadingTime() {
    const double elapsed = preciseTime() - timedRun_->time_to100_start;
    if (elapsed - timedRun_->time_lastOver100 >= kOutlier) return;
    const double learned = std::min((elapsed + timedRun_->time_lastOver100) / 2 + 0.5, kLongestLearnedTime);
    preferences().setString(kLearnedTimeKey, numberText(learned).substr(0, 4));
}

}
