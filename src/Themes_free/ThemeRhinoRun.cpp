/*
 * Runs a five-reel slot theme in which gold rhinos turn whole reels wild between the stop of the
 * reels and the showing of the wins. When a spin stops, onSpinStop sets a flag in the result; the
 * step registered under that name schedules the glows, runs and cell changes on timers, and the
 * spin goes on once their total time is over. The goldRhino map joins the two halves: glow fills
 * it, turnWild empties it, and it is cleared before each new round. The remaining code dresses the
 * board, fills the first screen and chooses how winning symbols move.
 */
#include "Model/Theme/Effects.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel5.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/InitialBoard.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Slot/Star.h"
#include "engine/Actions.h"

#include <map>
#include <set>

namespace casino::rhino_run {

constexpr int kThemeId = 30023;
constexpr Vec2 kDesignCentre{400, 225};
constexpr double kArtScale = 0.3333;
constexpr int kFloorZ = -2, kFrameZ = 3, kMarksZ = 4;

// Anticipation.
constexpr int kNotifyFrames = 19;
// The ring's 19 frames take 19 / 18 = 1.06 seconds. The wait of 1 second and the fade of 0.3 count
// from the moment the returned callback runs, not from the ring's start.
constexpr double kNotifyFps = 18, kNotifyHidesAfter = 1, kNotifyFade = 0.3;

// The rhino run.
constexpr const char* kGoldRhino = "w2";
constexpr int kGlowFrames = 17;
// The glow's 17 frames last 17 / 18 = 0.94 seconds, so waiting 1 second lets them end before the
// first rhino runs.
constexpr double kGlowFps = 18, kGlowFadeIn = 0.1, kCellFadeOut = 0.2, kRunsAfterGlow = 1;
// Runs overlap: each reel starts 0.3 seconds after the one before, while a single run takes 32 /
// 18 = 1.78 seconds.
constexpr double kNextRunAfter = 0.3;
constexpr int kRunFrames = 32;
constexpr double kRunFps = 18;
/// When each row of a reel turns, from the bottom, after its run starts.
constexpr double kRowTurns[] = {12.0 / 18, 17.0 / 18, 21.0 / 18};

// The win display.
constexpr int kRhinoFrames = 27, kWildFrames = 54;
constexpr double kFps = 18;

using Weights = InitialBoard::Weights;

// Both kinds of reel add up to 360: five keys at 30, six at 20, the wild at 60 and one special at
// 30. The special is the gold rhino on a rhino reel and the scatter elsewhere; the other one stays
// in the list with weight 0.
Weights firstScreenWeights(bool rhinoReel) {
    Weights weights;
    for (int key = 0; key <= 10; ++key)
        weights.push_back({key, key <= 4 ? 30 : 20});
    weights.push_back({"w", 60});
    weights.push_back({kGoldRhino, rhinoReel ? 30 : 0});
    weights.push_back({"s", rhinoReel ? 0 : 30});
    return weights;
}

/// Five reels of three rows. A gold rhino on reel 2 or 4 sends rhinos over its reel, and from the middle row over
/// both neighbours too, turning their cells wild before the server's wins are shown. Scatters count on reels 1, 3
/// and 5 only.
class ThemeRhinoRun final : public ThemeModel5 {
    void init() override {
        up_pic = {"s"};
        big_pic = {0, kGoldRhino};
        on_pic = {"w"};
        specialItemConfig = {{"s", {.minCnt = 3, .colSet = {1, 0, 1, 0, 1}}}};
        boardPos = onScreen({127.8, 92.2});
        theme_musics_add = {"w2", "w3", "w4"};
        frameAnimate = {{"wild/%d.png", 54}, {"scatter/%d.png", 54}};
        ThemeModel5::init({.id = kThemeId,
                           .count = 11,
                           .lines = 50,
                           .grid = {5, 3, 109, 98},
                           .frameOffset = {49, 36},
                           .specialKeys = {"w", "s", kGoldRhino},
                           .paytablePages = 4});
        roundLightIndex.reset();
        duration = 0.06;
        stopInterval = 0.05;
        // The name must be the one that onSpinStop sets in the result and theme_deal_delay erases,
        // so the three places change together.
        defineStep("theme_deal_delay", [this](Value& rets) { theme_deal_delay(rets); });
    }

    void setControl(ThemeControl& control) override {
        ThemeModel5::setControl(control);
        if (star) star->setVisible(false);
        initFrameNodeSelf();
    }

    // Leaves out 0, which has its own clip in getItemAnimate, so a scatter redrawn by
    // updateCellSprite never turns into it.
    Symbol getNormalKey(int) override { return rng().between(1, 10); }

