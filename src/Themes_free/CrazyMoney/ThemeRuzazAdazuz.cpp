/*
 * Runs a slot theme on top of CrazyMoneyMachine in which collected wilds grow a tree, one slot of
 * the top bar cycles through the jackpot tiers, and the reels can move between boards of three,
 * four and five rows. Progress enters through setBoxLevel, which turns it into a stage that the
 * tree clip, the bursts, the feedback and the bonus trigger then read. A board change goes through
 * switchBoard to changeSpinLayer, which swaps the reel layer, carries the frame across and lays
 * out the top bar from kBoards. It compares against layerIndex_, so setControl has to mark the
 * first board as current beforehand.
 */
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeRegistry.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/CrazyMoney/CrazyMoney.h"
#include "UI/Screen.h"
#include "UI/Slot/SideWidgets.h"
#include "UI/common/ShakyNode.h"
#include "Utils/Nodes.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Clipping.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace casino::crazy_money {
namespace {

constexpr int kThemeId = 30045;
constexpr Vec2 kTreeTop{-7, 117};
constexpr double kTransitionDelay = 0.2;
constexpr double kFeedbackBusy = 1;
// The turn is half of a flip: 0.25 s to shrink and 0.25 s to grow, so a flip ends well before the
// next 5 s period is over.
constexpr double kTierPeriod = 5, kTierTurn = 0.25;
constexpr double kFlightTime = 2.5, kFlightLeg = 0.5;
constexpr double kSecondBoardDrop = 60;
constexpr double kNewLayerDrop = 74;
constexpr int kEffectZ = 50;
constexpr Vec2 kShineAt{640, 348};
// In tier order, so tier 1 is the grand and tier 4 the mini; code that indexes by tier subtracts
// one.
constexpr std::array<const char*, kTiers> kTierNames{"grand", "major", "minor", "mini"};

// Measures of one board, looked up as kBoards[board - 1]: board 2 has 4 rows, puts the tree at y 0
// and raises the burst point by 81.
struct Board {
    int rows;
    double treeY;
    double fixY;
    int topBarFrame;
    double notifyDivisor;
};
constexpr std::array<Board, 3> kBoards{{{3, 44, 0, 80, 110}, {4, 0, 81, 100, 83}, {5, 33, 163, 120, 66}}};

Tables moneyTreeTables() {
    return {.betRows = crazyMoneyBetRows(),
            .newerBetRows = crazyMoneyNewerBetRows(),
            .boxThresholds = {0, 6, 14, 26, 40, 57, 77, 100, 124, 150, 177, 206, 236, 267},
            .jackpotBases = {1000, 300, 80, 30},
            .segments = crazyMoneySegments()};
}

}

// Names the step that ends at the given stage, so stage 1 gives "0_1" and stage 7 gives "6_7". The
// tree animations and the growth particles share this naming.
std::string treeTransition(int stage) {
    return fmt::format("{}_{}", stage - 1, stage);
}

/// The money tree: wilds make it grow through fourteen stages, its top bar shows one jackpot at a time, and the
/// larger free-spin boards are reel layers of their own.
class RuzazAdazuz final : public CrazyMoneyMachine {
public:
    // getItemAnimate composes the symbol clip names from the symbol's number, so the entries from
    // symbol0_1 to symbol8_14 have to keep that pattern. boardDrop is read again when
    // changeSpinLayer places a new layer.
    RuzazAdazuz()
        : CrazyMoneyMachine(kThemeId, {.standard = moneyTreeTables()},
                            {.cellWidth = 122.5,
                             .addTop = 1,
                             .boardDrop = 72,
                             .boardLayers = true,
                             .hidesLowTiers = false,
                             .tapsChoice = true,
                             .oneWheelWin = true,
                             .collectOnScene = true,
                             .badgeAnimation = "animation1",
                             .skeletons = {"tree",      "tree_feedback", "stars",      "tree_collect", "symbol0_1",
                                           "symbol2_3", "symbol4_5",     "symbol6_7",  "symbol8_14",   "wheel_win",
                                           "badge",     "tap",           "panel_glow", "panel_sweep",  "lock",
                                           "wild_land", "wild_collect",  "wild",       "scatter",      "scatter_notify",
                                           "frame",     "box",           "mystery",    "banner",       "glow",
                                           "key",       "finger",        "bills"}}) {}

private:
    void setControl(ThemeControl& control) override {
        CrazyMoneyMachine::setControl(control);
        // Board numbers start at 1, so the 0 that the field starts with matches no board; without
        // this line a first switch to board 1 would count as a change.
        layerIndex_ = 1;
    }

