/*
 * Runs a slot theme that fills the gap between two wilds of a row with more wilds. When the reels
 * stop, the result is searched for such rows, and what is found goes into the reply as the data of
 * a step. That step unpacks the rows, starts their effects slightly staggered and hands control on
 * once the last row's end cells have finished. The cells in between change only on the client's
 * board here, while the wins come from the server. The rest builds the frame with its snow and
 * decides which symbols hide under their win frames.
 */
#include "Model/Theme/Effects.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel5.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/ThemeArt.h"
#include "Utils/Effects.h"
#include "engine/Actions.h"
#include "engine/particles/Particles.h"

namespace casino::ice_queen {

constexpr int kThemeId = 30025;
constexpr Vec2 kDesignCentre{400, 225};
constexpr double kArtScale = 0.3333;
constexpr int kFloorZ = -2, kFrameZ = 3, kParticlesZ = 2;

// Anticipation.
constexpr double kNotifyAfter = 0.2, kNotifyFadesAfter = 0.8, kNotifyFade = 0.2;
constexpr int kNotifyFrames = 18;
// Eighteen frames at 18 a second last one second, which is also when the fade ends: 0.8 seconds of
// waiting and 0.2 of fading.
constexpr double kNotifyFps = 18;
constexpr int kNotifyZ = 2;

// The wild rows.
constexpr int kEndFrames = 54;
// The end cells' frames run 3.375 seconds; their symbols come back 0.2 seconds earlier, so no gap
// shows.
constexpr double kEndFps = 16, kEndHidesSymbol = 3.175;
// Counted from the row's start, the bar appears at 0.7 seconds and the new wilds at 1.7. They are
// in place at 2.0, well before the step ends.
constexpr double kBarAfter = 0.7, kWildsAfterBar = 1;
constexpr int kBarFrames = 44;
constexpr double kBarFps = 12;
constexpr Vec2 kBarAnchor{0.5, 0.31};
constexpr double kWildFadeIn = 0.3, kNextRowAfter = 0.1;
/// The end cells' effect, which the step waits for.
constexpr double kRowShow = kEndFrames / kEndFps;
/// Two wilds side by side make no row.
constexpr int kShortestRow = 3;

constexpr int kWildFrames = 54;
constexpr double kWildFps = 18;

struct WildRow {
    int row = 0;
    // Reels count from 1, so 0 means that no wild has been found yet.
    int begCol = 0;
    int endCol = 0;

    // Counts both ends: wilds on reels 2 and 4 span 3.
    int span() const { return endCol - begCol + 1; }
};

/// Five reels of four rows. A row of the result with two wilds apart turns wild from one to the other, scatters
/// excepted, before the server's wins are shown.
class ThemeIceQueen final : public ThemeModel5 {
    void init() override {
        up_pic = specials_pic = {"s"};
        boardPos = onScreen({127.7, 92});
        frameAnimate = {{"wild/%d.png", 36}, {"scatter/%d.png", 36}};
        ThemeModel5::init({.id = kThemeId,
                           .count = 11,
                           .lines = 50,
                           .grid = {5, 4, 109, 73},
                           .frameOffset = {49, 36},
                           .specialKeys = {"w", "s"},
                           .lineTable = kLines});
        roundLightIndex.reset();
        duration = 0.06;
        stopInterval = 0.05;
        defineStep("theme_deal_delay", [this](Value& rets) { theme_deal_delay(rets); });
    }

    void setControl(ThemeControl& control) override {
        ThemeModel5::setControl(control);
        initFrameNodeSelf();
    }

    // The frame, with snow falling at its sides.

    void initFrameNodeSelf() {
        floorBg = shakyNode->add<Sprite>({.position = onScreen(kDesignCentre), .z = kFloorZ},
                                         getPic("theme_frame/floor.png"));
        background = spinLayer->add<Sprite>({.position = onScreen(kDesignCentre) - spinLayer->position(), .z = kFrameZ},
                                            getPic("theme_frame/bg_normal.png"));
        const struct {
            const char* file;
            Vec2 at;
        } edges[] = {{"theme_frame/modify_top.png", {455.3, 387.4}},
                     {"theme_frame/modify_bottom.png", {450.2, 85.5}},
                     {"theme_frame/modify_right.png", {730.8, 240.62}},
                     {"theme_frame/modify_left.png", {176.4, 240.5}}};
        for (const auto& edge : edges)
            background->add<Sprite>({.position = edge.at, .scale = kArtScale}, getPic(edge.file));
        playShowFlakeFallLoop();
    }

    void playShowFlakeFallLoop() {
        // One of the four emitters stands for all of them, so a second call doesn't double the
        // snow.
        if (pLeftDot) return;
        pLeftDot = quor::addParticle(*this, getPic("theme_frame/fall_dot.plist"), onScreen({60, 225}), kParticlesZ);
        pRightDot = quor::addParticle(*this, getPic("theme_frame/fall_dot.plist"), onScreen({740, 225}), kParticlesZ);
        pLeftShowFlake =
            quor::addParticle(*this, getPic("theme_frame/fall_showflake.plist"), onScreen({60, 500}), kParticlesZ);
        pRightShowFlake =
            quor::addParticle(*this, getPic("theme_frame/fall_showflake.plist"), onScreen({740, 500}), kParticlesZ);
        // The right side uses the same particles mirrored.
        if (pRightShowFlake) pRightShowFlake->setScaleX(-1);
    }

