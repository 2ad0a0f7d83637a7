/*
 * Shows a quest step inside its machine: an intro dialog lists the goals, its buttons open the
 * task pad, and the pad's gauges rise as update blocks come in. The goals live in the view's
 * theme_task, which showInTheme fills, the pad reads while it is built, and freshTaskUI rewrites
 * before it refreshes a gauge, so the intro's step has to come first. A gauge that fills plays its
 * check and then opens the step-complete dialog if the control's complete_step is set by then.
 */
#include "UI/Quests/Event29Room.h"

#include "Controllers/Progress/HousePrizeControl.h"
#include "Model/Theme/Theme.h"
#include "UI/Quests/Event29Art.h"
#include "UI/Quests/Event29UI.h"
#include "UI/Screen.h"

namespace casino {
namespace {

constexpr int kFrontZ = 1000;
/// The pad fades in over its first third of a second.
constexpr double kPadFadeIn = 1.0 / 3;

struct PadPlace {
    int act;
    double scale;
    double lift;
};
constexpr PadPlace kPadPlaces[] = {{30035, 0.45, 20},  {30037, 0.375, 55}, {40038, 0.475, -15},
                                   {30040, 0.475, 10}, {30041, 0.4, 10},   {40040, 0.4, 45}};
constexpr PadPlace kDefaultPad{0, 0.45, 10};

constexpr std::int64_t kPercentFrom = 100;
constexpr double kBallSecondsPerFull = 5;
constexpr double kRiseRecord = 0.5;
constexpr double kCheckDelay = 2;
constexpr double kTwoLineDrop = 10;

/// The panel of three rows serves a step of one goal too: its one row goes to the middle rather than above a gap.
void centreALoneGoal(Node& rows) {
    const Ref<Node> first = rows.findChild("01");
    const Ref<Node> middle = rows.findChild("02");
    if (first && middle) first->setPosition(middle->position());
}

// Act 30037 gets scale 0.375 and lift 55; an act without an entry, or no act at all, gets the
// default 0.45 and 10.
PadPlace padPlaceOf(std::optional<int> act) {
    for (const PadPlace& place : kPadPlaces)
        if (act && place.act == *act) return place;
    return kDefaultPad;
}

}

using namespace event29_art;

// The intro panel.

Event29Intro::Event29Intro(EventControl29& ctl, List<EventControl29::Goal> goals)
    : LayoutNode("freshQuest/csd/Scene.csb"), ctl(ctl), goals_(std::move(goals)) {}

void Event29Intro::loadControls() {
    node->place({.position = quor::layoutCenter(), .scale = kLargeArtScale});
    const bool two = goals_.size() == 2;
    control("root1")->setVisible(!two);
    control("root2")->setVisible(two);
    root = control(two ? "root2" : "root1");
    if (goals_.size() == 1) centreALoneGoal(*root->descendant("Panel_5"));
    const std::optional<int> act = ctl.ui ? ctl.ui->currentAct() : std::nullopt;
    for (int i = 1; i <= Event29TaskPad::kSlots; ++i) {
        const Ref<Node> slot = root->descendant("Panel_5")->findChild(fmt::format("0{}", i));
        if (!slot) continue;
        // A step of one goal leaves the panel's other rows empty.
        slot->setVisible(i <= goals_.size());
        if (i > goals_.size()) continue;
        slot->descendant<Label>("label")->setText(Event29UI::getDescStr(goals_[i], false, act));
        const auto glow = slot->add<Sprite>({.z = 5}, fmt::format("{}spine/guang.png", kMain));
        glow->setBlend(Blend::Additive);
        // The glows go out one row after the other: at 0.9, 1.2 and 1.5 seconds with three goals,
        // at 0.82 and 1.14 with two.
        const double at = goals_.size() == 3 ? 0.6 + 0.3 * i : 0.5 + 0.32 * i;
        glow->run(act::sequence(act::delay(at), act::fadeOut(0.2), act::removeSelf()));
    }
    // The number is held at 1 or above, so a step of 0 still asks for round1.png.
    root->descendant("wr_blackboard1")
        ->descendant<Sprite>("round")
        ->setPicture(roundPicture(std::max(ctl.getStep(), 1)));
}

void Event29Intro::open() {
    showOverScene(*this, 0, 150);
    // The pad is opened before the intro leaves, because the callback reaches the control through
    // this intro, which may not outlive its removal.
    const auto toPad = call([this] {
        if (ctl.ui) ctl.ui->showThemeTask();
        removeFromParent();
    });
    if (ctl.ui) {
        ctl.ui->bindButton(root->descendant<Control>("Button_2"), toPad, false);
        ctl.ui->bindButton(root->descendant("wr_blackboard1")->descendant<Control>("Button_1"), toPad);
    }
}

Ref<Event29Intro> Event29UI::showInTheme() {
    // Kept on the view and not just handed to the intro, since the pad and freshTaskUI work on
    // theme_task after the intro has gone.
    theme_task = ctl.getTask();
    Owned<Event29Intro> intro = create<Event29Intro>(ctl, theme_task);
    Ref<Event29Intro> shown = intro.ref();
    quor::scene()->addChild(std::move(intro));
    shown->open();
    return shown;
}

// The task pad.

Event29TaskPad::Event29TaskPad(EventControl29& ctl) : LayoutNode("freshQuest/csd/task3.csb"), ctl(ctl) {}

void Event29TaskPad::loadControls() {
    const PadPlace place = padPlaceOf(ctl.ui ? ctl.ui->currentAct() : std::nullopt);
    node->place({.position = quor::layoutCenter() + Vec2{0, place.lift}, .scale = place.scale});
    root = control("Panel_1");
    setShown("zhuti1_Copy", false);
    for (int i = 1; i <= kSlots; ++i)
        initSlot(i);
    const List<EventControl29::Goal>& goals = ctl.ui->theme_task;
    const std::optional<int> act = ctl.ui->currentAct();
    for (int i = 1; i <= kSlots; ++i) {
        // The lists count from 1, so the first i above the size is the first slot without a goal.
        // The break then stops the loop before goals[i] would read past the end.
        if (goals.size() < i) {
            // Every slot past the goals goes, not only the first, or a step of one goal shows an empty one.
            for (int rest = i; rest <= kSlots; ++rest)
                slots[rest].node->setVisible(false);
            setShown("zhuti1_Copy", true);
            setShown("zhuti1", false);
            break;
        }
        const std::string text = Event29UI::getDescStr(goals[i], true, act);
        // "Collect/10 Scatters" puts "Collect" on the upper label and "10 Scatters" on the lower
        // one. A text without a slash leaves the lower label empty, and the upper one drops 10
        // units towards the space that frees.
        const std::size_t split = text.find('/');
        slots[i].up->setText(text.substr(0, split));
        slots[i].down->setText(split == std::string::npos ? "" : text.substr(split + 1));
        if (split == std::string::npos) slots[i].up->setPosition(slots[i].up->position() - Vec2{0, kTwoLineDrop});
        freshProgress(i, false);
    }
}

void Event29TaskPad::initSlot(int index) {
    const Ref<Node> slotNode = root->child(fmt::format("Node_{}", index));
    Slot slot{.node = slotNode};
    const Ref<Node> words = slotNode->descendant("wr_theme_tb")->descendant("Panel");
    slot.up = words->descendant<Label>("up");
    slot.down = words->descendant<Label>("down");
    slot.gauge = slotNode->descendant("bg");
    slot.label = slot.gauge->descendant<Label>("label");
    slot.check = slot.gauge->descendant("gou");
    slot.check->setVisible(false);
    // The ball shows only inside the round mask of the gauge.
    Owned<Node> mask = create<Sprite>(fmt::format("{}res/didi.png", kMain));
    const auto clip = slot.gauge->add<ClipStencil>({.position = slot.gauge->size().center()}, std::move(mask));
    clip->setAlphaThreshold(0.05);
    // The ball's height stands for the percentage: -33 at 0, 8 at 50 and 49 at 100.
    slot.ball = clip->add<Node>({.position = {0, ballHeight(0)}});
    if (ctl.ui) ctl.ui->addSpine(slot.ball, "qiu");
    // The cover and the texts stay over the ball.
    for (const std::string_view over : {"top", "label", "gou"})
        if (const Ref<Node> part = slot.gauge->findDescendant(over)) part->setZOrder(2);
    slots.push(slot);
}

double Event29TaskPad::setPercent(int index, int percent, bool animated) {
    Slot& slot = slots[index];
    // np is empty until the first call, so a first percentage of 0 is still applied. Once a gauge
    // has reached 100 it stays there, whatever comes later.
    if ((slot.np && *slot.np >= 100) || (slot.np && *slot.np == percent)) return 0;
    const double from = slot.np.value_or(0);
    slot.np = percent;
    const Vec2 target{slot.ball->x(), ballHeight(percent)};
    if (!animated) {
        slot.ball->setPosition(target);
        return 0;
    }
    if (ctl.ui) {
        // Passed with once, so several gauges that rise from the same update share one sound
        // instead of stacking it.
        ctl.ui->playMusic("quest_rise", true);
        after(kRiseRecord, [this] {
            if (ctl.ui) ctl.ui->forgetMusic("quest_rise");
        });
    }
    // A whole gauge takes 5 seconds, so a rise from 20 to 60 percent takes 5 * 40 / 100 = 2
    // seconds.
    const double seconds = kBallSecondsPerFull * (percent - from) / 100;
    // A ride still under way is dropped, and the new one starts from wherever the ball is now.
    slot.ball->stopAllActions();
    slot.ball->run(act::moveTo(seconds, target).ease(ease::sineInOut));
    return seconds;
}

void Event29TaskPad::freshProgress(int index, bool animated) {
    Slot& slot = slots[index];
    const EventControl29::Goal& goal = ctl.ui->theme_task[index];
    // A total of 0 is divided as 1, and a count beyond the total is cut to it, so the percentage
    // stays at 100 at most. The division rounds down: 7 of 9 gives 77.
    const std::int64_t total = std::max<std::int64_t>(goal.total, 1);
    const std::int64_t cur = std::min(goal.cur, goal.total);
    const int percent = int(cur * 100 / total);
    // Read before setPercent overwrites np, because the label counts up from the old percentage.
    const int previous = slot.np.value_or(0);
    const double d = setPercent(index, percent, animated);
    // A goal of 250 at 50 reads "20%", while one of 8 at 3 reads "3/8".
    const bool percentLabel = goal.total >= kPercentFrom;
    if (animated) {
        const std::int64_t from = percentLabel ? previous : slot.last_cur;
        const std::int64_t to = percentLabel ? percent : cur;
        const std::int64_t n = to - from;
        // One delayed text per unit, spread from 15 to 85 percent of the ball's ride. From 3/5 to
        // 5/5 the ride takes 2 seconds, so "4/5" comes at 1.0 and "5/5" at 1.7. When the figure
        // stays or falls, n is 0 or less and the loop, with its division, does not run.
        for (std::int64_t j = 1; j <= n; ++j) {
            const std::int64_t shown = from + j;
            const std::string text = percentLabel ? fmt::format("{}%", shown) : fmt::format("{}/{}", shown, goal.total);
            after(d * 0.15 + d * 0.7 * double(j) / double(n), [label = slot.label, text] {
                if (label) label->setText(text);
            });
        }
    } else {
        slot.label->setText(percentLabel ? fmt::format("{}%", percent) : fmt::format("{}/{}", cur, goal.total));
    }
    // A goal that was met before arrives with cur equal to last_cur, so its check and sound are
    // not played a second time.
    if (cur >= goal.total && cur != slot.last_cur) {
        if (animated) {
            after(d, [this, index] {
                Slot& done = slots[index];
                done.label->setVisible(false);
                if (!ctl.ui) return;
                ctl.ui->playMusic("quest_finish");
                // On the gauge's middle, where the still check of a goal met before stands.
                const Vec2 middle = done.gauge->size().center();
                ctl.ui->addSpine(done.gauge, "qiu-guang", 3, middle, false, false);
                ctl.ui->addSpine(done.gauge, "duigou", 4, middle, true, false);
                after(kCheckDelay, [this] {
                    // complete_step is read when the two seconds are over, not when the goal
                    // fills, because freshTaskUI sets it after it has refreshed the gauges.
                    if (ctl.complete_step && ctl.ui) ctl.ui->showThemeComplete();
                });
            });
        } else {
            slot.label->setVisible(false);
            slot.check->setVisible(true);
        }
    }
    slot.last_cur = cur;
}

void Event29UI::showThemeTask() {
    Owned<Event29TaskPad> pad = create<Event29TaskPad>(ctl);
    const Ref<Event29TaskPad> shown = pad.ref();
    if (ctl.theme)
        ctl.theme->addChild(std::move(pad), kFrontZ);
    else
        quor::scene()->addChild(std::move(pad), kFrontZ);
    shown->runTimeLine(0, 60);
    // The house prize stood beside the reels first: once the goals show, it moves off them.
    if (ctl.theme)
        shown->after(kPadFadeIn, [machine = ctl.theme] {
            if (machine) HousePrizeControl::getInstance().findRoom(*machine);
        });
    // freshTaskUI returns at once as long as no pad is held here.
    tab_nodes = shown;
}

// A block with goals refreshes the gauges and leaves the dialog to the gauge that fills; a block
// with complete_step alone has no gauge to wait for and opens it at once.
void Event29UI::freshTaskUI(const Value& block) {
    if (!tab_nodes) return;
    const Value goals = block["update_goal"];
    if (goals) {
        const auto apply = [this](int index, const Value& goal) {
            // Stops an index that would miss either list. A key that is not a number becomes 0
            // through atoi and ends here too.
            if (index < 1 || index > theme_task.size() || index > Event29TaskPad::kSlots) return;
            const auto read = EventControl29::goalOf(goal);
            if (!read) return;
            theme_task[index] = *read;
            tab_nodes->freshProgress(index, true);
        };
        // The goals come as a list counted from 1, or as a map whose keys are the indexes written
        // as text.
        if (goals.isList()) {
            for (int index = 1; index <= goals.size(); ++index)
                apply(index, goals[index]);
        } else {
            for (const Value::Entry& entry : goals.entries())
                apply(std::atoi(entry.key.c_str()), entry.value);
        }
    } else if (block["complete_step"]) {
        showThemeComplete();
    }
    if (block["complete_step"]) ctl.complete_step = true;
}

}
