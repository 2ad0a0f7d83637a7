#pragma once

// The play of the map machines on the seventh model: coin symbols fly into a progress bar, a full bar walks the map's
// figure one step on and brings a bonus (a classic slot, a ladder pick, or free spins behind doors whose reel holds
// wild multipliers), and coins start a saved cash respin under four jackpots. A machine gives its bar and map, its
// numbers, and how its doors and flying coins look.

#include "Model/Theme/FreeSpinTypes.h"
#include "Model/Theme/ThemeFeature.h"
#include "Themes_free/features/AverageBet.h"
#include "Themes_free/features/CashTable.h"
#include "Themes_free/features/ClassicFooter.h"
#include "Themes_free/features/JackpotBar.h"
#include "engine/Label.h"
#include "engine/layout/Layout.h"

#include <array>
#include <memory>
#include <set>

namespace casino {

class ProgressBar;
class StepMap;
class ThemeModel7;

/// The counter of free spins or respins on the jackpot bar.
struct BarCounter {
    Ref<Node> node;
    Ref<Label> label;
    Ref<Node> plural;

    void attach(Ref<Node> counter, std::string_view number, std::string_view pluralName);
    void setVisible(bool visible);
    void setCount(int count);
};

struct MapMachineLook {
    /// The reel behind the doors, and the record type that starts the door free spins.
    int doorReel = 3;
    int doorGameType = 3;
    /// From the start of the result step: the map's walk, and how long a bonus holds the pipeline; longer as the map
    /// leaves `longHoldStep`. Open doors hold it too.
    double walkAfter = 2.5, bonusHold = 6.2, longHold = 3.5, doorHold = 0.5;
    int longHoldStep = 19;
    /// Door free spins won at this step start the map again after them.
    int lastStep = 20;
    /// After the last reel: the coins fly; from then, the bar's burst and its move, which waits only with coins.
    double flyAfter = 0.5, burstAfter = 2.0 / 3, barAfter = 1;
    /// Off for a machine whose coins fly reel by reel, from `landCoin` and `onCoinReel`.
    bool fliesAfterLastReel = true;
    /// The map's hold comes on top of the doors'; else the longer of the two counts.
    bool holdsAdd = true;
    std::string collectSound = "w_collect";
    /// Once a reel on which coins land; empty for none.
    std::string landSound = "w_lightninglink";
    std::string doorSound = "w_dooropen";
    /// Coins are marked as they land in free spins too; they never fly there.
    bool landsInFreeSpins = true;
    /// Played this long after an entry that resumes nothing.
    std::string baseMusic = "s4";
    double baseMusicAfter = 2.5;
    /// A pending bonus game keeps the base music from starting, as pending free spins do.
    bool bonusHoldsMusic = true;
    /// An entry field that says a bonus is still to be played, so that its full bar stays full.
    std::string pendingBonus = "bonus_game_id";
    /// The frame's backgrounds by kind: "normal", "freespin" and "respin".
    List<std::pair<std::string, std::string>> backgrounds = {
        {"bg", "normal"}, {"frbg", "freespin"}, {"rebg", "respin"}};
    /// The top bar's depth, and while the classic slot plays under it.
    int topBarZ = 1, raisedTopBarZ = 1001;
    /// The mini games stop these and play the bonus music, if any, as they start.
    List<std::string> stoppedByBonus = {"s0", "s4"};
    std::string bonusMusic = "s5";
    /// Where the player's bet waits while a feature covers it.
    std::string_view betPreference = "THEME_DAVODOVOVORA_BET";
    ClassicFooterLook classicFooter = {};
};

/// The play. A machine derives it for its doors, flying coins and what stands beside the bar.
class MapMachine {
public:
    MapMachine(ThemeModel7& owner, ProgressBar& bar, StepMap& map, CashTable cash, const JackpotBar::Config& jackpots,
               MapMachineLook look);
    /// For a machine whose bar and map are of other kinds: it answers the hooks of the bar and the map, and
    /// `loadingBar` and `map` stand unbuilt, doing nothing.
    MapMachine(ThemeModel7& owner, CashTable cash, const JackpotBar::Config& jackpots, MapMachineLook look);
    virtual ~MapMachine();
    MapMachine(const MapMachine&) = delete;
    MapMachine& operator=(const MapMachine&) = delete;

    // What the machine's own hooks of the model call, after their base.

    /// Builds the top bar, the bar and the map on the frame, which holds the backgrounds.
    void buildFrame(Ref<Layout> frame, Ref<Node> topBarLayout);
    void onEnterTheme(Value& reply);
    /// The door strips while the door free spins are marked; absent otherwise.
    bool usesDoorStrips() const { return specialFSAnimations.has_value(); }
    /// Before the base's: `slideIn` as a series begins.
    void showFreeSpinNode(int spinsLeft, bool slideIn);

