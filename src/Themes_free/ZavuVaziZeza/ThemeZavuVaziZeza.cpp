/*
 * Sets up the machine and adapts its shared model at three points: which wild may roll past on
 * which reel, which clips winning symbols play, and how the wilds are stacked in free spins.
 * Overrides mostly do their own part and pass the rest to `ThemeModel7`. Cells of the server's
 * result keep the symbol they were dealt, while other cells go through `placeWild`. The stacks
 * live from entering free spins until they are hidden, guarded by `isEnteredFree`.
 */
#include "Themes_free/ZavuVaziZeza/ZavuVaziZeza.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel7.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/PickBonusLines.h"
#include "Themes_free/features/ThemeArt.h"
#include "engine/Sprite.h"

#include <fmt/core.h>

namespace casino::zavu_vazi_zeza {

// Takes either wild and returns the one that belongs on the reel. On reel 2 a `w` becomes `w2`, on
// reel 3 a `w2` becomes `w`, and on reel 1 or 5 both give way to an ordinary symbol from the
// theme. Other symbols pass through untouched.
Symbol placeWild(Symbol key, int reel, Theme& theme) {
    if (key != "w" && key != "w2") return key;
    if (reel == 1 || reel == 5) return theme.getNormalKey(reel);
    if (reel == 2 || reel == 4) return "w2";
    return reel == 3 ? Symbol("w") : key;
}

/// The 35-line machine of two wilds, stacked in free spins, whose bonus picks a multiplier and then matches cards.
class ThemeZavuVaziZeza final : public ThemeModel7 {
    // Number symbols below this, so 0 to 4, have a clip of their own in the folder `i_` plus their
    // number.
    static constexpr int kAnimatedSymbols = 5;
    // The seconds a symbol stays hidden under its clip: the short time goes with the clip used
    // while wins are cycled one by one, the long one with the full clip.
    static constexpr double kFeatureSeconds = 2.9, kSymbolHidden = 2.9, kSingleHidden = 0.9;
    // One above the effects, so that the frame covers the edges of clips reaching past the reels.
    static constexpr int kFrameZ = SpinLayer::kEffectsZ + 1;
    static constexpr double kFrameHeightScale = 0.995, kDecorationScale = 0.3333;

    void init() override {
        up_pic = specials_pic = {"s", "b"};
        big_pic = {"w", "w2"};
        specials_rate = {{"s", 50}, {"b", 50}};
        specialItemConfig = {{"s", {.minCnt = 3, .colSet = {1, 1, 1, 1, 1}}},
                             {"b", {.minCnt = 3, .colSet = {1, 1, 1, 1, 1}}}};
        theme_musics_add = {"w2", "b2", "b3", "b4"};
        specialPicFileList = {"i_0/jingcha.png",
                              "i_1/niuzai.png",
                              "i_2/nvniuzai.png",
                              "i_3/fuwusheng.png",
                              "i_4/nongfu.png",
                              "scatter/scatter.png",
                              "scatter/scatter2.png",
                              "scatter/scatter3.png",
                              "wild/wild1.png",
                              "wild/wild12.png",
                              "wild/wild13.png",
                              "bonus_game/s1/jingcha.png",
                              "bonus_game/s2/nanniuzai.png",
                              "bonus_game/s3/nvniuzai.png",
                              "bonus_game/s4/fuwusheng.png",
                              "bonus_game/s5/kuanggong.png"};
        showsFastSpeed = holdsWaitSound = blinksWinners = true;
        animatesWilds = false;
        // The line count and the argument of `pickBonusLines` have to agree. `placeWild` likewise
        // relies on the five columns given here, as it treats 1 and 5 as the outer reels.
        ThemeModel7::init({.id = kThemeId,
                           .count = 10,
                           .lines = 35,
                           .grid = {.col = 5, .row = 3},
                           .frameOffset = {49, 36},
                           .specialKeys = {"w", "s", "b", "w2"},
                           .lineTable = pickBonusLines(35)});
        roundLightIndex = 7;
        duration = 0.07;
        stopInterval = 0;
        reelStopDur = 0.04;
        isNewBonusGame = true;
        openNewScatterEffect();
    }

