/*
 * Looks up, by the edition's GAME_ID, which dialog loads and plays each kind of celebration. The
 * tables hold pairs of function pointers, and the public methods pick the table at the time of the
 * call and forward their arguments to one pair. A missing pointer turns a preload into nothing and
 * a play into false, which leaves the celebration to the caller. Apart from this, the packs of
 * artwork are checked on disk, and those not found are queued for download.
 */
#include "ThemeControls/ThemeEffectControl.h"

#include "Edition.h"
#include "UI/Dialog_effect/FiveOfAKindDialog.h"
#include "UI/Dialog_effect/FreespinDialogs.h"
#include "UI/Dialog_effect/HugeWinDialog.h"
#include "UI/Dialog_effect/JackpotDialog.h"
#include "Utils/DownloadManager.h"
#include "shell/Files.h"

namespace casino {
namespace {

/// The two class operations of a dialog; without them the route declines.
template <class Preload, class Play>
struct Route {
    // Null stands for a family that has no such dialog, so a route that a table leaves out needs
    // no entry.
    Preload* preloadOperation = nullptr;
    Play* playOperation = nullptr;

    void preload(auto&&... args) const {
        if (preloadOperation) preloadOperation(args...);
    }
    // Without an operation the arguments are not touched: the done callback has not run when this
    // answers false, and going on is up to the caller.
    bool play(auto&&... args) const { return playOperation && playOperation(args...); }
};

using Preload = void(ThemeControl&);
using PlayWin = bool(ThemeControl&, const CelebratedWin&, Callback<>);
using PlayFreeSpins = bool(ThemeControl&, const FreeSpinData&, Callback<>);

// One slot for each kind of celebration, empty by default. The tables below name their slots in
// this order, as designated initializers have to follow the order of declaration.
struct Routes {
    Route<Preload, PlayWin> big_win = {}, mega_win = {}, super_win = {};
    // One dialog serves all levels of a free spin win, so the preload is told the level; the play
    // operation finds it in the win.
    Route<void(ThemeControl&, WinLevel), PlayWin> freespin_win = {};
    Route<Preload, PlayFreeSpins> freespin_start = {}, freespin_more = {}, freespin_collect = {};
    Route<Preload, bool(ThemeControl&, Coins, Callback<>)> jackpot = {};
    Route<Preload, bool(ThemeControl&, Callback<>)> fiveOfAKind = {};
};

// This family has no dialogs for big, mega, super and free spin wins or five of a kind, so those
// plays answer false.
constexpr Routes kFamily1{
    .freespin_start = {FreespinDialog_2::checkLoadFreespinStartRes, FreespinDialog_2::playFreespinStartDialog},
    .freespin_more = {FreespinDialog_2::checkLoadFreespinMoreRes, FreespinDialog_2::playFreespinMoreDialog},
    .freespin_collect = {FreespinDialog_2::checkLoadFreespinCollectRes, FreespinDialog_2::playFreespinCollectDialog},
    .jackpot = {JackpotDialog_2::checkLoadJackpotRes, JackpotDialog_2::playJackpotDialog},
};

// There is no entry for more free spins here, so pubPlayFreespinMore answers false for this
// family.
constexpr Routes kFamily5{
    .big_win = {HugeWinDialog_1::checkLoadBigWinRes, HugeWinDialog_1::playBigWinDialog},
    .mega_win = {HugeWinDialog_1::checkLoadMegaWinRes, HugeWinDialog_1::playMegaWinDialog},
    .super_win = {HugeWinDialog_1::checkLoadSuperWinRes, HugeWinDialog_1::playSuperWinDialog},
    .freespin_win = {HugeWinDialog_1::checkLoadFreespinWinRes, HugeWinDialog_1::playFreespinWinDialog},
    .freespin_start = {FreespinStartDiaolg_1::checkLoadFreespinStartRes,
                       FreespinStartDiaolg_1::playFreespinStartDialog},
    .freespin_collect = {FreespinCollectDiaolg_1::checkLoadFreespinCollectRes,
                         FreespinCollectDiaolg_1::playFreespinCollectDialog},
    .jackpot = {JackpotDialog_1::checkLoadJackpotRes, JackpotDialog_1::playJackpotDialog},
    .fiveOfAKind = {FiveOfAKindDialog_1::checkLoadFiveOfAKindRes, FiveOfAKindDialog_1::playFiveOfAKindDialog},
};

// A GAME_ID other than 1 and 5 gets empty routes: its preloads do nothing and its plays answer
// false.
Routes effectConfig() {
    const int family = edition().GAME_ID;
    return family == 1 ? kFamily1 : family == 5 ? kFamily5 : Routes{};
}

// A pack of artwork and the one file in it whose presence stands for the whole pack. A pack
// without a state flag is checked and queued like the others, but leaves no trace in
// g_loadStateList.
struct EffectPack {
    int family;
    std::string_view name;
    std::string_view checkFile;
    std::string_view stateFlag = {};
};

constexpr EffectPack kPacks[] = {
    {1, "jackpot_2", "tip_title.png", "jackpotRes"},
    {1, "freespin_2", "freespin.csb", "freespinRes"},
    {5, "5ofakind_1", "effect_1/1.png"},
    {5, "jackpot_1", "effect_1/1.png"},
    {5, "freespinStart_1", "effect_1/1.png"},
    {5, "freespinCollect_1", "freespinCollect.csb"},
    {5, "win_1", "effect_coins/1.png"},
};

}

// Rebuilds the list of flags from what is on disk at this moment. A pack that is queued here gets
// no flag when its download ends; that takes another call.
void ThemeEffectControl::pubCheckLoadCommonRes() {
    g_loadStateList.clear();
    for (const EffectPack& pack : kPacks) {
        if (pack.family != edition().GAME_ID) continue;
        // For jackpot_2 the file looked for is commonEffect/jackpot_2/tip_title.png. If it is
        // missing, the folder is queued with res/commonEffect/jackpot_2; if it is there,
        // jackpotRes is noted.
        const std::string folder = fmt::format("commonEffect/{}", pack.name);
        if (!files().exists(fmt::format("{}/{}", folder, pack.checkFile)))
            DownloadManager::getInstance().addTask(folder, "res/" + folder, DownloadManager::Kind::Pack);
        else if (!pack.stateFlag.empty())
            g_loadStateList.emplace(pack.stateFlag);
    }
}

void ThemeEffectControl::pubCheckLoadBigWin(ThemeControl& ctl) {
    effectConfig().big_win.preload(ctl);
}

void ThemeEffectControl::pubCheckLoadMegaWin(ThemeControl& ctl) {
    effectConfig().mega_win.preload(ctl);
}

void ThemeEffectControl::pubCheckLoadSuperWin(ThemeControl& ctl) {
    effectConfig().super_win.preload(ctl);
}

// The level is passed on because this route has a single preload for all levels.
void ThemeEffectControl::pubCheckLoadFreespinWin(ThemeControl& ctl, WinLevel level) {
    effectConfig().freespin_win.preload(ctl, level);
}

void ThemeEffectControl::pubCheckLoadFreespinStart(ThemeControl& ctl) {
    effectConfig().freespin_start.preload(ctl);
}

void ThemeEffectControl::pubCheckLoadFreespinMore(ThemeControl& ctl) {
    effectConfig().freespin_more.preload(ctl);
}

void ThemeEffectControl::pubCheckLoadFreespinCollect(ThemeControl& ctl) {
    effectConfig().freespin_collect.preload(ctl);
}

void ThemeEffectControl::pubCheckLoadJackpot(ThemeControl& ctl) {
    effectConfig().jackpot.preload(ctl);
}

void ThemeEffectControl::pubCheckLoadFiveOfAKind(ThemeControl& ctl) {
    effectConfig().fiveOfAKind.preload(ctl);
}

bool ThemeEffectControl::pubPlayBigWin(ThemeControl& ctl, const CelebratedWin& win, Callback<> done) {
    return effectConfig().big_win.play(ctl, win, done);
}

bool ThemeEffectControl::pubPlayMegaWin(ThemeControl& ctl, const CelebratedWin& win, Callback<> done) {
    return effectConfig().mega_win.play(ctl, win, done);
}

bool ThemeEffectControl::pubPlaySuperWin(ThemeControl& ctl, const CelebratedWin& win, Callback<> done) {
    return effectConfig().super_win.play(ctl, win, done);
}

bool ThemeEffectControl::pubPlayFreespinWin(ThemeControl& ctl, const CelebratedWin& win, Callback<> done) {
    return effectConfig().freespin_win.play(ctl, win, done);
}

// The callback is empty here and in the two methods below, since the way on travels in the
// record's event.
bool ThemeEffectControl::pubPlayFreespinStart(ThemeControl& ctl, const FreeSpinData& data) {
    return effectConfig().freespin_start.play(ctl, data, Callback<>());
}

bool ThemeEffectControl::pubPlayFreespinMore(ThemeControl& ctl, const FreeSpinData& data) {
    return effectConfig().freespin_more.play(ctl, data, Callback<>());
}

bool ThemeEffectControl::pubPlayFreespinCollect(ThemeControl& ctl, const FreeSpinData& data) {
    return effectConfig().freespin_collect.play(ctl, data, Callback<>());
}

bool ThemeEffectControl::pubPlayJackpot(ThemeControl& ctl, Coins coins, Callback<> done) {
    return effectConfig().jackpot.play(ctl, coins, done);
}

bool ThemeEffectControl::pubPlayFiveOfAKind(ThemeControl& ctl, Callback<> done) {
    return effectConfig().fiveOfAKind.play(ctl, done);
}

}
