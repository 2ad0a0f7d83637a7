/*
 * Shows the Christmas event's dialogs, tip and carousel pages. An entry names the resource packs
 * its screen draws on, and its script then creates the screen and shows it or adds it to the
 * scene. Scripts that depend on event time or stored preferences set these before the screen
 * appears. The carousel pages are gathered in a list and handed to one helper, which lays them out
 * in a row.
 */
#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Events/ChristmasEvents.h"
#include "UI/Events/ChristmasGiftScreens.h"
#include "UI/Events/ChristmasScreens.h"
#include "UI/Events/SpecialBonusTips.h"
#include "UI/Screen.h"
#include "gallery/Gallery.h"
#include "shell/Preferences.h"

namespace tools {
namespace {

using namespace casino;

// Going back after the first snap closes that view, and the last wait gives whatever comes next
// time to settle.
const GalleryEntry specialBonus{
    "events/christmas-special-bonus", {.packs = {"res/christmasSpecialBonus"}}, [](Studio& game) {
        create<ChristmasSpecialBonusDialog>(Callback<>())->show();
        game.wait(1.5);
        game.snap("first");
        game.back();
        game.wait(1.5);
    }};

const GalleryEntry saleX3{"events/christmas-sale-x3", {.packs = {"res/christmasx3Coins"}}, [](Studio&) {
                              create<ChristmasSaleX3Dialog>(Callback<>(), ChristmasSaleX3Dialog::kCoinsKind)->show();
                          }};

const GalleryEntry dailyTask{"events/christmas-daily-task", {.packs = {"res/christmasMaxDailyTask"}}, [](Studio&) {
                                 create<MaxDailyTaskDialog>(Callback<>())->show();
                             }};

const GalleryEntry openToAll{"events/christmas-open-to-all", {.packs = {"res/christmasOpentoall"}}, [](Studio&) {
                                 create<ChristmasOpenToAllDialog>(Callback<>())->show();
                             }};

const GalleryEntry expBoost{"events/christmas-exp-boost", {.packs = {"res/christmasSpecial3Exp"}}, [](Studio& game) {
                                // The event time is set before the dialog is created, so that it
                                // is already in place when the dialog is built.
                                EventControl22::getInstance().setChristmasEvent22Time(Value(86400));
                                create<ChristmasSpecial3ExpDialog>(Callback<>(), false)->show();
                                game.wait(1.5);
                                game.snap("login");
                                game.back();
                                game.wait(1.5);
                            }};

// The tip is not created here: the script puts the preference, the remaining time and the
// activity's resources in place and then lets the header show it. The tap therefore has to come
// last.
const GalleryEntry expTip{
    "events/christmas-exp-tip", {.stage = Stage::Lobby, .packs = {"res/christmasSpecial3Exp"}}, [](Studio& game) {
        preferences().setInt("res_christmasSpecialExp_event22_nuvi", 1);
        ActivityCenterControl& activities = ActivityCenterControl::getInstance();
        activities.setLogin2ExpRemainTime(5000);
        // Passes the same 5000 as the remaining time above; keep the two equal.
        activities.downloadResForAct("christmasSpecial3Exp", 5000);
        // A tap on the experience bar shows the tip where the header hangs it.
        game.tap("expPanel");
    }};

const GalleryEntry salePromotion{"events/christmas-sale-promotion",
                                 {.packs = {"res/christmasSalePromotion"}},
                                 [](Studio&) { create<ChristamsPromotionDialog>(Callback<>())->show(); }};

const GalleryEntry specialBuy{"events/christmas-special-buy", {.packs = {"res/christmasSpecialBuy"}}, [](Studio&) {
                                  create<ChristamsSpecialBuyDialog>(Callback<>())->show();
                              }};

const GalleryEntry giftLogin{"events/christmas-gift-login", {.packs = {"res/christmasStorePuchaseGift"}}, [](Studio&) {
                                 create<ChristmasGiftDialog>(Callback<>())->show();
                             }};

// Button_2 is one choice among the gifts. The snap before the tap keeps them closed, and the one
// after it waits for the opening to play.
const GalleryEntry giftPick{
    "events/christmas-gift-pick", {.packs = {"res/christmasStorePuchaseGift"}}, [](Studio& game) {
        create<ChristmasPuchaseGiftDialog>(HolidayGift{300, 1'500'000}, 1'000'000)->show();
        game.wait(1);
        game.snap("closed");
        game.tap("Button_2");
        game.wait(2.5);
        game.snap("picked");
        game.wait(4);
    }};

// The tip is a plain node without a show call of its own here, so it is added to the current scene
// directly.
const GalleryEntry bonusTip{"events/christmas-bonus-tip",
                            {.stage = Stage::Lobby, .packs = {"res/christmasSpecialBonus"}},
                            [](Studio&) { quor::scene()->addChild(create<ChristmasSpecialBonusTip>(), 50); }};

/// Carousel pages side by side, as the carousel shows them one at a time.
void showPages(List<Owned<ActBasePage>> pages) {
    // Pages stand 130 apart starting at 20, so five of them sit at 20, 150, 280, 410 and 540. A
    // sixth would start at 670.
    double x = 20;
    for (Owned<ActBasePage>& page : pages) {
        // The position is set first, because the next line moves the page into the scene and
        // leaves this handle empty.
        page->setPosition(x, 90);
        quor::scene()->addChild(std::move(page));
        x += 130;
    }
}

const GalleryEntry pages{"events/christmas-pages",
                         {.packs = {"res/christmasSpecialBonus", "res/christmasx3Coins", "res/christmasMaxDailyTask",
                                    "res/christmasOpentoall"}},
                         [](Studio&) {
                             // Pages are pushed one at a time because they are owned: an
                             // initializer list would offer them only for copying, not for moving.
                             List<Owned<ActBasePage>> shown;
                             // Two pages of the same class, told apart by the number, share one
                             // pack; that is why five pages need only four packs.
                             shown.push(create<ChristmasSpecialBonusActUI>(1));
                             shown.push(create<ChristmasSpecialBonusActUI>(2));
                             shown.push(create<ChristmasSaleX3ActUI>());
                             shown.push(create<MaxDailyTaskActUI>());
                             shown.push(create<ChristmasOpenToAllActUI>());
                             showPages(std::move(shown));
                         }};

// Three numbered pages and two single ones make five again, the same row width as in the entry
// above.
const GalleryEntry morePages{
    "events/christmas-pages-2",
    {.packs = {"res/christmasSpecial3Exp", "res/christmasSalePromotion", "res/christmasSpecialBuy"}},
    [](Studio&) {
        List<Owned<ActBasePage>> shown;
        // Page numbers start at 1, not 0.
        for (int page = 1; page <= 3; ++page)
            shown.push(create<ChristmasSpecial3ExpActUI>(page));
        shown.push(create<ChristamsPromotionActUI>());
        shown.push(create<ChristamsSpecialBuyActUI>());
        showPages(std::move(shown));
    }};

}
}
