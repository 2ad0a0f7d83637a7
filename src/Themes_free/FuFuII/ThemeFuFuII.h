#pragma once

#include "Model/Theme/ThemeModel7.h"
#include "Themes_free/features/ClassicFooter.h"
#include "Themes_free/features/JackpotPools.h"
#include "Themes_free/features/StepMap.h"

#include <array>
#include <set>

namespace casino {
class JackPotSpriteUpte;
}

namespace casino::fufu2 {

/// The pack stays this machine's, also when the quest room plays it under another id.
inline constexpr int kThemeId = 50002;
inline constexpr int kReels = 5, kRows = 3;

// The dynamite blocks of the cash respin, and their envelopes.

/// A block's shape in reels across and rows up, from its lowest reel and row.
struct BlockShape {
    int reels = 1, rows = 1;
};
/// Absent for a value that names no block.
std::optional<BlockShape> blockShape(int type);
/// The envelope's design size, drawn at 0.625 of it.
Size envelopeSize(int type);

struct Block {
    int col = 0, row = 0, key = 0;
    bool operator==(const Block&) const = default;
};
/// A respin grid, [column][row] from 1, row 1 at the bottom.
using BlockGrid = std::array<std::array<int, kRows + 1>, kReels + 1>;
BlockGrid toBlockGrid(const Value& columns);

/// Whether a block of the cell's value fits the grid from that cell; one that does not becomes a single there.
void checkBoomItem(BlockGrid& grid, int col, int row);
/// The blocks of a grid in scan order. A shape that runs out of the grid or meets another value is a single dynamite
/// (its cell becomes 1 in the grid); a block over an earlier one is dropped.
List<Block> getAboutBoomByList(BlockGrid& grid);
/// Key ascending, then column ascending, then the upper block first.
void sortForCollect(List<Block>& blocks);

/// What a rolling envelope reel of this type shows before it lands; empty for the types that open without one.
List<int> hbReelValues(int type);

/// The strips that roll by: the main set, or the free set with its middle reel of wilds round one scatter.
SymbolList localStrip(int reel, bool free);

/// The fill of the fuse for a record: 1 at the start of a stage, 0 at its end. Absent for a rank outside 0 to 21.
struct FuseStage {
    int number = 1;
    int firstKnot = 0, lastKnot = 4;
};
std::optional<FuseStage> fuseStageOf(int rank);
std::optional<double> fuseFill(const ProgressRecord& record);
/// The flame's x on the bar for a fill.
double flameX(double fill);

class ThemeFuFuII;

/// The fuse of 21 knots in three stages: dynamite flies into its flame and it burns toward the next bonus.
class FuseBar final : public ProgressBar {
public:
    explicit FuseBar(ThemeFuFuII& owner);

    void build();
    /// At once.
    void freshByThemeData(const Value& record);
    /// In 0.4 s; the stages stay as they are.
    void toPerByData(const Value& record);
    /// Gives its length.
    double showNodeEffect(int knot);
    void resetBar();
    /// Applies `reset_lb_Data` when it is complete, and empties it.
    void resetForData();
    void showEffect();

    Value reset_lb_Data;
    std::optional<int> cachePer;
    /// The knots in order, from knot 0.
    List<Ref<Node>> sj_node_list;
    Ref<Node> fire;
    int shownStage() const { return stage_; }

private:
    void onBuilt() override;

    ThemeFuFuII& slot_;
    int stage_ = 1;
};

/// A slot of red envelopes: dynamite fills a fuse toward a classic slot or an envelope pick, is held for a re-spin,
/// and gathers into blocks that burst into envelopes under four jackpots.
class ThemeFuFuII final : public ThemeModel7 {
public:
    ThemeFuFuII();

    // For the bonus games and the envelope reels.

    struct BoardEffect {
        std::string name;
        /// In sixtieths of a second.
        int frame = 0;
        Ref<Node> parent;
        std::optional<Vec2> position = {};
    };
    void showBoardEffects(const List<BoardEffect>& effects);
    /// "jackpot" with a code from -2 to -5, or "collect". `collect` pays and gives its coins' flight time.
    void showJackpotLayer(std::string_view kind, int code, Coins coins, std::function<double()> collect);
    /// The amount on the top bar of a jackpot code (-2 mini to -5 grand).
    Coins jackpotAmount(int code) const;
    int getHbReelByType(int type);
    Owned<Node> getHbSymbol(int key, int prize);
    void changeFooterType(ClassicFooter::Kind kind) { classic.changeFooterType(kind); }

