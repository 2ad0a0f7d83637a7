#include "UI/Bonus/BonusResumeDialog.h"

#include "UI/Header/HeaderNode_f2.h"
#include "UI/Screen.h"

namespace casino {
namespace {

/// The header's passing tip of the entry hangs over whatever the resumed game shows; a game opened by a spin never
/// meets it, so the resumed one starts without it too.
void takeDownEntryTip() {
    if (const Ref<Node> scene = quor::scene())
        if (const Ref<Node> tip = scene->findDescendant<Node>(HeaderNode_f2::kPaytableTip)) tip->removeFromParent();
}

}

BonusResumeDialog::BonusResumeDialog(Callback<void(ResumeChoice)> chosen)
    : LayoutNode("tournament/dialog/bonusDialog"), chosen_(std::move(chosen)) {}

void BonusResumeDialog::loadControls() {
    const Ref<Node> saved = control("beituo/saved");
    FONTS::addLabel(saved, {.position = {400, 260}}, 12, "Your bonus ended unexpectedly,", 26);
    FONTS::addLabel(saved, {.position = {400, 220}}, 12, "tap PLAY to continue", 26);
    onClick("saved/play", [this] { choose(ResumeChoice::PlayOn); });
    onClick("beituo/close", [this] { choose(ResumeChoice::Collect); });
    onBack([this] { choose(ResumeChoice::Collect); });
}

void BonusResumeDialog::show() {
    takeDownEntryTip();
    showMask(0.25);
    addToScene();
    runTimeLine(0, 15);
}

void BonusResumeDialog::choose(ResumeChoice choice) {
    if (!beginHiding()) return;
    after(runTimeLine(30, 40), [this, choice] {
        chosen_(choice);
        removeFromParent();
    });
}

}
