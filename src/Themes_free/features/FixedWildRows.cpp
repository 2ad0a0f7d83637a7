/*
 * Builds one machine's rules out of four smaller features that all work on the same model: a
 * symbol filter, a jackpot symbol, fixed wilds and a reel speed-up. The constructor gives each its
 * settings, and `setUp` then writes the shared picture and animation settings into the model and
 * returns the grid, lines and special keys. During a win, number symbols take the model's common
 * animation, while a wild's frames are added to the effect layer by `playWildFrames`.
 */
#include "Themes_free/features/FixedWildRows.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/ThemeModel2.h"
#include "Themes_free/features/PickBonusLines.h"

namespace casino {

namespace {

constexpr int kSymbolFrames = 36, kLightFrames = 18;
constexpr double kWildPause = 2.9;
/// Four times in five a fixed wild covers a plain symbol, whatever the result has there.
constexpr double kPlainBeneath = 0.8;

FixedWilds::Rules fixedWildRules(bool freeSpinWild) {
    // The step's default 0.01 s and `longerWhenFixed` add up: a free-spin result that fixes a new
    // wild holds the spin for 0.31 s, any other for 0.01 s.
    return {.fixing = FixedWilds::Fixing::InStep,
            .freeSpinPicture = freeSpinWild,
            .appear = {.fade = 0.3},
            .reelsOverLeft = true,
            .light = FixedWilds::Light{.picture = "wild_light/4.png", .scale = 0.97},
            .longerWhenFixed = 0.3,
            .plainBeneath = kPlainBeneath,
            .plainBeneathAnyKey = true,
            .sparesWinNotify = true};
}

}

// The first rule keeps the default scope, so a result can still put "s" on reel 1 or 5. The second
// counts "s" and "a" together: a first-screen reel that has one of them gets neither again.
FixedWildRows::FixedWildRows(ThemeModel2& owner, Config config)
    : ThemeFeature(owner), model_(owner), config_(config),
      filter_(owner, {{.keys = {"s"}, .barredReels = {1, 5}},
                      {.keys = {"s", "a"}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true}}),
      jackpot_(owner, {.sound = "j1"}), fixedWilds_(owner, fixedWildRules(config.freeSpinWild)),
      speedUp_(owner, {.onlyReel = 4, .scattersOn = {2, 3}}) {}

ThemeSpec FixedWildRows::setUp(int themeId) {
    model_.up_pic = model_.retain_pic = {"s", "a"};
    model_.big_pic = {"w"};
    model_.isShowAllWinEffect = model_.isShowWinNotify = true;
    model_.notifyResIndex = 2;
    model_.roundLightIndex = 1;
    model_.theme_musics_add = {"j1"};
    model_.framed = model_.copiesInColumn = true;
    model_.frameAnimate = {{"wild/%d.png", kSymbolFrames},
                           {"scatter/%d.png", kSymbolFrames},
                           {"jackpot_a/%d.png", kSymbolFrames},
                           {"round_light_1/%d.png", kLightFrames},
                           {"round_light_2/%d.png", kLightFrames}};
    return {.id = themeId,
            .count = 10,
            .lines = 100,
            .grid = {5, 3, 114, 110},
            .frameOffset = {43, 36},
            .specialKeys = {"w", "s", "a"},
            .lineTable = hundredLines(),
            .paytablePages = 4};
}

std::optional<ItemAnimation> FixedWildRows::getItemAnimate(Symbol key, CellPos, const WinShow&) {
    if (!key.isNumber()) return std::nullopt;
    return ItemAnimation(theme.getItemAnimate_3(key));
}

void FixedWildRows::playWildFrames(CellPos pos) {
    model_.nextSpinInterval = kWildPause;
    // The free-spin frames need both the setting and running free spins; in all other cases the
    // base frames play.
    const bool own = config_.freeSpinWild && model_.inFreeSpins();
    addFrameAnimation(model_.animateNode(), {.pattern = model_.getPic(own ? "wild_f/%d.png" : "wild/%d.png"),
                                             .count = kSymbolFrames,
                                             .position = model_.getCellPos(pos)});
}

}
