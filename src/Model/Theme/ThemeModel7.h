#pragma once

#include "Model/Theme/AnticipatingModel.h"

namespace casino {

extern template class AnticipatingModel<NewColumnModel>;

class RespinGame;

enum class RESPIN_STATE { NONE, START, PLAY, RESET, END };

/// Anticipation by rule under the "vb" controller, with the symbols around each result made up on the device, and a
/// hold-and-respin game for machines that set `isElectricLink`.
class ThemeModel7 : public AnticipatingModel<NewColumnModel> {
public:
    ThemeModel7();
    ~ThemeModel7() override;

    // What a plain machine of this model does. A machine names the values in which it differs; the defaults are the
    // model's own behaviour.

    /// The base game's music, which starts this long after an entry without pending free spins, and again after the
    /// super win. The model has none of its own: a machine that wants it names it, usually "s4".
    std::string baseMusic;
    double baseMusicDelay = 1.5;
    /// The reels are built with at most one scatter each; later scatters are not limited.
    bool oneScatterAReelAtFirst = false;
    /// Winners blink, once hard in the line steps and twice fading in the opening, in place of the pulse.
    bool blinksWinners = false;
    /// A scatter or bonus whose feature starts shows nothing and holds the feature up this long. Absent: its frames.
    std::optional<double> featureSymbolPause;
    /// Off: a winning wild plays no frames, and only the components hear of it.
    bool animatesWilds = true;
    /// Off: the anticipation of `openNewScatterEffect` lights no blink, but keeps its speed-up picture and sound.
    bool blinksScatters = true;
    /// The height of that blink, of its picture's.
    double blinkScaleY = 0.8;
    /// The blinks still lit when the last reel stops go out this much later.
    double blinksOutlastLastReel = 0;

    enum class FrameLayer { BehindReels, OverReels };
    /// A picture of the frame at a point of the design screen, drawn at the art's scale.
    struct FramePicture {
        std::string file;
        Vec2 onScreen;
        FrameLayer layer = FrameLayer::OverReels;
        /// Shown in its place from the first free spin of a series until the series ends.
        std::string freeFile = {};
        /// Of its height, on top of the art's scale.
        double heightScale = 1;
    };
    /// Placed in this order as the reels are built.
    std::vector<FramePicture> framePictures;

    void setControl(ThemeControl& control) override;
    void enterFreeSpin() override;
    void hideFreeSpinNode() override;
    EntryAnswer onEnterTheme(Value& reply) override;
    void after_superWin() override;
    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override;
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    void runWildAction(CellPos pos, const WinShow& show) override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;

    int getReelRandomIndex(int reel, const SymbolList& strip, bool avoidSplit) override;
    void adjustStopColKeyCache(int reel, int leadIn, const SymbolList& result) override;

    // The scatter blink. The hooks below behave as their bases do until it is switched on; a machine with an
    // anticipation of its own leaves it off and overrides them.

    /// A reel that is waited for gets the flames and their sound.
    bool showsFastSpeed = false;
    /// That sound lasts over every reel up to the last one waited for, and stops at the first reel after them.
    bool holdsWaitSound = false;
    /// The reels of this spin at or before one that was waited for.
    List<int> special_music_state_list;

    void openNewScatterEffect() { newScatterEffect = true; }
    void playReelStopMusic(int reel, Callback<> landing) override;
    std::optional<double> getReelStopDelay(int reel, bool speedUp, bool fastStopped) override;
    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override;
    void cleanItemListCheckCache() override;
    void stopTheItemAllNotify(int reel, Symbol key) override;
    void stopAllItemNotifyWithFinalCol(int reel) override;

    // For a server that counts rows from the top.

    static SymbolMatrix getOppositeItemList(SymbolMatrix matrix);
    Cells getOppositeWinPosList(Cells cells) const;
    PayLines getOppositeLines(PayLines table) const;

    // The respin game. The server sends every respin with the base spin; they are played back and saved step by step.

    /// For each reel, its held symbols by row.
    using HeldCells = List<std::map<int, Symbol>>;

    bool isElectricLink = false;
    /// Off: an interrupted game is not played again, and its win is paid on the next entry.
    bool savesRespin = true;
    /// Off: the result's `respin_total_win` is no part of the respin's total, which its `total_win` holds whole.
    bool respinAddsRespinWin = true;
    double respinDuration = 0.04;
    RESPIN_STATE respinState = RESPIN_STATE::NONE;
    /// The respins left after the one being played.
    std::optional<int> respinCount;
    /// The saved record, to which a machine may add.
    Value respinData;
    Coins respinWinCoins = 0;
    HeldCells respinList;
    List<int> needSpinList;
    Ref<Node> respinLayer;
    bool respinResumeState = false;
    Callback<> respinCallback;

    void onSpinStop(Value& rets) override;
    /// The result step, which comes round again after each respin.
    virtual void spin_respin_list(Value& rets);
    /// Gives the wait before the next respin; nothing once the game is over.
    virtual std::optional<double> dealRespinState();
    virtual void initRespinLayer();
    virtual void respin(Value& rets);
    virtual bool isAddToNeedSpinList(int reel);
    virtual void respinReel(const SymbolMatrix& matrix);
    virtual void hideRespinLayer();
    virtual void saveRespinData();
    void sendRespinWin() const;
    /// Reports and credits the win. Gives the time for which the coins fly.
    virtual double flyRespinCoinsOnButton(Node& button);

    bool tryResumeRespinGame(const Value& reply, Callback<> done) override;
    /// May complete the saved record from the reply. True when there is a game to play on.
    virtual bool prepareResumedRespin(const Value& reply);
    virtual void resumeRespinGame();
    virtual void directCollectRespinResumeCoins();

    // All that is seen of the game is the machine's, or its `RespinGame`'s. Its `onReelStop` holds new symbols in
    // `respinList` and then sets the state to RESET.

    virtual HeldCells getRespinList();
    /// Gives the length of its intro. Below 0 the game waits for the player, and goes on by `spin_respin_list`.
    virtual double showRespinLayer();
    virtual void setRespinCount(int left);
    virtual void showRespinResetEffect();
    /// The reels will stop on the result's `item_list` as this leaves it. The base tells the components.
    virtual void dealRespinResult(const SymbolMatrix& matrix);
    virtual void prepareRespinCollectDialogs(Callback<> finish);
    /// From the start of the intro until the last respin has stopped.
    bool isRespinning() const { return respinState == RESPIN_STATE::PLAY || respinState == RESPIN_STATE::RESET; }

protected:
    using AnticipatingModel::init;
    void init(ThemeSpec numbers);

    /// Takes the result's respins and queues their step. A machine that does not start the game on every such result
    /// calls it itself.
    void startRespinGame(Value& rets);

    bool newScatterEffect = false;
    /// The width of the scatter blink, of its picture's.
    double blinkScaleX = 1;
    Ref<Node> blinkNode;
    /// The blinks that have not been hidden.
    List<Ref<Sprite>> blinkSList;

private:
    friend class RespinGame;

    void pulseBlinks();
    void finishRespinGame();
    void showFramePictures(bool free);

    /// The frame pictures as placed, in the order of `framePictures`.
    std::vector<Ref<Sprite>> framePictureSprites_;

    RespinGame* respinGame_ = nullptr;
};

}
