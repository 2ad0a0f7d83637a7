#pragma once

// The linked-cash machines: 5 x 4 reels on 50 lines and 50 feature lines, stacked wilds and a wild bar that free spins
// push over its reel, cash of which only linked symbols count in the respin, four jackpots with a grand lock, and a
// counter beside the reels whose last step makes the next start game a super one, played at the server's bet.

#include "Themes_free/features/AverageBet.h"
#include "Themes_free/features/CashMachine.h"
#include "Themes_free/features/CollectBolt.h"
#include "Themes_free/features/LinkedCashRespin.h"
#include "Themes_free/features/LinkedWilds.h"
#include "UI/Bonus/BonusResumeDialog.h"

namespace casino {

/// The counter beside the reels that each start game moves on. A machine draws its own.
class LinkedProgress {
public:
    virtual ~LinkedProgress() = default;

    /// Finds its node in the frame's layout, or adds its own.
    virtual void attach(Ref<Layout> frame) = 0;
    /// At once.
    virtual void showStep(int step) = 0;
    /// The trigger's flight arrives from this point of the counter's node, and the counter moves on to the step.
    virtual void flyTo(int step, Vec2 from) = 0;
    virtual void toNextStep(int step) = 0;
    virtual Ref<Node> node() const = 0;
};

/// What the cash symbols from 9 and, linked, from 22 are worth: multiples of the total bet, then the mini, minor and
/// major.
List<CashWorth> linkedCashWorths();
/// The grand's least bets, the newer table with a row for level 2600.
GrandBets linkedCashGrandBets();

/// The fifty lines of the family, by rows from 0 at the bottom.
PayLines linkedCashLines();

/// The particles go where they are blown, and are left to die down there.
void blowTo(const Ref<Particles>& particles, double seconds, Vec2 to);

/// A feature's background, with particles at both of its sides while it shows.
class FeatureBackground {
public:
    FeatureBackground(Theme& owner, std::string_view particles) : theme_(owner), particles_(particles) {}

    void attach(Ref<Node> node);
    void show();
    void hide();

private:
    Theme& theme_;
    std::string_view particles_;
    Ref<Node> node_;
    List<Ref<Particles>> sparks_;
};

class LinkedStartGame;

class LinkedCashFamily : public ThemeModel7 {
public:
    static constexpr int kFreeSpins = 10;

    /// A clip of the machine's, and how it plays.
    struct Effect {
        std::string_view clip;
        double timeScale = 1;
    };
    struct Sparks {
        std::string_view file;
        Vec2 position = {};
        /// Added on tablets.
        Vec2 tabletShift = {};
    };

    /// The choice between ten free spins and the respin.
    struct StartGameLook {
        std::string_view title = "selectbonus", superTitle = "selectbonus_super";
        /// Where the titles stand on the panel: a node, or else these points.
        std::string_view titleAnchor = {};
        Vec2 titleAt = {643, 544}, superTitleAt = {643, 546};
        double frameScale = 1;
        Sparks armed = {"particle/particle_shachen_BG", {640, 360}};
        /// These particles, numbered from 1, at the button that was chosen.
        std::string_view clickSparksFile = "particle/select_layer/dianji_{}";
        int clickSparks = 2;
        /// The frame plays inside each button, at this point or on the button's "effect", not over it.
        std::optional<Vec2> frameInButton = {};
        /// Choosing the respin brings its scenery at once.
        bool choiceShowsRespinLook = true;
    };

