/*
 * Runs a tournament's dialogs, its icon and its rank panel. The icon reads the event record twice
 * a second, turns between a badge face and a rank face, and inside a machine opens the rank panel
 * on the theme. Rank data comes to the icon's refreshData() and goes on to the panel while the
 * player is joined. The panel looks for a free spot and slides or fades to it. When the
 * participation time ends, adjustOutEvent() clears the joined mark and shuts the panel. The
 * dialogs share a base whose callback runs once.
 */
#include "UI/Events/EventScreens4.h"

#include "Controllers/Events/EventControl.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Screen.h"
#include "UI/Slot/SideWidgets.h"
#include "Utils/Nodes.h"
#include "Utils/NumberText.h"
#include "Utils/Socket.h"
#include "Utils/Stage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace casino {
namespace {

using Button = EventControl4::Button;

constexpr std::string_view kDialogFolder = "event/event4_c/dialog/";
constexpr std::string_view kIconFolder = "event/event4_c/icon/";
constexpr double kMaskIn = 0.4167;
constexpr double kPauseAfterFlight = 0.3;
constexpr int kPulseTag = 7381;
constexpr int kLastShownRank = 500;
constexpr Color kGrey{100, 100, 100};
constexpr Color kWhite{255, 255, 255};
// Counted in icon ticks: 12 ticks of 0.5 s make one turn every 6 s.
constexpr int kTurnEvery = 12;
constexpr double kTurn = 1;
// A face turns the last eighth of the way round to the front, under a camera that tilts as it goes.
constexpr double kTurnFrom = -45;
constexpr double kTurnBy = 45;
constexpr double kTurnTilt = 30;
constexpr double kTick = 0.5;
constexpr double kSlide = 0.5;
constexpr int kOpaque = 255;
/// How far the rank panel slides as it fades in where the way from the screen's edge is not clear, longest first.
constexpr std::array kShortSlides{40.0, 20.0};
constexpr int kPanelZ = 10;

std::string dialogLayout(std::string_view name) {
    return fmt::format("{}{}", kDialogFolder, name);
}

bool inTheme() {
    return static_cast<bool>(EventControl::getInstance().themeCtl);
}

}

// Places 1 to 499 are shown as they are; 0, negative places and 500 upwards all read NO.500+.
std::string rankText(const Value& rank) {
    const std::int64_t place = rank.asInt64();
    if (place > 0 && place < kLastShownRank) return fmt::format("NO.{}", place);
    return "NO.500+";
}

std::string diamondsText(const Value& diamonds) {
    return FONTS::format(diamonds.asInt64(), NumberStyle::TwoDecimals);
}

// Dialogs

EventDialog4::EventDialog4(Look look, EventControl4& control, Value record, Callback<> next)
    : LayoutNode(look.layout), ctl(control), data(std::move(record)), look_(look) {
    event = std::move(next);
}

void EventDialog4::loadControls() {
    setName(look_.name);
    root = control("bg");
    const auto button = control<Control>("goto_btn");
    pulse_.wire(
        *this, *button, [this] { return isHiding; },
        [this, button] {
            button->setTouchEnabled(false);
            confirm();
        });
}

void EventDialog4::show() {
    addToScene();
    showMask(kMaskIn, kMaskOpacity);
    runTimeLine(0, 25);
    pulse_.startAfterOpening(*this);
}

void EventDialog4::hide() {
    if (!beginHiding()) return;
    // Ends repeating actions such as the introduction's countdown before the closing steps begin.
    stopAllActions();
    runTimeLine(look_.closeFrom, 60);
    hideMask(look_.closeSeconds);
    after(look_.closeSeconds, [this] { LayoutNode::hide(); });
}

// closed_ holds the callback to one run, even if the node were to leave a scene twice.
void EventDialog4::onExit() {
    if (std::exchange(closed_, true)) return;
    event.take()();
}

