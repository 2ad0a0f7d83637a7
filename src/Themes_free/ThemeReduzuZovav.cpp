/*
 * Runs a machine of five reels and four rows in which a symbol may be double, and in which wilds
 * fill a meter. After every stop, onSpinStop puts a step into the reply; collectWilds carries it
 * out, popping the wilds and sending balls that each carry the count the meter should show on
 * arrival. The count itself is kept by the machine and rises when a ball leaves, so the meter has
 * to cope with balls landing out of order. Double scatters weigh two when the reels decide whether
 * to slow down. The meter exists only if its layout does, so code that uses it checks for it
 * first.
 */
#include "Themes_free/ThemeReduzuZovav.h"

#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/ThemeModel6.h"
#include "Themes_free/features/FillerFilter.h"
#include "UI/common/CollectJackpot.h"
#include "Utils/Motion.h"
#include "engine/Picture.h"
#include "engine/Sprite.h"

namespace casino::reduzu_zovav {

namespace {

// Frame counts and speeds belong together: 36 symbol frames at 12 a second and 54 scatter frames
// at 18 both last the 3 seconds of kFeatureSeconds.
constexpr int kSymbolFrames = 36, kScatterFrames = 54, kSingleNotifyFrames = 25, kDoubleNotifyFrames = 19;
constexpr double kSymbolFps = 12, kScatterFps = 18;
constexpr double kFeatureSeconds = 3;
constexpr int kSpeedUpWeight = 2;
constexpr double kSeparatorAnchor = 0.53;

constexpr int kWildNotifyFrames = 18;
constexpr double kWildNotifyFps = 24;
constexpr double kPop = 1.1, kPopIn = 0.1, kPopHold = 0.8, kPopOut = 0.2, kNotifyStart = 0.95, kNotifyGrown = 1.045;
constexpr double kCollectWait = 1;
/// Where the balls of a wild leave its cell: one from the middle, two from a double wild.
constexpr Vec2 kBallOffsets[] = {{0, 0}, {-13, -13}, {25, 8}};

constexpr double kBallGrow = 0.3, kBallFlight = 1, kBallShrink = 0.3, kBallFade = 0.1, kBallGone = 0.3;
constexpr double kBallFirstScale = 0.3, kBallLastScale = 0.2;
constexpr double kIconPulse = 1.2, kIconOut = 0.2, kIconBack = 0.1;
constexpr double kMeterNarrowing = 0.99;
constexpr double kTipScale = 0.5, kTipStays = 3, kTipFade = 0.5;
constexpr Vec2 kMeterPosition{0, 77};
constexpr double kBackdropShift = 10;
constexpr int kBackdropFrames = 36;

bool isScatter(Symbol key) {
    return key == "s" || key == "sc";
}

}

// Gives each reel with a scatter its weight; a reel without one has no entry. The weight is set,
// not added, so two single scatters on a reel still weigh 1. With "s" on reel 1 and "sc" on reel 3
// the result is 1 for reel 1 and 2 for reel 3.
std::map<int, int> scatterWeights(const SymbolMatrix& matrix) {
    std::map<int, int> weights;
    for (int reel : matrix.indices())
        for (Symbol key : matrix[reel])
            if (isScatter(key)) weights[reel] = key == "sc" ? 2 : 1;
    return weights;
}

// Adds up the weights of the reels before this one. In the example of "s" on reel 1 and "sc" on
// reel 3, reel 3 has 1 before it and keeps its pace, while reel 4 has 3 and is slowed. A double
// scatter is enough by itself.
bool speedsUp(const std::map<int, int>& weights, int reel) {
    int before = 0;
    for (const auto& [column, weight] : weights)
        if (column < reel) before += weight;
    return reel >= 2 && before >= kSpeedUpWeight;
}

namespace {

bool isWild(Symbol key) {
    return key == "w" || key == "wc";
}

}

/// The diamond meter: balls from the wilds raise it, but a ball that is late never lowers it.
class ReduzuZovavColJackpot final : public CollectJackpot {
public:
    ReduzuZovavColJackpot(Theme& theme, std::string folder, Vec2 position, std::string tip)
        : CollectJackpot(theme, std::move(folder), position, std::move(tip)), machine_(theme) {}

    // Forgetting the last count lets the first ball of the new spin set the number, whatever it
    // was before.
    void cleanCacheItemNum() { num.reset(); }

