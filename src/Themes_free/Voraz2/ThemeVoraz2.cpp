/*
 * Runs a five-reel candy machine with cash symbols, a progress bar, a step map and a door game on
 * reel 3. ThemeVoraz2 sets up the rules and scene, draws cells and plays wins; VorazPlay handles
 * doors and landed coins, CandyBar the progress icon and its effects, CandyMap the walk over
 * twenty steps. A collected candy flies from its cell to the end of the bar, and the map passes
 * its current step back to the bar, so both show the same progress. The bar has to be built before
 * the map.
 */
#include "Themes_free/Voraz2/ThemeVoraz2.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeRegistry.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Dialog/BaseFreeSpinDialog.h"
#include "UI/Slot/FooterClassic.h"
#include "Utils/Nodes.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "engine/Label.h"
#include "engine/layout/Clip.h"
#include "engine/particles/Particles.h"

namespace casino::voraz2 {

namespace {

using enum JackpotTier;

constexpr int kReels = 5, kRows = 3;
constexpr Grid kGrid{.col = kReels, .row = kRows, .cellw = 108.5, .cellh = 78.125};
// Shared by the cells and by the clips that replace or cover them, so that a symbol keeps its size
// when its animation takes over.
constexpr double kCellScale = 0.3125;
constexpr double kBoardDrop = 39.5;
constexpr int kTopBarZ = 1;
constexpr int kDoorGameReel = 3, kJackpotWildReel = 5;
constexpr int kCastle = 20;

// Used three times in addFlyJackpot: as the wait before the flight, as the flight itself and as
// the travel time of the particles.
constexpr double kCandyFlight = 1.0 / 3;
constexpr double kBurstSpeed = 0.8, kTitleSpeed = 1.5;
constexpr double kScatterCelebration = 2.9;
constexpr double kFastFrameTime = 1.15;
constexpr int kFreeSpinDialogZ = 100;
constexpr Coins kCollectFullUpTo = 10'000'000'000;
constexpr double kCollectGlitterAfter = 0.9;

constexpr Vec2 kChestAt{689.375, 356.25};
constexpr double kTabletChestRise = 75;

// Cash keys start at 9 and follow this order, so key 9 is worth 1, key 14 is worth 10 and key 18
// is worth 100, with the three jackpots on keys 19 to 21. Inserting an entry shifts the key of
// every later one.
const List<CashWorth> kWorths = {1, 2, 3, 4, 5, 10, 15, 20, 50, 100, Mini, Minor, Major};
/// What a candy that rolls by shows: one of the first eight amounts.
const List<int> kRollingMultiples = {1, 2, 3, 4, 5, 10, 15, 20};
// Wild multipliers take keys 31 to 43, one for each entry of the list below, clear of the cash
// keys that end at 21.
constexpr int kFirstWildMultiplier = 31;
const List<int> kWildMultiples = {2, 3, 5, 8, 10, 15, 20, 25, 30, 40, 50, 75, 100};

PayLines lineTable() {
    return {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2},
            {1, 0, 0, 0, 1}, {1, 2, 2, 2, 1}, {0, 0, 1, 2, 2}, {2, 2, 1, 0, 0}, {1, 2, 1, 0, 1},
            {1, 0, 1, 2, 1}, {0, 1, 1, 1, 0}, {2, 1, 1, 1, 2}, {0, 1, 0, 1, 0}, {2, 1, 2, 1, 2},
            {1, 1, 0, 1, 1}, {1, 1, 2, 1, 1}, {0, 0, 2, 0, 0}, {2, 2, 0, 2, 2}, {0, 2, 2, 2, 0},
            {2, 0, 0, 0, 2}, {1, 2, 0, 2, 1}, {1, 0, 2, 0, 1}, {0, 2, 0, 2, 0}, {2, 0, 2, 0, 2}};
}

/// Strips drawn once from a fixed seed, so that every device rolls the same reels: plain symbols in runs of up to
/// ten, wilds in runs of six to eight, scatters in runs of eight, and single coins.
SymbolList strip(int reel, bool free, bool door) {
    // The weights keep the seeds apart: the two flags add 0, 5, 11 or 16, which is less than the
    // 17 between neighbouring reels, so no two combinations of reel and mode share a seed.
    unsigned state = 40077u * 131u + static_cast<unsigned>(reel) * 17u + (free ? 5u : 0u) + (door ? 11u : 0u);
    const auto draw = [&state](int below) {
        // Unsigned arithmetic wraps on overflow, which the generator relies on. The result comes
        // from the upper bits because the low bits of such a generator repeat after short periods.
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<unsigned>(below));
    };
    SymbolList out;
    // In the door game this reel holds nothing but wilds; their multipliers come from the keys
    // handed to updateCellSprite, not from the strip.
    if (door && reel == kDoorGameReel) return {"w", "w", "w", "w"};
    // The length is a minimum, since a run is never cut short: at 399 symbols a run of ten still
    // goes in whole and gives 409.
    while (out.size() < (door ? 200 : 400)) {
        // Of twenty equally likely values, thirteen start a run of plain symbols, two wilds, one
        // scatters and four a single coin. A door strip draws nothing here and holds plain symbols
        // only. Adding, dropping or reordering a draw changes everything that follows on the
        // strip.
        const int kind = door ? 0 : draw(20);
        if (kind < 13) {
            const Symbol plain = 1 + draw(8);
            for (int run = 1 + draw(door ? 3 : 10); run > 0; --run)
                out.push(plain);
        } else if (kind < 15) {
            for (int run = 6 + draw(3); run > 0; --run)
                out.push("w");
        } else if (kind < 16) {
            for (int run = 8; run > 0; --run)
                out.push("s");
        } else {
            // Gives keys 9 to 20, which all lie in the cash range, so each coin rolls by with a
            // fixed worth.
            out.push(9 + draw(12));
        }
    }
    return out;
}

