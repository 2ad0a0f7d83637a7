/*
 * Defines a slot machine of five reels and three rows, and the level pick that belongs to it. The
 * machine is mostly settings: init fills the fields its base classes read, and setControl then
 * lowers the reel layer. The overrides lay Spine animations over cells when symbols win or are
 * announced, and leave other symbols to the base class. The pick has no logic of its own, since
 * its constructor passes one table of settings to LevelPick. Both classes register under the same
 * kThemeId, which links the pick to the machine.
 */
#include "Model/Theme/Effects.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel7.h"
#include "Model/Theme/ThemeRegistry.h"
#include "Themes_free/features/CashTable.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/LevelPick.h"
#include "Themes_free/features/ThemeArt.h"
#include "engine/Actions.h"
#include "engine/layout/Clip.h"

namespace casino::vevav_ida_vavor {

constexpr int kThemeId = 40024;
// The pick's winFullUpTo repeats this number, so change both if the two amounts should go on being
// written alike.
constexpr Coins kFreeWinFullUpTo = 1'000'000'000;
constexpr double kFeatureSymbolTime = 2.9;
constexpr double kSpinLayerDrop = 2;
// The y is 237.5 - 2 = 235.5: setControl lowers the reel layer by kSpinLayerDrop, and the floor
// and frame pictures placed here must go down with it.
constexpr Vec2 kReelsMiddle{400, 237.5 - kSpinLayerDrop};
// Besides filling up_pic and specials_pic, this set guards the animation overrides, which treat a
// member that is not "b" as the scatter. A third symbol added here would get the scatter's
// pictures.
const SymbolSet kFeatures{"s", "b"};

/// Five reels of three rows and nine lines, with a scatter and a bonus symbol that open free spins and the level pick.
class ThemeVevavIdaVavor final : public ThemeModel7 {
    // The fields come before ThemeModel7::init so that it already finds them set; a field assigned
    // after the call is missed by whatever that init reads.
    void init() override {
        up_pic = specials_pic = kFeatures;
        big_pic = {"w", 0};
        specials_rate = {{"s", 50}, {"b", 50}};
        specialItemConfig = {{"s", {.minCnt = 3, .colSet = {1, 1, 1, 1, 1}}},
                             {"b", {.minCnt = 3, .colSet = {1, 1, 1, 1, 1}}}};
        cellSpriteScale = 0.3125;
        isNewBonusGame = true;
        baseMusic = "s4";
        theme_musics_add = {"s5", "lajiao", "xianrenzhang", "s4"};
        roundLightIndex = 7;
        reelStopDur = 0.04;
        // The machine takes no treasure box.
        hideAdsBox = true;
        showsFastSpeed = blinksWinners = true;
        blinksScatters = false;
        specialPicFileList = {
            "scatter/scatter.png", "scatter_notify/scatter_notify.png", "wild/wild.png", "bonus/bonus.png",
            "bonus/bonus2.png",    "bonus_notify/bonus_notify.png",     "hat/hat.png",   "hourse/hourse.png"};
        framePictures = {{"theme_frame/floor.png", kReelsMiddle, FrameLayer::BehindReels},
                         {"theme_frame/bg.png", {400, 225}},
                         {"theme_frame/frame.png", kReelsMiddle}};
        ThemeModel7::init({.id = kThemeId,
                           .count = 9,
                           .lines = 9,
                           .grid = {.col = 5, .row = 3, .cellw = 109.5, .cellh = 100},
                           .frameOffset = {49, 36},
                           .specialKeys = {"w", "s", "b"}});
        openNewScatterEffect();
        // Both dialogs use the same frames. The 1.55 seconds are 93 frames at 60 a second, so a
        // new frame range needs a new time.
        freeSpinConfig = {.gen_path = getPic("theme_free_spin/"),
                          .csb_file = getPic("theme_free_spin/freespin"),
                          .start = FreeSpinFrames{.in = {0, 93}, .inTime = 1.55, .out = {120, 130}, .outTime = 0.2},
                          .collect = FreeSpinFrames{.in = {0, 93}, .inTime = 1.55, .out = {120, 130}, .outTime = 0.2}};
    }

    void setControl(ThemeControl& control) override {
        ThemeModel7::setControl(control);
        // The drop is taken from the position the layer has after the base call. It is relative,
        // so running it twice would lower the reels by 4.
        spinLayer->setPosition(spinLayer->position() - Vec2{0, kSpinLayerDrop});
    }

