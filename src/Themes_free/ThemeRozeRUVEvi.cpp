/*
 * Turns cells wild by shots in the base game, and in free spins lets a cupid fill hearts whose
 * vessels drop wild bars. The vessels member holds the state of hearts, bars and wild cells and
 * asks for the shots through two callbacks that init() gives it. Each callback takes a start time
 * in seconds, schedules its show from there and returns the time at which the show is over, so
 * that shows can be chained. The win animations ask the same vessels whether a bar or a wild
 * covers a cell before they animate its symbol.
 */
#include "Model/Theme/Machine.h"
#include "Model/Theme/ThemeModel4.h"
#include "Themes_free/features/ChestAside.h"
#include "Themes_free/features/CupidShots.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/FolderFreeSpinDialogs.h"
#include "Themes_free/features/HeartVessels.h"
#include "Themes_free/features/SpeedUpRule.h"
#include "Themes_free/features/ThemeArt.h"
#include "Utils/Motion.h"
#include "Utils/Stage.h"
#include "engine/Layer.h"

#include <algorithm>

namespace casino::roze_ruvevi {

constexpr int kThemeId = 20060;
constexpr double kFps = 12;
constexpr int kSymbolFrames = 36;
// The middle of a design area of 800 by 450, on which both background pictures are centred.
constexpr Vec2 kDesignCentre{400, 225};
constexpr int kBehindReelsZ = -2, kOverReelsZ = 1;

// The wild shots.
constexpr int kOverlayZ = 100;
// Out of 255, so the screen behind the shots goes about 78 percent dark.
constexpr int kDimmedTo = 200;
constexpr double kDimming = 0.3;
constexpr int kShotFrames = 13;
constexpr double kShotFps = 18;
constexpr double kWildShotScale = 0.44;
constexpr double kShotStartY = -200, kShotSpeed = 200, kShotAbove = 10, kShotFade = 0.05;
constexpr Vec2 kFormingOffset{-2, 10};
constexpr int kFormingFrames = 11;
// Counted from the landing of the shot. It has to stay below kShotsTail, or the overlay would
// start to fade before the cell beneath has become wild.
constexpr double kWildAfterArrival = 5.0 / 12;
constexpr double kShotsTail = 1, kOverlayFade = 0.2;
// Drawing order inside the overlay: the shade is 0, the landed wilds 1, and shots and forming
// effects 2, so a shot passes over wilds that have already landed.
enum OverlayZ { Shade, Wilds, Effects };

// The cupid's shots at the hearts.
constexpr double kHeartSpacing = 4.0 / 3;
// Eighteen frames at 18 a second make one second. With kHeartSpacing at 4/3 the cupid rests for a
// third of a second between two shots.
constexpr int kCupidFrames = 18;
constexpr double kCupidFps = 18;
constexpr double kShotLeaves = 1.0 / 3;
constexpr double kHeartShotScale = 0.3, kHeartShotEndScale = 0.1, kHeartShotSpeed = 800, kHeartShotFade = 0.1;
/// Turns a picture that points up toward its target.
constexpr double kPointingUp = 90;

/// Five reels of four rows. Shots fly up onto the cells that the server turns wild, and in free spins the cupid on
/// reel 1 shoots at a panel of hearts whose full vessels drop wild bars that stay for the round.
class ThemeRozeRUVEvi final : public ThemeModel4 {
    void init() override {
        up_pic = specials_pic = {"s"};
        big_pic = {"w"};
        specials_rate = {{"s", 40}};
        isShowWinNotify = isShowSlowWinEffect = scatterFastStop = true;
        notifyResIndex = 2;
        roundLightIndex = 1;
        keepsCellScales = true;
        theme_musics_add = {"w1", "w2", "w3", "w4", "w5", "w6"};
        frameAnimate = {{"wild/%d.png", 36},
                        {"wild_to/%d.png", 11},
                        {"wild_bar/%d.png", 36},
                        {"wild_tobar/%d.png", 14},
                        {"scatter_showheart/%d.png", 19},
                        {"scatter_notify/%d.png", 12},
                        {"scatter_cupid/loop/%d.png", 18},
                        {"scatter/%d.png", 36},
                        {"flycoin/%d.png", 13},
                        {"freespinStart/effect_1/%d.png", 21},
                        {"freespinStart/effect_2/%d.png", 24},
                        {"freespinStart/effect_3/%d.png", 12}};
        ThemeModel4::init({.id = kThemeId,
                           .count = 9,
                           .lines = 50,
                           .grid = {5, 4, 109, 76},
                           .frameOffset = {23, 36},
                           .specialKeys = {"w", "s", "d"}});
        fitEffectsToCells();
        // The vessels decide when a show is due and these callbacks play it. They capture this
        // theme, which owns the vessels as a member.
        vessels.setShows(call([this](Cells cells, double start) { return playCupidShotWild(cells, start); }),
                         call([this](std::vector<int> hearts, CellPos cupid, double start) {
                             return playCupidScatter(hearts, cupid, start);
                         }));
    }

