#include "UI/EventUI/EventUI0.h"

#include "Controllers/Events/EventControl.h"
#include "Controllers/Events/EventControl0.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Progress/HousePrizeControl.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Edition.h"
#include "Model/Numbers.h"
#include "Model/StoreItems.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/ReelColumn.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "UI/Events/IconFaces.h"
#include "UI/Screen.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/SideRoom.h"
#include "UI/Slot/SideWidgets.h"
#include "UI/Slot/ThemeRankScreens.h"
#include "Utils/NumberText.h"
#include "Utils/Packs.h"
#include "dataconfig/Economy.h"

#include <array>
#include <cmath>

namespace casino {
namespace {

constexpr std::string_view kFolder = "event/event0/";
constexpr const char* kNewMarkers[] = {"event/event0/newdialog/newversion_v3.png",
                                       "event/event0/newdialog/newversion.png"};
constexpr double kMaskIn = 0.25;
constexpr double kMaskOut = 1.0 / 6;
constexpr double kPauseAfterFlight = 0.3;
constexpr double kExpClose = 2;
constexpr double kExpLevelUp = 2.2;
constexpr double kMinutesScale = 0.85;
constexpr double kIconScale = 0.8;
constexpr Vec2 kIconAt{-26, -30};
constexpr Vec2 kPanelAt{723, 95};
constexpr int kPanelZ = 2;
/// The painted rim beyond the last reel, and the margin kept to the screen's edge.
constexpr double kReelRim = 3, kEdgeMargin = 2;
/// Below this the pool's figure could no longer be read.
constexpr double kSmallestPanelScale = 0.6;
/// The sizes at which the box may stand away from its spot, down to that one.
constexpr std::array kElsewhereScales{1.0, 0.9, 0.8, 0.7, kSmallestPanelScale};
/// The room kept between the box's top and the foot of the cup's ball above it.
constexpr double kCupGap = 3;
constexpr int kDiamondStatus = 4;

double leftOf(const Value& record) {
    return std::max(EventControl::leftTimeOf(record).value_or(0), 0.0);
}

std::string minutesText(double left) {
    return std::to_string((std::int64_t{wholeSeconds(std::ceil(left))} + 59) / 60);
}

/// Hides the sibling of the shown child: "0" stays for a coin pool, "1" for experience.
void showPoolKind(const Node& parent, int type, int first) {
    if (const Ref<Node> other = parent.findDescendant(std::to_string(first + 1 - type))) other->setVisible(false);
}

}

// Dialog

bool EventDialog0::hasNewArt() {
    return std::ranges::any_of(kNewMarkers, [](const char* marker) { return files().exists(marker); });
}

bool EventDialog0::canShow() {
    return hasLayout(fmt::format("{}{}/1", kFolder, hasNewArt() ? "newdialog" : "dialog"));
}

int EventDialog0::newLayoutOf(int kind, int status) {
    switch (kind) {
    case kStartCoins: return status == 3 ? 1 : 0;
    case kStartExp: return status == 4 ? 3 : status == 5 ? 4 : 1;
    case kCollectCoins: return 2;
    default: return 5;
    }
}

bool EventDialog0::hasOffer(int status) {
    return status == 1 || status == 2 || status == kDiamondStatus;
}

int EventDialog0::offerRow(int level, int vip, int status) {
    struct Rows {
        int first, second, diamond;
    };
    constexpr int kLowLevel = 30;
    constexpr int kLowVip = 3;
    static const List<Rows> kByVip{{6, 4, 6}, {6, 3, 5}, {5, 3, 5}, {5, 2, 4}, {4, 1, 3}};
    if (!hasOffer(status)) return kDefaultOfferRow;
    Rows rows{6, 6, 6};
    if (level <= kLowLevel && vip < kLowVip)
        rows = {6, 5, 6};
    else if (kByVip.has(vip))
        rows = kByVip[vip];
    return status == 1 ? rows.first : status == 2 ? rows.second : rows.diamond;
}

namespace {

std::string dialogLayout(const Value& record, int kind) {
    const bool newStyle = record["event_status"] && EventDialog0::hasNewArt();
    if (!newStyle) return fmt::format("{}dialog/{}", kFolder, kind);
    return fmt::format("{}newdialog/{}", kFolder, EventDialog0::newLayoutOf(kind, record["event_status"].asInt()));
}

}

EventDialog0::EventDialog0(EventControl0& control, Value record, int kind, Callback<> next)
    : LayoutNode(dialogLayout(record, kind)), control_(control), record_(std::move(record)), kind_(kind),
      status_(record_["event_status"].asInt()), session_(User::getInstance().session) {
    event = std::move(next);
    if (record_["event_status"] && !files().exists(kNewMarkers[0]))
        quor::downloadZip("event/event0",
                          edition().has(EditionFlag::BlueArt) ? "res/event0dialogBlue" : "res/event0dialog");
}

bool EventDialog0::isNewStyle() const {
    return record_["event_status"] && hasNewArt();
}

void EventDialog0::loadControls() {
    setName(fmt::format("EventDialog0_{}", kind_));
    root = control("tuo");
    if (isNewStyle()) loadOffer();
    loadData();
    initEvents();
}

void EventDialog0::loadOffer() {
    const std::string picture = fmt::format("{}newdialog/3.png", kFolder);
    // Only the offers' art has the badges.
    const char* badge = status_ == 1 ? "7" : status_ == 2 ? "1" : nullptr;
    if (badge)
        if (const Ref<Sprite> sprite = root->findChild<Sprite>(badge)) sprite->setPicture(picture);
    if (isCollect() || !hasOffer(status_)) return;
    const User& user = User::getInstance();
    const StoreItem pack = quor::getStoreItems()[offerRow(user.level, user.vip_level, status_)];
    const Ref<Node> button = control("Button_1");
    button->descendant<Label>("money")->setText("$" + pack.price.text());
    button->descendant<Label>("coins")->setText(FONTS::formatFull(pack.coins));
}

void EventDialog0::loadData() {
    control<Label>("pool")->setText(FONTS::formatFull(record_["pool"].asInt64()));
    const Ref<Label> time = findControl<Label>("time");
    if (!time || !record_["left_time"]) return;
    const double left = leftOf(record_);
    if (!isNewStyle()) {
        time->setText(minutesText(left));
        time->setScale(kMinutesScale);
        return;
    }
    secondsLeft_ = wholeSeconds(left);
    time->setText(quor::leftTimeText(secondsLeft_));
    run(act::forever(act::sequence(act::delay(1), call([this] { tickTime(); }))));
}

void EventDialog0::tickTime() {
    if (isHiding) return;
    if (secondsLeft_ > 1) {
        control<Label>("time")->setText(quor::leftTimeText(--secondsLeft_));
        return;
    }
    stopAllActions();
    hide();
    if (record_["pool"].asInt64() == 0) control_.handleEventStop(record_);
}

void EventDialog0::initEvents() {
    const Ref<Node> close = findControl("Button_2");
    if (isCollect()) {
        if (close) close->setVisible(false);
        quor::addKeyboardEvent(*this, call([this] { act(); }), {.once = false});
    } else {
        const auto shut = [this] {
            quor::playClickSound();
            hide();
        };
        if (close) onRelease("Button_2", shut);
        onBack(shut);
    }
    pulse_.wire(
        *this, *control<Control>("Button_1"), [this] { return acted_ || isHiding; }, [this] { act(); });
}

void EventDialog0::show() {
    addToScene();
    showMask(kMaskIn, kMaskOpacity);
    runTimeLine(0, 15);
    pulse_.startAfterOpening(*this);
}

void EventDialog0::act() {
    if (isHiding || std::exchange(acted_, true)) return;
    control<Control>("Button_1")->setTouchEnabled(false);
    pulse_.stop();
    if (kind_ == kCollectCoins) return collectCoins();
    if (kind_ == kCollectExp) return collectExp();
    if (isNewStyle() && hasOffer(status_)) return buyOffer();
    hide();
}

Vec2 EventDialog0::flightStart() const {
    const Ref<Node> button = control("Button_1");
    const Vec2 shift = isNewStyle() ? Vec2{10, 0} : Vec2{10, 70};
    return button->parent()->toWorld(button->position() + shift);
}

void EventDialog0::collectCoins() {
    const double flight = quor::flyCoinsFrom(flightStart(), quor::scene(), record_["pool"].asInt64());
    after(flight + kPauseAfterFlight, [this] { hide(); });
}

void EventDialog0::collectExp() {
    User::getInstance().addExp(record_["pool"].asDouble(), ExpFlight{.from = {flightStart()}, .parent = quor::scene()});
    after(kExpClose, [this] { hide(); });
    // The level-up comes after the dialog has gone, so its wait belongs to the controller, and touches nothing of ours.
    EventControl0& control = control_;
    TimerCallFunc::getInstance().addCallFunc(control.call([&control] { control.showLevelup(); }), kExpLevelUp,
                                             "static");
}

void EventDialog0::buyOffer() {
    const User& user = User::getInstance();
    const StoreItem pack = quor::getStoreItems()[offerRow(user.level, user.vip_level, status_)];
    const std::string prefix = status_ == kDiamondStatus ? "diamondBuy" : "bonusBuy";
    PurchaseControl::getInstance().buy({.productId = pack.item,
                                        .callback = call([this] {
                                            EventControl& events = EventControl::getInstance();
                                            if (Value stored = events.getEvent(EventControl0::kId)) {
                                                stored.set("event_status", stored["event_status"].asInt() + 1);
                                                events.setEvent(stored, stored["startTime"].asDouble());
                                            }
                                            hide();
                                        }),
                                        .prefix = prefix,
                                        .buyTag = std::string(TAG_EVENT0_BUY) + prefix});
}

void EventDialog0::hide() {
    if (!beginHiding()) return;
    runTimeLine(50, 60);
    hideMask(kMaskOut);
    after(kMaskOut, [this] { LayoutNode::hide(); });
}

void EventDialog0::onExit() {
    // A scene that changes under a result dialog pays it all the same, unless a new login has brought the balance
    // that holds it already.
    if (std::exchange(closed_, true)) return;
    const bool sameLogin = session_ == User::getInstance().session;
    if (kind_ == kCollectCoins && !acted_ && sameLogin) User::getInstance().addCoins(record_["pool"].asInt64());
    if (kind_ == kCollectExp && !acted_ && sameLogin) User::getInstance().addExp(record_["pool"].asDouble());
    event.take()();
}

// Exit dialog

namespace {

struct ExitInstance : Singleton<ExitInstance> {
    Ref<EventExitDialog0> dialog;
    /// Keeps the dialog until its scene does.
    Owned<EventExitDialog0> unshown;
};

}

EventExitDialog0::EventExitDialog0() : LayoutNode("event/event0/exit/MainScene") {}

EventExitDialog0& EventExitDialog0::getInstance() {
    ExitInstance& instance = ExitInstance::getInstance();
    if (!instance.dialog) {
        instance.unshown = create<EventExitDialog0>();
        instance.dialog = instance.unshown;
    }
    return *instance.dialog;
}

void EventExitDialog0::destroy() {
    ExitInstance::getInstance().dialog.reset();
    ExitInstance::getInstance().unshown.reset();
}

void EventExitDialog0::loadControls() {
    setName("EventExitDialog0");
    root = control("tuo");
    const auto shut = [this] {
        quor::playClickSound();
        hide();
    };
    onRelease("Button_2", shut);
    onBack(shut);
    onRelease("Button_1", [] { LoginControl::getInstance().exitGame(); });
}

void EventExitDialog0::onBackSpace(const Value& record) {
    if (status_ == Status::Created) {
        record_ = record;
        return show();
    }
    if (status_ == Status::Open) hide();
}

void EventExitDialog0::loadData() {
    const Ref<Label> time = control<Label>("time");
    time->setText(minutesText(leftOf(record_)));
    time->setScale(kMinutesScale);
    control<Label>("pool")->setText(FONTS::formatFull(record_["pool"].asInt64()));
    const int type = record_["type"].asInt();
    showPoolKind(*root, type, 0);
    showPoolKind(*root, type, 46);
}

void EventExitDialog0::show() {
    status_ = Status::Opening;
    loadData();
    setVisible(false);
    addToScene(kFrontZ);
    ExitInstance::getInstance().unshown.reset();
    after(0.1, [this] {
        setVisible(true);
        showMask(1.0 / 3, kMaskOpacity);
        runTimeLine(0, 20);
        after(1.0 / 3, [this] { status_ = Status::Open; });
    });
}

void EventExitDialog0::hide() {
    if (!beginHiding()) return;
    runTimeLine(40, 50);
    hideMask(kMaskOut);
    after(0.5, [this] {
        ExitInstance::getInstance().dialog.reset();
        removeFromParent();
    });
}

// Panel

EventThemePanel0::EventThemePanel0(EventControl0& control, Value record)
    : LayoutNode("event/event0/panel/MainScene"), control_(control), record_(std::move(record)) {}

void EventThemePanel0::loadControls() {
    setName("EventThemePanel0");
    showPoolKind(*node, record_["type"].asInt(), 0);
    refreshPool(record_["pool"].asInt64());
    checkEnd();
    run(act::forever(act::sequence(act::delay(1), call([this] { checkEnd(); }))));
    quor::addClickEvent(control("13"), call([this] {
                            quor::playClickSound();
                            control_.showEventStart(record_, {}, true);
                        }),
                        {.passThrough = true});
}

void EventThemePanel0::show(Theme& machine) {
    setZOrder(kPanelZ);
    setPosition(kPanelAt.x, kPanelAt.y + Footer::eventPanel0OffsetY().value_or(0));
    // A machine just entered builds its reels after this.
    after(0, [this, machine = Ref<Theme>(&machine)] {
        if (!machine) return;
        keepClear(*machine);
        // A box that comes once the widgets stand, as an event that a level gained opens: they find their room
        // around it.
        if (machine->sidesStand()) lookAgainAtSideWidgets(*machine);
    });
}

void EventThemePanel0::keepClear(Theme& machine) {
    // It looks again from its own spot, so that a box that gave way to a passing wild grows back once that has gone.
    if (!spot_) spot_ = Spot{node->position(), node->scale()};
    node->setPosition(spot_->position);
    node->setScale(spot_->scale);
    elsewhere_ = false;
    keepBesideReels(machine);
    if (!elsewhere_) keepOffHousePrize(machine);
    // Away from its spot it found its room around the ball already.
    if (!elsewhere_) keepBelowCup(machine);
}

namespace {

/// How far right what the machine lays over its last reel reaches, as a wild held on a cell drawn larger than it is,
/// within the height of `band`: the reels' own edge where nothing reaches past it. What the cells' animations have
/// shown past the reels is kept from the reels' edge on, as a glow that comes back with a win.
double heldReach(const Theme& machine, const Node& own, const Rect& band, double reelsRight) {
    const auto inBand = [&](const Rect& box) { return box.y < band.top() && box.top() > band.y; };
    std::vector<Rect> drawings;
    collectMachineDrawings(machine, machine, own, drawings);
    double reach = reelsRight;
    for (const Rect& box : drawings)
        if (box.x + box.width / 2 < reelsRight && box.right() > reach && inBand(box)) reach = box.right();
    std::vector<Rect> shown;
    addAnimationReach(machine, machine, shown);
    const double edge = std::max(reelsRight, machine.spinLayer->toWorld({machine.getWidth(), 0}).x) + kReelRim;
    for (const Rect& box : shown)
        if (box.x <= edge && box.right() > reach && inBand(box)) reach = box.right();
    return reach;
}

}

// Its place lies just inside the last reel of the widest machines. On a phone, where that reel reaches under the box,
// the box stands right of it at the size that room allows, its foot where it was; where what the machine lays over
// that reel leaves too little room for the figure to read, the box stands elsewhere. A tablet's side bar takes it.
void EventThemePanel0::keepBesideReels(Theme& machine) {
    if (machine.usePadBar || !machine.spinLayer || machine.spinLayer->spins.size() < machine.col) return;
    const Ref<ReelCell> corner = machine.retCell({machine.col, 1});
    if (!corner) return;
    const Ref<Node> face = control("13");
    const Rect box = face->worldBox();
    const double reelsRight = heldReach(machine, *this, box, corner->toWorld({machine.getColWidth() / 2, 0}).x);
    if (box.x >= reelsRight) return;
    const double left = reelsRight + kReelRim, edge = machine.toWorld({quor::resSize.width, 0}).x - kEdgeMargin;
    const double scale = std::min(1.0, (edge - left) / box.width);
    if (scale < kSmallestPanelScale) {
        elsewhere_ = keepPoolBoxElsewhere(machine, *this, *node, *face, kElsewhereScales, figureShare());
        return;
    }
    node->setScale(scale);
    const Rect shrunk = face->worldBox();
    node->setPosition(node->position() + toLocal({left, box.y}) - toLocal(shrunk.origin()));
}

// The house prize finds its room before the box: a box that grows back at its spot once a held wild has gone, under a
// prize that came to stand above it meanwhile, stands elsewhere around it. A tablet's side bar takes it.
void EventThemePanel0::keepOffHousePrize(Theme& machine) {
    if (machine.usePadBar || !machine.spinLayer) return;
    const std::optional<Rect> prize = HousePrizeControl::getInstance().iconBox();
    if (!prize || !side::inset(drawnBox(*this), side::kTouch).intersects(*prize)) return;
    elsewhere_ = keepPoolBoxElsewhere(machine, *this, *node, *control("13"), kElsewhereScales, figureShare());
}

// How much of the face, from its left, the pool's figure and its suffix take.
double EventThemePanel0::figureShare() const {
    const Rect face = control("13")->worldBox();
    double right = face.x;
    for (const std::string_view part : {"pool", "unit"})
        if (const Ref<Node> shown = control(part); shown->isVisible())
            right = std::max(right, shown->worldBox().right());
    return face.width > 0 ? std::min(1.0, (right + kReelRim - face.x) / face.width) : 1;
}

namespace {

/// The lowest point that a node's shown pictures reach, lights aside; the node itself may be a screen-sized holder.
std::optional<double> lowestDrawn(const Node& node) {
    std::optional<double> lowest;
    for (const Ref<Node>& child : node.children()) {
        if (!child->isVisible() || child->blend() == Blend::Additive) continue;
        if (child->width() > 0 && child->height() > 0)
            lowest = std::min(lowest.value_or(child->worldBox().y), child->worldBox().y);
        if (const std::optional<double> below = lowestDrawn(*child)) lowest = std::min(lowest.value_or(*below), *below);
    }
    return lowest;
}

}

// A machine may set the cup's ball lower than its place, down into the box's top: the box then shrinks to the room
// below the ball, its foot and its left edge where they were.
void EventThemePanel0::keepBelowCup(const Theme& machine) {
    if (machine.usePadBar || !isVisible()) return;
    std::optional<double> cupFoot;
    for (const Ref<Node>& child : machine.children())
        if (dynamic_cast<const ThemeRankIcon*>(child.get()) && child->isVisible()) cupFoot = lowestDrawn(*child);
    const Ref<Node> face = control("13");
    const Rect box = face->worldBox();
    if (!cupFoot || box.top() + kCupGap <= *cupFoot) return;
    const double scale = node->scale() * (*cupFoot - kCupGap - box.y) / box.height;
    if (scale < kSmallestPanelScale) return;
    node->setScale(scale);
    const Rect shrunk = face->worldBox();
    node->setPosition(node->position() + toLocal(box.origin()) - toLocal(shrunk.origin()));
}

void EventThemePanel0::refreshPool(Coins pool) {
    const FONTS::ShortNumber shown = FONTS::format2(pool);
    control<Label>("pool")->setText(shown.digits);
    const auto unit = control<Sprite>("unit");
    unit->setVisible(!shown.suffix.empty());
    if (!shown.suffix.empty()) unit->setPicture(fmt::format("{}panel/{}.png", kFolder, shown.suffix));
    // Away from its spot, as at the screen's edge, a longer figure may need another place to show whole.
    if (elsewhere_)
        if (const Ref<Theme> machine = parent().as<Theme>()) keepClear(*machine);
}

void EventThemePanel0::checkEnd() {
    // A pool that holds something waits for the server's stop.
    if (EventControl::leftTimeOf(record_).value_or(0) <= 1 && record_["pool"].asInt64() == 0)
        control_.handleEventStop(record_);
}

void EventThemePanel0::hide() {
    if (isInScene()) removeFromParent();
}

// Lobby icon

EventLobbyIcon0::EventLobbyIcon0(EventControl0& control, Value record)
    : LayoutNode(fmt::format("{}icon/{}", kFolder, record["type"].asInt())), control_(control),
      record_(std::move(record)) {}

void EventLobbyIcon0::loadControls() {
    setName("EventIcon0");
    root = control("tuo");
    for (const char* face : {"1", "2"})
        control(face)->setCascadeOpacity(true);
    control("2")->setOpacity(0);
    refreshTime();
    run(act::forever(act::sequence(act::delay(1), call([this] { refreshTime(); }))));
    setSelfTouchEnable(true);
}

void EventLobbyIcon0::show() {
    node->setScale(kIconScale);
    setPosition(kIconAt.x, kIconAt.y);
}

void EventLobbyIcon0::setSelfTouchEnable(bool on) {
    if (!on) {
        if (!std::exchange(listening_, false)) return;
        quor::removeClickEvent(*this);
        for (const char* face : {"1", "2"})
            quor::removeClickEvent(control(face));
        return;
    }
    if (std::exchange(listening_, true)) return;
    quor::addClickEvent(control("1"), call([this] {
                            quor::playClickSound();
                            control_.showEventStart(record_, {}, true);
                        }),
                        {.passThrough = true});
}

void EventLobbyIcon0::refreshTime() {
    if (isHiding) return;
    const double left = EventControl::leftTimeOf(record_).value_or(0);
    control("2")->child<Label>("time")->setText(quor::leftTimeText(left));
    keepHolderTextsReadable(*this);
    if (left <= 0) return hide();
    if (++ticks_ % kIconTurnEvery == 0) turnIconFace(*this, shownFace_);
}

void EventLobbyIcon0::hide() {
    if (!beginHiding()) return;
    if (isInScene())
        control_.removeLobbyIcon();
    else
        removeFromParent();
}

}
