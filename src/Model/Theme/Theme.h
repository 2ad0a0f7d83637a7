#pragma once

#include "Model/Theme/ThemeSettings.h"
#include "engine/Layer.h"

namespace platform {
class Label;
class Sprite;
}

namespace casino {

class BaseFreespinDialog;
class CollectJackpot;
class JackpotTip;
class PadBar;
class ReelCell;
class ShakyNode;
class SpinLayer;
class SuperBigwinDialog;
class Star;
class ThemeControl;
class ThemeFeature;

/// The base of every slot machine. It never runs a spin itself: the spin controller calls the hooks below, in the
/// order in which they stand, and a machine overrides those that it needs. See docs/adding-a-machine.md.
///
/// Columns ("reels") count from 1 at the left, rows from 1 at the bottom. Times are seconds.
class Theme : public Layer, public ThemeSettings {
public:
    using Step = Callback<void(Value&)>;

    Theme();
    ~Theme() override;

    /// Set by the registry before `init`.
    ThemeLaunch launch;
    ThemeSpec spec;
    /// The id in messages, logs and saved records.
    int themeid = 0;
    int count = 0;
    int col = 0, row = 0;
    double cellw = 0, cellh = 0;
    double border = 0;
    PayLines lines;
    int maxLine = 0;
    PayTable payTable;
    /// Pictures by key: those of the strips, further ones, and those that differ in free spins.
    std::map<Symbol, std::string> pics, specialPics, frees;
    /// What random strips are drawn from.
    SymbolList keys;

    /// These two exist from `setControl` on.
    Ref<ThemeControl> ctl;
    Ref<SpinLayer> spinLayer;
    /// The root of the reels and their frame, which big wins shake.
    Ref<ShakyNode> shakyNode;
    Ref<Sprite> left, right;
    Ref<Star> star;
    Owned<Sprite> freeSpinNode;
    Ref<Label> freeSpinLabel;

    // Construction, in this order.

    virtual void initCellSize();
    virtual void initLayout();
    virtual void showSaleIcon();
    virtual void initLines();
    virtual void initPayTable();
    virtual void initPics();
    /// A controller of the machine's own class; by default none, and the play scene picks one.
    virtual Owned<ThemeControl> createControl();
    /// Builds the reels. The footer is not there yet.
    virtual void setControl(ThemeControl& control);

    void setGrid(const Grid& grid);
    /// Scales the shared speed-up, sweep and win-frame art from the cells that it was drawn for to this grid's.
    void fitEffectsToCells();
    /// Keeps the first lines of a table, by default of the shared one.
    void setLines(int lineCount, const PayLines& table = {});
    /// Where a reel layer of the current grid stands.
    Vec2 boardPosition() const;
    /// Stands a left and a right frame picture on a parent whose origin lies at `origin` on the machine.
    void addSidePictures(Node& parent, Vec2 origin = {}, int z = 0, std::optional<Vec2> frameOffset = {});

    // Files and geometry.

    int artId() const { return replace_id.value_or(themeid); }
    virtual std::string getPic(std::string_view name) const;
    double getColWidth() const { return cellw + 2 * border; }
    double getColHeight() const { return cellh + 2 * border; }
    double getWidth() const { return col * getColWidth(); }
    virtual double getHeight() const { return row * getColHeight(); }
    /// A cell's centre in the reel layer. The second form takes the row first, and fractions.
    Vec2 getCellPos(CellPos pos) const { return getCellPos(pos.row, pos.col); }
    Vec2 getCellPos(double cellRow, double cellCol) const;
    /// A cell's centre on the machine.
    Vec2 getCellScenePos(CellPos pos) const;
    bool isInWindow(CellPos pos) const;

    // Short ways to the state of play.

    /// From the award of free spins until their win is collected.
    bool inFreeSpins() const;
    Ref<ReelCell> retCell(CellPos pos) const;
    /// What the current result has there; none without a result.
    Symbol retSymbol(CellPos pos) const;
    SymbolList retColumn(int reel) const;
    /// The cells of the current result's `win_pos_list` that lie in the window.
    Cells winningCells() const;
    int scattersBefore(int reel) const;
    /// The reel layer's node for effects.
    Node& animateNode() const;

