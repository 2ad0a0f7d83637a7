#include "Themes_free/GoldMonkey/ScatterCollection.h"

#include "Model/Theme/Machine.h"
#include "UI/Dialog/FreeSpinDialog.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/WinLabel.h"
#include "Utils/Stage.h"
#include "engine/Widgets.h"
#include "shell/Files.h"

namespace casino::gold_monkey {

namespace {

constexpr int kMarks = 9;
constexpr double kLeastWait = 0.01;
/// The picture changes when the cell is edge-on for the second time.
constexpr double kTurnTime = 2, kChangeAfter = 1.5;
constexpr double kBannerAfter = 3, kBannerTime = 2, kBannerClosing = 25.0 / 60;
/// The counter stands at the footer's middle, where the board and the moved win leave no room for it within the bar:
/// its foot rises to just above the board's art, which ends 65 up.
constexpr double kCounterFoot = 66;
/// What the header covers at the top of the screen, and the gap kept between the counter and the lowest row.
constexpr double kHeaderHeight = 44, kCounterGap = 1;

CollectBoardLook boardLook() {
    constexpr double kMarkX[] = {69.4, 98.2, 128}, kGroupX[] = {0, 133.6, 268.4}, kMarkY = 38.8;
    CollectBoardLook look{.picture = "bonus/bg.png",
                          .mark = "bonus/horse.png",
                          .flying = "bonus/muma.png",
                          .badges = {{32.4, 31.8}, {166.8, 31.8}, {300.6, 31.8}}};
    for (double groupX : kGroupX)
        for (double markX : kMarkX)
            look.marks.emplace_back(markX + groupX, kMarkY);
    return look;
}

}

ScatterCollection::ScatterCollection(Theme& owner) : BoardCollection(owner, {.key = "s", .look = boardLook()}) {}

void ScatterCollection::chooseFreeReel(Value& reels, bool boardIsFull) {
    if (const Value strips = reels[boardIsFull ? "free_reel_09" : "free_reel_00"]) reels.set("free_reel", strips);
}

Ref<CollectBoard> ScatterCollection::placeBoard(Owned<CollectBoard> board) {
    board->place({.anchor = anchors::bottomLeft, .position = {0, 7}, .name = "bonusBoard"});
    return quor::scene()->addChild(std::move(board));
}

void ScatterCollection::onInit() {
    BoardCollection::onInit();
    if (!quor::padScaleY()) fitReelsAboveCounter();
}

// A phone's reels fill the height between the bar and the header, so the frame and reels come down a little in size,
// their top kept, until the lowest row stands above where the counter will stand. A tablet's own scale leaves room.
void ScatterCollection::fitReelsAboveCounter() {
    const double bottom = theme.boardPosition().y;
    const double top = std::min(bottom + theme.getHeight(), quor::winSize().height - kHeaderHeight);
    const double least = kCounterFoot + theme.freeSpinNode->size().height + kCounterGap;
    if (least <= bottom) return;
    theme.setScale((top - least) / (top - bottom));
    const Vec2 keep{quor::resSize.width / 2, top};
    theme.setPosition(theme.position() + keep - theme.toWorld(keep));
}

// Before the counter slides in at the first free spin.
void ScatterCollection::adjustFreeReels() {
    const Ref<Footer> footer = theme.ctl->footer;
    if (counterRiseHome_ || !footer) return;
    const double rise = kCounterFoot + theme.freeSpinNode->size().height / 2 - footer->freeSpinCounter.shownY;
    if (rise <= footer->freeSpinNodeOffsetY) return;
    counterRiseHome_ = std::exchange(footer->freeSpinNodeOffsetY, rise);
}

void ScatterCollection::enteredSeries(int carried) {
    chooseFreeReel(theme.ctl->theme_reels, carried >= kMarks);
    dressFooter();
}

void ScatterCollection::leftSeries() {
    restoreFooter();
    if (counterRiseHome_) theme.ctl->footer->freeSpinNodeOffsetY = *std::exchange(counterRiseHome_, {});
}

void ScatterCollection::collected() {
    if (bonusBoard->isFull()) chooseFreeReel(theme.ctl->theme_reels, true);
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

double ScatterCollection::turnWild(int first, int last, double delay) {
    double turns = 0;
    for (int symbol : range(first, last))
        turns = std::max(turns, iconChangeToWild(symbol, delay));
    return turns;
}

double ScatterCollection::iconChangeToWild(int symbol, double delay) {
    const std::string picture = theme.getPic(CollectBoard::wildPicture(symbol));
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
double ScatterCollection::addFreespinCnt(int count, double) {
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
