/*
 * Sets up a theme with five reels, three rows and 50 lines, whose strips are computed here from
 * short specifications. Number keys from 9 up are cash: the strips carry them as plain numbers,
 * and updateCellSprite turns them into a shared picture with a worth on its face. The free spin
 * step raises wildEffectFlag when a pick has a result; the next stopControl sees it, plays the
 * wild show and holds the reels back until the show is over. The result of the pick also decides
 * which free strips are used and how dense the show is.
 */
#include "Themes_free/VavoVive/ThemeWolfCash.h"

#include "Themes_free/VavoVive/WolfFreeGame.h"
#include "UI/Dialog/BaseFreeSpinDialog.h"
#include "Utils/Nodes.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Label.h"

namespace casino::vavo_vive {

namespace {

constexpr double kCellWidth = 116.8, kCellHeight = 95;
constexpr double kBoardDrop = 10.5, kTabletRaise = 15;
constexpr Vec2 kTopBarPlace = {400, 371};
constexpr int kTopBarZ = 1, kWildZ = 2, kSymbolZ = 1, kBannerZ = 30, kBurstZ = 20;
constexpr double kDialogLowered = 5, kTabletCollectRaise = 27;
// The collect dialog comes in over 1.35 seconds, so its shine starts as it settles; the other
// shine starts shortly before its dialog's one second is up.
constexpr double kMoreShineAfter = 0.9, kCollectShineAfter = 1.35;

/// The wild show of the first free spin: the reels wait for it this long.
constexpr double kWildShowWait = 8, kBurstsFor = 5, kBurstReady = 1, kFramesFadeIn = 0.5;
// The banner lives 0.5 + 1.5 + 0.17 seconds. After 5 seconds of bursts that ends at about 7.2,
// inside the 8 seconds the reels wait.
constexpr double kBannerHong = 0.5, kBannerOut = 1.5, kBannerGone = 1 / 6.0;
// Seconds between bursts for sets 1 to 3; a wilder set bursts more often.
constexpr double kBurstEvery[] = {0.4, 0.3, 0.2};

const RegisterTheme<ThemeWolfCash> registered{kThemeId};

// Rows from the bottom, 0 to 2, on reels 1 to 5.
const PayLines kLines = {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2},
                         {1, 0, 0, 0, 1}, {1, 2, 2, 2, 1}, {0, 0, 1, 2, 2}, {2, 2, 1, 0, 0}, {1, 2, 1, 0, 1},
                         {1, 0, 1, 2, 1}, {0, 1, 1, 1, 0}, {2, 1, 1, 1, 2}, {0, 1, 0, 1, 0}, {2, 1, 2, 1, 2},
                         {1, 1, 0, 1, 1}, {1, 1, 2, 1, 1}, {0, 0, 2, 0, 0}, {2, 2, 0, 2, 2}, {0, 2, 2, 2, 0},
                         {2, 0, 0, 0, 2}, {1, 2, 0, 2, 1}, {1, 0, 2, 0, 1}, {0, 2, 0, 2, 0}, {2, 0, 2, 0, 2},
                         {2, 0, 1, 2, 0}, {0, 2, 1, 0, 2}, {0, 2, 1, 2, 0}, {2, 0, 1, 0, 2}, {2, 1, 0, 0, 1},
                         {0, 1, 2, 2, 1}, {0, 0, 2, 2, 2}, {2, 2, 0, 0, 0}, {1, 0, 2, 1, 2}, {1, 2, 0, 1, 0},
                         {0, 1, 0, 1, 2}, {2, 1, 2, 1, 0}, {1, 2, 2, 0, 0}, {0, 0, 1, 1, 2}, {2, 2, 1, 1, 0},
                         {2, 0, 0, 0, 0}, {0, 2, 2, 2, 2}, {2, 2, 2, 2, 0}, {0, 0, 0, 0, 2}, {1, 0, 1, 0, 1},
                         {1, 2, 1, 2, 1}, {0, 1, 2, 2, 2}, {2, 1, 0, 0, 0}, {0, 1, 1, 1, 1}, {2, 1, 1, 1, 1}};

/// What one strip holds; the rest of it is plain symbols.
struct StripSpec {
    int length;
    int scatters;
    // Counts the tags too, so tags must not exceed it.
    int values = 0;
    /// Of the values, the jackpot tags.
    int tags = 0;
    // The length of each run. A run longer than the strip's length divided by the number of runs
    // would reach into the next one.
    List<int> wildRuns = {};
};

// Multiples take keys 9 to 16 and tags 17 to 19. initPics and isPlain rely on the same bounds.
constexpr int kFirstMultiple = 9, kMultiples = 8, kFirstTag = 17, kTags = 3;

// Wild runs lie evenly along the strip, and scatters and values evenly over what is left.
SymbolList buildStrip(const StripSpec& spec, int reel) {
    List<std::optional<Symbol>> cells = List<std::optional<Symbol>>::filled(spec.length, std::nullopt);
    const int runs = spec.wildRuns.size();
    // Positions count from 1. On a strip of 72 with runs of 6 and 5, the first covers cells 1 to 6
    // and the second, starting half-way, cells 37 to 41.
    for (int run : spec.wildRuns.indices())
        for (int cell : range(1, spec.wildRuns[run]))
            cells[(run - 1) * spec.length / runs + cell] = Symbol("w");
    // Specials are placed by their rank among the free cells, so they can't overwrite a wild.
    List<int> open;
    for (int index : cells.indices())
        if (!cells[index]) open.push(index);
    const int specials = spec.scatters + spec.values;
    // Whether the n-th of `total` is one of `some`, spread evenly.
    const auto spread = [](int n, int some, int total) { return n * some / total > (n - 1) * some / total; };
    int value = 0;
    for (int placed : range(1, specials)) {
        // There must be at least as many open cells as specials, or two would fall on the same
        // cell and one be lost.
        const int index = open[(placed - 1) * open.size() / specials + 1];
        // With 4 scatters among 21 specials, the 6th, 11th, 16th and 21st are scatters. Where a
        // strip has no values each special is a scatter, so the division by spec.values below is
        // not reached.
        if (spread(placed, spec.scatters, specials)) {
            cells[index] = Symbol("s");
        } else {
            ++value;
            // On reel 1 with 17 values and 2 tags, value 1 becomes key 9 + 4 % 8 = 13, and value 9
            // is the first tag, 17 + 10 % 3 = 18. Adding the reel keeps the reels from repeating
            // one sequence.
            cells[index] =
                Symbol(spread(value, spec.tags, spec.values) ? kFirstTag + (value + reel) % kTags
                                                             : kFirstMultiple + (value * 3 + reel) % kMultiples);
        }
    }
    SymbolList strip;
    // Steps of 5 through nine symbols never give the same key to two plain cells side by side.
    // Cell 2 of reel 1 gets 13 % 9 = 4.
    for (int index : cells.indices())
        strip.push(cells[index].value_or(Symbol((index * 5 + reel * 3) % 9)));
    return strip;
}

SymbolMatrix buildSet(std::initializer_list<StripSpec> specs) {
    SymbolMatrix set;
    int reel = 0;
    // The reel number is raised before the strip is built, so reels count from 1.
    for (const StripSpec& spec : specs)
        set.push(buildStrip(spec, ++reel));
    return set;
}

const SymbolMatrix& mainSet() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const SymbolMatrix set = buildSet({{49, 4, 17, 2},
                                              {72, 5, 18, 4, {6, 5}},
                                              {73, 4, 19, 5, {6, 5}},
                                              {77, 5, 20, 7, {4, 6}},
                                              {73, 4, 18, 3, {5, 5}}});
    return set;
}

