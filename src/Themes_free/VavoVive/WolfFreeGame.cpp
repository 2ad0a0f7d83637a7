/*
 * Shows the choice between two wolves and reveals a result that was fixed before the click. The
 * clicked wolf decides only on which side the reveal plays; the first number of the pick's result
 * decides between free spins and a respin. Control runs from show to the click handlers, then
 * through the panel's reveal to the exit, step by step on timers. The callback that lets the spin
 * go on is taken once: at the reveal for a respin, at the exit for free spins.
 */
#include "Themes_free/VavoVive/WolfFreeGame.h"

#include "Themes_free/VavoVive/ThemeWolfCash.h"
#include "Themes_free/features/ThemeArt.h"
#include "Utils/Nodes.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/Clipping.h"
#include "engine/Label.h"
#include "engine/widgets/Control.h"

namespace casino::vavo_vive {

namespace {

// The wolves can be clicked 1 s after the opening starts, so no click is taken before the buttons
// are wired.
constexpr double kOpenAfter = 0.1, kArmedAfter = 1;
constexpr FreeSpinFrames::Span kOpening{0, 46};
constexpr double kRevealAfter = 2, kShineAfter = 0.5, kRevealStays = 2;
constexpr double kExitAfter = 0.5, kFadeTime = 0.2, kGoneAfter = 8 / 60.0;
// Frame ranges of one shared timeline: the left range serves panels 1 and 3, the right one panels
// 2 and 4.
constexpr FreeSpinFrames::Span kLeftReveal{99, 120}, kRightReveal{175, 200};
constexpr double kLowered = 5;
constexpr double kClickInward = 6;
constexpr int kShineZ = 10, kStarZ = 11, kClickZ = 20;
/// On the machine, over its reels, bar and effects, and under the header and the footer.
constexpr int kPickZ = 50;

// Ties a button's node name to its side: 1 is the left wolf, 2 the right one.
struct Wolf {
    std::string_view name;
    int flag;
};
constexpr Wolf kWolves[] = {{"honglang", 1}, {"zilang", 2}};

/// Panels 1 and 2 reveal free spins for the left and the right wolf, 3 and 4 the respin.
constexpr std::string_view kPanels[] = {"node_2", "node_5", "node_3", "node_4"};
// Names of the holder and label nodes for the two figures on a free spin panel. The second panel's
// nodes are copies under names of their own, so each panel needs its own set.
struct Labels {
    std::string_view wildHolder, wildLabel, countHolder, countLabel;
};
constexpr Labels kLabels[] = {{"zi3_Copy", "BitmapFontLabel_12", "zi2_Copy", "BitmapFontLabel_11"},
                              {"zi3_Copy_Copy", "BitmapFontLabel_12_Copy", "zi2_Copy_Copy", "BitmapFontLabel_11_Copy"}};

}

// Codes other than 6 and 7 fall back to 50, so an unexpected code still gives a figure that can be
// shown.
int wildFigure(int code) {
    switch (code) {
    case 6: return 100;
    case 7: return 200;
    default: return 50;
    }
}

// The pick's result is taken when the node is built, so select_resault must be filled in before
// that.
WolfFreeGame::WolfFreeGame(ThemeWolfCash& owner, Callback<> goOn)
    : LayoutNode(owner.getPic("csb/free_spin")), theme(owner), callback(std::move(goOn)),
      retData(owner.pick.select_resault) {}

// Hides the parts of the shared layout that belong to other dialogs and leaves the start page. The
// reveal panels are collected in the order of kPanels, which gives them the numbers 1 to 4 used
// below.
void WolfFreeGame::loadControls() {
    node->setScale(kLargeArtScale);
    node->setPosition(node->position() - Vec2{0, kLowered});
    control("node_collect")->setVisible(false);
    control("node_more")->setVisible(false);
    const Ref<Node> start = control("startNode");
    start->setVisible(true);
    selectPanel = start->descendant("Panel_14");
    for (std::string_view name : kPanels) {
        panels.push(control(name));
        panels.back()->setVisible(false);
    }
}

// Adds the node to the machine hidden, opens it after 0.1 s and arms it a second later. The clip
// node and the click handlers are made in the last step, after loadControls has found selectPanel.
void WolfFreeGame::show() {
    theme->addChild(this, kPickZ);
    setPosition(onScreen({}));
    node->setVisible(false);
    run(act::sequence(act::delay(kOpenAfter), call([this] {
                          node->setVisible(true);
                          runTimeLine(kOpening.first, kOpening.last);
                      }),
                      act::delay(kArmedAfter), call([this] {
                          clipNode_select = addClippingNode(selectPanel, "theme_frame/cpn1.png", {}, "animation1", {});
                          initEvent();
                      })));
}

void WolfFreeGame::initEvent() {
    leftBT = selectPanel->descendant<Control>(kWolves[0].name);
    rightBT = selectPanel->descendant<Control>(kWolves[1].name);
    for (const Wolf& wolf : kWolves) {
        const Ref<Control> button = wolf.flag == 1 ? leftBT : rightBT;
        // The handler keeps a reference to the wolf, which stays valid because kWolves is a
        // constant at namespace level. The button is captured by value.
        quor::addBtnClickEvent(button, call([this, &wolf, button] {
                                   // Both buttons share this flag, so the first click counts and a
                                   // second click on either wolf does nothing.
                                   if (std::exchange(isSelect, true)) return;
                                   theme->playMusic("w_skull");
                                   // The click effect is placed in the panel's coordinates and
                                   // moved 6 units towards the middle: to the right for the left
                                   // wolf, to the left for the right one.
                                   const Vec2 place = selectPanel->toLocal(button->worldPosition()) +
                                                      Vec2{wolf.flag == 1 ? kClickInward : -kClickInward, 0};
                                   addThemeClip(*theme, selectPanel, "wolfbtn_click",
                                                {.position = place, .z = kClickZ});
                                   addThemeParticles(*theme, selectPanel, "partical/wolfbtn_click",
                                                     {.position = place, .z = kClickZ}, Blend::Additive);
                                   onSelectResult(wolf.flag);
                               }));
    }
}

// Turns the clicked side and the result into a panel number. With a count above 0 the left wolf
// opens panel 1 and the count is stored as "free_spins" for the steps that follow; with none, or
// with an empty result, it opens panel 3, and the right wolf panel 4.
void WolfFreeGame::onSelectResult(int wolf) {
    int panel = wolf;
    if (retData.valueOr(1, 0) > 0)
        theme->ctl->rets.set("free_spins", retData[1]);
    else
        panel = wolf + 2;
    playPanelEffects(panel);
}

void WolfFreeGame::playPanelEffects(int panel) {
    const Ref<Node> shown = panels[panel];
    // Panels 1 and 2 carry figures that have to be written before the panel becomes visible. A
    // result without a second number counts as code 5 and shows 50.
    if (panel <= 2) {
        const Labels& labels = kLabels[panel - 1];
        const auto wildLabel = shown->descendant(labels.wildHolder)->descendant<Label>(labels.wildLabel);
        const auto fscLabel = shown->descendant(labels.countHolder)->descendant<Label>(labels.countLabel);
        wildLabel->setText(std::to_string(wildFigure(retData.valueOr(2, 5))));
        fscLabel->setText(std::to_string(retData[1]));
    }
    // The reveal comes 2 s after the click, which leaves time for the click effects.
    after(kRevealAfter, [this, shown, panel] {
        if (clipNode_select) clipNode_select->removeFromParent();
        shown->setVisible(true);
        // Odd panels belong to the left wolf, even ones to the right.
        const FreeSpinFrames::Span frames = panel % 2 == 1 ? kLeftReveal : kRightReveal;
        runTimeLine(frames.first, frames.last);
        if (panel > 2) {
            // Both flags are set before the spin goes on, because the respin reads skipsIntro when
            // it starts. The callback comes next, and the pick's own spin last.
            theme->pick.owesSpin = theme->pick.skipsIntro = true;
            callback.take()();
            theme->pick.spinOnce();
        }
        after(kShineAfter, [this, shown, panel] {
            const bool free = panel <= 2;
            addClippingNode(shown, free ? "theme_frame/cpn3.png" : "theme_frame/cpn2.png", {},
                            free ? "animation2" : "animation3", {});
        });
        // Leaving starts 2.5 s after the reveal, 2 s after the shine.
        after(kShineAfter + kRevealStays, [this, panel] { onExit(panel); });
    });
}

// Fades the start page and removes the dialog. For free spins the entered flag is set before the
// callback runs, so the steps after it can already see it.
void WolfFreeGame::onExit(int panel) {
    after(kExitAfter, [this, panel] {
        // The fade runs on the parent node, so its opacity has to be passed down to the children.
        quor::setEnableRecursiveCascading(*selectPanel->parent(), true);
        selectPanel->parent()->run(act::fadeOut(kFadeTime));
        if (panel <= 2) theme->pick.isEnteredFree = true;
        after(kGoneAfter, [this] {
            // After a respin the callback was already taken at the reveal and is empty here; after
            // free spins this is where the spin goes on.
            if (callback) callback.take()();
            theme->pick.playStopMusic = true;
            removeFromParent();
        });
    });
}

// A shine clipped to a picture, with stars over it that are not clipped.
Ref<ClipStencil> WolfFreeGame::addClippingNode(NodeArg parent, std::string_view stencil, Vec2 stencilPoint,
                                               std::string_view animation, Vec2 animationPoint) {
    // The mask picture is handed over to the clip node, which owns it from then on.
    Owned<Sprite> mask = create<Sprite>(theme->getPic(stencil));
    mask->setPosition(stencilPoint);
    auto clip = parent->add<ClipStencil>({.z = kShineZ}, std::move(mask));
    clip->setAlphaThreshold(0);
    addThemeClip(*theme, clip, "freespin_font",
                 {.position = animationPoint, .scale = 1, .animation = animation, .end = ClipEnd::Loop});
    addThemeClip(*theme, parent, "freespin_star",
                 {.position = animationPoint, .z = kStarZ, .scale = 1, .end = ClipEnd::Loop});
    // Removing the returned node takes away the shine; the stars hang on the parent and go with
    // that.
    return clip;
}

}