    // No tip appears in free spins or where the picture does not exist. Otherwise it stands for 3
    // seconds, fades for half a second and is removed.
    void showTipNode(std::string_view) override {
        const std::string picture = artPrefix + "tips.png";
        if (!Picture::exists(picture) || machine_.inFreeSpins()) return;
        if (!tip) {
            tip = add<Sprite>({.position = item->position(), .scale = kTipScale, .z = 10}, picture);
        }
        tip->stopAllActions();
        tip->setOpacity(255);
        tip->run(act::sequence(act::delay(kTipStays), act::fadeOut(kTipFade), act::removeSelf()));
    }

    /// At a spin's start: a tip at full opacity fades; one that is fading already is left to it.
    void fadeTip() {
        if (!tip || tip->opacity() < 255) return;
        tip->stopAllActions();
        tip->run(act::sequence(act::fadeOut(kTipFade), act::removeSelf()));
    }

    void collectItem(Vec2 start, Vec2, int count, int total) override {
        // The ball is a child of the theme, not of the meter, so its start must be in the theme's
        // coordinates, and the target is converted to them below.
        const Ref<Sprite> ball =
            theme->add<Sprite>({.position = start, .scale = kBallFirstScale, .z = 100}, artPrefix + "qiu.png");
        const Vec2 target = theme->toLocal(getObjPos());
        ball->run(act::spawn(
            act::scaleTo(kBallGrow, 1), quor::getBezierAction(start, target, kBallFlight),
            act::sequence(act::delay(kBallFlight - kBallShrink), act::scaleTo(kBallShrink, kBallLastScale))));
        // This runs beside the movement above. The ball arrives after 1 second, has faded at 1.1
        // and is removed at 1.4.
        ball->run(act::sequence(act::delay(kBallFlight), call([this, count, total] { arrive(count, total); }),
                                act::fadeOut(kBallFade), act::delay(kBallGone), act::removeSelf()));
    }

    // The count of the last ball accepted in this spin, empty until one has arrived.
    std::optional<int> num;

private:
    void arrive(int count, int total) {
        item->run(act::sequence(act::scaleTo(kIconOut, kIconPulse), act::scaleTo(kIconBack, 1)));
        // A late ball still makes the icon pulse but does not change the number: after a ball with
        // 9, one with 8 stops here. An equal count passes.
        if (num && *num > count) return;
        num = count;
        setItemNum(count, total, true);
    }

    Theme& machine_;
    Ref<Sprite> tip;
};

/// The double rhinos: double scatters and wilds, and a meter that the wilds fill.
class ThemeReduzuZovav final : public ThemeModel6 {
    void init() override {
        up_pic = specials_pic = {"s", "sc"};
        big_pic = {"w", "wc"};
        bgIsBottom = true;
        theme_musics_add = {"j2", "j3"};
        isShowSlowWinEffect = true;
        roundLightIndex = 7;
        scanRules = {.wilds = {"w", "wc"}, .allScatters = true, .seesBonus = false, .derivesFeatures = false};
        frameAnimate = {{"scatter/single/%d.png", kSymbolFrames},
                        {"scatter/double/%d.png", kSymbolFrames},
                        {"wild/single/%d.png", kSymbolFrames},
                        {"wild/double/%d.png", kSymbolFrames}};
        ThemeModel6::init({.id = kThemeId,
                           .count = 10,
                           .lines = 50,
                           .grid = {5, 4, 114, 83},
                           .frameOffset = {0, 100},
                           .specialKeys = {"w", "wc", "s", "sc", "d", "0c", "1c", "2c", "3c"}});
        ctrVersion = ControlVersion::Plain;
        // onSpinStop sets this key in the reply, and collectWilds erases it when the step begins.
        defineStep("theme_deal_show", [this](Value& rets) { collectWilds(rets); });
        preLoadResAsync();
    }

    std::string getPic(std::string_view name) const override {
        return fmt::format("theme_resource/theme{}/{}", kThemeId, name);
    }

    void setControl(ThemeControl& control) override {
        ThemeModel6::setControl(control);
        // Entries without a separator are skipped, and only the horizontal anchor moves; the
        // vertical one is kept.
        for (const Ref<Sprite>& separator : spinLayer->sepLines)
            if (separator) separator->setAnchor({kSeparatorAnchor, separator->anchor().y});
    }

    // The reel's number is ignored, so every reel draws from the same symbols.
    Symbol getNormalKey(int) override { return rng().between(0, 9); }

    bool isDouble(Symbol key) const { return deal_tb.contains(key); }
    // The result is also the name of the folder in the frame patterns. It points to a literal, so
    // it stays valid after the call.
    std::string_view artOf(CellPos pos) const { return isDouble(retSymbol(pos)) ? "double" : "single"; }

    // Wins.

