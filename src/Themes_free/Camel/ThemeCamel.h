#pragma once

#include "Themes_free/Camel/CamelLadder.h"
#include "Themes_free/Camel/CamelRespin.h"
#include "Themes_free/Camel/CamelWilds.h"
#include "Themes_free/features/AverageBet.h"
#include "Themes_free/features/CashMachine.h"

namespace casino::camel {

inline constexpr CashStyle kCashStyle{
    .font = "ziti_15101.fnt", .labelScale = 0.3, .labelOffset = {0, 7}, .picScale = 0.3125};

/// A feature's background, with particles at both of its sides while it shows.
class Background {
public:
    Background(Theme& owner, std::string_view particles) : theme_(owner), particles_(particles) {}

    void attach(Ref<Node> node);
    void show();
    void hide();

private:
    Theme& theme_;
    std::string_view particles_;
    Ref<Node> node_;
    List<Ref<Particles>> sparks_;
};

/// A cash respin of charged symbols, and scatters that offer a choice of it or free spins. Every tenth choice is a
/// super game at the average bet.
class ThemeCamel final : public ThemeModel7 {
public:
    ThemeCamel();

private:
    friend class FreeSpinStartGame;
    friend class Respin;

    void init() override;
    void initLayout() override;
    void setControl(ThemeControl& control) override;
    void initFrameNodeSelf();
    void adjustTheme(Value& reply) override;
    EntryAnswer onEnterTheme(Value& reply) override;

    Owned<ReelCell> makeCell() override;
    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override;
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override;
    Symbol fillerFor(Symbol key, int reel);

    void onSpinStop(Value& rets) override;
    void onReelStop(int reel) override;
    void playReelStopMusic(int reel, Callback<> landing) override;
    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState) override;
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow&) override;
    Owned<Node> getPayLineAnimate(int) override;

    // The start game and the free spins, in CamelFreeSpins.cpp.

    void free_spins_game(Value& rets);
    double dealScatterAction();
    void flySandToCamel();
    void playScatter(CellPos pos);
    void openStartGame(const Value& data, Callback<> goOn);
    bool allowSpinButton() const override { return !fresSpinsGameFlag; }
    void spinControl(Callback<> start, SpinReason) override;
    void spinOnce();
    void finshSpin() override;

    void showRespinScenery();
    void hideLadder();
    void backToBaseGame();
    void enterFreeSpin() override;
    void hideFreeSpinNode() override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;
    Ref<BaseFreespinDialog> showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) override;

    CashTable cashValues;
    FillerFilter filter{*this, {{.keys = {"s"}, .oncePerReel = true}}};
    JackpotBar topBar;
    FrameTip tip1{*this, {.file = "Dialogs/tips", .position = {0, -18}, .toggles = true}};
    FrameTip tip2{
        *this,
        {.file = "theme_frame/tips.png", .position = {574.375, 229.375}, .z = 50, .destroyDelay = 0, .toggles = true}};
    Wilds wilds{*this};
    Respin respinGame{*this};
    Ladder camels{*this};
    AverageBet heldBet{*this, "THEME_CAMEL_BET"};
    Background fsBg{*this, "particle/particle_freespin_qianhai"};
    Background rsBg{*this, "particle/particle_respin_shenhai"};
    Ref<Node> superFrame;

    /// The ladder's step, as the server last gave it.
    int camelCursor = 0;
    bool playStopMusic = true;
    /// A start game that was open on entry has not been played yet.
    bool fresSpinsGameFlag = false;
    /// The respin has been chosen, and its spin has yet to start.
    bool owesSpin = false;

    // Of one result.
    Cells collectSTList;
    std::map<CellPos, Ref<Clip>> playSymbolList;
};

}