    // Anticipation: a ring over each scatter that still counts, also in free spins.

    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override {
        // If the feature effect gives an answer, it replaces the ring.
        if (auto effect = featureNotifyEffect(key, pos, state)) return *effect;
        after(kNotifyAfter, [this, pos] {
            const auto notify = addFrameAnimation(spinLayer, {.pattern = getPic("scatter_notify/%d.png"),
                                                              .count = kNotifyFrames,
                                                              .fps = kNotifyFps,
                                                              .position = getCellPos(pos)});
            notify.node->setZOrder(kNotifyZ);
            notify.node->run(act::sequence(act::delay(kNotifyFadesAfter), act::fadeOut(kNotifyFade)));
        });
        return {};
    }

    // The win display.

    ItemAnimation getItemAnimate(Symbol key, CellPos, const WinShow& show) override {
        if (show.stage == WinStage::Skip) return ItemAnimation(getSingleItemAnimate());
        // Wilds and scatters get an empty animation here; a wild's frames come from runWildAction.
        return key.isNumber() ? ItemAnimation(getItemAnimate_4(key)) : ItemAnimation();
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        // When the display is skipped, the wild keeps its symbol and gets no frames.
        if (show.stage == WinStage::Skip) return;
        addFrameAnimation(addAnimateNode(retCell(pos)),
                          {.pattern = getPic("wild/%d.png"),
                           .count = kWildFrames,
                           .fps = kWildFps,
                           .end = show.stage == WinStage::Forever ? FrameEnd::Loop : FrameEnd::Hold});
        // The symbol stays hidden, so a single run keeps its last frame rather than leave the cell empty.
        hideTheItem(pos);
    }

    /// While the lines take turns, a wild that won stays hidden under its own frames.
    void showAllItem(bool drawing) override {
        // Goes two places beyond the four rows, so cells outside the window are made visible again
        // too.
        for (int reel : range(1, col))
            for (int place : range(1, row + 2)) {
                const Ref<ReelCell> cell = spinLayer->spins[reel]->getRetCell(place);
                if (drawing && cell->key == "w") continue;
                cell->sprite->setVisible(true);
                cell->sprite->setOpacity(255);
            }
    }

    // The wild rows.

    void onSpinStop(Value& rets) override {
        ThemeModel5::onSpinStop(rets);
        // The step gets its data from the reply, so the rows are packed as plain maps that
        // theme_deal_delay reads back by the same keys.
        Value list = Value::list();
        for (const WildRow& found : wildRows())
            list.push(Value::map({{"row", found.row}, {"begCol", found.begCol}, {"endCol", found.endCol}}));
        // Without any row the key is left out, so the step has no entry in the reply.
        if (!list.empty()) rets.set("theme_deal_delay", list);
    }

    /// Each row that holds two wilds or more, from the bottom.
    std::vector<WildRow> wildRows() const {
        std::vector<WildRow> found;
        const SymbolMatrix matrix = ctl->getRetMatrix();
        for (int place : range(1, row)) {
            WildRow wilds{.row = place};
            for (int reel : range(1, col)) {
                if (matrix.valueOr(reel).valueOr(place) != "w") continue;
                // Only the outermost wilds count: with wilds on reels 1, 3 and 4, the row runs
                // from 1 to 4.
                if (wilds.begCol == 0) wilds.begCol = reel;
                wilds.endCol = reel;
            }
            // A single wild leaves both columns equal and an empty row leaves both at 0, so
            // neither passes. Two neighbours do pass and are dropped later by showFeature.
            if (wilds.endCol > wilds.begCol) found.push_back(wilds);
        }
        return found;
    }

    void theme_deal_delay(Value& rets) {
        const Value list = rets["theme_deal_delay"];
        rets.erase("theme_deal_delay");
        std::vector<WildRow> rows;
        for (const Value& entry : list)
            rows.push_back({entry["row"].asInt(), entry["begCol"].asInt(), entry["endCol"].asInt()});
        // If every row is too short the total is 0, and control is still handed on through the
        // same callback.
        const double total = showFeature(rows, 0);
        after(total, [this] {
            genSpecials();
            handOn();
        });
    }

    // Plans the rows and returns when the last one is over. Three rows start at 0, 0.1 and 0.2
    // seconds, and the result is 0.2 + 3.375 = 3.575. Rows that are too short take no time slot.
    double showFeature(const std::vector<WildRow>& rows, double start) {
        double next = start;
        int shown = 0;
        for (const WildRow& wilds : rows) {
            if (wilds.span() < kShortestRow) continue;
            after(next, [this, wilds] { showRow(wilds); });
            next += kNextRowAfter;
            ++shown;
        }
        return shown == 0 ? 0 : start + kNextRowAfter * (shown - 1) + kRowShow;
    }

