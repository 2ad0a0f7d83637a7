#pragma once

#include "Controllers/Controller.h"
#include "Model/Theme/FreeSpinTypes.h"

#include <set>

namespace casino {

class ThemeControl;

/// The rank of a celebrated win.
enum class WinLevel { Big = 1, Mega, Super };

struct CelebratedWin {
    Coins coins = 0;
    WinLevel level = WinLevel::Big;
    Coins totalBet = 0;
};

/// Routes each celebration to the dialog that the edition's family has for it. A play operation answers true when it
/// has shown one, which then calls `done` or the record's `event`; on false the caller plays its own.
class ThemeEffectControl : public Singleton<ThemeEffectControl> {
public:
    /// The state flags of the packs that were there when the machine was built.
    std::set<std::string> g_loadStateList;

    /// Queues the family's celebration packs that are missing.
    void pubCheckLoadCommonRes();

    void pubCheckLoadBigWin(ThemeControl& ctl);
    void pubCheckLoadMegaWin(ThemeControl& ctl);
    void pubCheckLoadSuperWin(ThemeControl& ctl);
    void pubCheckLoadFreespinWin(ThemeControl& ctl, WinLevel level);
    void pubCheckLoadFreespinStart(ThemeControl& ctl);
    void pubCheckLoadFreespinMore(ThemeControl& ctl);
    void pubCheckLoadFreespinCollect(ThemeControl& ctl);
    void pubCheckLoadJackpot(ThemeControl& ctl);
    void pubCheckLoadFiveOfAKind(ThemeControl& ctl);

    bool pubPlayBigWin(ThemeControl& ctl, const CelebratedWin& win, Callback<> done);
    bool pubPlayMegaWin(ThemeControl& ctl, const CelebratedWin& win, Callback<> done);
    bool pubPlaySuperWin(ThemeControl& ctl, const CelebratedWin& win, Callback<> done);
    bool pubPlayFreespinWin(ThemeControl& ctl, const CelebratedWin& win, Callback<> done);
    bool pubPlayFreespinStart(ThemeControl& ctl, const FreeSpinData& data);
    bool pubPlayFreespinMore(ThemeControl& ctl, const FreeSpinData& data);
    bool pubPlayFreespinCollect(ThemeControl& ctl, const FreeSpinData& data);
    bool pubPlayJackpot(ThemeControl& ctl, Coins coins, Callback<> done);
    bool pubPlayFiveOfAKind(ThemeControl& ctl, Callback<> done = {});
};

}