    struct Family {
        int id = 0;
        std::string_view betPreference;
        Vec2 cell = {100.5, 73.75};
        /// The reels stand this much lower than the model puts them.
        double boardDrop = 13.5;
        /// The whole machine moves so on tablets.
        std::optional<Vec2> tabletShift = Vec2{-40, 10};
        std::optional<int> roundLightIndex = {};
        CashStyle cash = {.font = "ziti_15101.fnt", .labelScale = 0.3, .labelOffset = {0, 7}, .picScale = 0.3125};
        /// The cells that roll by show cash in free spins too.
        bool cashInFreeSpins = true;
        /// Rolling cash is now and then a jackpot, or a plain symbol; and the first screen shows none.
        bool rollsJackpots = false;
        List<CashWorth> worths = linkedCashWorths();
        SymbolSet upPic = {"s", "v"}, bigPic = {"w"};
        List<double> barAnchors = {0.125, 0.375, 0.625, 0.875};
        /// The reels on which a scatter rolls by; empty for all.
        List<int> scatterReels = {};
        /// The reels that wait for scatters; empty for all.
        List<int> waitingReels = {};
        /// The bar of the jackpots, its layout and its place.
        JackpotBar::Config meters = {.multiples = {.grand = 1000, .major = 100, .minor = 10, .mini = 5},
                                     .font = "theme_frame/ziti1323.fnt",
                                     .panelHeight = 52,
                                     .fontSize = 31,
                                     .fontScale = 0.55,
                                     .drop = 9};
        std::string_view topBarFile = "theme_frame/topBar";
        int topBarZ = 1;
        /// Cash that lands outside the respin: its sound, whether its clip stays over the hidden symbol, and whether
        /// its worth swells.
        std::string_view landingSound = "j1";
        bool landingStays = false;
        bool landingPulse = false;
        /// The respin's floor, a node of the floor's layout; and a clip that the super frame shows.
        std::string_view respinFloor = {};
        std::string_view superFrameClip = {};
        GrandBets grandBets = linkedCashGrandBets();
        std::vector<std::string> sounds;
        std::vector<std::string> preloads;
        /// Of a plain symbol's win: symbol 0's own clip, if it has one, and the clip of the others, whose animation is
        /// its key after this prefix.
        std::string_view zeroWin = "symbol0", symbolWin = "symbol1_8", winPrefix = {};
        LinkedWilds::Look wilds = {};
        LinkedCashRespin::Look respin = {};
        StartGameLook startGame = {};
        /// The trigger: its sound and its burst in the middle of the screen.
        std::string_view triggerSound = "w_sandappear";
        Effect triggerBurst = {"respinEffect"};
        std::string_view triggerSparks = "particle/shazi";
        std::string_view freeSpinSparks = "particle/particle_freespin_qianhai",
                         respinSparks = "particle/particle_respin_shenhai";
        /// The free spins' collect dialog.
        Coins collectFullUpTo = 10'000'000'000;
        std::vector<Sparks> collectSparks = {{"particle/particle_shachen_BG", {400, 225}},
                                             {"particle/particle_tanban_common", {400, 225}, {0, 80}}};
        FrameTip::Config tip = {.file = "Dialogs/tips", .position = {0, -18}, .toggles = true};
        FrameTip::Config counterTip = {.file = "theme_frame/tips.png",
                                       .position = {574.375, 229.375},
                                       .z = 50,
                                       .destroyDelay = 0,
                                       .toggles = true};
        /// The base music waits while anything is pending; else only while both free spins and a choice are.
        bool quietWhilePending = false;
        /// The tip stays closed while free spins are pending too.
        bool tipWaitsForFreeSpins = false;
        int superStep = 10;
        /// The super game is from that step up, and on entry a pending one is announced by step 0.
        bool superAtZero = false;
        /// After a super game the counter shows none until the server's next step.
        bool emptiesAfterSuper = true;
    };

    explicit LinkedCashFamily(Family family);
    ~LinkedCashFamily() override;

    /// The step of the counter, as the server last gave it.
    int step() const { return rank; }
    bool isSuper() const {
        return family_.superAtZero ? rank >= family_.superStep || rank == 0 : rank == family_.superStep;
    }

protected:
    /// The machine's counter, a member of its own.
    virtual LinkedProgress& progress() = 0;
    /// From a trigger's stop to its start game: the scatters and the counter's move. Gives its length.
    virtual double playTrigger();
    /// The scatter's win on its cell.
    void playScatter(CellPos pos);

    /// Of the last result.
    Cells collectSTList;

private:
    friend class LinkedCashRespin;
    friend class LinkedStartGame;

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

    // The start game and the free spins, in LinkedCashFreeSpins.cpp.

    void free_spins_game(Value& rets);
    double dealScatterAction();
    void openStartGame(const Value& data, Callback<> goOn);
    bool allowSpinButton() const override { return !fresSpinsGameFlag; }
    void spinControl(Callback<> start, SpinReason) override;
    void spinOnce();
    void finshSpin() override;

    void showRespinScenery();
    void hideRespinScenery();
    void resumeRespinGame() override;
    void onResumeDialogClick(ResumeChoice choice);
    std::optional<double> getReelStopDelay(int reel, bool speedUp, bool fastStopped) override;
    void hideProgress();
    void showSuperFrame(bool shown);
    void backToBaseGame();
    void enterFreeSpin() override;
    void hideFreeSpinNode() override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;
    Ref<BaseFreespinDialog> showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) override;

    const Family family_;
    CashTable cashValues;
    FillerFilter filter{*this, {{.keys = {"s"}, .oncePerReel = true}}};
    JackpotBar topBar;
    FrameTip tip1;
    FrameTip tip2;
    LinkedWilds wilds;
    LinkedCashRespin respinGame;
    AverageBet heldBet;
    FeatureBackground fsBg;
    FeatureBackground rsBg;
    Ref<Layout> frameNode;
    Ref<Node> rs_floor;
    Ref<Clip> superFrameClip;
    Ref<Node> superFrame;

    int rank = 0;
    bool playStopMusic = true;
    /// A start game that was open on entry has not been played yet.
    bool fresSpinsGameFlag = false;
    /// The respin has been chosen, and its spin has yet to start.
    bool owesSpin = false;

    // Of one result.
    std::map<CellPos, Ref<Clip>> playSymbolList;
};

}
