/*
 * Runs a machine of five reels and three rows whose fixed wilds are kept by the member flights,
 * while this class fits the ordinary win presentation around them. Each spin start clears those
 * wilds and shows the symbols again. During the wins, the methods here ask flights which cells
 * hold a fixed wild and have it hide the symbols underneath. The stage in WinShow then decides
 * whether a wild's frames loop, play once or are left as they are.
 */
#include "Model/Theme/Machine.h"
#include "Model/Theme/ThemeModel1.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/FlyingWilds.h"
#include "Themes_free/features/FreeSpinLook.h"
#include "Themes_free/features/SpeedUpRule.h"

namespace casino::raziraduzuru_rov {

constexpr int kThemeId = 10088;
constexpr Vec2 kFrameOffset{45, 36};
constexpr Vec2 kDesignCentre{400, 225};
constexpr int kBackgroundZ = -100;
constexpr int kSymbolFrames = 36;
/// After a scatter's or a fixed wild's frames, so that the next spin lets them finish.
constexpr double kLongPause = 2.9;
constexpr double kScatterHides = 2.9, kScatterLength = 3;
/// The symbol of a winning wild comes back this much before its frames end.
constexpr double kWildShowsEarly = 0.1;

/// The twin of the fly-in machine, with the slow presentation, a sweep and looping wilds.
class ThemeRaziraduzuruRov final : public ThemeModel1 {
    void init() override {
        up_pic = {"s"};
        retain_pic = {"s", 3};
        keepsCellScales = true;
        isShowWinNotify = isShowSlowWinEffect = true;
        notifyResIndex = 2;
        roundLightIndex = 2;
        frameAnimate = {{"wild/%d.png", 36},
                        {"scatter/%d.png", 36},
                        {"wild_fall/%d.png", 16},
                        {"wild_light_2/%d.png", 18},
                        {"freespin/%d.png", 36}};
        ThemeModel1::init({.id = kThemeId,
                           .count = 10,
                           .lines = 50,
                           .grid = {5, 3, 114, 110},
                           .frameOffset = kFrameOffset,
                           .specialKeys = {"w", "s", "d"}});
    }

    void initLayout() override {
        initLayout_fc();
        add<Sprite>({.position = kDesignCentre, .z = kBackgroundZ}, getPic("background.png"));
    }
    void setControl(ThemeControl& control) override { setControl_fc(control); }

    // The first model's per-spin clean-up does not run here, so the pause after a wild stays long once set.
    void cleanStatus(bool keepSounds) override { Theme::cleanStatus(keepSounds); }

    // Passes the work to updateCellSprite_2 in place of the routine that the first model would use
    // by default.
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        updateCellSprite_2(cell, key, slot);
    }

    // Takes the base's place: the fixed wilds go and every symbol shows again.
    void onSpinStart() override {
        flights.startSpin();
        showAllItem();
    }

    void showAllItem(bool drawing = false) override {
        ThemeModel1::showAllItem(drawing);
        // Drawing wins makes the symbols visible again, so those under fixed wilds must be hidden
        // once more. A spin start passes false, and there they are meant to show.
        if (drawing) flights.keepHidden();
    }

    bool checkIsPlayNotify(CellPos pos) override {
        // Symbols 0 and 1 and the wild get no notify effect; every other key does.
        const Symbol key = retSymbol(pos);
        return key != 0 && key != 1 && key != "w";
    }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        flights.hideUnderWildItem();
        // The order of the tests matters: a cell under a fixed wild goes to the base whatever its
        // symbol is. After that, keys that are not numbers, such as "w" and "s", get no animation
        // here.
        if (flights.hasFixedWild(pos)) return ThemeModel1::getItemAnimate(key, pos, show);
        if (!key.isNumber()) return {};
        // The single animation is used only in the stage that steps through lines, and only if the
        // reply lists line positions; otherwise the number's own animation plays.
        const bool lineStep = show.stage == WinStage::Skip && ctl->rets["win_pos_list"];
        return lineStep ? ItemAnimation(getSingleItemAnimate()) : ItemAnimation(getItemAnimate_4(key));
    }

    // Frames over the cell, which loop through the opening and which the line steps leave running.
    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        flights.hideUnderWildItem();
        if (show.stage == WinStage::Skip) return;
        const auto frames = addFrameAnimation(
            animateNode(), {.pattern = getPic("wild/%d.png"),
                            .count = kSymbolFrames,
                            .position = getCellPos(pos),
                            .end = show.stage == WinStage::Forever ? FrameEnd::Loop : FrameEnd::Remove});
        // The symbol is hidden for the length of the frames less a tenth of a second: 3 seconds of
        // frames would bring it back at 2.9, so the cell is not empty when they are removed.
        hideTheItem(pos, frames.duration - kWildShowsEarly);
        flights.popReelBadge(pos);
    }

    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        // The features are asked first, and a time from one of them ends the matter. Only then
        // does the machine play frames of its own.
        if (auto seconds = featureAnimateItem(kind, pos, play)) return seconds;
        if (!play) return 0;
        // This stays in force for later spins too, as cleanStatus goes straight to Theme.
        nextSpinInterval = kLongPause;
        const std::string folder = kind == "b" ? "bonus" : "scatter";
        addFrameAnimation(addAnimateNode(retCell(pos)),
                          {.pattern = getPic(folder + "/%d.png"), .count = kSymbolFrames});
        hideTheItem(pos, kScatterHides);
        return kScatterLength;
    }

    // Scatters in the filler are kept off reels 1 and 5, which agrees with the rule below, where
    // scatters on 2 and 3 concern reel 4.
    FillerFilter filter{*this,
                        {{.keys = {"s"}, .barredReels = {1, 5}, .oncePerReel = true, .barredInFreeSpins = true}}};
    SpeedUpRule speedUp{*this, {.onlyReel = 4, .scattersOn = {2, 3}}};
    // fallFrames must match the 16 frames that init lists for "wild_fall/%d.png".
    FlyingWilds flights{*this,
                        {.fallFrames = 16,
                         .turningBall = false,
                         .targetOffset = {},
                         .growsIn = false,
                         .hidesSymbolsUnder = true,
                         .wildCentre = {83.5, 100},
                         .badgeOverWin = false,
                         .fadesOut = false,
                         .loopsInOpening = true,
                         .clearsWhenFreeSpinsEnd = true}};
    // The point {1, 0.5} is the middle of the right-hand edge.
    FreeSpinLook look{*this, {.loops = {{.pattern = "freespin/%d.png", .at = {1, 0.5}}}}};
};

const RegisterTheme<ThemeRaziraduzuruRov> registered{kThemeId};

}
