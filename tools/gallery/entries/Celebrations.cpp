/*
 * Shows the win and free-spin celebrations in several styles on one machine. They are reached in
 * four ways: by a real spin, through the effect router with a chosen edition and pack, by calling
 * a dialog's own function, or by a dialog built from a configuration. Small builders turn each way
 * into an entry, and the table at the end lists them. The play functions run only when an entry is
 * played, since they need the machine's scene to be current.
 */
#include "ThemeControls/ThemeControl.h"
#include "UI/Dialog/BaseFreeSpinDialog.h"
#include "UI/Dialog_effect/FreespinWinDialog.h"
#include "UI/Dialog_effect/HugeWinDialog.h"
#include "UI/Slot/PlayScene.h"
#include "gallery/Gallery.h"

namespace tools {
namespace {

using namespace casino;

constexpr int kMachine = 10084;
constexpr const char* kFamily1 = "classic";
constexpr const char* kFamily5 = "halden";
constexpr Coins kAmount = 128'500'000;
constexpr int kSpinsPlayed = 12;

// Valid only while a PlayScene is current, as the result is dereferenced without a check. It is
// therefore called inside the lambdas and not while the table is being built.
ThemeControl& control() {
    return *Scene::current().as<PlayScene>()->ctl;
}

ThemeEffectControl& router() {
    return ThemeEffectControl::getInstance();
}

/// A default celebration, as a spin brings it.
GalleryEntry spun(const std::string& name, const std::string& episode) {
    return {"celebrations/" + name, {.machine = kMachine}, [episode](Studio& game) {
                game.force(episode);
                game.spin();
                game.waitFor("banner");
            }};
}

// `pack` is only the last part of the path: "win_1" becomes "res/commonEffect/win_1". `seconds`
// goes into the setting's wait, and `play` is copied into the entry.
GalleryEntry routed(const std::string& name, const char* edition, const std::string& pack, double seconds,
                    std::function<void()> play) {
    const Setting setting{
        .machine = kMachine, .packs = {"res/commonEffect/" + pack}, .edition = edition, .wait = seconds};
    return {"celebrations/" + name, setting, [play](Studio&) { play(); }};
}

// The level is passed outright and not worked out from the amounts: all three levels use 128500000
// and a tenth of it, 12850000.
GalleryEntry hugeWin(const std::string& name, WinLevel level) {
    return routed("family5-" + name, kFamily5, "win_1", 5.3, [level] {
        router().pubPlayFreespinWin(control(), {kAmount, level, kAmount / 10}, {});
    });
}

// Calls the dialog's function without going through the router, so "winRes" is put into the
// router's list by hand first. The third value is 128500000 / 50 = 2570000, and the bool that
// comes back is dropped.
GalleryEntry unrouted(const std::string& name, bool (*play)(ThemeControl&, const CelebratedWin&, Callback<>)) {
    return routed(name, kFamily1, "win_2", 7.4, [play] {
        router().g_loadStateList.insert("winRes");
        play(control(), {kAmount, WinLevel::Mega, kAmount / 50}, {});
    });
}

// One body serves four screens, with the member function to call passed as a pointer. The same
// data goes to each, and its parts add up: 8500000 game coins and 120000000 bonus coins make the
// 128500000 of `coins`.
GalleryEntry configured(const std::string& name, void (BaseFreespinDialog::*show)(const FreeSpinScreen&, Callback<>)) {
    return {
        "celebrations/configured-" + name, {.machine = kMachine, .packs = {"res/freeSpinScreens"}}, [show](Studio&) {
            // One set of frames fills all four frame slots of the configuration.
            const FreeSpinFrames frames{{0, 30}, 0.5, {100, 112}};
            const auto dialog =
                create<BaseFreespinDialog>(control(), FreeSpinConfig{"freeSpinScreens/", "freeSpinScreens/free_spin",
                                                                     frames, frames, frames, frames});
            ((*dialog).*show)(
                {.count = 12, .coins = kAmount, .sum_count = 12, .game_coins = 8'500'000, .bonus_coins = 120'000'000},
                {});
        }};
}

const GalleryEntry entries[] = {
    spun("big-win", "big_win"),
    spun("mega-win", "mega_win"),
    spun("five-of-a-kind", "five_of_a_kind"),

    routed("family1-start", kFamily1, "freespin_2", 3.5,
           [] { router().pubPlayFreespinStart(control(), {.freespin = 10, .isDouble = true}); }),
    routed("family1-more", kFamily1, "freespin_2", 1, [] { router().pubPlayFreespinMore(control(), {.more = 10}); }),
    // The count of spins played is the machine's own, kept as the round went.
    routed("family1-collect", kFamily1, "freespin_2", 1,
           [] {
               // Set before the dialog opens, and to the same 12 that is passed as sum_count, so
               // the two agree.
               control().free_spins_cache_cnt = kSpinsPlayed;
               router().pubPlayFreespinCollect(control(), {.coins = kAmount, .sum_count = kSpinsPlayed});
           }),
    routed("family1-jackpot", kFamily1, "jackpot_2", 8, [] { router().pubPlayJackpot(control(), kAmount, {}); }),

    hugeWin("big-win", WinLevel::Big),
    hugeWin("mega-win", WinLevel::Mega),
    hugeWin("super-win", WinLevel::Super),
    routed("family5-start", kFamily5, "freespinStart_1", 3.5,
           [] { router().pubPlayFreespinStart(control(), {.freespin = 10}); }),
    routed("family5-collect", kFamily5, "freespinCollect_1", 1,
           [] { router().pubPlayFreespinCollect(control(), {.coins = kAmount}); }),
    routed("family5-jackpot", kFamily5, "jackpot_1", 8, [] { router().pubPlayJackpot(control(), kAmount, {}); }),
    routed("family5-five-of-a-kind", kFamily5, "5ofakind_1", 1.2, [] { router().pubPlayFiveOfAKind(control()); }),

    unrouted("second-mega-win", HugeWinDialog_2::playMegaWinDialog),
    unrouted("second-free-spin-win", FreespinWinDialog_2::playFreespinWinDialog),

    configured("start", &BaseFreespinDialog::showStart),
    configured("more", &BaseFreespinDialog::showMore),
    configured("collect", &BaseFreespinDialog::showCollect),
    configured("game-collect", &BaseFreespinDialog::showGameCollect),
};

}
}
