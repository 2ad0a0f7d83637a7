#pragma once

#include "Model/Theme/ThemeModel7.h"
#include "Themes_free/features/CloudLayer.h"

#include <set>

namespace platform {
class Layout;
}

namespace casino {
class LayoutNode;
}

namespace casino::rozo_razedade {

inline constexpr int kThemeId = 40065;
inline constexpr int kReels = 5, kRows = 6;

/// The strips that roll by, the same in the base game and in free spins.
SymbolMatrix localStrip();
/// The warning before a bet change is due while any cell below the top row holds a cloud code.
bool cloudsGuardBet(const SymbolMatrix& grid);
/// The first bet, in the order of the list, whose total reaches the given one.
std::optional<int> minBetIndex(const List<Bet>& bets, int lines, Coins total);

/// Five reels of six rows, of which the middle four are the window. A figure beside the reels throws clouds that
/// turn cells wild; three scatters open a cloud pick that awards free spins.
class ThemeRozoRazedade final : public ThemeModel7 {
public:
    CloudLayer clouds{*this};

    /// True while a manual bet change is to be warned about.
    bool canShowChangeBetNoard = true;
    std::optional<Coins> activate_bet;

    void dealAboutBetChange() override;
    void showChangeBetNode(Callback<> proceed);
    void initEnterTipsNode(Coins activating);
    void removeEnterTipsNode();
    std::optional<int> getMinBet(Coins total) const;

private:
    void init() override;
    std::optional<ReelStrips> getLocalReels() override;
    Owned<Node> getPayLineAnimate(int reel) override;
    bool checkSpeedUp(int reel) const override;
    void setControl(ThemeControl& control) override;
    EntryAnswer onEnterTheme(Value& reply) override;
    void after_superWin() override { playMusic("s4"); }
    void guardBetChange(BetChange kind, Callback<> proceed) override;

    void onSpinStart() override;
    void stopControl(Value& rets, Callback<> stop) override;
    bool checkCanSetStopBtn(const Value& nextResult) override { return CloudLayer::allowsStopButton(nextResult); }
    void onSpinStop(Value& rets) override;
    std::optional<double> getBonusDefineDelay() override { return 0; }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    void runWildAction(CellPos, const WinShow&) override {}
    void showAllItem(bool drawing) override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;
    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override;

    Ref<BaseFreespinDialog> showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) override;
    Owned<BaseFreespinDialog> makeFreeSpinDialog() override;
    void enterFreeSpin() override;
    void hideFreeSpinNode() override;

    void initFrameNodeSelf();
    /// The server lists each column top row first.
    void turnResult(Value& rets) const;
    void theme_deal_delay_after_win(Value& rets);
    void bonus_game_ready(Value& rets);
    void glow(CellPos pos);
    bool inWindow(CellPos pos) const { return pos.row >= 2 && pos.row <= 5; }
    Cells scattersInWindow() const;
    void raiseBet(Callback<> proceed);
    void maxBet();

    /// The rows holding a scatter in this result, each glowing or not.
    std::map<CellPos, bool> scatterList;
    int scatterCount = 0;
    /// The cells whose win animation has not started in this spin.
    std::set<CellPos> canPlayNorData;
    bool isEnteredFree = false;
    Ref<Layout> frame, floorSprite;
    Ref<Node> bgSprite, fsBg;
    Ref<Layout> EnterTipsNode;
    Ref<LayoutNode> warning_;
};

}
