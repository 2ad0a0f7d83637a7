/*
 * Sets up a four-row machine whose respins, multipliers and sound choice are left to a respin
 * feature. That feature calls back into the theme to play a wild with its multiplier, and the
 * normal win show reaches the same routine through the wild action. The routine asks the feature
 * for the cell's multiplier and picks the frames and the badge by the answer.
 */
#include "Model/Theme/ReelCell.h"
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/ReelRespin.h"
#include "Themes_free/features/ThemeArt.h"
#include "engine/Actions.h"

#include <fmt/core.h>

namespace casino::new_mascots {

constexpr int kThemeId = 10094;

/// Four rows on which the server respins reels; a multiplied wild of the middle reel plays an animation of its own
/// with a blinking multiplier. All winning cells show together first, with the wilds looping.
class ThemeNewMascots final : public Theme {
    // About 1.83 seconds, handed to the respin feature below.
    static constexpr double kMultipleWait = 110.0 / 60;
    static constexpr int kWildZ = 20;
    static constexpr int kLoopedCycles = 100000;
    static constexpr Vec2 kBadgeCorner{85, 85};
    static constexpr double kBadgeSmall = 0.5, kBadgeLead = 0.25, kBadgeFade = 0.5, kBadgeHold = 2.0 / 3;

    void init() override {
        isShowWinNotify = isShowSlowWinEffect = true;
        notifyResIndex = 2;
        roundLightIndex = 2;
        retain_pic = {"s"};
        big_pic = {"s"};
        frameAnimate = {
            {"scatter/%d.png", 36}, {"scatter_notify/%d.png", 9}, {"wild/%d.png", 36}, {"wild_multiple/%d.png", 13}};
        Theme::init({.id = kThemeId,
                     .count = 10,
                     .lines = 50,
                     .grid = kFourRows,
                     .specialKeys = {"w", "s"},
                     .payTable = ReelRespin::payTable()});
        // A call from the respin feature plays the wild once; only the win show asks for a loop.
        respin.showMultiple = call([this](CellPos pos) { playWild(pos, false); });
    }

    // In front of the reels, beside the side pictures.
    void setControl(ThemeControl& control) override {
        Theme::setControl(control);
        left->parent()->add<Sprite>({.position = onScreen({400, 225})}, getPic("background.png"));
    }

    // Each sound asked for through this override passes the respin feature first, which may name
    // another one to play.
    void playMusic(std::string_view name, bool once, bool loop) override {
        Theme::playMusic(respin.soundFor(name), once, loop);
    }

    // Symbols with letter keys keep the base's animation. Numbered ones use one animation while
    // wins are cycled and another when they are shown together.
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        if (!key.isNumber()) return Theme::getItemAnimate(key, pos, show);
        return show.cycling ? getSingleItemAnimate() : getItemAnimate_4(key);
    }

    // The Skip stage adds no frames of the theme's own, and only the Forever stage loops them.
    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        if (show.stage != WinStage::Skip) playWild(pos, show.stage == WinStage::Forever);
    }

    // The multiplier is optional: without one the plain 36 wild frames play and no badge is made.
    void playWild(CellPos pos, bool looping) {
        nextSpinInterval = 2.8;
        retCell(pos)->setZOrder(kWildZ);
        const auto multiple = respin.multipleAt(pos);
        const FrameAnimation frames{.pattern = getPic(multiple ? "wild_multiple/%d.png" : "wild/%d.png"),
                                    .count = multiple ? 26 : 36,
                                    .end = looping ? FrameEnd::Loop : FrameEnd::Remove};
        const Ref<Sprite> sprite = addFrameAnimation(addAnimateNode(retCell(pos)), frames).node;
        if (!multiple) return;
        // The badge is a child of the animated sprite, so it goes when the sprite is removed at
        // the end of a single play.
        const auto badge =
            sprite->add<Sprite>({.anchor = anchors::center, .position = kBadgeCorner, .scale = kBadgeSmall},
                                getPic(fmt::format("wild_multiple/01x{}.png", *multiple)));
        badge->setOpacity(0);
        // One cycle takes 0.25 + 0.5 + 0.67 + 0.5 + 0.25, about 2.17 seconds. It ends small and
        // clear, just as it began, so repeats join without a jump.
        const Action cycle = act::sequence(
            act::delay(kBadgeLead), act::spawn(act::fadeIn(kBadgeFade), act::scaleTo(kBadgeFade, 1)),
            act::delay(kBadgeHold), act::spawn(act::fadeOut(kBadgeFade), act::scaleTo(kBadgeFade, kBadgeSmall)),
            act::delay(kBadgeLead));
        // The looping badge has a finite count, but 100000 cycles last about 60 hours.
        badge->run(act::repeat(cycle, looping ? kLoopedCycles : 1));
    }

    FillerFilter filter{*this, {{.keys = {"w"}, .barredReels = {2, 4}, .scope = FillerFilter::Scope::FirstScreen}}};
    DrawOrder order{*this, {.bands = {{{"s"}, 30}}, .others = 10, .above = DrawOrder::Above::BothAsRows}};
    BelowItems belowItems{*this};
    SymbolEffects effects{*this, {.scatter = {{.pattern = "scatter/%d.png"}}}};
    ReelRespin respin{*this,
                      {.sound = "h1", .soundOnce = false, .multipleWait = kMultipleWait, .freeSpinWildSound = true}};
};

const RegisterTheme<ThemeNewMascots> registered{kThemeId};

}
