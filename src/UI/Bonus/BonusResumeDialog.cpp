#include "UI/Bonus/BonusResumeDialog.h"

#include "UI/Screen.h"

namespace casino {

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