    void initTopBar(Ref<Layout> bar) override {
        // The base call comes first because box_.node is read straight after it. Both clips hang
        // on the tree node and therefore move with it when changeLayout sets its height.
        CrazyMoneyMachine::initTopBar(bar);
        tree_ = box_.node->descendant("tree");
        treeClip_ = addThemeClip(*this, tree_, "tree", {.animation = "0_1", .end = ClipEnd::Hold});
        stars_ = addThemeClip(*this, tree_, "stars", {.animation = "animation1", .end = ClipEnd::Loop});
        tiers_ = bar->descendant("tiers");
    }

    // One tier at a time: mini, minor, major, grand, and round again.
    void startBanners() override {
        CrazyMoneyMachine::startBanners();
        // Called once directly because the repeating action waits a whole period before its first
        // turn.
        switchLabel();
        tiers_->run(act::forever(act::delay(kTierPeriod), tiers_->call([this] { switchLabel(); })));
    }

    Vec2 billsAt() const override { return topBar_->descendant("banner2")->position(); }

    void switchLabel() {
        // Counts down and wraps from 1 to the last tier. The index changes at once, while showTier
        // swaps the visible label 0.25 s later, when the node is squeezed to zero height and the
        // swap can't be seen.
        curIndex_ = curIndex_ <= 1 ? kTiers : curIndex_ - 1;
        tiers_->run(act::sequence(act::scaleTo(kTierTurn, 1, 0), tiers_->call([this] { showTier(); }),
                                  act::scaleTo(kTierTurn, 1, 1)));
    }

    void showTier() {
        for (int tier : range(1, kTiers))
            tiers_->descendant(fmt::format("tier{}", tier))->setVisible(tier == curIndex_);
        topBar_->descendant("tf_banh3")->setVisible(isGrey_[curIndex_ - 1]);
        // The labels of hidden tiers roll too, so a tier already has its current sum when its turn
        // comes.
        for (int tier : range(1, kTiers))
            jackpotLabels_[tier - 1]->rollTo(jackpotSumPool_[tier - 1], 8.7);
    }

    void colourTopBar() override {
        CrazyMoneyMachine::colourTopBar();
        for (int tier : range(1, kTiers))
            isGrey_[tier - 1] = tierLocked(tier, betLevel_);
        // Until the first switchLabel the index is one past the last tier, which would read beyond
        // the end of isGrey_.
        if (curIndex_ <= kTiers) topBar_->descendant("tf_banh3")->setVisible(isGrey_[curIndex_ - 1]);
    }

    void showTopBarLabels(bool shown) override {
        for (const char* name : kTierNames)
            topBar_->descendant(name)->setVisible(shown);
    }

    void lockMoneyBox() override {
        CrazyMoneyMachine::lockMoneyBox();
        // The base class may get here before initTopBar has made the stars, hence the test. At bet
        // level 1 they are hidden.
        if (stars_) stars_->setVisible(betLevel_ > 1);
    }

    void setBoxLevel(int progress) override {
        const int stage = boxLevelFor(tables_.boxThresholds, progress);
        // Progress within the same stage changes nothing on screen, so neither the music nor the
        // tree restarts for it.
        if (stage == stage_) return;
        // Set before the delay, so a second call with the same stage returns early and feedback in
        // the meantime already uses the new one.
        stage_ = box_.level = stage;
        playMusic("w_moneyrise");
        playTreeTop();
        after(kTransitionDelay, [this, stage] {
            // Plays just the last step: a jump from stage 3 to stage 6 shows "5_6" and skips the
            // steps between.
            treeClip_->play(treeTransition(stage));
            stars_->play(fmt::format("animation{}", stage), true);
            // Stage 1 is where the tree starts again after a bonus, so it gets no growth burst.
            if (stage != 1)
                addThemeParticles(*this, topBar_, fmt::format("particle/tree{}", treeTransition(stage)),
                                  {.position = burstPoint(), .z = kEffectZ});
        });
    }

    // Climbs by 10 for each stage up to the sixth and then stays put. Stage 4 on the four-row
    // board gives y = 130 + 40 + 81 = 251; stage 9 there gives 281.
    Vec2 burstPoint() const {
        const int stage = std::max(stage_, 1);
        return stage <= 6 ? Vec2{0, 130 + 10.0 * stage + fsFixY} : Vec2{10, 200 + fsFixY};
    }

