/*
 * Shows activity pages in a framed page view and turns them on a repeating timer. A touch, or a
 * page's own callback, goes through `setPaused`, which stops or restarts that timer, as do
 * entering and leaving the screen. Each page turn runs `showPage`, which lights the matching dot
 * and lets just the current page take touches; the constructor runs it once for the page shown
 * first.
 */
#include "UI/Lobby/ActivityCarousel.h"

#include "UI/Screen.h"

namespace casino {
namespace {

constexpr Vec2 kCorner{88, 3};
constexpr Size kPageSize{127, 274};
constexpr double kAdvanceInterval = 5;
constexpr double kPadStretch = 1.168;

}

ActivityCarousel::ActivityCarousel(const List<Owned<ActBasePage>>& views) {
    activityPage_ = add<PageView>({.position = kCorner, .name = "activities"}, kPageSize);
    activityPage_->setTurnDistance(30);
    activityPage_->setPassesTouchesToParent(false);
    activityPage_->onTouch(
        call([this](TouchPhase phase) { setPaused(phase == TouchPhase::Began || phase == TouchPhase::Moved); }));
    for (const Owned<ActBasePage>& view : views) {
        activityPage_->addPage()->addChild(view);
        view->setPosition(2.5, 3 - quor::winFixY());
        view->setSomeEvent(call([this](bool paused) { setPaused(paused); }));
        actPageNode_.push(view);
    }

    const Ref<Sprite> frame = quor::addSprite(*this, "activityCenter/kuang.png", kCorner);
    if (views.size() > 1) addDots(*frame);
    if (const std::optional<double> padScale = quor::padScaleY()) {
        // The pages shrink upwards with the frame, or they stand out of it.
        activityPage_->setScale(kPadStretch, kPadStretch / *padScale);
        frame->setScale(kPadStretch, 0.886);
        setX(-20);
    }

    const auto showPage = [this] {
        activityCenterDisplayNode();
        setCurActPageTouchEnabled();
    };
    activityPage_->onPageTurn(call(showPage));
    showPage();
}

void ActivityCarousel::addDots(Node& frame) {
    // Pages count from 1, so the middle is (size + 1) / 2: with three pages it is 2, and the dots
    // stand at 48.5, 63.5 and 78.5.
    const double middle = (actPageNode_.size() + 1) / 2.0;
    for (int page : actPageNode_.indices()) {
        const Placement place{.position = {63.5 + (page - middle) * 15, 22}, .scale = 0.7};
        frame.add<Sprite>(place, "activityCenter/quan_an.png");
        litDots_.push(frame.add<Sprite>(place, "activityCenter/quan.png"));
    }
}

void ActivityCarousel::setPaused(bool paused) {
    // Clearing first keeps repeated resumes from stacking timers, and each resume waits the full
    // interval again.
    stopAllActions();
    if (!paused) run(act::forever(act::delay(kAdvanceInterval), call([this] { advance(); })));
}

void ActivityCarousel::advance() {
    // Wraps from the last page to the first: of three pages, 2 leads to 3, and 3 leads to 3 % 3 +
    // 1 = 1.
    activityPage_->scrollToPage(activityPage_->currentPage() % activityPage_->pageCount() + 1);
}

void ActivityCarousel::activityCenterDisplayNode() {
    for (int page : litDots_.indices())
        litDots_[page]->setVisible(page == activityPage_->currentPage());
}

void ActivityCarousel::setCurActPageTouchEnabled() {
    for (int page : actPageNode_.indices())
        actPageNode_[page]->setPageTouchEnabled(page == activityPage_->currentPage());
}

}