/// Sets 1 to 3, each wilder than the one before.
const SymbolMatrix& freeSetOf(int set) {
    // These strips hold no cash, and the first reel has no wilds in any set.
    static const SymbolMatrix sets[] = {buildSet({{37, 5},
                                                  {68, 4, 0, 0, {5, 4, 3, 3}},
                                                  {71, 4, 0, 0, {5, 5, 4, 4}},
                                                  {77, 4, 0, 0, {5, 5, 4, 4, 4}},
                                                  {73, 4, 0, 0, {4, 4, 4, 4, 4}}}),
                                        buildSet({{37, 5},
                                                  {70, 4, 0, 0, {6, 5, 5, 4, 5}},
                                                  {70, 4, 0, 0, {6, 6, 5, 5, 4}},
                                                  {77, 4, 0, 0, {6, 6, 5, 5, 5}},
                                                  {72, 4, 0, 0, {6, 5, 5, 5, 4}}}),
                                        buildSet({{37, 5},
                                                  {70, 4, 0, 0, {9, 8, 6, 6}},
                                                  {71, 4, 0, 0, {9, 7, 6, 5, 4}},
                                                  {77, 4, 0, 0, {9, 9, 7, 6, 3}},
                                                  {73, 4, 0, 0, {8, 7, 6, 6, 5}}})};
    // The clamp keeps an unexpected set number inside the array.
    return sets[std::clamp(set, 1, 3) - 1];
}

