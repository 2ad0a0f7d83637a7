/*
 * Runs a theme of five reels and four rows on the first model, with two shows that the vessels
 * member calls back: fireballs that turn cells wild, and a cupid that fires at hearts. init hands
 * it both callbacks, and each returns a time built from the same constants as its scheduled steps,
 * so steps and returned times must change together. Wilds made by fireballs live as flags in
 * vessels, not in the matrix, and getItemAnimate reads those flags along with the bars to choose
 * what a winning cell plays.
 */
#include "Model/Theme/Machine.h"
#include "Model/Theme/ThemeModel1.h"
#include "Themes_free/features/ChestAside.h"
#include "Themes_free/features/CupidShots.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/HeartVessels.h"
#include "Themes_free/features/SpeedUpRule.h"
#include "Themes_free/features/ThemeArt.h"
#include "Utils/Motion.h"
#include "Utils/Stage.h"

namespace casino::vizorav_ader_oved {

constexpr int kThemeId = 10082;
constexpr double kFps = 12;
constexpr int kSymbolFrames = 36;
/// After a wild's frames, so that the next spin lets them finish.
constexpr double kWildPause = 2.9;

// The eruption.
constexpr Vec2 kVolcanoAt{400, 200};
constexpr Vec2 kMagmaAt[] = {{100, 200}, {700, 200}};
/// Inside the volcano's picture.
constexpr Vec2 kMouthAt{400, 410}, kFireballLeaves{400, 290};
constexpr double kMagmaAfter = 0.5;
// The volcano is gone after 0.5 + 1.5 + 0.667 for each fireball + 0.5 + 0.8 seconds.
// playCupidShotWild adds these up and erupt plays them as delays, so a new step in one needs the
// same step in the other.
constexpr double kFirstBurst = 0.5, kFirstFireball = 1.5, kPerFireball = 0.667, kLastSink = 0.5, kVolcanoFade = 0.8;
constexpr double kRiseTime = 0.5, kVolcanoSink = 10;
constexpr int kFireballRange[] = {200, 600};
// kFallSpacing equals kFallTime, so a fireball starts to fall as the one before it lands.
constexpr double kFireballTop = 700, kFallFrom = 600, kFallTime = 0.5, kFallAbove = 10, kFallSpacing = 0.5;
constexpr double kFirstShake = 0.2;
/// After the last fireball has landed.
constexpr double kEruptionTail = 3;
const Shake kEruptionShake{.duration = 0.5, .amplitude = 18, .stepTime = 0.05};
const Shake kRiseShake{.duration = 0.4, .amplitude = 18, .stepTime = 0.05};
const Shake kLandingShake{.duration = 0.2, .amplitude = 8, .stepTime = 0.05};
constexpr int kMouthZ = 1, kFireballZ = 2;

// The change to a wild.
constexpr double kWildPictureAfter = 0.5, kFormingStays = 0.6;

// The cupid on reel 1 of the free spins.
constexpr Vec2 kCupidOffset{-15, 43};
constexpr Vec2 kCupidAnchor{0.43, 0.6};
constexpr double kCupidScale = 0.9;
constexpr double kCupidFps = 18;
constexpr double kArrowAfter = 2;
constexpr double kSecondHeart = 1.333, kNextHeart = 2;
constexpr Vec2 kHitOffset{-10, 130};
constexpr int kHitFrames = 14;
constexpr double kHitStays = 1.167, kHitLands = 0.5;

/// Five reels of four rows. A volcano throws fireballs at the cells that the server turns wild, and in free spins the
/// scatter on reel 1 shoots at a panel of hearts whose full vessels drop wild bars that stay for the round.
class ThemeVizoravAderOved final : public ThemeModel1 {
    void init() override {
        up_pic = {"s"};
        big_pic = {"w"};
        on_pic = specials_pic = bar_pic = stacked_pic = {};
        retain_pic = {"s", 0, 1};
        keepsCellScales = true;
        theme_musics_add = {"w1", "w2", "w3", "w4", "w5", "w6"};
        frameAnimate = {{"wild/%d.png", 36},
                        {"scatter/%d.png", 36},
                        {"wild_to/%d.png", 12},
                        {"wild_bar/%d.png", 36},
                        {"wild_tobar/%d.png", 36},
                        {"scatter_cupid/loop/%d.png", 36},
                        {"scatter_showheart/%d.png", 5},
                        {"round_light/%d.png", 18},
                        {"volcanoani/fireball/%d.png", 14},
                        {"volcanoani/magma/%d.png", 21},
                        {"volcanoani/mouth/%d.png", 35},
                        {"volcanoani/dedidur/%d.png", 48},
                        {"freespinfall/%d.png", 14}};
        ThemeModel1::init({.id = kThemeId,
                           .count = 9,
                           .lines = 50,
                           .grid = {5, 4, 114, 83},
                           .frameOffset = {52, 36},
                           .specialKeys = {"w", "s", "d"}});
        theLineFile = getPic("round_light/%d.png");
        theLineFrame = 18;
        theLineSecFrame = 18;
        vessels.setShows(call([this](Cells cells, double start) { return playCupidShotWild(cells, start); }),
                         call([this](std::vector<int> hearts, CellPos cupid, double start) {
                             return playCupidScatter(hearts, cupid, start);
                         }));
    }

