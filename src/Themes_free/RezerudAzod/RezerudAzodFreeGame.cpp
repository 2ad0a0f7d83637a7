/*
 * Plays a two-button pick whose outcome already lies in the theme's result list, so the button
 * decides only on which side a panel opens. Control runs along timers: show opens the layout,
 * initEvent arms the buttons, onSelectResult chooses a panel, playPanelEffects dresses and reveals
 * it, and leave closes the dialog. The theme's pick record and the controller's reply are the
 * state shared with the rest of the game. The callback is emptied as it is run, so it fires once:
 * early for a respin, at closing for free spins.
 */
#include "Themes_free/RezerudAzod/RezerudAzodFreeGame.h"

#include "Themes_free/RezerudAzod/ThemeRezerudAzod.h"
#include "UI/Screen.h"
#include "engine/Actions.h"
#include "engine/Picture.h"
#include "engine/widgets/Control.h"

namespace casino::rezerud_azod {

namespace {

constexpr double kOpenAfter = 0.1, kPicksAfter = 1.5, kPanelAfter = 1.5, kPanelStays = 2.8333;
constexpr double kCloseAfter = 0.5, kGoneAfter = 0.1333;
constexpr int kSelectZ = 10;

struct Pick {
    std::string_view name;
    int flag;
    double lift;
};
constexpr Pick kPicks[] = {{"tou1", 1, 17}, {"tou2", 2, 7}};

/// The picture of each wild level on a free-spin panel.
std::string wildPicture(int level) {
    return fmt::format("Dialogs/{}.png", level == 5 ? 25 : level == 7 ? 200 : 100);
}

}

RezerudAzodFreeGame::RezerudAzodFreeGame(ThemeRezerudAzod& owner, Callback<> goOn)
    : LayoutNode(owner.getPic("Dialogs/free_spin")), theme(owner), callback(std::move(goOn)),
      retData(owner.pick.select_resault) {}

void RezerudAzodFreeGame::loadControls() {
    node->setScale(kLargeArtScale);
    quor::exShadow(node);
    for (const Ref<Node>& part : root->children())
        part->setVisible(part->name() == "StartNode" || part->name() == "shadow");
    const Ref<Node> start = root->descendant("StartNode");
    selectPanel = start->descendant("StartNode1");
    // The list is read from 1, so panels[1] is StartNode2 and panels[4] is StartNode5. The first
    // two are free-spin panels and the last two respin panels.
    for (int panel : range(2, 5)) {
        panels.push(start->descendant(fmt::format("StartNode{}", panel)));
        panels.back()->setVisible(false);
    }
}

// The buttons get their handlers 1.6 s after this call (0.1 + 1.5), so an earlier tap picks
// nothing.
void RezerudAzodFreeGame::show() {
    addToScene(kFrontZ);
    node->setVisible(false);
    run(act::sequence(act::delay(kOpenAfter), call([this] {
                          node->setVisible(true);
                          runTimeLine(0, 105);
                      }),
                      act::delay(kPicksAfter), call([this] { initEvent(); })));
}

void RezerudAzodFreeGame::initEvent() {
    for (const Pick& pick : kPicks) {
        const auto button = selectPanel->descendant<Control>(pick.name);
        addThemeClip(*theme, button->descendant("tou_bg"), "tou",
                     {.animation = pick.flag == 1 ? "left" : "right", .end = ClipEnd::Loop});
        quor::addBtnClickEvent(button, call([this, &pick, button] {
                                   // The first tap on either button wins and later ones return
                                   // here. Holding the pick by reference works because kPicks
                                   // lives as long as the program.
                                   if (std::exchange(isSelect, true)) return;
                                   theme->playMusic("w_skull");
                                   addThemeClip(*theme, selectPanel, "select",
                                                {.position = button->position() + Vec2{0, pick.lift}, .z = kSelectZ});
                                   onSelectResult(pick.flag);
                               }));
    }
}

// Entry 1 of the result is the free-spin count. With a count of 10, pick 2 opens panel 2 and the
// reply gets free_spins = 10; with no count, or zero, the same pick opens panel 4, a respin.
void RezerudAzodFreeGame::onSelectResult(int pick) {
    int panel = pick;
    if (const std::optional<int> count = retData.valueOr(1, 0) > 0 ? std::optional(retData[1]) : std::nullopt)
        theme->ctl->rets.set("free_spins", *count);
    else
        panel = pick + 2;
    playPanelEffects(panel);
}

void RezerudAzodFreeGame::playPanelEffects(int panel) {
    const Ref<Node> shown = panels[panel];
    if (panel <= 2) {
        const auto dress = [&](std::string_view holder, std::string_view name, const std::string& picture) {
            const Ref<Node> parent = shown->findDescendant(holder);
            const Ref<Sprite> sprite = parent ? parent->findDescendant<Sprite>(name) : Ref<Sprite>();
            if (sprite && Picture::exists(theme->getPic(picture))) sprite->setPicture(theme->getPic(picture));
        };
        const bool left = panel == 1;
        dress(left ? "biaoti" : "biaoti_Copy", left ? "200" : "200_Copy", wildPicture(retData.valueOr(2, 6)));
        dress(left ? "zi30" : "zi30_Copy", "fsLabel", fmt::format("Dialogs/{}.png", retData[1]));
    }
    after(
        kPanelAfter,
        [this, shown, panel] {
            shown->setVisible(true);
            runTimeLine(0, 40);
            if (panel > 2) {
                // Both flags must be set before the callback lets the spin go on, as
                // Respin::playIntro reads skipsIntro and clears it. The panel closes later, when
                // leave finds the callback already spent.
                theme->pick.owesSpin = theme->pick.skipsIntro = true;
                callback.take()();
                theme->pick.spinOnce();
            }
            theme->playMusic("s9");
            after(kPanelStays, [this, panel] { leave(panel); });
        },
        shown);
}

void RezerudAzodFreeGame::leave(int panel) {
    after(kCloseAfter, [this, panel] {
        runTimeLine(180, 188);
        // The background changes only on entering free spins; a pick made while isEnteredFree is
        // still set leaves it alone.
        if (panel <= 2 && !std::exchange(theme->pick.isEnteredFree, true)) theme->showbg(2);
        after(kGoneAfter, [this] {
            if (callback) callback.take()();
            theme->pick.playStopMusic = true;
            removeFromParent();
        });
    });
}

}
