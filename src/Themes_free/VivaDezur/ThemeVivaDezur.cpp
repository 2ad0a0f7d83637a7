/*
 * Runs a slot machine of five reels and three rows, with a progress bar, a map of twenty stations
 * and two sorts of free spins, one of them with doors over the third reel. The theme fills its
 * settings in init, builds frame, bar and map in that order once it has its control, and dresses
 * every cell as it is drawn. VivaPlay holds the shared state of play and calls back into the theme
 * to fly a coin to the bar or to show the free-spin frame. MinerMap keeps a reference to the bar
 * and opens its box when the map advances.
 */
#include "Themes_free/VivaDezur/ThemeVivaDezur.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeRegistry.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Dialog/BaseFreeSpinDialog.h"
#include "Utils/Nodes.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/layout/Clip.h"
#include "engine/particles/Particles.h"

namespace casino::viva_dezur {

namespace {

using enum JackpotTier;

constexpr int kReels = 5, kRows = 3;
constexpr Grid kGrid{.col = kReels, .row = kRows, .cellw = 108, .cellh = 78.125};
constexpr double kCellScale = 0.3125;
constexpr double kBoardDrop = 39.5;
constexpr int kTopBarZ = 1;
// Reels are counted from 1 here, as in CellPos, so these are the middle reel and the last one.
constexpr int kDoorGameReel = 3, kJackpotWildReel = 5;
// The last entry of kBigStations stands at this step and mapLook lists as many walks, so the three
// change together.
constexpr int kStations = 20;

// A coin rests for a third of a second, then flies for half a second, so it reaches the bar about
// 0.83 s after addFlyJackpot.
constexpr double kCoinFlightAfter = 10.0 / 30, kCoinFlight = 0.5;
constexpr double kScatterCelebration = 2.9;
constexpr double kFastFrameTime = 1.15;
constexpr int kFreeSpinDialogZ = 100;
constexpr double kDialogDustAfter = 1;
constexpr Vec2 kDialogDustAt{380, 225};
constexpr Coins kCollectFullUpTo = 10'000'000'000;

// Order matters: the CashTable in VivaPlay is given this list with 9 as its first key, so
// inserting a worth in the middle shifts every later key.
const List<CashWorth> kWorths = {1, 2, 3, 4, 5, 10, 15, 20, 50, 100, Mini, Minor, Major};
// Amounts for coins that merely roll past. Large amounts and jackpot names are left out, so a
// passing coin never shows one.
const List<int> kRollingMultiples = {1, 2, 3, 4, 5, 10, 15, 20};
constexpr int kFirstWildMultiplier = 31;
// Indexed from 1 by parseWildKey: key 31 is the first entry, 2, and key 43 the thirteenth, 100.
const List<int> kWildMultiples = {2, 3, 5, 8, 10, 15, 20, 25, 30, 40, 50, 75, 100};

PayLines lineTable() {
    // One row for each of the 25 lines that init declares, with one entry per reel. Rows count
    // from 0 here, while CellPos counts them from 1, so {0, 1, 2, 1, 0} runs through rows 1, 2, 3,
    // 2, 1 of the grid.
    return {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2},
            {1, 0, 0, 0, 1}, {1, 2, 2, 2, 1}, {0, 0, 1, 2, 2}, {2, 2, 1, 0, 0}, {1, 2, 1, 0, 1},
            {1, 0, 1, 2, 1}, {0, 1, 1, 1, 0}, {2, 1, 1, 1, 2}, {0, 1, 0, 1, 0}, {2, 1, 2, 1, 2},
            {1, 1, 0, 1, 1}, {1, 1, 2, 1, 1}, {0, 0, 2, 0, 0}, {2, 2, 0, 2, 2}, {0, 2, 2, 2, 0},
            {2, 0, 0, 0, 2}, {1, 2, 0, 2, 1}, {1, 0, 2, 0, 1}, {0, 2, 0, 2, 0}, {2, 0, 2, 0, 2}};
}

/// A fixed generator, so that every device rolls the same strips.
class StripDraw {
public:
    explicit StripDraw(unsigned seed) : state_(seed) {}
    int below(int bound) {
        // Unsigned arithmetic wraps at overflow by definition, which keeps the sequence the same
        // on every platform with a 32-bit unsigned. A signed state would lose that.
        state_ = state_ * 1103515245u + 12345u;
        // The upper sixteen bits are taken because the low bits of such a generator repeat after
        // short periods. The result lies in 0 to bound - 1, and bound must be above zero.
        return static_cast<int>((state_ >> 16) % static_cast<unsigned>(bound));
    }

private:
    unsigned state_;
};

/// Runs of symbols, shuffled by a fixed seed and laid end to end: single keys, wilds in runs of six to eight and
/// scatters in runs of eight.
SymbolList layRuns(List<SymbolList> runs, unsigned seed) {
    StripDraw draw(seed);
    // A Fisher-Yates shuffle on a list that counts from 1: below(index) gives 0 to index - 1, so
    // the partner is a slot from 1 to index. Whole runs are swapped, never single symbols, so a
    // run stays unbroken. Two runs of one symbol can still end up side by side, and two scatter
    // runs then make a stretch of sixteen.
    for (int index = runs.size(); index > 1; --index)
        std::swap(runs[index], runs[1 + draw.below(index)]);
    SymbolList out;
    for (const SymbolList& run : runs)
        for (const Symbol& key : run)
            out.push(key);
    return out;
}

/// The first main strip holds each key as often as the pack's own does; the others are drawn to the same form.
SymbolList mainStrip(int reel, bool free) {
    List<SymbolList> runs;
    const auto singles = [&runs](int key, int times) {
        // Each key becomes a run of its own, so the shuffle can scatter the copies over the whole
        // strip.
        for (int each = 0; each < times; ++each)
            runs.push({Symbol(key)});
    };
    const auto wildRuns = [&runs](std::initializer_list<int> lengths) {
        for (int length : lengths)
            runs.push(SymbolList(std::vector<Symbol>(length, Symbol("w"))));
    };
    const auto scatterRuns = [&runs](int count) {
        for (int each = 0; each < count; ++each)
            runs.push(SymbolList(std::vector<Symbol>(8, Symbol("s"))));
    };
    if (reel == 1 && !free) {
        // Entry key - 1 is how often that key appears, for keys 1 to 20. They add up to 319; with
        // 34 wilds and 48 scatters the strip is 401 long, the length that the trim to 399 below is
        // measured against.
        const int counts[] = {35, 36, 35, 34, 15, 26, 37, 27, 5, 8, 9, 15, 4, 8, 7, 5, 1, 4, 4, 4};
        for (int key = 1; key <= 20; ++key)
            singles(key, counts[key - 1]);
        wildRuns({6, 7, 7, 7, 7});
        scatterRuns(6);
        return layRuns(std::move(runs), 40063u);
    }
    // Reel and mode both enter the seed, so the strips differ from each other but come out the
    // same in every run. The draws are taken in a fixed order: adding or moving one changes all
    // the counts after it.
    StripDraw draw(40063u * 131u + static_cast<unsigned>(reel) * 17u + (free ? 5u : 0u));
    // Keys 1 to 8 come 24 to 37 times each. Below, keys 9 to 12 come 1 to 12 times and keys 13 to
    // 20 come 1 to 6 times, so no key is ever missing.
    for (int key = 1; key <= 8; ++key)
        singles(key, 24 + draw.below(14));
    for (int key = 9; key <= 20; ++key)
        singles(key, 1 + draw.below(key <= 12 ? 12 : 6));
    wildRuns({6, 7, 8, 6, 7});
    // Free spins get four runs of eight scatters, 32 in all, against 48 in the main game.
    scatterRuns(free ? 4 : 6);
    SymbolList strip = layRuns(std::move(runs), 40063u + static_cast<unsigned>(reel) * 7u + (free ? 3u : 0u));
    // The second strip is two shorter than the first.
    if (reel == 2 && !free)
        while (strip.size() > 399)
            strip.removeAt(strip.size());
    return strip;
}

/// Plain keys only, and four wilds behind the doors.
SymbolList doorStrip(int reel) {
    if (reel == kDoorGameReel) return {"w", "w", "w", "w"};
    // Indexed by reel from 1, so slot 0 is a filler. Slot 3 is a filler too, because the door reel
    // has returned above.
    constexpr int kLengths[] = {0, 199, 203, 0, 199, 202};
    StripDraw draw(40063u * 7u + static_cast<unsigned>(reel));
    SymbolList out;
    while (out.size() < kLengths[reel])
        out.push(1 + draw.below(8));
    return out;
}

/// The multiplier of a wild-multiplier key; absent for any other key.
std::optional<int> parseWildKey(Symbol key) {
    if (!key.isNumber()) return std::nullopt;
    // Turns the key into a position counted from 1. Key 33 gives 3 and so a multiplier of 5; key
    // 30 gives 0 and key 44 gives 14, and both fall outside the thirteen entries.
    const int index = key.number() - kFirstWildMultiplier + 1;
    if (index < 1 || index > kWildMultiples.size()) return std::nullopt;
    return kWildMultiples[index];
}

/// A coin's amount or jackpot name, the reel-five wild tag and a wild's multiplier.
class VivaCell final : public ReelCell {
public:
    explicit VivaCell(Theme& theme) {
        face = add<CashFace>({.z = 10}, theme, kCashStyle);
        face->pic->setPosition(kJackpotPicAt);
        wildPic = add<Sprite>({.scale = kCellScale, .z = 9}, theme.getPic("i_jw.png"));
        multiple = add<Label>({.position = {23.125, -18.75}, .scale = kCellScale, .z = 10}, "",
                              Font{theme.getPic("ziti_012.fnt")});
        // A new cell starts bare; updateCellSprite turns on just the tags that its symbol needs.
        hideTags();
    }