    FuseBar loadingBar{*this};
    ClassicFooter classic{*this, {.averageBadge = true}};
    JackpotPools pools{*this, {.grand = 1000, .major = 200, .minor = 40, .mini = 10}};
    Ref<Layout> frameNode, topBar, rsBar;
    std::array<Ref<JackPotSpriteUpte>, 5> poolLabels;
    Ref<Sprite> frametip;
    bool is_jackpot_show = false;
    Value theme_data = Value::map();

    // The dynamite respin.

    std::optional<int> respinCountShown() const { return respinCount; }
    /// For tests: the blocks whose dynamite stands on the respin layer.
    List<Block> shownBlocks() const;

private:
    void init() override;
    void setControl(ThemeControl& control) override;
    void initFrameNodeSelf();
    void initTopBar();
    void initRespinBar();
    void initLoadingBar();
    void freshPool();
    void switchBGAndFloor(std::string_view mode);
    void clickFunc();
    void hideTip();
    void hideShownTip();
    std::optional<ReelStrips> getLocalReels() override;

    EntryAnswer onEnterTheme(Value& reply) override;
    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override;
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override;
    void showAllItem(bool drawing = false) override {
        if (!drawing) ThemeModel7::showAllItem();
    }

    void onSpinStart() override;
    void onSpinStop(Value& rets) override;
    SymbolList checkItems(SymbolList items, int reel) override;
    void onReelStop(int reel) override;
    void theme_deal_delay(Value& rets);
    void theme_deal_show(Value& rets);
    std::optional<double> getBonusDefineDelay() override { return 1.2; }
    void after_superWin() override { playMusic("s4"); }
    void addFlyJackpot(CellPos pos);
    void addHoldOneCAni(CellPos pos);
    Ref<Node> getHoldLayer();
    void clearHoldLayer();
    void showNorRespinLayer();
    void showAllItemsGreyColor();
    void showAllItemsNorColor();
    void addLandingAnimation(CellPos pos);

    Owned<Node> getPayLineAnimate(int reel) override;
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    void runWildAction(CellPos pos, const WinShow& show) override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;
    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override;

    Ref<BaseFreespinDialog> showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) override;
    void enterFreeSpin() override;
    void hideFreeSpinNode() override;

    // The dynamite respin, in FuFuIIRespin.cpp.

    void startDynamiteRespin(Value& rets);
    void spin_respin_list(Value& rets) override;
    std::optional<double> dealRespinState() override;
    void respin(Value& rets) override;
    void respinReel(const SymbolMatrix& matrix) override;
    void hideRespinLayer() override;
    void saveRespinData() override;
    void resumeRespinGame() override;
    void directCollectRespinResumeCoins() override;
    double showRespinLayer() override;
    void setRespinCount(int left) override;
    void showItemsGreyWithOutC();
    void restoreBet();
    void putHeldDynamite();
    void showRespinScenery();
    void dressResumedReels();
    Vec2 getBoomPos(const Block& block) const;
    void showBoomByList(const List<Block>& blocks);
    void hideBoomByList(int col, int row);
    void addCashRespinBoom(int key, int col, int row);
    Ref<Node> getBoomAniOne(int key, int col, int row);
    Ref<Node> getBoomAniByData(int key, int col, int row);
    void updateDynamite();
    List<Block> collectOrder();
    void openBlock(List<Block> blocks, int index);
    void openSmallBlock(const Block& block, Callback<> next);
    void openLargeBlock(const Block& block, Callback<> next);
    void showEnvelope(const Block& block, int z);
    int prizeAt(const Block& block) const;
    void finishOpening();
    void collectAllRespinPrice(List<Block> blocks, int index, Callback<> done);
    double flyJackpotEffects(Vec2 point);
    void showRespinTotal();
    double payRespin();
    void endRespin();

    Value cache_jp_Data;
    SymbolMatrix cache_item_list;
    std::array<List<int>, kReels + 1> cache_c_list{};
    std::array<std::array<bool, kRows + 1>, kReels + 1> canPlayNorData{};
    std::array<bool, kReels + 1> initialPics{};
    bool normalRespin = false, can_play_collect = true, isEnteredFree = false, reelsBuilt_ = false;
    Ref<Node> holdLayer_;
    /// The pools saved with a respin, written back unchanged.
    Value preData;
    FreeSpinConfig freeSpinLook;
};

}