    void switchBackground(std::string_view kind);
    /// The bar and what the machine shows beside it; the map may open only with it.
    void showBar(bool shown);
    void setTopBarZOrder(int z);

    /// The classic slot's reels have come in, and it has paid.
    void startClassic();
    void endClassic();
    /// The ladder covers the bet while it plays, and empties the bar as it pays.
    void coverBet();
    /// The same for a game resumed after a restart, which gives the player's bet back, not the entry's.
    void coverBetAgain();
    void ladderCollected();
    void stopMusicForBonus();

    bool inDoorFreeSpins() const { return specialFSAnimations.has_value(); }
    const MapMachineLook& settings() const { return look; }
    /// The door free spins' doors, in row order, once they stand.
    const List<Ref<Node>>& doors() const;
    /// Each winning cell is animated once a spin.
    bool firstPlay(CellPos pos) { return playedCells_.insert(pos).second; }
    /// Of the last result: its coin cells, and whether each reel is full of scatters.
    const Cells& coinCells() const { return jackpotList_; }
    void clearCoinCells() { jackpotList_.clear(); }
    bool reelFullOfScatters(int reel) const { return s_max_list_[reel]; }
    /// Reels 1 to 3 full of scatters, of which the fourth reel needs one and the fifth two.
    bool allowsLateSpeedUp(int reel) const;

    // The bar and the map: by default the two given.

    /// Closed at once, as a spin or the respin begins.
    virtual void closeMap();
    /// Whether the player may open it.
    virtual void allowMap(bool allowed);

private:
    /// What `loadingBar` and `map` stand for when the machine gives none.
    std::unique_ptr<ProgressBar> unbuiltBar_;
    std::unique_ptr<StepMap> unbuiltMap_;

public:
    CashTable cashValues;
    JackpotBar topBar;
    BarCounter freeSpinCounter, respinCounter;
    ClassicFooter classic;
    AverageBet heldBet;
    ProgressBar& loadingBar;
    StepMap& map;
    Ref<Layout> frameNode;
    FreeSpinConfig normalFreeSpinConfig, specialFreeSpinConfig;

protected:
    /// Beside the bar: a chest, its sparkle.
    virtual void onBarShown(bool /*shown*/) {}
    /// The door free spins begin: the doors are made and handed to `addDoor`.
    virtual void makeDoors() {}
    /// A spin begins, and its result is in.
    virtual void closeDoors() {}
    virtual void openDoors() {}
    /// A coin has landed, and flies to the bar.
    virtual void landCoin(CellPos /*pos*/) {}
    virtual void flyCoin(CellPos /*pos*/) {}
    /// A series of free spins begins or ends; `doors` for the door free spins.
    virtual void onFreeSpinsShown(bool /*doors*/) {}
    virtual void onFreeSpinsHidden() {}
    /// After a result has been read, and its coin cells are known.
    virtual void onResult(const Value& /*rets*/) {}
    /// After the coins of a stopped reel have landed; `landed` when there were any.
    virtual void onCoinReel(int /*reel*/, bool /*landed*/) {}

    // The bar and the map, besides `closeMap` and `allowMap`.

    /// The entry reply's progress record, drawn at once.
    virtual void enterProgress(const Value& reply);
    /// A bonus moves the map one step on. Gives how long the result waits for it.
    virtual double advanceMap();
    /// Back to the start, after door free spins won at the last step.
    virtual void resetMap();
    virtual void resetBar();

    void addDoor(Ref<Node> door);

    ThemeModel7& theme;
    const MapMachineLook look;

private:
    struct Ear;

    void markDoors();
    void onSpinStart();
    void onSpinStop(Value& rets);
    void dealRetData(const Value& rets);
    void theme_deal_show(Value& rets);
    void onReelStop(int reel);
    void flyCoins();
    void hideFreeSpinNode();
    void dealAboutBetChange();

    /// While the door free spins are pending or running: empty until they begin, then their doors.
    std::optional<List<Ref<Node>>> specialFSAnimations;
    bool isResetMap_ = false;
    Value theme_data_;
    Cells jackpotList_;
    std::array<bool, 6> s_max_list_{};
    std::set<CellPos> playedCells_;
    /// The model's hooks, heard after those of the members above.
    std::unique_ptr<Ear> ear_;
};

/// A machine that stands on `MapMachine`, for its mini games to find it.
class MapMachineHost {
public:
    virtual MapMachine& mapMachine() = 0;

protected:
    ~MapMachineHost() = default;
};

/// The machine's play, for a game that runs over it; absent for another machine.
MapMachine* mapMachineOf(Theme* theme);

}
