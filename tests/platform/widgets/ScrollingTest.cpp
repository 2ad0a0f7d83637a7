/*
 * Drives scroll, page and table views with a simulated finger and checks where their content comes
 * to rest. Each fixture puts its widget on the stage and lets callbacks count into its own fields;
 * the tests then press, move and release through the shared input and let frames pass before they
 * read an offset. Heights grow upwards and an offset is the content's position inside the view, so
 * content of 1000 in a view of 200 shows its top at 200 - 1000 = -800 and its bottom at 0.
 */
#include "platform/widgets/StageFixture.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ScrollViewTest : public StageFixture {
protected:
    ScrollViewTest() : view(scene->add<ScrollView>(Size(200, 200))) { view->setContentSize({200, 1000}); }

    // The position is in content coordinates: at 850, with the view at its top offset of -800, the
    // button lies at height 50 on the stage.
    Ref<Button> addButton(Vec2 position) {
        const auto button = view->content().add<Button>({.position = position, .name = "row"});
        button->setFixedSize({200, 100});
        button->onClick(call([this] { ++clicks; }));
        return button;
    }

    Ref<ScrollView> view;
    int clicks = 0;
};

TEST_F(ScrollViewTest, ItStartsAtTheTopAndKeepsItsPlaceWhenSizesChange) {
    EXPECT_EQ(view->offset(), Vec2(0, -800));
    // This is 100 below the top, and that distance is what survives a change of size. Content of
    // 2000 has its top at 200 - 2000 = -1800, which gives -1700; a view of 300 moves the top to
    // -1700, which gives -1600.
    view->setOffset({0, -700});
    view->setContentSize({200, 2000});
    EXPECT_EQ(view->offset(), Vec2(0, -1700));
    view->setSize({200, 300});
    EXPECT_EQ(view->offset(), Vec2(0, -1600));
    // Content smaller than the view is raised to the view's size, which leaves nothing to scroll
    // and an offset of zero.
    view->setContentSize({10, 10});
    EXPECT_EQ(view->contentSize(), Size(200, 300));
    EXPECT_EQ(view->offset(), Vec2());
}

TEST_F(ScrollViewTest, AFlickCoastsOnAndAFingerThatRestedDoesNot) {
    // The sideways 30 is dropped because the content is no wider than the view; the upward 100
    // moves the offset from -800 to -700.
    drag({100, 20}, {30, 100});
    EXPECT_EQ(view->offset(), Vec2(0, -700));
    // Half a second without movement uses up the finger's speed, so the release must not start any
    // coasting.
    wait(0.5);
    input().release();
    wait(3);
    EXPECT_EQ(view->offset(), Vec2(0, -700));

    drag({100, 20}, {0, 100});
    input().release();
    wait(3);
    const Vec2 rest = view->offset();
    // The finger alone brings the offset from -700 to -600, so anything above -500 shows that the
    // flick added more than 100 by itself.
    EXPECT_GT(rest.y, -500);
    step();
    EXPECT_EQ(view->offset(), rest);
}

TEST_F(ScrollViewTest, OnlyABouncingViewGoesPastItsEndAndItComesBack) {
    drag({100, 180}, {0, -100});
    EXPECT_EQ(view->offset().y, -800);
    input().release();

    view->setBounce(true);
    drag({100, 180}, {0, -100});
    // Past the end the content follows at half the finger's distance: 100 down from -800 gives
    // -850, and the release lets it spring back.
    EXPECT_EQ(view->offset().y, -850);
    input().release();
    wait(1);
    EXPECT_EQ(view->offset().y, -800);
}

TEST_F(ScrollViewTest, ADragCancelsAnInnerPressAndClippedControlsAreOutOfReach) {
    const auto button = addButton({100, 850});
    EXPECT_EQ(view->child("row"), button);
    // Three units of movement still count as a tap, so the button gets its click; the 40 units
    // further down turn the press into a scroll and cancel it.
    drag({100, 50}, {0, 3});
    input().release();
    EXPECT_EQ(clicks, 1);

    drag({100, 50}, {0, 40});
    EXPECT_EQ(view->offset().y, -760);
    input().release();
    // The button now lies at 850 - 500 = 350, which is on the stage but above the view's height of
    // 200, so a tap there must not reach it.
    view->setOffset({0, -500});
    tap({100, 350});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, AnInnerControlCanKeepItsDragToItself) {
    // With the touches kept from the parent, the same 40 units that scrolled the view in the test
    // before leave it at -800 and end in a click.
    addButton({100, 850})->setPassesTouchesToParent(false);
    drag({100, 50}, {0, 40});
    input().release();
    EXPECT_EQ(view->offset().y, -800);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, ItScrollsToAPercentageInTimeAndTellsOfEachMove) {
    int events = 0;
    view->onScroll(call([&] { ++events; }));
    // Half of the way from -800 to 0 is -400. The motion is even here, so after half of its 0.5
    // seconds it has covered 200 of the 400 units and stands at -600.
    view->scrollToPercent(50, 0.5, false);
    wait(0.25);
    EXPECT_NEAR(view->offset().y, -600, 0.01);
    wait(1);
    EXPECT_EQ(view->offset().y, -400);
    EXPECT_GE(events, 30);
}