    void hideTags() {
        face->hide();
        wildPic->setVisible(false);
        multiple->setVisible(false);
    }

    /// A wild's "X" and its multiplier.
    void showWildLabel(int times) {
        multiple->setText(fmt::format("X{}", times));
        multiple->setVisible(true);
    }

    Ref<CashFace> face;
    Ref<Sprite> wildPic;
    Ref<Label> multiple;
};

const RegisterTheme<ThemeVivaDezur> registered{kThemeId};

}

// The bar.

namespace {

ProgressBarLook barLook() {
    return {.layout = "theme_frame/jackpot",
            .z = 1,
            .marker = "Panel/train",
            .emptyX = -380,
            .fullX = 432,
            .percent = {},
            .moveSteps = 0,
            .moveTime = 0.6,
            .flyEnd = "fly_end"};
}

constexpr int kDustPuffs = 7;
constexpr double kDustTime = 1;

}

// The cart's progress bar. Its box has two looks: sparkling while closed, and a held opening clip
// after showEffect, which lasts until onReset.
CartBar::CartBar(Theme& owner) : ProgressBar(owner, barLook()) {}

void CartBar::onBuilt() {
    // Kept for onReset and showEffect, which use it without a check, so the bar must be built
    // before either runs.
    box_ = layout()->descendant("baoxiang");
    const Size size = box_->size();
    boxSparkle_ = addThemeParticles(theme, box_, "particle/loadingbar_box_bar",
                                    {.position = {size.width / 2, size.height / 2}, .name = "loadingbar_box_bar"});
}

