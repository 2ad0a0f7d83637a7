#include "Model/Theme/Effects.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/ThemeModel7.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/FixedWilds.h"
#include "Themes_free/features/JackpotSymbol.h"
#include "Themes_free/features/PickBonusLines.h"

namespace casino::zav_uro_rorudod {

constexpr int kThemeId = 98;
// The time animateItem reports for a special symbol it has started.
constexpr double kFeaturePause = 2.9;
constexpr double kBlinksOutlastReels = 0.2;
constexpr Vec2 kFrameCentre{400, 227};

/// A hundred lines on 5 x 3 with a jackpot symbol, scatters on the middle three reels, and wilds that stay where they
/// land for the rest of the free spins, all blinking together.
class ThemeZavUroRorudod final : public ThemeModel7 {
    void init() override {
        up_pic = specials_pic = {"s", "a"};
        big_pic = {"w"};
        specials_rate = {{"a", 50}, {"s", 50}};
        // Three scatters are needed, counted on columns 2, 3 and 4. The filter below bars "s" from
        // reels 1 and 5 to match, so the two have to change together.
        specialItemConfig = {{"s", {.minCnt = 3, .colSet = {0, 1, 1, 1, 0}}}};
        baseMusic = "s4";
        theme_musics_add = {"j1", "s4"};
        frameAnimate = {{"wild_loop/%d.png", 34}};
        specialPicFileList = {"jackpot/wild.png",     "jackpot/wild2.png",   "jackpot/wild3.png",
                              "jackpot/wild4.png",    "sactter/sactter.png", "sactter/sactter2.png",
                              "sactter/sactter3.png", "wild/wild_n.png",     "wild/wild2_n.png",
                              "wild/wild3.png",       "wild_fs/wild.png",    "wild_fs/wild2.png"};
        blinksWinners = true;
        // The looping wild is added by runWildAction in this class instead.
        animatesWilds = false;
        blinkScaleY = 1;
        // Both pictures name a second file for free spins; the floor lies behind the reels and the
        // other keeps the default layer.
        framePictures = {{.file = "theme_frame/floor_normal.png",
                          .onScreen = kFrameCentre,
                          .layer = FrameLayer::BehindReels,
                          .freeFile = "theme_frame/floor_freespin.png"},
                         {.file = "theme_frame/bg_normal.png",
                          .onScreen = kFrameCentre,
                          .freeFile = "theme_frame/bg_freespin.png",
                          .heightScale = 0.995}};
        ThemeModel7::init({.id = kThemeId,
                           .count = 10,
                           .lines = 100,
                           .grid = {.col = 5, .row = 3},
                           .frameOffset = {49, 36},
                           .specialKeys = {"w", "s", "a"},
                           .lineTable = hundredLines(),
                           .paytablePages = 4});
        // These follow the base init, so they stand whatever that call leaves in the same fields.
        roundLightIndex.reset();
        duration = 0.07;
        stopInterval = 0;
        reelStopDur = 0.04;
        openNewScatterEffect();
        // The blinks that can still bring the feature stay lit a moment after the last reel has stopped.
        blinksOutlastLastReel = kBlinksOutlastReels;
    }

    // The reels always roll on strips of their own.
    void adjustTheme(Value& reply) override {
        // Dropped before the base call, which would otherwise still find the server's strips in
        // the reply.
        reply.erase("theme_reels");
        ThemeModel7::adjustTheme(reply);
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        ThemeModel7::runWildAction(pos, show);
        // A skipped win show still gets the base handling but no loop, since the animation added
        // below is kept and repeats.
        if (show.stage == WinStage::Skip) return;
        // The path is chosen when the wild is shown, so the same cell uses wild_fs/spine in free
        // spins and wild/wild in the base game.
        addSpineAnimation(animateNode(), {.path = getPic(inFreeSpins() ? "wild_fs/spine" : "wild/wild"),
                                          .animation = "animation3",
                                          .position = getCellPos(pos),
                                          .scale = cellSpriteScale,
                                          .keep = true,
                                          .loop = true});
    }

    // Finds the symbol's folder and plays the spine in it: "s" leads to scatter/spine, "a" to
    // jackpot/spine. A key without a folder goes to the base.
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        const std::map<Symbol, std::string> folders{{"a", "jackpot"}, {"s", "scatter"}, {"b", "bonus"}};
        const auto folder = folders.find(kind);
        if (folder == folders.end()) return ThemeModel7::animateItem(kind, pos, play);
        // With play off nothing is added and no time is asked for; this concerns only the three
        // keys in the map, as the others have already left.
        if (!play) return 0;
        addSpineAnimation(animateNode(), {.path = getPic(folder->second + "/spine"),
                                          .animation = "animation3",
                                          .position = getCellPos(pos),
                                          .scale = cellSpriteScale,
                                          .keep = true});
        return kFeaturePause;
    }

    // The rules add up for the scatter: none on the outer reels except where a result puts it, no
    // filler scatters in free spins, and at most one per reel on the first screen. The jackpot
    // symbol "a" is bound only by the last of these.
    FillerFilter filter{*this,
                        {{.keys = {"s"}, .barredReels = {1, 5}, .scope = FillerFilter::Scope::AllButResults},
                         {.keys = {"s"}, .barredInFreeSpins = true},
                         {.keys = {"s", "a"}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true}}};
    JackpotSymbol jackpotSymbol{*this, {.machineAnimates = true, .sound = "j1"}};
    // The loop of 34 frames at 18 a second lasts about 1.9 seconds. Its pattern and count repeat
    // the frameAnimate entry in init, so new art has to change both places.
    FixedWilds fixedWilds{*this,
                          {.fixing = FixedWilds::Fixing::InStep,
                           .frames = FixedWilds::Frames{.pattern = "wild_loop/%d.png", .count = 34, .fps = 18},
                           .scale = 0.5,
                           .appear = {.wait = 0.4, .fade = 0},
                           .reelsOverLeft = true,
                           .flash = FixedWilds::Flash{.pattern = "theme_frame/blink/%d.png",
                                                      .count = 5,
                                                      .fps = 12,
                                                      .offset = {7, -40},
                                                      .scale = 0.8,
                                                      .anchor = anchors::bottom},
                           .sound = "w2",
                           .longerWhenFixed = 0.5,
                           .plainBeneath = 0.8,
                           .plainBeneathAnyKey = true}};
};

const RegisterTheme<ThemeZavUroRorudod> registered{kThemeId};

}
