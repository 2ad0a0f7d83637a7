/*
 * Lays pages out side by side in the scrolling content and answers a release with a glide to one
 * page instead of a coast. Adding, removing and resizing go through `arrangePages`, which places
 * the pages and sets the content size. Turns by swipe or by call meet in `turnTo`, and the offset
 * changes that follow decide which pages are visible.
 */
#include "engine/widgets/PageView.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double kTurnSeconds = 0.3;
/// In pages. A view that does not clip shows something of its neighbours on a wide screen.
constexpr double kSightRange = 1.5;

}

PageView::PageView(Size size) : ScrollView(size, ScrollDirection::Horizontal) {}

Ref<Node> PageView::addPage() {
    const Owned<Node> page = create<Panel>();
    addPage(page);
    return page;
}

void PageView::addPage(NodeArg page) {
    content().addChild(page);
    pages_.push(*page);
    arrangePages();
}

void PageView::removeAllPages() {
    for (const Ref<Node>& page : std::exchange(pages_, {}))
        if (page) page->removeFromParent();
    current_ = 1;
    arrangePages();
    setOffset({});
}

void PageView::scrollToPage(int number) {
    turnTo(number, kTurnSeconds);
}

void PageView::jumpToPage(int number) {
    turnTo(number, 0);
}

NodeInfo PageView::describe() const {
    return {.kind = "pageView"};
}

// The current page is set before scrolling starts, and the handler runs last, so it already reads
// the new `currentPage()`. At a width of 400, page 3 lies at 800 and needs the offset -800.
void PageView::turnTo(int number, double seconds) {
    if (!pages_.has(number)) return;
    const bool changed = std::exchange(current_, number) != number;
    scrollTo({-leftOf(number), 0}, seconds);
    if (changed) turned_(number);
}

// At a width of 400 the range is 600: with the offset at -400, pages 1 to 3 lie at most 400 away
// and show, while page 4 is 800 away and is hidden.
void PageView::onOffsetChanged() {
    for (const int number : pages_.indices())
        if (const auto& page = pages_[number])
            page->setVisible(std::abs(leftOf(number) + offset().x) <= kSightRange * width());
}

void PageView::onRelease(Vec2 dragged) {
    // Without pages the clamp below would get an upper bound of 0 under its lower bound of 1,
    // which `std::clamp` does not allow.
    if (pages_.empty()) return scrollTo({}, kTurnSeconds);
    const bool turns = std::abs(dragged.x) > turnDistance_.value_or(width() / 2);
    const int step = !turns ? 0 : dragged.x < 0 ? 1 : -1;
    scrollToPage(std::clamp(current_ + step, 1, pageCount()));
}

// `arrangePages` fits the content through `setContentSize`. The jump is needed because a page's
// left edge depends on the width.
void PageView::onResize() {
    arrangePages();
    jumpToPage(current_);
}

void PageView::arrangePages() {
    for (const int number : pages_.indices()) {
        if (const auto& page = pages_[number]) {
            page->place({.anchor = anchors::bottomLeft, .position = {leftOf(number), 0}});
            page->setSize(size());
        }
    }
    setContentSize({width() * pageCount(), height()});
}

}
