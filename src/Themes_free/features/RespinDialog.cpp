/*
 * Shows the pages of a respin game one at a time on a single layout. Opening a page hides the
 * others, plays the opening frames and sets timers for light, particles and button; closing it
 * stops those timers, removes the particles and plays the closing frames. The pages with an amount
 * share `openAmount`, which lets their button act once per opening. The dialog stays in place,
 * hidden, between pages, and only the end of `showCollect` removes it.
 */
#include "Themes_free/features/RespinDialog.h"

#include "Model/Theme/Theme.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Screen.h"
#include "UI/Slot/SideWidgets.h"

namespace casino {

namespace {

constexpr int kSparksZ = 100;
/// How often a page's opening is looked at for where it stands largest.
constexpr int kFramesBetweenLooks = 5;

}

RespinDialog::RespinDialog(Theme& theme, Config config)
    : LayoutNode(theme.getPic(config.layout)), theme_(theme), config_(std::move(config)) {}

void RespinDialog::init() {
    LayoutNode::init();
    setName("respinDialog");
    node->setScale(kLargeArtScale);
    if (const auto shadow = node->findDescendant("shadow")) quor::exShadow(shadow->parent());
    setVisible(false);
    if (config_.themeZ)
        theme_->addChild(this, *config_.themeZ);
    else
        addToScene(kFrontZ);
}

// `page` has to be one of the pages in `config_`, since the particle timers keep references to its
// entries after this returns.
Ref<Node> RespinDialog::openPage(const Page& page) {
    // Whatever an earlier page still had waiting, such as its hiding at the end of `closePage`,
    // would otherwise strike the new page.
    stopAllActions();
    stopTimeLines();
    setShown(config_.jackpot.node, false);
    setShown(config_.total.node, false);
    if (config_.start) setShown(config_.start->node, false);
    Ref<Node> shown = control(page.node);
    shown->setVisible(true);
    setVisible(true);
    if (!page.sound.empty()) theme_->playMusic(page.sound);

    const double opening = runTimeLine(0, page.lastFrame);
    keepSideWidgetsClear(shown, page.lastFrame);
    if (config_.light) after(opening, [this] { loopTimeLine(config_.light->first, config_.light->last); });
    for (const Sparks& sparks : page.sparks)
        after(page.sparksAfter + sparks.delay, [this, &sparks, shown] {
            const Ref<Node> parent = sparks.parent.empty() ? shown : shown->descendant(sparks.parent);
            if (!sparks.clip.empty())
                sparks_.push(addThemeClip(*theme_, parent, sparks.clip,
                                          {.position = sparks.position, .z = kSparksZ, .animation = sparks.animation}));
            else
                sparks_.push(
                    addThemeParticles(*theme_, parent, sparks.file, {.position = sparks.position, .z = kSparksZ}));
        });
    return shown;
}

double RespinDialog::largestFrame(const Node& shown, int lastFrame) {
    double largest = lastFrame, most = 0;
    // Looks at every fifth frame: with `lastFrame` 12 at 0, 5 and 10. Of equal sizes the earliest
    // stays, and if nothing is drawn the answer is `lastFrame`. The layout is left on the last
    // frame looked at, so the caller has to set it back.
    for (int frame = 0; frame <= lastFrame; frame += kFramesBetweenLooks) {
        node->showFrame(frame);
        if (const Rect box = drawnBox(shown); box.width * box.height > most) {
            most = box.width * box.height;
            largest = frame;
        }
    }
    return largest;
}

void RespinDialog::keepSideWidgetsClear(const Ref<Node>& shown, int lastFrame) {
    // The page pops in over its first frames, past its size and back: the widgets beside the reels keep off it where
    // it stands largest.
    if (!currentTimeLine) return;
    // Read before the search moves the layout, so that the opening goes on from where it was.
    const double frame = currentTimeLine->frame();
    const double largest = largestFrame(*shown, lastFrame);
    node->showFrame(frame);
    keepOpeningPageRoom(*theme_, *node, *shown, *currentTimeLine, largest);
}

Ref<Node> RespinDialog::openAmount(const Page& page, Coins coins, Callback<void(Node&)> clicked) {
    Ref<Node> shown = openPage(page);
    shown->descendant<Label>(page.label)->setText("$" + amountText(coins, page.fullUpTo));

    const auto button = shown->descendant<Control>(page.button);
    // The button is switched off before the callback runs, and the callback is taken out, so that
    // a second touch does not collect again.
    quor::addBtnEventBlockMoved(button, call([button, clicked]() mutable {
                                    button->setTouchEnabled(false);
                                    clicked.take()(*button);
                                }));
    // Needed at every opening, as the last touch left the button off. With a wait, it stays off
    // until the timer below.
    button->setTouchEnabled(page.armedAfter == 0);
    if (page.armedAfter > 0) after(page.armedAfter, [button] { button->setTouchEnabled(true); });
    return shown;
}

// Also stops particles and a button that have not started yet. The page goes after `closeTime`,
// even if the closing frames run longer.
void RespinDialog::closePage(const Page& page) {
    stopAllActions();
    stopTimeLines();
    for (const Ref<Node>& sparks : std::exchange(sparks_, {}))
        if (sparks) sparks->removeFromParent();
    const FreeSpinFrames::Span closing = page.closing.value_or(config_.closing);
    runTimeLine(closing.first, closing.last);
    after(page.closeTime, [this] { setVisible(false); });
}

Ref<Node> RespinDialog::showStartNode() {
    return openPage(config_.start.value());
}

void RespinDialog::showJackpotCollect(JackpotTier tier, Coins coins, Callback<> taken) {
    const Ref<Node> page = openAmount(config_.jackpot, coins, call([this, taken] {
                                          // Closed before `taken` runs, so that a page opened by
                                          // `taken` is not the one that gets closed.
                                          closePage(config_.jackpot);
                                          taken();
                                      }));
    // The page carries a title for every tier, and only that of the won one is left visible.
    for (JackpotTier other : kJackpotTiers)
        page->descendant(fmt::format("{}{}", config_.titlePrefix, tierName(other)))->setVisible(other == tier);
}

void RespinDialog::showCollect(Coins total, Callback<double(Node&)> pay, Callback<> endCallback) {
    const auto exitJackpotGame = [this, endCallback] {
        closePage(config_.total);
        // Run after `closePage`, which stops all actions of the dialog and would drop this one
        // too. If `pay` gives 2 s and `closeTime` is 0.2, `endCallback` comes 2.2 s after the
        // touch.
        run(act::sequence(act::delay(config_.total.closeTime), endCallback, act::removeSelf()));
    };
    openAmount(config_.total, total,
               call([this, pay, exitJackpotGame](Node& button) { after(pay(button), exitJackpotGame); }));
}

}