EventJoinDialog4::EventJoinDialog4(std::string_view layout, std::string_view name, EventControl4& control, Value record,
                                   Callback<> next, Button kind)
    : EventDialog4({.layout = layout,
                    .name = name,
                    .closeFrom = 40,
                    .closeSeconds = 1.0 / 3,
                    .glow = std::string(EventControl4::tbGotoConfig(kind).art),
                    .glowInner = fmt::format("{}2", EventControl4::tbGotoConfig(kind).art)},
                   control, std::move(record), std::move(next)),
      config(EventControl4::tbGotoConfig(kind)) {}

void EventJoinDialog4::loadControls() {
    EventDialog4::loadControls();
    // Hides the pictures of every kind, then shows the chosen pair: for the art "join" these are
    // the nodes join and join3. The hiding loop looks nodes up with findControl, so a layout may
    // lack some of them, but the chosen pair has to be there.
    for (const char* art : {"joinforfree", "join", "spinnow", "goodluck"})
        for (const std::string& name : {std::string(art), fmt::format("{}3", art)})
            if (const Ref<Node> node = findControl(name)) node->setVisible(false);
    control(fmt::format("{}3", config.art))->setVisible(true);
    control(config.art)->setVisible(true);
    const auto close = [this] {
        quor::playClickSound();
        hide();
    };
    onRelease("close_btn", close);
    onBack(close);
}

void EventJoinDialog4::confirm() {
    // The zero delay lets the button's touch handler return before the action runs. The action
    // gets a callback that closes this dialog.
    after(0, [this] { ctl.runAction(config.kind, call([this] { hide(); })); });
}

EventIntroduce4::EventIntroduce4(EventControl4& control, Value record, Callback<> next,
                                 std::optional<EventControl4::Button> kind)
    : EventJoinDialog4(dialogLayout("introduce"), "EventIntroduce4", control, std::move(record), std::move(next),
                       kind.value_or(Button::btnGOODLUCK)) {}

bool EventIntroduce4::canShow() {
    return hasLayout(dialogLayout("introduce"));
}

void EventIntroduce4::loadControls() {
    EventJoinDialog4::loadControls();
    // Layout rows count from 1 and kPrizes from 0: row 6 fills the labels t6 and 6 from
    // kPrizes[5], so the table needs at least six entries.
    for (int row = 1; row <= 6; ++row) {
        control<Label>(fmt::format("t{}", row))->setText(kPrizes[row - 1].place);
        control<Label>(std::to_string(row))->setText(kPrizes[row - 1].coins);
    }
    // The controller's stored event comes first for the date; the record this dialog was given
    // fills in when the stored one has none.
    const Value stored = ctl.getEvent();
    const std::string date = stored["dk_data_str"] ? stored["dk_data_str"].asText() : data["dk_data_str"].asText();
    control<Label>("date")->setText("Winners rewarded by " + date);
    refreshTime();
    run(act::forever(act::sequence(act::delay(0.2), call([this] { refreshTime(); }))));
}

void EventIntroduce4::refreshTime() {
    if (isHiding) return;
    // dk_left_time is the time left as of startTime. With 600 left at 1000, a clock at 1450 gives
    // 600 + 1000 - 1450 = 150.
    const double left = data["dk_left_time"].asDouble() + data["startTime"].asDouble() - preciseTime();
    control<Label>("timer")->setText(quor::leftTimeText(left));
    if (left > 0) return;
    // Stops the refresh as well, or each later one would find the time gone and schedule another
    // hide().
    stopAllActions();
    // The login pop-ups go on, though the tournament ran out under the dialog.
    after(0.5, [this] { hide(); });
}

// The button never reads as btnSPINNOW here: that kind and an empty one both become btnGOODLUCK,
// and other kinds pass through unchanged.
EventThank4::EventThank4(EventControl4& control, Value record, Callback<> next,
                         std::optional<EventControl4::Button> kind)
    : EventJoinDialog4(dialogLayout("thank"), "EventThank4", control, std::move(record), std::move(next),
                       kind == Button::btnSPINNOW ? Button::btnGOODLUCK : kind.value_or(Button::btnGOODLUCK)) {}

bool EventThank4::canShow() {
    return hasLayout(dialogLayout("thank"));
}