    /// Reels 2 and 4 draw a result's scatter as a plain symbol, while the matrix keeps it; what rolls by is drawn as
    /// it comes.
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        if (key == "s" && slot.isResult() && (slot.col == 2 || slot.col == 4)) key = getNormalKey(slot.col);
        ThemeModel5::updateCellSprite(cell, key, slot);
    }

    void initFrameNodeSelf() {
        floorBg = shakyNode->add<Sprite>({.position = onScreen(kDesignCentre), .z = kFloorZ},
                                         getPic("theme_frame/floor.png"));
        // The picture hangs in the reel layer but is placed by screen coordinates, so the layer's
        // own position is taken off.
        background = spinLayer->add<Sprite>({.position = onScreen(kDesignCentre) - spinLayer->position(), .z = kFrameZ},
                                            getPic("theme_frame/bg_normal.png"));
        const struct {
            const char* file;
            Vec2 at;
        } edges[] = {{"theme_frame/modify_1.png", {452.5, 389}},
                     {"theme_frame/modify_2.png", {449.6, 88.7}},
                     {"theme_frame/modify_3.png", {742.8, 241}},
                     {"theme_frame/modify_4.png", {160.3, 236.75}}};
        // The edges are children of the background picture, so their places count within it and
        // move along with it.
        for (const auto& edge : edges)
            background->add<Sprite>({.position = edge.at, .scale = kArtScale}, getPic(edge.file));
        // The marks say what a gold rhino does from each cell: its own reel, or three from the middle row.
        for (int reel : {2, 4})
            for (int place : range(1, row))
                tagCellList.push(spinLayer->add<Sprite>(
                    {.position = getCellPos({reel, place}), .scale = kArtScale, .z = kMarksZ},
                    getPic(place == 2 ? "theme_frame/modify_5.png" : "theme_frame/modify_6.png")));
    }

    // Anticipation: a ring that stays over each scatter that still counts, also in free spins.

    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override {
        // An effect supplied by a feature wins; the ring is the fallback. Hold keeps its last
        // frame standing until the returned callback fades it.
        if (auto effect = featureNotifyEffect(key, pos, state)) return *effect;
        const auto notify = addFrameAnimation(animateNode(), {.pattern = getPic("scatter_notify/effect/%d.png"),
                                                              .count = kNotifyFrames,
                                                              .fps = kNotifyFps,
                                                              .position = getCellPos(pos),
                                                              .end = FrameEnd::Hold,
                                                              .blend = Blend::Additive});
        return call([node = notify.node](bool) {
            if (node) node->run(act::sequence(act::delay(kNotifyHidesAfter), act::fadeOut(kNotifyFade)));
        });
    }

