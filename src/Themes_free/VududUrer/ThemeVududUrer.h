#pragma once

#include "Themes_free/HoldWild/HoldWildMachine.h"
#include "Themes_free/VududUrer/CardAlbum.h"
#include "Themes_free/VududUrer/CardRewards.h"
#include "Themes_free/VududUrer/CardStore.h"
#include "Themes_free/features/AverageBet.h"

namespace platform {
class Label;
class Layout;
class Sprite;
}

namespace casino::vudud_urer {

inline constexpr int kThemeId = 40079;

/// One of the five reel layouts: 0 is the normal game and its free spins, 1 to 4 the special free spins.
struct ReelLayout {
    int type = 0;
    Grid grid;
    int count = 10;
    std::string_view prefix = "i_";
    /// Of the reel layer, in frame units.
    Vec2 offset = {};
};
const ReelLayout& layoutOf(int type);
/// The pay lines of a layout, rows from 0 at the bottom.
PayLines linesOf(int type);
/// Strips for the free spins of a layout.
SymbolMatrix freeStripsOf(int type);

/// Points: short and rounded down from 100,000 on, in full below.
std::string pointText(Coins points);
/// Coins: in full below 10,000,000, short from there on.
std::string coinText(Coins coins);

/// The 6 x 4 card machine: spins drop coupons into a box of points, points buy card packs in its store, and its
/// free spins hold the scatters that the server lists as wilds. Special free spins play on one of four other layouts.
class ThemeVududUrer final : public hold_wild::HoldWildMachine {
public:
    ThemeVududUrer();

    /// Switches the reels, pictures, lines and frame to a layout; the layout shown already changes nothing.
    void changeSpinLayer(int type);
    int shownLayout() const;

    /// The balance on the box, counting up when `roll` and it rises.
    void freshGMValue(Coins balance, bool roll);
    Coins shownPoints() const { return gmValue_; }
    /// The footer's bet under the average-bet mark while a special feature runs.
    void replaceTotalBet();
    void recoveryTotalBet();
    void clearAnimate() override;

    /// A page reward's card bonus, on the layout of its free spins; `then` runs once every card has been picked.
    void toSpeBonusGame(const Value& bonus, Callback<> then);
    /// The page reward's free spins: special ones on the bonus's layout, or normal ones on the 6 x 4 reels.
    void toSpeFreeSpin(const Value& reward);
    void toNorFreeSpin(const Value& reward);
    /// The fireworks over a completed page.
    void playPageFireworks();

    CardStore store;
    CardAlbum album;
    CardRewards rewards;

private:
    void init() override;
    void setControl(ThemeControl& control) override;
    /// This machine shows no sale icon.
    void showSaleIcon() override {}
    Owned<Node> getPayLineAnimate(int reel) override;
    EntryAnswer onEnterTheme(Value& reply) override;
    void enterWithFreeSpins(const Value& reply) override;
    void onSpinStart() override;
    void onReelStop(int reel) override;
    void enterFreeSpin() override;
    void hideFreeSpinNode() override;
    void runWildAction(CellPos pos, const WinShow& show) override;
    bool spinGivesExp() const override;
    bool realFinshSpin(Value& rets) override;
    void finshSpin() override;
    void after_superWin() override { playMusic("s4"); }
    std::optional<ReelStrips> getLocalReels() override;
    std::optional<SymbolMatrix> getFreeReel() override;
    std::optional<double> getBonusDefineDelay() override { return 5.7; }
    Ref<BaseFreespinDialog> showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) override;
    Owned<BaseFreespinDialog> makeFreeSpinDialog() override;
    std::pair<std::string, std::string> plainClip(int key) const override;
    void onDialogShown(FreeSpinKind kind, hold_wild::HoldWildDialog& dialog) override;

    void initFrameNodeSelf();
    void initBoxAndCup();
    void changeLayout(int type);
    void setFsStatus(bool on);
    void setPics(std::string_view prefix);
    void setNorPics();
    void setSpePics();
    void changeLinesTy(int type);
    /// Held wilds with the special layouts' pictures.
    void addSpeHoldWilds(const Cells& cells);
    void startSpeFreespin(const FreeSpinScreen& screen);
    void beginAlbumFreeSpins(const Value& reward);
    void takeOverEnding();
    void revealPack(const Value& pack);
    Node& flyCupLayer();
    void addKaQuan(CellPos pos, int count);
    double kaQuanFlyToBox(const Ref<Node>& counter);
    void backAni();

    Ref<SpinLayer> originSpinLayer, specialLayer_;
    Ref<Layout> frameNode, floorNode;
    Ref<Node> cardNode_, boxBtn_, flyLayer_;
    Ref<Label> gmLabel;
    List<Ref<Node>> flyCardNodeList;
    AverageBet averageBet{*this, "THEME_VududUrer_BET"};
    int spe_fs_type = 0, layoutShown_ = 0;
    bool specialCollect_ = false;
    Coins gmValue_ = 0;
};

}