void EventThank4::loadControls() {
    EventJoinDialog4::loadControls();
    control<Label>("diamonds")->setText(diamondsText(data["dk_cur_diamonds"]));
    control<Label>("desc")->setText(
        fmt::format("The result will be ready by {} and\nWinners will get notifications and rewards.",
                    data["dk_data_str"].asText()));
    // Comes after the label is set, so that clearing the stored diamonds cannot turn the shown
    // amount into 0 if both are the same record.
    if (Value stored = ctl.getEvent()) stored.set("dk_cur_diamonds", 0).set("dk_cur_rank", Value());
}

EventClaim4::EventClaim4(EventControl4& control, Value prize, Callback<> next)
    : EventDialog4({.layout = dialogLayout("claim"),
                    .name = "EventClaim4",
                    .closeFrom = 35,
                    .closeSeconds = 0.4167,
                    .glow = "goto",
                    .glowInner = "goto2"},
                   control, std::move(prize), std::move(next)) {
    // A prize that is no amount is shown and paid as nothing; the claim still goes to the server.
    if (!replyCoins(data["coins"], "coins")) data.set("coins", 0);
}

bool EventClaim4::canShow() {
    return hasLayout(dialogLayout("claim"));
}

void EventClaim4::loadControls() {
    EventDialog4::loadControls();
    if (const Ref<Node> close = findControl("close_btn")) close->setVisible(false);
    const std::string rank = data["dk_cur_rank"] ? data["dk_cur_rank"].asText() : "500+";
    control<Label>("rank")->setText(fmt::format("You are No. {} in Diamond Dava", rank));
    control<Label>("coins")->setText(FONTS::formatFull(data["coins"].asInt64()) + " Coins");
    quor::addKeyboardEvent(*this, call([this] { confirm(); }), {.once = false});
}

void EventClaim4::confirm() {
    // The button and the keyboard listener, which is registered to fire more than once, both end
    // here; isEnterYes lets the first through.
    if (isHiding || std::exchange(isEnterYes, true)) return;
    control<Control>("goto_btn")->setTouchEnabled(false);
    // A login and a push may both have brought this prize; it is paid once.
    if (!ctl.takePrize(data["dk_get_coins_id"])) return hide();
    const double flight = quor::flyCoinsOnButton(control("goto_btn"), data["coins"].asInt64());
    User::getInstance().collectPaidAhead(
        EventControl4::claimCmd,
        Value::map({{"event", EventControl4::kId}, {"dk_get_coins_id", data["dk_get_coins_id"]}}),
        data["coins"].asInt64());
    after(flight + kPauseAfterFlight, [this] { hide(); });
}

// Lobby icon

EventLobbyIcon4::EventLobbyIcon4(EventControl4& control)
    : LayoutNode(fmt::format("{}icon", kIconFolder)), ctl_(control) {}

void EventLobbyIcon4::loadControls() {
    setName("EventIcon4");
    for (const char* face : {"btn1", "btn2"})
        control(face)->setCascadeOpacity(true);
    control("btn2")->setOpacity(0);
    control<Label>("btn2/value")->setText("0.00");
    installTouch();
    run(act::forever(act::sequence(act::delay(kTick), call([this] { tick(); }))));
}

void EventLobbyIcon4::installTouch() {
    // isInitEvent tells whether the click listener is in place. Installing sets it and
    // setSelfTouchEnable(false) clears it, so repeated calls in either direction change nothing.
    if (std::exchange(isInitEvent, true)) return;
    quor::addClickEvent(control("btn1"), call([this] {
                            if (isHiding) return;
                            quor::playClickSound();
                            const std::optional<StatusType> type = getStatusType();
                            // A joined player inside a machine gets the panel. If openPanel()
                            // finds no room, or there is no machine, the introduction is shown
                            // instead. An empty type means that getStatusType() has just hidden
                            // the icon, so nothing opens.
                            if (type == StatusType::Joined && inTheme() && openPanel(PanelAsk::ByTap)) return;
                            if (type) showEventIntroduce();
                        }),
                        {.passThrough = true});
}