    void initLayout() override { initLayout_fc(); }

    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        updateCellSprite_2(cell, key, slot);
    }
    void setControl(ThemeControl& control) override { setControl_fc(control); }

    // The model's own reset would put the next spin's pause back; only the base's runs.
    void cleanStatus(bool keepSounds) override { Theme::cleanStatus(keepSounds); }

    ItemAnimation getItemAnimate(Symbol, CellPos pos, const WinShow& show) override {
        // The bar covers the whole column, so it is tested before the single wild. Both branches
        // start their own animation and return an empty one, or the cell would be given a second.
        if (inFreeSpins() && vessels.hasBar(pos.col)) {
            vessels.playWildBarAction(pos.col);
            return {};
        }
        if (vessels.isWild(pos)) {
            runWildAction(pos, show);
            return {};
        }
        return ItemAnimation(getItemAnimate_3_adjust());
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        // In free spins the column's bar plays instead, and the method returns before the pause is
        // raised or the cell hidden.
        if (inFreeSpins()) {
            vessels.playWildBarAction(pos.col);
            return;
        }
        nextSpinInterval = kWildPause;
        // The symbol is hidden for 36 / 12 = 3 seconds, as long as the frames that stand in for
        // it, so it comes back when they end.
        hideTheItem(pos, kSymbolFrames / kFps);
        addFrameAnimation(addAnimateNode(retCell(pos)),
                          {.pattern = getPic("wild/%d.png"), .count = kSymbolFrames, .fps = kFps});
    }

    // Cells that the volcano turns wild.

    double playCupidShotWild(const Cells& cells, double start) {
        if (cells.empty()) return start;
        const int count = cells.size();
        // For two cells this is 3.3 + 1.334 = 4.634 seconds; the fireballs then land at 5.334 and
        // 5.834, and the returned length is 8.634.
        const double eruption = kFirstBurst + kFirstFireball + kPerFireball * count + kLastSink + kVolcanoFade;
        const Ref<Node> layer = quor::scene();
        erupt(*layer, count);
        after(kFirstShake, [] { quor::shakeScene(kEruptionShake); });
        double landing = kFirstShake + eruption;
        for (const CellPos pos : cells) {
            landing += kFallSpacing;
            after(landing - kFallTime, [this, layer, pos] { dropFireball(*layer, pos); });
        }
        // The tail has to outlast the last change: changeToWild marks the cell 0.5 after the
        // landing and clears the forming picture 0.6 later, 1.1 in all.
        return eruption + kFallSpacing * count + kEruptionTail;
    }

    // Loops without end, so the caller has to remove the node; both callers finish its sequence
    // with removeSelf.
    Playing<Sprite> fireball(Node& parent, Vec2 at) {
        return addFrameAnimation(
            parent,
            {.pattern = getPic("volcanoani/fireball/%d.png"), .count = 14, .position = at, .end = FrameEnd::Loop});
    }