    ItemAnimation getItemAnimate(Symbol key, CellPos, const WinShow& show) override {
        // While the wins cycle, a cell plays the single animation; before that, the one that
        // belongs to its symbol.
        return show.cycling ? ItemAnimation(getSingleItemAnimate()) : ItemAnimation(getItemAnimate_4(key));
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        // The stage Skip adds no new frames. In the stage Forever they loop; in the others they
        // play once and are removed.
        if (show.stage == WinStage::Skip) return;
        addSelfFrameAnimation(addAnimateNode(retCell(pos)),
                              {.pattern = getPic(fmt::format("wild/{}/%d.png", artOf(pos))),
                               .count = kSymbolFrames,
                               .fps = kSymbolFps,
                               .end = show.stage == WinStage::Forever ? FrameEnd::Loop : FrameEnd::Remove});
    }

    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        // Double scatters come here under the kind "s" as well; which frames play is decided by
        // the symbol in the cell.
        if (kind != "s") return ThemeModel6::animateItem(kind, pos, play);
        if (!play) return 0;
        addSelfFrameAnimation(addAnimateNode(retCell(pos)),
                              {.pattern = getPic(fmt::format("scatter/{}/%d.png", artOf(pos))),
                               .count = kScatterFrames,
                               .fps = kScatterFps});
        return kFeatureSeconds;
    }

    void playNotifyPro(Symbol, CellPos pos) override {
        const bool twice = isDouble(retSymbol(pos));
        // The last frame is held, so the effect stays on the cell until clearNotifyAnimate takes
        // it away.
        addSelfFrameAnimation(addAnimateNode(retCell(pos)),
                              {.pattern = getPic(fmt::format("scatter_notify/{}/%d.png", artOf(pos))),
                               .count = twice ? kDoubleNotifyFrames : kSingleNotifyFrames,
                               .fps = kScatterFps,
                               .end = FrameEnd::Hold,
                               .blend = Blend::Additive});
    }

    // The effects go, but the cells that they hid are left as they are.
    void clearNotifyAnimate() override { cleanAnimateList(); }

    // Scatters and their weights.

    void genSpecials() override {
        // The base goes first, then the cells with "sc" are added to the set for "s", so that code
        // reading the set finds double scatters as well.
        ThemeModel6::genSpecials();
        for (int reel : range(1, col))
            for (int place : range(1, row))
                if (retSymbol({reel, place}) == "sc") ctl->specials.s.set({reel, place});
        sCounter = scatterWeights(ctl->getRetMatrix());
    }

    // Without a machine behind the theme there is no matrix to read, and the answer is no. The
    // weights are worked out afresh on each call.
    bool checkSpeedUp(int reel) const override { return ctl && speedsUp(scatterWeights(ctl->getRetMatrix()), reel); }
    int getSpeedup(int reel) const override { return checkSpeedUp(reel) ? reel : -1; }

    // The spin.

    void onSpinStart() override {
        if (meter) {
            meter->cleanCacheItemNum();
            meter->fadeTip();
        }
    }

    void onSpinStop(Value& rets) override {
        ThemeModel6::onSpinStop(rets);
        // The step is asked for after every spin, with or without wilds; collectWilds finds out
        // for itself whether there is anything to do.
        rets.set("theme_deal_show", true);
    }

    /// Every wild pops, and sends its balls to the meter.
    void collectWilds(Value& rets) {
        rets.erase("theme_deal_show");
        Cells wilds;
        for (int reel : range(1, col))
            for (int place : range(1, row))
                if (isWild(retSymbol({reel, place}))) wilds.push({reel, place});
        for (CellPos pos : wilds) {
            const Ref<ReelCell> cell = retCell(pos);
            // The cell grows for 0.1 seconds, holds for 0.8 and shrinks for 0.2. The glow below
            // uses the same three times, so the two move together.
            cell->run(act::sequence(act::scaleTo(kPopIn, kPop), act::delay(kPopHold), act::scaleTo(kPopOut, 1)));
            const auto glow = addFrameAnimation(animateNode(), {.pattern = getPic("wild_notify/%d.png"),
                                                                .count = kWildNotifyFrames,
                                                                .fps = kWildNotifyFps,
                                                                .position = getCellPos(pos),
                                                                .end = FrameEnd::Hold,
                                                                .blend = Blend::Additive});
            if (glow.node) {
                glow.node->setScale(kNotifyStart);
                glow.node->run(act::sequence(act::scaleTo(kPopIn, kNotifyGrown), act::delay(kPopHold),
                                             act::spawn(act::scaleTo(kPopOut, kNotifyStart), act::fadeOut(kPopOut)),
                                             act::removeSelf()));
            }
            // Without a meter the wilds still pop, but no balls fly and the count does not rise.
            if (!meter) continue;
            if (retSymbol(pos) == "wc") {
                // The numbers are places in kBallOffsets counted from 1: the double wild sends
                // balls from the second and third, a single one from the first.
                selfCollectItem(pos, 2);
                selfCollectItem(pos, 3);
            } else {
                selfCollectItem(pos, 1);
            }
        }
        // The wait of 1 second equals the balls' flight, so the spin goes on as they land, while
        // the wilds are still finishing their 1.1 seconds of popping. With no wilds there is no
        // wait.
        handOn(wilds.empty() ? 0 : kCollectWait);
    }