bool isPlain(Symbol key) {
    // The type is tested first, since keys such as "w" are not numbers.
    return key.isNumber() && key.number() < 9;
}

}

void ThemeWolfCash::init() {
    up_pic = {"s"};
    big_pic = {"w"};
    specials_pic = {"s"};
    specials_rate = {{"s", 50}};
    specialItemConfig = {{"s", {.minCnt = 3}}};
    addStack("w", 3);
    addStack("j", 3);
    cellSpriteScale = kSymbolScale;
    // Stretches the highlights to the cell: 116.8 / 114 is about 1.02 across, and 95 / 110 about
    // 0.86 down.
    speedUpScaleX = notifyScaleX = winCellScaleX = kCellWidth / 114;
    speedUpScaleY = notifyScaleY = winCellScaleY = kCellHeight / 110;
    theme_musics_add = {"n1", "w_skull", "w_moonland", "w_jackpoteffect", "s8", "w_wildEffect"};
    for (int part : range(1, 5))
        specialPicFileList.push_back(fmt::format("spine/fankui/spine{}.png", part));
    for (const char* clip : {"freesgame_account", "freespin_font", "freespin_star", "jackpot", "scatter",
                             "scatter_notify", "symbol", "wild", "wolfbtn_click"})
        specialPicFileList.push_back(fmt::format("spine/{}/spine.png", clip));
    baseMusic = "s4";
    baseMusicDelay = 3.5;
    showsFastSpeed = true;
    blinksScatters = false;
    ThemeModel7::init({.id = kThemeId,
                       .count = 9,
                       .lines = 50,
                       .grid = {5, 3, kCellWidth, kCellHeight},
                       .frameOffset = {49, 36},
                       .specialKeys = {"w", "s", "j"},
                       .lineTable = kLines});
    roundLightIndex = 7;
    reelStopDur = 0.04;
    openNewScatterEffect();
    const FreeSpinFrames more{.in = {0, 54}, .inTime = 1, .out = {114, 125}, .closeTime = 3};
    const FreeSpinFrames collect{.in = {0, 81}, .inTime = 1.35, .out = {114, 125}};
    freeSpinConfig = {
        .gen_path = getPic("csb/"), .csb_file = getPic("csb/free_spin"), .more = more, .collect = collect};
    // The step is matched by this name. It ends through handOn, which the free game is given as
    // its callback.
    defineStep("theme_free_spin_game", [this](Value& rets) { theme_free_spin_game(rets); });
}