    void playTreeTop() {
        addThemeClip(*this, *this, "tree_collect", {.position = toLocal(tree_->toWorld(kTreeTop)), .z = kEffectZ});
    }

    void playBoxFeedback() override {
        // Several wilds can land close together; the flag lets one feedback run and drops the
        // others until a second has passed.
        if (std::exchange(box_.isPlaying, true)) return;
        addThemeClip(*this, tree_, "tree_feedback", {.animation = std::to_string(std::max(stage_, 1))});
        playTreeTop();
        tree_->after(kFeedbackBusy, [this] { box_.isPlaying = false; });
    }

    double triggerBonus() override {
        // stage_ is 0 until the first setBoxLevel, and the animation and particle names are built
        // from 1 upwards.
        const int stage = std::max(stage_, 1);
        addThemeClip(*this, tree_, "tree_feedback", {.animation = std::to_string(stage)});
        for (const char* kind : {"", "_gold"})
            addThemeParticles(*this, topBar_, fmt::format("particle/open{}{}", stage, kind),
                              {.position = burstPoint(), .z = kEffectZ});
        playMusic("w_bonustrigger", true);
        return 3;
    }

    void afterBonus() override { setBoxLevel(1); }

    // Flies a wild from its cell to the tree and returns the time the caller should wait, or 0 if
    // nothing was pending at the cell. The clip appears at 0.5 s, leaves at about 0.83 s and lands
    // at about 1.33 s, well inside the 2.5 s returned.
    double playCollectAnimations(CellPos pos) override {
        if (!takePending(pos)) return 0;
        const Vec2 start = toLocal(spinLayer->toWorld(getCellPos(pos)));
        Vec2 target = toLocal(box_.node->toWorld({}));
        if (layerIndex_ == 2) target.y -= kSecondBoardDrop;
        const Ref<Node> layer = add<Node>({.z = kEffectZ});
        layer->run(act::sequence(
            act::delay(0.2), layer->call([this] { playMusic("w_wildfly", true); }), act::delay(0.3),
            layer->call([this, layer, start] {
                addThemeClip(*this, layer, "wild_collect", {.position = start, .end = ClipEnd::Hold});
            }),
            act::delay(1.0 / 3), layer->call([this, layer, start, target] {
                // The layer's children are the collect clip added in the step before, which is
                // moved through the layer because no reference to it was kept.
                for (const Ref<Node>& clip : layer->children())
                    clip->run(act::sequence(act::moveTo(kFlightLeg, target), act::removeSelf()));
                const Ref<Particles> trail =
                    addThemeParticles(*this, *this, "particle/trail", {.position = start, .scale = kArtScale, .z = 49});
                trail->run(act::moveTo(kFlightLeg, target));
                // This timer sits on the layer, so the sequence keeps the layer 0.2 s longer than
                // the flight before removing it.
                layer->after(kFlightLeg, [this, trail, target] {
                    for (const char* burst : {"ingots", "points", "coins"})
                        addThemeParticles(*this, *this, fmt::format("particle/{}", burst),
                                          {.position = target, .scale = kArtScale, .z = 49});
                    playBoxFeedback();
                    if (trail) trail->stop();
                });
            }),
            act::delay(kFlightLeg + 0.2), act::removeSelf()));
        return kFlightTime;
    }