void CartBar::onPlaced(bool moved) {
    // Dust belongs to a real move; placing the cart without one raises none.
    if (moved) showMoveAct();
}

void CartBar::showMoveAct() {
    const Ref<Node> cart = layout()->descendant("train");
    // Seven puffs in a row, 115 apart: the first at x 75, the third at 305, the last at 765.
    for (int puff : range(1, kDustPuffs))
        addThemeParticles(theme, cart, "particle/loadingBar",
                          {.position = {75 + 115.0 * (puff - 1), 68}, .z = 2, .name = "cart_dust"});
    cart->after(kDustTime, [cart] {
        // The puffs share one name, so they are found and removed one by one until none is left.
        // This also clears puffs of a later move that began within the same second.
        while (const Ref<Node> dust = cart->findChild("cart_dust"))
            dust->removeFromParent();
    });
}

void CartBar::onReset() {
    // Undoes showEffect: the sparkle returns and the held clip of the open box goes. Both are
    // checked because a reset may come when the box was never opened.
    if (boxSparkle_) boxSparkle_->setVisible(true);
    if (const Ref<Node> opened = box_->findChild("loadingbar_box_make")) opened->removeFromParent();
}

void CartBar::showEffect() {
    if (boxSparkle_) boxSparkle_->setVisible(false);
    // An earlier opening clip is held on its last frame and would stay underneath, so it goes
    // before a new one is added.
    if (const Ref<Node> opened = box_->findChild("loadingbar_box_make")) opened->removeFromParent();
    const Size size = box_->size();
    addThemeClip(theme, box_, "loadingbar_box_make",
                 {.position = {size.width / 2, size.height / 2}, .z = 10, .end = ClipEnd::Hold})
        ->setName("loadingbar_box_make");
    theme.playMusic("w_progressiveend");
}

void CartBar::backAni() {
    const Ref<Node> target = flyEnd();
    // Removed by name first, so that repeated calls don't pile up clips on the target.
    if (const Ref<Node> old = target->findChild("back_ani")) old->removeFromParent();
    const Size size = target->size();
    addThemeClip(theme, target, "loadingBar_back", {.position = {size.width / 2, size.height / 2}, .z = 10})
        ->setName("back_ani");
    // The target's own picture gives way to the clip for one second and is then shown again.
    target->setOpacity(0);
    target->after(1, [target] { target->setOpacity(255); });
    theme.playMusic("w_goldeffect");
}

// The map.