void ThemeWolfCash::initPics() {
    ThemeModel7::initPics();
    // Covers both multiples and tags. They share one picture, as the worth is drawn by the cell's
    // face.
    for (int key : range(9, 19))
        specialPics[key] = getPic("i_j.png");
}

void ThemeWolfCash::initLayout() {
    ThemeModel7::initLayout();
    if (quor::padScaleY()) quor::fixPos(*this, {0, kTabletRaise});
}

void ThemeWolfCash::setControl(ThemeControl& control) {
    ThemeModel7::setControl(control);
    // Comes after the base call because the frame is hung on spinLayer, which has to exist by now.
    initFrameNodeSelf();
}

void ThemeWolfCash::initFrameNodeSelf() {
    quor::fixPos(*spinLayer, {0, -kBoardDrop});
    addScreenLayout(*this, spinLayer, "theme_frame/floor", -1);
    // One above the effects, so the frame covers them; the wild show's bursts and banner use
    // higher offsets to stay in front of it.
    frameNode = addScreenLayout(*this, spinLayer, "theme_frame/MainScene", SpinLayer::kEffectsZ + 1);
    initTopBar();
    dealAboutBetChange();
}

void ThemeWolfCash::initTopBar() {
    // One layout serves three owners: topBar takes the whole, respinGame its counter, and frametip
    // the area to click.
    const auto bar =
        add<Layout>({.position = onScreen(kTopBarPlace), .scale = kArtScale, .z = kTopBarZ}, getPic("csb/top"));
    bar->setName("topBar");
    topBar.attach(bar);
    bar->descendant("btn")->setVisible(false);
    respinGame.attachCounter(bar->descendant("respin"));
    frametip.attach(bar->descendant("clickArea"));
}

void ThemeWolfCash::adjustTheme(Value& reply) {
    ThemeModel7::adjustTheme(reply);
    // The tip stays away when the reply carries free spins.
    if (!reply.has("free_spin_total")) frametip.show();
}

EntryAnswer ThemeWolfCash::onEnterTheme(Value& reply) {
    const EntryAnswer answer = ThemeModel7::onEnterTheme(reply);
    // An owed spin is played only after the base has taken in the reply, and the base's answer is
    // passed on unchanged.
    pick.playOwedSpin(reply);
    return answer;
}

std::optional<ReelStrips> ThemeWolfCash::getLocalReels() {
    // Set 1 stands here as the default; getFreeReel returns the set that was picked.
    return ReelStrips{.main_reel = mainSet(), .free_reel = freeSetOf(1)};
}

std::optional<SymbolMatrix> ThemeWolfCash::getFreeReel() {
    return freeSetOf(freeSet());
}

int ThemeWolfCash::freeSet() const {
    // Codes 5, 6 and 7 mean sets 1, 2 and 3. A missing code counts as 5, and other codes give set
    // 1.
    const int code = pick.select_resault.valueOr(2, 5);
    return code >= 5 && code <= 7 ? code - 4 : 1;
}

Owned<ReelCell> ThemeWolfCash::makeCell() {
    return create<CashCell>(*this, kCashStyle);
}

Owned<ReelCell> ThemeWolfCash::createCellSprite(Symbol key, const CellSlot& slot) {
    // Cash is swapped for an ordinary symbol here, because only updateCellSprite fills in the
    // face.
    if (key == "j" || cash.find(key)) key = getNormalKey(slot.col);
    return ThemeModel7::createCellSprite(key, slot);
}

void ThemeWolfCash::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    CashFace& face = CashCell::faceOf(cell);
    // A cell is used again for other symbols, so the last worth must go before the new key is
    // looked at.
    face.hide();
    // This key names no amount of its own, so one is asked for; if there is none, an ordinary
    // symbol takes its place rather than cash without a worth.
    if (key == "j") {
        const std::optional<CashWorth> worth = cash.rollingWorth();
        worth ? face.show(*worth) : void();
        if (!worth) key = getNormalKey(slot.col);
    } else if (const std::optional<CashWorth> worth = cash.find(key)) {
        // The worth has to be read while the key still tells it, before the key becomes the common
        // "j".
        face.show(*worth);
        key = "j";
    }
    ThemeModel7::updateCellSprite(cell, key, slot);
}

