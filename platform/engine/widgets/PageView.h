#pragma once

#include "core/List.h"
#include "engine/widgets/ScrollView.h"

namespace platform {

/// Pages of the view's size, side by side, that a swipe turns one at a time. Pages count from 1.
/// The view hides the pages that are far out of sight.
class PageView : public ScrollView {
public:
    explicit PageView(Size size = {});

    /// Adds an empty page at the end.
    Ref<Node> addPage();
    /// The node becomes the page, and gets the page's place and size.
    void addPage(NodeArg page);
    void removeAllPages();
    int pageCount() const { return pages_.size(); }
    Ref<Node> page(int number) const { return pages_.valueOr(number); }

    /// The page that shows, or that the view is on its way to.
    int currentPage() const { return current_; }
    /// A number that names no page is ignored.
    void scrollToPage(int number);
    void jumpToPage(int number);
    /// The drag that turns a page; half the view's width unless set.
    void setTurnDistance(double distance) { turnDistance_ = distance; }
    /// Called as soon as the current page changes, whatever the cause.
    void onPageTurn(Callback<void(int page)> handler) { turned_ = std::move(handler); }

    NodeInfo describe() const override;

protected:
    void onOffsetChanged() override;
    void onRelease(Vec2 dragged) override;
    void onResize() override;

private:
    void turnTo(int number, double seconds);
    void arrangePages();
    double leftOf(int number) const { return (number - 1) * width(); }

    List<Ref<Node>> pages_;
    int current_ = 1;
    std::optional<double> turnDistance_;
    Callback<void(int)> turned_;
};

}