    void showRow(const WildRow& wilds) {
        for (int reel : {wilds.begCol, wilds.endCol}) {
            const CellPos pos{reel, wilds.row};
            addFrameAnimation(addAnimateNode(retCell(pos)),
                              {.pattern = getPic("effect_cell/%d.png"), .count = kEndFrames, .fps = kEndFps});
            hideTheItem(pos, kEndHidesSymbol);
        }
        after(kBarAfter, [this, wilds] {
            playMusic("w2");
            const Vec2 middle = (getCellPos({wilds.begCol, wilds.row}) + getCellPos({wilds.endCol, wilds.row})) / 2;
            // The art is chosen by length. Five reels and the shortest row of three leave the
            // folders effect_c3 to effect_c5.
            const auto bar =
                addFrameAnimation(spinLayer, {.pattern = getPic(fmt::format("effect_c{}/%d.png", wilds.span())),
                                              .count = kBarFrames,
                                              .fps = kBarFps,
                                              .position = middle,
                                              .blend = Blend::Additive});
            bar.node->setZOrder(SpinLayer::kEffectsZ);
            bar.node->setAnchor(kBarAnchor);
        });
        after(kBarAfter + kWildsAfterBar, [this, wilds] {
            // Leaves out both ends, which are wild already and have their own effect.
            for (int reel = wilds.begCol + 1; reel < wilds.endCol; ++reel)
                if (retSymbol({reel, wilds.row}) != "s") fadeInWild({reel, wilds.row});
        });
    }

    void fadeInWild(CellPos pos) {
        // A loose sprite fades in over the old symbol, one level below the bar so that the bar's
        // glow stays on top.
        const auto wild = spinLayer->add<Sprite>(
            {.position = getCellPos(pos), .scale = cellSpriteScale, .z = SpinLayer::kEffectsZ - 1}, getPic("i_w.png"));
        wild->setOpacity(0);
        // The cell turns wild before the sprite above it is removed; the other way round, the old
        // symbol would flash up for a moment.
        wild->run(act::sequence(act::fadeIn(kWildFadeIn),
                                call([this, pos] { changeItemKey(pos, "w")->sprite->setScale(cellSpriteScale); }),
                                act::removeSelf()));
    }

    // One row index per reel, from 0 to 3, while places elsewhere in this class count from 1. The
    // table has 50 entries and must match the number of lines given in init.
    static inline const PayLines kLines = {
        {1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, {0, 0, 0, 0, 0}, {3, 3, 3, 3, 3}, {1, 2, 3, 2, 1}, {2, 1, 0, 1, 2},
        {0, 1, 2, 1, 0}, {3, 2, 1, 2, 3}, {0, 1, 0, 1, 0}, {3, 2, 3, 2, 3}, {1, 0, 1, 0, 1}, {2, 3, 2, 3, 2},
        {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 0, 0, 0, 1}, {2, 3, 3, 3, 2}, {1, 2, 2, 2, 1}, {2, 1, 1, 1, 2},
        {0, 1, 1, 1, 0}, {3, 2, 2, 2, 3}, {0, 0, 1, 0, 0}, {3, 3, 2, 3, 3}, {1, 1, 0, 1, 1}, {2, 2, 3, 2, 2},
        {1, 1, 2, 1, 1}, {2, 2, 1, 2, 2}, {0, 0, 2, 0, 0}, {3, 3, 1, 3, 3}, {2, 2, 0, 2, 2}, {1, 1, 3, 1, 1},
        {0, 2, 2, 2, 0}, {3, 1, 1, 1, 3}, {2, 0, 0, 0, 2}, {1, 3, 3, 3, 1}, {1, 0, 2, 0, 1}, {2, 3, 1, 3, 2},
        {1, 2, 0, 2, 1}, {2, 1, 3, 1, 2}, {0, 2, 0, 2, 0}, {3, 1, 3, 1, 3}, {2, 0, 2, 0, 2}, {1, 3, 1, 3, 1},
        {0, 2, 1, 2, 0}, {3, 1, 2, 1, 3}, {2, 0, 1, 0, 2}, {1, 3, 2, 3, 1}, {0, 3, 0, 3, 0}, {3, 0, 3, 0, 3},
        {0, 0, 3, 0, 0}, {3, 3, 0, 3, 3}};

    Ref<Sprite> floorBg, background;
    // pLeftDot also tells playShowFlakeFallLoop whether the snow has been started.
    Ref<Particles> pLeftDot, pLeftShowFlake, pRightDot, pRightShowFlake;

    // The first screen has one scatter a reel at most.
    FillerFilter filter{*this, {{.keys = {"s"}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true}}};
};

// Building this constant during static initialisation registers the theme under its id, so nothing
// else here has to refer to the class.
const RegisterTheme<ThemeIceQueen> registered{kThemeId};

}
