#include "UI/Progress/DailyMissionIcon.h"

#include "Controllers/Progress/HousePrizeControl.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Progress/DailyMissionArt.h"
#include "UI/Quests/BlastThemeNode.h"
#include "UI/Screen.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/PlayScene.h"
#include "UI/Slot/SideRoom.h"
#include "UI/Slot/SideWidgets.h"
#include "engine/Clipping.h"
#include "engine/layout/Clip.h"
#include "engine/particles/Particles.h"
#include "shell/Preferences.h"

#include <algorithm>
#include <array>
#include <functional>

namespace casino {
namespace {

using Status = DailyMissionControl::MissionStatus;

constexpr std::string_view kLayout = "dailymission/footer/Node";
constexpr std::string_view kFirstShowKey = "theme_mission";
constexpr std::string_view kFirstCompleteKey = "first_complete_mission";
constexpr double kFillHeight = 83;
constexpr double kFillTime = 0.3;
constexpr int kSingleSpinWins = 9;
enum ActionTag { kCountDownTag = 81 };
/// The icon sits in the footer's corner, so its hints point down at it from beside the machine's frame, clear of the
/// bet and left of the first reel.
constexpr Vec2 kHintPlace{27, 95};
/// The size the art shows a hint at.
constexpr double kHintScale = 0.5;
/// What the header covers of the screen's top, and the room kept above the house prize.
constexpr double kHeaderHeight = 44, kHintGap = 2;
/// How far a hint may touch what it keeps off, as the side check allows.
constexpr double kTouch = 2;
/// A hint left out for want of room looks for it again this often, not every frame: it may wait the whole visit, and
/// the search walks the machine's panels.
constexpr double kRoomSearchSeconds = 0.25;

void unite(std::optional<Rect>& box, const Rect& part) {
    if (!box) {
        box = part;
        return;
    }
    const double left = std::min(box->x, part.x), bottom = std::min(box->y, part.y);
    box = Rect{left, bottom, std::max(box->right(), part.right()) - left, std::max(box->top(), part.top()) - bottom};
}

/// What a node draws that stays: the union of its visible parts that have a size. A light, which adds to what is
/// under it, hides nothing, and an animation passes, as the glow that the blast node plays below itself does.
void addDrawn(const Node& node, std::optional<Rect>& box) {
    for (const Ref<Node>& child : node.children()) {
        if (!child->isVisible() || child->opacity() == 0 || child->blend() == Blend::Additive ||
            dynamic_cast<const Clip*>(child.get()))
            continue;
        if (child->width() > 0 && child->height() > 0) unite(box, child->worldBox());
        addDrawn(*child, box);
    }
}

/// The blast node stands in the footer beside the icon, in the column above it.
std::optional<Rect> blastNodeBox(const Node& icon) {
    const Ref<Node> footer = icon.parent();
    if (!footer) return std::nullopt;
    for (const Ref<Node>& child : footer->children())
        if (child->isVisible() && dynamic_cast<const BlastThemeNode*>(child.get())) {
            std::optional<Rect> box;
            addDrawn(*child, box);
            return box;
        }
    return std::nullopt;
}

/// The machine whose footer holds the icon.
Theme* machineOf(const Node& icon) {
    const Ref<PlayScene> play = Scene::current().as<PlayScene>();
    if (!play || !play->ctl || !play->ctl->theme || !play->ctl->footer) return nullptr;
    return icon.isDescendantOf(*play->ctl->footer) ? play->ctl->theme.get() : nullptr;
}

/// The house prize and the blast node stand in the column above the icon: a hint goes under one where a taller
/// screen leaves the room above the icon, so that it still points at the icon, and else on top of it rather than over
/// it, where the column has the room. The prize may come, or move, after the hint, as a machine's entry places it.
/// The prize's open page, which the player opened or is shown to read, is kept off too, but from the hint's own
/// spot rather than by lifting over it: the short tip gives way, and waits while the page leaves it no room.
/// True where the hint shows.
bool placeHintClearOf(Node& icon, Node& shown, const std::optional<Rect>& prize, const std::optional<Rect>& page) {
    std::vector<Rect> above;
    if (prize) above.push_back(*prize);
    if (const std::optional<Rect> blast = blastNodeBox(icon)) above.push_back(*blast);
    // The lower first, so that a hint lifted over it meets the one above it next.
    std::ranges::sort(above, {}, &Rect::y);
    std::vector<Rect> keptOff = above;
    if (page) keptOff.push_back(*page);
    // From its own place each time, so that it comes back once what it met has gone.
    shown.setPosition(kHintPlace);
    shown.setScale(kHintScale);
    const Ref<Node> gift = icon.descendant("liwuhe");
    for (const Rect& other : above) {
        const Rect box = shown.worldBox();
        if (!box.intersects(other)) continue;
        const auto moveBy = [&](double rise) {
            shown.setY(shown.y() + icon.toLocal({0, box.y + rise}).y - icon.toLocal({0, box.y}).y);
        };
        // Its tail may reach down to the top of the icon's gift box, whichever of its looks shows.
        const double drop = other.y - kHintGap - box.top();
        if (gift && box.y + drop >= gift->worldBox().top()) {
            moveBy(drop);
            continue;
        }
        // Lifted over it, its tail, which may reach a little below its box, keeps off it too.
        const double lift = other.top() + kHintGap - side::unite(box, drawnBox(shown)).y;
        if (box.top() + lift <= quor::winSize().height - kHeaderHeight) moveBy(lift);
    }
    // Where that leaves it over the machine's own panels or reels, it looks for room in the column; it may sink no
    // lower than the top of the icon's gift box, so as to point at the icon without hiding it. Where the column
    // leaves it none and it would cover the machine, the prize or the blast node, it is left out until room comes:
    // the icon's own "CLAIM" or count still tells the news.
    double lowest = shown.worldBox().y;
    if (gift) lowest = std::min(lowest, gift->worldBox().top());
    if (Theme* machine = machineOf(icon)) {
        const auto meetsAbove = [&] {
            const Rect box = shown.worldBox();
            const Rect inner{box.x + kTouch, box.y + kTouch, box.width - 2 * kTouch, box.height - 2 * kTouch};
            return std::ranges::any_of(keptOff, [&](const Rect& other) { return inner.intersects(other); });
        };
        shown.setVisible(keepMissionHintBesideReels(*machine, shown, keptOff, lowest) ||
                         (!missionHintCoversTheMachine(*machine, shown) && !meetsAbove()));
    }
    return shown.isVisible();
}

/// The hint keeps off all that the prize draws, its button below the face and its open page too: it moves after the
/// prize, so it is the one that gives way, smaller or left out, never over the prize.
void placeHintClearOfThePrize(Node& icon, Node& shown) {
    const HousePrizeControl& prize = HousePrizeControl::getInstance();
    placeHintClearOf(icon, shown, prize.iconBox(), prize.openPageRest());
}

/// Shows a hint placed as `placeHintClearOfThePrize` says. Its time counts only while it shows: one left out for want
/// of room waits for it, and `seen` is called once it has been read.
void showHintClearOfThePrize(Node& icon, std::string_view picture, double seconds, std::function<void()> seen = {}) {
    const Ref<Node> hint = mission_art::showHint(icon, picture, kHintPlace);
    if (!hint) return;
    // Seen in the very frame it comes, before its first update: it stands clear from the start.
    placeHintClearOfThePrize(icon, *hint);
    hint->setUpdate(
        hint->call([&icon, &shown = *hint, left = seconds, waited = 0.0, seen = std::move(seen)](double dt) mutable {
            if (left <= 0) return;
            if (shown.isVisible()) left -= dt;
            if (left <= 0) {
                mission_art::fadeHint(shown);
                if (seen) seen();
                return;
            }
            // A shown hint keeps clear of what moves every frame; a left-out one only needs to notice room soon enough.
            if (!shown.isVisible()) {
                waited += dt;
                if (waited < kRoomSearchSeconds) return;
            }
            waited = 0;
            placeHintClearOfThePrize(icon, shown);
        }));
}

}

DailyMissionIcon::DailyMissionIcon() : LayoutNode(kLayout) {}

void DailyMissionIcon::loadControls() {
    // The icon stands in the footer's corner, not in the middle of a taller screen: without this, on tablets it would
    // float above the footer, away from the button that takes its taps.
    node->setY(0);
    root = node;
    rootPlace_ = node->position();
    rootScale_ = node->scaleX();
    for (const char* hint : {"tips1", "tips2", "tips3"})
        if (const auto found = findControl(hint)) found->setVisible(false);
    // The footer's button over the icon takes the taps.
    if (const auto button = findControl<Control>("Button_1")) button->setTouchEnabled(false);
    giftPlace_ = control("liwuhe")->position();
    if (const auto tap = findControl("Panel_4")) {
        tapPlace_ = tap->position();
        tapScale_ = tap->scaleX();
        tapZ_ = tap->zOrder();
    }
    const auto bar = control("LoadingBar_1");
    const auto sparks = bar->add<ClipStencil>(create<Sprite>("dailymission/footer/res/jingyan.png"));
    sparks->setPosition(bar->size().center());
    sparks->add<Particles>("dailymission/particle/particle_dibu_jindutiao.plist");
    const auto holder = control("zhao");
    mission_art::addSkeleton(*holder, "saoguang_dibu", holder->size().center(), "animation", true);
    addExitHandler(call([] {
        if (DailyMissionControl::hasInstance()) DailyMissionControl::getInstance().connectIcon({});
    }));
    DailyMissionControl::getInstance().connectIcon(*this);
}

void DailyMissionIcon::onShow() {
    if (preferences().getInt(kFirstShowKey) != 0) return;
    showHintClearOfThePrize(*this, "dailymission/footer/res/tips3.png", 5,
                            [] { preferences().setInt(kFirstShowKey, 1); });
}

void DailyMissionIcon::updateData(const DailyMissionControl::Mission& mission, bool restart) {
    switch (mission.status) {
    case Status::InProgress:
        if (mission.targetN > 0 && mission.targetX > 0) {
            spinsLeft_ = mission.targetN - mission.progressN;
            changeState(State::Counting);
            if (mission.type != kSingleSpinWins && mission.progressN == 0 && restart)
                showHintClearOfThePrize(*this, "dailymission/footer/res/tips2.png", 5);
        } else {
            changeState(State::Playing);
        }
        break;
    case Status::Finished: {
        // Said once when the mission is done, not again with every spin while it waits to be claimed.
        const bool newlyDone = state_ != State::Claim;
        changeState(State::Claim);
        if (mission.index == 1 && newlyDone) {
            showHintClearOfThePrize(*this, "dailymission/footer/res/tips1.png", 8);
            preferences().setInt(kFirstCompleteKey, preferences().getInt(kFirstCompleteKey) + 1);
        }
        break;
    }
    case Status::DayDone: changeState(State::DayDone); break;
    }
    if (mission.targetX > 0)
        setProgress(static_cast<double>(mission.progressX) / static_cast<double>(mission.targetX));
    else if (mission.targetN > 0)
        setProgress(static_cast<double>(mission.progressN) / mission.targetN);
}

void DailyMissionIcon::changeState(State state) {
    const bool newLook = state_ != state;
    const State before = state_.value_or(state);
    state_ = state;
    pauseTimeLine();
    runTimeLine(0);

    setShown("spin", state == State::Playing);
    setShown("claim", state == State::Claim);
    setShown("LoadingBar_1", state == State::Playing || state == State::Counting);
    setShown("BitmapFontLabel_1", state == State::Counting || state == State::DayDone);
    setShown("liwuhe", state == State::Playing || state == State::Counting);
    setShown("liwuhehui", state == State::DayDone);
    setShown("Panel_4", state == State::Claim);
    setShown("duihao", state == State::DayDone);

    if (before == State::Claim && state != State::Claim) node->removeChildByName("dibu_liwuhe");
    keepBarClear();
    if (state != State::DayDone) node->stopActionsByTag(kCountDownTag);

    switch (state) {
    case State::Claim:
        if (!node->findChild("dibu_liwuhe")) {
            const auto box = control("liwuhe");
            mission_art::addSkeleton(*node, "dibu_liwuhe", box->position(), "animation", true)
                ->place({.position = box->position(), .scale = 0.5, .name = "dibu_liwuhe"});
        }
        loopTimeLine(0, 60);
        keepGiftClear();
        // Each spin says the state again: the tap hint finds its room at once, and again once what the spin brought
        // is there.
        keepTapHintClear();
        node->after(0, [this] { keepTapHintClear(); });
        break;
    case State::Counting: setText("BitmapFontLabel_1", std::to_string(spinsLeft_)); break;
    case State::DayDone: startCountDown(); break;
    case State::Playing: break;
    }
    // A new look stands higher or lower over the footer, as the running bar and "TAP!" do: the widgets beside the
    // reels find their room around it.
    if (newLook)
        node->after(0, [this] {
            if (Theme* machine = machineOf(*this)) lookAgainAtSideWidgets(*machine);
        });
}

void DailyMissionIcon::keepTapHintClear() {
    const auto tap = findControl("Panel_4");
    if (!tap || state_ != State::Claim) return;
    tap->setPosition(tapPlace_);
    tap->setScale(tapScale_);
    setShown("Panel_4", true);
    Theme* machine = machineOf(*this);
    if (!machine) return;
    // It may sink over the upper half of the gift box, no lower, so that the box still shows under it.
    const Rect gift = control("liwuhe")->worldBox();
    if (!keepMissionTapBesideReels(*machine, *tap, gift.y + gift.height / 2)) {
        setShown("Panel_4", false);
        return;
    }
    // Sunk onto the box, it is read over it.
    const Ref<Node> box = node->findChild("dibu_liwuhe");
    tap->setZOrder(tap->position() != tapPlace_ && box ? box->zOrder() + 1 : tapZ_);
}

Ref<Node> DailyMissionIcon::shownTapHint() const {
    const auto tap = findControl("Panel_4");
    return tap && tap->isVisibleInTree() ? Ref<Node>(tap) : Ref<Node>();
}

void DailyMissionIcon::keepGiftClear() {
    // The box of each look, and the claim's animated box, which stands where the box does.
    const std::array<Ref<Node>, 3> looks{findControl("liwuhe"), findControl("liwuhehui"),
                                         node->findChild("dibu_liwuhe")};
    for (const Ref<Node>& look : looks)
        if (look) look->setPosition(giftPlace_);
    Theme* machine = machineOf(*this);
    if (!machine) return;
    std::optional<Rect> gift;
    for (const Ref<Node>& look : looks)
        if (look && look->isVisible() && look->opacity() > 0) {
            if (look->width() > 0 && look->height() > 0) unite(gift, look->worldBox());
            addDrawn(*look, gift);
        }
    if (!gift) return;
    const double sink = missionGiftSink(*machine, *gift);
    if (sink <= 0) return;
    for (const Ref<Node>& look : looks)
        if (look) {
            const Node& space = *look->parent();
            look->setY(giftPlace_.y - (space.toLocal({0, gift->y}).y - space.toLocal({0, gift->y - sink}).y));
        }
}

void DailyMissionIcon::keepBarClear() {
    node->setPosition(rootPlace_);
    node->setScale(rootScale_);
    Theme* machine = machineOf(*this);
    if (!machine || !node->parent() || (state_ != State::Playing && state_ != State::Counting)) return;
    // What the screen's bottom edge cuts off, as the bar's empty fill, is not seen: the icon stands on that edge.
    Rect icon = drawnBox(*node);
    const double seen = std::max(icon.y, 0.0);
    icon = {icon.x, seen, icon.width, icon.top() - seen};
    const Vec2 foot{icon.x + icon.width / 2, seen};
    const double shrink = missionIconShrink(*machine, icon, foot.y);
    if (shrink >= 1) return;
    // The foot's middle stays where it stood, over the footer's button that takes the icon's taps.
    const Vec2 footInIcon = node->toLocal(foot);
    node->setScale(rootScale_ * shrink);
    const Node& space = *node->parent();
    node->setPosition(rootPlace_ + (space.toLocal(foot) - space.toLocal(node->toWorld(footInIcon))));
}

void DailyMissionIcon::keepHintClear() {
    if (const Ref<Node> hint = node->parent() ? findChild("hint") : Ref<Node>(); hint && hint->isVisible())
        placeHintClearOfThePrize(*this, *hint);
}

void DailyMissionIcon::startCountDown() {
    if (node->hasAction(kCountDownTag)) return;
    const auto tick = [this] {
        const std::int64_t left = std::max<std::int64_t>(DailyMissionControl::getInstance().getDayMissionLeftTime(), 0);
        setText("BitmapFontLabel_1", quor::parseTime(left));
        if (left == 0) node->stopActionsByTag(kCountDownTag);
    };
    tick();
    node->run(act::forever(act::sequence(act::delay(1), call(tick))), kCountDownTag);
}

void DailyMissionIcon::setProgress(double ratio) {
    const auto fill = control("LoadingBar_1")->child("loading_sp");
    const double height = kFillHeight * std::min(ratio, 1.0) - kFillHeight / 2;
    fill->stopAllActions();
    fill->run(act::moveTo(kFillTime, {fill->x(), height}));
}

}
