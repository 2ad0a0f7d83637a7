#include "UI/Guide/StarterTaskBar.h"

#include "Commands.h"
#include "Controllers/Ads/AdsTreasureBoxControl.h"
#include "Model/Theme/PadBar.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Screen.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/SideWidgets.h"
#include "Utils/Socket.h"

namespace casino {
namespace {

constexpr double kSlideTime = 0.35;
constexpr double kPopTime = 0.25;
constexpr double kNarrowing = 0.86875;
/// At rest, at the depth of the machine's own parts in the scene's content layer.
constexpr int kRestingZ = 0;
/// While it closes, over the scene.
constexpr int kClosingZ = 2;
/// An unfinished task fills at most this much of the bar.
constexpr double kPartialFill = 70;
/// How often a finished task looks again for the connection that its reward must go through.
constexpr double kPayRetry = 1;

// The tags of the finish texts.
constexpr int kFirstTaskText = 105;
constexpr int kSecondTaskText = 104;
constexpr int kLastTaskHint = 103;

/// For the machines that move aside instead of narrowing.
std::optional<double> shiftOf(int themeId) {
    switch (themeId) {
    case 10001:
    case 10004: return 88;
    case 10002:
    case 10003: return 50;
    case 40020:
    case 40022: return 0;
    default: return std::nullopt;
    }
}

/// The ads chest stands by the machine's right edge: a machine that moves aside would take it off the screen, and
/// holding it still would leave it over the last reel.
Ref<Node> chestOf(Theme& theme) {
    const Ref<Node> chest = AdsTreasureBoxControl::getInstance().adsBox;
    return chest && chest->parent() == &theme ? chest : nullptr;
}

/// The right middle of the machine's room: its own, or on a tablet up to the side bar's left edge.
Vec2 narrowingPivot(const Theme& theme) {
    if (!theme.padBar || theme.width() <= 0) return anchors::right;
    const double edge = theme.toLocal({quor::winSize().width - theme.padBar->width(), 0}).x;
    return {std::min(1.0, edge / theme.width()), anchors::right.y};
}

void popUpForTipTime(Node& part) {
    part.stopAllActions();
    part.setVisible(true);
    part.setScale(0);
    part.setOpacity(0);
    part.run(act::sequence(act::spawn(act::fadeIn(kPopTime), act::scaleTo(kPopTime, 1)),
                           act::delay(GuideLayer::kTipTime - kPopTime),
                           act::spawn(act::fadeOut(kPopTime), act::scaleTo(kPopTime, 0))));
}

}

StarterTaskBar::StarterTaskBar(Theme& theme, StarterTasks tasks, Callback<> onClosed)
    : GuideLayer("task"), theme_(theme), tasks_(std::move(tasks)), onClosed_(std::move(onClosed)) {}

void StarterTaskBar::init() {
    timeline()->holdAt(30);
    liftShade();
    node->descendant<Control>("Panel_1")->setTouchEnabled(false);
    node->descendant("text_finish")->setVisible(false);
    beginTask(StarterTasks::firstOpen());
    if (step_ <= StarterTasks::kCount && StarterTasks::followsLevel(step_)) tasks_.advance(step_);
    freshProgress(tasks_.countOf(step_));
}

void StarterTaskBar::show() {
    quor::scene()->addChild(this);
    makeRoom();
    setX(-115);
    run(act::sequence(act::moveTo(kSlideTime, {0, y()}), call([this] { onSlidIn(); })));
}

void StarterTaskBar::makeRoom() {
    strip_ = node->descendant("zhezhaohei");
    theme_->addChild(strip_, 1);
    strip_->setPosition(-320, 225);

    // The machine narrows towards its right edge, on a tablet towards the side bar, which keeps its size: it stays
    // clear of the bar. One that is already scaled must not jump with its pivot.
    const Vec2 corner = theme_->toWorld({});
    theme_->setSize(quor::resSize);
    theme_->setAnchor(narrowingPivot(*theme_));
    quor::fixPos(*theme_, corner - theme_->toWorld({}));
    roomBack_ = {theme_->position(), {theme_->scaleX(), theme_->scaleY()}};
    hideHousePrize();

    if (const auto shift = shiftOf(theme_->themeid)) {
        giveRoomBack_ = act::moveBy(kSlideTime, {-*shift, 0});
        theme_->run(act::moveBy(kSlideTime, {*shift, 0}));
        chest_ = chestOf(*theme_);
        if (chest_ && chest_->isVisible())
            chest_->setVisible(false);
        else
            chest_ = nullptr;
    } else {
        giveRoomBack_ = act::scaleTo(kSlideTime, theme_->scaleX(), theme_->scaleY());
        theme_->run(act::scaleBy(kSlideTime, kNarrowing, 1));
    }
}

void StarterTaskBar::onSlidIn() {
    lookAgainAtSides();
    if (GuideControl& guide = GuideControl::getInstance(); !guide.isOverGuide(GuideType::task1tips)) {
        guide.overGuide(GuideType::task1tips);
        play(30, 45);
        after(kTipTime, [this] { play(70, 85); });
    }
    after(kTipTime + 0.5, [this] { restOverTheMachine(); });
}

void StarterTaskBar::restOverTheMachine() {
    const Ref<Scene> scene = Scene::current();
    const auto machinesOwn = [&](const Node& part) {
        return &part == theme_.get() || &part == scene->tempLayer().get() || part.name() == "Header_Node" ||
               (theme_ && theme_->ctl && &part == theme_->ctl->footer.get());
    };
    // What the scene laid over the machine while the bar stood over everything stays in front of it.
    std::vector<Ref<Node>> laidOver;
    for (const Ref<Node>& part : scene->layer()->children()) {
        if (part->zOrder() != kRestingZ) continue;
        if (machinesOwn(*part))
            laidOver.clear();
        else
            laidOver.push_back(part);
    }
    scene->addNode(this, kRestingZ);
    // Each goes back to the end of its depth, in the order in which they came.
    for (const Ref<Node>& part : laidOver) {
        part->setZOrder(kRestingZ + 1);
        part->setZOrder(kRestingZ);
    }
}

void StarterTaskBar::beginTask(int task) {
    step_ = task;
    for (int each : range(1, StarterTasks::kCount))
        node->descendant(fmt::format("task{}", each))->setVisible(each == task);
    freshProgress(0);
}

void StarterTaskBar::freshTask() {
    tasks_.advance(step_);
    freshProgress(tasks_.countOf(step_));
}

void StarterTaskBar::freshLevel() {
    if (StarterTasks::followsLevel(step_)) freshTask();
}

void StarterTaskBar::freshProgress(int count) {
    const int goal = StarterTasks::goalOf(step_);
    node->descendant<Label>("proText")->setText(fmt::format("{}/{}", count, goal));

    const double fill = count == goal ? 100 : kPartialFill * count / goal;
    // Starting the same run anew just short of its end would lose the arrival.
    if (fill > 0 && fill == fill_) return;
    fill_ = fill;
    const auto arrived = [this, fill] {
        if (fill == 100) after(0.5, [this] { payTask(); });
    };
    quor::loadingBarTo(node->descendant<Progress>("proBar"), fill, 2, call(arrived));
}

void StarterTaskBar::payTask() {
    // A reward that no server hears of would be gone at the next login, and the task marked over with it.
    if (!quor::potp().isConnected()) {
        after(kPayRetry, [this] { payTask(); });
        return;
    }
    const Coins reward = StarterTasks::rewardOf(step_);
    GuideControl::getInstance().overGuide(StarterTasks::markerOf(step_));
    quor::potp().send(ADD_COINS, Value::map({{"guide", step_}, {"coins", reward}}));

    const double flight = quor::flyCoinsOnButton(node->descendant("jinbi"), reward, 0.24);
    User::getInstance().notePaidAhead(reward);
    if (step_ == StarterTasks::kCount)
        after(flight + 0.6, [this] { slideOut(); });
    else
        after(flight, [this] { congratulate(step_); });
}

void StarterTaskBar::congratulate(int doneTask) {
    node->descendant("wlcome")->setVisible(false);
    showFinishText(doneTask == 1 ? kFirstTaskText : kSecondTaskText);
    after(kTipTime, [this, doneTask] {
        beginTask(doneTask + 1);
        freshTask();
    });
    if (doneTask == 2) after(kTipTime + 0.3, [this] { showFinishText(kLastTaskHint); });
}

void StarterTaskBar::showFinishText(int tag) {
    const Ref<Node> texts = node->descendant("text_finish");
    texts->setVisible(true);
    for (const Ref<Node>& text : texts->children())
        text->setVisible(false);
    popUpForTipTime(*texts->childByTag(tag));
    popUpForTipTime(*node->descendant("qipao"));
}

void StarterTaskBar::slideOut() {
    stopAllActions();
    quor::scene()->addChild(this, kClosingZ);
    hideHousePrize();
    placeSidesAroundRoomGivenBack();
    theme_->run(std::move(giveRoomBack_));
    if (chest_) chest_->run(act::sequence(act::delay(kSlideTime), act::show()));
    run(act::sequence(act::moveTo(kSlideTime, {-125, y()}), call([this] {
                          strip_->removeFromParent();
                          onClosed_();
                          close();
                          lookAgainAtSides();
                      })));
}

Rect StarterTaskBar::panelBox() const {
    return node->descendant("Panel_1")->worldBox();
}

void StarterTaskBar::hideHousePrize() {
    if (const Ref<Node> prize = theme_->findChild("houseprize")) prize->setVisible(false);
}

void StarterTaskBar::placeSidesAroundRoomGivenBack() {
    const Vec2 position = theme_->position();
    const Vec2 scale{theme_->scaleX(), theme_->scaleY()};
    theme_->setPosition(roomBack_.position);
    theme_->setScale(roomBack_.scale.x, roomBack_.scale.y);
    keepLeftWidgetsClearOfShownPanels(*theme_);
    theme_->setPosition(position);
    theme_->setScale(scale.x, scale.y);
}

void StarterTaskBar::lookAgainAtSides() {
    // The bar goes at the end of the frame, so the machine's room is looked at from the next one.
    if (theme_) lookAgainAtSideWidgets(*theme_);
}

}
