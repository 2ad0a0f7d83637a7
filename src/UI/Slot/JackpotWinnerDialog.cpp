/*
 * Shows who won a jackpot and how much, then hides itself after a few seconds. The machine's logo
 * is added if its file exists.
 */
#include "UI/Slot/JackpotWinnerDialog.h"

#include "UI/Screen.h"
#include "dataconfig/ThemeInfo.h"

namespace casino {
namespace {

constexpr double kSecondsShown = 4;
constexpr int kLongestName = 22;

}

JackpotWinnerDialog::JackpotWinnerDialog(int themeId, std::string winner, Coins won)
    : LayoutNode("jackpot/winner/winner.csb"), themeId_(themeId), winner_(std::move(winner)), won_(won) {}

void JackpotWinnerDialog::loadControls() {
    if (const std::string logo = quor::themeLogoPath(themeId_, "0.png"); files().exists(logo))
        control("theme")->add<Sprite>({.scale = 0.25}, logo);
    setText("name", quor::getShortName(winner_, kLongestName));
    setText("coins", FONTS::formatFull(won_));
}

void JackpotWinnerDialog::show() {
    // Without a running scene the notice is dropped, not kept for later.
    if (!quor::scene()) return;
    runTimeLine(0, 35);
    addToScene(kFrontZ);
    after(kSecondsShown, [this] { hide(); });
}

void JackpotWinnerDialog::hide() {
    if (!beginHiding()) return;
    // This has to precede the closing steps, or it could cancel them as well.
    stopAllActions();
    runTimeLine(50, 80);
    after(frameSeconds(16), [this] { removeFromParent(); });
}

}