void ThemeWolfCash::onSpinStart() {
    // Cells remembered from the last spin would otherwise get no animation and have their pictures
    // hidden.
    playSymbolList.clear();
    ThemeModel7::onSpinStart();
}

HideSelf ThemeWolfCash::playTheItemNotifyEffect(Symbol, CellPos pos, ItemState) {
    if (inFreeSpins()) {
        // Silences one sound for each reel, "n5-1" to "n5-5"; free spins show no clip here.
        for (int note : range(1, col))
            stopMusic(fmt::format("n5-{}", note));
        return {};
    }
    addThemeClip(*this, animateNode(), "scatter_notify", {.position = getCellPos(pos)});
    return {};
}

// A winning plain symbol plays its own figure once in a spin, over its hidden picture.
ItemAnimation ThemeWolfCash::getItemAnimate(Symbol key, CellPos pos, const WinShow& show) {
    if (!isPlain(key)) return ThemeModel7::getItemAnimate(key, pos, show);
    // A cell can lie on several winning lines. The insert succeeds only the first time, so looping
    // clips don't pile up on it. Animation names count from 1: key 0 plays "1".
    if (playSymbolList.insert(pos).second)
        addThemeClip(*this, animateNode(), "symbol",
                     {.position = getCellPos(pos),
                      .z = kSymbolZ,
                      .animation = std::to_string(key.number() + 1),
                      .end = ClipEnd::Loop});
    // Goes over all remembered cells and not just this one, so a picture that was shown again in
    // between is hidden once more.
    for (CellPos animated : playSymbolList)
        retCell(animated)->sprite->setVisible(false);
    return {};
}

void ThemeWolfCash::runWildAction(CellPos pos, const WinShow& show) {
    // A skipped win gets no clip. In the lasting stage the clip loops, and in other stages it
    // removes itself.
    if (show.stage == WinStage::Skip) return;
    addThemeClip(*this, animateNode(), "wild",
                 {.position = getCellPos(pos),
                  .z = kWildZ,
                  .end = show.stage == WinStage::Forever ? ClipEnd::Loop : ClipEnd::Remove});
}

void ThemeWolfCash::theme_free_spin_game(Value& rets) {
    // A first entry above zero marks a pick that has a result. The flag is only raised here;
    // stopControl acts on it.
    if (pick.select_resault.valueOr(1, 0) > 0) wildEffectFlag = true;
    pick.startPick(rets, call([this] { create<WolfFreeGame>(*this, call([this] { handOn(); }))->show(); }));
}

// The first free spin's reels turn on while the wild show plays.
void ThemeWolfCash::stopControl(Value& rets, Callback<> stop) {
    // Without the flag the base decides when to stop. With it, the base is bypassed and stop is
    // called from the timer below.
    if (!wildEffectFlag) return ThemeModel7::stopControl(rets, stop);
    playEffectsOnEnterFreeSpin(pick.select_resault.valueOr(2, 5));
    after(kWildShowWait, [this, stop] {
        // Lowered before stopping, so that later spins take the ordinary way.
        wildEffectFlag = false;
        stop();
    });
}

