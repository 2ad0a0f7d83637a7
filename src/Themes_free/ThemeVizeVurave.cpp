/*
 * Sets up a five-reel theme on the first model in which the flights member keeps the wilds that
 * stay fixed, and the overrides fit the spin around them. onSpinStart hands the start of a spin to
 * it, getItemAnimate asks it which cells hold a fixed wild, and runWildAction has it pop the
 * badge. The wild and scatter animations share nextSpinInterval, which they raise so that their
 * frames can end before the next spin.
 */
#include "Model/Theme/Machine.h"
#include "Model/Theme/ThemeModel1.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/FlyingWilds.h"
#include "Themes_free/features/SpeedUpRule.h"

namespace casino::vize_vurave {

constexpr int kThemeId = 10097;
constexpr Vec2 kFrameOffset{2, 36};
constexpr Vec2 kDesignCentre{400, 225};
constexpr int kBackgroundZ = -100;
constexpr int kSymbolFrames = 54;
constexpr double kSymbolFps = 18;
constexpr int kNotifyFrames = 10;
/// After a scatter's or a wild's frames, so that the next spin lets them finish.
constexpr double kLongPause = 2.9;
constexpr double kScatterLength = 3;

/// Five reels of three rows, on which glowing balls fly from cell to cell: each lands a wild, or raises the
/// multiplier of the wild it lands on.
class ThemeVizeVurave final : public ThemeModel1 {
    void init() override {
        up_pic = {"s"};
        big_pic = {"w"};
        retain_pic = {"s"};
        keepsCellScales = true;
        isShowSlowWinEffect = true;
        roundLightIndex = 2;
        // The 54 for wild and the 28 for wild_fall appear again in the options of flights, and 54
        // and 10 in kSymbolFrames and kNotifyFrames; a picture set that changes its length must
        // change in both places.
        frameAnimate = {{"wild/%d.png", 54},
                        {"scatter/%d.png", 54},
                        {"scatter_notify/%d.png", 10},
                        {"wild_fall/%d.png", 28},
                        {"wild_light/%d.png", 11}};
        ThemeModel1::init({.id = kThemeId,
                           .count = 10,
                           .lines = 50,
                           .grid = {5, 3, 114, 110},
                           .frameOffset = kFrameOffset,
                           .specialKeys = {"w", "s", "d"}});
    }

    void initLayout() override {
        initLayout_fc();
        // The low z, not the order of adding, puts the background behind its siblings, so it can
        // come after the shared layout.
        backParent->add<Sprite>({.position = kDesignCentre, .z = kBackgroundZ}, getPic("background.png"));
    }
    void setControl(ThemeControl& control) override { setControl_fc(control); }

    // The first model's per-spin clean-up does not run here, so the pause after a wild stays long once set.
    void cleanStatus(bool keepSounds) override { Theme::cleanStatus(keepSounds); }

    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        updateCellSprite_2(cell, key, slot);
    }

    // Takes the base's place: only the fixed wilds go.
    void onSpinStart() override { flights.startSpin(); }

    void onSpinStop(Value& rets) override {
        ThemeModel1::onSpinStop(rets);
        showAllItem();
    }

    bool checkIsPlayNotify(CellPos pos) override { return retSymbol(pos) != "w"; }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        // Cells with a fixed wild keep the model's own animation. For the others a skipped show
        // gets the single-item animation, and any other stage the one chosen by key.
        if (flights.hasFixedWild(pos)) return ThemeModel1::getItemAnimate(key, pos, show);
        return show.stage == WinStage::Skip ? ItemAnimation(getSingleItemAnimate())
                                            : ItemAnimation(getItemAnimate_4(key));
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        // Theme's version runs here, not the first model's. A skipped show returns before the
        // pause is raised, so it does not hold up the next spin.
        Theme::runWildAction(pos, show);
        if (show.stage == WinStage::Skip) return;
        nextSpinInterval = kLongPause;
        addSelfFrameAnimation(addAnimateNode(retCell(pos)),
                              {.pattern = getPic("wild/%d.png"),
                               .count = kSymbolFrames,
                               .fps = kSymbolFps,
                               .end = show.stage == WinStage::Forever ? FrameEnd::Loop : FrameEnd::Remove});
        flights.popReelBadge(pos);
    }

    // The scatter's symbol keeps the last of its frames.
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        // A feature that answers for this kind goes first. The code below no longer looks at kind
        // and plays the scatter's frames for whatever is left.
        if (auto seconds = featureAnimateItem(kind, pos, play)) return seconds;
        if (!play) return 0;
        nextSpinInterval = kLongPause;
        const Ref<Sprite> symbol = retCell(pos)->sprite;
        const std::string lastFrame = getPic(fmt::format("scatter/{}.png", kSymbolFrames));
        addSelfFrameAnimation(addAnimateNode(retCell(pos)),
                              {.pattern = getPic("scatter/%d.png"),
                               .count = kSymbolFrames,
                               .fps = kSymbolFps,
                               .done = symbol->call([symbol, lastFrame] { symbol->setPicture(lastFrame); })});
        // The 54 frames at 18 fps last just these 3 seconds.
        return kScatterLength;
    }

    void playNotifyPro(Symbol, CellPos pos) override {
        // retCell is asked only for cells inside the window; a call for another cell does nothing.
        if (!isInWindow(pos)) return;
        addSelfFrameAnimation(addAnimateNode(retCell(pos)),
                              {.pattern = getPic("scatter_notify/%d.png"), .count = kNotifyFrames, .fps = kSymbolFps});
    }

    FillerFilter filter{*this,
                        {{.keys = {"s"}, .barredReels = {1, 5}, .oncePerReel = true, .barredInFreeSpins = true}}};
    // The filter above bars "s" from reels 1 and 5, so after 2 and 3, reel 4 is the last on which
    // it lets one through.
    SpeedUpRule speedUp{*this, {.onlyReel = 4, .scattersOn = {2, 3}}};
    // The 28 frames of the fall take about 1.56 seconds at 18 fps, and its frame 18 comes after 1
    // second.
    FlyingWilds flights{*this,
                        {.fallFrames = 28,
                         .turningBall = false,
                         .targetOffset = {},
                         .growsIn = false,
                         .wildCentre = {85, 85},
                         .fadesOut = false,
                         .loopsInOpening = true,
                         .clearsWhenFreeSpinsEnd = true,
                         .clearsAtOnce = true,
                         .flightTime = 0.2,
                         .staggerStep = 0.35,
                         .fallFps = 18,
                         .flyingFallFrame = 18,
                         .stillBall = "qiu.png",
                         .trail = "wild_a.plist",
                         .wildFrames = 54,
                         .wildFps = 18,
                         .badgePulses = true,
                         .swapUnder = std::pair{0, 2}}};
};

const RegisterTheme<ThemeVizeVurave> registered{kThemeId};

}
