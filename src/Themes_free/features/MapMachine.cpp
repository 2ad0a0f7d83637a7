/*
 * Turns the model's spin hooks into the play of a map machine. A spin's reply is read into coin
 * cells and a progress record, which the reel stops then use to land coins and move the bar. A won
 * bonus goes through the `theme_deal_show` step, which holds the pipeline while the map walks on.
 * Door free spins are tracked by `specialFSAnimations`: absent in ordinary play, empty once
 * marked, filled when the doors are made, and absent again when the series is hidden.
 */
#include "Themes_free/features/MapMachine.h"

#include "Model/Theme/ThemeModel7.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/StepMap.h"
#include "UI/Slot/FooterClassic.h"

#include <algorithm>

namespace casino {

void BarCounter::attach(Ref<Node> counter, std::string_view number, std::string_view pluralName) {
    node = counter;
    label = counter->descendant<Label>(number);
    plural = counter->descendant(pluralName);
    node->setVisible(false);
}

void BarCounter::setVisible(bool visible) {
    if (node) RespinFlags::showCounter(*node, visible);
}

void BarCounter::setCount(int count) {
    if (!node) return;
    label->setText(std::to_string(count));
    plural->setVisible(count != 1);
}

/// Hears the model's hooks for the play.
struct MapMachine::Ear final : ThemeFeature {
    Ear(Theme& owner, MapMachine& play) : ThemeFeature(owner), play(play) {}

    void onInit() override {
        theme.defineStep("theme_deal_show", [this](Value& rets) { play.theme_deal_show(rets); });
    }
    void dealAboutBetChange() override { play.dealAboutBetChange(); }
    void onSpinStart() override { play.onSpinStart(); }
    void onSpinStop(Value& rets) override { play.onSpinStop(rets); }
    void onReelStop(int reel) override { play.onReelStop(reel); }
    void hideFreeSpinNode() override { play.hideFreeSpinNode(); }