class PageViewTest : public StageFixture {
protected:
    PageViewTest() : view(scene->add<PageView>(Size(400, 200))) {
        for (int page = 1; page <= 4; ++page)
            view->addPage();
        view->setTurnDistance(40);
        view->onPageTurn(call([this](int page) { turns.push_back(page); }));
    }

    void swipe(double distance) {
        drag({200, 100}, {distance, 0});
        input().release();
    }

    Ref<PageView> view;
    std::vector<int> turns;
};

TEST_F(PageViewTest, OnlyALongEnoughSwipeTurnsAndNeverPastTheEnds) {
    // Each pair is a swipe and the page it must end on. With a turn distance of 40, -35 springs
    // back and -45 turns; -190 still turns a single page, and swipes beyond page 1 or page 4
    // change nothing.
    const std::pair<double, int> swipes[] = {{100, 1}, {-35, 1}, {-45, 2}, {-190, 3}, {-50, 4}, {-50, 4}, {50, 3}};
    for (const auto& [distance, page] : swipes) {
        swipe(distance);
        wait(0.5);
        EXPECT_EQ(view->page(page)->worldPosition(), Vec2()) << distance;
    }
    // Swipes that end on the page they began on are not reported, so seven swipes give four turns.
    EXPECT_THAT(turns, ElementsAre(2, 3, 4, 3));
    EXPECT_FALSE(view->page(1)->isVisible());
}

TEST_F(PageViewTest, ATapInMidTurnDoesNotLeaveItBetweenPages) {
    view->scrollToPage(3);
    step(3);
    // The tap lands while the turn is still running and must not stop it. Page 9 does not exist,
    // so that request is ignored and the view settles on page 3, at -2 * 400 = -800.
    tap({200, 100});
    view->scrollToPage(9);
    wait(0.5);
    EXPECT_EQ(view->offset().x, -800);
    EXPECT_THAT(turns, ElementsAre(3));

    // Without pages a swipe must neither fail nor move the view.
    view->removeAllPages();
    swipe(-100);
    wait(0.5);
    EXPECT_EQ(view->offset().x, 0);
}

TEST_F(PageViewTest, ItBouncesNoFurtherThanItsLimit) {
    view->setBounceLimit(60);
    drag({10, 100}, {380, 0});
    // Half of the finger's 380 would be 190, so the limit of 60 decides.
    EXPECT_EQ(view->offset().x, 60);
}

class TableViewTest : public StageFixture {
protected:
    // The row count is read through a callback, so a test may change the field at any time but has
    // to call reload() for a table already built.
    Ref<TableView> addTable(ScrollDirection direction) {
        const auto build = call([this](Node& cell, int) {
            ++built;
            cell.add<Label>({.name = "text"});
        });
        const auto fill = call([](Node& cell, int row) { cell.child<Label>("text")->setText(std::to_string(row)); });
        return scene->add<TableView>(Size(200, 200), direction,
                                     TableSource{50, call([this] { return rows; }), build, fill});
    }

    // The labels are gathered from the whole stage, not from one table, so a test has to remove
    // its table before it adds another.
    std::vector<std::string> texts() {
        std::vector<std::string> result;
        for (const VisibleNode& node : engine().visibleNodes())
            if (node.info.text) result.push_back(*node.info.text);
        return result;
    }

    int rows = 1000;
    int built = 0;
};

TEST_F(TableViewTest, ItShowsOnlyTheRowsInSightAndReusesTheirCells) {
    for (const auto direction : {ScrollDirection::Vertical, ScrollDirection::Horizontal}) {
        built = 0;
        const auto table = addTable(direction);
        EXPECT_THAT(texts(), ElementsAre("1", "2", "3", "4"));
        table->scrollToPercent(100, 1);
        wait(1.1);
        EXPECT_THAT(texts(), ElementsAre("997", "998", "999", "1000"));
        // Rows of 50 fill a view of 200 with four cells, and a fifth is needed while rows are cut
        // at both ends. More than five would mean that cells are built anew during the scroll.
        EXPECT_EQ(built, 5);
        table->removeFromParent();
    }
}

TEST_F(TableViewTest, AListThatShrinksStaysInSightAtTheTop) {
    const auto table = addTable(ScrollDirection::Vertical);
    table->scrollToPercent(50);
    rows = 2;
    table->reload();
    EXPECT_THAT(texts(), ElementsAre("1", "2"));
    // Rows count from 1. Two rows no longer fill the view, so the first sits against the upper
    // edge, at 200 - 50 = 150.
    EXPECT_EQ(table->cellAt(1)->worldPosition(), Vec2(0, 150));
    rows = 0;
    table->reload();
    EXPECT_THAT(texts(), IsEmpty());
}

TEST_F(TableViewTest, ATapNamesItsRowButADragOrAnInnerButtonDoesNot) {
    rows = 3;
    const auto table = addTable(ScrollDirection::Vertical);
    table->cellAt(1)->add<Button>({.position = {100, 25}})->setFixedSize({50, 50});
    std::vector<int> tapped;
    table->onRowTap(call([&](int row) { tapped.push_back(row); }));
    // With three rows, 175 hits the button inside row 1, 125 hits row 2 itself and 25 falls below
    // the last row, so row 2 alone is named.
    for (const int y : {175, 125, 25})
        tap({100, y});
    drag({100, 125}, {0, -30});
    input().release();
    EXPECT_THAT(tapped, ElementsAre(2));
}

}
}
