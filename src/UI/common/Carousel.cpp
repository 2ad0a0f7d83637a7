/*
 * Builds the banner pages, their frame and their dots, and keeps them in step. showPage() is the
 * single place where the current page decides which banner takes taps and which dot is lit. It
 * runs once at the start and then on each page turn, whether the player or the timer caused it.
 */
#include "UI/common/Carousel.h"

#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "engine/widgets/PageView.h"

namespace casino {
namespace {

constexpr int kMostPages = 5;
constexpr Size kPageSize{127, 274};
constexpr Vec2 kCorner{250, 3};
constexpr double kTurnInterval = 5;

void fitToTablet(Node& view, Node& frame, double padScaleY) {
    constexpr double kWiden = 1.168;
    view.setScale(kWiden, kWiden / padScaleY);
    frame.setScale(kWiden, 0.886);
    view.setX(kCorner.x - 8);
    frame.setX(kCorner.x - 8);
}

/// Returns the lit dots.
List<Ref<Node>> addDots(Node& frame, int pageCount) {
    List<Ref<Node>> lit;
    if (pageCount < 2) return lit;
    for (int page : range(1, pageCount)) {
        // The row is centred on the page's width: three dots stand at 48.5, 63.5 and 78.5.
        const Placement place{
            .position = {kPageSize.width / 2 + (page - (pageCount + 1) / 2.0) * 15, 22}, .scale = 0.7, .z = 10};
        // The plain dot stays visible, and the lit one covers it at the same spot. Only the lit
        // one is switched.
        frame.add<Sprite>(place, "activityCenter/quan_an.png");
        lit.push(frame.add<Sprite>(place, "activityCenter/quan.png"));
    }
    return lit;
}

}

Ref<PageView> quorUI::initLobbySecPage(NodeArg parent, const List<bool>& pageFlags,
                                       const Callback<Owned<CarouselPage>(int index)>& makePage) {
    const auto frame =
        parent->add<Sprite>({.anchor = anchors::bottomLeft, .position = kCorner, .z = 10}, "activityCenter/kuang.png");
    auto view = parent->add<PageView>({.anchor = anchors::bottomLeft, .position = kCorner, .z = 9, .name = "carousel"},
                                      kPageSize);
    view->setTurnDistance(30);
    view->setPassesTouchesToParent(false);
    if (const auto padScaleY = quor::padScaleY()) fitToTablet(*view, *frame, *padScaleY);

    List<Ref<CarouselPage>> banners;
    for (int index : range(1, kMostPages)) {
        // Pages close up over unset flags, but makePage() still gets the flag's index: with flags
        // 1 and 4 set, page 2 is made from index 4.
        if (!pageFlags.valueOr(index)) continue;
        banners.push(view->addPage()->addChild(makePage(index)));
        banners.back()->setPosition(2.5, 3 - quor::winFixY());
    }

    const auto showPage = [banners, dots = addDots(*frame, banners.size())](int current) {
        for (int page : banners.indices())
            if (banners[page]) banners[page]->setPageTouchEnabled(page == current);
        for (int page : dots.indices())
            dots[page]->setVisible(page == current);
    };
    // The callback reports turns only, and banners start with taps disabled, so the first page is
    // switched on here.
    showPage(1);
    view->onPageTurn(frame->call(showPage));

    // After the last page it wraps to the first: page 3 of 3 asks for 4 and gets 1.
    const auto turn = [view] { view->scrollToPage(wrapIndex(view->currentPage() + 1, view->pageCount())); };
    if (banners.size() > 1) view->run(act::forever(act::delay(kTurnInterval), view->call(turn)));
    return view;
}

}