    // The base goes first, since the position of `spinLayer` is used right after. Subtracting it
    // turns a screen point into the layer's own coordinates, so floor and frame stay centred on
    // the screen wherever the layer stands.
    void setControl(ThemeControl& control) override {
        ThemeModel7::setControl(control);
        const Vec2 centre = onScreen({400, 225}) - spinLayer->position();
        spinLayer->add<Sprite>({.position = centre, .scale = kArtScale, .z = -1}, getPic("theme_frame/floor.png"));
        const auto frame = spinLayer->add<Sprite>({.position = centre, .scale = kArtScale, .z = kFrameZ},
                                                  getPic("theme_frame/bg_normal.png"));
        frame->setScaleY(kArtScale * kFrameHeightScale);
        const Size size = frame->size();
        // A child inherits the scale of its frame, so the art scale is divided out again: across,
        // the side piece ends at 0.3333. Its height is also squeezed by the frame's 0.995, to
        // about 0.3316.
        frame->add<Sprite>({.position = {0, size.height / 2}, .scale = kDecorationScale / kArtScale},
                           getPic("theme_frame/modify_left.png"));
        frame->add<Sprite>({.position = {size.width, size.height / 2}, .scale = kDecorationScale / kArtScale},
                           getPic("theme_frame/modify_right.png"));
    }

    // Only cells outside the result are changed; swapping a wild inside it would show something
    // other than what the server paid.
    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override {
        return ThemeModel7::createCellSprite(slot.isResult() ? key : placeWild(key, slot.col, *this), slot);
    }

    // Cells are reused while the reels roll, so the rule for new cells has to hold here as well.
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        ThemeModel7::updateCellSprite(cell, slot.isResult() ? key : placeWild(key, slot.col, *this), slot);
    }

    // No landing effect: the anticipation is the wait and its sound alone.
    HideSelf playTheItemNotifyEffect(Symbol, CellPos, ItemState) override { return {}; }

    // Plays the clip for the five picture symbols and for `w2` here, and returns an empty
    // animation for them so that none is added on top. The symbol itself is hidden for as long as
    // its clip needs, 0.9 s when wins are cycled and 2.9 s otherwise.
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        if (key.isNumber() && key.number() < kAnimatedSymbols) {
            addSpineAnimation(addAnimateNode(retCell(pos)), {.path = getPic(fmt::format("i_{}/spine", key.number())),
                                                             .animation = show.cycling ? "animation1" : "animation3",
                                                             .scale = cellSpriteScale});
            hideTheItem(pos, show.cycling ? kSingleHidden : kSymbolHidden);
            return {};
        }
        if (key == "w2") {
            wildClip(pos, show, true);
            return {};
        }
        return ThemeModel7::getItemAnimate(key, pos, show);
    }

    // Adds the first wild's clip to what the base does; `w2` gets its own from `getItemAnimate`.
    void runWildAction(CellPos pos, const WinShow& show) override {
        ThemeModel7::runWildAction(pos, show);
        wildClip(pos, show, false);
    }

    // A skipped win show gets no clip. Otherwise the clip loops and is kept, unlike those of the
    // picture symbols, so it has no length for the caller to wait for.
    void wildClip(CellPos pos, const WinShow& show, bool second) {
        if (show.stage == WinStage::Skip) return;
        addSpineAnimation(addAnimateNode(retCell(pos)), {.path = getPic(second ? "wild_mul/spine" : "wild/spine"),
                                                         .animation = "animation3",
                                                         .scale = cellSpriteScale,
                                                         .keep = true,
                                                         .loop = true});
    }

    // Returns the seconds the clip takes. With `play` off nothing is added and the time is 0. Any
    // kind but `b` gets the scatter's clip.
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        if (!play) return 0;
        addSpineAnimation(addAnimateNode(retCell(pos)), {.path = getPic(kind == "b" ? "bonus/spine" : "scatter/spine"),
                                                         .animation = "animation3",
                                                         .scale = cellSpriteScale,
                                                         .keep = true});
        return kFeatureSeconds;
    }

    // In free spins both wilds come in runs of three.
    void enterFreeSpin() override {
        // Entering again while free spins are still on must not add the stacks a second time. They
        // are added before the base runs its part.
        if (!std::exchange(isEnteredFree, true)) {
            addStack("w", 3);
            addStack("w2", 3);
        }
        ThemeModel7::enterFreeSpin();
    }

    // Undoes `enterFreeSpin`: clearing the flag with the stacks lets the next free spins add them
    // anew.
    void hideFreeSpinNode() override {
        isEnteredFree = false;
        stacked_pic = {};
        stacked_len.clear();
        ThemeModel7::hideFreeSpinNode();
    }

    // True from the first `enterFreeSpin` until `hideFreeSpinNode`.
    bool isEnteredFree = false;
    FillerFilter filter{*this, {{.keys = {"s", "b"}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true}}};
};

// A namespace-scope constant is local to its source file, so the bonus game can use the same name
// for its own registration under this theme id.
const RegisterTheme<ThemeZavuVaziZeza> registered{kThemeId};

}
