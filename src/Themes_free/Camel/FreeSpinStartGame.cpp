/*
 * Runs the choice between free spins and a respin, from the opening animation to the scenery of
 * the chosen game. show plays the panel in and initEvent then opens the buttons. The first tap
 * goes through onSelectResult, which tells the server, settles the bet and hands over to
 * handleFreeSpin or handleRespin, while leave closes the panel 1.5 s later. The theme's control
 * decides the path: with a result in hand the choice joins that result, and without one a new
 * round is set up.
 */
#include "Themes_free/Camel/FreeSpinStartGame.h"

#include "Themes_free/Camel/ThemeCamel.h"
#include "UI/Screen.h"

namespace casino::camel {

namespace {

constexpr int kFreeSpins = 10;
constexpr int kEffectZ = 100;

struct Option {
    std::string_view button;
    Choice choice;
    Vec2 sparks;
};
constexpr Option kOptions[] = {{"btn_zuo", Choice::FreeSpins, {440, 330}}, {"btn_you", Choice::Respin, {840, 330}}};

}

FreeSpinStartGame::FreeSpinStartGame(ThemeCamel& owner, Callback<> goOn, bool super, Value announcement)
    : LayoutNode(owner.getPic("Dialogs/free_spin")), theme(owner), callback(std::move(goOn)), isSuper(super),
      data(std::move(announcement)) {}

void FreeSpinStartGame::loadControls() {
    node->setScale(kLargeArtScale);
    quor::exShadow(node);
    startNode = root->child(isSuper ? "node_start_super" : "node_start");
    // The layout holds a panel for each kind of game, and only the wanted one stays visible.
    for (const Ref<Node>& panel : root->children())
        panel->setVisible(panel == startNode);
    for (const Option& option : kOptions)
        startNode->descendant<Control>(option.button)->setTouchEnabled(false);
}

void FreeSpinStartGame::show() {
    addToScene(kFrontZ);
    node->setVisible(false);
    const auto open = [this] {
        node->setVisible(true);
        runTimeLine(0, 77);
    };
    const auto showTitle = [this] {
        addThemeClip(*theme, startNode, isSuper ? "selectbonus_super" : "selectbonus",
                     {.position = {643, isSuper ? 546.0 : 544.0}, .z = kEffectZ, .scale = 1});
    };
    // The panel opens at 0.1 s, the title comes at 0.6833 s and the buttons work from 1.3833 s.
    run(act::sequence(act::delay(0.1), call(open), act::delay(0.5833), call(showTitle), act::delay(0.7),
                      call([this] { initEvent(); })));
}

void FreeSpinStartGame::initEvent() {
    addThemeParticles(*theme, startNode, "particle/particle_shachen_BG", {.position = {640, 360}});
    for (const Option& option : kOptions) {
        const auto button = startNode->descendant<Control>(option.button);
        addThemeClip(*theme, startNode, "kuang",
                     {.position = button->position(), .z = kEffectZ, .scale = 1, .end = ClipEnd::Loop});
        button->setTouchEnabled(true);
        // The option may be captured by reference because kOptions has static storage. Both
        // buttons share isSelect, so a second tap on either does nothing.
        quor::addBtnClickEvent(button, call([this, &option] {
                                   if (std::exchange(isSelect, true)) return;
                                   theme->playMusic("w_scatterclick");
                                   for (int effect : {1, 2})
                                       addThemeParticles(*theme, startNode,
                                                         fmt::format("particle/select_layer/dianji_{}", effect),
                                                         {.position = option.sparks, .z = kEffectZ});
                                   onSelectResult(option.choice);
                               }));
    }
}

void FreeSpinStartGame::onSelectResult(Choice choice) {
    theme->sendFsCmdReq(Value::map({{"theme_id", theme->themeid}, {"value", static_cast<int>(choice)}}));
    // Comes before handleFreeSpin, which records the current bet for the round. An ordinary choice
    // made with a result in hand keeps its bet.
    if (isSuper || !theme->ctl->rets) theme->heldBet.playAt(data["bet"], isSuper);
    choice == Choice::FreeSpins ? handleFreeSpin() : handleRespin();
    after(1.5, [this, choice] { leave(choice); });
}

void FreeSpinStartGame::handleFreeSpin() {
    ThemeControl& ctl = *theme->ctl;
    // With a result in hand the spins are written into it and the running flow picks them up.
    // Otherwise the counters are set here and the first spin is started directly.
    if (ctl.rets) {
        ctl.rets.set("free_spins", kFreeSpins);
        return;
    }
    theme->fresSpinsGameFlag = false;
    ctl.freespin = kFreeSpins;
    ctl.freewin = 0;
    ctl.rets = Value::map();
    ctl.enterThemeFreeSpinBet = ctl.getCurBet();
    ctl.toSpin();
}

void FreeSpinStartGame::handleRespin() {
    after(1, [this] {
        // Set before the callback, so that any spin it sets off through spinControl is held back.
        // If a spin is still running, spinOnce leaves the debt for finshSpin.
        theme->owesSpin = true;
        callback.take()();
        theme->spinOnce();
    });
}

void FreeSpinStartGame::leave(Choice choice) {
    runTimeLine(180, 188);
    if (choice == Choice::FreeSpins)
        theme->enterFreeSpin();
    else
        theme->showRespinScenery();
    const auto end = [this] {
        // For a respin handleRespin has taken the callback already, so the game is not handed on
        // twice.
        callback.take()();
        theme->playStopMusic = true;
    };
    // The node goes last, since the steps before it use its members.
    run(act::sequence(act::delay(0.1333), call(end), act::removeSelf()));
}

}
