/*
 * Unrolls a map of numbered step nodes joined by roads, draws how far the player has come and
 * plays the walk from a finished node to the next. loadControls finds the layout's nodes, has
 * initThemeNodes and initRoad draw the starting state, then runs the timeline while track fits the
 * view to the moving rollers. A pending walk goes from toNext through walk, dot by dot, pauses in
 * openBag for a tap and the collect hook, and ends in reachEnd, which opens the next node or the
 * box. These stages share theme_nodes and road_list, both indexed by step or road number from 1.
 */
#include "UI/Quests/QuestMap.h"

#include "Model/Theme/Effects.h"
#include "UI/Screen.h"
#include "Utils/Screens.h"
#include "engine/Progress.h"
#include "engine/widgets/ScrollView.h"

namespace casino {
namespace {

// Highest dot number that readRoad looks for; a road normally ends earlier, at its first missing
// number.
constexpr int kMostPoints = 20;
constexpr Color kGreyIcon{120, 120, 120};
constexpr Color kGreyButton{163, 163, 163};
constexpr Color kWhite{255, 255, 255};
constexpr double kViewHeight = 816;
constexpr double kClipHeight = 800;
/// The road panel's middle when the map stands fully open, and the rollers' full distance.
constexpr double kPanelMiddle = 2450;
constexpr double kFullWidth = 1580;
constexpr int kOpenFrom = 0;
// Seconds.
constexpr double kFadeOut = 3;
// How far a coin label moves down when no star line stands beside it.
constexpr double kBagLabelDrop = 12;

std::string dotName(int number) {
    return std::to_string(number);
}

// Only the last character is swapped, so an idle name must end in a one-character variant.
// dressBag gives such a name to each bag that stays in its road, before the walk can reach it.
std::string openingOf(std::string_view idle) {
    // "ditu_jindaizi_1" opens as "ditu_jindaizi_2".
    return std::string(idle.substr(0, idle.size() - 1)) + "2";
}

}

// The base class is initialised before the members, so the layout name is read before the kit is
// moved from.
QuestMap::QuestMap(QuestMapKit kit, QuestMapState state, QuestMapHooks hooks)
    : LayoutNode(kit.layout), kit_(std::move(kit)), state_(std::move(state)), hooks_(std::move(hooks)) {}

void QuestMap::loadControls() {
    node->place({.position = quor::layoutCenter(), .scale = kit_.scale});
    scroll_ = control("ScrollView_2");
    panel_ = control("Panel_5");
    clip_ = control("clipLayer");
    strip_ = control("upPanel");
    leftRoller_ = control("wr_map_reel2_01");
    rightRoller_ = control("wr_map_reel2_04");
    treasureBox = panel_->child("bx3");
    // The view and its clip start with no width, so the map is rolled up until track widens them.
    // Scrolling stays off until the unrolling has ended, because track moves the panel itself
    // meanwhile.
    scroll_->setSize({0, kViewHeight});
    clip_->setSize({0, kClipHeight});
    scroll_.as<Control>()->setTouchEnabled(false);
    // The handler reads road_list when the tap comes, so it may be registered before the roads are
    // read.
    onTapAnywhere([this] {
        for (Road& road : road_list)
            if (road.bubble) road.bubble->setVisible(false);
        if (const Ref<Node> bubble = panel_->findChild("di")) bubble->setVisible(false);
    });
    // The nodes come before the roads. initRoad clears toNextAct, which the nodes' first states
    // depend on, and a walk whose road is missing goes straight to reachEnd, which needs
    // stepCount_ and theme_nodes filled.
    initThemeNodes();
    initRoad();
    // The per-frame update sits on a node of its own, so that stopTracking can end it by removing
    // that node.
    tracker_ = add<Node>();
    tracker_->setUpdate(call([this](double) { track(); }));
    after(kit_.openDelay, [this] { runTimeLine(kOpenFrom, kit_.openTo); });
}

// The kit's offset for the step, capped at the road's width less 1600 so that the panel isn't
// pushed past its end. Step 7, with all six nodes finished, reads offsets[6]. A road 4000 wide
// allows at most 2400, and one narrower than 1600 allows 0.
double QuestMap::offset() const {
    const int step = std::clamp(state_.step, 1, QuestMapKit::kSteps + 1);
    return std::min(kit_.offsets[step - 1], std::max(0.0, roadWidth() - 1600.0));
}

int QuestMap::roadWidth() const {
    return static_cast<int>(panel_->width());
}

void QuestMap::track() {
    // Outside the lobby the unrolling is dropped: unrolled_ stays false and the opened hook isn't
    // called.
    if (!quor::isInLobby()) return stopTracking();
    const double width = rightRoller_->x() - leftRoller_->x();
    // Two equal widths in a row mean that the rollers rest. lastWidth_ starts at -1, so the first
    // frame counts as moving, and the openWidth test below keeps the pause before the timeline
    // from passing for the end.
    const bool still = width == lastWidth_;
    lastWidth_ = width;
    if (!still || width <= kit_.openWidth) {
        scroll_->setSize({width, kViewHeight});
        clip_->setSize({width, kClipHeight});
        strip_->setX(width / 2);
        // The panel's place follows the width, so the road stays put on screen while the view
        // opens around it. With an offset of 300 and a width of 780 it stands at 2450 - 300 - 400
        // = 1750; at the full 1580 it stands at 2150.
        panel_->setX(kPanelMiddle - offset() - (kFullWidth - width) / 2);
        return;
    }
    // The panel goes back to its own place and the view scrolls by as much, so that nothing moves on screen.
    stopTracking();
    // Set before the hook runs, so that the owner already sees isUnrolled() as true inside opened.
    unrolled_ = true;
    const Ref<ScrollView> view = scroll_.as<ScrollView>();
    view->setSize({width, kViewHeight});
    view->setContentSize({panel_->width(), kViewHeight});
    panel_->setX(kPanelMiddle - (kFullWidth - width) / 2);
    view->setOffset({-offset(), 0});
    view->setTouchEnabled(true);
    if (hooks_.opened) hooks_.opened();
}

void QuestMap::stopTracking() {
    if (tracker_) tracker_->removeFromParent();
}

// Only the first call counts: once a fade has begun, a later immediate close doesn't cut it short.
void QuestMap::close(bool immediately) {
    if (std::exchange(closing_, true)) return;
    stopTracking();
    if (immediately) return hide();
    // Lets the fade of the root reach its children, which would otherwise stay opaque until
    // hide().
    node->setCascadeOpacity(true);
    node->run(act::sequence(act::fadeOut(kFadeOut), call([this] { hide(); })));
}

// The list counts from 1, so its size is itself a valid step. A step outside it pays 0, which lets
// callers ask for step 0, or for the last step when the other list is longer.
Coins QuestMap::rewardOf(int step) const {
    return step >= 1 && step <= static_cast<int>(state_.rewards.size()) ? state_.rewards[step] : 0;
}

std::int64_t QuestMap::starsOf(int step) const {
    return step >= 1 && step <= static_cast<int>(state_.stars.size()) ? state_.stars[step] : 0;
}

std::string QuestMap::coinsText(Coins coins) const {
    return coins < kit_.fullCoinsBelow ? FONTS::formatFull(coins) : FONTS::format(coins);
}

void QuestMap::sound(std::string_view name) const {
    if (hooks_.sound) hooks_.sound(name);
}

// The step nodes.

void QuestMap::initThemeNodes() {
    for (int step = 1; step <= QuestMapKit::kSteps; ++step) {
        const Ref<Node> found = panel_->findChild(dotName(step));
        // The nodes must be numbered without gaps: the first missing one ends the chain, and
        // stepCount_ keeps the last one found, after which reachEnd turns to the box.
        if (!found) break;
        stepCount_ = step;
        StepNode& each = theme_nodes[step];
        each.node = found;
        // A node may carry the icons of all the steps; only the one with its own number stays
        // visible and is kept for tinting.
        for (int other = 1; other <= QuestMapKit::kSteps; ++other)
            if (const Ref<Node> icon = found->findChild(fmt::format("round{}", other))) {
                icon->setVisible(other == step);
                if (other == step) each.icon = icon;
            }
        each.button = found->child("Button_1");
        for (const char* part : {"jindu_di", "jindu_zi", "jindu_guang"})
            if (const Ref<Node> piece = found->findChild(part)) piece->setVisible(false);
        if (const Ref<Control> button = each.button.as<Control>())
            addTouchEvent(button, call([this, step] { pressNode(step); }));
        // With step 3 and a walk pending, nodes 1 and 2 are Complete and 3 is still Lock, since
        // reachEnd opens it when the walk arrives. With no walk pending, 3 is Open at once.
        const int current = state_.step;
        const QUEST_NODE_STATE state = step > current     ? QUEST_NODE_STATE::Lock
                                       : step < current   ? QUEST_NODE_STATE::Complete
                                       : state_.toNextAct ? QUEST_NODE_STATE::Lock
                                                          : QUEST_NODE_STATE::Open;
        setState(step, state, false);
    }
}

// Draws a node's state, at once or with its transition. The three parts come from child(), so each
// step node of the layout is expected to have them; the icon is optional and tested each time.
void QuestMap::setState(int step, QUEST_NODE_STATE state, bool animate) {
    StepNode& each = theme_nodes[step];
    const Ref<Node> lock = each.node->child("wr_map_wl");
    const Ref<Node> flag = each.node->child("qizi");
    const Ref<Node> mark = each.node->child("wr_map_wc");
    switch (state) {
    case QUEST_NODE_STATE::Lock:
        lock->setVisible(true);
        flag->setVisible(false);
        mark->setVisible(false);
        if (each.icon) each.icon->setColor(kGreyIcon);
        each.button->setVisible(false);
        break;
    case QUEST_NODE_STATE::Open:
        lock->setVisible(false);
        flag->setVisible(false);
        mark->setVisible(false);
        if (!animate) {
            // The starting state needs no transition: the button, the white icon and the looping
            // ring are there from the first frame.
            each.button->setVisible(true);
            if (each.icon) each.icon->setColor(kWhite);
            if (!state_.toNextAct && each.icon)
                each.ring = addSpineAnimation(each.icon, {.path = kit_.spineFolder + "theme_circle/spine",
                                                          .position = each.icon->size().center(),
                                                          .keep = true,
                                                          .loop = true});
            break;
        }
        sound("quest_unlock");
        addSpineAnimation(each.node, {.path = kit_.spineFolder + "suo/spine", .position = lock->position()});
        // The button and the ring wait a second for the lock's animation. The button then grows
        // from 0 to 0.75, not to full size, and the icon turns from the grey of its locked state
        // to white.
        each.node->after(1, [this, step] {
            StepNode& opened = theme_nodes[step];
            opened.button->setScale(0);
            opened.button->setVisible(true);
            opened.button->run(act::scaleTo(0.5, 0.75));
            addSpineAnimation(opened.button,
                              {.path = kit_.spineFolder + "spin/spine", .position = opened.button->size().center()});
            if (opened.icon) {
                opened.ring = addSpineAnimation(opened.icon, {.path = kit_.spineFolder + "theme_circle/spine",
                                                              .position = opened.icon->size().center(),
                                                              .keep = true,
                                                              .loop = true});
                opened.icon->run(act::tintTo(0.5, kWhite));
            }
        });
        break;
    case QUEST_NODE_STATE::Complete:
        lock->setVisible(false);
        each.button->setVisible(false);
        if (each.icon) each.icon->setColor(kWhite);
        if (!animate) {
            // The walk of the finished road plants this flag itself.
            flag->setVisible(!(state_.toNextAct && step == state_.step - 1));
            mark->setVisible(true);
            break;
        }
        // The played flag is kept on screen and takes the place of the layout's own, which stays
        // hidden. The mark follows 1.5 s later.
        flag->setVisible(false);
        addSpineAnimation(each.node,
                          {.path = kit_.spineFolder + "qizi/spine", .position = flag->position(), .keep = true});
        mark->setVisible(false);
        each.node->after(
            1.5, [mark] { mark->setVisible(true); }, mark);
        break;
    }
}

void QuestMap::pressNode(int step) {
    StepNode& each = theme_nodes[step];
    const Ref<Control> button = each.button.as<Control>();
    // A tap counts only while the button shows and still takes touches. It is disabled below
    // before the play hook runs, so a second tap ends here and the room isn't entered twice.
    if (!button || !button->isVisibleInTree() || !button->isTouchEnabled()) return;
    sound("quest_click");
    button->setColor(kGreyButton);
    button->setTouchEnabled(false);
    if (const Ref<Node> spin = each.button->findChild("spin")) spin->setColor(kGreyButton);
    if (hooks_.play) hooks_.play(step);
}

void QuestMap::setDownloadPercent(int percent) {
    // Once all the steps are done, step 7 falls back to the last node found. With no nodes at all,
    // index 1 is read, whose empty node ends the call.
    StepNode& each = theme_nodes[std::clamp(state_.step, 1, std::max(stepCount_, 1))];
    if (!each.node) return;
    const Ref<Node> back = each.node->findChild("jindu_di");
    const Ref<Label> label = each.node->findChild<Label>("jindu_zi");
    const Ref<Node> glow = each.node->findChild("jindu_guang");
    if (!progress_ && back) {
        back->setVisible(true);
        if (label) label->setVisible(true);
        if (glow) glow->setVisible(true);
        const Ref<Progress> ring = back->add<Progress>(kit_.ringPicture, Progress::Sweep::CounterClockwise);
        ring->setPosition(back->size().center());
        // Mirrored, so the counter-clockwise sweep is seen running clockwise, in step with the
        // glow.
        ring->setScaleX(-1);
        progress_ = ring;
    }
    if (const Ref<Progress> ring = progress_.as<Progress>()) ring->setPercent(percent);
    if (label) label->setText(fmt::format("{}%", percent));
    // A full turn stands for 100 per cent, so 25 turns the glow by 90 degrees.
    if (glow) glow->setRotation(360.0 * percent / 100);
}

// The roads.

void QuestMap::readRoad(int number) {
    Road& road = road_list[number];
    road.node = panel_->findChild(fmt::format("lu{}", number));
    if (!road.node) return;
    for (int point = 1; point <= kMostPoints; ++point) {
        if (const Ref<Node> dot = road.node->findChild(dotName(point))) {
            road.points.push_back({.node = dot});
            continue;
        }
        const Ref<Node> coinBag = road.node->findChild(fmt::format("{}_c", point));
        const Ref<Node> starBag = road.node->findChild(fmt::format("{}_s", point));
        if (!coinBag && !starBag) break;
        road.bag = coinBag ? coinBag : starBag;
        road.bubble = road.bag->findChild("di");
        road.points.push_back({.node = road.bag, .isBag = true, .hasStars = !coinBag});
    }
    for (const char* spare : {"s1", "s2"})
        if (const Ref<Node> dot = road.node->findChild(spare)) dot->setVisible(false);
}

void QuestMap::initRoad() {
    const int step = state_.step;
    for (int number = 1; number <= QuestMapKit::kSteps; ++number)
        readRoad(number);
    // The tap hint shows on one road: the current one if its step pays something, otherwise the
    // next.
    const bool currentPays = rewardOf(step) > 0 || starsOf(step) > 0;
    for (int number = 1; number <= QuestMapKit::kSteps; ++number) {
        Road& road = road_list[number];
        if (!road.node) continue;
        const Ref<Node> hint = road.node->findChild("tap");
        if (hint && road.bag) hint->setVisible(currentPays ? number == step : number == step + 1);
        // Dressing comes before hiding, because it may put spare dots in the bag's place, and on a
        // road still ahead these must be hidden with the rest.
        if (road.bag) dressBag(number);
        if (number >= step) setRoadVisible(number, false);
    }
    if (treasureBox) {
        const Ref<Node> bubble = panel_->findChild("di");
        // The box's entry is the last of the longer list; the shorter list answers 0 for it. With
        // 7 rewards and no stars, last is 7 and the star label is hidden.
        const int last = static_cast<int>(std::max(state_.rewards.size(), state_.stars.size()));
        if (bubble) {
            if (const Ref<Label> stars = bubble->findChild<Label>("star")) {
                stars->setText(FONTS::formatFull(starsOf(last)));
                stars->setVisible(starsOf(last) > 0);
            }
            if (const Ref<Label> coins = bubble->findChild<Label>("coins")) {
                coins->setText(coinsText(rewardOf(last)));
                if (starsOf(last) == 0) coins->setY(coins->y() - kBagLabelDrop);
            }
            bindBubble(treasureBox, bubble, {}, 0);
        }
    }
    if (step > 1 && state_.toNextAct) {
        // Cleared only now, when the nodes and bags have been drawn from it. For step 7 the walk
        // takes road 6, the last there is.
        state_.toNextAct = false;
        toNext(std::min(step - 1, QuestMapKit::kSteps));
    }
}

void QuestMap::dressBag(int number) {
    Road& road = road_list[number];
    const int step = state_.step;
    // Without a value from the quest, a pending walk leaves the bag of road step - 1 uncollected.
    // At step 4 this gives 2, so roads 1 and 2 show spare dots and road 3 keeps its bag; with no
    // walk pending it gives 3.
    const int collectedUpTo = state_.collectedUpTo.value_or(state_.toNextAct ? step - 2 : step - 1);
    // The caller has checked road.bag, and readRoad sets that together with a bag point, so the
    // search finds one.
    auto bag = std::ranges::find_if(road.points, &Point::isBag);
    const Ref<Node> hint = road.node->findChild("tap");
    if (number <= collectedUpTo) {
        replaceBagBySpares(number, bag, true);
        return;
    }
    const std::int64_t stars = starsOf(number);
    const Coins coins = rewardOf(number);
    if (bag->hasStars && stars == 0) {
        // A star bag without stars is no bag: its spare dots stand in the road.
        replaceBagBySpares(number, bag, false);
        return;
    }
    // The name is kept in the point because openBag derives the opening skeleton from it.
    bag->idle = bag->hasStars ? "ditu_xing_1" : stars > 0 ? "ditu_jindaizi_xing_1" : "ditu_jindaizi_1";
    if (road.bubble) {
        road.bubble->setVisible(false);
        if (const Ref<Label> starLabel = road.bubble->findChild<Label>("star")) {
            starLabel->setText(FONTS::formatFull(stars));
            starLabel->setVisible(stars > 0);
        }
        if (const Ref<Label> coinLabel = road.bubble->findChild<Label>("coins")) {
            coinLabel->setText(coinsText(coins));
            coinLabel->setVisible(!bag->hasStars);
            // Only coin bags get here with no stars, since a star bag without them was replaced
            // above.
            if (stars == 0) coinLabel->setY(coinLabel->y() - kBagLabelDrop);
        }
    }
    // The bag of the road just finished plays its idle once, the others loop.
    road.idle = addSpineAnimation(road.bag, {.path = kit_.spineFolder + bag->idle + "/spine",
                                             .position = road.bag->size().center(),
                                             .keep = true,
                                             .loop = number != step - 1});
    bindBubble(road.bag, road.bubble, hint, number);
}

// Takes the opened bag off the road, shows the spare dots in its place and hands over to the
// collect hook. The walk goes on only when the quest calls the resume it is given.
void QuestMap::tapWalkedBag(int number) {
    Road& road = road_list[number];
    road.waitsForTap = false;
    for (const char* spare : {"s1", "s2"})
        if (const Ref<Node> dot = road.node->findChild(spare)) dot->setVisible(true);
    if (road.opening) road.opening->removeFromParent();
    // The bag itself stays in the points, hence the + 1: a bag third in the road has index 2, and
    // the walk resumes at 3. The spares aren't added to the points here, so this index still holds
    // when resume is called.
    const std::size_t next = std::ranges::find_if(road.points, &Point::isBag) - road.points.begin() + 1;
    if (hooks_.collect) hooks_.collect(number, call([this, number, next] { walk(number, next); }));
}

void QuestMap::replaceBagBySpares(int number, std::vector<Point>::iterator bag, bool shown) {
    Road& road = road_list[number];
    road.bag->setVisible(false);
    const auto at = road.points.erase(bag);
    std::vector<Point> spares;
    for (const char* spare : {"s1", "s2"})
        if (const Ref<Node> dot = road.node->findChild(spare)) {
            dot->setVisible(shown);
            spares.push_back({.node = dot});
        }
    road.points.insert(at, spares.begin(), spares.end());
    road.bag = {};
    road.bubble = {};
}

// One handler serves the bag through its whole life. Its tests go in order: collect if the bag is
// waiting, ignore the tap while it opens, otherwise turn the bubble on or off. The first show also
// puts away the tap hint.
void QuestMap::bindBubble(Ref<Node> bag, Ref<Node> bubble, Ref<Node> hint, int road) {
    if (bubble) bubble->setVisible(false);
    addNormalTouchEventToPic(bag, call([this, bag, bubble, hint, road] {
                                 if (road > 0 && road_list[road].waitsForTap) return tapWalkedBag(road);
                                 // An opened bag takes no taps until it waits for its collect.
                                 if (road > 0 && road_list[road].opening) return;
                                 if (!bubble) return;
                                 const bool show = !bubble->isVisible();
                                 bubble->setVisible(show);
                                 if (show && hint) hint->setVisible(false);
                             }));
}

// Bags are left alone, so the player sees those on the roads ahead while their dots are hidden.
void QuestMap::setRoadVisible(int number, bool visible) {
    for (const Point& point : road_list[number].points)
        if (!point.isBag && point.node) point.node->setVisible(visible);
}

// The walk from a finished node to the next.

void QuestMap::toNext(int number) {
    Road& road = road_list[number];
    // A missing road isn't walked: the next node opens at once.
    if (!road.node) return reachEnd(number);
    for (const Point& point : road.points)
        if (!point.isBag && point.node) {
            // The dots are made visible but transparent, ready for walk to fade them in one by
            // one.
            point.node->setVisible(true);
            point.node->setOpacity(0);
        }
    // The first wait precedes the flag, the second gives the mark time to appear before the first
    // dot.
    after(1.5, [this, number] {
        if (theme_nodes[number].node) setState(number, QUEST_NODE_STATE::Complete, true);
        sound("quest_completed");
        after(1.5, [this, number] { walk(number, 0); });
    });
}

// Shows one point and schedules the next, 0.4 s a dot, so ten dots take 4 s. A bag breaks the
// chain, and tapWalkedBag picks it up again at the following index.
void QuestMap::walk(int number, std::size_t index) {
    Road& road = road_list[number];
    if (index >= road.points.size()) return reachEnd(number);
    Point& point = road.points[index];
    if (point.isBag) return openBag(number, index);
    point.node->setVisible(true);
    point.node->run(act::fadeIn(0.2));
    after(0.4, [this, number, index] { walk(number, index + 1); });
}

void QuestMap::openBag(int number, std::size_t index) {
    Road& road = road_list[number];
    const Point& point = road.points[index];
    sound("quest_bag");
    if (road.bubble) road.bubble->setVisible(false);
    // Made transparent, because the opening skeleton plays in its place, while the bag node still
    // holds the handler for the collect tap.
    road.bag->setOpacity(0);
    if (road.idle) road.idle->removeFromParent();
    road.opening = addSpineAnimation(road.bag->parent(), {.path = kit_.spineFolder + openingOf(point.idle) + "/spine",
                                                          .animation = "animation1",
                                                          .position = road.bag->position(),
                                                          .keep = true});
    // The opening plays once, then the open bag loops until it is collected. The name is tested so
    // that the end of a loop doesn't start it again.
    if (const Ref<Clip> opening = road.opening)
        opening->onComplete(call([opening](const std::string& played) {
            if (played == "animation1") opening->play("animation2", true);
        }));
    // Taps in the first second are ignored, so that the opening can be seen.
    after(1, [this, number] { road_list[number].waitsForTap = true; });
}

void QuestMap::reachEnd(int number) {
    // stepCount_ and not kSteps decides, so a layout with fewer nodes leads to its box after its
    // own last one.
    if (number < stepCount_) return setState(number + 1, QUEST_NODE_STATE::Open, true);
    sound("quest_box");
    if (!treasureBox) {
        if (hooks_.finalBox) hooks_.finalBox();
        return;
    }
    treasureBox->setVisible(false);
    const int last = static_cast<int>(std::max(state_.rewards.size(), state_.stars.size()));
    addSpineAnimation(treasureBox->parent(), {.path = kit_.spineFolder + kit_.boxSpine,
                                              .animation = starsOf(last) > 0 ? "animation" : "animation2",
                                              .position = treasureBox->position(),
                                              .keep = true});
    // The hook waits 3.2 s for the box's animation; without a box it was called at once above.
    after(3.2, [this] {
        if (hooks_.finalBox) hooks_.finalBox();
    });
}

}