namespace {

// A station that stands out from the plain ones. A sign of 0 means that it has none, which marks
// the last station and selects the fireworks in showNodeEffect.
struct BigStation {
    int step;
    std::string_view light;
    /// Of its arrival effect, and of its sign, which stations past it show.
    std::string_view effect;
    int sign;
};

const List<BigStation> kBigStations = {
    {2, "lv", "1", 1}, {7, "lan", "2", 2}, {13, "zi", "3", 3}, {20, "huang", "4", 0}};
constexpr Vec2 kFireworksAt{900, 180};
constexpr double kSignAfter = 1;

const BigStation* bigStation(int step) {
    // A plain station is not in the list and gives null, which showNodeEffect takes as its cue for
    // the simple gold effect.
    for (const BigStation& big : kBigStations)
        if (big.step == step) return &big;
    return nullptr;
}

StepMapLook mapLook() {
    StepMapLook look;
    look.layout = "bonus_game/ditu";
    look.z = 20;
    look.slideSound = {};
    look.tapSound = "w_fstimes";
    look.restFrame = 30;
    // One span of frames per station, twenty in all, with the first starting at the rest frame,
    // 30. Spans run 20 frames, except the seventh and thirteenth, which run 30 and end on the very
    // frame where the next begins.
    look.walks = {{30, 50},   {55, 75},   {80, 100},  {105, 125}, {130, 150}, {155, 175}, {180, 210},
                  {210, 230}, {235, 255}, {260, 280}, {285, 305}, {310, 330}, {335, 365}, {365, 385},
                  {390, 410}, {415, 435}, {440, 460}, {465, 485}, {490, 510}, {515, 535}};
    look.walkSpeed = 0.5;
    // The step is counted and greeted as the map settles; the miner walks 1.2 s later, and the map closes 2.5 s after
    // that, or 6 s after it on the way to the last station but one.
    look.countAt = 3.5;
    look.arriveAt = 3.5;
    look.dressAt = 3.5;
    look.walkAt = 4.7;
    look.closeAt = 4.7 + 2.5;
    look.lastCloseAt = 4.7 + 6;
    look.longCloseFrom = 18;
    return look;
}

}

// The map the miner walks over. Its stations are nodes named by their number, and both the
// dressing and the effects find them through that name.
MinerMap::MinerMap(Theme& owner, CartBar& bar) : StepMap(owner, mapLook()), bar_(bar) {}

Ref<Node> MinerMap::station(int step) const {
    // Gives null when the panel has no node of that number, so callers that loop over steps check
    // the result.
    return panel()->findDescendant(std::to_string(step));
}

void MinerMap::onBuilt() {
    // The big stations light up in their colours, in the places of the layout's own.
    for (const BigStation& big : kBigStations) {
        const Ref<Node> node = station(big.step);
        // Position and parent are read before the node is taken out, since a removed node no
        // longer has a parent to put the new clip in.
        const Vec2 at = node->position();
        Node& parent = *node->parent();
        node->removeFromParent();
        // The looping clip takes over the number as its name below. Without that, station() would
        // no longer find the big stations, and they would be neither hidden nor given their
        // arrival effect.
        addThemeClip(theme, parent, "map_daji",
                     {.position = at, .z = 9, .scale = 1, .animation = big.light, .end = ClipEnd::Loop})
            ->setName(std::to_string(big.step));
    }
    const Size size = panel()->size();
    addThemeClip(theme, panel(), "map_deng",
                 {.position = {size.width / 2, size.height / 2}, .z = 8, .scale = 1, .end = ClipEnd::Loop});
    const Ref<Node> man = panel()->descendant("man");
    man->setZOrder(10);
    const Ref<Node> face = man->descendant("laotou");
    addThemeClip(theme, face, "laotou",
                 {.position = {face->size().width / 2, face->size().height / 2}, .scale = 1, .end = ClipEnd::Loop});
    for (std::string_view side : {"left", "right"})
        man->descendant(side)->setZOrder(10);
    panel()->descendant("m_caibao")->setVisible(false);
    bindToggle(panel()->descendant("touch_Area"));
}

void MinerMap::dressSteps(int reached) {
    // Stations already reached are hidden and those ahead are shown: with reached at 7, stations 1
    // to 7 vanish and 8 to 19 stay. The last station is left out of the loop and keeps its look.
    for (int step : range(1, kStations - 1))
        if (const Ref<Node> node = station(step)) node->setVisible(reached < step);
    // Strictly past: at step 7 the first sign shows but the second does not, because
    // showNodeEffect puts that one up itself on arrival.
    for (const BigStation& big : kBigStations)
        if (big.sign > 0) panel()->descendant(fmt::format("paizi{}", big.sign))->setVisible(reached > big.step);
}

void MinerMap::onAdvance() {
    // The box on the bar opens at the moment the map begins to advance.
    bar_.showEffect();
}

void MinerMap::onCounted(int step) {
    // Hides the stations up to the new step, as dressSteps does, but leaves the signs alone, so
    // that a new sign can appear with its own effect later.
    for (int each : range(1, kStations - 1))
        if (const Ref<Node> node = station(each)) node->setVisible(step < each);
    // The wait is 4.7 - 3.5 = 1.2 s, so the sound falls together with the start of the walk and
    // follows if either time is changed.
    layout()->after(look.walkAt - look.countAt, [this] { theme.playMusic("w_oldman_gogo"); });
}

void MinerMap::fireworks(int bursts, double every, const std::function<Vec2()>& place) {
    // Burst n starts at n times the interval, the first at once. The place is asked for inside the
    // timer, so each burst draws a fresh random spot.
    for (int burst = 0; burst < bursts; ++burst)
        panel()->after(every * burst, [this, place] {
            addThemeParticles(theme, panel(), "particle/map_yanhua", {.position = place(), .z = 20});
        });
}

