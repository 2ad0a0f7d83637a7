/*
 * Lets the player choose between free spins and a respin, and sets the theme going on that choice.
 * show opens the panel and, after its title, initEvent arms the two buttons; the first click goes
 * through onSelectResult to one of two handlers, and leave closes the panel 1.5 s later. The game
 * may follow a spin, whose result is then in the theme's ctl->rets, or be taken up on entry, where
 * there is neither result nor callback. The theme's owesSpin and held bet carry the choice on
 * after this node has gone.
 */
#include "Themes_free/features/LinkedStartGame.h"

#include "Themes_free/features/LinkedCashFamily.h"
#include "UI/Screen.h"

namespace casino {

namespace {

constexpr int kEffectZ = 100;

struct Option {
    std::string_view button;
    LinkedChoice choice;
    Vec2 sparks;
};
constexpr Option kOptions[] = {{"btn_zuo", LinkedChoice::FreeSpins, {440, 330}},
                               {"btn_you", LinkedChoice::Respin, {840, 330}}};

}

LinkedStartGame::LinkedStartGame(LinkedCashFamily& owner, Callback<> goOn, bool super, Value announcement)
    : LayoutNode(owner.getPic("Dialogs/free_spin")), theme(owner), callback(std::move(goOn)), isSuper(super),
      data(std::move(announcement)) {}

// Only the panel for this kind of game stays visible. Its buttons are dead until initEvent, so a
// click during the opening cannot choose.
void LinkedStartGame::loadControls() {
    node->setScale(kLargeArtScale);
    quor::exShadow(node);
    startNode = root->child(isSuper ? "node_start_super" : "node_start");
    for (const Ref<Node>& panel : root->children())
        panel->setVisible(panel == startNode);
    for (const Option& option : kOptions)
        startNode->descendant<Control>(option.button)->setTouchEnabled(false);
}

// The panel opens at 0.1 s, the title comes at 0.6833 s and the buttons work from 1.3833 s. The
// two later waits, 0.5833 + 0.7, equal the 77 opening frames at 60 a second.
void LinkedStartGame::show() {
    addToScene(kFrontZ);
    node->setVisible(false);
    const auto open = [this] {
        node->setVisible(true);
        runSelfAction(0, 77);
    };
    const auto showTitle = [this] {
        const LinkedCashFamily::StartGameLook& look = theme->family_.startGame;
        if (look.title.empty()) return;
        // An anchor node named by the look wins over both fixed places.
        const Vec2 at = !look.titleAnchor.empty() ? startNode->descendant(look.titleAnchor)->position()
                        : isSuper                 ? look.superTitleAt
                                                  : look.titleAt;
        addThemeClip(*theme, startNode, isSuper ? look.superTitle : look.title,
                     {.position = at, .z = kEffectZ, .scale = 1});
    };
    run(act::sequence(act::delay(0.1), call(open), act::delay(0.5833), call(showTitle), act::delay(0.7),
                      call([this] { initEvent(); })));
}

void LinkedStartGame::initEvent() {
    const LinkedCashFamily::StartGameLook& look = theme->family_.startGame;
    if (!look.armed.file.empty())
        addThemeParticles(*theme, startNode, look.armed.file, {.position = look.armed.position});
    for (const Option& option : kOptions) {
        const auto button = startNode->descendant<Control>(option.button);
        // The frame goes inside the button, on its "effect" node if there is one, or else over the
        // panel at the button's place.
        if (const auto inside = look.frameInButton) {
            const Ref<Node> effect = button->findDescendant<Node>("effect");
            addThemeClip(
                *theme, effect ? effect : button, "kuang",
                {.position = effect ? Vec2{} : *inside, .z = 10, .scale = look.frameScale, .end = ClipEnd::Loop});
        } else {
            addThemeClip(
                *theme, startNode, "kuang",
                {.position = button->position(), .z = kEffectZ, .scale = look.frameScale, .end = ClipEnd::Loop});
        }
        button->setTouchEnabled(true);
        quor::addBtnClickEvent(button, call([this, &option, &look] {
                                   // Both buttons share this flag, so the first click wins and the
                                   // choice is sent once.
                                   if (std::exchange(isSelect, true)) return;
                                   theme->playMusic("w_scatterclick");
                                   for (int effect : range(1, look.clickSparks))
                                       addThemeParticles(*theme, startNode,
                                                         fmt::format(fmt::runtime(look.clickSparksFile), effect),
                                                         {.position = option.sparks, .z = kEffectZ});
                                   onSelectResult(option.choice);
                               }));
    }
}

void LinkedStartGame::onSelectResult(LinkedChoice choice) {
    theme->sendFsCmdReq(Value::map({{"theme_id", theme->themeid}, {"value", static_cast<int>(choice)}}));
    // This must stand before the handlers: handleFreeSpin fills the empty result tested here, and
    // then notes the current bet as that of the free spins.
    if (isSuper || !theme->ctl->rets) theme->heldBet.playAt(AverageBet::betOf(data["bet"]), isSuper);
    choice == LinkedChoice::FreeSpins ? handleFreeSpin() : handleRespin();
    after(1.5, [this, choice] { leave(choice); });
}

// After a spin it is enough to write the free spins into the result, which the callback hands on.
// On entry there is no result, so the round is set up here and an empty one is put in place.
void LinkedStartGame::handleFreeSpin() {
    ThemeControl& ctl = *theme->ctl;
    if (ctl.rets) {
        ctl.rets.set("free_spins", LinkedCashFamily::kFreeSpins);
        return;
    }
    theme->fresSpinsGameFlag = false;
    ctl.freespin = LinkedCashFamily::kFreeSpins;
    ctl.freewin = 0;
    ctl.rets = Value::map();
    ctl.enterThemeFreeSpinBet = ctl.getCurBet();
    ctl.toSpin();
}

// owesSpin is set before the callback, so that an auto-spin started by it is held back in
// spinControl. If the reels still turn, spinOnce does nothing and finshSpin makes the spin later.
void LinkedStartGame::handleRespin() {
    after(1, [this] {
        theme->owesSpin = true;
        callback.take()();
        theme->spinOnce();
    });
}

// Free spins hide the counter through enterFreeSpin, so only the respin does it here. If the look
// does not bring the scenery now, the respin's short entry does.
void LinkedStartGame::leave(LinkedChoice choice) {
    runSelfAction(180, 188);
    if (choice == LinkedChoice::FreeSpins)
        theme->enterFreeSpin();
    else if (theme->family_.startGame.choiceShowsRespinLook)
        theme->showRespinScenery();
    if (choice == LinkedChoice::Respin) theme->hideProgress();
    const auto end = [this] {
        callback.take()();
        theme->playStopMusic = true;
    };
    // 0.1333 s is the length of the 8 closing frames at 60 a second. For a respin this comes about
    // 1.63 s after the click, well after handleRespin has had its turn at 1 s.
    run(act::sequence(act::delay(0.1333), call(end), act::removeSelf()));
}

}
