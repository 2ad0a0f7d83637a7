#include "Themes_free/GoldMonkey/ScatterCollection.h"

#include "Model/Theme/Machine.h"
#include "Themes_free/GoldMonkey/BonusBoard.h"
#include "UI/Dialog/FreeSpinDialog.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/WinLabel.h"
#include "Utils/Stage.h"
#include "engine/Widgets.h"
#include "shell/Files.h"

namespace casino::gold_monkey {

namespace {

constexpr std::string_view kStep = "theme_deal_show";
constexpr std::string_view kCount = "theme_troy_scatter_count";
constexpr double kLeastWait = 0.01;
/// The picture changes when the cell is edge-on for the second time.
constexpr double kTurnTime = 2, kChangeAfter = 1.5;
constexpr double kBannerAfter = 3, kBannerTime = 2, kBannerClosing = 25.0 / 60;

/// The last symbol that so many scatters make wild, -1 for none.
int lastWildAt(int count) {
    return std::min(count, BonusBoard::kMarks) / BonusBoard::kGroupSize - 1;
}

}

void ScatterCollection::chooseFreeReel(Value& reels, bool boardIsFull) {
    if (const Value strips = reels[boardIsFull ? "free_reel_09" : "free_reel_00"]) reels.set("free_reel", strips);
}

void ScatterCollection::onInit() {
    theme.defineStep(kStep, [this](Value& rets) { theme_deal_show(rets); });
}

void ScatterCollection::enterFreeSpin() {
    const int carried = std::exchange(theme.ctl->theme_troy_scatter_count, {}).asInt();
    if (!bonusBoard) drawBonusBoard(carried);
    chooseFreeReel(theme.ctl->theme_reels, carried >= BonusBoard::kMarks);
    dressFooter();
}

void ScatterCollection::hideFreeSpinNode() {
    removeBonusBoard();
    restoreFooter();
}

void ScatterCollection::drawBonusBoard(int count) {
    bonusBoard = quor::scene()->add<BonusBoard>(
        {.anchor = anchors::bottomLeft, .position = {0, 7}, .name = "bonusBoard"}, theme);
    bonusBoard->fill(count);
    nowChangedWild = lastWildAt(std::max(count, 0));
}

void ScatterCollection::removeBonusBoard() {
    if (const auto board = std::exchange(bonusBoard, {})) board->fadeAway();
    nowChangedWild = -1;
    theme.initPics();
}

void ScatterCollection::dressFooter() {
    const Ref<Footer> footer = theme.ctl->footer;
    const std::string background = theme.getPic("bonus/footerback.png");
    if (winHome_ || !footer || !Footer::eventPanel0OffsetY() || !files().exists(background)) return;
    winHome_ = footer->win->position();
    footer->bgSprite->setPicture(background);
    footer->win->setPosition(530, 42);
    footer->adjustWinScale(0.75);
    footer->maxBetBtn->setVisible(false);
}

void ScatterCollection::restoreFooter() {
    if (!winHome_) return;
    const std::string_view downloaded = "newfooter/footer/di1.png";
    Footer& footer = *theme.ctl->footer;
    footer.bgSprite->setPicture(files().exists(downloaded) ? downloaded : "footer/footer/di1.png");
    footer.win->setPosition(*std::exchange(winHome_, {}));
    footer.adjustWinScale();
    footer.maxBetBtn->setVisible(true);
}

void ScatterCollection::onSpinStop(Value& rets) {
    if (bonusBoard && rets[kCount].asInt() > bonusBoard->reserved())
        rets.set(kStep, true);
    else
        rets.erase(kCount);
}

void ScatterCollection::theme_deal_show(Value& rets) {
    rets.erase(kStep);
    double wait = kLeastWait;
    if (bonusBoard) {
        if (const Value count = rets.take(kCount)) wait += handleThemeTroyScatter(count.asInt());
        wait += addFreespinCnt(rets.take("free_spins").asInt());
    }
    theme.handOn(wait);
}

double ScatterCollection::handleThemeTroyScatter(int count) {
    double flights = 0;
    for (int reel : range(1, theme.col))
        for (int row : range(1, theme.row))
            if (theme.retSymbol({reel, row}) == "s")
                flights = std::max(flights, bonusBoard->flyHorse(theme.retCell({reel, row})->worldPosition()));
    if (bonusBoard->reserved() == BonusBoard::kMarks) chooseFreeReel(theme.ctl->theme_reels, true);

    // One spin may fill more than one group.
    double turns = 0;
    for (int symbol : range(nowChangedWild + 1, lastWildAt(count)))
        turns = std::max(turns, iconChangeToWild(symbol, flights));
    nowChangedWild = lastWildAt(count);
    return flights + turns;
}

double ScatterCollection::iconChangeToWild(int symbol, double delay) {
    const std::string picture = theme.getPic(BonusBoard::wildPicture(symbol));
    const Action swell = act::sequence(act::scaleTo(kTurnTime / 2, 1.1), act::scaleTo(kTurnTime / 2, 1));
    double seconds = 0;
    for (int reel : range(1, theme.col)) {
        for (int row : range(1, theme.row)) {
            if (theme.retSymbol({reel, row}) != symbol) continue;
            const Ref<ReelCell> cell = theme.retCell({reel, row});
            cell->run(act::sequence(act::delay(delay), act::spawn(act::flip(kTurnTime, 0, 360), swell)));
            cell->after(delay + kChangeAfter, [cell, picture] { cell->sprite->setPicture(picture); });
            seconds = kTurnTime;
        }
    }
    return seconds;
}

// The banner does not hold the spins up: it comes when the step is over, and goes by itself.
double ScatterCollection::addFreespinCnt(int count) {
    if (count <= 0) return 0;
    ThemeControl& ctl = *theme.ctl;
    ctl.spinning = false;
    ctl.freespin += count;
    theme.freeSpinLabel->setText(std::to_string(ctl.freespin));
    theme.after(kBannerAfter, [count] {
        const Owned<FreeSpinDialog> banner = create<FreeSpinDialog>();
        banner->show(FreeSpinData{.kind = FreeSpinKind::More, .more = count});
        banner->after(kBannerTime, [shown = banner.ref()] { shown->hide(); });
    });
    return kBannerTime + kBannerClosing + kLeastWait;
}

}