void MinerMap::showNodeEffect(int step) {
    const Ref<Node> node = station(step);
    // A step outside 1 to 20, or one without a node, shows nothing.
    if (step < 1 || step > kStations || !node) return;
    // The node may already be hidden by onCounted; only its position and parent are used, so the
    // effect still lands in the right spot.
    const Vec2 at = node->position();
    Node& parent = *node->parent();
    if (const BigStation* big = bigStation(step)) {
        addThemeClip(theme, parent, "map_effect", {.position = at, .z = 11, .scale = 1, .animation = big->effect});
        theme.playMusic("w_winnerranch");
        if (big->sign == 0) {
            // Two waves: four bursts from 1 s to 1.6 s, then six from 1.8 s to 3.3 s. The first
            // stays within x 880 to 970 and y 228 to 276, the second spreads over x 801 to 1000
            // and y 230 to 450.
            panel()->after(1, [this] {
                fireworks(4, 0.2, [] {
                    return kFireworksAt + Vec2{10.0 * rng().between(1, 10) - 30, 16.0 * rng().between(3, 6)};
                });
                theme.playMusic("w_lastcave");
            });
            panel()->after(1.8, [this] {
                fireworks(6, 0.3, [] {
                    return kFireworksAt + Vec2{rng().between(1, 200) - 100.0, rng().between(50, 270) * 1.0};
                });
            });
            return;
        }
        addThemeClip(theme, parent, "map_paizi",
                     {.position = at + Vec2{-1, 5.7}, .z = 11, .scale = 1, .animation = std::to_string(big->sign)});
        // The lasting sign of the layout is turned on a second after the clip that brings it in
        // starts. The number is captured by value for use in the timer.
        panel()->after(kSignAfter, [this, sign = big->sign] {
            panel()->descendant(fmt::format("paizi{}", sign))->setVisible(true);
        });
        return;
    }
    addThemeClip(theme, parent, "map_jinkuai", {.position = at, .z = 11, .scale = 1});
    addThemeClip(theme, parent, "map_light", {.position = at, .z = 11, .scale = 1});
    addThemeParticles(theme, parent, "particle/map_jinkuai_par", {.position = at, .z = 12});
    theme.playMusic("w_maphighlight");
}

// The play.

namespace {

MapMachineLook playLook() {
    MapMachineLook look;
    look.walkAfter = 3;
    // The same step as longCloseFrom in mapLook; a change to one calls for a look at the other.
    look.longHoldStep = 18;
    look.flyAfter = 0;
    look.burstAfter = 1;
    look.barAfter = 1.6;
    look.landSound = {};
    look.landsInFreeSpins = false;
    look.pendingBonus = "bonus_game";
    look.backgrounds = {{"bg", "normal"}, {"frbg", "freespin"}, {"respin_bj", "respin"}};
    look.bonusMusic = {};
    return look;
}

}

VivaPlay::VivaPlay(ThemeVivaDezur& owner, CartBar& bar, MinerMap& map)
    // Keys past the coins are no cash: the wild multipliers among them.
    : MapMachine(owner, bar, map, CashTable({{.firstKey = 9, .worths = kWorths}}, CashTable::PastEnd::NoCash),
                 {.multiples = {.grand = 1000, .major = 100, .minor = 10, .mini = 5},
                  .font = "theme_frame/ziti1323.fnt",
                  .panelHeight = 68,
                  .fontSize = 31,
                  .fontScale = 0.55,
                  .drop = 8,
                  .lock = {.unlockSound = "w_playgrand", .tabletTipShift = {40, 45}}},
                 playLook()),
      slot_(owner) {}

void VivaPlay::makeDoors() {
    Node& layer = slot_.animateNode();
    for (int row : range(1, kRows)) {
        // Each door hangs beside the animation layer, one level above it, so it covers whatever is
        // animated in its cell. It starts with the clip that closeDoors also plays.
        const Ref<Clip> door = addThemeClip(slot_, layer.parent(), "kaimen",
                                            {.position = slot_.getCellPos({kDoorGameReel, row}),
                                             .z = layer.zOrder() + 1,
                                             .animation = "animation2",
                                             .end = ClipEnd::Hold});
        door->setName(fmt::format("door{}", row));
        // Lets the fades in playDoors reach the parts of the door and not just its root.
        door->setCascadeOpacity(true);
        // Registers the door with the base; playDoors reaches it through doors().
        addDoor(door);
    }
}

void VivaPlay::playDoors(std::string_view animation, bool open) {
    for (const Ref<Node>& node : doors())
        if (const Ref<Clip> door = node.as<Clip>()) {
            // The order counts: the pose is reset before the new animation, and below, a fade
            // still running is stopped before the opacity is set, or it would go on changing it.
            // The new fade lasts exactly as long as the animation.
            door->setToSetupPose();
            door->play(animation);
            // The doors fade away as they open, and back as they close.
            door->stopAllActions();
            door->setOpacity(open ? 255 : 0);
            door->run(open ? act::fadeOut(door->duration(animation)) : act::fadeIn(door->duration(animation)));
        }
}