/// "X" and the multiplier of a wild-multiplier key; absent for any other key.
std::optional<int> parseWildKey(Symbol key) {
    // Letter keys such as "w" and "j" have no number, so they must be turned away before the
    // arithmetic.
    if (!key.isNumber()) return std::nullopt;
    // The list counts from 1: key 31 gives index 1 and multiplier 2, key 36 gives index 6 and 15,
    // and key 43 gives index 13 and 100. Cash keys fall below 1 and are refused.
    const int index = key.number() - kFirstWildMultiplier + 1;
    if (index < 1 || index > kWildMultiples.size()) return std::nullopt;
    return kWildMultiples[index];
}

/// The wild tags that a cell can carry besides its cash face.
class VorazCell final : public ReelCell {
public:
    // Every tag is created once and hidden, and updateCellSprite then only switches visibility.
    // The amount and the multiplier lie at 10, one above the wild pictures, so that text is not
    // covered.
    explicit VorazCell(Theme& theme) {
        face = add<CashFace>({.z = 10}, theme, kCashStyle);
        wildPic = add<Sprite>({.scale = kCellScale, .z = 9}, theme.getPic("i_j.png"));
        wildLabel = add<Sprite>({.position = {0, -24}, .scale = kCellScale, .z = 9}, theme.getPic("i_jw.png"));
        wildPic3 = add<Sprite>({.scale = kCellScale, .z = 9}, theme.getPic("i_xw.png"));
        multiple = add<Label>({.position = {0, 21.25}, .scale = 0.29, .z = 10}, "", Font{theme.getPic("qiaokeli.fnt")});
        hideTags();
    }

    void hideTags() {
        face->hide();
        for (const Ref<Node>& tag :
             {wildPic.as<Node>(), wildLabel.as<Node>(), wildPic3.as<Node>(), multiple.as<Node>()})
            tag->setVisible(false);
    }

    Ref<CashFace> face;
    Ref<Sprite> wildPic, wildLabel, wildPic3;
    Ref<Label> multiple;
};

const RegisterTheme<ThemeVoraz2> registered{kThemeId};

}

// The bar.

CandyBar::CandyBar(Theme& owner) : ProgressBar(owner, {}) {}

// Looks up icon_, which setIconByStep uses without a check, so no step can be shown before the bar
// is built. The end piece is mirrored through its negative horizontal scale.
void CandyBar::onBuilt() {
    const Ref<Node> end = layout()->descendant("q_jin4");
    end.as<Sprite>()->setPicture(theme.getPic("theme_frame/q_jin4.png"));
    end->setPosition({look.fullX, 36});
    end->setScale(-1, 1.05);
    icon_ = layout()->descendant("q_kuai");
    if (const Ref<Node> target = flyEnd()) target->setZOrder(10);
}