    // The 35 frames at 48 fps last about 0.73 seconds, a little longer than kPerFireball, so the
    // bursts of neighbouring shots overlap.
    void mouthBurst(Node& volcano) {
        const auto burst = addFrameAnimation(
            volcano, {.pattern = getPic("volcanoani/mouth/%d.png"), .count = 35, .fps = 48, .position = kMouthAt});
        burst.node->setZOrder(kMouthZ);
    }

    void erupt(Node& layer, int count) {
        for (const Vec2 at : kMagmaAt) {
            // Runs half a second after erupt was called, so it holds its own Ref to the layer and
            // a copy of the point, not references.
            after(kMagmaAfter, [this, layer = Ref<Node>(&layer), at] {
                addFrameAnimation(
                    *layer, {.pattern = getPic("volcanoani/magma/%d.png"), .count = 21, .position = onScreen(at)});
            });
        }
        // Hold keeps the last of the 48 frames on screen; the volcano leaves by the fade and
        // removeSelf at the end of its timeline.
        const Ref<Sprite> volcano = addFrameAnimation(layer, {.pattern = getPic("volcanoani/dedidur/%d.png"),
                                                              .count = 48,
                                                              .position = onScreen(kVolcanoAt),
                                                              .end = FrameEnd::Hold})
                                        .node;
        playMusic("s1");
        std::vector<Action> timeline{act::delay(kFirstBurst), call([this, volcano] { mouthBurst(*volcano); }),
                                     act::delay(kFirstFireball)};
        for (int shot = 0; shot < count; ++shot) {
            timeline.emplace_back(call([this, volcano] { throwFireball(*volcano); }));
            timeline.push_back(act::delay(kPerFireball));
        }
        timeline.push_back(act::delay(kLastSink));
        timeline.push_back(act::fadeOut(kVolcanoFade));
        timeline.push_back(act::removeSelf());
        volcano->run(act::sequence(std::move(timeline)));
    }

    // Ball and burst are children of the volcano, so their points lie inside its picture and they
    // sink with it. The sinking is relative and takes 0.5 seconds, less than the 0.667 between
    // shots, so one move ends before the next begins; three shots leave the volcano 30 lower.
    void throwFireball(Sprite& volcano) {
        mouthBurst(volcano);
        const auto ball = fireball(volcano, kFireballLeaves);
        ball.node->setFlippedY(true);
        ball.node->setZOrder(kFireballZ);
        const Vec2 to{double(rng().between(kFireballRange[0], kFireballRange[1])), kFireballTop};
        ball.node->run(act::sequence(act::moveTo(kRiseTime, to), act::removeSelf()));
        quor::shakeScene(kRiseShake);
        playMusic("w7");
        volcano.run(act::moveBy(kRiseTime, {0, -kVolcanoSink}));
    }

    // Works in scene coordinates, unlike throwFireball: the ball comes straight down above the
    // cell and ends 10 over its position. The change to a wild starts from the ball's own
    // sequence, so it cannot run ahead of the landing.
    void dropFireball(Node& layer, CellPos pos) {
        const Vec2 cell = getCellScenePos(pos);
        const auto ball = fireball(layer, {cell.x, onScreen({0, kFallFrom}).y});
        ball.node->setAnchor({0.5, 0.4});
        playMusic("w8");
        ball.node->run(act::sequence(act::moveTo(kFallTime, {cell.x, cell.y + kFallAbove}), call([this, pos] {
                                         quor::shakeScene(kLandingShake);
                                         changeToWild(pos);
                                     }),
                                     act::removeSelf()));
    }

    /// The matrix keeps its key: the flag alone makes the cell win as a wild.
    void changeToWild(CellPos pos) {
        if (!isInWindow(pos)) return;
        const auto forming = addFrameAnimation(
            animateNode(),
            {.pattern = getPic("wild_to/%d.png"), .count = 12, .position = getCellPos(pos), .end = FrameEnd::Hold});
        const Ref<ReelCell> cell = retCell(pos);
        after(kWildPictureAfter, [this, pos, cell, sprite = forming.node] {
            // Only from here on does getItemAnimate take the cell for a wild.
            vessels.markWild(pos);
            // The reels may have taken the cell back already; the vessel still counts the wild.
            if (cell) {
                cell->sprite->setPicture(getPic("i_w.png"));
                cell->removeChildByName(ReelCell::kOverlay);
            }
            after(kFormingStays, [sprite] {
                if (sprite) sprite->removeFromParent();
            });
        });
    }

