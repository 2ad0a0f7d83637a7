/*
 * Runs a stacked-symbol reel theme by leaving most of the work to its base class and to feature
 * members that hold a reference to the theme. The overrides decide what the strips draw, which
 * clips a win plays and what free spins add to the screen. Winning zeros, wilds and scatters all
 * go through the same cell effect, with the win stage choosing whether a clip loops or ends. A
 * flag and a list of emitters tie entering free spins to leaving them, so the two sides have to be
 * changed together.
 */
#include "Model/Theme/Machine.h"
#include "Model/Theme/ThemeModel7.h"
#include "Themes_free/features/CellEffect.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/HeldRespin.h"
#include "Themes_free/features/LandingEffects.h"
#include "Themes_free/features/ThemeArt.h"

namespace casino::thanksgiviing {

constexpr int kThemeId = 10031;
// Equal to the grid's row count, so a whole stack of wilds or zeros can fill a reel.
constexpr int kStack = 4;
constexpr int kSidesBehind = -1;
constexpr int kSymbolFrames = 36;
/// Of what the random strips draw, on the first reel and on the others.
constexpr int kFirstReelZero = 20, kOtherZero = 5, kOtherWild = 10;
constexpr double kEmission = 1.2;
constexpr double kArt = 0.3333;
// An anchor of 0.46 instead of 0.5 shifts a separator right by 4% of its width.
constexpr Vec2 kSeparatorAnchor = {0.46, 0};

// Each list pays by the number of matching symbols, starting at one: two zeros pay 2 and five pay
// 150, while the other numbers need at least three. The empty lists give their symbols no pay of
// their own.
PayTable buffaloPays() {
    PayTable table{{0, {0, 2, 20, 50, 150}}, {"s", {0, 0, 10}}, {"w", {}}, {"b", {}}, {"d", {}}};
    for (int key : {1, 2})
        table[key] = {0, 0, 15, 50, 150};
    for (int key : {3, 4})
        table[key] = {0, 0, 10, 40, 120};
    for (int key : {5, 6, 7})
        table[key] = {0, 0, 10, 30, 100};
    for (int key : {8, 9, 10})
        table[key] = {0, 0, 5, 25, 75};
    return table;
}

/// Fifty lines on 5 x 4 with symbol 0 and wilds in stacks of four. The server may respin reels 2 to 5, once or twice,
/// while every 0 and wild stays held; free spins pay double under three emitters.
class ThemeThanksgiviing final : public ThemeModel7 {
    void init() override {
        up_pic = specials_pic = {"s"};
        big_pic = {"w"};
        on_pic = {0};
        addStack("w", kStack);
        addStack(0, kStack);
        // Three scatters are needed and only reels 1 to 3 count, which is why the filter below
        // bars them from reels 4 and 5.
        specialItemConfig = {{"s", {.minCnt = 3, .colSet = {1, 1, 1, 0, 0}}}};
        frameAnimate = {{"scatter/%d.png", kSymbolFrames}, {"wild/%d.png", kSymbolFrames}};
        showsFastSpeed = true;
        animatesWilds = false;
        blinksWinners = true;
        ThemeModel7::init({.id = kThemeId,
                           .count = 11,
                           .lines = 50,
                           .grid = {.col = 5, .row = 4, .cellw = 114, .cellh = 83},
                           .specialKeys = {"w", "s", "d"},
                           .payTable = buffaloPays()});
        // These timings come after the base init, so they stand whatever it sets.
        duration = 0.07;
        stopInterval = 0;
        reelStopDur = 0.04;
        roundLightIndex = 7;
        openNewScatterEffect();
    }

    void initLayout() override {
        ThemeModel7::initLayout();
        // The negative order puts both side pictures behind siblings at order 0; this has to
        // follow the base layout, whose result it adjusts.
        left->setZOrder(kSidesBehind);
        right->setZOrder(kSidesBehind);
        belowItem.clear();
    }

    void adjustTheme(Value& reply) override {
        ThemeModel7::adjustTheme(reply);
        // Entries of the separator list may be null and are passed over.
        for (const Ref<Sprite>& separator : spinLayer->sepLines)
            if (separator) separator->setAnchor(kSeparatorAnchor);
    }

    // Its spin start only lets go of the held cells: no collect meter grows and a tablet's side bar stays out.
    void onSpinStart() override { respin.onSpinStart(); }

    EntryAnswer onEnterTheme(Value& reply) override {
        loadMusic("rb1");
        return ThemeModel7::onEnterTheme(reply);
    }

