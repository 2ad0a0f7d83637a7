/*
 * Covers the reels named in the spin result with wild bars and plays wins on those reels with the
 * bar's frames. The step named by kWildReelStep runs showWildBars, which creates the bars, records
 * them by reel in wildBarList and then hands the spin on. Both win hooks ask runWildBarAnimate
 * first and fall back to the base theme where a reel has no bar. The next spin, or the end of the
 * free-spin display, empties the list and fades the bars out.
 */
#include "Model/Theme/SpinLayer.h"
#include "Themes_free/features/ScatterPickRows.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"

namespace casino::dizudodo_zurov {

constexpr int kThemeId = 10026;

/// The scatter pick with reels that the server makes wild covered by a wild bar until the next spin, and free spins
/// framed by side animations.
class ThemeDizudodoZurov final : public Theme {
    static constexpr std::string_view kWildReelStep = "theme_farm_ship_reel";
    static constexpr double kBarShowsAfter = 1, kWildReelsTime = 1.5, kBarFade = 0.3, kWildPause = 2.6;
    static constexpr int kBarZ = SpinLayer::kEffectsZ - 1;
    static constexpr Vec2 kFlyOffset{0, -13};
    static constexpr int kMiddleRow = 2;

    void init() override {
        isShowWinNotify = true;
        notifyResIndex = 2;
        frameAnimate = {{"wild/%d.png", 36},         {"scatter/appear/%d.png", 36},   {"scatter/click/%d.png", 36},
                        {"scatter/loop/%d.png", 36}, {"wild_line/flyItem/%d.png", 9}, {"wild_line/light/%d.png", 18},
                        {"wild_bar/%d.png", 36}};
        Theme::init(board.setUp(kThemeId));
        defineStep(kWildReelStep, [this](Value& rets) { showWildBars(rets); });
        preLoadResAsync();
    }

    void onSpinStart() override {
        // The old bars go before the base class starts the spin, so the new result begins with an
        // empty list.
        cleanWildBarList();
        Theme::onSpinStart();
    }

    void hideFreeSpinNode() override {
        // Bars left by the last free spin are cleared here as well. A later call from onSpinStart
        // then finds the list empty and does nothing.
        cleanWildBarList();
        Theme::hideFreeSpinNode();
    }

    // On a covered reel the bar's animation takes the place of the symbol's own, whatever the
    // symbol is, and an empty answer is returned.
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        if (!runWildBarAnimate(pos.col)) return Theme::getItemAnimate(key, pos, show);
        return {};
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        // Set before the branch, so the pause of 2.6 s holds for a bar and for a single wild
        // alike.
        nextSpinInterval = kWildPause;
        if (runWildBarAnimate(pos.col)) return;
        Theme::runWildAction(pos, show);
    }

    void showWildBars(Value& rets) {
        // Taking the entry removes it from the result as it is read.
        for (const int entry : rets.take(kWildReelStep).asInts()) {
            // The entries count reels from 0 and the board from 1: entry 0 means reel 1. On a
            // board of five reels, entry 5 gives 6 and is skipped, as is a negative entry.
            const int reel = entry + 1;
            if (reel < 1 || reel > col) continue;
            playMusic("w3");
            const Vec2 middle = getCellPos({reel, kMiddleRow});
            const auto bar = spinLayer->add<Sprite>({.position = middle, .z = kBarZ}, getPic("i_w_bar.png"));
            // The bar is placed at once but stays hidden for a second while the light and the
            // flying item play over the reel. It is recorded in the list already while hidden.
            bar->setVisible(false);
            bar->run(act::sequence(act::delay(kBarShowsAfter), act::show()));
            wildBarList[reel] = bar;
            addFrameAnimation(spinLayer, {.pattern = getPic("wild_line/light/%d.png"),
                                          .count = 18,
                                          .position = middle,
                                          .blend = Blend::Additive})
                .node->setZOrder(kBarZ);
            // A child of the scene and not of the spin layer, so the layer's position is added to
            // reach the same spot.
            addFrameAnimation(quor::scene(), {.pattern = getPic("wild_line/flyItem/%d.png"),
                                              .count = 18,
                                              .position = middle + spinLayer->position() + kFlyOffset})
                .node->setZOrder(kBarZ);
        }
        // Called once after the loop, because the reels play together and not in turn; an empty
        // list waits just as long. The bars appear at 1 s, half a second before the spin goes on.
        handOn(kWildReelsTime);
    }

    /// The bar's frames over its reel; false for a reel without one.
    bool runWildBarAnimate(int reel) {
        // Relies on the list alone, so a bar that has begun to fade no longer counts.
        if (!wildBarList.contains(reel)) return false;
        addFrameAnimation(
            animateNode(),
            {.pattern = getPic("wild_bar/%d.png"), .count = 36, .position = getCellPos({reel, kMiddleRow})});
        return true;
    }

    void cleanWildBarList() {
        // The list is emptied first and the old bars are walked from the exchanged copy, so the
        // fade can't touch bars made afterwards.
        for (const auto& [reel, bar] : std::exchange(wildBarList, {}))
            if (bar) bar->run(act::sequence(act::fadeOut(kBarFade), act::removeSelf()));
    }

    ScatterPickRows board{*this,
                          {.frameOffset = {47, 36},
                           .look = {.appearFrames = 36,
                                    .openFrames = 36,
                                    .prizeOffset = {0, -10},
                                    .prizeScale = 1.3,
                                    .labelShift = -3,
                                    .labelHeight = 0.63,
                                    .labelScale = 0.26,
                                    .fadeDelay = 2.0 / 3}}};
    FreeSpinLook look{*this,
                      {.loops = {{.pattern = "freespin/%d.png",
                                  .on = FreeSpinLook::Host::ScreenEdges,
                                  .at = {0, 0.5},
                                  .offset = {0, 20},
                                  .anchor = {0, 0.5},
                                  .z = 4,
                                  .blend = Blend::Normal}}}};
    SymbolEffects effects{
        *this, {.wild = {{.pattern = "wild/%d.png", .place = CellEffect::Place::OnCell}}, .resetsPause = true}};
    /// The wild bar of each reel that the current result makes wild.
    std::map<int, Ref<Sprite>> wildBarList;
};

const RegisterTheme<ThemeDizudodoZurov> registered{kThemeId};

}
