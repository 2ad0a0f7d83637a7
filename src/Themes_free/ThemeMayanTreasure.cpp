/*
 * Runs a four-row theme whose reel respins are handled by the ReelRespin member. A wild is
 * animated by playWild, whether a win or the respin asks for it, and playWild asks the respin for
 * the cell's multiplier to show as a badge. Music names pass through the respin too, so it can
 * choose another sound.
 */
#include "Model/Theme/ReelCell.h"
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/ReelRespin.h"
#include "engine/Actions.h"

#include <fmt/core.h>

namespace casino::mayan_treasure {

constexpr int kThemeId = 10061;

/// Four rows on which the server respins reels; a multiplied wild of the middle reel shows its multiplier inside its
/// own animation. In free spins the separators change.
class ThemeMayanTreasure final : public Theme {
    // About 1.83 seconds, just longer than the badge in playWild, which takes 0.4 + 1 + 0.4 = 1.8.
    // Lengthening the badge means raising this as well.
    static constexpr double kMultipleWait = 110.0 / 60;
    static constexpr int kBadgeZ = 20;
    static constexpr double kBadgeStartScale = 0.8, kBadgeEndScale = 0.6, kBadgeFade = 0.4, kBadgeHold = 1;

    void init() override {
        isShowWinNotify = isShowFSWinEffect = true;
        // Its art serves it under any id.
        replace_id = kThemeId;
        retain_pic = {"s"};
        big_pic = {"s", 0, 1};
        frameAnimate = {{"scatter/%d.png", 36}, {"wild/%d.png", 36}};
        Theme::init({.id = kThemeId,
                     .count = 10,
                     .lines = 50,
                     .grid = kFourRows,
                     .frameOffset = {53, 36},
                     .specialKeys = {"w", "s"},
                     .payTable = ReelRespin::payTable()});
        // The callback captures the theme, which owns respin as a member.
        respin.showMultiple = call([this](CellPos pos) { playWild(pos); });
        preLoadResAsync();
    }

    void playMusic(std::string_view name, bool once, bool loop) override {
        Theme::playMusic(respin.soundFor(name), once, loop);
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        playWild(pos);
    }

    void playWild(CellPos pos) {
        const Ref<Node> node = addAnimateNode(retCell(pos));
        addFrameAnimation(node, {.pattern = getPic("wild/%d.png"), .count = 36});
        // Without a multiplier the plain animation is all there is. A multiplier of 3 loads
        // "wild/01x3.png".
        const auto multiple = respin.multipleAt(pos);
        if (!multiple) return;
        const auto badge = node->add<Sprite>({.scale = kBadgeStartScale, .z = kBadgeZ},
                                             getPic(fmt::format("wild/01x{}.png", *multiple)));
        badge->setOpacity(0);
        // The badge grows from 0.8 to 1 while fading in, holds, then shrinks to 0.6 while fading
        // out.
        badge->run(act::sequence(
            act::spawn(act::fadeIn(kBadgeFade), act::scaleTo(kBadgeFade, 1)), act::delay(kBadgeHold),
            act::spawn(act::fadeOut(kBadgeFade), act::scaleTo(kBadgeFade, kBadgeEndScale)), act::removeSelf()));
    }

    SidesBehind sides{*this};
    FillerFilter filter{*this, {{.keys = {"w"}, .barredReels = {2, 4}, .scope = FillerFilter::Scope::FirstScreen}}};
    DrawOrder order{*this, {.bands = {{{"s"}, 30}}, .others = 10, .firstScreenDrop = 10}};
    BelowItems belowItems{*this};
    SymbolEffects effects{*this, {.scatter = {{.pattern = "scatter/%d.png"}}}};
    FreeSpinLook look{*this, {.swapsSeparators = true}};
    ReelRespin respin{*this, {.multipleWait = kMultipleWait, .freeSpinWildSound = true}};
};

const RegisterTheme<ThemeMayanTreasure> registered{kThemeId};

}