    // The win display.

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        const bool lineStep = show.stage == WinStage::Skip;
        // Symbol 0 plays a clip of its own and hands back an empty animation. In the Skip stage it
        // does neither clip nor blink.
        if (key == 0) {
            if (!lineStep) runRhinoAction(pos, show.stage == WinStage::Forever);
            return {};
        }
        // Scatters and gold rhinos blink as the plain symbols do.
        if (lineStep) return ItemAnimation(getSingleItemAnimate());
        // Keys that are not numbers borrow the animation of symbol 1.
        return ItemAnimation(getItemAnimate_4(key.isNumber() ? key : Symbol(1)));
    }

    void runRhinoAction(CellPos pos, bool loop) {
        playMusic("w4", true);
        addFrameAnimation(addAnimateNode(retCell(pos)), {.pattern = getPic("i_0/%d.png"),
                                                         .count = kRhinoFrames,
                                                         .fps = kFps,
                                                         .end = loop ? FrameEnd::Loop : FrameEnd::Remove});
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        // Calls Theme directly, so an override in ThemeModel5 would be passed over. The clip added
        // below lasts 54 / 18 = 3 seconds, or loops in the Forever stage.
        Theme::runWildAction(pos, show);
        if (show.stage == WinStage::Skip) return;
        addFrameAnimation(addAnimateNode(retCell(pos)),
                          {.pattern = getPic("wild/%d.png"),
                           .count = kWildFrames,
                           .fps = kFps,
                           .end = show.stage == WinStage::Forever ? FrameEnd::Loop : FrameEnd::Remove});
    }

    // The rhino run.

    void onSpinStop(Value& rets) override {
        ThemeModel5::onSpinStop(rets);
        // Entries from an earlier spin must not be taken for this one's glows. Clearing drops the
        // references only; taking a glow off the screen is turnWild's work.
        goldRhino.clear();
        rets.set("theme_deal_delay", true);
    }

    void theme_deal_delay(Value& rets) {
        // Erased first, so that the flag is no longer in the result when handOn lets the spin go
        // on.
        rets.erase("theme_deal_delay");
        const double total = checkPlayRhinoRun(0);
        // Without a gold rhino the total is 0 and the spin goes on with no added wait. Otherwise
        // genSpecials waits until the cells have turned.
        after(total, [this] {
            genSpecials();
            handOn();
        });
    }

    /// Gives the time at which the runs are over.
    double checkPlayRhinoRun(double start) {
        Cells rhinos;
        // A set, because reels can be marked twice: middle rhinos on reels 2 and 4 both mark reel
        // 3, which still gets one run. Its order also makes the runs go from left to right.
        std::set<int> marked;
        for (int reel : {2, 4})
            for (int place : range(1, row)) {
                if (retSymbol({reel, place}) != kGoldRhino) continue;
                rhinos.push({reel, place});
                marked.insert(reel);
                // Rhinos are looked for on reels 2 and 4 only, so both neighbours lie within 1 to
                // 5.
                if (place == 2) marked.insert({reel - 1, reel + 1});
            }
        if (marked.empty()) return start;
        // The list is captured by copy, since the timer fires after this method has returned.
        after(start, [this, rhinos] {
            for (CellPos pos : rhinos)
                glow(pos);
        });
        double next = start + kRunsAfterGlow;
        for (int reel : marked) {
            after(next, [this, reel] { runOver(reel); });
            next += kNextRunAfter;
        }
        // A middle rhino on reel 2 marks reels 1, 2 and 3, which start at 1.0, 1.3 and 1.6. The
        // result is 1.9 + 1.78 = 3.68, while the last cell turns at 1.6 + 21 / 18 = 2.77, so the
        // time covers every turn.
        return next + kRunFrames / kRunFps;
    }

    void glow(CellPos pos) {
        const auto effect = addFrameAnimation(animateNode(), {.pattern = getPic("effect_rhino_pro/%d.png"),
                                                              .count = kGlowFrames,
                                                              .fps = kGlowFps,
                                                              .position = getCellPos(pos),
                                                              .end = FrameEnd::Hold});
        effect.node->setOpacity(0);
        effect.node->run(act::fadeIn(kGlowFadeIn));
        retCell(pos)->sprite->run(act::fadeOut(kCellFadeOut));
        playMusic("w3", true);
        // Kept so that turnWild can remove the glow when the run reaches this cell.
        goldRhino[{pos.col, pos.row}] = effect.node;
    }

    void runOver(int reel) {
        playMusic("w2");
        // Cell places count within the reel layer, but the clip hangs on the theme, so the layer's
        // x is added. Row 1 serves only to find the reel's x.
        const double across = getCellPos({reel, 1}).x + spinLayer->x();
        addFrameAnimation(*this, {.pattern = getPic("effect_rhino_run/%d.png"),
                                  .count = kRunFrames,
                                  .fps = kRunFps,
                                  .position = onScreen({across, kDesignCentre.y})});
        // kRowTurns has three entries, one a row, so a grid with more rows would read past its
        // end.
        for (int place : range(1, row))
            after(kRowTurns[place - 1], [this, pos = CellPos{reel, place}] { turnWild(pos); });
    }

    void turnWild(CellPos pos) {
        const Ref<ReelCell> cell = retCell(pos);
        // What the cell shows counts: a scatter that reels 2 and 4 draw as a plain symbol turns too.
        if (cell->key == "s") return;
        // The fade that glow started has left a gold rhino's sprite transparent; without the stop
        // and the full opacity the new wild could stay unseen.
        cell->sprite->stopAllActions();
        cell->sprite->setOpacity(255);
        // Uses find, not the index operator, because most cells have no glow and indexing would
        // insert an empty entry.
        if (const auto found = goldRhino.find({pos.col, pos.row}); found != goldRhino.end()) {
            if (found->second) found->second->removeFromParent();
            goldRhino.erase(found);
        }
        changeItemKey(pos, "w")->sprite->setScale(cellSpriteScale);
    }

    Ref<Sprite> floorBg, background;
    List<Ref<Sprite>> tagCellList;
    /// The glow on each gold rhino of this spin, by reel and row.
    std::map<std::pair<int, int>, Ref<Sprite>> goldRhino;

    InitialBoard board{*this,
                       {.byReel = {firstScreenWeights(false), firstScreenWeights(true), firstScreenWeights(false),
                                   firstScreenWeights(true), firstScreenWeights(false)}}};
    // One scatter or gold rhino a reel on the first screen.
    FillerFilter filter{*this,
                        {{.keys = {"s", kGoldRhino}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true}}};
};

const RegisterTheme<ThemeRhinoRun> registered{kThemeId};

}
