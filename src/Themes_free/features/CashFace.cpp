/*
 * Shows what a cash symbol is worth, as a picture, an amount or both. The two child nodes are made
 * once in `init` and then reused, so each `show` sets their visibility and scale anew.
 */
#include "Themes_free/features/CashFace.h"

#include "Model/Amounts.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "engine/Label.h"

namespace casino {

namespace {

constexpr int kFaceZ = 10;

}

CashFace::CashFace(Theme& theme, const CashStyle& style) : theme_(theme), style_(style) {}

void CashFace::init() {
    setName("cash");
    setCascadeOpacity(true);
    pic = add<Sprite>({.position = style_.picOffset});
    label = add<Label>({.position = style_.labelOffset, .name = "amount"}, "", Font{theme_->getPic(style_.font)});
    hide();
}

void CashFace::show(const CashWorth& worth, bool big) {
    setVisible(true);
    // A tier picks its own picture; otherwise the style's backing is used, and an empty name hides
    // the picture.
    const std::string picture = worth.tier ? tierPicture(*worth.tier) : std::string(style_.amountPicture);
    pic->setVisible(!picture.empty());
    if (!picture.empty()) pic->setPicture(theme_->getPic(picture));
    pic->setScale(big ? style_.bigPicScale : style_.picScale);

    label->setVisible(worth.multiple > 0);
    if (worth.multiple > 0) label->setText(cashText(amountOf(worth.multiple)));
    if (big)
        label->setScale(style_.bigLabelScale);
    else
        label->setScale(style_.labelScale, style_.labelScaleY.value_or(style_.labelScale));
}

Coins CashFace::amountOf(int multiple) const {
    // The bet is in tenths, so the division comes last: 25 tenths times 3 is 75, which gives 7
    // coins, where dividing first would give 6.
    if (style_.ofLineBet) return timesCoins(theme_->ctl->getCurBet().tenths, multiple) / 10;
    return timesCoins(theme_->ctl->getCurTotalBet(), multiple);
}

CashCell::CashCell(Theme& theme, const CashStyle& style) {
    face = add<CashFace>({.z = kFaceZ}, theme, style);
}

}