    MapMachine& play;
};

// Members are built in the order the header declares them, so `topBar`, `classic` and `heldBet`
// come before `look` and still read the parameter before it is moved. Keep `look` declared below
// them.
MapMachine::MapMachine(ThemeModel7& owner, ProgressBar& bar, StepMap& stepMap, CashTable cash,
                       const JackpotBar::Config& jackpots, MapMachineLook look)
    : cashValues(std::move(cash)), topBar(owner, jackpots), classic(owner, look.classicFooter),
      heldBet(owner, look.betPreference), loadingBar(bar), map(stepMap), theme(owner), look(std::move(look)),
      ear_(std::make_unique<Ear>(owner, *this)) {}

// `unbuiltBar_` and `unbuiltMap_` must stay declared above `loadingBar` and `map`, whose
// references bind to what they own.
MapMachine::MapMachine(ThemeModel7& owner, CashTable cash, const JackpotBar::Config& jackpots, MapMachineLook look)
    : unbuiltBar_(std::make_unique<ProgressBar>(owner, ProgressBarLook{})),
      unbuiltMap_(std::make_unique<StepMap>(owner, StepMapLook{})), cashValues(std::move(cash)),
      topBar(owner, jackpots), classic(owner, look.classicFooter), heldBet(owner, look.betPreference),
      loadingBar(*unbuiltBar_), map(*unbuiltMap_), theme(owner), look(std::move(look)),
      ear_(std::make_unique<Ear>(owner, *this)) {}

MapMachine::~MapMachine() = default;

MapMachine* mapMachineOf(Theme* theme) {
    auto* host = dynamic_cast<MapMachineHost*>(theme);
    return host ? &host->mapMachine() : nullptr;
}

// The shared empty list keeps the returned reference valid while no door series is marked.
const List<Ref<Node>>& MapMachine::doors() const {
    static const List<Ref<Node>> none;
    return specialFSAnimations ? *specialFSAnimations : none;
}

void MapMachine::addDoor(Ref<Node> door) {
    if (specialFSAnimations) specialFSAnimations->push(door);
}

void MapMachine::buildFrame(Ref<Layout> frame, Ref<Node> topBarLayout) {
    frameNode = frame;
    switchBackground("normal");
    topBar.attach(topBarLayout);
}

// A kind that the machine's frame has no background for leaves it as it is.
void MapMachine::switchBackground(std::string_view kind) {
    if (!frameNode ||
        std::ranges::none_of(look.backgrounds, [kind](const auto& entry) { return entry.second == kind; }))
        return;
    // With the default list, "respin" shows `rebg` and hides `bg` and `frbg`.
    for (const auto& [name, background] : look.backgrounds)
        frameNode->descendant(name)->setVisible(kind == background);
}

void MapMachine::showBar(bool shown) {
    loadingBar.setVisible(shown);
    onBarShown(shown);
}

void MapMachine::setTopBarZOrder(int z) {
    if (topBar.node) topBar.node->setZOrder(z);
}

// An empty list, unlike an absent one, means that door free spins are due but their doors do not
// stand yet. `showFreeSpinNode` makes them when it finds the list empty.
void MapMachine::markDoors() {
    specialFSAnimations = List<Ref<Node>>{};
    theme.freeSpinConfig = specialFreeSpinConfig;
}

// Entry.

void MapMachine::onEnterTheme(Value& reply) {
    classic.build();
    if (!reply["free_spins"] && !(look.bonusHoldsMusic && reply["bonus_game_id"]) && !look.baseMusic.empty())
        theme.after(look.baseMusicAfter, [this] { theme.playMusic(look.baseMusic); });
    // A door record found on entry marks the free spins again and leaves the reply, so that it is
    // not also taken for a mini game.
    if (reply["bonus_game"]["game_type"].asInt() == look.doorGameType) {
        markDoors();
        reply.erase("bonus_game");
    }
    theme_data_ = reply["theme_data"];
    enterProgress(reply);
}

// Without a progress record the bar and the map stay as they are.
void MapMachine::enterProgress(const Value& reply) {
    const std::optional<ProgressRecord> record = ProgressRecord::of(theme_data_);
    if (!record) return;
    map.setStep(record->rank);
    loadingBar.initByPercent(loadingBar.fractionOf(*record));
    // A full bar whose bonus has been played shows empty.
    if (!reply[look.pendingBonus] && record->isFull()) loadingBar.resetByPercent();
}

void MapMachine::closeMap() {
    map.hide(true);
}

void MapMachine::allowMap(bool allowed) {
    map.isCanShow = allowed;
}

void MapMachine::resetMap() {
    map.setStep(0);
}

void MapMachine::resetBar() {
    loadingBar.resetByPercent();
}

double MapMachine::advanceMap() {
    // The step is read before the walk is scheduled, so it is the one being left. With the default
    // look, step 19 holds 6.2 + 3.5 = 9.7 seconds and other steps 6.2, while the figure sets off
    // after 2.5.
    const double hold = look.bonusHold + (map.curStep() == look.longHoldStep ? look.longHold : 0);
    theme.after(look.walkAfter, [this] { map.toNextStep(); });
    return hold;
}

void MapMachine::dealAboutBetChange() {
    if (classic.footer) classic.footer->setBet(theme.ctl->getCurTotalBet());
}

// Spins.

void MapMachine::onSpinStart() {
    // Lets `firstPlay` answer true again for cells that won in the last spin.
    playedCells_.clear();
    if (specialFSAnimations && !specialFSAnimations->empty()) closeDoors();
    closeMap();
}

// Fills the state that `onReelStop` reads, so it must run before the reels stop. The coin list is
// emptied for a reply that carries a respin, and in free spins when the look keeps coins from
// landing there.
void MapMachine::dealRetData(const Value& rets) {
    jackpotList_ = cashValues.cellsIn(toMatrix(rets["item_list"]));
    if (rets["theme_respin"] || (!look.landsInFreeSpins && theme.inFreeSpins())) jackpotList_.clear();
    // A reply without progress keeps the last record, which `flyCoins` then draws again.
    if (rets["theme_data"]) theme_data_ = rets["theme_data"];
    s_max_list_.fill(false);
    // Reels count from 1 and entry 0 stays false, so the six entries have room for five reels.
    for (int reel : range(1, theme.col)) {
        bool full = true;
        for (int place : range(1, theme.row))
            full = full && theme.retSymbol({reel, place}) == "s";
        s_max_list_[reel] = full;
    }
    onResult(rets);
}

void MapMachine::onSpinStop(Value& rets) {
    dealRetData(rets);
    if (theme.ctl->freewin || rets["bonus_game"]) rets.set("theme_deal_show", true);
}

void MapMachine::theme_deal_show(Value& rets) {
    rets.erase("theme_deal_show");
    double hold = 0;
    if (specialFSAnimations && !specialFSAnimations->empty()) {
        openDoors();
        theme.playMusic(look.doorSound);
        hold += look.doorHold;
    }
    if (const Value bonus = rets["bonus_game"]) {
        const double advance = advanceMap();
        // Default numbers with open doors: 0.5 + 6.2 = 6.7 seconds when the holds add, else the
        // longer one, 6.2.
        hold = look.holdsAdd ? hold + advance : std::max(hold, advance);
        if (bonus["game_type"].asInt() == look.doorGameType) {
            // From here the win is a series of free spins, so its bonus record leaves the reply. A
            // win at the last step is remembered in `isResetMap_`, for `hideFreeSpinNode` to take
            // the map back afterwards.
            markDoors();
            isResetMap_ = rets["theme_data"]["rank"].asInt() == look.lastStep;
            rets.erase("bonus_game");
        }
    }
    theme.after(hold, [this] { theme.handOn(); });
}

// On five reels, `6 - reel` counts those still turning, this one included. On reel 4 one full reel
// gives 1 + 2 = 3 and passes; on reel 5 the same gives 1 + 1 = 2 and fails.
bool MapMachine::allowsLateSpeedUp(int reel) const {
    if (reel < 4) return true;
    int fullReels = 0;
    for (int before : range(1, 3)) {
        bool full = true;
        for (int place : range(1, theme.row))
            full = full && theme.retSymbol({before, place}) == "s";
        fullReels += full ? 1 : 0;
    }
    return fullReels + 6 - reel >= 3;
}

void MapMachine::onReelStop(int reel) {
    // A spin that starts the respin leaves its coins to it.
    if (look.fliesAfterLastReel && reel == theme.col && !theme.inFreeSpins() && theme.respinState == RESPIN_STATE::NONE)
        theme.after(look.flyAfter, [this] { flyCoins(); });
    bool landed = false;
    for (const CellPos pos : jackpotList_) {
        if (pos.col != reel) continue;
        landed = true;
        landCoin(pos);
    }
    if (landed && !look.landSound.empty()) theme.playMusic(look.landSound);
    onCoinReel(reel, landed);
}

// Runs from a timer, so it reads the coin list and the record as they are by then. By default the
// bar bursts after 2/3 of a second and moves after 1; without coins it moves with no wait, to
// follow the record.
void MapMachine::flyCoins() {
    double wait = 0;
    if (!jackpotList_.empty()) {
        for (const CellPos pos : jackpotList_)
            flyCoin(pos);
        theme.playMusic(look.collectSound, true);
        theme.after(look.burstAfter, [this] { loadingBar.backAni(); });
        wait = look.barAfter;
    }
    theme.after(wait, [this] {
        if (const std::optional<ProgressRecord> record = ProgressRecord::of(theme_data_))
            loadingBar.toByPercent(loadingBar.fractionOf(*record));
    });
}

// Free spins.

void MapMachine::showFreeSpinNode(int spinsLeft, bool slideIn) {
    if (slideIn) {
        switchBackground("freespin");
        showBar(false);
        allowMap(false);
        freeSpinCounter.setVisible(true);
        // An empty list is the sign to make doors, so a second call with `slideIn` while doors
        // stand does not cover the bet again.
        if (specialFSAnimations && specialFSAnimations->empty()) {
            heldBet.replaceTotalBet();
            makeDoors();
        }
        onFreeSpinsShown(specialFSAnimations.has_value());
    }
    freeSpinCounter.setCount(spinsLeft);
}

void MapMachine::hideFreeSpinNode() {
    switchBackground("normal");
    showBar(true);
    allowMap(true);
    freeSpinCounter.setVisible(false);
    theme.freeSpinConfig = normalFreeSpinConfig;
    if (std::exchange(isResetMap_, false)) resetMap();
    if (specialFSAnimations) {
        // The list is made absent before the doors go, so `inDoorFreeSpins` is already false when
        // the bet and the bar are restored.
        const List<Ref<Node>> doors = *std::exchange(specialFSAnimations, std::nullopt);
        for (const Ref<Node>& door : doors)
            if (door) door->removeFromParent();
        heldBet.recoveryTotalBet();
        resetBar();
    }
    onFreeSpinsHidden();
}

// The mini games.

void MapMachine::startClassic() {
    classic.changeFooterType(ClassicFooter::Kind::Classic);
    setTopBarZOrder(look.raisedTopBarZ);
}

void MapMachine::endClassic() {
    resetBar();
    classic.changeFooterType(ClassicFooter::Kind::Normal);
    if (classic.footer) classic.footer->resetStatus();
}

void MapMachine::coverBet() {
    heldBet.replaceTotalBet();
}

void MapMachine::coverBetAgain() {
    heldBet.resumeCover();
}

// Pairs with `coverBet` or `coverBetAgain`, giving back the bet that was covered.
void MapMachine::ladderCollected() {
    resetBar();
    heldBet.recoveryTotalBet();
}

void MapMachine::stopMusicForBonus() {
    for (const std::string& music : look.stoppedByBonus)
        theme.stopMusic(music);
    if (!look.bonusMusic.empty()) theme.playMusic(look.bonusMusic);
}

}