// Keeps the step for later redraws by onPlaced and onReset, then swaps the icon clip. The layout's
// own icon stays hidden and serves as the anchor for position and depth.
void CandyBar::setIconByStep(int mapStep) {
    step = mapStep;
    if (const Ref<Node> old = icon_->parent()->findChild("tangguochixu")) old->removeFromParent();
    icon_->setVisible(false);
    // The colour changes right after each house of the map: steps up to 2 are "zi", 3 to 7
    // "huang", 8 to 13 "hong", and from 14 on "lv". Step 7, the second house, is therefore still
    // "huang".
    const char* colour = mapStep < 3 ? "zi" : mapStep < 8 ? "huang" : mapStep < 14 ? "hong" : "lv";
    const Ref<Clip> candy = addThemeClip(theme, icon_->parent(), "tangguochixu",
                                         {.position = icon_->position() - Vec2{0, 3},
                                          .z = icon_->zOrder(),
                                          .scale = 1,
                                          .animation = colour,
                                          .end = ClipEnd::Hold});
    // The name is what lets the next call find this clip and remove it; without it the icons would
    // pile up.
    candy->setName("tangguochixu");
    candy->run(act::forever(act::delay(12), theme.call(
                                                [candy, colour] {
                                                    // The clip holds its last frame after playing, so
                                                    // the pose is reset before each replay, twelve
                                                    // seconds apart.
                                                    candy->setToSetupPose();
                                                    candy->play(colour);
                                                },
                                                candy)));
}

void CandyBar::onPlaced(bool moved) {
    // A bar that has not moved only gets its icon redrawn at the stored step; one that has moved
    // plays its feedback clip over the map button's background.
    if (!moved) return setIconByStep(step);
    if (const Ref<Node> bg = layout()->descendant("map")->findDescendant("bg"))
        addThemeClip(theme, bg->parent(), "jindutiaofankui", {.position = bg->position(), .z = 10, .scale = 1});
}

void CandyBar::onReset() {
    if (const Ref<Node> box = layout()->findDescendant("baoxiang"))
        if (const Ref<Node> sparkle = box->findChild("loadingbar_box_bar")) sparkle->setVisible(true);
    setIconByStep(step);
}

// Plays the burst where a flying candy arrives. Candies can land in quick succession, so what is
// left of the previous burst is found by name and removed first.
void CandyBar::backAni() {
    const Ref<Node> target = flyEnd();
    for (const char* old : {"back_ani", "tangguobaozha_LZ"})
        if (const Ref<Node> last = target->findChild(old)) last->removeFromParent();
    const Size size = target->size();
    const Ref<Clip> burst =
        addThemeClip(theme, target, "shouji_fankui", {.position = {size.width / 2, size.height / 2}, .scale = 1});
    burst->setName("back_ani");
    burst->setTimeScale(kBurstSpeed);
    addThemeParticles(theme, target, "particle/tangguobaozha_LZ",
                      {.position = {size.width / 2, size.height / 2}, .name = "tangguobaozha_LZ"});
    // The target itself is blanked for the first 0.4 seconds of the burst and then returns at full
    // opacity.
    target->setOpacity(0);
    target->after(0.4, [target] { target->setOpacity(255); });
}

void CandyBar::showEffect() {
    addThemeClip(theme, layout(), "jindutiaoshengxiao", {.position = {572, 567}, .z = 5, .scale = 1});
    // The bar knows its owner only as a Theme, hence the cast. The sparkle is created after the
    // bar is built, so it may still be null.
    if (auto* machine = dynamic_cast<ThemeVoraz2*>(&theme); machine && machine->chestSparkle)
        machine->chestSparkle->setVisible(false);
    theme.playMusic("w_progressiveend");
}

// The map.

namespace {

enum class StepKind { Road, House, Castle };

// One stop on the map: the layout node that shows it, the kind that selects its effect, and the
// number of the animation within that effect's clip. The castle has a single animation and leaves
// its index unused.
struct MapStep {
    std::string_view node;
    StepKind kind;
    int index = 0;
};

// Counted from 1, so that a step number is its own index and entry 20 is the castle. The order is
// the order of the walk; the colour limits in CandyBar::setIconByStep and the turning points in
// CandyMap::face depend on it.
const List<MapStep> kSteps = {
    {"dt_lu_zise", StepKind::Road, 1},   {"fangzi04", StepKind::House, 1},    {"dt_lu_huang1", StepKind::Road, 2},
    {"dt_lu_huang2", StepKind::Road, 3}, {"dt_lu_huang3", StepKind::Road, 4}, {"dt_lu_huang4", StepKind::Road, 5},
    {"fangzi03", StepKind::House, 2},    {"dt_lu_hong1", StepKind::Road, 6},  {"dt_lu_hong2", StepKind::Road, 7},
    {"dt_lu_hong3", StepKind::Road, 8},  {"dt_lu_hong4", StepKind::Road, 9},  {"dt_lu_hong5", StepKind::Road, 10},
    {"fangzi02", StepKind::House, 3},    {"dt_lu_lv1", StepKind::Road, 11},   {"dt_lu_lv2", StepKind::Road, 12},
    {"dt_lu_lv3", StepKind::Road, 13},   {"dt_lu_lv4", StepKind::Road, 14},   {"dt_lu_lv5", StepKind::Road, 15},
    {"dt_lu_lv6", StepKind::Road, 16},   {"fangzi01", StepKind::Castle, 0}};

constexpr Color kAhead = Color::grey(150);

StepMapLook mapLook() {
    StepMapLook look;
    look.walks = evenWalks(kCastle, 25, 20);
    return look;
}

}

