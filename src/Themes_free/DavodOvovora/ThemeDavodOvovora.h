#pragma once

#include "Themes_free/DavodOvovora/DavodOvovoraRespin.h"
#include "Themes_free/DavodOvovora/MidBar.h"
#include "Themes_free/features/CashMachine.h"
#include "Themes_free/features/MapMachine.h"
#include "Themes_free/features/MapTheme.h"

namespace casino::davod_ovovora {

/// The pack stays this machine's, also when a quest room plays it under another id.
inline constexpr int kThemeId = 40051;
inline constexpr CashStyle kCashStyle{.font = "value.fnt", .labelScale = 0.3125, .picScale = 0.3125};

class ThemeDavodOvovora;

/// The doors, the eggs' flight reel by reel and the ranch map beside the bar.
class DavodPlay final : public MapMachine {
public:
    DavodPlay(ThemeDavodOvovora& owner, MidBar& bar);

    void closeMap() override;
    void allowMap(bool allowed) override;
    /// The entry's bonus, which the door free spins take off the reply before the bar reads it.
    void enterTheme(Value& reply);

private:
    void onBarShown(bool shown) override;
    void makeDoors() override;
    void closeDoors() override;
    void openDoors() override;
    void onCoinReel(int reel, bool landed) override;
    void onFreeSpinsShown(bool doors) override;
    void onFreeSpinsHidden() override;
    void onResult(const Value& rets) override;
    void enterProgress(const Value& reply) override;
    double advanceMap() override;
    void resetMap() override;
    void resetBar() override;
    void playDoors(std::string_view animation);

    ThemeDavodOvovora& slot_;
    MidBar& bar_;
    Value enteredBonus_;
};

/// Golden eggs fill a bar, and a full bar moves the player one stop of a ranch map of twenty and brings a bonus: a
/// classic slot, a ladder of eggs, or door free spins with wild multipliers on the middle reel. Eggs start a cash
/// respin under four jackpots.
class ThemeDavodOvovora final : public MapTheme {
public:
    ThemeDavodOvovora();
    bool inDoorFreeSpins() const { return play.inDoorFreeSpins(); }
    MapMachine& mapMachine() override { return play; }
    /// The classic slot's footer, or the machine's own.
    void changeFooterType(ClassicFooter::Kind kind) { play.classic.changeFooterType(kind); }
    void setTopBarZOrder(int z) { play.setTopBarZOrder(z); }
    void switchFloor(bool free);

    MidBar midBar{*this};
    DavodPlay play{*this, midBar};
    Respin respinGame{*this};
    Ref<Layout> floorNode, freeFloorNode;

private:
    void init() override;
    void setControl(ThemeControl& control) override;
    void initFrameNodeSelf();
    void initMidBar();
    SymbolList reelStrip(int reel, bool free, bool door) const override;

    /// The play's own entry, which keeps the entry's bonus for the bar.
    EntryAnswer onEnterTheme(Value& reply) override;
    Owned<ReelCell> makeCell() override;
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override;

    void onSpinStart() override;
    /// While the wins are drawn, only plain symbols come back; the others keep their animations.
    void showAllItem(bool drawing = false) override;
    std::optional<double> getBonusDefineDelay() override { return 0; }
    void after_superWin() override { playMusic("s4"); }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    void runWildAction(CellPos pos, const WinShow& show) override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;
    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override;

    Ref<BaseFreespinDialog> showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) override;

    /// The cells whose symbol has its animation in this spin.
    std::set<CellPos> playSymbolList;
};

}
