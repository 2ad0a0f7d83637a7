// The free-spin counter and the machine's own free-spin dialogs.

#include "Model/Theme/ThemeState.h"

#include "Model/Amounts.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Dialog/BaseFreeSpinDialog.h"
#include "UI/Slot/Footer.h"
#include "dataconfig/Economy.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace casino {

void Theme::showFreeSpinNode(int spinsLeft, bool slideIn) {
    Footer& footer = *ctl->footer;
    // The counter joins the footer on first use and starts at the hidden height, so that the slide
    // has somewhere to come from. Later calls without `slideIn` change only the number.
    if (!freeSpinNode->parent()) {
        footer.addChild(freeSpinNode, footer.freeSpinCounter.z);
        freeSpinNode->setY(footer.freeSpinCounter.hiddenY);
    }
    freeSpinLabel->setText(std::to_string(spinsLeft));
    if (slideIn)
        freeSpinNode->run(
            act::moveTo(0.5, {freeSpinNode->x(), footer.freeSpinCounter.shownY + footer.freeSpinNodeOffsetY}));
}

void Theme::setItemList(const SymbolMatrix& kept, bool free) {
    state_->tellFeatures(&ThemeFeature::setItemList, kept, free);
}

void Theme::hideFreeSpinNode() {
    state_->tellFeatures(&ThemeFeature::hideFreeSpinNode);
    showAllItem();
    freeSpinLabel->setText("");
    // A slide that is still running would carry the counter back into view after the next line has
    // hidden it.
    freeSpinNode->stopAllActions();
    // Machines on a bare board have no footer.
    freeSpinNode->setY(ctl && ctl->footer ? ctl->footer->freeSpinCounter.hiddenY : Footer::CounterPlace{}.hiddenY);
}

void Theme::enterFreeSpin() {
    state_->tellFeatures(&ThemeFeature::enterFreeSpin);
    showAllItem();
}

std::optional<SymbolMatrix> Theme::getRetsForFreespin() {
    // Without a result there is no board to keep, unless the machine asks for the empty one
    // through `keepsEmptyBoard`.
    if (!ctl->rets["item_list"] && !keepsEmptyBoard) return std::nullopt;
    return ctl->getRetMatrix();
}

// `Break` goes with a dialog that has been shown here; `Default` is returned before anything has
// happened.
DialogAnswer Theme::getFreeSpinStartDialog(const FreeSpinData& data) {
    if (!freeSpinConfig) return DialogAnswer::Default;
    showFreeSpinDialog({.count = data.freespin, .click_event = data.event}, FreeSpinKind::Start);
    return DialogAnswer::Break;
}

DialogAnswer Theme::getFreeSpinMoreDialog(const FreeSpinData& data) {
    if (!freeSpinConfig || !freeSpinConfig->more) return DialogAnswer::Default;
    showFreeSpinDialog({.count = data.more, .end_event = data.event}, FreeSpinKind::More);
    // `showFreeSpinDialog` stops "s0" for this kind of dialog, so it is started again once the
    // closing time has passed.
    after(freeSpinConfig->more->closeTime, [this] { playMusic("s0"); });
    return DialogAnswer::Break;
}

DialogAnswer Theme::getFreeSpinCollectDialog(const FreeSpinData& data) {
    if (!freeSpinConfig) return DialogAnswer::Default;
    showFreeSpinDialog({.coins = data.coins, .sum_count = data.sum_count, .click_event = data.event},
                       FreeSpinKind::Collect);
    return DialogAnswer::Break;
}

Owned<BaseFreespinDialog> Theme::makeFreeSpinDialog() {
    // `value()` throws when there is no configuration, so the callers above check for one first.
    return create<BaseFreespinDialog>(*ctl, freeSpinConfig.value());
}

Ref<BaseFreespinDialog> Theme::showFreeSpinDialog(const FreeSpinScreen& given, FreeSpinKind kind) {
    // Features adjust a copy, so the caller's screen stays as it was.
    FreeSpinScreen screen = given;
    state_->tellFeatures(&ThemeFeature::adjustFreeSpinScreen, screen);
    const Owned<BaseFreespinDialog> dialog = makeFreeSpinDialog();
    switch (kind) {
    case FreeSpinKind::Start:
        dialog->showStart(screen);
        playMusic("s2");
        break;
    case FreeSpinKind::More:
        dialog->showMore(screen);
        stopMusic("s0");
        playMusic("s2");
        break;
    case FreeSpinKind::Collect: {
        // A larger win is followed by a celebration, after which the machine starts its music itself.
        const bool isSmall =
            ctl->freewin.value_or(0) < timesCoins(ctl->getCurTotalBet(), economy().FREESPIN_WIN_RATIO[1]);
        // Whether the win is small is settled before the dialog opens, so later changes to the bet
        // or `freewin` do not matter to the callback. A missing `freewin` counts as zero. If the
        // ratio were 10, a bet of 100 would make every win below 1,000 small.
        dialog->showCollect(screen, call([this, isSmall] {
                                if (isSmall) playMusic("s4");
                            }));
        break;
    }
    }
    return dialog;
}

}
