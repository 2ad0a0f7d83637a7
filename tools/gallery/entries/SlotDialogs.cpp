/*
 * Shows the dialogs that interrupt play on a slot machine: free-spin boards, win celebrations and
 * the collect meter. Two factories turn a name and some data into an entry, and the array calls
 * them once for each variant.
 */
#include "UI/Dialog/FreeSpinDialog.h"
#include "UI/Dialog_effect/SuperBigwinDialog.h"
#include "UI/common/CollectJackpot.h"
#include "Utils/Stage.h"
#include "gallery/Gallery.h"

namespace tools {
namespace {

using namespace casino;

// A template because the boards are fed from two types, FreeSpinData and FreeSpinGift, each passed
// on to show. The action captures the data by value, since it runs after this function has
// returned.
template <class Data>
GalleryEntry freeSpinBoard(const std::string& name, Data data) {
    return {"slot-dialogs/free-spins-" + name, {.packs = {"res/longfreespin"}}, [data](Studio&) {
                create<FreeSpinDialog>()->show(data);
            }};
}

// The seconds go into the setting's wait, not into the action, so each celebration gets its own
// time: 4 for the big win, 23 for the super win.
GalleryEntry celebration(const std::string& name, SuperBigwinDialog::WinType type, double seconds) {
    return {"slot-dialogs/" + name, {.wait = seconds}, [type](Studio&) {
                create<SuperBigwinDialog>(128'500'000, type)->show();
            }};
}

const GalleryEntry entries[] = {
    freeSpinBoard("start", FreeSpinData{.freespin = 12, .multiple = 3}),
    freeSpinBoard("more", FreeSpinData{.kind = FreeSpinKind::More, .more = 5}),
    freeSpinBoard("collect", FreeSpinData{.kind = FreeSpinKind::Collect, .coins = 12'750'000}),
    freeSpinBoard("gift", FreeSpinGift{.gift_freespin = 10}),
    celebration("big-win", SuperBigwinDialog::WinType::Big, 4),
    celebration("mega-win", SuperBigwinDialog::WinType::Mega, 13),
    celebration("super-win", SuperBigwinDialog::WinType::Super, 23),
    celebration("jackpot", SuperBigwinDialog::WinType::Jackpot, 12),
};

const GalleryEntry meter{"slot-dialogs/collect-meter", {.packs = {"res/meter"}}, [](Studio& game) {
                             const auto shown = create<CollectJackpot>(quor::scene(), "meter/jackpot/", Vec2{0, 77},
                                                                       "Fill the meter to win\nthe jackpot!");
                             shown->show();
                             shown->setCollectValue(8'250'000);
                             // Sets the meter at 65 of 100, so it is seen partly filled.
                             shown->setItemNum(65, 100, true);
                             game.tap("shangceng");
                         }};

}
}