    // Entry.

    virtual void adjustTheme(Value& reply);
    void tryAdjustWithCommonJackpot();
    virtual void adjustFreespin(Value& /*reply*/) {}
    virtual void dealAboutBetChange();
    virtual void modifyThemeReels(Value& reels);
    virtual EntryAnswer onEnterTheme(Value& /*reply*/) { return EntryAnswer::GoOn; }
    /// False when the machine has no respin to resume, and so will not call `done`.
    virtual bool tryResumeRespinGame(const Value& /*reply*/, Callback<> /*done*/) { return false; }
    virtual void enterThemeByFreespin(Callback<> go, const Value& /*reply*/) { go(); }

    // The player's say. A gate may call its continuation later, or never.

    virtual bool allowSpinButton() const;
    virtual void guardBetChange(BetChange, Callback<> proceed) { proceed(); }
    /// Drops the spin while a component holds it.
    virtual void spinControl(Callback<> start, SpinReason reason);

    // The start of a spin.

    virtual bool spinGivesExp() const { return true; }
    virtual void clearAnimate();
    /// Also runs, with the sounds kept, when free spins start and end.
    virtual void cleanStatus(bool keepSounds);
    virtual void cleanItemListCheckCache() {}
    virtual void playSpinBeginMusic();
    virtual void onSpinStart();
    virtual void dealSpinSendData(Value& request);
    /// Absent: each reel starts 0.1 s after its neighbour.
    virtual std::optional<double> getSpinDelay(int /*reel*/) { return 0; }
    virtual double getDuration() const { return duration; }
    virtual void onReelStart(int reel);
    /// The result is absent while none has arrived.
    virtual bool checkCanSetStopBtn(const Value& /*nextResult*/) { return true; }

    // What rolls by.

    /// The machine's own strips, which win over the server's under the "vb" controller.
    virtual std::optional<ReelStrips> getLocalReels() { return std::nullopt; }
    virtual std::optional<SymbolMatrix> getMainReel() { return std::nullopt; }
    virtual std::optional<SymbolMatrix> getFreeReel() { return std::nullopt; }
    /// The strip entry after which a reel goes on.
    virtual int getReelRandomIndex(int reel, const SymbolList& strip, bool avoidSplit);
    /// A symbol that must come next; by default none.
    virtual Symbol getAppointedKey(int /*reel*/) { return {}; }
    /// The next stretch of a reel that has no strip.
    virtual SymbolList getFrames(int reel, std::optional<int> length);
    /// Now and then a diamond or a jackpot symbol for a plain one; else the same key.
    Symbol tryGenerateRandomKey(Symbol key) const;
    /// A random plain symbol.
    virtual Symbol getNormalKey(int reel);
    /// A random plain symbol that is in none of the symbol classes.
    Symbol getUnclassedKey() const;
    bool isInSymbolClass(Symbol key) const;

    // Cells and columns.

