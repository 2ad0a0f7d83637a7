/*
 * Sets up a five-reel, three-row slot machine on the shared theme base, by configuration and a few
 * overrides. The set-up method fills in the base's symbol and music tables first, then hands over
 * the grid and line table. The layer-dependent art waits for the control to be attached. After
 * that the overrides decide what rolls past on the strips and how a landed or winning cell is
 * shown, while the filter member restricts where special symbols may appear.
 */
#include "Themes_free/RavoReDazuv/RavoReDazuv.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel7.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/PickBonusLines.h"
#include "Themes_free/features/ThemeArt.h"
#include "core/Runtime.h"
#include "engine/Sprite.h"

#include <fmt/core.h>

namespace casino::ravo_re_dazuv {

/// The 50-line machine of stacked wilds, whose three bonus symbols open a pick over 24 boxes.
class ThemeRavoReDazuv final : public ThemeModel7 {
    static constexpr int kWildPercent = 5, kFeatureFrames = 54;
    static constexpr double kHiddenWhileFeature = 2.8;
    // One step above the effects, so the machine's frame covers them.
    static constexpr int kFrameZ = SpinLayer::kEffectsZ + 1;

    void init() override {
        up_pic = specials_pic = {"s", "b"};
        big_pic = {"w"};
        specials_rate = {{"s", 50}, {"b", 50}};
        addStack("w", 3);
        specialItemConfig = {{"s", {.minCnt = 3, .colSet = {1, 1, 1, 1, 1}}},
                             {"b", {.minCnt = 3, .colSet = {1, 1, 1, 1, 1}}}};
        theme_musics_add = {"b2", "b3", "b4", "b5", "b6"};
        frameAnimate = {{"wild/%d.png", 36}, {"scatter/%d.png", 36}};
        showsFastSpeed = holdsWaitSound = blinksWinners = true;
        symbolFrames = kFeatureFrames;
        ThemeModel7::init({.id = kThemeId,
                           .count = 9,
                           .lines = 50,
                           .grid = {.col = 5, .row = 3},
                           .frameOffset = {49, 36},
                           .specialKeys = {"w", "s", "b"},
                           .lineTable = pickBonusLines(50)});
        // Assigned after the base set-up, so these values have the last word in this method.
        roundLightIndex.reset();
        duration = 0.07;
        stopInterval = 0;
        reelStopDur = 0.04;
        isNewBonusGame = true;
        openNewScatterEffect();
    }

    void setControl(ThemeControl& control) override {
        ThemeModel7::setControl(control);
        // Subtracting the layer's own position turns the screen point into the layer's
        // coordinates.
        spinLayer->add<Sprite>({.position = onScreen({400, 225}) - spinLayer->position(), .scale = kArtScale, .z = -1},
                               getPic("theme_frame/floor.png"));
        addScreenLayout(*this, spinLayer, "theme_frame/MainScene", kFrameZ);
    }

    // A plain symbol rolls by as a wild now and then, and a wild comes as a run of three.
    SymbolList getFrames(int reel, std::optional<int> length) override {
        // A feature's strip is returned as it is, with neither the filter nor the wild swap
        // applied.
        if (auto strip = featureFrames(reel, length)) return *strip;
        return getFilteredFrames(reel, length, call([](Symbol key) -> Symbol {
                                     return key.isNumber() && rng().between(1, 100) <= kWildPercent ? Symbol("w") : key;
                                 }));
    }

    // The shared landing effect on the cell, its glow at full size.
    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState) override {
        const Ref<Node> holder = addAnimateNode(retCell(pos));
        // The holder's scale would shrink or enlarge the glow too, so the glow is divided by it:
        // at 0.8, a glow of 1 becomes 1.25 and shows at 1.
        holder->setScale(cellSpriteScale);
        const LandingNotify notify = playLayoutNotify(holder, getPic(fmt::format("i_{}.png", key.text())));
        if (notify.glow.node) notify.glow.node->setScale(notify.glow.node->scaleX() / cellSpriteScale);
        return {};
    }

    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        // Stopping reports a length of zero and leaves the cell's symbol visible.
        if (!play) return 0;
        hideTheItem(pos, kHiddenWhileFeature);
        return ThemeModel7::animateItem(kind, pos, play);
    }

    // Wilds are kept off the outer reels, 1 and 5; the other two specials are held to one per reel
    // on the first screen.
    FillerFilter filter{*this,
                        {{.keys = {"w"}, .barredReels = {1, 5}},
                         {.keys = {"s", "b"}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true}}};
};

const RegisterTheme<ThemeRavoReDazuv> registered{kThemeId};

}