void VivaPlay::closeDoors() {
    playDoors("animation2", false);
}

void VivaPlay::openDoors() {
    playDoors("animation1", true);
}

void VivaPlay::landCoin(CellPos pos) {
    // Depth falls with the row, 4 for row 1 down to 2 for row 3, so clips that overlap always
    // stack the same way.
    addThemeClip(slot_, slot_.animateNode(), "jackpot_notify",
                 {.position = slot_.getCellPos(pos), .z = 5 - pos.row, .animation = "animation2"});
}

void VivaPlay::flyCoin(CellPos pos) {
    slot_.addFlyJackpot(pos);
}

void VivaPlay::onFreeSpinsShown(bool doors) {
    // Free spins with doors do without this frame. Hiding it later needs no such test, since
    // hiding a hidden frame changes nothing.
    if (!doors) slot_.showFreeSpinFrame(true);
}

void VivaPlay::onFreeSpinsHidden() {
    slot_.showFreeSpinFrame(false);
}

// The machine.

ThemeVivaDezur::ThemeVivaDezur() : MapTheme({.fastFrameClip = "zoukuang", .fastFrameTime = kFastFrameTime}) {}

void ThemeVivaDezur::init() {
    isNewBonusGame = isElectricLink = hideAdsBox = true;
    featurelines = 75;
    up_pic = specials_pic = {"s"};
    big_pic = {"w"};
    // Half the scatters drawn for a random strip stay.
    specials_rate = {{"s", 50}};
    // Nine scatters are asked for and each reel may hold three, so three full reels are enough,
    // for example.
    specialItemConfig = {{"s", {.minCnt = 9, .colSet = {3, 3, 3, 3, 3}}}};
    scanRules.allScatters = true;
    cellSpriteScale = kCellScale;
    oneScatterAReelAtFirst = showsFastSpeed = true;
    bgm = {"bgm_respin", "s5", "s6", "s7", "s8"};
    theme_musics_add = {"w_oldman_gogo",
                        "w_goldeffect",
                        "w_respinfeature",
                        "classic_1",
                        "classic_2",
                        "classic_3",
                        "n1",
                        "n6",
                        "n7",
                        "w1",
                        "w_bonusclick",
                        "w_bonusnumberup",
                        "w_cashreset",
                        "w_changenum",
                        "w_classic_win_small",
                        "w_classic_win_top",
                        "w_collect",
                        "w_dooropen",
                        "w_fstimes",
                        "w_lastcave",
                        "w_lightlink",
                        "w_lightlinktrigger",
                        "w_lightninglink",
                        "w_maphighlight",
                        "w_playgrand",
                        "w_progressiveend",
                        "w_winner",
                        "w_winnerranch",
                        "s9"};
    specialPicFileList = spineTextures({"b_biaoti",
                                        "dan_saoguang",
                                        "egg_click",
                                        "fankui",
                                        "fly_j",
                                        "grand",
                                        "huo",
                                        "i_0",
                                        "i_1",
                                        "i_2",
                                        "i_3",
                                        "jackpot_collect",
                                        "jackpot_end",
                                        "jackpot_notify",
                                        "kaimen",
                                        "laotou",
                                        "loadingBar_back",
                                        "loadingbar_box_make",
                                        "map_daji",
                                        "map_deng",
                                        "map_effect",
                                        "map_jinkuai",
                                        "map_light",
                                        "map_paizi",
                                        "scatter",
                                        "scatter_notify",
                                        "shangsheng_zuiding",
                                        "symbol",
                                        "symbolK",
                                        "tanban_common_1",
                                        "wild",
                                        "Winner",
                                        "zoukuang"});
    ThemeModel7::init({.id = kThemeId,
                       .count = 9,
                       .lines = 25,
                       .grid = kGrid,
                       .frameOffset = {49, 36},
                       .specialKeys = {"w", "s", "j"},
                       .lineTable = lineTable(),
                       .paytablePages = 6});
    // Fits the effects to this machine's cells: 108 / 114 is about 0.95 across and 78.125 / 110
    // about 0.71 down, so they are squeezed more in height than in width.
    speedUpScaleX = notifyScaleX = kGrid.cellw / 114;
    speedUpScaleY = notifyScaleY = kGrid.cellh / 110;
    roundLightIndex = 7;
    reelStopDur = 0.04;
    openNewScatterEffect();
    play.normalFreeSpinConfig = {
        .gen_path = getPic("bonus_game/"),
        .csb_file = getPic("bonus_game/freespin"),
        .start = FreeSpinFrames{.in = {0, 85}, .inTime = 1.5, .out = {160, 165}, .outTime = 0.2},
        .more = FreeSpinFrames{.in = {0, 63}, .inTime = 1, .out = {160, 165}, .outTime = 0.2, .closeTime = 3},
        .collect = FreeSpinFrames{.in = {0, 112}, .inTime = 1.8, .out = {160, 165}, .outTime = 0.2}};
    // The set for the free spins with doors. Unlike the normal set it has no frames for a page of
    // additional spins.
    play.specialFreeSpinConfig = {
        .gen_path = getPic("bonus_game/"),
        .csb_file = getPic("bonus_game/openthedoor"),
        .start = FreeSpinFrames{.in = {0, 85}, .inTime = 1.5, .out = {160, 165}, .outTime = 0.2},
        .collect = FreeSpinFrames{.in = {0, 115}, .inTime = 1.9, .out = {160, 165}, .outTime = 0.2}};
    // The normal set is the starting choice.
    freeSpinConfig = play.normalFreeSpinConfig;
    play.topBar.lock.minBet = grandBetNow();
    // The meters keep still until the server's first pools.
    play.topBar.pools.waitsForPool = true;
}

