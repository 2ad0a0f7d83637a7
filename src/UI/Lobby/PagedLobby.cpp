/*
 * Loads the lobby as a row of pages and fills each page with tiles only when the view reaches it
 * or a neighbour. Loading fixes the skipped positions and the banner columns first, because the
 * position of every later tile is counted from them. Page turns, whether by swipe or arrow, then
 * build the pages around the new one, with a flag for each page so that none is filled twice. A
 * reload clears the flags together with the pages, and the flags stay empty until the next load.
 */
#include "UI/Lobby/PagedLobby.h"

#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Lobby/LobbyThemeControl.h"
#include "Controllers/Quests/BlastController.h"
#include "Controllers/Quests/EventControl27.h"
#include "Controllers/Quests/EventControl29.h"
#include "Controllers/Social/LuckyCodeControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "Edition.h"
#include "UI/Lobby/ActivityCarousel.h"
#include "UI/Lobby/LobbyTheme.h"
#include "UI/Lobby/ThemeRollIcon.h"
#include "UI/Screen.h"

namespace casino {
namespace {

constexpr int kMostBannerColumns = 3;
constexpr double kReloadFade = 0.3;

struct Grid {
    double left;
    double pitch;
    double upperY;
    double lowerY;
    double tileScale = 1;

    // Row 0 is the upper one and any other row the lower. On the square grid, column 2 of row 0
    // stands at 87 + 161 * 2 = 409, 150.
    Vec2 corner(int column, int row) const { return {left + pitch * column, row == 0 ? upperY : lowerY}; }
};

constexpr Grid kSquareGrid{87, 161, 150, 3};
constexpr Grid kRoundGrid{87, 161, 146, -5, 0.95};
constexpr Grid kRoundTabletGrid{70, 174, 136, -5, 1.05};

const Grid& grid() {
    if (!LobbyTheme::isCircular()) return kSquareGrid;
    return quor::padScaleY() ? kRoundTabletGrid : kRoundGrid;
}

/// Offers the columns after the activity centre's to the events, in order of precedence. Gives the columns taken.
int addEventBanners(Node& page) {
    // Column 1 belongs to the activity centre, so the first taker gets area 2 and the second area
    // 3. After that the limit is reached and later events are not even asked, which makes the
    // order of the offers their precedence.
    int area = 1;
    const auto offer = [&](auto& provider, auto wants, auto build) {
        if (area < kMostBannerColumns && (provider.*wants)()) (provider.*build)(page, ++area);
    };
    BlastController& blast = BlastController::getInstance();
    EventControl27& quest = EventControl27::getInstance();
    offer(blast, &BlastController::isUseSecActPage, &BlastController::initLobbySecPage);
    offer(blast, &BlastController::isUserThirdActPage, &BlastController::initLobbyThirdPage);
    offer(LuckyCodeControl::getInstance(), &LuckyCodeControl::isUseLuckyCodeSecPage, &LuckyCodeControl::initLCSecPage);
    offer(StampControl::getInstance(), &StampControl::isUseStampSecPage, &StampControl::initStampSecPage);
    offer(quest, &EventControl27::isUseSecActPage, &EventControl27::initLobby);
    offer(EventControl29::getInstance(), &EventControl29::isUseSecActPage, &EventControl29::initLobby);
    offer(quest, &EventControl27::isUseThirdActPage, &EventControl27::initLobbyRank);
    return area;
}

}

void PagedLobby::init() {
    LobbyMain::init();
    pageView_ = add<PageView>({.position = {0, 104}, .name = "pages"}, Size{quor::winSize().width, 300});
    pageView_->setClipping(false);
    pageView_->setBounceLimit(200);
    pageView_->setTurnDistance(40);
    pageView_->onPageTurn(call([this](int page) {
        // Without flags there are no pages to fill, as between the two halves of a reload, so a
        // turn reported then is ignored.
        if (inited_.empty()) return;
        buildAround(page);
        refreshSlider();
    }));
    addArrow("page_left", 34, -1);
    addArrow("page_right", 766, 1);

    if (const auto stretch = quor::padScaleY()) {
        setScaleY(*stretch);
        quor::fixPos(*pageView_, {0, 8});
    }
}

void PagedLobby::addArrow(std::string_view name, double x, int direction) {
    const auto arrow = add<Button>({.anchor = anchors::center, .position = {x, 244}, .name = name},
                                   "lobby/main/slider.png", "lobby/main/slider.png", "lobby/main/slider2.png");
    const double scale = quor::padScaleY() ? 1.1 : 1;
    // A direction of -1 mirrors the one arrow picture to point left. The height is divided by the
    // stretch that init puts on the whole lobby, so the arrow keeps its proportions.
    arrow->setScale(scale * direction, scale / quor::padScaleY().value_or(1));
    arrow->setPressZoom(-0.08);
    arrow->onClick(call([this, direction] {
        quor::playClickSound();
        slide(direction);
    }));
}

void PagedLobby::loadTheme() {
    ctl.refreshLobbyThemeList();
    removePages();
    skipCount_ = ctl.getIgnoreCnt();
    bannerColumns_ = addBanners(*pageView_->addPage());
    // Banners displace whole columns, so two columns in two rows take four tile places. The
    // catalogue is told before its page count is read below.
    ctl.setBannerUseCount(bannerColumns_ * LOBBY_THEME_ROW);
    while (pageView_->pageCount() < ctl.pageCount())
        pageView_->addPage();
    inited_ = List<bool>::filled(ctl.pageCount(), false);

    // The remembered page may lie beyond the end if the catalogue has shrunk, so it is brought
    // into range before its tiles are built.
    const int remembered = std::clamp(ctl.page, 1, inited_.size());
    buildAround(remembered);
    setPage(remembered);
    refreshSlider();
    fadeIn();
}

void PagedLobby::reLoadTheme() {
    removePages();
    // Stopping the actions also drops a load still waiting from an earlier reload, so quick
    // repeats end in a single load.
    pageView_->stopAllActions();
    pageView_->setOpacity(0);
    const auto load = [this] {
        loadTheme();
        // Set after the load, so that the new tiles too follow the opacity of the page view while
        // it fades in.
        quor::setEnableRecursiveCascading(*pageView_, true);
    };
    pageView_->run(act::sequence(act::delay(kReloadFade), call(load), act::fadeIn(kReloadFade)));
}

void PagedLobby::removePages() {
    inited_.clear();
    pageView_->removeAllPages();
}

// Gives the number of columns taken. A hidden activity centre means no banners at all, event
// banners included; a shown one keeps its column even when it has no activity to display.
int PagedLobby::addBanners(Node& firstPage) {
    ActivityCenterControl& activities = ActivityCenterControl::getInstance();
    if (!activities.isShowActCenter()) return 0;
    if (activities.getActCount() > 0) {
        List<Owned<ActBasePage>> views;
        for (int index : range(1, activities.getActCount()))
            if (Owned<ActBasePage> view = activities.showUIByIndex(index)) views.push(std::move(view));
        firstPage.add<ActivityCarousel>({.z = 1}, views);
    }
    return addEventBanners(firstPage);
}

int PagedLobby::wrapped(int page) const {
    // Handles one step past either end: of five pages, 6 becomes 1 and 0 becomes 5.
    return page > inited_.size() ? 1 : page < 1 ? inited_.size() : page;
}

void PagedLobby::buildAround(int page) {
    // Neighbours wrap as the arrows do, so page 1 of five also builds page 5. With a single page
    // all three resolve to it, and the flag lets it be built once.
    for (int near : range(page - 1, page + 1))
        initThePage(wrapped(near));
}

void PagedLobby::initThePage(int page) {
    if (inited_[page]) return;
    inited_[page] = true;

    const int firstColumn = page == 1 ? bannerColumns_ : 0;
    const int bannersBefore = page == 1 ? 0 : bannerColumns_ * LOBBY_THEME_ROW;
    const int lastPosition = ctl.getThemeCount() + edition().COMMING_SOON_THEME_COUNT;
    // The position just before the page's first tile, as the loop increments before use. With
    // eight places, two banner columns in two rows and nothing skipped, page 1 shows positions 1
    // to 4, and page 2 starts from 8 - 4 = 4, so its first tile is position 5.
    int position = skipCount_ + LOBBY_THEME_COUNT * (page - 1) - bannersBefore;
    for (int row = 0; row < LOBBY_THEME_ROW; ++row)
        for (int column = firstColumn; column < LOBBY_THEME_COLUMN; ++column)
            if (++position <= lastPosition) fillSlot(*pageView_->page(page), position, column, row);
}

void PagedLobby::fillSlot(Node& page, int position, int column, int row) {
    const LobbyThemeControl::Place place = ctl.getThemeId(position);
    const Vec2 corner = grid().corner(column, row);
    // A place with a game never gets an ordinary tile. If the roulette's layout is absent or the
    // game is of another kind, the place stays empty.
    if (place.iconGame) {
        if (ThemeRollIcon::canShow() && place.iconGame->isRoulette())
            create<ThemeRollIcon>(ctl, *place.iconGame)->show(page, corner);
        return;
    }

    // What hangs below an upper tile, as its download tag, stays in front of the tile beneath.
    const int z = LOBBY_THEME_ROW - 1 - row;
    const auto tile = page.add<LobbyTheme>({.position = corner, .z = z}, ctl, place.themeId, column);
    // A tile keeps its shape on a stretched page.
    tile->setScale(grid().tileScale, grid().tileScale / quor::padScaleY().value_or(1));
    // Placeholders stop here, since the marks below belong to a real machine.
    if (!tile->themeid) return;
    if (ctl.isOpenToAll(position)) tile->showOpenToall();
    if (ctl.isNew(position)) tile->showNew();
    if (ctl.isOpenToYou(position)) tile->showOpenToYou();
}

int PagedLobby::getCurrentPage() const {
    return pageView_->currentPage();
}

void PagedLobby::setPage(int page) {
    pageView_->scrollToPage(page);
}

void PagedLobby::slide(int direction) {
    // Only scrolls; the tiles around the new page are built by the page turn handler.
    setPage(wrapped(getCurrentPage() + direction));
}

void PagedLobby::refreshSlider() {
    ctl.onSlide();
}

void PagedLobby::fadeIn() {
    const auto veil = add<ColorLayer>({.position = {-quor::winFixX(), 0}, .z = 1}, Color::black());
    veil->addTouchListener();
    veil->run(act::sequence(act::fadeOut(0.8), act::removeSelf()));
}

}