    void initLayout() override {
        initLayout_fc();
        // One picture lies behind the reels at -2 and the other over them at 1. Both hang on the
        // shaky node, so they move with it.
        shakyNode->add<Sprite>({.position = onScreen(kDesignCentre), .z = kBehindReelsZ}, getPic("background.png"));
        shakyNode->add<Sprite>({.position = onScreen(kDesignCentre), .z = kOverReelsZ}, getPic("background2.png"));
    }

    void setControl(ThemeControl& control) override { setControl_fc(control); }

    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        updateCellSprite_2(cell, key, slot);
    }

    // The keys 0 and 1 and the wild get no landing notice. In free spins a reel for which a bar is
    // asked gets none either.
    bool checkIsPlayNotify(CellPos pos) override {
        const Symbol key = retCell(pos)->key;
        if (key == 0 || key == 1 || key == "w") return false;
        return !(inFreeSpins() && vessels.barAsked(pos.col));
    }

    // A reel that is being sped up has to play out its run, so it may not be stopped early.
    bool checkCanFastStopCol(int reel) override { return !checkSpeedUp(reel); }

    void playNotifyPro(Symbol kind, CellPos pos) override {
        if (kind != "s" || !isInWindow(pos)) return;
        addFrameAnimation(addAnimateNode(retCell(pos)),
                          {.pattern = getPic("scatter_notify/%d.png"), .count = 12, .fps = 16});
    }

