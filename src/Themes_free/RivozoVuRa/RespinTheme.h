#pragma once

#include "Model/Theme/ReelCell.h"
#include "Themes_free/RivozoVuRa/RivozoVuRa.h"
#include "Themes_free/features/AverageBet.h"
#include "Themes_free/features/HoldAndSpin.h"

namespace platform {
class Label;
class Layout;
}

namespace casino {
class SpinLayer;
}

namespace casino::rivozo_vu_ra {

class ThemeRivozoVuRa;

/// What a map prize of the board kind brings with it.
struct BoardData {
    Coins bonusValue = 0;
    /// Sent back with the collect.
    Value bonusID;
    /// The bet that values and the smaller jackpots multiply.
    Coins bet = 0;
};

/// The fill of the board's rolling cells: a key from 8 to 26 for a draw from 1 to 561.
int drawFillKey(int draw);
/// The base key and worth of a value or jackpot key; nothing for keys of 8 and below.
std::optional<std::pair<Symbol, RespinWorth>> parseJackpotKey(Symbol key);

/// A cell of the board: its symbol, with the value or the jackpot picture on top.
class BoardCell final : public ReelCell {
public:
    explicit BoardCell(std::string font) : font_(std::move(font)) {}

    Ref<Label> label;
    Ref<Sprite> pic;

private:
    void init() override;

    std::string font_;
};

/// The 5 x 3 cash-respin board that a map prize lays over the machine. It has reels of its own, waits for its start
/// button, holds values and jackpots for three respins at a time and collects them into the jackpot dialog.
class RespinTheme final : public HoldAndSpin {
public:
    explicit RespinTheme(ThemeRivozoVuRa& owner);

    /// Swaps the machine onto the board's reels. `resetMap` when the prize came from the last stage, which unlocks
    /// the grand.
    void open(const BoardData& data, bool resetMap);
    bool isOpen() const { return static_cast<bool>(board_); }
    /// Writes what a resumed board needs into the machine's saved record.
    void addBoardData(Value& record) const;
    static BoardData boardDataOf(const Value& record);

    Owned<ReelCell> makeCell() override;
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot);

    Coins averageBet() const { return data_.bet; }
    /// The four jackpots on the top bar, by tier from the grand.
    std::array<Coins, kTiers> pool_list{};

private:
    double playIntro() override;
    void addRespinLayerSymbol(const HeldSymbol& symbol) override;
    void onReelHeld(int reel, bool anyNew) override;
    void setRespinCount(int left) override;
    void showRespinResetEffect() override;
    double beginCollect() override;
    double fly(const HeldSymbol& symbol) override;
    void close(Callback<> finish) override;
    Coins valueOf(const CashWorth& worth) const override;
    // The lock only shows whether the grand can be won: a full board pays as its grand whatever the server's total
    // leaves over the held coins, from any stage of the map.
    bool isGrandUnlocked() const override { return true; }
    void reportWin() override;

    void initFrameNodeSelf();
    void initTopBar();
    void showStartNode();
    void startRespins();
    void showJackpotLabel(BoardCell& cell, Symbol key);
    void playCounterEffects();
    void addCellClip(std::string_view name, CellPos pos);
    /// The coin settles and joins the footer's win; gives the animation's length.
    double showJackpotAnimation(const HeldSymbol& symbol);

    ThemeRivozoVuRa& rivozo_;
    BoardData data_;
    bool isResetMap_ = false;
    AverageBet betCover_;
    Ref<Node> board_;
    Ref<SpinLayer> baseLayer_, boardLayer_;
    Ref<Layout> frame_;
    Ref<Node> topBar_, respinNode_, btnGrand_, lines_;
    Ref<Label> labelRs_;
    bool isClickBtnStart_ = false;
};

}