void ThemeVivaDezur::setControl(ThemeControl& control) {
    ThemeModel7::setControl(control);
    initFrameNodeSelf();
}

void ThemeVivaDezur::initFrameNodeSelf() {
    // Whatever hangs on spinLayer moves down with it. The top bar is added to the theme itself
    // further below and keeps its place.
    quor::fixPos(*spinLayer, {0, -kBoardDrop});
    addScreenLayout(*this, spinLayer, "theme_frame/floor", -1);
    const Ref<Layout> frame = addScreenLayout(*this, spinLayer, "theme_frame/MainScene", SpinLayer::kEffectsZ - 1);
    if (const Ref<Node> hidden = frame->findDescendant("ProjectNode_1")) hidden->setVisible(false);
    // Must come before the lines that follow: showFreeSpinFrame does nothing without a frame node,
    // and the counters look for their nodes in the top bar.
    play.buildFrame(frame, addScreenLayout(*this, *this, "theme_frame/topBar", kTopBarZ));
    showFreeSpinFrame(false);
    play.freeSpinCounter.attach(play.topBar.node->descendant("Node_freespin"), "major_Copy", "cj_s");
    play.respinCounter.attach(play.topBar.node->descendant("Node_respin"), "major_Copy_Copy", "cj_s_Copy");

    // The bar is built first because its layout, fetched below, holds two of the controls that
    // open and close the map.
    loadingBar.build(*this);
    map.build(*this);
    const Ref<Layout> bar = loadingBar.layout();
    for (std::string_view toggle : {"clickArea_map", "btn_map"})
        map.bindToggle(bar->descendant(toggle));
}

void ThemeVivaDezur::showFreeSpinFrame(bool shown) {
    // Nothing to switch until the frame has been built.
    if (!play.frameNode) return;
    play.frameNode->descendant("tf_tsk")->setVisible(shown);
    // This second node stays hidden whichever way the frame is switched.
    play.frameNode->descendant("tf_tsk2")->setVisible(false);
}

SymbolList ThemeVivaDezur::reelStrip(int reel, bool free, bool door) const {
    // The door game takes precedence: when door is set, free makes no difference.
    return door ? doorStrip(reel) : mainStrip(reel, free);
}

// Cells.

Owned<ReelCell> ThemeVivaDezur::makeCell() {
    // updateCellSprite casts every cell to this type without a check, so this must go on making
    // VivaCells.
    return create<VivaCell>(*this);
}

void ThemeVivaDezur::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    auto& tags = static_cast<VivaCell&>(cell);
    // Cells are dressed again and again with new symbols, so tags from the last one go first.
    tags.hideTags();
    // A coin that rolls by shows a made-up amount of the smaller ones.
    const std::optional<CashWorth> worth =
        key == "j" ? CashWorth(rng().pick(kRollingMultiples)) : play.cashValues.find(key);
    if (worth) {
        tags.face->show(*worth);
        // All coins share one picture and differ in the face laid over it, so the key is swapped
        // once the amount has been read from it.
        key = "j";
    }
    // In ordinary free spins every cell of the fifth reel carries the tag, whatever its symbol.
    if (slot.free && slot.col == kJackpotWildReel && !inDoorFreeSpins()) tags.wildPic->setVisible(true);
    if (inDoorFreeSpins() && slot.col == kDoorGameReel)
        if (const std::optional<int> multiple = parseWildKey(key)) {
            // A key of 33 on the door reel shows as a wild labelled "X5".
            tags.showWildLabel(*multiple);
            key = "w";
        }
    // The base gets the rewritten key, "j" or "w", and so must come after the swaps above.
    ThemeModel7::updateCellSprite(cell, key, slot);
    dimOutsideCash(cell, key);
}

// Spins.