    /// An empty cell, for a machine that has its own kind.
    virtual Owned<ReelCell> makeCell();
    virtual Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot);
    virtual void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot);
    /// A cell with just the key's picture and overlay, standing at a row of the first column.
    Owned<ReelCell> createPlainCell(Symbol key, int index);
    std::string pictureOf(Symbol key, bool free = false) const;
    virtual Owned<Node> getSpecialSprite(Symbol key);
    virtual Owned<Sprite> colBackgroundSprite(int reel, bool free);
    virtual void updateReelFreeBack(Sprite& back, bool free, int reel);
    virtual Owned<Sprite> sepSprite(int reel);

    /// Shows another symbol on a stopped reel; the first form writes it into the result too.
    Ref<ReelCell> changeItemKey(CellPos pos, Symbol key);
    void changeItemNormalKey(CellPos pos);
    /// Gives what shows the symbol again.
    virtual Callback<> hideTheItem(CellPos pos, std::optional<double> seconds = {});
    /// `drawing` is set by the win presentation, before each of its steps.
    virtual void showAllItem(bool drawing = false);

    std::int64_t diamondExp = 0;
    std::int64_t getDiamondExp(int lineCount, Bet bet, int level) const;
    void updateDiamondExp(int lineCount, Bet bet, int level);

    // A result arrives.

    virtual void stopControl(Value& /*rets*/, Callback<> stop) { stop(); }
    virtual void proAdjustRecData(Value& /*rets*/) {}
    virtual void adjustRecData(Value& rets);
    /// The place to set the keys of the machine's steps.
    virtual void onSpinStop(Value& rets);
    /// Fills the controller's `specials`, by `scanRules`. The second form keeps all the scatters of a reel.
    virtual void genSpecials();
    void genSpecials_2();
    /// Scans a board that is being put back; it awards nothing.
    void rescan(const SymbolMatrix& matrix);

    // The reels stop.

    virtual double getStopDelay(const Value& /*rets*/) { return 0.25; }
    virtual double getStopInterval() const { return stopInterval; }
    /// Absent: 1 s for a sped-up reel, else the stop interval.
    virtual std::optional<double> getReelStopDelay(int /*reel*/, bool /*speedUp*/, bool /*fastStopped*/) { return {}; }
    NextCols getNextCols(int reel) const;
    virtual bool checkSpeedUp(int reel) const;
    /// Asked about the reel after a sped-up one: the next to be sped up, or `kNoSpeedUp`.
    virtual int getSpeedup(int reel) const;
    virtual Owned<Node> getFastSpeedBack(int reel);
    virtual void showFastSpeed(int reel);
    /// What a reel stops on. Empty: on strip symbols.
    virtual SymbolList checkItems(SymbolList items, int /*reel*/) { return items; }
    /// False rolls one more cell.
    virtual bool checkColEnterStop(const SymbolList& result, int reel);
    /// New columns without a strip position: prepares the keys that roll in around the result.
    virtual void adjustStopColKeyCache(int /*reel*/, int /*leadIn*/, const SymbolList& /*result*/) {}
    /// True takes the landing sound away from a reel.
    virtual bool checkNotifyMusicState(int /*reel*/) { return false; }
    virtual bool checkIsPlayReelStopMusic(int reel);
    /// `landing` plays the reel's landing sound, when the "va" or "vb" controller has given it one.
    virtual void playReelStopMusic(int reel, Callback<> landing);
    /// The landing effect of one scatter or bonus cell; `retCell(pos)` is that cell.
    virtual void playNotifyPro(Symbol kind, CellPos pos);
    virtual void adjustBigSymbol(Symbol kind, int reel, const Rows& rows, bool notified);
    virtual void onReelStop(int reel);
    /// Gives the time for which celebrations are to wait.
    virtual double animateWild(int reel, const Rows& rows);

    // Fast stop.

    virtual void clearNotifyAnimate();
    virtual void clearNotifyAnimate_fastStop();
    virtual bool checkCanFastStopCol(int /*reel*/) { return true; }
    void stopSpinLayerAllActions();

    // Anticipation under the "va" and "vb" controllers. The newer models fill the tables in `checkSpeedUp`.

    mutable ItemsState checkItemsState;
    mutable SpeedUpState speedUpState;
    mutable NotifyState notifyState;
    virtual const ItemsState& getStopItemsState() const { return checkItemsState; }
    virtual const SpeedUpState& getStopSpeedUpState() const { return speedUpState; }
    virtual const NotifyState& getStopNotifyState() const { return notifyState; }
    virtual void playTheItemColNotify(int /*reel*/, Symbol /*key*/, const Cells& /*cells*/, ItemState) {}
    virtual HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state);
    virtual void adjustWithColNoTheItem(int /*reel*/, Symbol /*key*/, ItemState) {}
    virtual void stopTheItemAllNotify(int /*reel*/, Symbol /*key*/) {}
    virtual void stopAllItemNotifyWithFinalCol(int /*reel*/) {}

    // Result steps. A step runs while its key is set in the result: it clears the key and, when its show is over,
    // hands on exactly once. The controller fixes the keys and their order.

    template <class F>
    void defineStep(std::string_view key, F&& handler) {
        setStep(key, call(std::forward<F>(handler)));
    }
    /// Empty when the machine has no such step, which is then passed over.
    Step findStep(std::string_view key) const;
    std::vector<std::string> stepKeys() const;
    /// Lets the controller run the next step, at once or after a wait.
    void handOn(std::optional<double> seconds = {});
    ActionHandle laterCallBack(double seconds, Callback<> callback) { return after(seconds, std::move(callback)); }

    virtual void setWinCoins(Value& rets);
    /// The win, in total bets, from which the louder win sound plays.
    virtual double winSoundRatio() const { return 3; }
    virtual void jackpotDealShow(Value& rets);
    virtual double runJackpotAction(CellPos pos);
    bool commonJackpotTag = false;
    std::string commonJackpotPath;
    /// True when the machine celebrates a jackpot itself and will call `done`.
    virtual bool checkShowSelfJackpotDialog(Coins /*win*/, Callback<> /*done*/) { return false; }
    /// The animation of a scatter or bonus cell whose feature starts. Gives its length, if it has one.
    virtual std::optional<double> animateItem(Symbol kind, CellPos pos, bool play);
    virtual std::optional<double> getBonusDefineDelay() { return {}; }
    /// True pays a saved bonus game out instead of playing it on.
    virtual bool dealBonusResume(int itemCount, int times) { return itemCount < times; }
    virtual void finshSpin();

    // The win-notify sweep.

    /// The pattern of the sweep's frames; absent while there are none.
    std::optional<std::string> checkTheNotifyRes() const;
    /// These give the time from now until the sweep is over.
    virtual double drawAllWinItemsNotifyShell(const Cells& cells, const Sweep& sweep);
    double drawAllWinItemsNotify(const Cells& cells, const Sweep& sweep);
    /// Whether a cell swells as it is lit.
    virtual bool checkIsPlayNotify(CellPos pos);

    // The win presentation, which repeats until the next spin.

    virtual void beforeDrawAnimate();
    virtual void drawAnimate(const WinLines& wins);
    virtual void drawAnimateWithNoLine() {}
    virtual void drawWaysThemeAnimate(const WinWays& ways);
    virtual double drawWaysThemeProAnimate() { return 0; }
    virtual double getWinLineDelay(bool /*allAtOnce*/) const { return 3; }
    /// Animates one winning cell and gives its frame, for the caller to add.
    virtual Owned<Node> drawPayLineItem(CellPos pos, const WinShow& show);
    /// The running frame around a cell: a sprite or a clip.
    virtual Owned<Node> getPayLineAnimate(int reel);
    /// See "Model/Theme/ItemAnimations.h" for the stock.
    virtual ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show);
    virtual void runWildAction(CellPos pos, const WinShow& show);
    /// Frames and pulses on all of the cells at once; `animation` may give others than the pulse on the whole cell.
    void drawAllWinItemsAnimate(const Cells& cells, Ref<Node> parent = {},
                                Callback<ItemAnimation(CellPos)> animation = {});
    /// For that opening: whether a cell animates at all, and whether it is spared the pulse.
    virtual bool checkIsPlayWin(CellPos) { return true; }
    virtual bool getWinItemAnimate(CellPos) { return false; }
    /// Frames the cells of a pay line for a time.
    virtual void playTheWinLine(int line, double seconds = 3);
    /// The cells of a win that lie in the window, in the direction in which it was counted.
    Cells cellsOf(const WinLine& win) const;
    /// Set to 0 at each line step, for machines that count within one.
    int lineStatus = 0;

    // The stock animations that depend on free spins, in which they also lengthen the pause after a win.

    Action getItemAnimate_3(Symbol key);
    Action getItemAnimate_3_adjust();
    Action getItemAnimate_4(Symbol key);
    Action getItemAnimate_5(Symbol key);
    Action getSingleItemAnimate();
    Action getItemOpacityAnimation_common() const;

    // Effects; "Model/Theme/Effects.h" has the builders.

    /// A node on `parent` that the next spin removes, unless it is retained.
    Ref<Node> addAnimateNode(NodeArg parent, int z = 0);
    void retainAnimateNode(const Node& node);
    void cleanAnimateList();
    /// A still copy of the big symbol of a cell, to lie over a neighbour's effect. False when it holds none.
    virtual bool addExtraItem(Node& parent, CellPos pos, double seconds);
    /// For the cells above and below; for a run of cells downward; and for the run below and the cell above.
    virtual void addExtraItems(Node& parent, CellPos pos, double seconds);
    virtual void addExtraItem_below(Node& parent, CellPos pos, double seconds);
    void addExtraItems_new(Node& parent, CellPos pos, double seconds);

    /// The frames "wild/%d.png" of a reel-high wild: an intro up to `firstLoop`, then the loop.
    struct FullReel {
        int firstFrame = 1;
        int firstLoop = 0;
        int lastLoop = 0;
        int loops = 100;
    };
    /// Loads the frames and then shows them. No phase starts once the result has been replaced.
    void runFullReelAnimation(Sprite& sprite, const FullReel& frames);
    void showFullReelAnimation(Sprite& sprite, const FullReel& frames, bool looping = false);
    bool isAnimationSpriteRunning(const Sprite& sprite) const;

    // Free spins.

    virtual bool isFreeSpinDouble() { return false; }
    virtual std::optional<int> getFreespinMultiple() { return {}; }
    virtual DialogAnswer getFreeSpinStartDialog(const FreeSpinData& data);
    virtual DialogAnswer getFreeSpinMoreDialog(const FreeSpinData& data);
    virtual DialogAnswer getFreeSpinCollectDialog(const FreeSpinData& data);
    /// Shows a screen of the dialog that `freeSpinConfig` describes, which the second one makes.
    virtual Ref<BaseFreespinDialog> showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind);
    virtual Owned<BaseFreespinDialog> makeFreeSpinDialog();
    virtual void freeStartClicked(Callback<> go) { go(); }
    /// These three run at every free spin, in this order.
    virtual void adjustFreeReels();
    virtual void showFreeSpinNode(int spinsLeft, bool slideIn);
    virtual void enterFreeSpin();
    /// The matrix to put back when free spins end. Absent: ask again at the next free spin.
    virtual std::optional<SymbolMatrix> getRetsForFreespin();
    virtual void setItemList(const SymbolMatrix& kept, bool free);
    virtual void hideFreeSpinNode();
    /// After the collect dialog. True when the machine takes over and will call `handleDialogCallback`.
    virtual bool realFinshSpin(Value& /*rets*/) { return false; }
    virtual void after_superWin() {}

    // The tip of the progressive jackpot.

    Ref<JackpotTip> jackpot;
    void showJackpot(Coins eligibleTotalBet);
    virtual void showJackpotTip(bool eligible);
    void hideJackpotTip();
    void setJackpotVisible(bool visible);

    // The collect jackpot: a meter that symbols fill and bets feed.

    Ref<CollectJackpot> collectJackpot;
    bool isHasCollectJackpot = false;
    bool isEnterCollectJcakpot = false;
    int colJackItemMaxNum = 0, colJackItemNum = 0;
    Coins colJackCollectPool = 0;
    double colJackPercentage = 0;
    Value colJackItemData;
    virtual void initCollectJackpot(Value& reply);
    virtual void createCollectJackpot(int target, const Value& otherData);
    virtual void theme_jackpot_coins(Value& rets);
    virtual void theme_jackpot_symbol_count(Value& rets);
    virtual void theme_jackpot_pool(Value& rets);
    virtual void cleanJackpotStatus();
    /// May dress the jackpot dialog that the jackpot-win step opens, before `cleanJackpotStatus`.
    virtual void dressJackpotDialog(SuperBigwinDialog& /*dialog*/) {}

    // Feature commands, outside a spin.

    void sendFsCmdReq(const Value& payload);
    void sendJpCmdReq(const Value& payload);
    void sendBibeiCmdReq(const Value& payload);
    virtual void dealThemeFsCmd(const Value& /*reply*/) {}
    virtual void dealThemeJpCmd(const Value& /*reply*/) {}

    // Sounds, by short name, and textures.

    /// With `once`, an effect that was started in this spin and not stopped since is not started again.
    virtual void playMusic(std::string_view name, bool once = false, bool loop = false);
    void stopMusic(std::string_view name);
    /// Lets a sound that was asked for once start again, while it plays on.
    void forgetMusic(std::string_view name);
    void loadMusic(std::string_view name, bool common = false);
    void unloadMusic(std::string_view name, bool common = false);
    void loadAllThemeMusics();
    void loadAllFrameMusics();
    void unloadThemeMusics();
    void unloadFrameMusics();
    virtual void preLoadResAsync();
    virtual void unloadRes();

    // For the screens around the machine.

    virtual PaytablePages getPaytablePage() const;
    virtual Vec2 getRankIconAdjustPos() const { return {}; }
    /// On a tablet the icon moves into the side bar; on a phone it stays where it is.
    void moveIconToPadBar(NodeArg icon, PadBarItem slot);
    /// The widgets that stand beside the reels of every machine (the star, the house prize, the rank icon) go over
    /// the machine's own frame and panels.
    static constexpr int kSideWidgetZ = 3;
    /// Whether the entry has brought the machine's own panels and the widgets beside its reels have found their room
    /// among them. A widget that places itself by the machine's panels waits for it.
    bool sidesStand() const;
    /// Runs `placed` once the sides stand: at once where they do.
    void whenSidesStand(Callback<> placed);
    /// The controller tells, once the widgets that its entry places have found their room.
    void letSidesStand();
    /// On a tablet, shrinks the machine from its table scale until its reels, their frame and the house prize's
    /// column fit the screen beside the side bar. The scene asks once the reels are built.
    void fitToTablet();
    bool usePadBar = false;
    bool hidePadBarOnSpin = false;
    Ref<PadBar> padBar;