    // Opens the collect dialog itself instead of going through the base class, and passes
    // data.event on as the click action, without which the tap would not carry the flow further.
    DialogAnswer getFreeSpinCollectDialog(const FreeSpinData& data) override {
        showFreeSpinDialog({.coins = data.coins,
                            .sum_count = data.sum_count,
                            .parseCoins = call([](Coins win) { return amountText(win, kFreeWinFullUpTo); }),
                            .click_event = data.event},
                           FreeSpinKind::Collect);
        return DialogAnswer::Break;
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        // The base class sees every stage, Skip included; only the Spine animation is left out
        // when the show is skipped.
        Theme::runWildAction(pos, show);
        if (show.stage == WinStage::Skip) return;
        // In the Forever stage the animation loops and is kept. In other stages it plays once and
        // is not kept.
        const bool looping = show.stage == WinStage::Forever;
        addSpineAnimation(animateNode(), {.path = getPic("wild/wild"),
                                          .position = getCellPos(pos),
                                          .scale = kArtScale,
                                          .keep = looping,
                                          .loop = looping});
    }

    // The feature symbol gives way to its animation, which stays on its last frame.
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        if (!kFeatures.contains(kind)) return ThemeModel7::animateItem(kind, pos, play);
        // When there is nothing to play, the symbol's own sprite must stay visible, so this return
        // comes before the sprite is hidden.
        if (!play) return 0;
        retCell(pos)->sprite->setVisible(false);
        addSpineAnimation(animateNode(), {.path = getPic(kind == "b" ? "bonus/bonus" : "scatter/scatter"),
                                          .position = getCellPos(pos),
                                          .scale = kArtScale,
                                          .keep = true});
        // Both feature symbols report the same 2.9 seconds, whatever the length of their
        // animations, so a longer animation needs a larger constant.
        return kFeatureSymbolTime;
    }

    // The announcement plays once and is not kept, so an empty HideSelf is returned: there is
    // nothing to take away later.
    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState) override {
        if (!kFeatures.contains(key)) return {};
        addSpineAnimation(animateNode(),
                          {.path = getPic(key == "b" ? "bonus_notify/bonus_notify" : "scatter_notify/scatter_notify"),
                           .position = getCellPos(pos),
                           .scale = kArtScale});
        return {};
    }

    // The wait sound carries over the last two reels.
    void stopTheItemAllNotify(int reel, Symbol key) override {
        // Reels count from 1, so this catches reels 4 and 5. The qualified call goes straight to
        // AnticipatingModel and passes over ThemeModel7's own version, which reels 1 to 3 still
        // use.
        if (reel >= 4) return AnticipatingModel::stopTheItemAllNotify(reel, key);
        ThemeModel7::stopTheItemAllNotify(reel, key);
    }

    // The two rules add up: on the first screen both feature symbols are held to once per reel,
    // and "s" is also barred from reels 1 and 5, which leaves it reels 2, 3 and 4.
    FillerFilter filter{*this,
                        {{.keys = kFeatures, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true},
                         {.keys = {"s"}, .barredReels = {1, 5}, .scope = FillerFilter::Scope::FirstScreen}}};
};

const RegisterTheme<ThemeVevavIdaVavor> registered{kThemeId};

/// Four levels of seven items: numbers are points, a chili takes the level's other points, a cactus ends the game.
class BonusGameChili final : public LevelPick {
public:
    explicit BonusGameChili(const BonusGameContext& context) : LevelPick(context, look()) {}

private:
    // Static because its result is an argument of the base constructor, when no member of this
    // object may be used yet.
    static LevelPickLook look() {
        // Several times follow from the frame ranges at 60 frames a second: 93 frames give 1.55,
        // 106 give 1.7667 and 115 give 1.9167, while boardAfterStart is the ten frames of
        // startOut, 10 / 60. Change a range and its time together.
        return {.layout = "theme_free_spin/game",
                .startIn = {0, 93},
                .startArmed = 1.55,
                .startSound = "s2",
                .startOut = FrameSpan{140, 150},
                .boardAfterStart = 1.0 / 6,
                .boardIn = {0, 106},
                .boardArmed = 1.7667,
                .recoveryFrame = 106,
                .recoveryArmed = 0.6667,
                .tapSound = "b3",
                .pickClip = "hat/hat",
                .pickClipHigh = "hourse/hourse",
                .pickClipZ = 100,
                .valueAfter = 0,
                .hidesFaceOnPick = true,
                .collectAllSound = "lajiao",
                .endSound = "xianrenzhang",
                .outcomeSoundAfter = 1,
                .othersAfter = 0.2,
                .collectedStayBright = false,
                .nextAfter = 1.5,
                .waitsForEffect = true,
                .displays = true,
                .flyingCollect = "theme_free_spin/lajiao.png",
                .collectIn = {0, 115},
                .collectArmed = 1.9167,
                .formula = LevelFormula::BetTimesPoints,
                .winFullUpTo = 1'000'000'000};
    }
};

const RegisterBonusGame<BonusGameChili> registeredBonus{kThemeId};

}