void EventLobbyIcon4::setSelfTouchEnable(bool on) {
    if (on) return installTouch();
    if (!std::exchange(isInitEvent, false)) return;
    quor::removeClickEvent(*this);
    for (const char* face : {"btn1", "btn2"})
        quor::removeClickEvent(control(face));
}

void EventLobbyIcon4::show() {
    node->setScale(0.8);
    setPosition(-36, inTheme() ? -19 : -125);
    requestData();
}

void EventLobbyIcon4::requestData() {
    const Value record = ctl_.getEvent();
    const bool joined = static_cast<bool>(record["dk_is_join"]);
    // Rank data is asked for when the player is joined, or when the event is on and the player has
    // joined it before. A player who never joined causes no request.
    if (joined || (record["dk_is_in_event"] && record["dk_join_count"].asInt() > 0))
        quor::potp().send("get_dk_info", Value::map());
}

void EventLobbyIcon4::refreshData(const Value& rankData) {
    // Kept because the panel may be created later: its show() fills the rows from here.
    reqData = rankData;
    const Coins best = rankData["dk_best_d"].asInt64();
    // Without a positive best the face reads 0.00 with the K picture. Otherwise the suffix picks
    // the unit's picture, and an empty suffix hides it.
    const FONTS::ShortNumber shown = best > 0 ? FONTS::format2(best) : FONTS::ShortNumber{"0.00", "K"};
    control<Label>("btn2/value")->setText(shown.digits);
    const auto unit = control<Sprite>("btn2/unit");
    unit->setVisible(!shown.suffix.empty());
    if (!shown.suffix.empty()) unit->setPicture(fmt::format("{}{}.png", kIconFolder, shown.suffix));
    control<Label>("btn2/rank")->setText(rankText(rankData["dk_best_r"]));
    if (ctl_.getEvent()["dk_is_join"] && dataPanel) dataPanel->refreshData(rankData);
}

// Does more than answer: it hides the icon when the event is gone or no longer on. Callers must
// stop on an empty result, as the icon is then on its way out.
std::optional<EventLobbyIcon4::StatusType> EventLobbyIcon4::getStatusType() {
    const Value record = ctl_.getEvent();
    if (!record || !record["dk_is_in_event"]) {
        hide();
        return {};
    }
    if (record["dk_is_join"]) return StatusType::Joined;
    if (record["dk_join_count"].asInt() > 0) return StatusType::JoinedBefore;
    return StatusType::NeverJoined;
}

void EventLobbyIcon4::setFaces(bool badge, bool grey) {
    control("btn1")->setOpacity(badge ? 255 : 0);
    const Ref<Node> rankFace = control("btn2");
    rankFace->setOpacity(badge ? 0 : 255);
    rankFace->setColor(grey ? kGrey : kWhite);
    // status names the face in front, 1 for btn1 and 2 for btn2; resetStatus() reads it to choose
    // which one leaves.
    status = badge ? 1 : 2;
}

void EventLobbyIcon4::changeStatue() {
    requestData();
    const std::optional<StatusType> type = getStatusType();
    if (!type) return;
    // A turn still running would go on fading the faces over the opacities set below.
    for (const char* face : {"btn1", "btn2"})
        control(face)->stopAllActions();
    if (*type == StatusType::Joined && inTheme()) {
        setFaces(false, false);
        openPanel();
        return;
    }
    setFaces(true, *type == StatusType::JoinedBefore);
}

// dk_in_left_time is the participation time left as of startTime_2: 300 at that moment leaves 180
// after 120 seconds. The result is empty, not 0, when the record lacks either field, so that
// callers do not take a missing time for one that ran out.
std::optional<double> EventLobbyIcon4::getInLeftTime() const {
    const Value record = ctl_.getEvent();
    if (!record["dk_in_left_time"] || !record["startTime_2"]) return {};
    return record["dk_in_left_time"].asDouble() - (preciseTime() - record["startTime_2"].asDouble());
}