CandyMap::CandyMap(Theme& owner, CandyBar& bar) : StepMap(owner, mapLook()), bar_(bar) {}

// Valid for steps 1 to 20 only; step 0, the state before the first stop, has no node, so callers
// check for it.
Ref<Node> CandyMap::stepNode(int step) const {
    return panel()->descendant(kSteps[step].node);
}

void CandyMap::onBuilt() {
    const Ref<Node> holder = panel()->descendant("xiaogongju");
    // The holder's own picture is made invisible, and with cascading off that opacity does not
    // reach the figure added to it below.
    holder->setCascadeOpacity(false);
    holder->setOpacity(0);
    holder->setZOrder(10);
    const Ref<Node> castle = stepNode(kCastle);
    castle->setZOrder(2);
    addThemeClip(theme, castle->parent(), "chengbao_glow",
                 {.position = castle->position() - Vec2{0, 16}, .z = 2, .scale = 1, .end = ClipEnd::Loop});
    // Hides a still picture of the layout and puts a looping clip in its place, under the same
    // parent and at the same depth, and returns the clip for further settings.
    const auto replace = [this](std::string_view name, std::string_view clip, Vec2 shift) {
        const Ref<Node> node = panel()->descendant(name);
        node->setVisible(false);
        return addThemeClip(
            theme, node->parent(), clip,
            {.position = node->position() + shift, .z = node->zOrder(), .scale = 1, .end = ClipEnd::Loop});
    };
    replace("biaotipai", "jiantou", {});
    replace("dt_zi", "wenzi", {})->setTimeScale(kTitleSpeed);
    replace("yizi", "bandeng", {0, 79});
    const Size size = holder->size();
    princess_ = addThemeClip(theme, holder, "huanghou",
                             {.position = {size.width / 2, size.height / 2},
                              .z = 10,
                              .scale = 2,
                              .animation = "daiji",
                              .end = ClipEnd::Loop});
}

// Redraws the whole path for a given progress: with 7 reached, steps 1 to 7 are white and 8 to 19
// grey. The castle is left out and keeps its own colour throughout. The figure and the bar's icon
// follow the same step.
void CandyMap::dressSteps(int reached) {
    for (int step : range(1, kCastle - 1)) {
        const Ref<Node> node = stepNode(step);
        node->setCascadeColor(true);
        node->setColor(step > reached ? kAhead : Color::white());
    }
    face(reached);
    bar_.setIconByStep(reached);
}

void CandyMap::face(int step) {
    // Mirrors the figure for steps 5 to 12 through the sign of the scale. The size must stay at 2,
    // the scale it was created with in onBuilt.
    if (princess_) princess_->setScaleX(step >= 5 && step <= 12 ? -2 : 2);
}

void CandyMap::onAdvance() {
    bar_.showEffect();
}

void CandyMap::onCounted(int) {
    // The pose is reset so that nothing of the idle loop lingers; the move plays once, and a
    // second later the loop resumes.
    princess_->setToSetupPose();
    princess_->play("qianjin");
    princess_->after(1, [this] { princess_->play("daiji", true); });
}

