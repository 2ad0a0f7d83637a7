/*
 * Runs the start and end pages of a pick bonus as one dialog. showPage brings up a page with its
 * intro and arms its button, and onButton reports the press to the controller. After the start
 * page the layout hides but the dialog stays in the scene, so that the end page can reuse it.
 * close takes it away for good and then tells the machine's controller.
 */
#include "UI/Bonus/BonusBaseDialog.h"

#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Screen.h"

namespace casino {
namespace {

/// The button works this long before the intro ends.
constexpr double kButtonLead = 0.3;
constexpr int kAbovePickSceneZ = 2;

}

BonusBaseDialog::BonusBaseDialog(BonusBaseControl& control, std::string_view layout, std::string pagesParent)
    : LayoutNode(control.theme().getPic(layout)), ctl(control), pagesParent_(std::move(pagesParent)),
      themeCtl_(control.themeCtl) {}

void BonusBaseDialog::loadControls() {
    setName("bonusDialog");
    root = pagesParent_.empty() ? Ref<Node>(node) : control(pagesParent_);
}

void BonusBaseDialog::showPage(BonusPage page, FrameSpan intro, std::optional<FrameSpan> outro) {
    // Pages carry tags from 1 up, and all but the requested one are hidden, as the other may still
    // be visible from before.
    for (int tag : range(1, root->childCount()))
        if (const Ref<Node> other = root->findChildByTag(tag)) other->setVisible(tag == static_cast<int>(page));
    node->setVisible(true);
    stopTimeLines();
    // An intro of 1 second arms the button after 0.7; one shorter than 0.3 arms it at once instead
    // of giving a negative wait.
    const double wait = std::max(0.0, runTimeLine(intro.first, intro.last) - kButtonLead);
    playPageMusic(page);

    const Ref<Control> button = pageNode(page)->child<Control>("button");
    after(wait,
          [this, button, page, outro] { addTouchEvent(button, call([this, page, outro] { onButton(page, outro); })); });

    // On a later page the dialog is already in the scene with its mask, so it is just raised above
    // the pick scene.
    if (parent()) return setZOrder(kAbovePickSceneZ);
    Scene::current()->addNode(this);
    showMask(wait);
}

void BonusBaseDialog::playPageMusic(BonusPage page) const {
    Theme& theme = ctl->theme();
    // Free spins keep their own music.
    if (theme.inFreeSpins()) return;
    if (page == BonusPage::End) theme.stopMusic("s0");
    theme.playMusic(page == BonusPage::Start ? "s2" : "s3");
}

void BonusBaseDialog::onButton(BonusPage page, std::optional<FrameSpan> outro) {
    const Ref<Control> button = pageNode(page)->child<Control>("button");
    const Callback<> report = ctl->call([ctl = ctl, page, button] { ctl->onDialogClick(page, *button); });
    // Disabled before anything is reported, so that a second press during the outro cannot report
    // again. The end page stays visible until close.
    button->setTouchEnabled(false);
    if (page == BonusPage::End) return report();

    // Only the layout hides: the mask stays under the pick scene until the end page.
    if (outro) {
        // The report comes last, a moment after the layout has gone, so the controller goes on
        // with a clear view.
        node->run(
            act::sequence(act::delay(runTimeLine(outro->first, outro->last)), act::hide(), act::delay(0.1), report));
    } else {
        node->setVisible(false);
        report();
    }
}

// An outro sets the wait by its own length. Otherwise getExitDuration does, or 0.2 seconds if that
// gives nothing, and the whole dialog fades for that time.
void BonusBaseDialog::close(std::optional<FrameSpan> outro) {
    double wait = getExitDuration().value_or(kFadeTime);
    if (outro) {
        wait = runTimeLine(outro->first, outro->last);
        hideMask(wait);
    } else {
        quor::setEnableRecursiveCascading(*this, true);
        run(act::fadeOut(wait));
    }
    // The machine's controller hears of the end only after the dialog has left the scene.
    after(wait, [this] {
        removeFromParent();
        themeCtl_->onFinishBonusGameDialog();
    });
}

}
