/*
 * Shows the steps of the player's guide, one function per step behind the switch in
 * `runGuideStep`. A step first checks that its moment has come, and otherwise gives back an empty
 * node without a report. It then puts up a layer or a holder node and tells the guide about it
 * through `StepReport`. Steps that wait for the player or for a control poll with `watch`, on a
 * timer that belongs to their own node. They share state through `GuideControl`: target nodes, the
 * record of finished steps, and two click flags that carry a choice over to the lobby.
 */
#include "Controllers/Guide/GuideSteps.h"

#include "Controllers/Footer/LobbyFooterControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Lobby/LobbyThemeControl.h"
#include "Controllers/Login/SceneControl.h"
#include "Controllers/Quests/EventControl29.h"
#include "Controllers/Stamps/StampControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Dialog/Instruction.h"
#include "UI/Footer/LobbyFooter.h"
#include "UI/Guide/GuideLayer.h"
#include "UI/Screen.h"
#include "dataconfig/Economy.h"

namespace casino {
namespace {

constexpr double kTipTime = GuideLayer::kTipTime;
constexpr double kLookInterval = 0.5;
constexpr int kPointerZ = 2999;
constexpr int kHandZ = 100;
constexpr double kHandHeight = 70;
constexpr int kQuestLevel = 5;
constexpr int kStampCardLevel = 10;
constexpr int kMissionLevel = 15;
constexpr double kRaisedButtonY = 35;

GuideControl& guide() {
    return GuideControl::getInstance();
}

bool hasLevel(int level) {
    return User::getInstance().level >= level;
}

// Only the centre counts: a target that is partly off the edge passes while its middle lies within
// the window. An empty or detached one fails.
bool isOnScreen(const Ref<Node>& target) {
    if (!target || !target->parent() || !target->isVisibleInTree()) return false;
    const Size window = quor::winSize();
    return Rect{0, 0, window.width, window.height}.contains(target->worldBox().center());
}

/// Asks every half second until the answer is true or the node has gone.
template <class F>
void watch(Node& node, F isDone) {
    // Mutable because a question may keep state between looks, as the one in `missionStep` does
    // with the last height.
    const auto look = [isDone]() mutable { return isDone() ? Loop::Break : Loop::Continue; };
    node.after(kLookInterval, [&node, look] { quor::loopCall(kLookInterval, node, node.call(look)); });
}

Ref<GuideLayer> newGuideLayer(std::string_view name, const StepReport& report) {
    Ref<GuideLayer> layer = quor::scene()->add<GuideLayer>(name);
    report.started();
    return layer;
}

Callback<> ending(Ref<GuideLayer> layer, const StepReport& report) {
    return layer->call([layer, report] {
        layer->close();
        report.finished();
    });
}

// Reports start and finish in one go, with nothing on screen. A bare empty return, by contrast,
// reports nothing at all.
Ref<Node> skip(const StepReport& report) {
    report.started();
    report.finished();
    return {};
}

/// Lends a control to the layer and puts the layout's hand on its button: from above where there is no room below.
void pointAt(GuideLayer& layer, Node& control) {
    layer.borrow(control);
    const Ref<Node> hand = layer.node->descendant("xiaoshou");
    Vec2 spot = control.worldBox().center();
    // The control may be a larger node around its button. The last button met on the walk sets the
    // spot; without one, the control's centre stays.
    control.walk([&](Node& part) {
        if (dynamic_cast<Button*>(&part)) spot = part.worldBox().center();
    });
    hand->setPosition(layer.node->toLocal(spot));
    // The test uses the world height: a button at 50 turns the hand over, one at 70 does not.
    if (spot.y < kHandHeight) hand->setScaleY(-1);
    hand->setZOrder(kHandZ);
}

void addPointer(Ref<Node> parent, Vec2 place) {
    if (!Instruction::canShow()) return;
    const Owned<Instruction> pointer = create<Instruction>();
    pointer->place({.position = Instruction::overLobbyFooter(place), .z = kPointerZ});
    pointer->show(parent);
}

void returnToLobby() {
    // Naming play as the scene left makes `LobbyControl` treat this as a return from a machine, so
    // its dialogs do not start again unless one was cut off.
    LobbyControl::getInstance().initScene(SCENE_NAME::PLAY);
}

// The lobby.

void raiseWhileShown(Node& layer, Ref<Node> part, int z) {
    if (!part) return;
    // The former order is read here, as the handler is made. This has to come before the part is
    // raised, or the raised order would be restored.
    layer.addExitHandler(part->call([part, former = part->zOrder()] {
        // Out of the way of the walk that takes the layer off.
        part->after(0, [part, former] { part->setZOrder(former); });
    }));
    part->setZOrder(z);
}

Ref<Node> hourlyBonusStep(const StepReport& report) {
    LobbyFooterControl& bonus = LobbyFooterControl::getInstance();
    // A waiting time means that there is no bonus to point at yet, so nothing is reported. A
    // footer without the needed parts ends the step through `skip` instead.
    if (bonus.waitingTime) return {};
    const auto footer = guide().typeParent(GuideType::LobbyFooterBonus).node.as<LobbyFooter>();
    const LobbyFooter::GuideParts parts = footer ? footer->guideParts() : LobbyFooter::GuideParts{};
    if (!parts.layout || !parts.controls) return skip(report);

    const Ref<GuideLayer> layer = newGuideLayer("wheel", report);
    parts.layout->addChild(layer, 100);
    layer->setPosition(0, 0);
    layer->play(10, 40);
    raiseWhileShown(*layer, footer, GuideLayer::kZ);
    raiseWhileShown(*layer, parts.jumpingCoins, 100);
    raiseWhileShown(*layer, parts.middlePanel, 101);
    raiseWhileShown(*layer, parts.controls, 102);
    addPointer(footer, {320, -34});

    watch(*layer, [layer, report, firstIndex = bonus.specialBonusIndex] {
        const LobbyFooterControl& now = LobbyFooterControl::getInstance();
        // There was no waiting time when the step began, so either sign means that the bonus was
        // taken: with a first index of 2, both an index of 3 and a waiting time at index 2 end the
        // wait.
        if (now.specialBonusIndex == firstIndex && !now.waitingTime) return false;
        Instruction::dismiss();
        layer->play(250, 315);
        // The tip stays for `kTipTime` + 1 seconds. The closing part then has half a second before
        // `ending` takes the layer off.
        layer->after(kTipTime + 1, [layer] { layer->play(350, 375); });
        layer->after(kTipTime + 1.5, ending(layer, report));
        return true;
    });
    return layer;
}

bool isFirstThemeShut() {
    const int themeId = edition().FIRST_THEME;
    const ThemeRecord* record = LobbyThemeControl::getInstance().getThemeData(themeId);
    // A theme without a record does not count as shut, so the step still points at its tile.
    if (!record) return false;
    return !record->enable || record->state == THEME_TYPE_MAITENANCE || record->state == THEME_TYPE_SOON ||
           !LobbyThemeControl::exitResource(themeId);
}

Ref<Node> firstThemeStep(const StepReport& report) {
    if (!guide().isOverGuide(GuideType::LobbyFooterBonus)) return {};
    const Ref<Node> tile = guide().typeParent(GuideType::FirstInTheme).node;
    if (!isOnScreen(tile) || isFirstThemeShut()) return skip(report);

    const Ref<GuideLayer> layer = newGuideLayer("theme", report);
    layer->play(0, 20);
    pointAt(*layer, *tile);
    // The report hangs on the layer's exit rather than on `ending`, so the step also finishes when
    // the layer goes for another reason, such as a change of scene.
    layer->addExitHandler(report.finished);
    watch(*layer, [layer] {
        if (!layer->holdsBorrowed()) layer->close();
        return false;
    });
    return layer;
}

Ref<Node> openQuestStep(const StepReport& report) {
    EventControl29& quest = EventControl29::getInstance();
    if (!guide().isOverGuide(GuideType::Quest) || !guide().clickOpenQuest || !quest.isOpen()) return {};
    // Reported before the quest opens. The step puts up no node of its own, so its return is empty
    // even on success.
    report.started();
    quest.lobby_click();
    return {};
}

Ref<Node> lobbyStampCardStep(const StepReport& report) {
    if (!guide().isOverGuide(GuideType::StampCard) || !guide().clickOpenStampCard) return {};
    Ref<Node> holder = quor::scene()->add<Node>({.z = kPointerZ});
    holder->after(0.3, [holder] { addPointer(holder, {100, -20}); });
    watch(*holder, [holder, report] {
        if (!StampControl::getInstance().isShow) return false;
        holder->removeFromParent();
        report.finished();
        return true;
    });
    return holder;
}

void showMissionButton(Node& holder, const GuideControl::Target& button, const StepReport& report) {
    const Ref<GuideLayer> layer = holder.add<GuideLayer>("mission");
    report.started();
    pointAt(*layer, *button.node);
    const Ref<Control> control = button.node.as<Control>();
    if (control) control->setSwallowsTouches(false);

    const Ref<Control> panel = layer->node->descendant<Control>("Panel_1");
    // It hears the tap that the button takes.
    panel->setActsAsButton(false);
    panel->onClick(layer->call([=, end = ending(layer, report)] {
        // A tap on a button that could not open the missions must let the player go as well.
        if (layer->holdsBorrowed() && !button.signal() && !button.node->hitTest(panel->touch().location)) return;
        if (control) control->setSwallowsTouches(true);
        end();
    }));
}

Ref<Node> missionStep(const StepReport& report) {
    if (!hasLevel(kMissionLevel)) return {};
    Ref<Node> holder = quor::scene()->add<Node>({.z = GuideLayer::kZ});
    watch(*holder, [holder, report, lastY = std::optional<double>()]() mutable {
        const GuideControl::Target button = guide().typeParent(GuideType::Mission);
        if (!button.node) {
            skip(report);
            return true;
        }
        const double y = button.node->worldPosition().y;
        // Waits for the button to come to rest above 35. With heights of 20, 60 and 60 at three
        // looks, the first has nothing to compare with, the second differs and the third passes.
        // The exchange stands first so that each look stores its height.
        if (std::exchange(lastY, y) != y || y <= kRaisedButtonY || !isOnScreen(button.node)) return false;
        showMissionButton(*holder, button, report);
        return true;
    });
    return holder;
}

// The store.

/// Keeps one of the layout's two panels, and shows the control until `isDone` or a tap beside it.
template <class F>
Ref<GuideLayer> showInStore(Node& control, std::string_view kept, std::string_view dropped, const StepReport& report,
                            F isDone) {
    Ref<GuideLayer> layer = newGuideLayer("store", report);
    layer->node->descendant(dropped)->removeFromParent();
    layer->node->descendant<Control>(kept)->setTouchEnabled(false);
    pointAt(*layer, control);

    const Callback<> end = ending(layer, report);
    layer->setSkip(end);
    watch(*layer, [=] {
        if (!layer->holdsBorrowed() || isDone()) end();
        return false;
    });
    return layer;
}

Ref<Node> dailyBonusStep(const StepReport& report) {
    const Ref<Node> store = guide().typeParent(GuideType::DailyBonus).node;
    if (!store) return {};
    // The same slot holds the store first and the bonus control later. Emptying it keeps the watch
    // below from taking the store for the control, as an empty target is not on screen.
    guide().setTypeParent(GuideType::DailyBonus, {});

    Ref<Node> holder = store->add<Node>();
    watch(*holder, [report] {
        const GuideControl::Target bonus = guide().typeParent(GuideType::DailyBonus);
        const bool newerStore = economy().NUMBERICAL_VALUE_VERSION > 1;
        if (!isOnScreen(bonus.node) || !(newerStore || bonus.signal())) return false;
        const Ref<GuideLayer> layer = showInStore(*bonus.node, "Panel_2", "Panel_1", report,
                                                  [] { return !StoreControl::getInstance().hasDailyBonus; });
        if (newerStore) quor::fixPos(*layer->node->descendant("Panel_2"), {65, -40});
        return true;
    });
    return holder;
}

Ref<Node> stampMeStep(const StepReport& report) {
    // Not every visit offers the card, so the step waits for one that does.
    const GuideControl::Target card = guide().typeParent(GuideType::StampMe);
    if (!guide().isOverGuide(GuideType::DailyBonus) || !isOnScreen(card.node)) return {};
    // Here the target's signal ends the step, whereas in `dailyBonusStep` it is one of the
    // conditions for showing the layer.
    return showInStore(*card.node, "Panel_1", "Panel_2", report, card.signal);
}

// The machines.

Ref<Node> levelUpStep(const StepReport& report) {
    const Ref<GuideLayer> layer = newGuideLayer("level", report);
    layer->play(10, 25);
    layer->liftShade();
    const Ref<Control> panel = layer->node->descendant<Control>("Panel_1");
    // Any tap ends the step, and still reaches the button beneath.
    panel->setSwallowsTouches(false);
    panel->setActsAsButton(false);
    panel->onClick(layer->call([=] {
        // The fade takes 1.2 seconds. A second tap during it must not start another fade and
        // report the end twice.
        panel->setTouchEnabled(false);
        quor::setEnableRecursiveCascading(*layer, true);
        layer->run(act::sequence(act::fadeOut(1.2), ending(layer, report)));
    }));
    return layer;
}

/// A layer that introduces a feature, with a button to close it and one to go there.
Ref<GuideLayer> showIntroduction(std::string_view name, const StepReport& report, const Callback<>& go) {
    Ref<GuideLayer> layer = newGuideLayer(name, report);
    const Ref<Control> closeButton = layer->node->descendant<Control>("btn_close");
    const Ref<Control> goButton = layer->node->descendant<Control>("btn_out");
    const auto isFirstChoice = [=] {
        // The go button's touch flag doubles as the mark that nothing has been chosen yet. The
        // first choice clears it, so a later one is turned away, including the key press, which
        // switching off touches would not stop.
        const bool first = goButton->isTouchEnabled();
        goButton->setTouchEnabled(false);
        closeButton->setTouchEnabled(false);
        return first;
    };
    const Callback<> end = ending(layer, report);
    const Callback<> dismiss = layer->call([=] {
        if (!isFirstChoice()) return;
        layer->fadeShade(0.3);
        quor::popExitWin(layer->node->descendant("Panel_1"), {.onDone = end});
    });
    quor::addBtnClickEvent(closeButton, dismiss);
    quor::addKeyboardEvent(layer, dismiss);
    quor::addBtnClickEvent(goButton, layer->call([=] {
        if (!isFirstChoice()) return;
        // Goes first so that a flag such as `clickOpenQuest` is already set when the step is
        // reported as finished.
        go();
        end();
    }));
    return layer;
}

Ref<Node> questStep(const StepReport& report) {
    // Its go button leads to the new player's quest, so without one it would lead nowhere.
    if (!hasLevel(kQuestLevel) || !guide().isOverGuide(GuideType::NewUserTask) ||
        !EventControl29::getInstance().isOpen())
        return {};
    const Ref<GuideLayer> layer = showIntroduction("quest", report, guide().call([] {
        guide().clickOpenQuest = true;
        returnToLobby();
    }));
    layer->play(0, 90);
    layer->after(kTipTime + 1.5, [layer] { layer->play(90, 165); });
    // This follows the part before it by `kTipTime` + 1 seconds, the difference between the two
    // delays.
    layer->after(2 * kTipTime + 2.5, [layer] { layer->play(165, 210); });
    return layer;
}

Ref<Node> stampCardStep(const StepReport& report) {
    if (!hasLevel(kStampCardLevel)) return {};
    const Ref<GuideLayer> layer = showIntroduction("stamp", report, guide().call([] {
        // An album that is ready opens on the spot. Otherwise the flag is left for
        // `lobbyStampCardStep`, which points the player to the album once the lobby is back.
        if (StampControl& album = StampControl::getInstance(); album.isReady()) {
            album.show(StampControl::OpenWay::LOBBY_FOOTER);
            return;
        }
        guide().clickOpenStampCard = true;
        returnToLobby();
    }));
    layer->play(0, 40);
    return layer;
}

}

// The steps check what must come before them, not whether they are over themselves, so the caller
// has to know that. Types that serve only as marks, such as `NewUserTask`, fall to the default.
Ref<Node> runGuideStep(GuideType step, const StepReport& report) {
    switch (step) {
    case GuideType::LobbyFooterBonus: return hourlyBonusStep(report);
    case GuideType::FirstInTheme: return firstThemeStep(report);
    case GuideType::LevelUp: return levelUpStep(report);
    case GuideType::DailyBonus: return dailyBonusStep(report);
    case GuideType::StampMe: return stampMeStep(report);
    case GuideType::Quest: return questStep(report);
    case GuideType::OpenQuest: return openQuestStep(report);
    case GuideType::StampCard: return stampCardStep(report);
    case GuideType::Mission: return missionStep(report);
    case GuideType::LobbyStampCard: return lobbyStampCardStep(report);
    default: return {};
    }
}

}