void EventLobbyIcon4::tick() {
    const Value record = ctl_.getEvent();
    if (isHiding || !record["dk_left_time"] || !record["startTime"]) return;
    // The tournament's own end is tested first, as it hides the icon and makes the remaining steps
    // pointless.
    if (record["dk_left_time"].asDouble() - (preciseTime() - record["startTime"].asDouble()) <= 0) return hide();
    if (++cnt >= kTurnEvery) {
        cnt = 0;
        resetStatus();
    }
    // The count has to pass refInterval, not just reach it, so requests are refInterval + 1 ticks
    // apart.
    if (++cnt2 > refInterval) {
        requestData();
        cnt2 = 0;
    }
    if (const std::optional<double> left = getInLeftTime(); left && *left <= 0) {
        // A panel left shut for want of room does not see the participation end: the icon greys its face itself.
        if (dataPanel && !dataPanel->isOpen() && record["dk_is_join"]) return adjustOutEvent();
        // An open panel sees the end in its own tick() and calls adjustOutEvent() from there, so
        // here the joined mark is cleared and nothing else is done.
        Value(record).set("dk_is_join", false);
    }
}

double EventLobbyIcon4::turnReach(double width) {
    // The leaving face plays the arriving turn backwards: one course covers both.
    constexpr int kSteps = 64;
    // Finds the largest |sin(angle) * sin(tilt)| over the turn, to be scaled by half the width.
    // Both ends give 0, since the tilt starts at 0 and the angle finishes there. Midway, -22.5 and
    // 15 degrees give about 0.099, so a face 100 wide reaches about 5.
    double steepest = 0;
    for (int step = 0; step <= kSteps; ++step) {
        const double done = static_cast<double>(step) / kSteps;
        const double angle = (kTurnFrom + kTurnBy * done) * std::numbers::pi / 180;
        const double tilt = kTurnTilt * done * std::numbers::pi / 180;
        steepest = std::max(steepest, std::abs(std::sin(angle) * std::sin(tilt)));
    }
    return width / 2 * steepest;
}

void EventLobbyIcon4::resetStatus() {
    const std::optional<StatusType> type = getStatusType();
    if (!type) return;
    // Two cases hold one face still: the badge for a player who never joined, and the rank for one
    // joined inside a machine. The others alternate from here on.
    if (*type == StatusType::NeverJoined) return setFaces(true, false);
    if (*type == StatusType::Joined && inTheme()) return setFaces(false, false);
    control("btn2")->setColor(*type == StatusType::JoinedBefore ? kGrey : kWhite);
    const std::string shown = status == 1 ? "btn1" : "btn2";
    const std::string coming = status == 1 ? "btn2" : "btn1";
    // The face that leaves plays the arriving turn backwards.
    Action leave = act::flip(kTurn, kTurnFrom + kTurnBy, -kTurnBy, kTurnTilt, -kTurnTilt);
    // Arriving goes from -45 to 0 degrees while the tilt rises from 0 to 30; leaving goes from 0
    // to -45 while the tilt falls from 30 to 0.
    Action arrive = act::flip(kTurn, kTurnFrom, kTurnBy, 0, kTurnTilt);
    control(shown)->run(act::spawn(std::move(leave), act::fadeOut(kTurn)));
    // The delay of kTurn starts this face as the other one finishes, so a change takes 2 s and is
    // over well before the next is due at 6 s.
    control(coming)->run(act::sequence(act::delay(kTurn), act::spawn(std::move(arrive), act::fadeIn(kTurn))));
    // Changed at once, although the faces need 2 s more to catch up.
    status = status == 1 ? 2 : 1;
}

void EventLobbyIcon4::showEventIntroduce() {
    const Value record = ctl_.getEvent();
    const std::optional<Button> kind = ctl_.getBtnType();
    if (!record || !kind) return;
    create<EventIntroduce4>(ctl_, record, Callback<>(), *kind)->show();
}