    // The numbered symbols share clips in pairs, the even one playing the first animation.
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow&) override {
        if (key.isNumber() && !playSymbolList[pos]) {
            const int number = static_cast<int>(key.number());
            // Integer division finds the pair: 5 gives symbol4_5 with "animation2", and 4 gives
            // the same clip with "animation". From 8 upwards one clip serves all, and the symbol's
            // own text picks the animation.
            const std::string clip =
                number < 8 ? fmt::format("symbol{}_{}", number / 2 * 2, number / 2 * 2 + 1) : std::string("symbol8_14");
            const std::string animation = number < 8 ? (number % 2 == 0 ? "animation" : "animation2") : key.text();
            playSymbolList[pos] =
                addThemeClip(*this, animateNode(), clip,
                             {.position = getCellPos(pos), .animation = animation, .end = ClipEnd::Loop});
        }
        // The looping clip stands in for the still picture, so the sprite beneath it is hidden.
        // Entries without a clip keep their sprite.
        for (const auto& [animated, clip] : playSymbolList)
            if (clip) retCell(animated)->sprite->setVisible(false);
        return {};
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        if (show.stage == WinStage::Skip) return;
        const double flight = playCollectAnimations(pos);
        const bool loops = show.stage == WinStage::Forever;
        // With no pending wild the delay is 0 and the clip follows directly; otherwise the still
        // wild stays visible until the flight time is over.
        after(flight, [this, pos, loops] {
            retCell(pos)->sprite->setVisible(false);
            addThemeClip(*this, animateNode(), "wild",
                         {.position = getCellPos(pos), .end = loops ? ClipEnd::Loop : ClipEnd::Remove});
        });
    }

    void switchBoard(int board) override {
        showTopBarLabels(true);
        changeSpinLayer(board);
    }

    void changeSpinLayer(int board) {
        if (board == layerIndex_) return;
        // The frame is built on the first layer, which the first board keeps.
        if (!originSpinLayer) originSpinLayer = spinLayer;
        const Board& shape = kBoards[board - 1];
        // The grid is set before a new layer is built and before the cell height is used for the
        // scales below.
        setGrid({.row = shape.rows});
        notifyScaleY = speedUpScaleY = cellh / shape.notifyDivisor;
        const Ref<SpinLayer> previous = spinLayer;
        if (board == 1) {
            spinLayer = originSpinLayer;
        } else {
            // Where the first layer was put before its own drop, then lowered by a little more.
            const Vec2 at = originSpinLayer->position() + Vec2{0, shape_.boardDrop - kNewLayerDrop};
            // With boardDrop at 72 the offset comes to -2. The layer is handed the theme, and the
            // steps below rely on spinLayer naming the new layer by then.
            shakyNode->add<SpinLayer>({.position = at, .z = -1, .name = fmt::format("board{}", board)}, *this);
        }
        layerIndex_ = board;
        ctl->resetCurrentReels(inFreeSpins());
        // Has to precede the removal of the previous layer, which still holds the floor and the
        // frame and would take them along.
        moveFrameInto(*spinLayer);
        changeLayout(board);
        if (previous && previous != originSpinLayer && previous != spinLayer) previous->removeFromParent();
        // The widgets beside the reels keep off what the new board's cells show past its edge, as off the last one's.
        if (previous != spinLayer) keepSideWidgetsOffAnimationReach(*this);
    }

    void moveFrameInto(Node& layer) {
        // The floor goes to -1, behind the reels, while the frame keeps the order it had.
        for (const Ref<Layout>& part : {floor_, frame_})
            part->reparentInPlace(layer, part == floor_ ? -1 : part->zOrder());
    }

    void changeLayout(int board) {
        boardIndex_ = board;
        const Board& shape = kBoards[board - 1];
        // burstPoint adds this value, so later bursts follow the top bar's height on the new
        // board.
        fsFixY = shape.fixY;
        topBar_->showFrame(shape.topBarFrame);
        tree_->setY(shape.treeY);
        for (const Board& other : kBoards) {
            frame_->descendant(fmt::format("{}bj", other.rows))->setVisible(other.rows == shape.rows);
            floor_->descendant(fmt::format("Node_{}", other.rows))->setVisible(other.rows == shape.rows);
        }
    }

    void addDialogEffects(Ref<Node> panel) override {
        addThemeClip(*this, panel, "panel_glow", {.position = kShineAt, .z = 10, .scale = 1, .end = ClipEnd::Loop});
        // The stencil cuts the sweep to the shape of the picture, counting pixels by the alpha
        // threshold set below; the glow is outside it and isn't cut.
        const Ref<ClipStencil> clip =
            panel->add<ClipStencil>({.position = kShineAt, .z = 2}, create<Sprite>(getPic("k.png")));
        clip->setAlphaThreshold(0.5);
        addThemeClip(*this, clip, "panel_sweep", {.scale = 1, .end = ClipEnd::Loop});
    }

    // Keeps the first layer referenced while a larger board is in use; changeSpinLayer never
    // removes it.
    Ref<SpinLayer> originSpinLayer;
    int layerIndex_ = 0;
    Ref<Node> tree_, tiers_;
    Ref<Clip> treeClip_, stars_;
    int stage_ = 0;
    // Starts one past the last tier so that the first switchLabel lands on the mini.
    int curIndex_ = kTiers + 1;
    std::array<bool, kTiers> isGrey_{};
};

const RegisterTheme<RuzazAdazuz> registered{kThemeId};

}