// The last two reels are waited for only behind reels full of scatters: one for the fourth, two for the fifth.
bool ThemeVivaDezur::checkSpeedUp(int reel) const {
    return ThemeModel7::checkSpeedUp(reel) && play.allowsLateSpeedUp(reel);
}

void ThemeVivaDezur::addFlyJackpot(CellPos pos) {
    // The cell's place is known in spinLayer, which is shifted, while the coin is a child of the
    // theme, so the point goes through world coordinates. The target's centre is converted
    // likewise.
    const Vec2 from = toLocal(spinLayer->toWorld(getCellPos(pos)));
    const Ref<Node> target = loadingBar.flyEnd();
    const Size size = target->size();
    const Vec2 to = toLocal(target->toWorld({size.width / 2, size.height / 2}));
    const Ref<Clip> coin =
        addThemeClip(*this, *this, "fly_j", {.position = from, .z = 15 - pos.row, .end = ClipEnd::Hold});
    // The clip holds its last frame, so the sequence itself has to remove it on landing.
    coin->run(act::sequence(act::delay(kCoinFlightAfter), act::moveTo(kCoinFlight, to), act::removeSelf()));
    after(kCoinFlightAfter, [this, from, to] {
        // The trail starts with the same delay and has the same ends and flight time, which keeps
        // it on the coin.
        flyParticle(*this, {.file = getPic("particle/fly_par.plist"), .from = from, .to = to, .time = kCoinFlight});
    });
}

// Wins.

ItemAnimation ThemeVivaDezur::getItemAnimate(Symbol key, CellPos pos, const WinShow&) {
    // Handles just the number keys up to 8. firstPlay keeps a second looping clip from being laid
    // over the first when the same cell wins on several lines.
    if (!key.isNumber() || key.number() > 8 || !play.firstPlay(pos)) return {};
    const int kind = key.number();
    // The first four have skeletons of their own.
    const std::string skeleton = kind <= 3 ? fmt::format("i_{}", kind) : "symbol";
    // Key 2 plays "animation" of skeleton "i_2"; key 5 plays the animation named "5" of the shared
    // skeleton "symbol".
    const std::string animation = kind <= 3 ? "animation" : key.text();
    addThemeClip(*this, animateNode(), skeleton,
                 {.position = getCellPos(pos), .animation = animation, .end = ClipEnd::Loop});
    // The still picture is hidden so that it doesn't show behind the moving one.
    hideTheItem(pos);
    return {};
}

void ThemeVivaDezur::runWildAction(CellPos pos, const WinShow& show) {
    if (show.stage == WinStage::Skip) return;
    hideTheItem(pos);
    // Loops for as long as the win stays on show; at other stages it plays once and removes
    // itself.
    addThemeClip(*this, animateNode(), "wild",
                 {.position = getCellPos(pos),
                  .z = 5 - pos.row,
                  .end = show.stage == WinStage::Forever ? ClipEnd::Loop : ClipEnd::Remove});
}

std::optional<double> ThemeVivaDezur::animateItem(Symbol kind, CellPos pos, bool playing) {
    if (kind != "s") return ThemeModel7::animateItem(kind, pos, playing);
    // Scatters celebrate by whole reels: one on a reel that isn't full answers 0, which adds no
    // waiting time.
    if (!playing || !play.reelFullOfScatters(pos.col)) return 0;
    hideTheItem(pos);
    addThemeClip(*this, animateNode(), "scatter",
                 {.position = getCellPos(pos), .z = 5 - pos.row, .end = ClipEnd::Hold});
    return kScatterCelebration;
}

HideSelf ThemeVivaDezur::playTheItemNotifyEffect(Symbol, CellPos pos, ItemState) {
    // The cell is hidden here by hand, and the held clip stands in for it.
    hideTheItem(pos);
    addThemeClip(*this, animateNode(), "scatter_notify",
                 {.position = getCellPos(pos), .z = 5 - pos.row, .end = ClipEnd::Hold});
    return {};
}

// Free spins.

// The pages stand on the machine, under its header and footer.
Ref<BaseFreespinDialog> ThemeVivaDezur::showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) {
    // The screen comes as a const reference, so the formatter is set on a copy. Only the collect
    // page gets it, and one that the caller has set is kept.
    FreeSpinScreen shown = screen;
    // Amounts above ten billion are shortened.
    if (kind == FreeSpinKind::Collect && !shown.parseCoins)
        shown.parseCoins = call([](Coins coins) { return amountText(coins, kCollectFullUpTo); });
    Ref<BaseFreespinDialog> dialog = ThemeModel7::showFreeSpinDialog(shown, kind);
    // Without a dialog there is nothing to add or decorate, and the empty reference goes back to
    // the caller.
    if (!dialog) return dialog;
    addChild(dialog, kFreeSpinDialogZ);
    dialog->after(kDialogDustAfter, [this, dialog] {
        addThemeParticles(*this, dialog, "particle/particle_tanban_yanchen_1", {.position = kDialogDustAt});
    });
    return dialog;
}

}