bool EventLobbyIcon4::openPanel(PanelAsk ask) {
    const Ref<ThemeControl> control = EventControl::getInstance().themeCtl;
    if (!control || !control->theme) return false;
    if (!dataPanel) {
        Owned<EventDataPanel> panel = create<EventDataPanel>(*this);
        // The reference is taken before the panel is moved into the theme, which owns it from then
        // on.
        dataPanel = panel.ref();
        control->theme->addChild(std::move(panel), kPanelZ);
        dataPanel->show();
    } else {
        dataPanel->open(ask);
    }
    // A panel that is waiting for room counts as success, so a tap in that time does not bring up
    // the introduction as well.
    return dataPanel->isOpen() || dataPanel->isAwaitingRoom();
}

// The mark is cleared and the panel closed before changeStatue() runs, because that method opens
// the panel again for a player it still finds joined inside a machine.
void EventLobbyIcon4::adjustOutEvent() {
    if (Value record = ctl_.getEvent()) record.set("dk_is_join", false);
    // A panel still waiting for the machine's panels to stand no longer opens.
    if (dataPanel) dataPanel->close();
    changeStatue();
}

void EventLobbyIcon4::removePanel() {
    if (dataPanel) dataPanel->removeFromParent();
    dataPanel.reset();
}

void EventLobbyIcon4::hide() {
    if (!beginHiding()) return;
    if (isInScene() && parent())
        ctl_.removeLobbyIcon();
    else
        removeFromParent();
}

// Rank panel

EventDataPanel::EventDataPanel(EventLobbyIcon4& owner) : LayoutNode("event/event4_2/panel/eventInfo"), owner_(owner) {}

void EventDataPanel::loadControls() {
    setName("EventDataPanel");
    onRelease("btn_sm", [this] {
        quor::playClickSound();
        owner_.showEventIntroduce();
    });
    onRelease("btn_back", [this] {
        quor::playClickSound();
        close();
    });
    run(act::forever(act::sequence(act::delay(kTick), call([this] { tick(); }))));
}

Vec2 EventDataPanel::shutPos() const {
    // A wide screen shows the machine past its design's edge, where the shut spot would stand in sight.
    const Ref<Node> machine = parent();
    if (!machine) return closePos;
    // Takes whichever lies farther right, the design's shut x or the window's right edge in the
    // machine's coordinates: 900 against an edge at 1000 gives 1000.
    return {std::max(closePos.x, machine->toLocal({quor::winSize().width, 0}).x), closePos.y};
}

void EventDataPanel::show() {
    // The panel stands shut before open() is called, since that method slides it from where it is.
    setPosition(shutPos());
    if (owner_.reqData) refreshData(owner_.reqData);
    open();
}

void EventDataPanel::open(PanelAsk ask) {
    if (isOpen()) return;
    // It keeps off the machine's own panels and the widgets beside its reels, and stays shut where they leave no room.
    // Those come with the entry's answer, after the tournament's icon: before they stand, it waits for them.
    const Ref<Theme> machine = parent().as<Theme>();
    if (machine && !machine->sidesStand()) {
        // One wait is registered however often open() is called meanwhile, and it keeps the first
        // caller's ask. close() clears awaitsRoom_, so a callback that arrives after it opens
        // nothing.
        if (!std::exchange(awaitsRoom_, true))
            machine->whenSidesStand(call([this, ask] {
                if (std::exchange(awaitsRoom_, false)) open(ask);
            }));
        return;
    }
    // Asked for by a tap, it finds room where the house prize makes do with less.
    const std::optional<PanelSpot> spot = !machine                 ? PanelSpot{outPos, scaleX()}
                                          : ask == PanelAsk::ByTap ? askedRankPanelSpot(*machine, *this, outPos)
                                                                   : rankPanelSpot(*machine, *this, outPos);
    // Remembers that room was the obstacle, which is what lets takeRoomBack() try again later.
    shutForRoom_ = !spot;
    if (!spot) return;
    // Kept so that a later search for a spot follows the same rule as this one.
    ask_ = ask;
    status_ = "open";
    // It slides in from the screen's edge at the height of its spot; a panel still sliding out turns back from where
    // it is.
    if (position().x >= shutPos().x) setPosition(shutPos().x, spot->position.y);
    goTo(*spot);
}