    // The order of the tests matters: a bar covers its whole reel, a wild covers one cell, and
    // only then does the cell's own symbol count. A covered cell answers with an empty animation,
    // because the bar or the wild plays its own. In the line-by-line stage covered cells start
    // nothing new.
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        const bool lineStep = show.stage == WinStage::Skip;
        if (inFreeSpins() && vessels.hasBar(pos.col)) {
            if (!lineStep) vessels.playWildBarAction(pos.col);
            return {};
        }
        if (vessels.isWild(pos)) {
            if (!lineStep) runWildAction(pos, show);
            return {};
        }
        if (lineStep) return ItemAnimation(getSingleItemAnimate());
        // Numbered symbols have an animation of their own here; the named ones get none.
        return key.isNumber() ? ItemAnimation(getItemAnimate_4(key)) : ItemAnimation();
    }

    // The base class runs at each stage, but the picture work is left out at the Skip stage. In
    // free spins the whole bar of the reel plays instead of the single cell. In the base game 36
    // frames at 12 a second last three seconds, and they loop only at the Forever stage.
    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        if (show.stage == WinStage::Skip) return;
        if (inFreeSpins()) {
            vessels.playWildBarAction(pos.col);
            return;
        }
        addFrameAnimation(animateNode(), {.pattern = getPic("wild/%d.png"),
                                          .count = kSymbolFrames,
                                          .fps = kFps,
                                          .position = getCellPos(pos),
                                          .end = show.stage == WinStage::Forever ? FrameEnd::Loop : FrameEnd::Remove});
    }

    DialogAnswer getFreeSpinStartDialog(const FreeSpinData& data) override {
        return showFolderFreeSpinStart(*this, data);
    }
    DialogAnswer getFreeSpinCollectDialog(const FreeSpinData& data) override {
        return showFolderFreeSpinCollect(*this, data);
    }

    // Shots onto the cells that turn wild.

    double playCupidShotWild(const Cells& cells, double start) {
        // With no cells the start time comes back unchanged, so the caller's schedule does not
        // shift.
        if (cells.empty()) return start;
        const Ref<Node> overlay = quor::scene()->add<Node>({.z = kOverlayZ});
        // Lets the fade at the end take the shade, the wilds and the effects along with their
        // parent.
        overlay->setCascadeOpacity(true);
        const Ref<ColorLayer> shade = overlay->add<ColorLayer>({.z = Shade}, Color{0, 0, 0, 255});
        shade->setOpacity(0);
        // Starts transparent and darkens only once the start time has come, although the layer
        // exists from now on.
        shade->run(act::sequence(act::delay(start), act::fadeTo(kDimming, kDimmedTo)));
        double longest = 0;
        for (const CellPos pos : cells) {
            if (!isInWindow(pos)) continue;
            // Shots fly at constant speed, so higher cells are reached later. A cell at height 200
            // is 400 away from the starting height of -200 and takes two seconds.
            const double flight = (getCellScenePos(pos).y - kShotStartY) / kShotSpeed;
            longest = std::max(longest, flight);
            // The shots leave together, as soon as the dimming is complete.
            after(start + kDimming, [this, overlay, pos, flight] { shootWild(overlay, pos, flight); });
        }
        // With a start of 0 and a longest flight of 2 this gives 0.3 + 2 + 1 = 3.3 seconds. The
        // last shot lands at 2.3 and its cell changes at about 2.72, well before the overlay
        // fades. The fade of 0.2 seconds comes after the returned time.
        const double total = start + kDimming + longest + kShotsTail;
        overlay->run(act::sequence(act::delay(total), act::fadeOut(kOverlayFade), act::removeSelf()));
        return total;
    }

    void shootWild(const Ref<Node>& overlay, CellPos pos, double flight) {
        const Vec2 target = getCellScenePos(pos);
        const auto shot = addFrameAnimation(*overlay, {.pattern = getPic("flycoin/%d.png"),
                                                       .count = kShotFrames,
                                                       .fps = kShotFps,
                                                       .position = Vec2{target.x, kShotStartY},
                                                       .end = FrameEnd::Loop});
        shot.node->setZOrder(Effects);
        shot.node->setScale(kWildShotScale);
        // Starts below its own column, so the flight is straight up, and ends slightly above the
        // cell's position. The landing runs between the flight and the fade, so the wild appears
        // while the shot is still visible.
        shot.node->run(act::sequence(act::moveTo(flight, target + Vec2{0, kShotAbove}),
                                     call([this, overlay, pos, target] { landWild(overlay, pos, target); }),
                                     act::fadeOut(kShotFade), act::removeSelf()));
    }

    // Puts a still wild on the overlay first, which covers the cell while the forming effect
    // plays. The real cell is changed a little later underneath, so when the overlay fades the
    // same symbol is left standing.
    void landWild(const Ref<Node>& overlay, CellPos pos, Vec2 target) {
        overlay->add<Sprite>({.position = target, .z = Wilds}, getPic("i_w.png"));
        playMusic("w5");
        const auto forming = addFrameAnimation(
            *overlay,
            {.pattern = getPic("wild_to/%d.png"), .count = kFormingFrames, .position = target + kFormingOffset});
        forming.node->setZOrder(Effects);
        after(kWildAfterArrival, [this, pos] { changeItemKey(pos, "w"); });
    }

    // The cupid's shots at the hearts.

    double playCupidScatter(const std::vector<int>& hearts, CellPos cupid, double start) {
        // Shots follow one another at 4/3 of a second. Three hearts from 0 are shot at 0, 1.33 and
        // 2.67, and next ends at 4.
        double next = start;
        for (const int heart : hearts) {
            shootHeart(cupid, heart, next);
            next += kHeartSpacing;
        }
        // The list needs at least one heart, since the last one is read here.
        return HeartVessels::afterLastHeart(next, hearts.back());
    }

    /// Turns a picture that points up toward the heart; straight above or below it stays upright.
    static double rotationToward(Vec2 from, Vec2 to) {
        if (to.x == from.x) return 0;
        return CupidShots::getRotateSelf(from, to, kPointingUp).cupid;
    }

    void shootHeart(CellPos cupid, int heart, double start) {
        // Hearts are counted from 1. A number outside the range draws nothing and changes no
        // heart, yet it still takes up its place in the schedule of playCupidScatter().
        if (heart < 1 || heart > HeartVessels::kHeartCount) return;
        after(start, [this, cupid] {
            playMusic("w2");
            addFrameAnimation(animateNode(), {.pattern = getPic("scatter_cupid/loop/%d.png"),
                                              .count = kCupidFrames,
                                              .fps = kCupidFps,
                                              .position = getCellPos(cupid)});
        });
        // A third of a second is six of the cupid's 18 frames. Both positions are read when the
        // shot leaves, not when it is scheduled.
        after(start + kShotLeaves, [this, cupid, heart] {
            const Vec2 from = getCellScenePos(cupid), to = vessels.effectPos(heart);
            const auto shot = addFrameAnimation(*quor::scene(), {.pattern = getPic("flycoin/%d.png"),
                                                                 .count = kShotFrames,
                                                                 .fps = kShotFps,
                                                                 .position = from,
                                                                 .end = FrameEnd::Loop});
            shot.node->setScale(kHeartShotScale);
            shot.node->setRotation(rotationToward(from, to));
            // A distance of 400 takes half a second. The shot shrinks from 0.3 to 0.1 over the
            // same time, so it is smallest at the heart.
            const double flight = quor::getDistance(from, to) / kHeartShotSpeed;
            // The heart changes its state only when the shot arrives, and before the shot fades.
            shot.node->run(act::sequence(act::spawn(act::moveTo(flight, to), act::scaleTo(flight, kHeartShotEndScale)),
                                         call([this, heart] { vessels.fsmResetStatus(heart, true, true); }),
                                         act::fadeOut(kHeartShotFade), act::removeSelf()));
        });
    }

    // Scatters stand on reels 2 to 4, and in free spins roll by on reel 1 only; wilds never on reel 1.
    FillerFilter filter{
        *this,
        {{.keys = {"s"}, .barredReels = {1, 5}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true},
         {.keys = {"w"}, .barredReels = {1}},
         {.keys = {"s"}, .barredReels = {5}},
         {.keys = {"s"}, .barredReels = {1}, .baseGameOnly = true},
         {.keys = {"s"}, .barredReels = {2, 3, 4, 5}, .freeSpinsOnly = true}}};
    // Reels 2 and 3 are the first on which the filter lets base-game scatters stand, so the fourth
    // reel is the one that can complete three.
    SpeedUpRule speedUp{*this, {.onlyReel = 4, .scattersOn = {2, 3}}};
    HeartVessels vessels{*this,
                         {.panel = "modify/top_modify.csb",
                          .heartFrames = 19,
                          .heartSound = "w5",
                          .heartFadeDelay = 0.25,
                          .barAfterHeart = 0.4,
                          .fallFrames = 14,
                          .barAppears = 1.0 / 6,
                          .rescans = true}};
    /// The heart rows of the free spins stand in the chest's column.
    ChestAside chest{*this, {.duringFreeSpins = true}};
};

const RegisterTheme<ThemeRozeRUVEvi> registered{kThemeId};

}
