/*
 * Draws the daily tasks: an icon with the count, the list it opens, two panels that announce
 * finished tasks, and a screen for sharing. The icon and the list read the day's state from
 * `DailyTaskControl`, so a change shows only once `updateView` or `refreshView` runs. Taps and
 * exit handlers report back to that controller, which also credits the reward. The completion
 * panels work through a queue: `show` fills it, `next` takes one record at a time, and an empty
 * queue leads to the reward or to closing. Layout paths come from `DailyTaskLayouts` and have to
 * be set before a screen is created.
 */
#include "UI/Progress/DailyTaskScreens.h"

#include "Controllers/Analytics/AddLogControl.h"
#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Header/HeaderControl.h"
#include "Model/User.h"
#include "UI/Header/Header.h"
#include "UI/Screen.h"
#include "Utils/Packs.h"
#include "engine/widgets/ScrollView.h"
#include "plugins/Facebook.h"

#include <cmath>

namespace casino {
namespace {

using Tasks = DailyTaskControl;

constexpr const char* kShareLayout = "dailytaskfbkshare/MainScene";
constexpr const char* kSaleMarker = "complete_task_sale/lobbyPromotion";
constexpr int kMarks = 5;
constexpr Vec2 kShareOffset{-2, -54};
/// How far the share button drops: as far as it can go between the icon's count and the lobby's page arrow.
constexpr double kShareDrop = 14;
constexpr int kDetailZ = 2;
constexpr int kShareZ = 20;
constexpr double kCoinIconGap = 36;
constexpr Color kDoneGrey{150, 150, 150};
/// How full the overall bar is for 0 to 5 finished tasks.
const List<double> kBarFill{0, 27, 45, 62, 80, 100};
// Icon ids count from 1 in this order, and each word is the stem of two pictures: id 3 gives
// `level1.png` for the `node_icon` holder and `level2.png` for `node_pic`. Reordering the words
// changes which picture a task gets.
const char* const kPictureWords[] = {"take", "collect", "level", "coins", "bonus", "free", "max", "win"};

void playClick() {
    quor::playMusic("game2");
}

double barFill(int finished) {
    return kBarFill[std::clamp(finished, 0, kMarks) + 1];
}

bool challengeRuns() {
    return ActivityCenterControl::getInstance().isShowChristmasMaxDailyTask();
}

// Gives a default `Status` while the controller holds no progress, so callers read the counts
// without a check of their own. The default is static because a reference to it is returned.
const Tasks::Status& status() {
    static const Tasks::Status none;
    const auto& held = Tasks::getInstance().getCurTasksProgress();
    return held ? *held : none;
}

Tasks::Reward reward() {
    return Tasks::getInstance().getRewardData().value_or(Tasks::Reward{});
}

/// Shows the coins right-aligned with their icon a little to the left.
void showCoins(LayoutNode& screen, Node& holder, Coins coins, bool shortForm) {
    // The text goes in first, because the icon is placed from the label's left edge, which moves
    // with the length of the number. With that edge at 200 the icon lands at 164. A holder without
    // an `icon_coin` is left as it is.
    const auto label = holder.descendant<Label>("label_coin");
    label->setText(shortForm ? FONTS::format(coins) : FONTS::formatFull(coins));
    if (const auto icon = holder.findDescendant("icon_coin"))
        icon->setPosition({label->boundingBox().x - kCoinIconGap, icon->y()});
}

/// Only shows the coins flying into the header; the controller credits them.
double flyRewardCoins(Vec2 from, Ref<Node> parent, Coins amount) {
    // The result serves the caller as the delay before its panel leaves; without a header nothing
    // flies and the delay is 0. The player's coins are read as they stand now, so this has to run
    // before the reward is credited.
    const Ref<Header>& header = HeaderControl::getInstance().header;
    if (!header) return 0;
    return header->flyCoins(
        {.from = from, .coinsBefore = User::getInstance().coins, .amount = amount, .parent = parent});
}

/// A stamp that lands from ten times its size.
Action stampIn(double seconds, Action easing) {
    // The caller sets the stamp 5 points low, and this rise brings it back to its own place while
    // `easing` shrinks it. Changing one 5 without the other would leave the stamp out of place, a
    // little further with each card.
    return act::spawn(std::move(easing), act::moveBy(seconds, {0, 5}));
}

}

// One set for the whole program, made on first use and open to change. Constructors read it when a
// screen is made, so a screen that already exists keeps its layout.
DailyTaskLayouts& DailyTaskLayouts::current() {
    static DailyTaskLayouts layouts;
    return layouts;
}

// The icon.

DailyTaskIcon::DailyTaskIcon() : LayoutNode(DailyTaskLayouts::current().LAYOUT_ICON) {}

// Swaps in the Christmas layouts. The list looks up its row layouts again on each fill, so an open
// list could take the new first row while its frame stays the old one. `LAYOUT_ITEM` and
// `LAYOUT_COMPLETE` are left unchanged.
void DailyTaskIcon::setResFilePath() {
    DailyTaskLayouts& layouts = DailyTaskLayouts::current();
    layouts.LAYOUT_ICON = "christmasMaxDailyTask/dailyTask/dailyTask";
    layouts.LAYOUT_DETAIL = "christmasMaxDailyTask/dailyTask/taskDetails";
    layouts.LAYOUT_ITEM_CHRISTMAS = "christmasMaxDailyTask/dailyTask/item";
    layouts.LAYOUT_COMPLETE_NEW = "christmasMaxDailyTask/newtaskui/taskComplete";
}

void DailyTaskIcon::loadControls() {
    const auto holder = control("progress");
    count_ = FONTS::addLabel(holder, {.position = holder->size().center()}, 12, "", 22);
    const auto area = control<Control>("root");
    area->onTouch(call([area](TouchPhase phase) {
        if (phase == TouchPhase::Began) return area->setScale(0.98);
        area->setScale(1);
        if (phase == TouchPhase::Ended) {
            playClick();
            Tasks::getInstance().onShowTaskDetail();
        }
    }));
    addExitHandler(call([] { Tasks::getInstance().closeIconUI(); }));
    updateView();
}

void DailyTaskIcon::show() {
    setOpacity(0);
    run(act::fadeIn(0.3));
}

void DailyTaskIcon::updateView() {
    const Tasks::Status& day = status();
    for (int mark = 1; mark <= kMarks; ++mark)
        setShown(fmt::format("root/{}", mark), mark <= std::min(day.numTasksComplete, day.numTasksTotal));
    count_->setText(fmt::format("{}/{}", day.numTasksComplete, day.numTasksTotal));
    // `shareBtn_` keeps repeated updates from adding a second button. A `canShare` other than 0 or
    // 1 leaves the icon's button as it is, whereas the list shows its button for any value but 0.
    if (day.canShare == 1 && !shareBtn_) addShareBtn();
    if (day.canShare == 0 && shareBtn_) removeShareBtn();
}

void DailyTaskIcon::addShareBtn() {
    // Under the icon's count: to its right the first tile would cover the button. It is placed from where the tap area
    // stands on the screen, as a tablet lifts the layout within the icon.
    const Vec2 root = toLocal(control("root")->worldPosition());
    const auto button =
        add<Button>({.position = root + kShareOffset, .scale = 0.5, .z = -1}, "dailytaskfbkshare/share.png");
    quor::addBtnClickEvent(button, call([] { create<DailyTaskFBKShare>()->showAction(); }));
    // Drops and grows, blinks three times, and goes back: about ten seconds a round.
    const auto blink = act::sequence(act::fadeTo(0.17, 100), act::fadeTo(0.17, 255));
    // The two moves cancel out and the scale returns to the button's starting 0.5, so a round ends
    // where it began; unequal moves would make the button creep away.
    button->run(act::forever(act::sequence(
        act::spawn(act::moveBy(0.5, {0, -kShareDrop}), act::scaleTo(0.5, 0.6)), act::delay(0.8), act::repeat(blink, 3),
        act::delay(2), act::spawn(act::moveBy(0.5, {0, kShareDrop}), act::scaleTo(0.5, 0.5)), act::delay(5))));
    shareBtn_ = button;
}

void DailyTaskIcon::removeShareBtn() {
    if (!shareBtn_) return;
    shareBtn_->stopAllActions();
    shareBtn_->removeFromParent();
    shareBtn_ = {};
}

// The list.

DailyTaskDetailUI::DailyTaskDetailUI() : LayoutNode(DailyTaskLayouts::current().LAYOUT_DETAIL) {}

void DailyTaskDetailUI::loadControls() {
    node->place({.position = quor::layoutCenter()});
    const Tasks::Reward prize = reward();
    showCoins(*this, *node, prize.coin, challengeRuns());
    const auto vip = control<Label>("label_vip");
    vip->setText(std::to_string(prize.vip));
    vip->setX(vip->x() - 3);
    setShown("btn_up", false);
    setShown("task_complete", false);

    const Tasks::Status& day = status();
    // Decided once, when the screen loads: with all tasks done no scroll list is built, `list_`
    // stays empty, and the methods that scroll or refill check for that.
    complete_ = day.numTasksComplete >= day.numTasksTotal;
    if (complete_) {
        setShown("task_complete", true);
        control<LoadingBar>("bar_progress")->setPercent(100);
        setShown("btn_down", false);
    } else {
        fillBar();
        buildList();
        if (const auto image = findControl("Image")) image->setZOrder(list_->zOrder() + 1);
    }
    followShare();

    onClick("btn_close", [this] { hide(); });
    onBack([this] { hide(); });
    onClick("btn_up", [this] { pressArrow(-1); });
    onClick("btn_down", [this] { pressArrow(+1); });
    addExitHandler(call([] { Tasks::getInstance().closeTaskDetailUI(); }));
}

void DailyTaskDetailUI::show() {
    showMask(0.25);
    runTimeLine(0, 20);
    addToScene(kDetailZ);
    openedAt_ = unixTime();
}

void DailyTaskDetailUI::hide() {
    // A second close while the screen is leaving stops here, so the log is written once.
    // `staytime` counts from `show`: opened at 1000 and closed at 1012, it is 12.
    if (!beginHiding()) return;
    AddLogControl::getInstance().addLog(LogTarget::Mixpanel, "10CLICK_CLOSE_TASK",
                                        Value::map({{"staytime", std::to_string(unixTime() - openedAt_)},
                                                    {"num", std::to_string(status().numTasksComplete)}}));
    hideMask(1.0 / 6);
    stopTimeLines();
    runTimeLine(65, 75);
    // Calls the base class by name, since this class's own `hide` would now stop at `beginHiding`
    // and the screen would never go.
    after(1.0 / 6, [this] { LayoutNode::hide(); });
}

// How far the content sticks out of the viewport. Offsets run from minus this value at the top of
// the list to 0 at the bottom: were rows 60 high and the viewport 240, ten rows would give 360,
// with the top at -360.
double DailyTaskDetailUI::scrollRange() const {
    const auto& tasks = Tasks::getInstance().getTasksDetailData();
    const double count = tasks ? static_cast<double>(tasks->size()) : 0;
    return kRowHeight * count - kViewport.height;
}

void DailyTaskDetailUI::buildList() {
    const auto holder = control("list");
    list_ = holder->add<ScrollView>(kViewport, ScrollDirection::Vertical);
    list_->onScroll(call([this] { followDrag(); }));
    fillRows();
    list_->setOffset(list_->minOffset());
}

void DailyTaskDetailUI::fillRows() {
    const auto& tasks = Tasks::getInstance().getTasksDetailData();
    Node& content = list_->content();
    content.removeAllChildren();
    if (!tasks) return;
    const int count = static_cast<int>(tasks->size());
    // At least as tall as the viewport, so a few rows hang from its top instead of sitting at its
    // bottom. Heights grow upwards: row 0 has its centre half a row below `top`, row 2 two and a
    // half rows below.
    list_->setContentSize({kViewport.width, std::max(kRowHeight * count, kViewport.height)});
    const double top = std::max(kRowHeight * count, kViewport.height);
    const DailyTaskLayouts& layouts = DailyTaskLayouts::current();
    for (int row = 0; row < count; ++row) {
        const bool christmas = row == 0 && challengeRuns() && !layouts.LAYOUT_ITEM_CHRISTMAS.empty();
        const auto cell = content.add<Layout>({.position = {kViewport.width / 2, top - kRowHeight * (row + 0.5)}},
                                              christmas ? layouts.LAYOUT_ITEM_CHRISTMAS : layouts.LAYOUT_ITEM);
        fillRow(*cell, (*tasks)[static_cast<std::size_t>(row)]);
    }
}

void DailyTaskDetailUI::fillRow(Node& row, const Tasks::Task& task) {
    // An id out of range takes the nearest picture instead of reading past the words: 0 becomes 1
    // and 12 becomes 8.
    const int icon = std::clamp(task.iconId, 1, static_cast<int>(std::size(kPictureWords)));
    const std::string_view word = kPictureWords[icon - 1];
    for (const auto& [holder, kind] : {std::pair{"node_icon", 1}, {"node_pic", 2}}) {
        const auto place = row.descendant(holder);
        place->removeAllChildren();
        place->add<Sprite>(fmt::format("dailyTask/taskIcon/{}{}.png", word, kind));
    }
    const auto background = row.descendant("bg");
    background->setColor(task.complete ? kDoneGrey : Color{255, 255, 255});
    row.descendant("icon_cross")->setVisible(task.complete);
    row.descendant("node_bar")->setVisible(!task.complete);
    if (task.complete) return;
    row.descendant<LoadingBar>("bar_progress")->setPercent(task.percent);
    row.descendant<Label>("label_progress")->setText(fmt::format("{}/{}", task.progress, task.total));
}

void DailyTaskDetailUI::followDrag() {
    // Reacts to the finger alone: `pressArrow` and `refreshView` also move the list, and the
    // former sets the arrows itself.
    if (!list_ || !list_->isDragging()) return;
    const double offset = list_->offset().y;
    setShown("btn_up", offset > -scrollRange());
    setShown("btn_down", offset < 0);
}

void DailyTaskDetailUI::pressArrow(int direction) {
    if (!list_) return;
    const double range = scrollRange();
    // Moves by one row and rounds up to a row boundary. Counted in rows, going up from -2.5 gives
    // -3.5, rounded to -3, and going down gives -1.5, rounded to -1. The branches below stop the
    // result at either end, as the top need not fall on a boundary.
    const double wanted = std::ceil((list_->offset().y + direction * kRowHeight) / kRowHeight) * kRowHeight;
    fillRows();
    setShown(direction < 0 ? "btn_down" : "btn_up", true);
    if (direction < 0 && wanted <= -range) {
        list_->setOffset({0, -range});
        setShown("btn_up", false);
    } else if (direction > 0 && wanted >= 0) {
        list_->setOffset({0, 0});
        setShown("btn_down", false);
    } else {
        list_->setOffset({0, wanted});
    }
}

void DailyTaskDetailUI::refreshView() {
    if (list_) {
        // Refilling throws the old rows away and builds new ones; putting the offset back keeps
        // the player's place in the list.
        const Vec2 offset = list_->offset();
        fillRows();
        list_->setOffset(offset);
    } else if (!complete_) {
        buildList();
    }
    fillBar();
    followShare();
}

void DailyTaskDetailUI::fillBar() {
    control<LoadingBar>("bar_progress")->setPercent(barFill(status().numTasksComplete));
}

void DailyTaskDetailUI::followShare() {
    if (status().canShare == 0) return removeShareBtn();
    if (shareBtn_) return;
    const auto button =
        node->add<Button>({.position = control("list")->position() + Vec2{kViewport.width / 2, -40}, .z = -1},
                          "dailytaskfbkshare/jia1.png");
    quor::addBtnClickEvent(button, call([] { create<DailyTaskFBKShare>()->showAction(); }));
    const auto lamp = button->add<Sprite>({.position = button->size().center()}, "dailytaskfbkshare/jia1_deng.png");
    lamp->run(act::forever(act::animate({"dailytaskfbkshare/jia1_deng.png", "dailytaskfbkshare/jia2_deng.png"}, 0.4)));
    shareBtn_ = button;
}

void DailyTaskDetailUI::removeShareBtn() {
    if (shareBtn_) shareBtn_->removeFromParent();
    shareBtn_ = {};
}

// The completion panels.

void DailyTaskCompletePanel::loadControls() {
    addExitHandler(call([] { Tasks::getInstance().closeTaskCompleteUI(); }));
}

void DailyTaskCompletePanel::addLayoutNodeEventListener() {
    // One touch at a time is followed, and all of them go on to the scene beneath.
    touches_ = addTouchListener({.began = call([this](const Touch&) { return bTouch; }),
                                 .ended = call([this](const Touch& touch) {
                                     if (bTouch) onSwipe(touch.start, touch.location);
                                 }),
                                 .swallows = false});
}

void DailyTaskCompletePanel::show(const std::vector<Tasks::Completion>& records) {
    data.insert(data.end(), records.begin(), records.end());
    // Records that arrive while a card is showing only join the queue. Calling `next` then would
    // replace the card on screen, whose own chain already calls it at the end.
    if (!bAction) next();
}

void DailyTaskCompletePanel::next() {
    if (data.empty()) {
        bAction = false;
        return onQueueEmpty();
    }
    bAction = true;
    bMove = false;
    // Copied rather than referenced, because `pop_front` destroys the record in the queue before
    // the card is drawn from it.
    const Tasks::Completion record = data.front();
    data.pop_front();
    showCard(record);
}

std::string DailyTaskCompletePanel::taskPicture(int iconId, int kind) {
    const int icon = std::clamp(iconId, 1, static_cast<int>(std::size(kPictureWords)));
    return fmt::format("dailyTask/taskIcon/{}{}.png", kPictureWords[icon - 1], kind);
}

// The older panel drops from the top of the window.

DailyTaskCompleteUI::DailyTaskCompleteUI() : DailyTaskCompletePanel(DailyTaskLayouts::current().LAYOUT_COMPLETE) {}

void DailyTaskCompleteUI::loadControls() {
    DailyTaskCompletePanel::loadControls();
    node->place({.position = {quor::winSize().width / 2, quor::winSize().height}, .scale = 0.85});
    waiting_ = node->position();
    setShown("node_reward", false);
    const auto collect = control<Button>("btn_collect");
    collect->onTouch(call([this, collect](TouchPhase phase) {
        if (phase == TouchPhase::Began) return setShown("btn_bg", false);
        setShown("btn_bg", true);
        if (phase != TouchPhase::Ended) return;
        // Blocks a second collect while the panel slides away. No coins fly from this panel, so no
        // flight time is passed on.
        collect->setTouchEnabled(false);
        Tasks::getInstance().onCollectReward({}, false);
        node->run(act::sequence(act::moveTo(0.25, waiting_), call([this] { LayoutNode::hide(); })));
    }));
}

void DailyTaskCompleteUI::showCard(const Tasks::Completion& record) {
    constexpr double kDrop = 133.45;
    control<LoadingBar>("bar_progress")->setPercent(barFill(record.total_progress));
    const auto card = control("node_task");
    card->setVisible(true);
    for (const auto& [holder, kind] : {std::pair{"node_icon", 1}, {"node_pic", 2}}) {
        const auto place = card->descendant(holder);
        place->removeAllChildren();
        place->add<Sprite>(taskPicture(record.iconId, kind));
    }
    card->descendant("node_bar")->setVisible(false);
    const auto cross = card->descendant("icon_cross");
    cross->setVisible(false);
    const Vec2 crossAt = cross->position();

    node->stopAllActions();
    node->setPosition(waiting_);
    // A full run takes 3.2 seconds: 0.5 down, a pause of 0.1, 2.1 for the stamp's 0.5 and a look
    // at it, and 0.5 back up. `next` is the last link, so stopping these actions without calling
    // it elsewhere would halt the queue.
    node->run(act::sequence(act::moveTo(0.5, waiting_ - Vec2{0, kDrop}), act::delay(0.1), call([cross, crossAt] {
                                cross->setVisible(true);
                                cross->setScale(10);
                                cross->setPosition(crossAt - Vec2{0, 5});
                                cross->run(stampIn(0.5, act::scaleTo(0.5, 1).ease(ease::bounceOut)));
                            }),
                            act::delay(0.5 + 1.6), act::moveTo(0.5, waiting_), call([this] { next(); })));
}

void DailyTaskCompleteUI::onSwipe(Vec2 from, Vec2 to) {
    // Only an upward swipe dismisses a card, and only while the queue runs. `stopAllActions` drops
    // the card's chain, so the shorter one below has to call `next` in its place.
    if (!bAction || to.y - from.y < kSwipe) return;
    bMove = true;
    node->stopAllActions();
    node->run(act::sequence(act::moveTo(0.25, waiting_), call([this] { next(); })));
}

void DailyTaskCompleteUI::onQueueEmpty() {
    if (!Tasks::getInstance().isTaskComplete()) return LayoutNode::hide();
    showReward();
}

void DailyTaskCompleteUI::showReward() {
    // Swipes are off from here on, so the player closes the panel with its collect button.
    bTouch = false;
    const Tasks::Reward prize = reward();
    setShown("node_task", false);
    const auto panel = control("node_reward");
    panel->setVisible(true);
    showCoins(*this, *panel, prize.coin, false);
    setText("node_reward/label_vip", std::to_string(prize.vip));
    control<LoadingBar>("bar_progress")->setPercent(100);
    node->run(act::moveTo(0.25, waiting_ - Vec2{0, 133.45}));
}

// The newer panel slides in from the right.

DailyTaskCompleteNew::DailyTaskCompleteNew()
    : DailyTaskCompletePanel(DailyTaskLayouts::current().LAYOUT_COMPLETE_NEW) {}

double DailyTaskCompleteNew::width() const {
    return 245 + 2 * quor::winFixX();
}

void DailyTaskCompleteNew::loadControls() {
    DailyTaskCompletePanel::loadControls();
    // Starts 122.5, half of the 245 in `width`, beyond the right edge. `width` adds twice
    // `winFixX` to the slide, so a fix of 10 brings the card 265 inwards instead of 245.
    node->setPosition({quor::winSize().width + 122.5, quor::winSize().height / 2 + 130});
    waiting_ = node->position();
    setShown("node_reward", false);
    for (int mark = 1; mark <= kMarks; ++mark)
        setShown(fmt::format("icon_progress/{}", mark), false);
    addExitHandler(call([] {
        if (!files().exists(kSaleMarker))
            quor::downloadZip("complete_task_sale", "res/complete_task_sale_20160921141248");
    }));
}

void DailyTaskCompleteNew::showCard(const Tasks::Completion& record) {
    for (int mark = 1; mark <= kMarks; ++mark) {
        const auto shown = control(fmt::format("icon_progress/{}", mark));
        shown->stopAllActions();
        shown->setVisible(mark <= record.total_progress);
        shown->setOpacity(255);
        if (mark == record.total_progress) {
            shown->setOpacity(0);
            // The mark just earned stays clear while the card slides in (0.5), pauses (0.8) and is
            // stamped (0.15), 1.45 seconds in all, and fades in from 1.7.
            shown->run(act::sequence(act::delay(1.7), act::fadeIn(0.5)));
        }
    }
    setText("label_progress", fmt::format("{}/{}", record.total_progress, kMarks));
    const auto picture = control("node_task/node_pic");
    picture->removeAllChildren();
    picture->add<Sprite>(taskPicture(record.iconId, 2));
    const auto cross = control("node_task/icon_cross");
    cross->setVisible(false);
    const Vec2 crossAt = cross->position();

    node->stopAllActions();
    node->setPosition(waiting_);
    node->run(act::sequence(
        act::moveTo(0.5, waiting_ - Vec2{width(), 0}), act::delay(0.8), call([this, cross, crossAt] {
            cross->setVisible(true);
            cross->setScale(10);
            cross->setPosition(crossAt - Vec2{0, 5});
            cross->run(stampIn(0.15, act::scaleTo(0.15, 1).ease(ease::powerOut(2))));
            if (data.empty()) return onQueueEmpty();
            node->run(act::sequence(act::delay(0.6), act::moveTo(0.5, waiting_), call([this] { next(); })));
        })));
}

void DailyTaskCompleteNew::onSwipe(Vec2 from, Vec2 to) {
    // The last card cannot be swiped away. `stopAllActions` would drop the closing slide, and
    // `ending_` would keep `onQueueEmpty` from starting it again, so the panel would stay on the
    // screen.
    if (data.empty()) {
        if (Tasks::getInstance().isTaskComplete()) bTouch = false;
        return;
    }
    if (to.x - from.x < kSwipe) return;
    bMove = true;
    node->stopAllActions();
    node->run(act::sequence(act::moveTo(0.25, waiting_), call([this] { next(); })));
}

void DailyTaskCompleteNew::onQueueEmpty() {
    if (ending_) return;
    ending_ = true;
    Tasks& tasks = Tasks::getInstance();
    // The doubled reward is tried first and sets the collected mark, so the plain reward does not
    // follow it. The plain one needs all tasks done and no such mark; otherwise the panel just
    // leaves.
    if (tasks.getChristmasTaskStatus()) {
        tasks.setChristmasCollected(true);
        return showReward(true);
    }
    if (tasks.isTaskComplete() && !tasks.getChristmasCollected()) return showReward(false);
    slideOutAndGo(0.6, 0.25);
}

void DailyTaskCompleteNew::slideOutAndGo(double delay, double time) {
    node->run(act::sequence(act::delay(delay), act::moveTo(time, waiting_), call([this] { LayoutNode::hide(); })));
}

void DailyTaskCompleteNew::showReward(bool doubled) {
    bTouch = false;
    const int factor = doubled ? 2 : 1;
    const Tasks::Reward prize = reward();
    const bool challenge = challengeRuns();
    const auto panel = control("node_reward");
    showCoins(*this, *panel, prize.coin * factor, challenge);
    setText("node_reward/label_vip", std::to_string(prize.vip * factor));
    if (!doubled) {
        for (int mark = 1; mark <= kMarks; ++mark)
            setShown(fmt::format("icon_progress/{}", mark), true);
        setText("label_progress", fmt::format("{}/{}", kMarks, kMarks));
    }
    const auto card = control("node_task");
    card->run(act::sequence(act::delay(0.5), act::fadeOut(0.5), act::hide()));
    panel->setVisible(true);
    panel->setOpacity(0);
    panel->run(act::sequence(act::delay(0.8), act::fadeIn(0.5)));

    const auto collect = control<Button>("node_reward/btn_collect");
    quor::addBtnClickEvent(collect, call([this, collect, panel, doubled, factor, prize, challenge] {
                               collect->setTouchEnabled(false);
                               collect->setColor({127, 127, 127});
                               const auto icon = challenge
                                                     ? panel->descendant("label_coin")->findDescendant("icon_coin")
                                                     : panel->descendant("icon_coin");
                               const Ref<Node> from = icon ? icon : panel->descendant("icon_coin");
                               // The flight comes before `onCollectReward`, because it starts from
                               // the coins held before the credit. Its length then delays the
                               // slide out, as this screen is the parent of the flying coins.
                               const double flight = flyRewardCoins(from->worldPosition(), this, prize.coin * factor);
                               Tasks::getInstance().onCollectReward(flight, doubled);
                               slideOutAndGo(flight, 0.25);
                           }));
}

// The share screen.

DailyTaskFBKShare::DailyTaskFBKShare() : LayoutNode(hasLayout(kShareLayout) ? kShareLayout : "") {}

void DailyTaskFBKShare::loadControls() {
    node->place({.position = quor::layoutCenter(), .scale = kLargeArtScale});
    const Tasks::Status& day = status();
    // Shows what a share would bring: with 3 of 5 done, `from` lights three marks and reads 3/5,
    // and `to` lights four and reads 4/5.
    for (const auto& [group, count] : {std::pair{"from", day.numTasksComplete}, {"to", day.numTasksComplete + 1}}) {
        const auto holder = control(fmt::format("tu/{}", group));
        for (int mark = 1; mark <= kMarks; ++mark)
            holder->descendant(std::to_string(mark))->setVisible(mark <= count);
        holder->descendant<Label>("progress")->setText(fmt::format("{}/{}", count, day.numTasksTotal));
    }
    for (int arrow = 1; arrow <= 7; ++arrow)
        control(fmt::format("jiantou{}", arrow))->descendant("jiantou_light")->setVisible(false);
    const auto light = control("deng2");
    light->run(act::forever(act::sequence(act::delay(0.5), act::hide(), act::delay(0.5), act::show())));
    // One step every 0.2 seconds and eight steps to a round, from no arrow lit to all seven, so a
    // round takes 1.6 seconds.
    node->run(act::forever(act::sequence(act::delay(0.2), call([this] { chaseArrows(); }))));

    onClick("closeBtn", [this] { hideAction(); });
    onBack([this] { hideAction(); });
    onClick("shareBtn", [this] {
        hideAction();
        // The callback belongs to the controller, because this screen is removed a sixth of a
        // second after `hideAction` and a callback of its own could fall silent before the answer
        // comes.
        Facebook::getInstance().commonWinFBKShare(
            WinShare::DailyChallenge, 0,
            Tasks::getInstance().call([](int, const std::string&) { Tasks::getInstance().sendFbTaskShareCmd(); }));
    });
}

void DailyTaskFBKShare::chaseArrows() {
    if (++litArrows_ > 7) litArrows_ = 0;
    for (int arrow = 1; arrow <= 7; ++arrow)
        control(fmt::format("jiantou{}", arrow))->descendant("jiantou_light")->setVisible(arrow <= litArrows_);
}

void DailyTaskFBKShare::showAction() {
    // The share buttons create the screen and call this at once without a check, so a screen that
    // has no layout node ends here quietly.
    if (!node) return;
    addToScene(kShareZ);
    runTimeLine(0, 15);
    showMask(0.25, 150);
}

void DailyTaskFBKShare::hideAction() {
    if (!beginHiding()) return;
    stopTimeLines();
    runTimeLine(40, 50);
    hideMask(1.0 / 6);
    TimerCallFunc::getInstance().addCallFunc(call([this] { removeFromParent(); }), 1.0 / 6);
}

}