    // Zeros crowd the first reel, and the others now and then draw a 0 or a wild, before stacks are made of them.
    SymbolList getFrames(int reel, std::optional<int> length) override {
        // A strip supplied by a feature wins outright; the random swaps and the filter below then
        // don't run.
        if (auto strip = featureFrames(reel, length)) return *strip;
        return getFilteredFrames(reel, length, call([reel](Symbol drawn) -> Symbol {
                                     if (!drawn.isNumber()) return drawn;
                                     // One roll from 1 to 100 decides each numbered symbol. On
                                     // reel 1, rolls 1 to 20 give a 0. Elsewhere 1 to 5 give a 0,
                                     // 6 to 10 a wild, so 5% each, and the other 90% keep what was
                                     // drawn. Wilds and scatters never get here.
                                     const int draw = rng().between(1, 100);
                                     if (reel == 1) return draw <= kFirstReelZero ? Symbol(0) : drawn;
                                     if (draw <= kOtherZero) return 0;
                                     return draw <= kOtherWild ? Symbol("w") : drawn;
                                 }));
    }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        if (key != 0) return ThemeModel7::getItemAnimate(key, pos, show);
        // A zero plays its own clip straight on the cell, so the returned animation is empty; a
        // skipped win show plays nothing.
        if (show.stage != WinStage::Skip) playFrames(pos, "0/%d.png", show);
        return {};
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        ThemeModel7::runWildAction(pos, show);
        if (show.stage != WinStage::Skip) playFrames(pos, "wild/%d.png", show);
    }

    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        if (kind != "s") return ThemeModel7::animateItem(kind, pos, play);
        // Without play no clip starts and the answer is a length of 0. Otherwise the clip's real
        // duration is returned, and its last frame stays on show.
        if (!play) return 0;
        return playCellEffect(*this, pos, {.pattern = "scatter/%d.png", .end = FrameEnd::Hold}).duration;
    }

    // Only the Forever stage loops the clip; in other stages it is removed after playing. Callers
    // test for Skip before they come here.
    void playFrames(CellPos pos, std::string pattern, const WinShow& show) {
        playCellEffect(*this, pos,
                       {.pattern = std::move(pattern),
                        .place = CellEffect::Place::OnCell,
                        .end = show.stage == WinStage::Forever ? FrameEnd::Loop : FrameEnd::Remove});
    }

    bool isFreeSpinDouble() override { return true; }

    void enterFreeSpin() override {
        // The exchange sets the flag and returns its old value, so a repeated call during the same
        // free spins adds no second set of emitters.
        if (!std::exchange(isEnteredFree, true)) showFreeBack();
        ThemeModel7::enterFreeSpin();
    }

    void hideFreeSpinNode() override {
        // Clearing the flag lets the next free spins add their emitters again.
        isEnteredFree = false;
        hideFreeBack();
        ThemeModel7::hideFreeSpinNode();
    }

    void showFreeBack() {
        for (const auto& [file, place] : {std::pair{"freespin/particle_side", Vec2{0, 475}},
                                          {"freespin/particle_side", Vec2{800, 476}},
                                          {"freespin/particle_centre", Vec2{400, 487}}}) {
            const Ref<Particles> emitter = addThemeParticles(*this, *this, file, {.position = onScreen(place)});
            emitter->setEmissionRate(kEmission);
            // Kept so that hideFreeBack can find and remove each emitter.
            particles.push(emitter);
        }
    }

    void hideFreeBack() {
        for (const Ref<Particles>& emitter : particles)
            if (emitter) emitter->removeFromParent();
        // Without this, the emitters of the last free spins would stay listed beside the next set.
        particles.clear();
    }

    bool isEnteredFree = false;
    List<Ref<Particles>> particles;

    // The first rule adds a limit of one scatter per reel for the first screen. Barring wilds from
    // reel 1 agrees with getFrames, which swaps in wilds only on later reels.
    FillerFilter filter{
        *this,
        {{.keys = {"s"}, .barredReels = {4, 5}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true},
         {.keys = {"s"}, .barredReels = {4, 5}},
         {.keys = {"w"}, .barredReels = {1}}}};
    LandingEffects landing{*this, {.pictureScale = kArt}};
    HeldRespin respin{*this,
                      {.sideShift = 11,
                       .stepTime = 0.05,
                       .copyScale = kArt,
                       .copyFade = std::nullopt,
                       .copiesByRow = false,
                       .heldCellZ = std::nullopt,
                       .stopsSoundAfterPass = true}};
};

const RegisterTheme<ThemeThanksgiviing> registered{kThemeId};

}