// Turns the figure first, even for a step without an effect. The range check then protects the
// lookup in kSteps, which has no entry for step 0.
void CandyMap::showNodeEffect(int step) {
    face(step);
    if (step < 1 || step > kCastle) return;
    const MapStep& info = kSteps[step];
    const Ref<Node> node = stepNode(step);
    switch (info.kind) {
    case StepKind::Road:
        // The clip is a child of the road piece, so it is centred in that piece's own coordinates;
        // houses and the castle get theirs as a sibling, placed at the node's position.
        addThemeClip(theme, node, "diban",
                     {.position = {node->size().width / 2, node->size().height / 2},
                      .scale = 1,
                      .animation = std::to_string(info.index)});
        theme.playMusic("w_maphighlight");
        break;
    case StepKind::House:
        addThemeClip(theme, node->parent(), "dianliang",
                     {.position = node->position(), .scale = 1, .animation = std::to_string(info.index)});
        // The still house would show through its clip, so it is hidden for half a second and then
        // comes back.
        node->setVisible(false);
        node->after(0.5, [node] { node->setVisible(true); });
        theme.playMusic("w_candyhouse");
        break;
    case StepKind::Castle:
        addThemeClip(theme, node->parent(), "chengbao_shengxiao", {.position = node->position(), .z = 2, .scale = 1});
        node->setVisible(false);
        // Matches the longer castle clip: the still picture stays away for 2.9 seconds, against
        // half a second for a house.
        node->after(2.9, [node] { node->setVisible(true); });
        theme.stopMusic("s4");
        theme.playMusic("w_winnerranch");
        break;
    }
}

void CandyMap::onDressed(int step) {
    // Clears the grey that dressSteps gave this stop. Step 0 has no node, and the castle was never
    // greyed.
    if (step >= 1 && step < kCastle) stepNode(step)->setColor(Color::white());
    bar_.setIconByStep(step);
}

// The machine.

VorazPlay::VorazPlay(ThemeVoraz2& owner, CandyBar& bar, CandyMap& map)
    // The wild multipliers lie past the cash keys and are no cash.
    : MapMachine(owner, bar, map, CashTable({{.firstKey = 9, .worths = kWorths}}, CashTable::PastEnd::NoCash),
                 {.multiples = {.grand = 1000, .major = 100, .minor = 10, .mini = 5},
                  .font = "roll_sprites/roll.fnt",
                  .panelHeight = 52,
                  .fontSize = 31,
                  .fontScale = 0.55,
                  .drop = 9,
                  .lock = {.lockedTint = Color::grey(125), .unlockSound = "w_playgrand", .tabletTipShift = {40, 45}}},
                 {}),
      slot_(owner) {}

// The chest and its sparkle are children of the machine, not of the bar's layout, so they do not
// follow the bar and are switched here. Both are made in initFrameNodeSelf.
void VorazPlay::onBarShown(bool shown) {
    slot_.chest->setVisible(shown);
    slot_.chestSparkle->setVisible(shown);
}

// Places a door clip on the middle row of reel 3, one level above the symbol animations, and hands
// it to the base class. The clip holds its last frame, so a door stays as it ended until it is
// removed; the name is how closeDoors and openDoors find each other's clip.
void VorazPlay::addDoor(std::string_view clip, std::string_view name) {
    Node& layer = slot_.animateNode();
    const Ref<Clip> door =
        addThemeClip(slot_, layer.parent(), clip,
                     {.position = slot_.getCellPos({kDoorGameReel, 2}), .z = layer.zOrder() + 1, .end = ClipEnd::Hold});
    door->setName(name);
    MapMachine::addDoor(door);
}

void VorazPlay::makeDoors() {
    addDoor("kaimen", "door");
}

// Removes the clip left by openDoors before adding the closing one, and openDoors does the
// reverse, so that alternating calls do not stack open and closed doors.
void VorazPlay::closeDoors() {
    if (const Ref<Node> opened = slot_.animateNode().parent()->findChild("kaimen")) opened->removeFromParent();
    addDoor("qiaokeli_heshang", "heshang");
}

void VorazPlay::openDoors() {
    if (const Ref<Node> closing = slot_.animateNode().parent()->findChild("heshang")) closing->removeFromParent();
    addDoor("kaimen", "kaimen");
}

void VorazPlay::landCoin(CellPos pos) {
    // Rows are three levels apart: the coin in row 1 lies at 27, in row 2 at 24 and in row 3 at
    // 21. That leaves room for the wild tag one level above its own coin, yet below the coin of
    // the row above.
    const Ref<Clip> notify = addThemeClip(
        slot_, slot_.animateNode(), "jackpot_notify",
        {.position = slot_.getCellPos(pos), .z = 30 - 3 * pos.row, .animation = "wuzi", .end = ClipEnd::Hold});
    notify->setScale(0.64, kArtScale);
    notify->setTimeScale(0.8);
    // The coin clip covers the tag that the cell itself carries on this reel in free spins, so a
    // copy is laid over the clip at the same offset of 24 below the centre.
    if (slot_.inFreeSpins() && pos.col == kJackpotWildReel)
        slot_.animateNode().add<Sprite>(
            {.position = slot_.getCellPos(pos) - Vec2{0, 24}, .scale = kCellScale, .z = 31 - 3 * pos.row},
            slot_.getPic("i_jw.png"));
}

