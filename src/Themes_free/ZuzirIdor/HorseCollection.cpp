/*
 * Runs the free-spin series' board of horses and the shows that belong to it. The board hangs
 * behind the header, which is raised while the series lasts and lowered again when it ends. Each
 * collected wild plays its frames and then sends a horse to the board, and a symbol that turns
 * wild gets a large picture over the scene while its cells change underneath. The methods only
 * start timed effects and return at once; the seconds they give back tell the caller how long to
 * wait.
 */
#include "Themes_free/ZuzirIdor/HorseCollection.h"

#include "Controllers/Header/HeaderControl.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/SpinLayer.h"
#include "UI/Dialog/FreeSpinDialog.h"
#include "UI/Header/Header.h"
#include "Utils/Stage.h"
#include "engine/Label.h"
#include "engine/Layer.h"

#include <fmt/core.h>

namespace casino::zuzir_idor {

namespace {

constexpr int kSymbolFrames = 36;
// While the series runs the header stands at 2 and the board at 1, so the board's tucked edge is
// drawn behind it. Outside the series the header is back at 1.
constexpr int kHeaderOverBoardZ = 2, kHeaderZ = 1, kBoardZ = 1;
constexpr double kTuckedBehindHeader = 14;
constexpr double kLeastWait = 0.01;
/// A collected wild plays its run, and its horse sets off a little after it starts.
constexpr double kCollectTime = 35.0 / 12 + 0.3, kHorseAfter = 0.3;
constexpr Vec2 kHorseFromCell{110, -50};
constexpr double kBannerTime = 2, kBannerClosing = 25.0 / 60;

constexpr int kDimAlpha = 200;
constexpr double kDimIn = 0.2, kGrowTime = 0.9, kLightAt = 0.9, kTurnAt = 1.8, kCloseAt = 3, kCloseTime = 0.3;
constexpr double kShowTime = 3.6, kLightScale = 2.13;
constexpr int kLightFrames = 28;

CollectBoardLook boardLook() {
    constexpr double kGroupWidth = 140, kBadgeX = 24, kFirstMarkX = 58, kMarkGap = 28, kRowY = 16;
    CollectBoardLook look{.picture = "bonus/di.png",
                          .mark = "bonus/shouji.png",
                          .flying = "bonus/shouji_2.png",
                          .groups = 4,
                          .badgeScale = 0.28,
                          .badgePattern = "bonus/item{}_wild.png",
                          .flightSpeed = 500,
                          .arrivalOffset = {-7, 0},
                          .flightOpacity = std::nullopt,
                          .flightScale = 0.25,
                          .flightTurn = 45,
                          .landingBurst = CollectBoardLook::Burst{"bonus/shoujiAct/%d.png", 18}};
    // Groups stand 140 apart, each with its badge left of its marks. Group 1 has its badge at x
    // 164 and its marks at 198, 226 and so on in steps of 28.
    for (int group = 0; group < look.groups; ++group) {
        look.badges.emplace_back(group * kGroupWidth + kBadgeX, kRowY);
        for (int mark = 0; mark < CollectBoard::kGroupSize; ++mark)
            look.marks.emplace_back(group * kGroupWidth + kFirstMarkX + mark * kMarkGap, kRowY);
    }
    return look;
}

void raiseHeader(int z) {
    if (const Ref<Header> header = HeaderControl::getInstance().header) header->setZOrder(z);
}

}

HorseCollection::HorseCollection(Theme& owner) : BoardCollection(owner, {.key = "w", .look = boardLook()}) {}

Ref<CollectBoard> HorseCollection::placeBoard(Owned<CollectBoard> board) {
    raiseHeader(kHeaderOverBoardZ);
    // It hangs from the top of the reels, over the middle one, and its top edge is tucked behind the header, so that
    // it hides as little of the top row as it can.
    const int middleReel = (theme.col + 1) / 2;
    // Rows count upwards, so half a row above the top one is the window's upper edge: row 3.5 over
    // reel 3 on a 5 x 3 grid. The point goes through world coordinates because the board becomes a
    // child of the scene, not of the reel layer.
    const Vec2 reelsTop = theme.spinLayer->toWorld(theme.getCellPos(theme.row + 0.5, middleReel));
    board->place({.anchor = anchors::top,
                  .position = quor::scene()->toLocal(reelsTop) + Vec2{0, kTuckedBehindHeader},
                  .z = kBoardZ,
                  .name = "bonusBoard"});
    return quor::scene()->addChild(std::move(board));
}

void HorseCollection::leftSeries() {
    raiseHeader(kHeaderZ);
}

double HorseCollection::collectWild(CellPos pos) {
    // A full board takes no more horses, so the wild neither plays nor makes the step wait.
    if (bonusBoard->isFull()) return 0;
    const Ref<ReelCell> cell = theme.retCell(pos);
    // The mark makes a later win show of this cell play the collected wild's frames instead of the
    // plain ones.
    if (const auto horse = cell.as<HorseCell>()) horse->isFW = true;
    playSelfFrameAnimation(*cell->sprite,
                           {.pattern = theme.getPic("wild_2/%d.png"), .count = kSymbolFrames, .end = FrameEnd::Hold});
    theme.playMusic("w3", true);
    const Vec2 from = cell->worldPosition() + kHorseFromCell;
    // The start point is taken before the wait, while the board is looked up after it, since it
    // may have gone in those 0.3 seconds.
    theme.after(kHorseAfter, [this, from] {
        if (bonusBoard) bonusBoard->flyHorse(from);
    });
    return kCollectTime;
}

// Only the highest symbol of the spin gets the show; the board's badges and the pictures take the others by
// themselves.
double HorseCollection::turnWild(int, int last, double delay) {
    return iconChangeToWild(last, delay);
}

// Builds the show hidden and drives it by timers. With a delay of 1 it opens at 1, lights up at
// 1.9, turns the cells at 2.8 and starts to close at 4. The returned 3.6 seconds leave the delay
// out.
double HorseCollection::iconChangeToWild(int symbol, double delay) {
    const Ref<Node> show = quor::scene()->add<Node>({.z = kBoardZ + 2, .name = "turnWild"});
    show->setVisible(false);
    const Vec2 centre = quor::winSize().center();
    const Ref<ColorLayer> dim = show->add<ColorLayer>(Color{0, 0, 0, 0});
    const Ref<Sprite> large =
        show->add<Sprite>({.position = centre, .scale = 0.1, .z = 1}, theme.getPic(fmt::format("i_{}_b.png", symbol)));
    const Ref<Sprite> overlay = large->add<Sprite>({.anchor = anchors::bottomLeft, .name = "wildOverlay"},
                                                   theme.getPic(fmt::format("i_{}_b_w.png", symbol)));
    overlay->setVisible(false);
    large->setOpacity(0);

    show->after(delay, [this, show, dim, large, centre] {
        show->setVisible(true);
        theme.playMusic("w5");
        dim->run(act::fadeTo(kDimIn, kDimAlpha));
        large->run(act::spawn(act::scaleTo(kGrowTime, 1), act::fadeIn(kGrowTime)));
        // Set inside the opening callback, this wait counts from the opening. The turn and the
        // closing are set outside it and therefore add the delay themselves.
        show->after(kLightAt, [this, show, centre] {
            const auto light = addFrameAnimation(show, {.pattern = theme.getPic("wild_to_light/%d.png"),
                                                        .count = kLightFrames,
                                                        .position = centre,
                                                        .blend = Blend::Additive});
            light.node->setScale(kLightScale);
            light.node->setZOrder(2);
        });
    });
    const std::string wild = theme.getPic(CollectBoard::wildPicture(symbol));
    show->after(
        delay + kTurnAt,
        [this, overlay, symbol, wild] {
            // The overlay is a child of the large picture and grows with it, so showing it turns
            // that picture wild in place. In the window only the sprites' pictures are exchanged.
            overlay->setVisible(true);
            for (int reel : range(1, theme.col))
                for (int row : range(1, theme.row))
                    if (theme.retSymbol({reel, row}) == symbol) theme.retCell({reel, row})->sprite->setPicture(wild);
        },
        overlay);
    show->after(
        delay + kCloseAt,
        [show, dim, large] {
            dim->run(act::fadeOut(kCloseTime));
            large->run(act::scaleTo(kCloseTime, 0.01));
            show->run(act::sequence(act::delay(kCloseTime), act::removeSelf()));
        },
        dim);
    return kShowTime;
}

// The counter and its label rise at once, and the banner follows after the delay. The result
// covers the banner's 2 seconds, its closing and a small margin, about 2.43 in all, without the
// delay.
double HorseCollection::addFreespinCnt(int count, double delay) {
    ThemeControl& ctl = *theme.ctl;
    ctl.spinning = false;
    ctl.freespin += count;
    theme.freeSpinLabel->setText(std::to_string(ctl.freespin));
    theme.after(delay, [count] {
        const Owned<FreeSpinDialog> banner = create<FreeSpinDialog>();
        banner->show(FreeSpinData{.kind = FreeSpinKind::More, .more = count});
        banner->after(kBannerTime, [shown = banner.ref()] { shown->hide(); });
    });
    return kBannerTime + kBannerClosing + kLeastWait;
}

}