protected:
    using Layer::init;
    /// Builds the machine. A machine's `init()` sets its settings and then calls this one of its base.
    void init(ThemeSpec numbers);

    /// The first strip that a component gives.
    std::optional<SymbolList> featureFrames(int reel, std::optional<int> length);
    /// For the models' own bodies of the hooks that components hear, in the order of the members.
    const std::vector<ThemeFeature*>& features() const;
    /// What the components answer to `playTheItemNotifyEffect`, `animateItem` and the landing sound.
    std::optional<HideSelf> featureNotifyEffect(Symbol key, CellPos pos, ItemState state);
    std::optional<double> featureAnimateItem(Symbol kind, CellPos pos, bool play);
    bool isReelMuted(int reel) const;

    /// `cleanStatus` leaves the scale and rotation of the cells alone.
    bool keepsCellScales = false;

private:
    friend class ThemeFeature;
    struct State;
    struct BonusLine {
        int line = 0;
        Cells cells;
    };

    void setStep(std::string_view key, Step handler);
    void initPadBar();
    void scanResult(const SymbolMatrix& matrix, const ScanRules& rules);
    /// Enters the bonus symbols that count in the scan, and gives the pay line that crosses the most of them.
    BonusLine scanBonusCells(const Cells& cells, bool anywhere);
    void dressCell(ReelCell& cell, Symbol key, bool free);
    void growCollectJackpot();
    void lengthenFreeSpinPause();
    std::string floorOf(bool free) const;

    /// What only the base's own bodies touch, kept out of this header since every machine includes it.
    Owned<State> state_;
};

}