void VorazPlay::flyCoin(CellPos pos) {
    slot_.addFlyJackpot(pos);
}

ThemeVoraz2::ThemeVoraz2() : MapTheme({.fastFrameClip = "scatter_biankuang", .fastFrameTime = kFastFrameTime}) {}

void ThemeVoraz2::init() {
    isNewBonusGame = isElectricLink = hideAdsBox = true;
    featurelines = 75;
    up_pic = specials_pic = {"s"};
    big_pic = {"w"};
    // Nine scatters are three reels filled from top to bottom, in line with the full-reel test in
    // animateItem.
    specialItemConfig = {{"s", {.minCnt = 9, .colSet = {3, 3, 3, 3, 3}}}};
    cellSpriteScale = kCellScale;
    oneScatterAReelAtFirst = showsFastSpeed = true;
    bgm = {"bgm_respin", "s6", "s7", "s8"};
    theme_musics_add = {"s0",
                        "s1",
                        "s2",
                        "s3",
                        "s4",
                        "s5",
                        "s6",
                        "s7",
                        "t1_s",
                        "t1_w",
                        "classic_1",
                        "classic_2",
                        "classic_3",
                        "n1",
                        "n6",
                        "n7",
                        "w1",
                        "w_bonusclick",
                        "w_cashreset",
                        "w_changenum",
                        "w_classic_win_small",
                        "w_classic_win_top",
                        "w_candyhouse",
                        "w_jp",
                        "w_collect",
                        "w_dooropen",
                        "w_fstimes",
                        "w_lightlink",
                        "w_lightlinktrigger",
                        "w_lightninglink",
                        "w_maphighlight",
                        "w_playgrand",
                        "w_progressiveend",
                        "w_winner",
                        "w_winnerranch",
                        "w_cashrespin"};
    for (int level = 1; level <= 7; ++level)
        theme_musics_add.push_back(fmt::format("w_bonusnumberup{}", level));
    ThemeModel7::init({.id = kThemeId,
                       .count = 9,
                       .lines = 25,
                       .grid = kGrid,
                       .frameOffset = {49, 36},
                       .specialKeys = {"w", "s", "j"},
                       .lineTable = lineTable(),
                       .paytablePages = 6});
    // Derived from the cell size, giving about 0.95 across and 0.71 down, so the effects follow if
    // kGrid changes.
    speedUpScaleX = notifyScaleX = kGrid.cellw / 114;
    speedUpScaleY = notifyScaleY = kGrid.cellh / 110;
    roundLightIndex = 7;
    reelStopDur = 0.04;
    openNewScatterEffect();
    play.normalFreeSpinConfig = {
        .gen_path = getPic("bonus_game/"),
        .csb_file = getPic("bonus_game/freespin"),
        .start = FreeSpinFrames{.in = {0, 112}, .inTime = 1.8, .out = {160, 165}, .outTime = 0.2},
        .more = FreeSpinFrames{.in = {0, 66}, .inTime = 1, .out = {160, 165}, .outTime = 0.2, .closeTime = 3},
        .collect = FreeSpinFrames{.in = {0, 112}, .inTime = 1.8, .out = {160, 165}, .outTime = 0.2}};
    // Unlike the normal set, this one has no page for additional spins.
    play.specialFreeSpinConfig = {
        .gen_path = getPic("bonus_game/"),
        .csb_file = getPic("bonus_game/bonusgame"),
        .start = FreeSpinFrames{.in = {0, 126}, .inTime = 1.8, .out = {160, 165}, .outTime = 0.2},
        .collect = FreeSpinFrames{.in = {0, 91}, .inTime = 1.5, .out = {160, 165}, .outTime = 0.2}};
    // The machine starts out with the normal pages; the special set is only stored in play at this
    // point.
    freeSpinConfig = play.normalFreeSpinConfig;
    play.topBar.lock.minBet = grandBetNow(firstGrandBets());
}

void ThemeVoraz2::setControl(ThemeControl& control) {
    ThemeModel7::setControl(control);
    initFrameNodeSelf();
}