    void selfCollectItem(CellPos pos, int offsetIndex) {
        // The count rises at the start of the flight, so each ball has its own: from 7, a double
        // wild sends balls with 8 and 9. Call this only when there is a meter.
        ++colJackItemNum;
        playMusic("j2", true);
        // The cell's position belongs to the spin layer, so it goes through world coordinates to
        // reach the theme's.
        const Vec2 start = toLocal(spinLayer->toWorld(getCellPos(pos) + kBallOffsets[offsetIndex - 1]));
        meter->collectItem(start, {}, colJackItemNum, colJackItemMaxNum);
    }

    void createCollectJackpot(int, const Value&) override {
        // A second call changes nothing, and without the layout the machine simply has no meter.
        if (meter || !LayoutNode::hasLayout(getPic("jackpot/collectJackpot"))) return;
        const auto made = create<ReduzuZovavColJackpot>(*this, getPic("jackpot/"), kMeterPosition, std::string());
        // Both members refer to the same node: one is the base's, the other gives this class the
        // methods of its own meter type.
        collectJackpot = meter = made;
        meter->setScaleX(kMeterNarrowing);
        meter->show();
        meter->showTipNode({});
    }

    // The free-spin backdrop.

    void enterFreeSpin() override {
        // The flag keeps a repeated entry during the same free spins from building the backdrop
        // again; hideFreeSpinNode clears it for the next ones.
        if (!isEnteredFree) {
            isEnteredFree = true;
            showFreeBack();
        }
        ThemeModel6::enterFreeSpin();
    }

    void hideFreeSpinNode() override {
        isEnteredFree = false;
        hideFreeBack();
        ThemeModel6::hideFreeSpinNode();
    }

    void showFreeBack() {
        // Nothing is built while either backdrop is still there, or unless both side pictures
        // exist.
        if (backLeftAction || backRightAction || !left || !right) return;
        const auto backdrop = [this](const Ref<Sprite>& side, double shift, int first) {
            const auto played =
                addFrameAnimation(side, {.pattern = getPic("freespin/%d.png"),
                                         .count = kBackdropFrames,
                                         .fps = kSymbolFps,
                                         .position = Vec2{side->width() / 2 + shift, side->height() / 2},
                                         .end = FrameEnd::Loop,
                                         .blend = Blend::Additive,
                                         .firstFrame = first});
            return played.node;
        };
        backLeftAction = backdrop(left, kBackdropShift, 1);
        // The right side starts at a random frame, so the two loops are usually out of step. It
        // uses the same pictures as the left, mirrored by the negative scale, and its shift is
        // mirrored too.
        backRightAction = backdrop(right, -kBackdropShift, rng().between(1, kBackdropFrames));
        if (backRightAction) backRightAction->setScaleX(-1);
    }

    void hideFreeBack() {
        // Each reference is emptied as its node is removed; showFreeBack would otherwise take the
        // old backdrop for a running one and return.
        for (Ref<Sprite>* action : {&backLeftAction, &backRightAction})
            if (*action) std::exchange(*action, {})->removeFromParent();
    }

    /// The keys whose cells are double cells, with the double art.
    const SymbolSet deal_tb{"sc", "wc"};
    std::map<int, int> sCounter;
    bool isEnteredFree = false;
    Ref<Sprite> backLeftAction, backRightAction;
    Ref<ReduzuZovavColJackpot> meter;

    // Four rules apply side by side. On the first screen, specials stay out of the part above the
    // window and scatters come at most once to a reel. Wilds are kept off reel 1, and scatters out
    // of free spins.
    FillerFilter filter{
        *this,
        {{.keys = {"s", "sc", "w", "wc"}, .scope = FillerFilter::Scope::FirstScreen, .notAboveWindow = true},
         {.keys = {"s", "sc"}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true},
         {.keys = {"w", "wc"}, .barredReels = {1}},
         {.keys = {"s", "sc"}, .barredInFreeSpins = true}}};
};

const RegisterTheme<ThemeReduzuZovav> registered{kThemeId};

}
