/*
 * Turns one `Family` record into a running machine: the constructor builds the helpers from it,
 * `init` passes grid, lines and sounds to `ThemeModel7` and registers two steps, and `setControl`
 * hangs the layouts that the helpers attach to. On entry `adjustTheme` and `onEnterTheme` read the
 * server's reply and share `fresSpinsGameFlag` and `rank`, on which the music, the tip and the bet
 * depend. Rolling keys pass through `fillerFor` and the cash table before the base class draws
 * them. After a spin `onSpinStop` keeps the scatters and the counter's step, and in free spins
 * requests the push of the wilds.
 */
#include "Themes_free/features/LinkedCashFamily.h"

#include "Model/User.h"
#include "UI/Bonus/BonusResumeDialog.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Nodes.h"
#include "Utils/Stage.h"
#include "engine/Label.h"

namespace casino {

List<CashWorth> linkedCashWorths() {
    using enum JackpotTier;
    // Thirteen entries, so a run of keys from 9 ends at 21, just before the linked run starts at
    // 22. A longer list would make the two runs overlap.
    return {1, 2, 3, 4, 5, 10, 15, 20, 30, 50, Mini, Minor, Major};
}

GrandBets linkedCashGrandBets() {
    GrandBets bets = secondGrandBets();
    bets.push({2600, 30'000'000});
    return bets;
}

PayLines linkedCashLines() {
    // A line has one row per reel, from left to right: {0, 1, 2, 1, 0} climbs from the bottom row
    // to the third and comes back. The fifty entries must agree with `.lines` in `init`, and the
    // rows with the grid's four.
    return {{1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, {0, 0, 0, 0, 0}, {3, 3, 3, 3, 3}, {0, 1, 2, 1, 0}, {1, 2, 3, 2, 1},
            {2, 1, 0, 1, 2}, {3, 2, 1, 2, 3}, {0, 1, 1, 1, 0}, {1, 2, 2, 2, 1}, {2, 3, 3, 3, 2}, {1, 0, 0, 0, 1},
            {2, 1, 1, 1, 2}, {3, 2, 2, 2, 3}, {0, 0, 1, 0, 0}, {1, 1, 2, 1, 1}, {2, 2, 3, 2, 2}, {1, 1, 0, 1, 1},
            {2, 2, 1, 2, 2}, {3, 3, 2, 3, 3}, {0, 1, 0, 1, 0}, {1, 2, 1, 2, 1}, {2, 3, 2, 3, 2}, {1, 0, 1, 0, 1},
            {2, 1, 2, 1, 2}, {3, 2, 3, 2, 3}, {1, 0, 1, 2, 1}, {2, 1, 2, 3, 2}, {1, 2, 1, 0, 1}, {2, 3, 2, 1, 2},
            {0, 0, 1, 2, 2}, {1, 1, 2, 3, 3}, {2, 2, 1, 0, 0}, {3, 3, 2, 1, 1}, {0, 0, 2, 0, 0}, {1, 1, 3, 1, 1},
            {2, 2, 0, 2, 2}, {3, 3, 1, 3, 3}, {0, 0, 0, 1, 2}, {3, 3, 3, 2, 1}, {1, 1, 1, 2, 3}, {2, 2, 2, 1, 0},
            {0, 0, 0, 0, 1}, {3, 3, 3, 3, 2}, {0, 1, 2, 3, 2}, {0, 1, 2, 3, 3}, {3, 2, 1, 0, 0}, {3, 2, 1, 0, 1},
            {0, 0, 1, 2, 3}, {3, 3, 2, 1, 0}};
}

// Must run before `show` or `hide`, which use the node without a check.
void FeatureBackground::attach(Ref<Node> node) {
    node_ = node;
    node_->setVisible(false);
}

void FeatureBackground::show() {
    // Showing twice is harmless: without this return a second pair of particles would be added
    // over the first.
    if (node_->isVisible()) return;
    node_->setVisible(true);
    if (particles_.empty()) return;
    // The two places mirror each other about x = 640.
    for (const double x : {97, 1183})
        sparks_.push(addThemeParticles(theme_, node_, particles_, {.position = {x, 169}, .z = 10}));
}

void FeatureBackground::hide() {
    node_->setVisible(false);
    // The list is emptied before the particles are stopped, so a later `show` starts with a fresh
    // pair and a second `hide` has nothing left to stop.
    for (const Ref<Particles>& sparks : std::exchange(sparks_, {}))
        if (sparks) sparks->stop();
}

// The helpers are built from `family_`, not from the moved-from parameter. That works because
// `family_` is declared first in the class and members are initialised in the order of
// declaration; keep it there.
LinkedCashFamily::LinkedCashFamily(Family family)
    : family_(std::move(family)), cashValues{{.firstKey = 9, .worths = family_.worths, .charged = false},
                                             {.firstKey = 22, .worths = family_.worths}},
      topBar(*this, family_.meters), tip1(*this, family_.tip), tip2(*this, family_.counterTip),
      wilds(*this, family_.wilds), respinGame(*this, family_.respin), heldBet(*this, family_.betPreference),
      fsBg(*this, family_.freeSpinSparks), rsBg(*this, family_.respinSparks) {}

LinkedCashFamily::~LinkedCashFamily() = default;

void LinkedCashFamily::init() {
    animatesWilds = false; // `LinkedWilds` draws them
    up_pic = family_.upPic;
    big_pic = family_.bigPic;
    specials_pic = {"s"};
    specials_rate = {{"s", 50}};
    addStack("w", 4);
    addBar("v", family_.barAnchors);
    featurelines = 50;
    cellSpriteScale = 0.3125;
    reelStopDur = 0.04;
    hideAdsBox = showsFastSpeed = true;
    roundLightIndex = family_.roundLightIndex;
    specialPicFileList = family_.preloads;
    baseMusic = "s4";
    theme_musics_add = family_.sounds;
    // Plain symbols have the keys 0 to 8, which is why the cash table starts at 9.
    ThemeModel7::init({.id = family_.id,
                       .count = 9,
                       .lines = 50,
                       .grid = {5, 4, family_.cell.x, family_.cell.y},
                       .frameOffset = {49, 36},
                       .specialKeys = {"w", "s", "v", "j"},
                       .lineTable = linkedCashLines(),
                       .paytablePages = 4});
    openNewScatterEffect();

    freeSpinConfig = {.gen_path = getPic("Dialogs/"),
                      .csb_file = getPic("Dialogs/free_spin"),
                      .more = FreeSpinFrames{.in = {0, 77}, .inTime = 1.3, .out = {180, 188}},
                      .collect = FreeSpinFrames{.in = {0, 105}, .inTime = 1.75, .out = {180, 188}}};
    topBar.lock.minBet = grandBetNow(family_.grandBets);
    defineStep("free_spins_game", [this](Value& rets) { free_spins_game(rets); });
    defineStep("theme_deal_show", [this](Value& rets) {
        // `onSpinStop` puts this entry into the results of free spins. It is removed before the
        // sequence is handed on, so the step is not found in the same result again.
        rets.erase("theme_deal_show");
        handOn(wilds.push());
    });
}

void LinkedCashFamily::initLayout() {
    ThemeModel7::initLayout();
    if (quor::padScaleY() && family_.tabletShift) quor::fixPos(*this, *family_.tabletShift);
}

// A saved game that can go on is the player's to play on or to take. Either way its win is credited once, and the
// server is told once: by the total's page, or here.
void LinkedCashFamily::resumeRespinGame() {
    // A machine without saved respins goes on at once and never opens the dialog.
    if (!family_.respin.saved) return ThemeModel7::resumeRespinGame();
    create<BonusResumeDialog>(call([this](ResumeChoice choice) { onResumeDialogClick(choice); }))->show();
}

void LinkedCashFamily::onResumeDialogClick(ResumeChoice choice) {
    if (choice == ResumeChoice::PlayOn) return ThemeModel7::resumeRespinGame();
    User::getInstance().addCoins(respinWinCoins);
    sendRespinWin();
    respinCallback.take()();
}

void LinkedCashFamily::setControl(ThemeControl& control) {
    ThemeModel7::setControl(control);
    // The frame hangs on `spinLayer`, so it is built after the base class has taken the control.
    initFrameNodeSelf();
}

void LinkedCashFamily::initFrameNodeSelf() {
    quor::fixPos(*spinLayer, {0, -family_.boardDrop});
    const Ref<Layout> floor = addScreenLayout(*this, spinLayer, "theme_frame/floor", -1);
    // Without a configured floor `rs_floor` stays null, so code that uses it has to allow for
    // that.
    if (!family_.respinFloor.empty()) {
        rs_floor = floor->descendant(family_.respinFloor);
        rs_floor->setVisible(false);
    }
    frameNode = addScreenLayout(*this, spinLayer, "theme_frame/MainScene", SpinLayer::kEffectsZ + 1);
    fsBg.attach(frameNode->descendant("fs_bg"));
    rsBg.attach(frameNode->descendant("rs_bg"));
    superFrame = frameNode->descendant("super_frame");
    superFrame->setVisible(false);
    progress().attach(frameNode);

    topBar.attach(addScreenLayout(*this, *this, family_.topBarFile, family_.topBarZ));
    topBar.node->setName("topBar");
    // The respin's counter is a node of the top bar's layout, so the bar has to be attached first.
    respinGame.attachCounter(topBar.node->descendant(family_.respin.counter));
}

void LinkedCashFamily::adjustTheme(Value& reply) {
    ThemeModel7::adjustTheme(reply);
    if (reply.take("free_spins_game")) {
        // Set at once, though the choice opens a second later: meanwhile `allowSpinButton` keeps
        // the spin button off, and the tip below stays closed.
        fresSpinsGameFlag = true;
        after(1, [this, reply] { openStartGame(reply, {}); });
    }
    // Without this layout neither tip is attached, the counter's included.
    if (!LayoutNode::hasLayout(getPic("Dialogs/tips"))) return;
    tip1.attach(topBar.node->findDescendant("clickArea"));
    tip2.attach(progress().node()->findDescendant("clickArea"));
    if (!fresSpinsGameFlag && !(family_.tipWaitsForFreeSpins && reply["free_spins"])) tip1.show();
}

EntryAnswer LinkedCashFamily::onEnterTheme(Value& reply) {
    // With free spins pending but no start game, the default still starts the music after four
    // seconds; with `quietWhilePending` that one pending feature is enough to hold it back.
    const bool anyPending = reply["free_spins"] || fresSpinsGameFlag;
    const bool bothPending = reply["free_spins"] && fresSpinsGameFlag;
    if (!(family_.quietWhilePending ? anyPending : bothPending)) after(4, [this] { playMusic("s4"); });
    if (reply["rank"]) {
        // Comes before the bet is dealt with, because `isSuper` judges by `rank`.
        rank = reply["rank"].asInt();
        progress().showStep(rank);
    }
    if (!anyPending) return EntryAnswer::GoOn;
    // The bet in use is the entry's: the player's own was kept as the super game was announced.
    const std::optional<Bet> bet = AverageBet::betOf(reply["bet"]);
    if (isSuper() && bet) heldBet.resumeCover();
    heldBet.playAt(bet, isSuper());
    return EntryAnswer::GoOn;
}

Owned<ReelCell> LinkedCashFamily::makeCell() {
    // Every cell has to be a `CashCell`, plain symbols too, since `CashCell::faceOf` is called on
    // cells whatever their key.
    return create<CashCell>(*this, family_.cash);
}

/// Stacked wilds roll in the base game and bars in free spins, and neither on the first reel.
Symbol LinkedCashFamily::fillerFor(Symbol key, int reel) {
    const bool isStack = key == "w", isBar = bar_list.contains(key);
    // On reel 1 stacks and bars are both replaced. On the others it depends on the mode: in free
    // spins a "w" turns into a normal key and a "v" may roll, and in the base game it is the other
    // way round.
    const bool barred = reel == 1 ? isStack || isBar : inFreeSpins() ? isStack : isBar;
    const bool cashBarred = key == "j" && inFreeSpins() && !family_.cashInFreeSpins;
    const bool scatterBarred = key == "s" && !family_.scatterReels.empty() && !family_.scatterReels.contains(reel);
    return barred || cashBarred || scatterBarred ? getNormalKey(reel) : key;
}

Owned<ReelCell> LinkedCashFamily::createCellSprite(Symbol key, const CellSlot& slot) {
    key = fillerFor(key, slot.col);
    // Cells are created without cash on machines that roll jackpots; it comes in later, through
    // `updateCellSprite`.
    if (key == "j" && family_.rollsJackpots) key = getNormalKey(slot.col);
    Owned<ReelCell> cell = ThemeModel7::createCellSprite(key, slot);
    // Asks the finished cell for its key, not the argument, so the worth goes on what was really
    // created.
    if (cell->key == "j") CashCell::faceOf(*cell).show(cashValues.randomMultiple());
    return cell;
}

void LinkedCashFamily::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    // A result must show what the server dealt, so the filter applies to passing symbols alone.
    if (!slot.isResult()) key = fillerFor(key, slot.col);
    std::optional<CashWorth> worth = cashValues.find(key);
    if (key == "j" && family_.rollsJackpots) {
        worth = cashValues.rollingWorth();
        // An empty rolling worth means a plain symbol this time; the key has to change as well, or
        // a cash picture without an amount would roll by.
        if (!worth) key = getNormalKey(slot.col);
    } else if (key == "j") {
        worth = cashValues.randomMultiple();
    }
    CashFace& face = CashCell::faceOf(cell);
    // Cells are used again for other symbols, so the face must be hidden when there is no worth,
    // or the last amount would stay on a plain symbol.
    worth ? face.show(*worth) : face.hide();
    // All cash is drawn with the one picture "j": a dealt key 9 becomes "j", and its face tells
    // the worth.
    ThemeModel7::updateCellSprite(cell, worth ? "j" : key, slot);
}

void LinkedCashFamily::onSpinStop(Value& rets) {
    ThemeModel7::onSpinStop(rets);
    // Rebuilt for each result, reel by reel with places from 1, so no scatter of the last spin
    // stays in it.
    collectSTList.clear();
    for (int reel : range(1, col))
        for (int place : range(1, row))
            if (retSymbol({reel, place}) == "s") collectSTList.push({reel, place});
    // A result without a rank leaves the counter's step as it was.
    rank = rets["rank"].asInt(rank);
    if (inFreeSpins()) rets.set("theme_deal_show", true);
}

void LinkedCashFamily::onReelStop(int reel) {
    ThemeModel7::onReelStop(reel);
    // No landing show in the respin, nor after a fast stop.
    if (isRespinning() || ctl->isFastStopped) return;
    for (int place : range(1, row)) {
        if (!cashValues.find(retSymbol({reel, place}))) continue;
        ReelCell& cell = *retCell({reel, place});
        const ClipEnd end = family_.landingStays ? ClipEnd::Hold : ClipEnd::Remove;
        addThemeClip(*this, addAnimateNode(cell, 5), "jackpot_notify", {.animation = "chufa", .end = end});
        // The held clip takes the symbol's place; the picture would otherwise show beneath it.
        if (family_.landingStays) cell.sprite->setVisible(false);
        if (family_.landingPulse) {
            CashFace& face = CashCell::faceOf(cell);
            // A worth is shown either as a number or as a picture, so the one in view is the one
            // that swells.
            casino::runJackpotAction(face.label->isVisible() ? static_cast<Node&>(*face.label) : *face.pic, true);
        }
        playMusic(family_.landingSound);
    }
}

// Reels that never hold a scatter never wait for one.
std::optional<double> LinkedCashFamily::getReelStopDelay(int reel, bool speedUp, bool fastStopped) {
    // A reel outside a non-empty list gets `speedUp` as false, whatever the caller asked for.
    const bool waits = family_.waitingReels.empty() || family_.waitingReels.contains(reel);
    return ThemeModel7::getReelStopDelay(reel, speedUp && waits, fastStopped);
}

void LinkedCashFamily::playReelStopMusic(int reel, Callback<> landing) {
    if (playStopMusic) ThemeModel7::playReelStopMusic(reel, landing);
}

HideSelf LinkedCashFamily::playTheItemNotifyEffect(Symbol, CellPos pos, ItemState) {
    addThemeClip(*this, animateNode(), "scatter_notify", {.position = getCellPos(pos), .end = ClipEnd::Hold});
    return {};
}

ItemAnimation LinkedCashFamily::getItemAnimate(Symbol key, CellPos pos, const WinShow&) {
    // Looking up the cell first keeps one clip per cell, even when several lines win through it.
    if (key.isNumber() && key.number() < count && !playSymbolList[pos]) {
        const bool ownClip = key == 0 && !family_.zeroWin.empty();
        // Symbol 3 with the prefix "a" plays "a3" of the shared clip. Symbol 0 plays "animation"
        // of its own clip, unless `zeroWin` is empty; then it is named like the others.
        const std::string animation = ownClip ? "animation" : fmt::format("{}{}", family_.winPrefix, key.text());
        playSymbolList[pos] = addThemeClip(*this, animateNode(), ownClip ? family_.zeroWin : family_.symbolWin,
                                           {.position = getCellPos(pos), .animation = animation, .end = ClipEnd::Loop});
    }
    // Each step of the presentation shows all pictures again.
    for (const auto& [animated, clip] : playSymbolList)
        if (clip) retCell(animated)->sprite->setVisible(false);
    return {};
}

Owned<Node> LinkedCashFamily::getPayLineAnimate(int) {
    Owned<Node> frame = create<Node>();
    // Opacity cascades on both the holder and the clip, so fading the returned node fades the
    // drawing inside it.
    frame->setCascadeOpacity(true);
    addThemeClip(*this, frame, "symbolK", {.scale = 0.7, .end = ClipEnd::Loop})->setCascadeOpacity(true);
    return frame;
}

}
