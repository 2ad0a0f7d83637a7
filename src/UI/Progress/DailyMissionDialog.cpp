/*
 * Draws the daily mission dialog from the controller's mission data and sends the player's collect
 * requests back to the same controller. `loadControls` builds a card and a box for each mission
 * and connects the dialog, so it has to run before `updateData`, which reaches them by index.
 * `updateData` draws the whole state again on each call, while `tick` refreshes only the clocks
 * once a second. Repeated updates are expected: a box redraws its art only when its state changes,
 * the week's glow is replaced rather than added to, and the ticker is started once.
 */
#include "UI/Progress/DailyMissionDialog.h"

#include "Commands.h"
#include "Controllers/Progress/DailyMissionControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "UI/Progress/DailyMissionArt.h"
#include "UI/Screen.h"
#include "Utils/Socket.h"
#include "engine/Clipping.h"
#include "engine/particles/Particles.h"

namespace casino {
namespace {

using Missions = DailyMissionControl;

constexpr std::string_view kLayout = "dailymission/mainsence";
constexpr std::string_view kInfoLayout = "dailymission/infor";
constexpr int kDialogZ = 2;
constexpr int kInfoZ = 3;
/// The week's bar is full at this many points, beyond the last chest.
constexpr double kFullBarPoints = 1400;
constexpr Size kGlowSize{670, 63};
// In seconds, as are the times that the clocks are given.
constexpr std::int64_t kDay = 86400;
/// Below this the week's clock shows the day's.
constexpr std::int64_t kLastDayShown = 86000;
constexpr int kHalfOpacity = 128;
// In the order of the boxes, whose index starts at 1, so box 1 takes the first entry. The strings
// are part of picture names and also serve as animation names in `drawLook`.
const char* const kBoxColours[] = {"huang", "zi", "lan"};

// The tags run from 71 to 78. `startIdleAnimations` adds 10 to two of them for a second animation
// on the same node, so a new tag should stay clear of 82 and 83.
enum ActionTag { kHourglassTag = 71, kCardsTag, kCoinTag, kBadgeTag, kBoxTag, kLockTag, kTickTag, kReplyTag };

// The data holds only the current mission, so the other places follow from its index. With mission
// 2 in progress, place 1 is Collected, place 2 carries the numbers and place 3 is Locked.
MissionCardData cardFor(const Missions::Mission& mission, int index) {
    if (index < mission.index) return {.index = index, .status = MissionCard::Collected};
    if (index > mission.index) return {.index = index, .status = MissionCard::Locked};
    // The mission's status and the card's state count in the same order, two apart: status 0
    // becomes Playing (2) and status 1 becomes Finished (3). A change to either enum's order or
    // values breaks this cast.
    return {.index = index,
            .status = static_cast<MissionCard>(static_cast<int>(mission.status) + 2),
            .type = mission.type,
            .targetN = mission.targetN,
            .targetX = mission.targetX,
            .progressN = mission.progressN,
            .progressX = mission.progressX};
}

std::string clockText(std::int64_t seconds) {
    return quor::parseTime(std::max<std::int64_t>(seconds, 0));
}

// Whole days are rounded down: 200000 seconds reads "2 DAYS" and 90000 reads "1 DAY". From 86000
// up to 86400 the week's own seconds show as a clock, and below 86000 the day's clock replaces
// them, so that the two clocks agree at the end of the week.
std::string weekText(std::int64_t weekLeft, std::int64_t dayLeft) {
    const std::int64_t left = weekLeft < kLastDayShown ? dayLeft : weekLeft;
    if (left <= kDay) return clockText(left);
    const std::int64_t days = left / kDay;
    return fmt::format("{} {}", days, days == 1 ? "DAY" : "DAYS");
}

// A name that the layout lacks is passed over, so this suits parts that not every card has.
void setShownIn(const Node& parent, std::string_view name, bool shown) {
    if (const auto found = parent.findDescendant(name)) found->setVisible(shown);
}

}

// The card.

DailyMissionNode::DailyMissionNode(Ref<Node> card, int index) : card_(std::move(card)) {
    setTaskTitleIndex(index);
}

void DailyMissionNode::setTaskTitleIndex(int index) {
    card_->descendant("Panel_1")
        ->descendant<Sprite>("mission1")
        ->setPicture(fmt::format("dailymission/res/mission{}.png", index));
}

// Each call first undoes what an earlier state may have left, namely the count box, the dimmed
// text, the hidden titles and the collected mark. The cases below then set only what differs for
// their state.
void DailyMissionNode::updateData(const MissionCardData& card) {
    const auto countBox = card_->descendant("KUANG");
    const auto text = card_->descendant<Label>("text_2");
    countBox->setVisible(false);
    text->setOpacity(255);

    // The current mission, whether running or waiting to be claimed, uses the second panel, and
    // past and coming ones use the first.
    const bool current = card.status == MissionCard::Playing || card.status == MissionCard::Finished;
    card_->descendant("Panel_2")->setVisible(current);
    card_->descendant("Panel_1")->setVisible(!current);
    const auto titles = {card_->descendant("miss3"), card_->descendant("mission1")};
    for (const auto& title : titles)
        title->setVisible(true);
    setShownIn(*card_, "Node_collected", false);

    switch (card.status) {
    case MissionCard::Locked:
        text->setText("COMPLETE YOUR CURRENT MISSION FIRST!");
        text->setOpacity(kHalfOpacity);
        break;
    case MissionCard::Finished:
    case MissionCard::Collected:
        text->setText("MISSION COMPLETED! YOU NAILED IT!");
        for (const auto& title : titles)
            title->setVisible(false);
        setShownIn(*card_, "Node_collected", true);
        break;
    case MissionCard::Playing: {
        text->setText(Missions::getDescStr({.type = card.type, .targetN = card.targetN, .targetX = card.targetX}));
        // A spin count makes sense only for a mission with both a spin limit and an amount to
        // reach. With either missing, the description stands alone and the count box stays hidden.
        if (card.targetN <= 0 || card.targetX <= 0) break;
        // With a limit of 20 spins and 19 used this gives 1, which takes the singular text.
        const int left = card.targetN - card.progressN;
        countBox->setVisible(true);
        countBox->descendant<Label>("BitmapFontLabel_52")
            ->setText(left == 1 ? "1 SPIN LEFT" : fmt::format("{} SPINS LEFT", left));
        break;
    }
    }
}

// The reward box.

DailyMissionStatusNode::DailyMissionStatusNode(LayoutNode& dialog, Ref<Node> box, int index)
    : box_(std::move(box)), index_(index) {
    const auto button = box_->descendant("Node_collect")->descendant<Button>("Button_1");
    // The callback captures the index by value and the dialog by reference, not this object. The
    // controller counts missions from 0 and the boxes count from 1, hence `index - 1`.
    quor::addBtnClickEvent(button, dialog.call([&dialog, index] {
        Missions::getInstance().collect(Missions::Reward::Mission, index - 1);
        static_cast<DailyMissionDialog&>(dialog).awaitReply();
    }));
}

// The four nodes stand for the four states, so exactly one of them is visible after the call.
void DailyMissionStatusNode::changeState(MissionCard state) {
    box_->descendant("Node_unlock")->setVisible(state == MissionCard::Locked);
    box_->descendant("Node_collecting")->setVisible(state == MissionCard::Playing);
    box_->descendant("Node_collect")->setVisible(state == MissionCard::Finished);
    box_->descendant("Node_collected")->setVisible(state == MissionCard::Collected);
}

void DailyMissionStatusNode::updateData(const MissionCardData& card) {
    changeState(card.status);
    if (card.status == MissionCard::Playing) {
        const auto collecting = box_->descendant("Node_collecting");
        const auto bar = collecting->descendant<LoadingBar>("LoadingBar_1");
        const auto label = collecting->descendant<Label>("label");
        constexpr int kSingleSpinWins = 9;
        // An amount to reach is shown as a percentage, except for this mission type, which counts
        // `progressN` against `targetN` like missions without an amount.
        if (card.targetX > 0 && card.type != kSingleSpinWins) {
            // A playing mission is short of its target; the bar and its percent end at full.
            const double ratio = std::min(static_cast<double>(card.progressX) / static_cast<double>(card.targetX), 1.0);
            // The cast drops the fraction, so 1999 of 2000 reads "99%" and the label says 100%
            // only once the target is reached. The bar keeps the exact value.
            label->setText(fmt::format("{}%", static_cast<int>(ratio * 100)));
            bar->setPercent(ratio * 100);
        } else if (card.targetN > 0) {
            label->setText(fmt::format("{}/{}", card.progressN, card.targetN));
            bar->setPercent(100.0 * card.progressN / card.targetN);
        }
    }
    // Redrawing on every update would restart the animations, so the art changes only with the
    // state. `state_` starts empty, which makes the first update draw whatever the state is.
    if (state_ != card.status) drawLook(card.status);
    state_ = card.status;
}

void DailyMissionStatusNode::drawLook(MissionCard state) {
    const std::string_view colour = kBoxColours[index_ - 1];
    // What an earlier state added goes with it.
    mission_art::stopReplay(*box_, "liwuhe_dong", kBoxTag);
    // Cancels the one-second wait set at the end of this method, so a box unlocked within that
    // second does not start its lock animation afterwards.
    box_->stopActionsByTag(kLockTag);
    if (state != MissionCard::Finished) {
        box_->removeChildByName("liwuhe_guang");
        box_->descendant("Button_1")->removeChildByName("anniu");
    }
    const auto picture = box_->descendant<Sprite>("liwulan");
    // A playing box shows its animation in place of the still picture, and a collected one shows
    // neither. The picture's position is still read below, since the animations are placed by it
    // even while it is hidden.
    const bool pictured = state == MissionCard::Locked || state == MissionCard::Finished;
    picture->setVisible(pictured);
    if (pictured) picture->setPicture(fmt::format("dailymission/res/liwu{}.png", colour));
    const Vec2 middle = picture->position();

    // The glow on the box and the one on its button are added and removed together, so looking for
    // one of them is enough to avoid adding a second pair.
    if (state == MissionCard::Finished && !box_->findDescendant("liwuhe_guang")) {
        const auto button = box_->descendant("Button_1");
        mission_art::addSkeleton(*button, "anniu", button->size().center(), "animation", true)->setName("anniu");
        mission_art::addSkeleton(*box_, "liwuhe_guang", middle, "animation", true)->setName("liwuhe_guang");
    }
    // The box's colour is passed where the other animations pass "animation": one skeleton serves
    // all the boxes, with an animation per colour.
    if (state == MissionCard::Playing) mission_art::replayEvery(*box_, "liwuhe_dong", middle, colour, 4, kBoxTag);
    if (state == MissionCard::Locked) {
        // The still lock stays for a second, then is hidden and an animation plays in its place.
        // The callback captures `this`, so the box must not move in memory while the wait runs.
        box_->run(act::sequence(act::delay(1), box_->call([this] {
                      const auto lock = box_->findDescendant("suo");
                      if (!lock) return;
                      lock->setVisible(false);
                      mission_art::replayEvery(*lock->parent(), "suo", lock->position(), "animation", 4, kLockTag);
                  })),
                  kLockTag);
    }
}

// The dialog.

DailyMissionDialog::DailyMissionDialog(Callback<> onClose) : LayoutNode(kLayout) {
    event = std::move(onClose);
}

void DailyMissionDialog::loadControls() {
    node->place({.position = quor::layoutCenter(), .scale = kLargeArtScale});
    root = node;
    onTapAnywhere([this] { setShown("tips", false); });

    const bool stampSeason = StampControl::getInstance().getCurSeason() == 3;
    setShown("Node_stamp", stampSeason);
    setShown("Node_nostamp", !stampSeason);
    setShown("mainsence_finish", false);
    loopTimeLine(0, 120);

    onBack([this] { hide(); });
    onClick("btn_close", [this] { hide(); });
    onClick("Button_3", [this] {
        Missions::getInstance().collect(Missions::Reward::WeeklyChest);
        awaitReply();
    });
    onClick("btn_infor", [] { create<DailyMissionInfo>()->show(); });
    addNormalTouchEventToPic(control("logo"), call([] { create<DailyMissionInfo>()->show(); }));

    const auto missions = control("mainsence_up");
    // The boxes' callbacks hold their places in the list.
    cards_.reserve(Missions::kMissionsPerDay);
    boxes_.reserve(Missions::kMissionsPerDay);
    for (int index = 1; index <= Missions::kMissionsPerDay; ++index) {
        // Place 1 uses the layout's "01" for its card and "01_1" for its box. The wrappers are
        // stored from 0, so place n is found at n - 1.
        cards_.emplace_back(missions->descendant(fmt::format("0{}", index)), index);
        boxes_.emplace_back(*this, missions->descendant(fmt::format("0{}_1", index)), index);
    }

    // A lost reply comes back as a lost connection, and the overlay must not outlive it.
    quor::potp().registerDelegate(*this, call([this](MessageType state) {
        if (state == MessageType::socket_close || state == MessageType::socket_error) hideLoading();
    }));
    addExitHandler(call([this] {
        // The ticker, the overlay and the controller's link all end when the dialog leaves. The
        // instance check keeps a late exit from creating the controller again just to disconnect
        // from it.
        node->stopActionsByTag(kTickTag);
        hideLoading();
        if (Missions::hasInstance()) Missions::getInstance().connectDialog({});
    }));
    // Connected last, when the cards and boxes that an update draws into are already there.
    Missions::getInstance().connectDialog(*this);
}

void DailyMissionDialog::awaitReply() {
    showLoading();
    // A second request restarts the time-out. Otherwise the first request's timer would take the
    // overlay down while the second still waits for its reply.
    node->stopActionsByTag(kReplyTag);
    node->run(act::sequence(act::delay(LOAD_MAX_DELAY), call([this] { hideLoading(); })), kReplyTag);
}

void DailyMissionDialog::show() {
    Missions& missions = Missions::getInstance();
    // Without an end time there is nothing to count down to, so the dialog is not added to the
    // scene and the controller's link to it is cleared.
    if (!missions.getMissionData().dailyMissionEndTime) return missions.connectDialog({});
    addToScene(kDialogZ);
    updateData();
    startIdleAnimations();
}

void DailyMissionDialog::startIdleAnimations() {
    const auto hourglass = control("daojishihuang");
    mission_art::replayEvery(*hourglass, "shalou", hourglass->size().center(), "animation", 3, kHourglassTag);
    switch (StampControl::getInstance().getCurSeason()) {
    case 3: {
        const auto chest = control("Node_stamp");
        mission_art::replayEvery(*chest, "card_1_tiaodong", {}, "animation", 5, kCardsTag);
        // Both animations run on the same node, so the second needs a tag of its own to be told
        // apart from the first.
        mission_art::replayEvery(*chest, "card_2_tiaodong", {}, "animation", 5, kCardsTag + 10);
        break;
    }
    case 2: {
        const auto chest = control("Node_nostamp");
        mission_art::replayEvery(*chest, "jinbi_tiaodong", {}, "animation", 5, kCoinTag);
        mission_art::replayEvery(*chest, "ka", {}, "animation", 5, kCoinTag + 10);
        break;
    }
    default: break;
    }
    after(3, [this] {
        const auto badge = control("huizhang");
        // The still badge turns transparent and the animation takes its place. It is added to the
        // badge's parent, not to the badge, so it is not hidden with it.
        badge->setOpacity(0);
        mission_art::replayEvery(*badge->parent(), "huizhang", badge->position(), "animation", 5, kBadgeTag);
    });
}

void DailyMissionDialog::updateData() {
    const Missions& missions = Missions::getInstance();
    const Missions::MissionData& data = missions.getMissionData();
    // All the hands are hidden first, because `drawCards` only ever shows one, and a mission
    // claimed since the last update would otherwise keep its own.
    for (int hand = 1; hand <= Missions::kMissionsPerDay; ++hand)
        if (const auto found = findControl(fmt::format("shou{}", hand))) found->setVisible(false);

    drawWeek(data.missionPoints);
    const bool allDone = missions.isAllComplete();
    setShown("mainsence_finish", allDone);
    setShown("mainsence_up", !allDone);
    setShown("Button_3", false);
    // The mission may be absent. The cards are then left as they were and the chest's button stays
    // hidden, while the week's bar and the clocks are still drawn.
    if (data.mission) {
        drawCards();
        const bool chest = Missions::canCollectChest(data.missionPoints, data.state);
        setShown("Button_3", chest);
        setShown("tips", chest);
    }

    // Called at once so that the clocks are right before the first second has passed. The check
    // below keeps later updates from adding a second ticker.
    tick();
    if (!node->hasAction(kTickTag))
        node->run(act::forever(act::sequence(act::delay(1), call([this] { tick(); }))), kTickTag);
}

void DailyMissionDialog::drawCards() {
    // Reads the mission without checking it, so the caller must know that there is one, as
    // `updateData` does.
    const Missions::Mission& mission = *Missions::getInstance().getMissionData().mission;
    for (int index = 1; index <= Missions::kMissionsPerDay; ++index) {
        const MissionCardData card = cardFor(mission, index);
        cards_[index - 1].updateData(card);
        boxes_[index - 1].updateData(card);
        if (card.status == MissionCard::Finished)
            if (const auto hand = findControl(fmt::format("shou{}", index))) hand->setVisible(true);
    }
}

void DailyMissionDialog::drawWeek(int points) {
    // At 700 points the ratio is 0.5, so the bar stands at half and the glow is cut at 335 of its
    // 670 width. More than 1400 points keep it full. The label counts towards the second chest
    // instead, so it can reach its target before the bar is full.
    const double ratio = std::min(points / kFullBarPoints, 1.0);
    const auto bar = control<LoadingBar>("mainsence_down/LoadingBar_1");
    bar->setPercent(ratio * 100);
    setText("label_count", fmt::format("{}/{}", points, Missions::kSecondChestPoints));

    // The glow is built for one width, so the old one is removed first. Without this, each update
    // would leave another behind it.
    if (glow_) glow_->removeFromParent();
    const Rect cut{0, 0, kGlowSize.width * ratio, kGlowSize.height};
    glow_ = bar->add<ClipRect>({.position = {0, (bar->height() - kGlowSize.height) / 2}}, cut);
    glow_->add<Sprite>({.anchor = Vec2{0, 0}}, "dailymission/res/di_3.png");
    // The animation and the particles sit at the cut's right edge, which is the bar's moving end.
    // As children of the clip they show only on its filled side.
    mission_art::addSkeleton(*glow_, "dajindutiao", {cut.width, kGlowSize.height / 2}, "animation", true);
    glow_->add<Particles>({.position = {cut.width, kGlowSize.height / 2}},
                          "dailymission/particle/particle_jindutiao1.plist");
}

void DailyMissionDialog::tick() {
    const Missions& missions = Missions::getInstance();
    const std::int64_t dayLeft = missions.getDayMissionLeftTime();
    // Exactly 0 still counts as running and shows an empty clock; only a negative time switches to
    // the other node.
    const bool over = dayLeft < 0;
    setShown("Node_2", !over);
    setShown("Node_3", over);
    if (!over) {
        setText("BitmapFontLabel_47", clockText(dayLeft) + " LEFT");
        setText("labei_time", "NEW MISSIONS IN " + clockText(dayLeft));
    }
    // Updated even when the day is over. If the week's last day then falls back on a negative day
    // time, `clockText` shows it as zero.
    setText("label_time", weekText(Missions::getWeekMissionLeftTime(), dayLeft) + " LEFT");
}

void DailyMissionDialog::hide() {
    // The back key and the close button both lead here, and the base class's hiding runs only when
    // `beginHiding` agrees.
    if (!beginHiding()) return;
    LayoutNode::hide();
}

// The rules.

DailyMissionInfo::DailyMissionInfo() : LayoutNode(kInfoLayout) {}

void DailyMissionInfo::loadControls() {
    node->place({.position = quor::layoutCenter(), .scale = kLargeArtScale});
    root = node;
    onClick("btn_go", [this] { hide(); });
    onClick("btn_close", [this] { hide(); });
    onBack([this] { hide(); });
}

void DailyMissionInfo::show() {
    // One level above the dialog, which stays open beneath while the rules are read.
    addToScene(kInfoZ);
}

}
