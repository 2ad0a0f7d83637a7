/*
 * Sets up a four-row machine with two moving extras: a ship whose crossing times the change of
 * symbols into wilds, and a pair of wheels driven by the reels' starts and stops. Both are
 * features held by the theme and reach its pictures through it. The theme draws its winning wilds
 * itself, in runWildAction, because they must blend with scatters next to them.
 */
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/PlainNeighbours.h"
#include "Themes_free/features/SymbolsToWild.h"
#include "Utils/Stage.h"
#include "engine/layout/Layout.h"

namespace casino::black_pearl {

constexpr int kThemeId = 10032;
constexpr double kCrossFade = 0.3;

/// The cells change when the ship has crossed the screen.
class PassingShip final : public SymbolsToWild {
    using SymbolsToWild::SymbolsToWild;

    double showOverlay() override {
        // The length of the ship's animation is handed back as the time to wait, so a longer or
        // slower animation delays the change with it.
        const auto [seconds, ship] =
            addLayoutAnimation(quor::scene(), {.file = theme.getPic("boat/boadShow"), .lastFrame = 195, .speed = 1});
        ship->setZOrder(kOverlayZ);
        return seconds;
    }
};

/// Two wheels on their ropes. They turn faster with each reel that starts, and slower with each that stops.
class ShipsWheels final : public ThemeFeature {
    using ThemeFeature::ThemeFeature;

    /// In seconds a turn.
    static constexpr double kSlowest = 10, kFastest = 2, kPerReel = 1.6;
    static constexpr double kRopeInset = 97;

    void onInit() override {
        const double middle = quor::layoutCenter().y;
        theme.add<Sprite>({.position = {kRopeInset, middle}}, theme.getPic("rope_l.png"));
        theme.add<Sprite>({.position = {quor::resSize.width - kRopeInset, middle}}, theme.getPic("rope_r.png"));
        const auto rudder =
            theme.add<Layout>({.position = {0, quor::winFixY()}, .z = 1}, theme.getPic("rudder/rudder"));
        rudderL = rudder->child("bg/rudder_l");
        rudderR = rudder->child("bg/rudder_r");
        // Comes last, since it turns the two wheels looked up just above. They roll slowly even
        // before the first spin.
        beginRoll(kSlowest);
    }

    // Starting reel 1 gives 8.4 s a turn, and reel 5 gives the fastest, 2 s.
    void onReelStart(int reel) override { beginRoll(kSlowest - kPerReel * reel); }
    // The same steps backwards: 3.6 s a turn after reel 1 stops, and 10 s again after reel 5.
    void onReelStop(int reel) override { beginRoll(kFastest + kPerReel * reel); }
    void hideFreeSpinNode() override { stopRoll(); }

    void beginRoll(double period) {
        for (const auto& [wheel, turn] : {std::pair(rudderL, -360), std::pair(rudderR, 360)}) {
            // Without this the old endless turn would go on beside the new one and their speeds
            // would add up. The angle is kept, so a change of speed shows no jump.
            wheel->stopAllActions();
            wheel->run(act::forever(act::rotateBy(period, turn)));
        }
    }

    void stopRoll() {
        for (const auto& wheel : {rudderL, rudderR}) {
            wheel->stopAllActions();
            // Stopping leaves a wheel at whatever angle it had reached, so it is set upright here.
            // It stands still until a reel starts or stops again.
            wheel->setRotation(0);
        }
    }

    Ref<Node> rudderL, rudderR;
};

/// Four rows between two ship's wheels. A passing ship turns symbols into wilds.
class ThemeBlackPearl final : public Theme {
    void init() override {
        fillsUnclassed = true;
        up_pic = {"s"};
        big_pic = {"w"};
        on_pic = {0, 1};
        flip_pic = {};
        frameAnimate = {{"scatter/%d.png", 36}, {"wild/%d.png", 36}, {"freespin/%d.png", 36}, {"toWild/%d.png", 25}};
        Theme::init({.id = kThemeId,
                     .count = 10,
                     .lines = 50,
                     .grid = kFourRows,
                     .frameOffset = {48, 36},
                     .specialKeys = {"w", "s"}});
        preLoadResAsync();
    }

    // A scatter overlaps the wild beside it, so there the animation fades in and out instead of cutting across it.
    void runWildAction(CellPos pos, const WinShow&) override {
        // Looks at the cells above and below on the same reel; a scatter in either one calls for
        // the soft fade.
        const bool soft = isScatter({pos.col, pos.row + 1}) || isScatter({pos.col, pos.row - 1});
        const auto wild = animateNode().add<Sprite>({.position = getCellPos(pos)}, pictureOf("w"));
        nextSpinInterval = 2.6;
        wild->setOpacity(0);
        // The symbol in the cell is hidden only once the copy over it has faded in, so the cell is
        // never seen empty. The soft version plays its 36 frames at 14 a second, about 2.6 s
        // instead of 3 s, to make up for the longer fade.
        wild->run(act::sequence(act::fadeIn(soft ? kCrossFade : 0.01), call([this, wild, pos, soft] {
                                    hideTheItem(pos, 2.9);
                                    playSelfFrameAnimation(
                                        *wild,
                                        {.pattern = getPic("wild/%d.png"), .count = 36, .fps = soft ? 14.0 : 12.0});
                                })));
        if (!soft) return;
        // The symbol was hidden for 2.9 s from the end of the first fade, so it must be made
        // visible by hand here. Both fades run together and end at 3 s.
        wild->after(2.7, [wild, symbol = retCell(pos)->sprite] {
            wild->run(act::fadeOut(kCrossFade));
            symbol->setVisible(true);
            symbol->setOpacity(0);
            symbol->run(act::fadeIn(kCrossFade));
        });
    }

    // The window is tested first, so a wild in an edge row does not look up a cell outside it.
    bool isScatter(CellPos pos) const { return isInWindow(pos) && retCell(pos)->key == "s"; }

    SidesBehind sides{*this};
    ShipsWheels wheels{*this};
    FillerFilter filter{
        *this, {{.keys = {"s"}, .barredReels = {1, 5}, .oncePerReel = true}, {.keys = {"w"}, .barredReels = {1}}}};
    DrawOrder order{
        *this,
        {.bands = {{{"s"}, 40}, {{"w"}, 30}, {{0, 1}, 20}}, .others = 10, .above = DrawOrder::Above::BothAsRows}};
    BelowItems belowItems{*this, {.keys = SymbolSet{"s"}, .z = 10}};
    PlainNeighbours neighbours{*this, {.below = {.inAnyRow = {"w", "s"}}, .above = {.inAnyRow = {"w", "s"}}}};
    // Scatter fillers are barred from reels 1 and 5, so 2, 3 and 4 are the reels that matter here.
    SpeedUpRule speedUp{*this, {.onlyReel = 4, .scattersOn = {2, 3}, .baseGameOnly = true}};
    PassingShip toWild{*this, {.formingFrames = 18}};
    SymbolEffects effects{*this,
                          {.scatter = {{.pattern = "scatter/%d.png", .place = CellEffect::Place::OnCell, .pause = 2.9}},
                           .bonusPattern = "bonus/%d.png",
                           .resetsPause = true}};
    FreeSpinLook look{*this, {.loops = {{.pattern = "freespin/%d.png", .twin = {.latestStart = 24, .opacity = 180}}}}};
};

const RegisterTheme<ThemeBlackPearl> registered{kThemeId};

}