    // The cupid's shots at the hearts.

    double playCupidScatter(const std::vector<int>& hearts, CellPos cupid, double start) {
        const Vec2 from = getCellScenePos(cupid) + kCupidOffset;
        // The first gap is 1.333 and the later ones 2: from 0, three hearts start at 0, 1.333 and
        // 3.333, and the end is worked out from 5.333. hearts must not be empty, because its last
        // entry goes into that result.
        double next = start;
        bool first = true;
        for (const int heart : hearts) {
            shootHeart(from, heart, next, first);
            next += first ? kSecondHeart : kNextHeart;
            first = false;
        }
        return HeartVessels::afterLastHeart(next, hearts.back());
    }

    void shootHeart(Vec2 from, int heart, double start, bool first) {
        // Hearts are numbered from 1. Any other number is skipped, yet its slot in
        // playCupidScatter's timing still passes.
        if (heart < 1 || heart > HeartVessels::kHeartCount) return;
        const Vec2 to = vessels.effectPos(heart);
        const CupidShots::Aim aim = CupidShots::getRotateSelf(from, to, CupidShots::kCupidTilt);
        after(start, [this, from, aim, first] {
            const auto cupid = addFrameAnimation(*quor::scene(), {.pattern = getPic("scatter_cupid/loop/%d.png"),
                                                                  .count = kSymbolFrames,
                                                                  .fps = kCupidFps,
                                                                  .position = from});
            cupid.node->setAnchor(kCupidAnchor);
            // aim.facing scales the width only, so a value of -1 would mirror the cupid without
            // turning it upside down.
            cupid.node->setScale(kCupidScale * aim.facing, kCupidScale);
            if (first) playMusic("s1");
        });
        // The cupid's 36 frames at 18 fps take 2 seconds, so the hit picture comes as they end,
        // and the heart itself changes 0.5 later, 2.5 after start.
        after(start + kArrowAfter, [this, to, heart] {
            playArrowFly(*quor::scene(), to, call([this, heart] { vessels.fsmResetStatus(heart, true, true); }));
        });
    }

    /// No arrow is drawn: the hit falls on the heart from above.
    void playArrowFly(Node& layer, Vec2 to, Callback<> onHit) {
        playMusic("w5");
        const auto hit = addFrameAnimation(
            layer, {.pattern = getPic("freespinfall/%d.png"), .count = kHitFrames, .position = to + kHitOffset});
        hit.node->run(act::sequence(act::delay(kHitStays), act::removeSelf()));
        // The heart reacts 0.5 seconds in, while the hit picture stays for 1.167 and so covers the
        // change.
        after(kHitLands, std::move(onHit));
    }

    // Scatters stand on reels 2 to 4, and in free spins roll by on reel 1 only; wilds never on reel 1.
    FillerFilter filter{
        *this,
        {{.keys = {"s"}, .barredReels = {1, 5}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true},
         {.keys = {"w"}, .barredReels = {1}},
         {.keys = {"s"}, .barredReels = {5}},
         {.keys = {"s"}, .barredReels = {1}, .baseGameOnly = true},
         {.keys = {"s"}, .barredReels = {2, 3, 4, 5}, .freeSpinsOnly = true}}};
    SpeedUpRule speedUp{*this, {.onlyReel = 4, .scattersOn = {2, 3}}};
    // Keeps the wild flags and bars that the win animations read, and the heart positions that the
    // cupid aims at.
    HeartVessels vessels{*this, {}};
    /// The heart rows of the free spins stand in the chest's column.
    ChestAside chest{*this, {.duringFreeSpins = true}};
};

const RegisterTheme<ThemeVizoravAderOved> registered{kThemeId};

}
