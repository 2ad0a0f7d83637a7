#include "UI/Progress/HousePrizeIcon.h"

#include "Controllers/Events/EventIconControl.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Progress/DailyMissionIcon.h"
#include "UI/Quests/BlastThemeNode.h"
#include "UI/Screen.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/SideRoom.h"
#include "UI/Slot/ThemeRankScreens.h"
#include "UI/common/NodeAtRest.h"
#include "Utils/Stage.h"
#include "engine/Easing.h"
#include "engine/Label.h"
#include "engine/Progress.h"
#include "engine/Rest.h"
#include "engine/particles/Particles.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

namespace casino {
namespace {

constexpr std::string_view kLayout = "houseprize/HousePrize";
constexpr std::string_view kCollectLayout = "houseprize/collect/collect";
constexpr double kBarScale = 0.9;
constexpr double kBarHeight = 143 * kBarScale;
constexpr double kDetailSlide = 266, kDetailSeconds = 0.15;
/// The pictures that the page's search steps around, at most: past them it stands as laid out, and the frame ends.
constexpr int kMostPageRounds = 24;
/// The tag of the page's slide.
constexpr int kSlideTag = 0x48505344;
constexpr double kHeadFade = 0.15;
/// A jump of more levels than this shows only its last ones.
constexpr int kMostLevelSteps = 5;
/// Above everything else in the scene, so that it sees each touch first.
constexpr int kOutsideWatchZ = std::numeric_limits<int>::max();
/// It sees touches wherever they begin, and claims none, so it stands just off the screen: nothing looks for a tap
/// on it there.
constexpr Vec2 kOutsideWatchPlace{-1, -1};

/// A closing fill takes longer the further it goes, but not much: 1 s at 1 %.
double closingSeconds(double percent) {
    return std::pow(std::max(percent, 0.0), 0.05);
}

double wrapped(double percent) {
    return percent > 100 ? std::fmod(percent, 100) : percent;
}

/// The box in the world of the node and of every part under it that it shows, as a close button that stands out.
Rect reachOf(const Node& node) {
    Rect box = node.worldBox();
    const auto empty = [](const Rect& some) { return some.width <= 0 && some.height <= 0; };
    for (const Ref<Node>& child : node.children()) {
        if (!child->isVisible()) continue;
        const Rect part = reachOf(*child);
        if (empty(part)) continue;
        if (empty(box)) {
            box = part;
            continue;
        }
        const double right = std::max(box.right(), part.right()), top = std::max(box.top(), part.top());
        box.x = std::min(box.x, part.x);
        box.y = std::min(box.y, part.y);
        box.width = right - box.x;
        box.height = top - box.y;
    }
    return box;
}

/// The part's reach in the space of a node that holds it.
Rect reachIn(const Node& space, const Node& part) {
    const Rect box = reachOf(part);
    const Vec2 low = space.toLocal(box.origin()), high = space.toLocal({box.right(), box.top()});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}

HousePrizeIcon::HousePrizeIcon() : LayoutNode(kLayout) {}

void HousePrizeIcon::loadControls() {
    const Ref<Node> panel = control("panel");
    bar_ = panel->add<Progress>({.anchor = Vec2{0.5, 0}, .position = {panel->size().width / 2, 0}},
                                "houseprize/progress.png", Progress::Sweep::BottomToTop);
    bar_->setScaleY(kBarScale);
    head_ = control("progress_head");
    head_->setOpacity(0);
    particles_ = head_->add<Particles>({.position = head_->size().center()}, "houseprize/lizitou.plist");
    particles_->stop();

    setShown("node_tip", false);
    setShown("panel_desc", false);
    detailClosedX_ = control("panel_desc")->x();
    detailClosedY_ = control("panel_desc")->y();
    tipPlace_ = control("node_tip")->position();
    detailClosed_ = reachIn(*this, *control("panel_desc"));
    faceMiddle_ = toLocal(control("btn_bg")->worldBox().center()).x;
    // Each button plays its own click; what a touch elsewhere closes closes quietly.
    onClick("btn_bg", [] { HousePrizeControl::getInstance().openDetailAtTap(); });
    onClick("panel_desc/bg_desc/btn_close", [this] { hideDetailPage(); });
    onClick("node_tip/root/btn_close", [this] { hideTip(); });
    updateView();
}

// The icon sits beside the reels and must not keep touches from them; one that reaches it elsewhere closes its pages.
void HousePrizeIcon::addLayoutNodeEventListener() {
    addTouchListener(
        {.began = call([this](const Touch& touch) { return closeOnTouchOutside(touch); }), .swallows = false});
}

void HousePrizeIcon::onEnter() {
    LayoutNode::onEnter();
    node->setOpacity(0);
    node->run(act::fadeIn(0.3));
    watchOutsideTouches();
}

void HousePrizeIcon::onExit() {
    LayoutNode::onExit();
    if (outsideWatch_) outsideWatch_->removeFromParent();
    HousePrizeControl::getInstance().closeUI();
}

// The spin button and the footer stand above the icon and take their touches, so touches are watched from above
// everything in the scene too: one that begins outside the pages closes them and goes on to what lies below.
void HousePrizeIcon::watchOutsideTouches() {
    if (outsideWatch_) return;
    Node* scene = node.get();
    while (scene->parent())
        scene = scene->parent().get();
    outsideWatch_ =
        scene->add<Node>({.position = kOutsideWatchPlace, .z = kOutsideWatchZ, .name = "houseprize_outside"});
    outsideWatch_->addTouchListener(
        {.began = call([this](const Touch& touch) { return closeOnTouchOutside(touch); }), .swallows = false});
}

bool HousePrizeIcon::closeOnTouchOutside(const Touch& touch) {
    HousePrizeControl::getInstance().touchedWhileTapHeld(touch.location);
    // A hidden page takes no room: the closed detail page waits behind the icon's face, the tip above it.
    const auto onShown = [&](std::string_view page, std::string_view area) {
        return control(page)->isVisibleInTree() && quor::containsPoint(touch.location, control(area));
    };
    if (!onShown("node_tip", "node_tip/root") && !onShown("panel_desc", "panel_desc")) {
        hideDetailPage();
        hideTip();
    }
    return false;
}

void HousePrizeIcon::slideDetail(bool open) {
    if (detailMoving_ || detailOpen_ == open) return;
    detailMoving_ = true;
    detailOpen_ = open;
    pageStands_ = {};
    // Closed, it waits behind the icon, where its edge would still peek out. It comes out from behind the face
    // straight to where it stands whole, in the same time, so that the player's eye follows one move.
    control("panel_desc")->setVisible(true);
    if (open) {
        pageMove_ = clearPageMove(false);
        pageMoveLeftwards_ = opensLeftwards_;
        standOverNeighbours();
    }
    slidePage(kDetailSeconds);
    // The player has seen it, whether it opened by itself or at a tap.
    if (open) HousePrizeControl::getInstance().saveFirstShowDetailPage();
}

Vec2 HousePrizeIcon::pagePlace(bool open) const {
    const Vec2 closed{detailClosedX_, detailClosedY_};
    if (!open) return closed;
    return closed + Vec2{opensLeftwards_ ? -kDetailSlide : kDetailSlide, 0} - pageMove_;
}

void HousePrizeIcon::slidePage(double seconds) {
    const Ref<Node> page = control("panel_desc");
    page->stopActionsByTag(kSlideTag);
    page->run(act::sequence(act::moveTo(seconds, pagePlace(detailOpen_)), call([this, page] {
                                detailMoving_ = false;
                                page->setVisible(detailOpen_);
                                if (detailOpen_) return;
                                pageMove_ = {};
                                standBackAmongNeighbours();
                            })),
              kSlideTag);
}

double HousePrizeIcon::slideLeft() const {
    if (!detailMoving_) return 0;
    const Vec2 to = pagePlace(detailOpen_);
    const double way = (pagePlace(!detailOpen_) - to).length();
    return way > 0 ? std::clamp((control("panel_desc")->position() - to).length() / way, 0.0, 1.0) : 0;
}

template <class Change>
void HousePrizeIcon::changePagePath(const Change& change) {
    const double left = slideLeft();
    change();
    const Ref<Node> page = control("panel_desc");
    const Vec2 to = pagePlace(detailOpen_);
    if (!detailMoving_) {
        page->setPosition(to);
        return;
    }
    page->setPosition(to + (pagePlace(!detailOpen_) - to) * left);
    slidePage(left * kDetailSeconds);
}

Rect HousePrizeIcon::openPageBox() {
    const Ref<Node> page = control("panel_desc");
    const bool shown = page->isVisible();
    const Vec2 at = page->position();
    page->setVisible(true);
    page->setPosition({detailClosedX_ + (opensLeftwards_ ? -kDetailSlide : kDetailSlide), detailClosedY_});
    const Rect open = side::drawnParts(*page);
    page->setPosition(at);
    page->setVisible(shown);
    return open;
}

namespace {

/// The nearest place to `open` beside or below any of the covers, or at the room's edges, that `clear` takes: for
/// covers so many, as a frame drawn in strips, that the rounds end before the search comes near a clear place.
template <class Clear>
std::optional<Vec2> nearestBesideAll(const Rect& open, std::span<const Rect> covers, const Rect& room,
                                     const Clear& clear) {
    std::vector<double> xs{open.x, room.x, room.right() - open.width}, ys{open.y, room.y, room.top() - open.height};
    for (const Rect& cover : covers) {
        xs.insert(xs.end(), {cover.x - side::kGap - open.width, cover.right() + side::kGap});
        ys.insert(ys.end(), {cover.y - side::kGap - open.height, cover.top() + side::kGap});
    }
    for (std::vector<double>* edges : {&xs, &ys}) {
        std::ranges::sort(*edges);
        edges->erase(std::ranges::unique(*edges).begin(), edges->end());
    }
    std::vector<Vec2> corners;
    corners.reserve(xs.size() * ys.size());
    for (const double x : xs)
        for (const double y : ys)
            corners.emplace_back(x, y);
    std::ranges::stable_sort(corners, {}, [&](Vec2 at) { return std::abs(at.x - open.x) + std::abs(at.y - open.y); });
    const auto found = std::ranges::find_if(corners, clear);
    return found == corners.end() ? std::nullopt : std::optional<Vec2>(*found);
}

}

std::optional<Vec2> clearPagePlace(const Rect& open, std::span<const Rect> covers, const Rect& room,
                                   std::optional<Vec2> kept) {
    const auto fits = [&](Vec2 corner) {
        return corner.x >= room.x && corner.x + open.width <= room.right() && corner.y >= room.y &&
               corner.y + open.height <= room.top();
    };
    const auto cuts = [&](Vec2 corner, const Rect& cover) {
        return side::inset({corner.x, corner.y, open.width, open.height}, side::kTouch).intersects(cover);
    };
    const auto clear = [&](Vec2 corner) {
        return fits(corner) && std::ranges::none_of(covers, [&](const Rect& cover) { return cuts(corner, cover); });
    };
    if (kept && clear(*kept)) return kept;
    // As laid out, or moved just within the room: below the header, in from the screen's edges.
    const double inX = std::clamp(open.x, room.x, std::max(room.x, room.right() - open.width)),
                 inY = std::clamp(open.y, room.y, std::max(room.y, room.top() - open.height));
    std::vector<double> xs{open.x, inX, room.x, room.right() - open.width},
        ys{open.y, inY, room.y, room.top() - open.height};
    // A picture counts once a place that the page tries meets it: beside or under it, the page tries again nearer.
    std::vector<bool> counted(covers.size(), false);
    for (int round = 0; round < kMostPageRounds; ++round) {
        for (std::vector<double>* edges : {&xs, &ys}) {
            std::ranges::sort(*edges);
            edges->erase(std::ranges::unique(*edges).begin(), edges->end());
        }
        std::vector<Vec2> corners;
        for (const double x : xs)
            for (const double y : ys)
                corners.emplace_back(x, y);
        std::ranges::stable_sort(corners, {},
                                 [&](Vec2 at) { return std::abs(at.x - open.x) + std::abs(at.y - open.y); });
        bool grew = false;
        for (const Vec2 corner : corners) {
            if (!fits(corner)) continue;
            for (std::size_t index = 0; index < covers.size(); ++index) {
                if (counted[index] || !cuts(corner, covers[index])) continue;
                counted[index] = grew = true;
                const Rect& cover = covers[index];
                xs.insert(xs.end(), {cover.x - side::kGap - open.width, cover.right() + side::kGap});
                ys.insert(ys.end(), {cover.y - side::kGap - open.height, cover.top() + side::kGap});
            }
            if (grew) break;
            if (clear(corner)) return corner;
        }
        if (!grew) return std::nullopt;
    }
    return nearestBesideAll(open, covers, room, clear);
}

namespace {

/// The covers that bound the page: one that lies within another cuts no place that the other leaves whole.
std::vector<Rect> outermostCovers(std::vector<Rect> covers) {
    std::ranges::sort(covers, std::greater{}, [](const Rect& box) { return box.width * box.height; });
    std::vector<Rect> outer;
    const auto within = [](const Rect& box, const Rect& kept) {
        return kept.contains(box.origin()) && kept.contains({box.right(), box.top()});
    };
    for (const Rect& box : covers)
        if (std::ranges::none_of(outer, [&](const Rect& kept) { return within(box, kept); })) outer.push_back(box);
    return outer;
}

/// The widgets that the footer holds, as the blast node in a column beside the reels, are drawn after the whole
/// machine: raised among the machine's own, the open page still lies under them, so it keeps clear of them.
void addFooterWidgets(const Theme& machine, std::vector<Rect>& covers) {
    if (!machine.ctl || !machine.ctl->footer) return;
    const Node& footer = *machine.ctl->footer;
    for (const Ref<Node>& widget : {side::findInFooter<BlastThemeNode>(footer).as<Node>(),
                                    side::findInFooter<DailyMissionIcon>(footer).as<Node>()})
        if (widget && widget->isVisibleInTree()) covers.push_back(side::drawnParts(*widget));
}

/// The event icons and the cup's ball that show beside the reels: a joined player keeps reading the tournament's badge
/// while the page is open, so the page stands clear of them where a place allows.
std::vector<Rect> eventWidgetBoxes(const Theme& machine) {
    std::vector<Rect> boxes;
    for (const Ref<Node>& child : machine.children())
        if ((child.as<EventIconVesselInterface>() || child.as<ThemeRankIcon>()) && child->isVisible())
            if (const Rect box = side::iconsBox(*child); box.width > 0 && box.height > 0) boxes.push_back(box);
    return boxes;
}

}

Vec2 HousePrizeIcon::clearPageMove(bool keep) {
    const Ref<Theme> machine = parent().as<Theme>();
    if (!machine) return {};
    const Rect open = openPageBox();
    const Size screen = quor::winSize();
    const Rect room{side::kGap, side::kGap, screen.width - 2 * side::kGap,
                    screen.height - side::kHeaderHeight - 2 * side::kGap};
    std::vector<Rect> covers;
    for (const side::HidingPart& part : side::picturesOverPage(*machine, *this, {0, 0, screen.width, screen.height}))
        covers.push_back(part.box);
    addFooterWidgets(*machine, covers);
    const Node& space = *control("panel_desc")->parent();
    const Vec2 laidOut = space.toLocal(open.origin());
    std::optional<Vec2> kept;
    if (keep && pageMoveLeftwards_ == opensLeftwards_) kept = space.toWorld(laidOut - pageMove_);
    // Clear of the event widgets too where a place allows; else over them, as it opens over whatever lies there.
    std::vector<Rect> withWidgets = covers;
    std::ranges::copy(eventWidgetBoxes(*machine), std::back_inserter(withWidgets));
    std::optional<Vec2> clear = clearPagePlace(open, outermostCovers(std::move(withWidgets)), room, kept);
    // Where no place is clear, it stands as laid out, whole on the screen.
    if (!clear) clear = clearPagePlace(open, outermostCovers(std::move(covers)), room, kept);
    const Vec2 corner = clear ? *clear
                              : Vec2{std::clamp(open.x, room.x, std::max(room.x, room.right() - open.width)),
                                     std::clamp(open.y, room.y, std::max(room.y, room.top() - open.height))};
    return laidOut - space.toLocal(corner);
}

// The open page is read and shut at its button: the star, and the event icons and the cup where no place clear of
// them is left, may stand where it opens, and it lies over them until it is shut.
void HousePrizeIcon::standOverNeighbours() {
    const Ref<Theme> machine = parent().as<Theme>();
    if (!machine) return;
    const int rest = restZ_.value_or(zOrder());
    int over = rest;
    for (const Ref<Node>& child : machine->children())
        if (child.get() != this && side::standsBesideReels(*child, *machine))
            over = std::max(over, child->zOrder() + 1);
    if (over == zOrder()) return;
    if (!restZ_) {
        drawnBefore_.clear();
        for (const Ref<Node>& child : machine->children()) {
            if (child.get() == this) break;
            if (child->zOrder() == rest) drawnBefore_.push_back(child.get());
        }
    }
    restZ_ = rest;
    setZOrder(over);
}

void HousePrizeIcon::standBackAmongNeighbours() {
    const std::optional<int> rest = std::exchange(restZ_, std::nullopt);
    if (!rest) return;
    setZOrder(*rest);
    // Ties are drawn in order of arrival, and the icon came back last: those that came after it go after it again, in
    // their order, so that the machine draws as it did before the page opened.
    const Ref<Node> machine = parent();
    if (!machine) return;
    for (const Ref<Node>& child : machine->children())
        if (child.get() != this && child->zOrder() == *rest &&
            std::ranges::find(drawnBefore_, child.get()) == drawnBefore_.end()) {
            child->setZOrder(*rest + 1);
            child->setZOrder(*rest);
        }
    drawnBefore_.clear();
}

void HousePrizeIcon::keepPageFromUnderPictures() {
    // A closing page slides back behind the face from where it stood.
    if (!detailOpen_ || !parent().as<Theme>()) return;
    // Widgets shown since it opened, as the event icons that come a moment after an entry, stay under it, where it
    // finds no place clear of them.
    standOverNeighbours();
    const Vec2 move = clearPageMove(true);
    if (move == pageMove_ && pageMoveLeftwards_ == opensLeftwards_) return;
    changePagePath([&] {
        pageMove_ = move;
        pageMoveLeftwards_ = opensLeftwards_;
    });
}

bool HousePrizeIcon::pageHasRoom() {
    const Ref<Theme> machine = parent().as<Theme>();
    if (!machine) return true;
    const Size screen = quor::winSize();
    const Rect room{side::kGap, side::kGap, screen.width - 2 * side::kGap,
                    screen.height - side::kHeaderHeight - 2 * side::kGap};
    std::vector<Rect> covers;
    for (const side::HidingPart& part : side::picturesOverPage(*machine, *this, {0, 0, screen.width, screen.height}))
        covers.push_back(part.box);
    addFooterWidgets(*machine, covers);
    return covers.empty() || clearPagePlace(openPageBox(), outermostCovers(std::move(covers)), room, std::nullopt);
}

std::vector<const Node*> HousePrizeIcon::picturesOverOpenPage() {
    std::vector<const Node*> covers;
    const Ref<Theme> machine = parent().as<Theme>();
    const Ref<Node> page = control("panel_desc");
    if (!detailOpen_ || !machine || !page->isVisible()) return covers;
    const NodeAtRest still(*page, restOf(*page));
    for (const side::HidingPart& part : side::picturesOverPage(*machine, *this, side::drawnParts(*page)))
        if (std::ranges::find(covers, part.picture) == covers.end()) covers.push_back(part.picture);
    return covers;
}

std::optional<Rect> HousePrizeIcon::openPageRest() {
    const Ref<Node> page = control("panel_desc");
    if (!detailOpen_ || !page->isVisibleInTree()) return std::nullopt;
    const NodeAtRest still(*page, restOf(*page));
    return side::drawnParts(*page);
}

void HousePrizeIcon::setPageShift(double shift) {
    const double by = shift - std::exchange(pageShift_, shift);
    if (by == 0) return;
    // A page under way goes on from as far along its moved way.
    changePagePath([&] { detailClosedX_ += by; });
}

namespace {

/// The face's texts under `node`, passing over its pages, which open whole on the screen.
void collectFaceTexts(const Node& node, std::vector<Ref<Node>>& texts) {
    for (const Ref<Node>& child : node.children()) {
        if (child->name() == "panel_desc" || child->name() == "node_tip") continue;
        if (child.as<Label>() && child->isVisible()) texts.push_back(child);
        collectFaceTexts(*child, texts);
    }
}

/// How far a tab's parts that the screen's edge cuts stand in from it once moved into the strip.
constexpr double kStripMargin = 1;
/// A picture a little wider than the strip shrinks to it, but no further than this.
constexpr double kSmallestInStrip = 0.75;

/// Whether the strip `[from, to]` that shows of the face cuts the part at one of its edges.
bool cutByStrip(const Rect& part, double from, double to) {
    return (part.x < from && part.right() > from) != (part.x < to && part.right() > to);
}

/// How far along, in the world, a part that the strip cuts moves to show whole in it.
double intoStrip(const Rect& part, double from, double to) {
    return part.x < from ? from + kStripMargin - part.x : to - kStripMargin - part.right();
}

}

void HousePrizeIcon::collectCutParts(const Node& node, double from, double to) {
    for (const Ref<Node>& child : node.children()) {
        const std::string_view name = child->name();
        if (name == "panel_desc" || name == "node_tip" || name == "btn_bg" || child.as<Label>() || !child->isVisible())
            continue;
        const Rect box = child->worldBox();
        if (box.width <= 0 || box.right() <= from || box.x >= to) {
            collectCutParts(*child, from, to);
            continue;
        }
        const double shrink = std::min((to - from - 2 * kStripMargin) / box.width, 1.0);
        if (!cutByStrip(box, from, to) || shrink < kSmallestInStrip) {
            if (box.x < from || box.right() > to) collectCutParts(*child, from, to);
            continue;
        }
        tabMoved_.push_back({child, child->position(), child->scaleX(), child->scaleY()});
        child->setScale(child->scaleX() * shrink, child->scaleY() * shrink);
        const Node& space = *child->parent();
        const double by = intoStrip(child->worldBox(), from, to);
        child->setX(child->x() + space.toLocal({by, 0}).x - space.toLocal({0, 0}).x);
    }
}

namespace {

/// How far apart two texts of one line may stand, as the level's mark and its number.
constexpr double kLineGap = 6;

/// The face's texts that read as one line: they share a height and stand close, left to right.
std::vector<std::vector<Ref<Node>>> textLines(std::vector<Ref<Node>> texts) {
    std::erase_if(texts, [](const Ref<Node>& text) { return text->worldBox().width <= 0; });
    std::ranges::sort(texts, {}, [](const Ref<Node>& text) { return text->worldBox().x; });
    std::vector<std::vector<Ref<Node>>> lines;
    std::vector<Rect> boxes;
    for (const Ref<Node>& text : texts) {
        const Rect box = text->worldBox();
        const auto line = std::ranges::find_if(boxes, [&](const Rect& other) {
            return box.y < other.top() && other.y < box.top() && box.x - other.right() < kLineGap;
        });
        if (line == boxes.end()) {
            lines.push_back({text});
            boxes.push_back(box);
            continue;
        }
        lines[static_cast<std::size_t>(line - boxes.begin())].push_back(text);
        *line = side::unite(*line, box);
    }
    return lines;
}

}

void HousePrizeIcon::showTextLinesInStrip(double from, double to) {
    const Rect bar = control("panel")->worldBox();
    for (const std::vector<Ref<Node>>& line : textLines(tabHidden_)) {
        Rect box;
        for (const Ref<Node>& text : line)
            box = side::unite(box, text->worldBox());
        if (box.right() <= from || box.x >= to) continue;
        // A line that the strip's inner edge cuts moves into it whole, a little smaller where it is a little wider.
        const double shrink = std::min((to - from - 2 * kStripMargin) / box.width, 1.0);
        if (shrink < kSmallestInStrip) continue;
        const bool cut = box.x < from || box.right() > to;
        const Rect moved{box.x, box.y, box.width * shrink, box.height};
        const double by = cut ? intoStrip(moved, from, to) : 0;
        const Vec2 middle{box.x, box.y + box.height / 2};
        // Moved in, it keeps off the bar: beside it, it would read over the bar's fill.
        const bool overBar =
            moved.x + by < bar.right() && bar.x < moved.right() + by && middle.y > bar.y && middle.y < bar.top();
        if (cut && overBar) continue;
        for (const Ref<Node>& text : line) {
            std::erase(tabHidden_, text);
            if (!cut) continue;
            tabMoved_.push_back({text, text->position(), text->scaleX(), text->scaleY()});
            const Node& space = *text->parent();
            const Vec2 at = space.toWorld(text->position());
            text->setScale(text->scaleX() * shrink, text->scaleY() * shrink);
            text->setPosition(space.toLocal(middle + (at - middle) * shrink + Vec2{by, 0}));
        }
    }
}

void HousePrizeIcon::setTabFace(bool tab) {
    if (std::exchange(tabFace_, tab) == tab) return;
    if (!tab) {
        for (const Ref<Node>& text : std::exchange(tabHidden_, {}))
            if (text) text->setVisible(true);
        for (const MovedPart& moved : std::exchange(tabMoved_, {}))
            if (moved.part) {
                moved.part->setPosition(moved.was);
                moved.part->setScale(moved.scaleX, moved.scaleY);
            }
        return;
    }
    collectFaceTexts(*this, tabHidden_);
    // The strip of the face that shows on the screen; what its inner edge cuts and it holds moves into it whole.
    const Rect face = control("btn_bg")->worldBox();
    const double from = std::max(face.x, 0.0), to = std::min(face.right(), quor::winSize().width);
    // Its lines of text that the strip holds still read, as the level beside the bar; the others hide.
    if (to > from) showTextLinesInStrip(from, to);
    for (const Ref<Node>& text : tabHidden_)
        text->setVisible(false);
    if (to > from) collectCutParts(*this, from, to);
}

bool HousePrizeIcon::standAsOnSide(bool leftwards) {
    const std::optional<PageStand> stand = pageStands_.at(leftwards ? 1 : 0);
    if (!stand || stand->shift != pageShift_) return false;
    changePagePath([&] {
        opensLeftwards_ = leftwards;
        detailClosedX_ = stand->closedX;
        pageMove_ = stand->move;
        pageMoveLeftwards_ = stand->moveLeftwards;
        tipPlace_ = stand->tip;
        control("node_tip")->setPosition(tipPlace_);
    });
    return true;
}

void HousePrizeIcon::setOpensLeftwards(bool leftwards) {
    if (opensLeftwards_ == leftwards) return;
    // The placer tries sides and puts the one that does not fit back: an open page is read, and only moves for a side
    // that stays.
    if (detailOpen_) {
        pageStands_.at(opensLeftwards_ ? 1 : 0) = PageStand{.closedX = detailClosedX_,
                                                            .shift = pageShift_,
                                                            .move = pageMove_,
                                                            .moveLeftwards = pageMoveLeftwards_,
                                                            .tip = tipPlace_};
        if (standAsOnSide(leftwards)) return;
    }
    // The page mirrors from where it opens unshifted.
    const double shift = pageShift_;
    setPageShift(0);
    // It may be opening already, as it does at its first showing: its way is mirrored from its closed place, and it
    // goes on as far along it.
    changePagePath([&] {
        opensLeftwards_ = leftwards;
        const Ref<Node> detail = control("panel_desc");
        detail->setPosition({detailClosedX_, detailClosedY_});
        control("node_tip")->setPosition(tipPlace_);
        const Rect face = control("btn_bg")->worldBox();
        for (const char* name : {"panel_desc", "node_tip"}) {
            const Ref<Node> page = control(name);
            const Node& space = *page->parent();
            // The tip's bubble may stand anywhere about its holder, so what shows is mirrored about the icon's middle.
            const Rect box = (page->width() > 0 ? page : control("node_tip/root"))->worldBox();
            const double middle = space.toLocal(face.center()).x, left = space.toLocal(box.origin()).x,
                         right = space.toLocal({box.right(), box.y}).x;
            page->setX(page->x() + 2 * middle - right - left);
        }
        detailClosedX_ = detail->x();
        tipPlace_ = control("node_tip")->position();
    });
    setPageShift(shift);
    // An open page stands for its new side at once: the move worked out for the other side was never checked here.
    if (detailOpen_ && parent().as<Theme>())
        changePagePath([&] {
            pageMove_ = clearPageMove(false);
            pageMoveLeftwards_ = opensLeftwards_;
        });
}

Rect HousePrizeIcon::detailBox(bool leftwards) const {
    Rect box = detailClosed_;
    if (leftwards) box.x = 2 * faceMiddle_ - box.right();
    box.x += leftwards ? -kDetailSlide : kDetailSlide;
    return box;
}

void HousePrizeIcon::keepTipWithin(const Rect& room) {
    const Ref<Node> tip = control("node_tip");
    tip->setPosition(tipPlace_);
    const Rect box = reachOf(*control("node_tip/root"));
    const double right = std::min(0.0, room.right() - box.right()), left = std::max(0.0, room.x - box.x),
                 down = std::min(0.0, room.top() - box.top());
    const Node& space = *tip->parent();
    tip->setPosition(tip->position() + space.toLocal(box.origin() + Vec2{left + right, down}) -
                     space.toLocal(box.origin()));
}

void HousePrizeIcon::showDetailPage() {
    slideDetail(true);
}

void HousePrizeIcon::hideDetailPage() {
    slideDetail(false);
}

void HousePrizeIcon::showTip(int level) {
    setText("node_tip/root/label_level", std::to_string(level));
    setShown("node_tip", true);
}

void HousePrizeIcon::hideTip() {
    setShown("node_tip", false);
}

void HousePrizeIcon::updateView() {
    const HousePrizeControl::Data& data = HousePrizeControl::getInstance().getData();
    if (data.levelUp) setLevel(data.curLevel - *data.levelUp);
    if (data.roundOver) {
        showGoalDown(data);
    } else if (data.isWin) {
        setGoal(data.goal);
        showProgressAnimation(data.percent, data.levelUp.value_or(0), data.curLevel);
    }
    setItemNum(data.leftCount, data.totalCount);
}

void HousePrizeIcon::setItemNum(int left, int total) {
    if (total == 0) return;
    setText("label_progress", fmt::format("{}/{}", std::min(left, total), total));
}

void HousePrizeIcon::setLevel(int level) {
    setText("label_level", std::to_string(level));
}

void HousePrizeIcon::setGoal(Coins goal) {
    setText("label_goal", "$" + FONTS::format(goal, NumberStyle::Floor));
}

double HousePrizeIcon::getPercent() const {
    return bar_->percent();
}

Action HousePrizeIcon::fill(double from, double to, double seconds, bool closing) {
    from = wrapped(from);
    to = wrapped(to);
    Action move = act::tween(seconds, call([this, from, to](double t) {
                                 const double percent = from + (to - from) * t;
                                 bar_->setPercent(percent);
                                 head_->setY(kBarHeight * percent / 100);
                             }));
    if (closing) move = std::move(move).ease(ease::out(3.5));
    Action shown = call([this] { fadeHead(act::fadeIn(kHeadFade)); });
    if (!closing) return act::sequence(std::move(shown), std::move(move));
    return act::sequence(std::move(shown), std::move(move), headOut());
}

double HousePrizeIcon::setPercent(double percent, double seconds) {
    bar_->stopAllActions();
    bar_->run(fill(getPercent(), percent, seconds));
    return seconds;
}

double HousePrizeIcon::setPercentLast(double percent, std::optional<double> seconds) {
    const double time = seconds.value_or(0.5);
    bar_->stopAllActions();
    bar_->run(fill(getPercent(), percent, time, true));
    return time;
}

void HousePrizeIcon::startParticles() {
    particles_->restart();
}

void HousePrizeIcon::run(std::vector<Action> steps) {
    bar_->stopAllActions();
    head_->stopAllActions();
    bar_->run(act::sequence(std::move(steps)));
}

// A fill of no time ends before its head has faded in: the fade-out takes over from there, or the head stays lit.
void HousePrizeIcon::fadeHead(Action fade) {
    head_->stopAllActions();
    head_->run(std::move(fade));
}

Action HousePrizeIcon::headOut() {
    return call([this] {
        fadeHead(act::fadeOut(kHeadFade));
        particles_->stop();
    });
}

Action HousePrizeIcon::emptied() {
    return call([this] {
        bar_->setPercent(0);
        head_->setY(0);
    });
}

// Each level gained after the first fills the bar once more; each one then shows on the label and empties the bar.
Action HousePrizeIcon::stepLevels(int levelsGained, int level) {
    std::vector<Action> steps;
    for (int i = std::max(1, levelsGained - kMostLevelSteps + 1); i <= levelsGained; ++i) {
        if (!steps.empty()) steps.push_back(act::sequence(fill(0, 100, 0.5), act::delay(0.15)));
        steps.emplace_back(call([this, shown = level - levelsGained + i] { setLevel(shown); }));
        steps.push_back(emptied());
        steps.push_back(act::delay(0.3));
    }
    if (steps.empty()) return act::delay(0);
    return act::sequence(std::move(steps));
}

void HousePrizeIcon::showProgressAnimation(double percent, int levelsGained, int level) {
    startParticles();
    if (levelsGained <= 0) {
        setLevel(level);
        return run({fill(getPercent(), percent, closingSeconds(percent), true)});
    }
    const double from = getPercent();
    const double total = (100 - from) + percent;
    const double first = total > 0 ? (100 - from) / total * 0.5 : 0;
    std::vector<Action> steps{fill(from, 100, first), act::delay(0.15), stepLevels(levelsGained, level)};
    // Levels that end on an empty bar have no closing fill to put the head out.
    steps.push_back(percent > 0 ? fill(0, percent, closingSeconds(percent), true) : headOut());
    run(std::move(steps));
}

void HousePrizeIcon::showGoalDown(const HousePrizeControl::Data& data) {
    startParticles();
    const double shown = getPercent() > 0 ? getPercent() : 0.1;
    const double t = closingSeconds(shown);
    // Each wait counts from the start of the move it follows, as in the progress animation.
    run({stepLevels(data.levelUp.value_or(0), data.curLevel), fill(getPercent(), 0, t / 3), act::delay(0.15),
         call([this, goal = data.goal] { setGoal(goal); }), fill(0, shown, t, true), act::delay(0.15),
         fill(shown, 0, t), headOut()});
}

HousePrizeCollectDialog::HousePrizeCollectDialog(const HousePrizeControl::Data& data, Coins reward)
    : LayoutNode(kCollectLayout), data_(data), reward_(reward) {}

void HousePrizeCollectDialog::loadControls() {
    root = control("root");
    setText("label_level1", std::to_string(data_.roundLevel));
    setText("label_level2", std::to_string(data_.curLevel));
    setText("label_reward", COIN_PARSER(reward_));
    setShown("btn_close", false);
    onClick("btn_collect", [this] { collect(); });
    // The back key closes without collecting, so the automatic spins stay off; the balance still takes the reward,
    // which the server has paid.
    onBack([this] {
        quor::playMusic("game2");
        close();
    });
}

void HousePrizeCollectDialog::show() {
    addToScene();
    popIn();
}

void HousePrizeCollectDialog::collect() {
    if (std::exchange(collected_, true)) return;
    HousePrizeControl::getInstance().collectReward();
    hide();
}

void HousePrizeCollectDialog::close() {
    if (std::exchange(collected_, true)) return;
    HousePrizeControl::getInstance().dismissReward();
    hide();
}

void HousePrizeCollectDialog::hide() {
    popOut();
}

}
