#include "Controllers/Events/ActivityCenterControl.h"
#include "UI/Events/ChristmasScreens.h"
#include "UI/Screen.h"
#include "gallery/Gallery.h"

namespace tools {
namespace {

using namespace casino;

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

const GalleryEntry pages{"events/christmas-pages",
                         {.packs = {"res/christmasSpecialBonus", "res/christmasx3Coins", "res/christmasMaxDailyTask",
                                    "res/christmasOpentoall"}},
                         [](Studio&) {
                             List<Owned<ActBasePage>> shown;
                             shown.push(create<ChristmasSpecialBonusActUI>(1));
                             shown.push(create<ChristmasSpecialBonusActUI>(2));
                             shown.push(create<ChristmasSaleX3ActUI>());
                             shown.push(create<MaxDailyTaskActUI>());
                             shown.push(create<ChristmasOpenToAllActUI>());
                             double x = 40;
                             for (Owned<ActBasePage>& page : shown) {
                                 page->setPosition(x, 90);
                                 quor::scene()->addChild(std::move(page));
                                 x += 146;
                             }
                         }};

}
}