void ThemeWolfCash::playEffectsOnEnterFreeSpin(int code) {
    playMusic("w_wildEffect");
    // Code 6 gives set 2, and so a burst every 0.3 seconds.
    const int set = std::clamp(code - 4, 1, 3);
    // Parent of the bursts and of the reel frames, so removing this one node clears them together
    // and ends the repeating action.
    const Ref<Node> bursts = spinLayer->add<Node>({.z = SpinLayer::kEffectsZ + kBurstZ, .name = "wildBursts"});
    // Bursts fall in the middle row on a random reel from 2 to 5, the reels that have wilds in the
    // free sets.
    bursts->run(act::forever(call([this, bursts] {
                                 const Ref<Clip> burst = addThemeClip(
                                     *this, bursts, "wild_fs", {.position = getCellPos(2, rng().between(2, col))});
                                 // Each lasts a second, so at the shortest interval about five are
                                 // in view together.
                                 removeAfter(burst, kBurstReady);
                             }),
                             act::delay(kBurstEvery[set - 1])));
    // Four frames, each centred between a reel and its right neighbour; the last one lies between
    // reels 4 and 5, hence the upper bound.
    for (int reel : range(1, col - 1)) {
        const Ref<Clip> frame =
            addThemeClip(*this, bursts, "frame_notify",
                         {.position = (getCellPos(2, reel) + getCellPos(2, reel + 1)) / 2, .end = ClipEnd::Loop});
        frame->setOpacity(0);
        frame->run(act::fadeIn(kFramesFadeIn));
    }
    after(
        kBurstsFor,
        [this, bursts, code] {
            // The bursts make way before the banner appears in the centre cell.
            bursts->removeFromParent();
            const auto banner = spinLayer->add<Layout>(
                {.position = getCellPos(2, 3), .scale = kArtScale, .z = SpinLayer::kEffectsZ + kBannerZ},
                getPic("csb/Scene"));
            banner->setName("wildBanner");
            banner->descendant("Panel_1")
                ->descendant<Label>("BitmapFontLabel_1")
                ->setText(std::to_string(wildFigure(code)));
            banner->play(0, 37);
            banner->after(kBannerHong, call([this, banner] {
                              addThemeClip(*this, banner->descendant("Panel_1")->descendant("zhezhao"),
                                           "freespin_frame", {.animation = "hong", .end = ClipEnd::Loop});
                          }));
            // Timed from the banner's start: the closing frames begin at 2 seconds, and the
            // removal follows a sixth of a second later.
            banner->after(kBannerHong + kBannerOut, call([banner] { banner->play(60, 65); }));
            removeAfter(banner, kBannerHong + kBannerOut + kBannerGone);
        },
        bursts);
}

// The start has no page of its own and opens without the feature's sound: the pick has just played it.
Ref<BaseFreespinDialog> ThemeWolfCash::showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) {
    Ref<BaseFreespinDialog> dialog;
    if (kind == FreeSpinKind::Start) {
        const Owned<BaseFreespinDialog> start = makeFreeSpinDialog();
        start->showStart(screen);
        dialog = start;
    } else {
        dialog = ThemeModel7::showFreeSpinDialog(screen, kind);
    }
    // There may be no dialog to move or decorate, and the caller then gets the empty reference.
    if (!dialog) return dialog;
    double lift = -kDialogLowered;
    // On a tablet the collect dialog ends up 22 higher (-5 + 27); in other cases dialogs are
    // lowered by 5.
    if (kind == FreeSpinKind::Collect && quor::padScaleY()) lift += kTabletCollectRaise;
    dialog->setPosition(dialog->position() + Vec2{0, lift});
    if (kind == FreeSpinKind::More) {
        dialog->after(kMoreShineAfter, call(
                                           [this, dialog] {
                                               // The page is looked up when the shine is due, and a
                                               // page without this node simply gets none.
                                               const Ref<Node> page = dialog->control("node_more");
                                               if (const Ref<Node> place = page->findDescendant("b_Copy"))
                                                   addThemeClip(*this, place, "freesgame_account",
                                                                {.scale = 2 * kArtScale, .animation = "animation1"});
                                           },
                                           dialog));
    } else if (kind == FreeSpinKind::Collect) {
        dialog->after(kCollectShineAfter, call([this, dialog] {
                          addThemeClip(*this, dialog, "freesgame_account", {.animation = "animation2"});
                      }));
    }
    return dialog;
}

}