void EventDataPanel::findRoomAgain() {
    const Ref<Theme> machine = parent().as<Theme>();
    if (!isOpen() || !machine) return;
    const std::optional<PanelSpot> spot = spotAgain(*machine);
    // Here no spot at all means closing, but in a way that takeRoomBack() can undo.
    if (!spot) return shutForRoom();
    goTo(*spot);
}

std::optional<PanelSpot> EventDataPanel::spotAgain(Theme& machine) {
    return ask_ == PanelAsk::ByTap ? askedRankPanelSpotAgain(machine, *this, outPos)
                                   : rankPanelSpot(machine, *this, outPos);
}

void EventDataPanel::shutForRoom() {
    if (!isOpen()) return;
    // close() resets both ask_ and shutForRoom_, so the ask is saved before it and both are
    // written after it. In another order the panel would forget why it shut and by which rule to
    // reopen.
    const PanelAsk asked = ask_;
    close();
    shutForRoom_ = true;
    ask_ = asked;
}

// Undoes shutForRoom() without a slide, putting the panel straight back on its last spot. Stopping
// the tagged action also drops the call at its end that would have given the column's room back. A
// panel closed in the ordinary way is left alone, since close() clears shutForRoom_.
void EventDataPanel::standOpenAgain() {
    if (isOpen() || !shutForRoom_) return;
    stopActionsByTag(kPulseTag);
    status_ = "open";
    shutForRoom_ = false;
    setPosition(openSpot_);
    setOpacity(kOpaque);
}

void EventDataPanel::goTo(const PanelSpot& spot) {
    openSpot_ = spot.position;
    // Opening and closing moves share this tag, so a new one replaces whichever is still running
    // and two never pull at the position together.
    stopActionsByTag(kPulseTag);
    setScale(spot.scale);
    const Ref<Theme> machine = parent().as<Theme>();
    if (machine) {
        keepBlastNodeOffRankPanelsLane(*machine);
        keepColumnClearOfRankPanel(*machine);
    }
    if (isClearWay(position(), spot.position)) {
        // The fade to opaque matters when the panel turns back while it was fading out: a move
        // alone would leave it half transparent.
        run(act::spawn(act::moveTo(kSlide, spot.position), act::fadeTo(kSlide, kOpaque)), kPulseTag);
    } else {
        // Its way there crosses the reels or the machine's panels: it shows at its spot instead, fading in over the
        // last short stretch of a slide where the room beside the spot allows one.
        setPosition(besideSpot(spot.position));
        fadeWhole();
        setOpacity(0);
        run(act::spawn(act::moveTo(kSlide, spot.position), act::fadeIn(kSlide)), kPulseTag);
    }
    if (machine) keepHousePrizeClearOfRankPanel(*machine, *this, spot.position);
}

// Without a theme as parent there is nothing to cross, and any way counts as clear.
bool EventDataPanel::isClearWay(Vec2 from, Vec2 to) {
    const Ref<Theme> machine = parent().as<Theme>();
    return !machine || rankPanelPathIsClear(*machine, *this, from, to);
}

Vec2 EventDataPanel::besideSpot(Vec2 spot) {
    // For a spot at x 700 the starts tried are 740, 660, 720 and 680, and the first with a clear
    // way wins. If none has one, the spot itself is returned and the panel fades without moving.
    for (const double step : kShortSlides)
        for (const double side : {1.0, -1.0})
            if (const Vec2 from = spot + Vec2{side * step, 0}; isClearWay(from, spot)) return from;
    return spot;
}

void EventDataPanel::fadeWhole() {
    // Done once, at the first fade, so that the panel's opacity reaches its nested nodes too.
    if (!std::exchange(fadesWhole_, true)) quor::setEnableRecursiveCascading(*this, true);
}

// An open panel looks for a new spot, one shut for want of room tries to open with its saved ask,
// and one closed otherwise stays shut. The flag is cleared before open(), which sets it again if
// there is still no room.
void EventDataPanel::takeRoomBack() {
    if (isOpen()) return findRoomAgain();
    if (std::exchange(shutForRoom_, false)) open(ask_);
}

