/*
 * Builds a second footer beside the machine's own and swaps which of the two is visible. build
 * must come before a switch has any effect; until then changeFooterType returns at once and
 * isShown is false.
 */
#include "Themes_free/features/ClassicFooter.h"

#include "Edition.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/AverageBet.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/FooterClassic.h"

namespace casino {

namespace {

constexpr int kFooterZ = 1;

}

void ClassicFooter::build() {
    // The footer itself marks that the build is done, so a call made too early can simply be
    // repeated later.
    if (footer || !theme_.ctl || !theme_.ctl->footer) return;
    Footer& main = *theme_.ctl->footer;
    const std::string folder = theme_.getPic(edition().FooterType == 1 ? look_.spinFolderSecond : look_.spinFolder);
    footer = main.parent()->add<FooterClassic>({.z = kFooterZ}, *theme_.ctl, folder);
    footer->setBet(theme_.ctl->getCurTotalBet());
    replaceClassicTotalBet();
    footer->setNodeVisible(false);
}

void ClassicFooter::replaceClassicTotalBet() {
    if (classicBetSprite_ || !look_.averageBadge) return;
    classicBetSprite_ = AverageBet::addBadge(theme_, *footer->node);
}

void ClassicFooter::changeFooterType(Kind kind) {
    if (!footer || !theme_.ctl->footer) return;
    const bool classic = kind == Kind::Classic;
    // The total bet is read again at each switch to the classic footer, as it may have changed
    // since the build.
    if (classic) footer->setBet(theme_.ctl->getCurTotalBet());
    theme_.ctl->footer->setNodeVisible(!classic);
    footer->setNodeVisible(classic);
}

bool ClassicFooter::isShown() const {
    return footer && footer->node->isVisible();
}

}
