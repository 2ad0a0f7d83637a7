/*
 * Runs the quest's dialogs around a machine and the task pad that shows goal progress. Building
 * the pad loads theme_task, clears goalStates_ and stores the pad in tab_nodes, and this has to
 * happen before freshTaskUI can apply a server block. Each updated goal then goes through
 * freshProgress, which moves the ball through setBallPercent and schedules the label and finish
 * effects. When the step is complete, showThemeComplete raises the step in ctl and returns to the
 * lobby. Lists and goal states are indexed from 1, matching the layout's node names.
 */
#include "UI/Quests/QuestScreens.h"

#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Progress/HousePrizeControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "UI/Quests/QuestMap.h"
#include "UI/Quests/QuestPanel.h"
#include "UI/Screen.h"
#include "UI/Slot/SideWidgets.h"
#include "Utils/Socket.h"
#include "engine/audio/Audio.h"

namespace casino {
namespace {

constexpr int kPadZ = 999;

// The ball's y inside its ring is kBallEmpty + kBallRange * percent / 100, so 0% gives -33, 50%
// gives 8 and 100% gives 49.
constexpr double kBallEmpty = -33;
constexpr double kBallRange = 82;
// Taken off y for every room before a room's own shift is added: room 30035 ends at -15 + 20 = 5.
constexpr double kPadDrop = 15;
/// The pad's goals slide in over their first half second.
constexpr double kPadSlideIn = 0.55;

/// Where the task pad sits in a room, where its layout's place does not suit.
struct PadPlace {
    int room;
    double scale;
    double y;
};
// A room without a row keeps kPanelScale and only the common drop.
constexpr PadPlace kPadPlaces[] = {{99, 1, -20}, {30035, 0.45, 20}, {40036, 0.425, 40}, {40073, 0.45, -10}};
/// On a tablet, a scale that replaces the first and a shift that adds to it.
struct TabletPadPlace {
    int room;
    double scale;
    Vec2 offset;
};
// Read after kPadPlaces and only for the tablet layout. Room 40064 has no row above, so its shift
// becomes {50, -15 + 50} = {50, 35}.
constexpr TabletPadPlace kTabletPadPlaces[] = {{40064, 0.45, {50, 50}}, {30044, 0.5, {-20, 60}}, {100, 0.4, {70, 150}}};

// The clamp keeps a step below 1 or past the last one on an existing icon, so step 0 shows the
// icon of step 1.
std::string roundIcon(int step) {
    return EventControl27::getRoundIcon(EventControl27::getInstance().select_part,
                                        std::clamp(step, 1, QuestMapKit::kSteps));
}

}

using namespace quest_panel;

// In a room.

Ref<LayoutNode> Event27_UI::showInTheme() {
    // The intro names the goals and leads to the pad: the pad is not built until one of the two
    // buttons is pressed.
    const Owned<QuestPanel> made = create<QuestPanel>(artLayout("Scene"));
    const Ref<QuestPanel> intro = made;
    intro->open(kDialogZ + 1);
    intro->runTimeLine(0, 150);
    theme_task = ctl.getTask();
    // Two goals have a part of their own; one goal fills the first line of the part for three.
    const bool two = theme_task.size() == 2;
    intro->setShown("root2", two);
    intro->setShown("root1", !two);
    const std::string part = two ? "root2" : "root1";
    const int lines = two ? 2 : 3;
    for (int line = 1; line <= lines; ++line) {
        const std::string path = fmt::format("{}/line{}", part, line);
        const bool used = line <= theme_task.size();
        intro->setShown(path, used);
        // Skipping here also keeps theme_task[line] from being read past its end when there are
        // fewer goals than lines.
        if (!used) continue;
        intro->setText(path, getDescStr(theme_task[line], ctl.actThemeOf(ctl.getStep()), false));
        const Ref<Node> label = intro->control(path);
        label->run(act::sequence(act::delay(0.5 + 0.4 * line), act::fadeTo(0.15, 120), act::fadeTo(0.15, 255)));
    }
    intro->setPicture("round", roundIcon(ctl.getStep()));
    for (const char* button : {"Button_1", "Button_2"})
        bindQuestButton(*intro, button, [this, intro] {
            intro->hide();
            if (quor::padScaleY())
                showThemeTaskPad();
            else
                showThemeTask();
        });
    return intro;
}

void Event27_UI::showTimeOver() {
    const Owned<QuestPanel> made = create<QuestPanel>(artLayout("back"));
    const Ref<QuestPanel> dialog = made;
    dialog->open(kDialogZ + 1);
    dialog->runTimeLine(0, 150);
    playMusic("quest_popup");
    for (const char* button : {"Button_1", "Button_2"}) {
        dialog->setTouchable(button, false);
        bindQuestButton(*dialog, button, [this] {
            ctl.req = true;
            LobbyControl::getInstance().initScene("PlayScene");
        });
    }
    dialog->after(2.667, [dialog] {
        for (const char* button : {"Button_1", "Button_2"})
            dialog->setTouchable(button, true);
    });
}

void Event27_UI::showGoldenCard() {
    // Cleared before anything is built, so one raised flag stands for one showing of the card.
    ctl.isShowGoldenCard = false;
    const Owned<QuestPanel> made = create<QuestPanel>(artLayout("collect_card"));
    const Ref<QuestPanel> card = made;
    // One below kDialogZ, while the other dialogs here open one above it, so they cover the card.
    card->open(kDialogZ - 1);
    card->runTimeLine(0, 360);
    playMusic("quest_coins");
    const Ref<Clip> spin = addSpineAnimation(
        card->control("card"), {.path = "act_wr/spine/youpiao/spine", .animation = "animation1", .keep = true});
    if (spin)
        spin->onComplete(card->call([spin](const std::string& played) {
            // The entry animation hands over to a looping one. The name check stops a later
            // completion of animation2 from starting it again.
            if (played == "animation1") spin->play("animation2", true);
        }));
    bindQuestButton(*card, "Button_1", [this, card] {
        card->runTimeLine(360, 370);
        card->after(0.2, [card] { card->hide(); });
        // The handler is registered before the request is sent, so the reply finds it in place.
        // The card hides after 0.2 seconds whatever the reply says.
        quor::potp().registerCmd("collect_april_fool", ctl.call([this](const Value& reply) {
            // Unregistering first makes the handler serve a single reply, including one that is
            // refused below.
            quor::potp().unregisterCmd("collect_april_fool");
            // Without status 1 and a stamp, the record is kept and no fresh info is requested.
            if (reply["status"].asInt() != 1 || !reply["win_slotstamp"]) return;
            StampControl::getInstance().onSlotStampData(reply, StampSource::Quest);
            ctl.dropRecord();
            ctl.requestInfo();
        }));
        quor::potp().send("collect_april_fool", Value::map({{"quest_chapter", 3}}));
    });
}

void Event27_UI::showThemeTask() {
    buildTaskPad(false);
}

void Event27_UI::showThemeTaskPad() {
    buildTaskPad(true);
}

// Both layouts share this path; the tablet one differs in its file, its placement rows, its
// opening frames and the folding arrows. Calling it again starts from fresh goals and fresh goal
// states.
void Event27_UI::buildTaskPad(bool tablet) {
    theme_task = ctl.getTask();
    const Owned<QuestPanel> made = create<QuestPanel>(tablet ? EventControl27::getTaskCsbPad(ctl.select_part)
                                                             : EventControl27::getTaskCsb(ctl.select_part));
    const Ref<QuestPanel> pad = made;
    // The rows place the layout's lower left corner, so that a smaller pad keeps to the screen's left edge and its y
    // lifts it from where the layout has it; the layout itself stands centred.
    const Vec2 half{quor::resSize.width / 2, quor::resSize.height / 2};
    Vec2 shift{0, -kPadDrop};
    double scale = kPanelScale;
    // With no room the value is 0, which matches no row, so the defaults stand.
    const int room = ctl._last_in_theme.value_or(0);
    if (const auto row = std::ranges::find(kPadPlaces, room, &PadPlace::room); row != std::end(kPadPlaces)) {
        scale = row->scale;
        shift.y += row->y;
    }
    if (tablet)
        if (const auto row = std::ranges::find(kTabletPadPlaces, room, &TabletPadPlace::room);
            row != std::end(kTabletPadPlaces)) {
            scale = row->scale;
            shift += row->offset;
        }
    // Scaling about the centre would pull the corner inwards, so the centre moves by the same
    // share. With scale at half of kPanelScale on a 1000 by 600 screen, half is {500, 300} and the
    // pad's centre moves by {-250, -150} before shift is added. At full scale the two half terms
    // cancel.
    pad->node->place({.position = quor::layoutCenter() - half + half * (scale / kPanelScale) + shift, .scale = scale});
    if (ctl.theme)
        ctl.theme->addChild(pad, kPadZ);
    else
        pad->addToScene(kPadZ);
    pad->runTimeLine(0, tablet ? 47 : 60);
    // Once the goals have slid in, the pad sinks under the machine's own bar where it meets its top, and the house
    // prize, which stood beside the reels first, moves off them.
    if (ctl.theme)
        pad->after(kPadSlideIn, [machine = ctl.theme, pad] {
            // Machine and pad are both tested again because either may be gone once the delay has
            // passed. The pad moves first, then the prize looks for its room.
            if (!machine) return;
            if (pad) keepQuestPadUnderMachinePanels(*machine, *pad);
            HousePrizeControl::getInstance().findRoom(*machine);
        });
    // Has to be set before the loop below, since freshProgress and setBallPercent reach the pad
    // through tab_nodes.
    tab_nodes = pad;
    const int goals = theme_task.size();
    pad->setShown("zhuti1", goals == 3);
    // The shorter backing serves one or two goals. It is looked up with findControl and tested, so
    // a layout without it still works.
    if (const Ref<Node> shortBack = pad->findControl("zhuti1_Copy")) shortBack->setVisible(goals < 3);
    for (int index = 1; index <= 3; ++index) {
        const std::string goalNode = fmt::format("Node_{}", index);
        pad->setShown(goalNode, index <= goals);
        // Cleared for unused slots too. A percent left from an earlier pad would make
        // setBallPercent return early and leave the new ball unmoved, and an old last_cur would
        // keep the finished mark from showing.
        goalStates_[index] = {};
        if (index > goals) continue;
        const std::string text = getDescStr(theme_task[index], ctl.actThemeOf(ctl.getStep()), true);
        // The slash marks the line break: "Get 5 of a kind/3 times" puts "Get 5 of a kind" above
        // and "3 times" below.
        const auto cut = text.find('/');
        pad->setText(goalNode + "/Panel/wr_theme_tb/up", text.substr(0, cut));
        pad->setText(goalNode + "/Panel/wr_theme_tb/down", cut == std::string::npos ? "" : text.substr(cut + 1));
        // A text without a slash, such as "Win 5 times", has only the upper line, which is lowered
        // by 10 to make up for the empty one.
        if (cut == std::string::npos) {
            const Ref<Node> up = pad->control(goalNode + "/Panel/wr_theme_tb/up");
            up->setY(up->y() - 10);
        }
        freshProgress(index, false);
    }
    if (tablet) bindFolding(*pad, goals == 3);
}

// Lets the player fold and unfold the tablet pad. padState_ is Moving during each slide, and
// presses are ignored then, so two timelines never overlap through the arrows.
void Event27_UI::bindFolding(LayoutNode& pad, bool threeGoals) {
    const std::string unfold = threeGoals ? "jiantou" : "jiantou_Copy";
    const std::string fold = threeGoals ? "jiantou2" : "jiantou_Copy_Copy";
    // All four arrows are hidden first, because the pair for the other number of goals must not
    // show. The pad starts open, so only the folding arrow comes back.
    for (const char* arrow : {"jiantou", "jiantou2", "jiantou_Copy", "jiantou_Copy_Copy"})
        pad.setShown(arrow, false);
    pad.setShown(fold, true);
    padState_ = PadState::Moving;
    // 47 frames at sixty a second, the length of the opening timeline started in buildTaskPad.
    pad.after(47.0 / 60, [this] { padState_ = PadState::Open; });
    const Ref<LayoutNode> owner(pad);
    for (const std::string& arrow : {unfold, fold})
        pad.onRelease(arrow, [this, owner, unfold, fold] {
            if (padState_ == PadState::Moving) return;
            // The direction comes from the state and not from which arrow was pressed, so both
            // arrows can share one handler.
            const bool closing = padState_ == PadState::Open;
            owner->runTimeLine(closing ? 60 : 85, closing ? 70 : 95);
            padState_ = PadState::Moving;
            // The arrows swap and presses count again only after the ten-frame slide has had time
            // to end.
            owner->after(0.25, [this, owner, closing, unfold, fold] {
                padState_ = closing ? PadState::Close : PadState::Open;
                owner->setShown(unfold, closing);
                owner->setShown(fold, !closing);
            });
        });
}

// Moves one goal's ball and returns how many seconds that takes, or -1 when there is nothing to
// do. An empty np means the ball was never placed, so even 0% is drawn the first time; once at 100
// the ball stays there.
double Event27_UI::setBallPercent(int index, int percent, bool animated) {
    GoalState& state = goalStates_[index];
    if (state.np == 100 || (state.np && *state.np == percent)) return -1;
    const int old = state.np.value_or(0);
    const Ref<Node> ball = tab_nodes->control(fmt::format("Node_{}/bg/qiu", index));
    const double level = kBallEmpty + kBallRange * percent / 100;
    double seconds = 0;
    if (animated) {
        // Several goals can rise in one update; the flag lets them share one sound within half a
        // second.
        if (!risingSound_) {
            risingSound_ = true;
            playMusic("quest_rise");
            tab_nodes->after(0.5, [this] { risingSound_ = false; });
        }
        // A full rise would take five seconds. Going from 20 to 60 takes 5 * 40 / 100 = 2 seconds
        // and ends at y = -33 + 49.2 = 16.2.
        seconds = 5.0 * (percent - old) / 100;
        ball->run(act::moveTo(seconds, {ball->x(), level}).ease(ease::sineInOut));
    } else {
        ball->setY(level);
    }
    state.np = percent;
    return seconds;
}

void Event27_UI::freshProgress(int index, bool animated) {
    const Ref<LayoutNode> pad = tab_nodes;
    const EventControl27::Goal& goal = theme_task[index];
    GoalState& state = goalStates_[index];
    const std::int64_t count = std::min(goal.cur, goal.total);
    // The division rounds down, so 999 of 1000 is 99% and 100 appears only when the goal is
    // reached. A total of zero or less counts as full, which also avoids dividing by it.
    const int percent = goal.total > 0 ? static_cast<int>(count * 100 / goal.total) : 100;
    // Read before setBallPercent overwrites np, because the label counts up from the old value.
    const int oldPercent = state.np.value_or(0);
    const double seconds = std::max(0.0, setBallPercent(index, percent, animated));
    const std::string label = fmt::format("Node_{}/label", index);
    // Totals from 100 up are shown as a percentage, smaller ones as a count such as "3/8".
    const bool inPercent = goal.total >= 100;
    const auto textOf = [&goal, inPercent](std::int64_t value) {
        return inPercent ? fmt::format("{}%", value) : fmt::format("{}/{}", value, goal.total);
    };
    const std::int64_t from = inPercent ? oldPercent : state.last_cur;
    const std::int64_t to = inPercent ? percent : count;
    if (!animated || to <= from) {
        pad->setText(label, textOf(to));
    } else {
        const std::int64_t steps = to - from;
        // The label passes through every value between 15% and 85% of the ball's rise. Going from
        // 2 to 5 of 10 takes 1.5 seconds, with 3, 4 and 5 shown at 0.575, 0.925 and 1.275. Each
        // text is built now, since theme_task may hold newer numbers when the timer fires.
        for (std::int64_t k = 1; k <= steps; ++k)
            pad->after(seconds * 0.15 + seconds * 0.7 * k / steps,
                       [pad, label, text = textOf(from + k)] { pad->setText(label, text); });
    }
    // Comparing with last_cur shows the finish once; a repeated update with the same count does
    // not replay it.
    if (count >= goal.total && count != state.last_cur) {
        const std::string frame = fmt::format("Node_{}/bg", index);
        if (!animated) {
            pad->setShown(label, false);
            pad->setShown(fmt::format("Node_{}/gou", index), true);
        } else {
            pad->after(seconds, [this, pad, label, frame] {
                pad->setShown(label, false);
                playMusic("quest_finish");
                const Ref<Node> ring = pad->control(frame);
                addSpineAnimation(ring,
                                  {.path = "act_wr/spine/qiu-guang/spine", .position = ring->size().center(), .z = 20});
                addSpineAnimation(ring, {.path = "act_wr/spine/duigou/spine",
                                         .position = ring->size().center(),
                                         .z = 21,
                                         .scale = 1.45,
                                         .keep = true});
                pad->after(2, [this] {
                    // complete_step is read this late because freshTaskUI sets it after starting
                    // the animations. Goals finishing together may each get here;
                    // showThemeComplete lets only the first through.
                    if (ctl.complete_step) showThemeComplete();
                });
            });
        }
    }
    // Stored last, as both the label's start and the finish check need the previous count.
    state.last_cur = count;
}

void Event27_UI::freshTaskUI(const Value& block) {
    // Without a pad the whole block is passed over, its complete_step and stamp fields included.
    if (!tab_nodes) return;
    for (const auto& [key, entry] : block["update_goal"].entries()) {
        const int index = std::stoi(std::string(key));
        // Keys are goal numbers as text, so "2" updates the second goal. Numbers outside the
        // loaded goals are skipped.
        if (index < 1 || index > theme_task.size()) continue;
        const auto goal = EventControl27::goalOf(entry);
        if (!goal) continue;
        theme_task[index] = *goal;
        freshProgress(index, true);
    }
    // With no goal update there is no animation to lead to the dialog, so it opens at once.
    if (!block["update_goal"] && block["complete_step"]) showThemeComplete();
    if (block["complete_step"]) ctl.complete_step = true;
    if (block["win_slotstamp"]) {
        // Started from an empty map so that fields of an earlier win do not linger; only those
        // present in the block are copied.
        ctl.stampData = Value::map();
        for (const char* field : {"win_slotstamp", "win_st_num", "st_full_group", "st_full_coins", "st_complete",
                                  "st_complete_coins", "mission_status"})
            if (block.has(field)) ctl.stampData.set(field, block[field]);
    }
}

void Event27_UI::showThemeComplete() {
    // The first call sets the flag and goes on; later calls return without a second dialog.
    if (std::exchange(showing, true)) return;
    audio().stopMusic();
    const Owned<QuestPanel> madeDialog = create<QuestPanel>(artLayout("continue"));
    const Ref<QuestPanel> dialog = madeDialog;
    dialog->open(kDialogZ + 1);
    dialog->runTimeLine(0, 270);
    playMusic("quest_end");
    dialog->setPicture("round", roundIcon(ctl.getStep()));
    dialog->after(0.667, [dialog] {
        dialog->control("round")->add<Particles>({.position = dialog->control("round")->size().center()},
                                                 "act_wr/spine/icon-LZ.plist");
    });
    for (const auto& [part, lag] : {std::pair{"ziti-guang", 0.0}, std::pair{"anniu-guang", 1.0}})
        if (const Ref<Node> glint = dialog->findControl(part)) {
            glint->setOpacity(0);
            // Each glint repeats every 3.333 seconds: 0.3 in, 0.5 out and 2.533 of rest. The
            // second one starts a second later.
            glint->run(act::sequence(act::delay(lag), act::forever(act::sequence(act::fadeIn(0.3), act::fadeOut(0.5),
                                                                                 act::delay(3.333 - 0.8)))));
        }
    for (const char* button : {"Button_1", "Button_2"}) {
        dialog->setTouchable(button, false);
        bindQuestButton(*dialog, button, [this, dialog] {
            // Both buttons go dead at the first press, so the step is raised once and one change
            // of scene is scheduled.
            for (const char* each : {"Button_1", "Button_2"})
                dialog->setTouchable(each, false);
            ctl.req = true;
            ctl.showMap = true;
            toNextAct = true;
            // Raised in the local data before the lobby opens, with showMap already set. The round
            // icon above was chosen earlier, so it shows the step just finished.
            ctl.data.set("user_quest_step", ctl.getStep() + 1);
            quor::laterCall(0.5, ctl.call([] { LobbyControl::getInstance().initScene("PlayScene"); }));
        });
    }
    dialog->after(4.667, [dialog] {
        for (const char* button : {"Button_1", "Button_2"})
            dialog->setTouchable(button, true);
    });
}

void Event27_UI::dropTaskPad() {
    // Only the reference is let go. From here freshTaskUI returns early, while label timers
    // already running hold their own reference to the pad.
    tab_nodes = {};
}

}