// Builds the scene in a fixed order. The counters attach to nodes of the top bar, which must have
// been handed to buildFrame before. The bar precedes the map because dressing the map sets the
// bar's icon, and the toggles come last because they join the finished bar to the finished map.
void ThemeVoraz2::initFrameNodeSelf() {
    quor::fixPos(*spinLayer, {0, -kBoardDrop});
    addScreenLayout(*this, spinLayer, "theme_frame/floor", -1);
    const Ref<Layout> frame = addScreenLayout(*this, spinLayer, "theme_frame/MainScene", SpinLayer::kEffectsZ - 1);
    if (const Ref<Node> hidden = frame->findDescendant("ProjectNode_1")) hidden->setVisible(false);
    play.buildFrame(frame, addScreenLayout(*this, *this, "theme_frame/topBar", kTopBarZ));
    play.freeSpinCounter.attach(play.topBar.node->descendant("Node_freespin"), "tb_shuzi", "tb_s");
    play.respinCounter.attach(play.topBar.node->descendant("Node_respin"), "tb_shuzi2", "cj_s_Copy");

    loadingBar.build(*this);
    // On tall screens the chest moves up by 75, from 356.25 to 431.25. The sparkle uses the same
    // point and so stays on it.
    const Vec2 chestAt = kChestAt + Vec2{0, quor::padScaleY() ? kTabletChestRise : 0};
    chest = add<Sprite>({.position = chestAt, .scale = kArtScale, .z = 1, .name = "baoxiang"}, getPic("baoxiang.png"));
    chestSparkle = addThemeParticles(*this, *this, "particle/loadingbar_box_bar",
                                     {.position = chestAt, .scale = kArtScale, .z = 1, .name = "loadingbar_box_bar"});

    map.build(*this);
    const Ref<Layout> bar = loadingBar.layout();
    const Ref<Node> area = bar->descendant("clickArea_map");
    area->setPosition({217, 523});
    // Three parts of the bar, the marked area, the chest and the icon, all open the same map.
    for (const Ref<Node>& toggle : {area, bar->descendant("baoxiang"), bar->descendant("q_kuai")})
        map.bindToggle(toggle);
}

SymbolList ThemeVoraz2::reelStrip(int reel, bool free, bool door) const {
    return strip(reel, free, door);
}

// Cells.

Owned<ReelCell> ThemeVoraz2::makeCell() {
    // The static_cast in updateCellSprite relies on every cell being made here as a VorazCell.
    return create<VorazCell>(*this);
}

// Translates a key into tags plus a key the base class can draw. All tags are hidden first,
// because the cell may still show those of its previous symbol. Both translations must come before
// the base call, which draws whatever key is left.
void ThemeVoraz2::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    auto& tags = static_cast<VorazCell&>(cell);
    tags.hideTags();
    // A candy that rolls by shows a made-up amount.
    const std::optional<CashWorth> worth =
        key == "j" ? CashWorth(rng().pick(kRollingMultiples)) : play.cashValues.find(key);
    // Numbered coins and rolling candies end up as the same symbol "j"; only the amount on the
    // face differs.
    if (worth) {
        tags.face->show(*worth);
        key = "j";
    }
    if (slot.free && slot.col == kJackpotWildReel && !inDoorFreeSpins()) {
        tags.wildPic->setVisible(true);
        tags.wildLabel->setVisible(true);
    }
    // In the door game each cell of reel 3 gets the wild picture, whatever its key. Key 36, for
    // example, also shows "X15" and is then drawn as a plain wild.
    if (inDoorFreeSpins() && slot.col == kDoorGameReel) {
        tags.wildPic3->setVisible(true);
        if (const std::optional<int> multiple = parseWildKey(key)) {
            tags.multiple->setText(fmt::format("X{}", *multiple));
            tags.multiple->setVisible(true);
            key = "w";
        }
    }
    ThemeModel7::updateCellSprite(cell, key, slot);
    dimOutsideCash(cell, key);
}

// Spins.

// The last two reels are waited for only behind reels full of scatters: one for the fourth, two for the fifth.
bool ThemeVoraz2::checkSpeedUp(int reel) const {
    return ThemeModel7::checkSpeedUp(reel) && play.allowsLateSpeedUp(reel);
}