void EventDataPanel::close() {
    // Cleared even when the panel is already shut, so that neither a pending wait nor a later
    // takeRoomBack() can open it after this call.
    awaitsRoom_ = shutForRoom_ = false;
    ask_ = PanelAsk::ByItself;
    if (std::exchange(status_, "close") == "close") return;
    stopActionsByTag(kPulseTag);
    // Once out of sight, it gives the widgets of its column their room back.
    const auto giveRoomBack = [this] {
        if (const Ref<Theme> machine = parent().as<Theme>()) keepColumnClearOfRankPanel(*machine);
    };
    // Out at its own height, as it came in, where that way is clear.
    const Vec2 out{shutPos().x, position().y};
    if (isClearWay(position(), out)) {
        run(act::sequence(act::spawn(act::moveTo(kSlide, out), act::fadeTo(kSlide, kOpaque)), call(giveRoomBack)),
            kPulseTag);
        return;
    }
    // Else it fades where it stands, as it showed, and waits shut out of sight.
    fadeWhole();
    // The order counts: the jump to the shut spot comes before the opacity is restored, or the
    // panel would flash up where it had just faded. It has to end opaque because the next slide in
    // from the edge starts from that state.
    run(act::sequence(act::spawn(act::moveTo(kSlide, besideSpot(position())), act::fadeOut(kSlide)), act::place(out),
                      call([this, giveRoomBack] {
                          setOpacity(kOpaque);
                          giveRoomBack();
                      })),
        kPulseTag);
}

void EventDataPanel::tick() {
    if (!isOpen()) return;
    const std::optional<double> left = owner_.getInLeftTime();
    const auto countdown = control<Label>("in_left_time");
    if (!left) return countdown->setText("00:00:00");
    countdown->setText(quor::leftTimeText(*left));
    if (*left > 0) return;
    // The panel is shut first, so the close() inside adjustOutEvent() finds it closed and returns
    // without a second slide.
    close();
    owner_.adjustOutEvent();
    countdown->setText("00:00:00");
}

void EventDataPanel::refreshData(const Value& rankData) {
    // An empty update keeps the last data and fills the rows from it again; before any data has
    // come, the labels are left as they are.
    if (rankData) data_ = rankData;
    if (!data_) return;
    struct Row {
        const char* count;
        const char* rank;
        const char* image;
        const char* diamondsKey;
        const char* rankKey;
    };
    static constexpr Row kRows[] = {{"best_d", "best_r", "best_z", "dk_best_d", "dk_best_r"},
                                    {"cur_d", nullptr, "cur_z", "dk_cur_diamonds", nullptr},
                                    {"up_1_d", "up_1_r", "up_1_z", "dk_up_1_d", "dk_up_1_r"},
                                    {"up_2_d", "up_2_r", "up_2_z", "dk_up_2_d", "dk_up_2_r"}};
    // The width of this one picture, with its scale, serves for all four rows.
    const Ref<Node> bestImage = control("best_z");
    const double imageWidth = bestImage->size().width * bestImage->scaleX();
    for (const Row& row : kRows) {
        control<Label>(row.count)->setText(diamondsText(data_[row.diamondsKey]));
        if (row.rank) control<Label>(row.rank)->setText(rankText(data_[row.rankKey]));
        placeCount(row.count, row.image, imageWidth);
    }
}

void EventDataPanel::placeCount(std::string_view count, std::string_view image, double imageWidth) {
    constexpr double kRoom = 80;
    const auto label = control<Label>(count);
    const double countWidth = quor::getFntWidth(label) * label->scaleX();
    // With a picture 20 wide, a count of 30 makes 50, which is under 80: x is 41.5 + 25 = 66.5 and
    // the picture goes to 66.5 - 30 - 2 = 34.5. A count of 70 makes 90, so x stays at 81 and the
    // picture goes to 9.
    const double x = countWidth + imageWidth < kRoom ? 41.5 + (imageWidth + countWidth) / 2 : 81;
    label->setPosition(x, label->position().y);
    const Ref<Node> picture = control(image);
    picture->setPosition(x - countWidth - 2, picture->position().y);
}

}
