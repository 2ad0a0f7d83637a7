#include "Model/Theme/PadBar.h"

#include "Controllers/Slot/ThemeRankControl.h"
#include "Edition.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "UI/Slot/SideWidgets.h"
#include "UI/Slot/ThemeRankScreens.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/widgets/Button.h"

#include <algorithm>

namespace casino {

namespace {

constexpr std::string_view kPackVersion = "2018-06-21";
constexpr double kSlideDistance = 90, kSlideTime = 0.35;
constexpr double kIconScale = 0.8;
/// Between what two stacked icons draw.
constexpr double kIconGap = 4;

bool willNotCome(PadBarItem slot) {
    switch (slot) {
    case PadBarItem::AdsBox: return edition().GAME_ID != 2;
    case PadBarItem::RankIcon: {
        auto& ranking = ThemeRankControl::getInstance();
        return !ranking.isOpen() || !ranking.isOpenInLevel();
    }
    case PadBarItem::HappyHourIcon: {
        User& user = User::getInstance();
        return !user.tryTriggerHappyHour(user.firstLogin);
    }
    default: return false;
    }
}

/// Where an icon stands, measured down from the next free height, and how much of the bar it uses up.
struct Berth {
    double x, drop, height;
};

Berth berthOf(PadBarItem slot) {
    switch (slot) {
    case PadBarItem::Star: return {51, 0, 70};
    case PadBarItem::AdsBox: return {-50, 155, 95};
    case PadBarItem::RankIcon: return {-65, 175, 100};
    case PadBarItem::HappyHourIcon: return {-60, 153, 80};
    default: return {-60, 160, 80};
    }
}

/// The box round the visible pictures and texts under the node, in the bar's units. Faded ones count: an icon may
/// fade in as it enters.
std::optional<Rect> drawnBox(const Node& node, const Node& bar) {
    std::optional<Rect> box;
    const auto unite = [&](const Rect& more) {
        if (!box) return void(box = more);
        const double x = std::min(box->x, more.x), y = std::min(box->y, more.y);
        box = Rect{x, y, std::max(box->right(), more.right()) - x, std::max(box->top(), more.top()) - y};
    };
    if (dynamic_cast<const Sprite*>(&node) || dynamic_cast<const Label*>(&node)) {
        const Rect world = node.worldBox();
        const Vec2 from = bar.toLocal(world.origin()), to = bar.toLocal({world.right(), world.top()});
        unite({std::min(from.x, to.x), std::min(from.y, to.y), std::abs(to.x - from.x), std::abs(to.y - from.y)});
    }
    for (const Ref<Node>& child : node.children())
        if (child->isVisible())
            if (const std::optional<Rect> inner = drawnBox(*child, bar)) unite(*inner);
    return box;
}

bool meet(const Rect& a, const Rect& b) {
    return a.x < b.right() + kIconGap && b.x < a.right() + kIconGap && a.y < b.top() + kIconGap &&
           b.y < a.top() + kIconGap;
}

}

bool PadBar::checkPack() {
    if (quor::getResVerion("padBar") == kPackVersion) return true;
    quor::downloadZip("padBar", "res/padBar");
    return false;
}

PadBar::PadBar(Theme& theme) : Sprite("padBar/di.png"), theme_(theme) {}

void PadBar::init() {
    setName("padBar");
    setAnchor(anchors::right);
    keepNaturalSize();
    setStepping(true);
    // By then the house prize may have shifted the machine.
    after(1, [this] {
        const double shift = theme_->x() / theme_->scaleX();
        setX(x() - shift);
        if (shownX_) *shownX_ -= shift;
        followsShift_ = true;
        // The cup's ball may have found its room in the bar before it moved: it looks again where the bar stands now,
        // and so do the widgets that keep off the bar's icons.
        for (const Ref<Node>& item : children())
            if (item.as<ThemeRankIcon>()) keepCupBesideReels(*theme_, *item);
        if (shift != 0) keepSideWidgetsAroundMovedWidget(*theme_);
    });

    const auto addButton = [this](std::string_view name, std::string_view picture, Callback<> clicked) {
        auto button = add<Button>({.position = {-15, 98}, .z = -1, .name = name}, fmt::format("padBar/{}.png", picture),
                                  fmt::format("padBar/{}_.png", picture));
        quor::addBtnClickEvent(button, clicked);
        return button;
    };
    btn_show = addButton("btn_show", "bt_left", call([this] { show(); }));
    btn_hide = addButton("btn_hide", "bt_right", call([this] { hide(); }));
    btn_show->setVisible(false);
}

void PadBar::keepNaturalSize() {
    const Vec2 centre = quor::winSize().center();
    const double shift = followsShift_ ? theme_->x() : 0;
    // A bar that is away stays as far from its shown place on the screen as it was; its scale undid the machine's.
    const double awayOnScreen = (x() - shownX()) / scaleX();
    // Level with the screen's middle whatever the machine's scale, so that its stars stand below the header on
    // every machine.
    setPosition(centre.x + (centre.x - shift) / theme_->scaleX(), theme_->toLocal(centre).y);
    setScale(1 / theme_->scaleX(), 1 / theme_->scaleY());
    if (shownX_) {
        shownX_ = x();
        setX(x() + awayOnScreen * scaleX());
    }
    undone_ = {theme_->scaleX(), theme_->scaleY()};
    onScreen_ = theme_->toWorld(position());
    if (shownX_) shownOnScreen_ = theme_->toWorld({*shownX_, y()});
}

void PadBar::onStep(double) {
    if (!theme_) return;
    const Vec2 scale{theme_->scaleX(), theme_->scaleY()};
    if (scale.x != undone_.x || scale.y != undone_.y) {
        // The machine narrows or widens as a panel slides in beside it: the bar keeps its size and its place on the
        // screen, shown or away, and its icons with it. A slide goes on to where it was headed.
        setScale(1 / scale.x, 1 / scale.y);
        if (!slide_.isRunning()) setPosition(theme_->toLocal(onScreen_));
        if (shownX_) shownX_ = theme_->toLocal(shownOnScreen_).x;
        undone_ = scale;
    }
    onScreen_ = theme_->toWorld(position());
    if (shownX_) shownOnScreen_ = theme_->toWorld({*shownX_, y()});
}

void PadBar::keepClear(NodeArg panel) {
    clearOf_.push(Ref<Node>(&*panel));
    if (refits_) theme_->fitToTablet();
}

double PadBar::width() const {
    return size().width;
}

void PadBar::show() {
    slide(true);
}

void PadBar::hide() {
    theme_->hidePadBarOnSpin = false;
    slide(false);
}

void PadBar::slide(bool in) {
    if (slide_.isRunning() || isShowing_ == in) return;
    btn_show->setVisible(!in);
    btn_hide->setVisible(in);
    setOpacity(255);
    const double distance = kSlideDistance / theme_->scaleX();
    // Its shown place on the screen is kept from now on: a machine that narrows on the way must not move it.
    if (!shownX_) {
        shownX_ = x();
        shownOnScreen_ = theme_->toWorld(position());
    }
    slide_ = run(act::sequence(act::moveBy(kSlideTime, {in ? -distance : distance, 0}), call([this, in] {
                                   isShowing_ = in;
                                   if (!in) setOpacity(0);
                                   // Where the machine's scale changed on the way, it lands at its shown place.
                                   if (in && shownX_) setX(*shownX_);
                                   if (in) shownX_.reset();
                               })));
}

void PadBar::take(NodeArg icon, PadBarItem slot) {
    const auto slotAbove = static_cast<PadBarItem>(static_cast<int>(slot) - 1);
    const bool hasFixedPlace = slot == PadBarItem::Star || slot == PadBarItem::EventIcon;
    if (hasFixedPlace || addPdList[slot].added || addPdList[slotAbove].added)
        placeIcon(*icon, slot);
    else
        addPdList[slot].waiting = Owned<Node>(&*icon);
    fillSlots();
}

void PadBar::giveUp(PadBarItem slot) {
    addPdList[slot].added = true;
}

void PadBar::fillSlots() {
    for (PadBarItem slot :
         {PadBarItem::AdsBox, PadBarItem::RankIcon, PadBarItem::HappyHourIcon, PadBarItem::Event24Hour}) {
        Slot& state = addPdList[slot];
        if (const Owned<Node> icon = std::move(state.waiting))
            placeIcon(*icon, slot);
        else if (!state.added && !willNotCome(slot))
            return;
        state.added = true;
    }
}

void PadBar::placeIcon(Node& icon, PadBarItem slot) {
    addChild(icon);
    icon.setVisible(true);
    icon.setScale(kIconScale);
    addPdList[slot].added = true;
    if (slot == PadBarItem::EventIcon) return icon.setPosition(-55, -45);
    const Berth berth = berthOf(slot);
    icon.setPosition(berth.x, padCurPosY - berth.drop);
    // The slots' steps were measured on other art: an icon drawn taller, such as the rank ball with its bar, would
    // reach into the next one.
    padCurPosY -= berth.height + clearOfStack(icon);
    stacked_.push(Ref<Node>(&icon));
    if (theme_->isInScene()) showOnceRoomIsMade(icon);
}

void PadBar::showOnceRoomIsMade(Node& icon) {
    // Its art is measured from the next frame, as a ball fades in from nothing: until then it waits hidden, and then
    // the widgets that keep off the bar's icons look again around it.
    icon.setVisible(false);
    waitingToShow_.emplace_back(&icon);
    after(0, [this, item = Ref<Node>(&icon)] {
        std::erase_if(waitingToShow_, [&](const Ref<Node>& waiting) { return !waiting || waiting == item; });
        if (!item || item->parent().get() != this) return;
        item->setVisible(true);
        if (item.as<ThemeRankIcon>()) keepCupBesideReels(*theme_, *item);
        keepSideWidgetsAroundMovedWidget(*theme_);
    });
}

double PadBar::clearOfStack(Node& icon) const {
    double moved = 0;
    // Each step clears one icon above; a step may land on another.
    for (int step = 0; step <= stacked_.size(); ++step) {
        const std::optional<Rect> box = drawnBox(icon, *this);
        if (!box) return moved;
        double down = 0;
        for (const Ref<Node>& other : stacked_) {
            const bool shows = other && (other->isVisible() || std::ranges::count(waitingToShow_, other) > 0);
            if (!other || other.get() == &icon || other->parent() != this || !shows) continue;
            const std::optional<Rect> taken = drawnBox(*other, *this);
            if (taken && meet(*box, *taken)) down = std::max(down, box->top() + kIconGap - taken->y);
        }
        if (down <= 0) return moved;
        icon.setY(icon.y() - down);
        moved += down;
    }
    return moved;
}

}