void ThemeVoraz2::addFlyJackpot(CellPos pos) {
    // The cell lies on the spin layer and the target inside the bar, while the candy is a child of
    // the machine, so both points go through world coordinates into the machine's own.
    const Vec2 from = toLocal(spinLayer->toWorld(getCellPos(pos)));
    const Ref<Node> target = loadingBar.flyEnd();
    const Size size = target->size();
    const Vec2 to = toLocal(target->toWorld({size.width / 2, size.height / 2}));
    const Ref<Clip> candy = addThemeClip(
        *this, *this, "shouji", {.position = from, .z = 15 - pos.row, .scale = kCellScale, .end = ClipEnd::Hold});
    // The candy waits a third of a second, flies for another third and removes itself; the
    // particles start when the wait ends and take equally long, so they travel with it.
    candy->run(act::sequence(act::delay(kCandyFlight), act::moveTo(kCandyFlight, to), act::removeSelf()));
    after(kCandyFlight, [this, from, to] {
        flyParticle(*this,
                    {.file = getPic("particle/tangguofeixing_LZ.plist"), .from = from, .to = to, .time = kCandyFlight});
    });
}

// Wins.

ItemAnimation ThemeVoraz2::getItemAnimate(Symbol key, CellPos pos, const WinShow&) {
    // Plain symbols are keys up to 8; coins, multipliers and letter keys get no clip here. The
    // firstPlay test comes last, so it is asked only about plain symbols.
    if (!key.isNumber() || key.number() > 8 || !play.firstPlay(pos)) return {};
    addThemeClip(*this, animateNode(), "symbol",
                 {.position = getCellPos(pos), .animation = key.text(), .end = ClipEnd::Loop});
    hideTheItem(pos);
    return {};
}

void ThemeVoraz2::runWildAction(CellPos pos, const WinShow& show) {
    // A skipped win must leave the cell visible, so this returns before the cell is hidden.
    if (show.stage == WinStage::Skip) return;
    hideTheItem(pos);
    // Upper rows lie on top, at 4, 3 and 2 from row 1 down. The clip loops for a win shown without
    // end and otherwise removes itself after one play.
    addThemeClip(*this, animateNode(), "wild",
                 {.position = getCellPos(pos),
                  .z = 5 - pos.row,
                  .scale = kCellScale,
                  .end = show.stage == WinStage::Forever ? ClipEnd::Loop : ClipEnd::Remove});
    playMusic("t1_w", true);
}

std::optional<double> ThemeVoraz2::animateItem(Symbol kind, CellPos pos, bool playing) {
    if (kind != "s") return ThemeModel7::animateItem(kind, pos, playing);
    // A scatter on a reel that is not full returns a duration of 0 instead of going to the base
    // class, so it neither animates nor adds to the wait.
    if (!playing || !play.reelFullOfScatters(pos.col)) return 0;
    // The notify clip holds its last frame and would stay under the celebration. It is found by
    // name and not by cell, so each celebrated scatter clears one of them.
    if (const Ref<Node> notify = animateNode().findChild("scatter_notify")) notify->removeFromParent();
    hideTheItem(pos);
    addThemeClip(*this, animateNode(), "scatter",
                 {.position = getCellPos(pos), .z = 5 - pos.row, .end = ClipEnd::Hold});
    playMusic("t1_s", true);
    return kScatterCelebration;
}

HideSelf ThemeVoraz2::playTheItemNotifyEffect(Symbol, CellPos pos, ItemState) {
    hideTheItem(pos);
    addThemeClip(*this, animateNode(), "scatter_notify", {.position = getCellPos(pos), .end = ClipEnd::Hold})
        ->setName("scatter_notify");
    return {};
}

// Free spins.

// The pages stand on the machine, under its header and footer.
Ref<BaseFreespinDialog> ThemeVoraz2::showFreeSpinDialog(const FreeSpinScreen& given, FreeSpinKind kind) {
    // The given screen is read-only, so the coin formatter is set on a copy, and only for the
    // collect page.
    FreeSpinScreen screen = given;
    if (kind == FreeSpinKind::Collect)
        screen.parseCoins = call([](Coins coins) { return amountText(coins, kCollectFullUpTo); });
    Ref<BaseFreespinDialog> dialog = ThemeModel7::showFreeSpinDialog(screen, kind);
    // The base class may give no dialog; the null is passed on before anything is attached to it.
    if (!dialog) return dialog;
    addChild(dialog, kFreeSpinDialogZ);
    dialog->after(1, [this, dialog] {
        addThemeParticles(*this, dialog, "particle/particle_tangguo_bg", {.position = {380, 225}});
    });
    // Only the collect page glitters, and only if its layout has a coin label to carry the
    // particles.
    if (kind == FreeSpinKind::Collect)
        if (const Ref<Node> win = dialog->findDescendant("label_coins"))
            win->after(kCollectGlitterAfter,
                       [this, win] { addThemeParticles(*this, win, "particle/particle_tangguo_jiesuan"); });
    return dialog;
}

}
