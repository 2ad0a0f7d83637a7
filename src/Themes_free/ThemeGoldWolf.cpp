/*
 * Runs a slot theme whose result passes through a timed step before the wins show. When the reels
 * stop, the reply is checked for meter levels and its symbols are rewritten, and an entry is left
 * that starts the step. The step plans everything at once: each show takes a start time in seconds
 * and returns the time at which the next may begin, so collecting, upgrading and multipliers
 * follow one another without blocking. A last callback then takes over the server's count and
 * hands control on. The sets of upgraded symbols are first worked out aside and go live only when
 * the step begins.
 */
#include "Model/Numbers.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel5.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/InitialBoard.h"
#include "Themes_free/features/RollingSwaps.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Slot/Star.h"
#include "Utils/Motion.h"
#include "Utils/Stage.h"
#include "core/Runtime.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/layout/Layout.h"

#include <cstdint>
#include <optional>
#include <set>

namespace casino::gold_wolf {

constexpr int kThemeId = 30022;
constexpr Vec2 kDesignCentre{400, 225};
constexpr int kFloorZ = -2, kFrameZ = 3;
constexpr const char* kFrameFile = "theme_frame/theme_frame.csb";
constexpr const char* kFrameFolder = "theme_frame/";
constexpr int kLevels = 4;

// The win animations.
constexpr int kSymbolFrames = 54;
// The 54 frames last 3 seconds at 18 a second, so the symbol returns a tenth of a second before
// they end and the cell never looks empty.
constexpr double kSymbolFps = 18, kHidesSymbol = 2.9;
constexpr int kWolfZ = 20;

// The feature step.
constexpr double kStepStart = 0.2;
// Collecting one "c".
constexpr int kToNormalFrames = 37;
// The flight starts 20 frames into the 37, about 1.11 of 2.06 seconds, so the particle leaves
// while the frames still cover the cell.
constexpr double kToNormalFps = 18, kToNormalScale = 0.5, kFramesFade = 0.2, kFlightAfter = 20.0 / 18;
constexpr Vec2 kMeterPoint{85.77, 371.2};
constexpr double kFlightSpeed = 700;
// Upgrading symbols to the wolf.
constexpr int kShowFrames = 29;
// The symbol changes about 0.82 seconds into frames that last 1.32, which hides the switch beneath
// them.
constexpr double kShowFps = 22, kShowFadeIn = 0.1, kTurnsAt = 18.0 / 22;
// The meter.
constexpr double kPopScale = 0.2, kPopGrowTo = 0.4, kPopTime = 0.4, kCountAfter = 0.1, kItemsAfterPop = 0.7;
constexpr int kItemFlashFrames = 8;
// Eight flash frames at 12 a second take exactly the two thirds of a second after which the flash
// is hidden. The new background comes in after a quarter of a second, while the flash still plays.
constexpr double kItemFlashFps = 12, kFlashHiddenAfter = 2.0 / 3, kBackgroundAfter = 0.25, kGoldSoundAfter = 0.3;
constexpr double kAfterItems = 0.8;
// The wild multipliers.
constexpr int kMulFrames = 23;
// A wild's label starts to fade in at about 0.83 seconds and is fully visible at 1.13, which
// leaves time to read it before the next wild starts at 1.8.
constexpr double kMulFps = 18, kLabelAfter = 15.0 / 18, kLabelFadeIn = 0.3, kPerWild = 1.8, kTotalTime = 2;
constexpr double kLabelScale = 0.3333;
constexpr int kLabelZ = 10000;
constexpr double kTotalAbove = 20;

enum class ItemLook { Normal, Silver, Gold };

/// The wilds' product, or nothing once it would pass the largest amount: such multiples are a bad reply's.
std::optional<std::int64_t> timesWithin(std::optional<std::int64_t> product, int multiple) {
    // Once the product is lost it stays lost, so later multiples can't bring back a wrong, smaller
    // total.
    if (!product) return std::nullopt;
    // Dividing the limit first avoids an overflow in the test itself. With a limit of 100 and a
    // multiple of 4, a product of 25 passes and 26 is refused. The multiple must be at least 1,
    // which the caller's range check ensures.
    if (*product > Value::kLargestAmount / multiple) {
        platform::logLine(platform::LogLevel::Warning, "bad reply: the wild multiples' product is too large");
        return std::nullopt;
    }
    return *product * multiple;
}

/// A cell that may carry a wild's multiplier.
class WolfCell final : public ReelCell {
public:
    // Belongs to the symbol the cell shows now: playWildMulShow puts it on, and updateCellSprite
    // takes it off as soon as the cell is dressed anew.
    Ref<Label> mulLabel;
};

// Weights for the board shown before any result: 200 for the wolf, 50 for each of 1 to 10, 100 for
// the wild and 30 for the scatter, 830 in all. The collect symbol has no entry.
InitialBoard::Weights firstScreenWeights() {
    InitialBoard::Weights weights{{0, 200}};
    for (int key = 1; key <= 10; ++key)
        weights.push_back({key, 50});
    weights.push_back({"w", 100});
    weights.push_back({"s", 30});
    return weights;
}

/// Five reels of four rows that pay by ways. The server gives the wilds multipliers, shown one by one and then as
/// their product; in free spins every collect symbol flies to a meter of four levels, and each level reached turns
/// one of the symbols 1 to 4 into the wolf for the rest of the round.
class ThemeGoldWolf final : public ThemeModel5 {
    void init() override {
        up_pic = {"s"};
        big_pic = {"w", 0, "c"};
        roundLightIndex = 7;
        boardPos = onScreen({128, 87});
        isWayTheme = true;
        blinksScatters = true;
        theme_musics_add = {"w1", "w2", "w3", "w4", "w5", "w6", "w7", "w8", "w9", "w10", "w11"};
        frameAnimate = {{"wild/%d.png", 54},     {"scatter/%d.png", 54},        {"i_0_effect/%d.png", 54},
                        {"i_0_show/%d.png", 54}, {"scatter_notify/%d.png", 12}, {"i_0_to_normal/%d.png", 37}};
        // The lines only count the bet: wins are shown by ways.
        ThemeModel5::init({.id = kThemeId,
                           .count = 11,
                           .lines = 80,
                           .grid = {5, 4, 109, 73},
                           .specialKeys = {"w", "s"},
                           .lineTable = PayLines::filled(80, {1, 1, 1, 1, 1})});
        duration = 0.06;
        stopInterval = 0.05;
        // The name must match the key that onSpinStop sets in the reply. The handler has to end in
        // handOn, or the round stops there.
        defineStep("theme_deal_delay", [this](Value& rets) { theme_deal_delay(rets); });
    }

    /// The collect symbol has its picture, but never rolls by on the random strips.
    void initPics() override {
        ThemeModel5::initPics();
        pics["c"] = getPic("i_c.png");
    }

    void setControl(ThemeControl& control) override {
        ThemeModel5::setControl(control);
        // The frame hangs on shakyNode and spinLayer, so both must exist by now; the base's
        // setControl therefore runs first.
        initFrameNodeSelf();
        if (star) star->setVisible(false);
    }

    // Leaves out 0, "w", "s" and "c", so a filler taken from here is never a wolf, a wild, a
    // scatter or a collect symbol.
    Symbol getNormalKey(int) override { return rng().between(1, 10); }

    // The casts to WolfCell in updateCellSprite and playWildMulShow are unchecked and hold only
    // because the cells are made here.
    Owned<ReelCell> makeCell() override { return create<WolfCell>(); }

    // Swapping the key before the base sees it makes upgraded symbols appear as the wolf wherever
    // a cell is dressed, on the rolling strips too, for as long as cowItemSet holds them.
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        if (cowItemSet.contains(key)) key = 0;
        // The exchange empties the field while taking the old label out, so a reused cell can't
        // keep a reference to a label that is no longer on it.
        if (const Ref<Label> label = std::exchange(static_cast<WolfCell&>(cell).mulLabel, {}))
            label->removeFromParent();
        ThemeModel5::updateCellSprite(cell, key, slot);
    }

    // The frame and the collect panel.

    void initFrameNodeSelf() {
        floorBg = shakyNode->add<Sprite>({.position = onScreen(kDesignCentre), .z = kFloorZ},
                                         getPic("theme_frame/floor.png"));
        // Subtracting the layer's own position cancels its offset, so the layout's coordinates
        // start at the screen design's origin and not at the reels.
        frameNode = spinLayer->add<Layout>({.position = onScreen({}) - spinLayer->position(), .z = kFrameZ},
                                           getPic(kFrameFile));
        collectRoot = frameNode->child("free_spin_collect_root");
        for (const char* flash : {"effect_1", "effect_2"})
            collectRoot->child(flash)->setVisible(false);
        for (int level : range(1, kLevels)) {
            const Ref<Node> item = collectRoot->child(fmt::format("item_{}", level));
            item->child("effect")->setVisible(false);
            // Besides the look on screen, this gives each level its entry in itemLooks, with which
            // later counts are compared.
            adjustCurState(level, ItemLook::Normal, false);
        }
        collectRoot->setVisible(false);
    }

    Ref<Node> itemOf(int level) const { return collectRoot->child(fmt::format("item_{}", level)); }

    /// Dresses one item of the meter, with its flash when `animated`.
    void adjustCurState(int level, ItemLook look, bool animated) {
        // Noted even when the look comes in with a delay, so the map tells what an item is meant
        // to become rather than what it shows at this moment.
        itemLooks[level] = look;
        const Ref<Node> item = itemOf(level);
        const Ref<Sprite> background = item->child<Sprite>("bg");
        // Captures by value, because in the animated case it runs after this method has returned.
        const auto dress = [this, background, look] {
            background->setVisible(look != ItemLook::Normal);
            if (look != ItemLook::Normal)
                background->setPicture(
                    getPic(std::string(kFrameFolder) + (look == ItemLook::Gold ? "jin.png" : "lan.png")));
        };
        if (!animated) {
            item->child("effect")->setVisible(false);
            dress();
            return;
        }
        flash(item->child<Sprite>("effect"));
        background->after(kBackgroundAfter, background->call(dress));
        // The four levels have sounds of their own: level 1 plays "w4" and level 4 plays "w7".
        if (look == ItemLook::Gold) after(kGoldSoundAfter, [this, level] { playMusic(fmt::format("w{}", level + 3)); });
    }

    // The effect nodes are part of the layout and are used again, so the flash hides them at the
    // end instead of removing them.
    void flash(const Ref<Sprite>& effect) {
        effect->setVisible(true);
        playSelfFrameAnimation(*effect, {.pattern = getPic("theme_frame/effect_1/%d.png"),
                                         .count = kItemFlashFrames,
                                         .fps = kItemFlashFps,
                                         .end = FrameEnd::Hold,
                                         .blend = Blend::Additive});
        effect->after(kFlashHiddenAfter, effect->call([effect] { effect->setVisible(false); }));
    }

    /// What the meter aims at next: the first level above the count, or the last one once all are reached.
    std::pair<int, int> targetOf(int count) const {
        // Needs thresholds in rising order. With 5, 10, 15 and 20, a count of 7 aims at level 2; a
        // count of 10 already aims at level 3, since a threshold that is met no longer counts as a
        // target.
        for (int level : range(1, kLevels))
            if (thresholdOf(level) > count) return {level, thresholdOf(level)};
        return {kLevels, thresholdOf(kLevels)};
    }

    // Levels count from 1, and so do the entries of the list. A level without an entry gets a
    // default value instead of failing.
    int thresholdOf(int level) const { return fsCollectConfig.valueOr(level); }

    // With thresholds 5, 10, 15 and 20 and a count of 7, level 1 is gold, level 2 silver and the
    // others normal. Gold is tested first, so the last level turns gold at 20 although targetOf
    // still names it.
    ItemLook lookOf(int level, int count) const {
        if (thresholdOf(level) <= count) return ItemLook::Gold;
        return targetOf(count).first == level ? ItemLook::Silver : ItemLook::Normal;
    }

    void showTarget(int count) {
        const auto [level, threshold] = targetOf(count);
        collectRoot->child<Label>("obj_cnt")->setText(std::to_string(threshold));
        // A level's number is also the number of the symbol it upgrades, so level 2 shows the
        // picture of symbol 2.
        collectRoot->child<Sprite>("obj_item")->setPicture(getPic(fmt::format("i_{}.png", level)));
    }

    // Shows a count on the meter from `start` on and returns when the next show may begin. Without
    // animation that is `start` itself; with it, 0.7 seconds later, or 1.5 if an item changes its
    // look.
    double adjustCurCollectCnt(int count, bool animated, double start) {
        if (!animated) {
            after(start, [this, count] {
                showTarget(count);
                collectRoot->child<Label>("collect_cnt")->setText(std::to_string(count));
                for (int level : range(1, kLevels))
                    adjustCurState(level, lookOf(level, count), false);
            });
            return start;
        }
        after(start, [this, count] {
            const Ref<Node> pop = collectRoot->child("tip_3_pop");
            // The same node pops for each collected symbol. The last pop left it faded out and
            // enlarged, so its actions, scale and opacity are reset before it runs again.
            pop->stopAllActions();
            pop->setVisible(true);
            pop->setScale(kPopScale);
            pop->setOpacity(255);
            pop->run(act::spawn(act::fadeOut(kPopTime), act::scaleTo(kPopTime, kPopGrowTo)));
            playMusic("w9");
            after(kCountAfter,
                  [this, count] { collectRoot->child<Label>("collect_cnt")->setText(std::to_string(count)); });
        });
        double next = start + kItemsAfterPop;
        bool changed = false;
        for (int level : range(1, kLevels)) {
            const ItemLook look = lookOf(level, count);
            if (look == itemLooks[level]) continue;
            // Set while planning and not when the flash plays. Several collect symbols are planned
            // in one go, and the next one has to compare with the look already promised, or it
            // would schedule the same flash again.
            itemLooks[level] = look;
            changed = true;
            after(next, [this, level, look] { adjustCurState(level, look, true); });
        }
        if (!changed) return next;
        after(next, [this, count] {
            for (const char* name : {"effect_1", "effect_2"})
                flash(collectRoot->child<Sprite>(name));
            after(kBackgroundAfter, [this, count] { showTarget(count); });
        });
        // The 0.8 seconds outlast the flash of two thirds of a second, so the next show starts on
        // a settled meter.
        return next + kAfterItems;
    }

    // Entry and free spins.

    void adjustTheme(Value& reply) override {
        ThemeModel5::adjustTheme(reply);
        // The list is filled by appending, so thresholds from an earlier reply must go first or
        // the levels would point at the old ones.
        fsCollectConfig.clear();
        for (const Value& threshold : reply["theme_data"]["collect_cnt_config"])
            fsCollectConfig.push(threshold.asInt());
        // A round that is still running resumes with its count; without free spins left the meter
        // starts from zero.
        collectCnt = reply["free_spins"].asInt() > 0 ? reply["theme_data"]["curCnt"].asInt() : 0;
        collectRoot->setVisible(false);
    }

    void enterFreeSpin() override {
        // Sets the panel up once a round. Later calls leave it alone, since from then on the step
        // moves the count; hideFreeSpinNode clears the flag for the next round.
        if (!isEnteredFree) {
            collectRoot->setVisible(true);
            adjustCurCollectCnt(collectCnt, false, 0);
            isEnteredFree = true;
        }
        ThemeModel5::enterFreeSpin();
    }

    void hideFreeSpinNode() override {
        isEnteredFree = false;
        collectRoot->setVisible(false);
        // Ends the upgrades: with the set empty, updateCellSprite shows symbols 1 to 4 as
        // themselves again.
        cowItemSet.clear();
        toCowItemSet.clear();
        collectCnt = 0;
        ThemeModel5::hideFreeSpinNode();
    }

    // The result.

    void onSpinStop(Value& rets) override {
        ThemeModel5::onSpinStop(rets);
        // The spin that wins free spins shows no big win of its own.
        if (!inFreeSpins() && rets["free_spins"].asInt() > 0) {
            collectCnt = 0;
            rets.erase("big_win");
            rets.erase("mega_win");
        }
        // Filled aside, because cowItemSet must keep its old content until the step. Symbols
        // reached by this very spin thus land as themselves and are seen turning into the wolf.
        tempCowItemSet.clear();
        tempToCowItemSet.clear();
        if (inFreeSpins()) {
            // Needs the count from before this spin as well as the new total, so it has to run
            // before the step raises collectCnt.
            checkAdjustCollectItemState(collectCnt, rets["cur_collect_cnt"].asInt());
            // Symbols that earlier spins upgraded land as the wolf.
            if (!cowItemSet.empty())
                for (Value column : rets["item_list"])
                    for (int place : range(1, column.size()))
                        if (cowItemSet.contains(Symbol::fromValue(column[place]))) column.set(place, 0);
        }
        // Set after every spin, in free spins or not, since the wild multipliers are shown by the
        // same step.
        rets.set("theme_deal_delay", true);
    }

    /// The levels reached by the new count, and those that it reached first.
    void checkAdjustCollectItemState(int before, int after) {
        // Counts levels upwards from 1 and stops at the first that is not reached or has no
        // positive threshold, so an empty configuration reaches none.
        const auto reached = [this](int count) {
            int levels = 0;
            while (levels < kLevels && thresholdOf(levels + 1) > 0 && thresholdOf(levels + 1) <= count)
                ++levels;
            return levels;
        };
        const int already = reached(before), now = reached(after);
        // With thresholds 5, 10, 15 and 20, going from 8 to 11 puts 1 and 2 into the full set and
        // only 2 into the new one. Taking in all reached levels, not just new ones, also restores
        // the upgrades when a round is resumed.
        for (int level = 1; level <= now; ++level) {
            tempCowItemSet.insert(level);
            if (level > already) tempToCowItemSet.insert(level);
        }
    }

    void theme_deal_delay(Value& rets) {
        rets.erase("theme_deal_delay");
        // From here on updateCellSprite dresses the newly reached symbols as the wolf too.
        cowItemSet = tempCowItemSet;
        toCowItemSet = tempToCowItemSet;
        // A running clock. With two wilds outside free spins, they show at 0.2 and 2.0, their
        // product at 3.8, and control is handed on at 5.8.
        double next = kStepStart;
        if (inFreeSpins()) {
            next = playGoldCowCollect(next);
            next = checkPlayChangeToCow(next);
        }
        // The multiples carry no positions: they belong to the wilds in the order of this scan,
        // reel by reel and by rising place within a reel. Another loop order would label the wrong
        // wilds.
        if (Value multiples = rets["wild_multiples"]; !multiples.empty()) {
            std::optional<std::int64_t> product = 1;
            for (int reel : range(1, col))
                for (int place : range(1, row)) {
                    // If the reply has fewer multiples than the board has wilds, the remaining
                    // wilds get no label.
                    if (retSymbol({reel, place}) != "w" || multiples.empty()) continue;
                    const std::optional<int> multiple =
                        replyInt(multiples.removeAt(1), 1, Value::kLargestInt, "wild multiple");
                    // A refused value has already been taken off the list, so the wilds after it
                    // still get their own multiples.
                    if (!multiple) continue;
                    product = timesWithin(product, *multiple);
                    next = playWildMulShow({reel, place}, *multiple, next);
                }
            // A product of 1 changes nothing and is not shown, nor is one that went past the
            // limit.
            if (product && *product > 1) next = playFinalWildMulShow(*product, next);
        }
        after(next, [this] {
            // The step raised collectCnt one by one for the meter; the server's total replaces it
            // here, so a difference can't carry over into the next spin. A reply without the total
            // leaves it as it is.
            if (const Value count = ctl->rets["cur_collect_cnt"]) collectCnt = count.asInt();
            genSpecials();
            handOn();
        });
    }

    // Collects one symbol after another: each starts at the time the previous one returned, when
    // its effect on the meter is over.
    double playGoldCowCollect(double start) {
        double next = start;
        for (int reel : range(1, col))
            for (int place : range(1, row))
                if (retSymbol({reel, place}) == "c")
                    next = collectFromThePos({reel, place}, next, call([this, reel, place] {
                                                 changeItemKey({reel, place}, 0);
                                             }));
        return next;
    }

    double collectFromThePos(CellPos pos, double start, Callback<> turned) {
        after(start, [this, pos] {
            // Hides the symbol and keeps the callback that shows it again. By the time the frames
            // end, `turned` has made the cell a wolf, so the collect symbol doesn't reappear.
            const Callback<> show = hideTheItem(pos);
            playMusic("w3");
            const auto frames = addFrameAnimation(animateNode(), {.pattern = getPic("i_0_to_normal/%d.png"),
                                                                  .count = kToNormalFrames,
                                                                  .fps = kToNormalFps,
                                                                  .position = getCellPos(pos),
                                                                  .end = FrameEnd::Hold});
            frames.node->setScale(kToNormalScale);
            frames.node->run(act::sequence(act::delay(kToNormalFrames / kToNormalFps), call(show),
                                           act::fadeOut(kFramesFade), act::removeSelf()));
        });
        const double flightStarts = start + kFlightAfter;
        const Vec2 from = getCellScenePos(pos);
        // The meter stands on the frame, which a tablet's taller screen raises.
        const Vec2 meter = onScreen(kMeterPoint);
        // Worked out now because the meter's start depends on it. At 700 units a second, 350 units
        // take half a second; flyParticle gets the same speed, so the count pops as the particle
        // arrives.
        const double flight = quor::getDistance(from, meter) / kFlightSpeed;
        after(flightStarts, [this, from, meter, turned] {
            turned();
            flyParticle(*this,
                        {.file = getPic("theme_frame/fly.plist"), .from = from, .to = meter, .speed = kFlightSpeed});
        });
        // Raised while planning, so each callback captures its own number: from 3, two collect
        // symbols show 4 and then 5.
        ++collectCnt;
        return adjustCurCollectCnt(collectCnt, true, flightStarts + flight);
    }

    // Unlike collecting, all the upgrades run together, so however many cells turn, they take 1.32
    // seconds once. With nothing to upgrade, `start` comes back unchanged and no time is lost.
    double checkPlayChangeToCow(double start) {
        bool any = false;
        for (int reel : range(1, col))
            for (int place : range(1, row)) {
                const Symbol key = retSymbol({reel, place});
                if (!toCowItemSet.contains(key)) continue;
                any = true;
                after(start, [this, pos = CellPos{reel, place}] { upgrade(pos); });
            }
        return any ? start + kShowFrames / kShowFps : start;
    }

    void upgrade(CellPos pos) {
        const auto frames = addFrameAnimation(animateNode(), {.pattern = getPic("i_0_show/%d.png"),
                                                              .count = kShowFrames,
                                                              .fps = kShowFps,
                                                              .position = getCellPos(pos),
                                                              .end = FrameEnd::Hold});
        frames.node->setOpacity(0);
        // The fade-in is taken off the delay, so the fade-out begins just as the frames reach
        // their end.
        frames.node->run(act::sequence(act::fadeIn(kShowFadeIn), act::delay(kShowFrames / kShowFps - kShowFadeIn),
                                       act::fadeOut(kFramesFade), act::removeSelf()));
        after(kTurnsAt, [this, pos] { changeItemKey(pos, 0); });
    }

    Font mulFont() const { return Font{.file = getPic("wild_mul/theme_mul.fnt")}; }

    double playWildMulShow(CellPos pos, std::int64_t multiple, double start) {
        after(start, [this, pos, multiple] {
            playMusic("w10");
            addFrameAnimation(animateNode(), {.pattern = getPic("wild_mul/show/%d.png"),
                                              .count = kMulFrames,
                                              .fps = kMulFps,
                                              .position = getCellPos(pos),
                                              .blend = Blend::Additive});
            after(kLabelAfter, [this, pos, multiple] {
                // The cell is looked up when the label is due and not while planning, which is
                // when its picture may still change.
                auto& cell = static_cast<WolfCell&>(*retCell(pos));
                if (cell.mulLabel) cell.mulLabel->removeFromParent();
                // As a child of the cell the label moves along with it when the reels turn again.
                cell.mulLabel =
                    cell.add<Label>({.scale = kLabelScale, .z = kLabelZ}, fmt::format("X{}", multiple), mulFont());
                cell.mulLabel->setOpacity(0);
                cell.mulLabel->run(act::fadeIn(kLabelFadeIn));
            });
        });
        return start + kPerWild;
    }

    double playFinalWildMulShow(std::int64_t product, double start) {
        after(start, [this, product] {
            playMusic("w11");
            const Size window = quor::winSize();
            const auto label = quor::scene()->add<Label>(
                {.position = {window.width / 2, window.height / 2 + kTotalAbove}, .scale = 0.5, .z = kLabelZ},
                fmt::format("X{}", product), mulFont());
            label->setOpacity(0);
            // Both sequences last 1.9 seconds, so the label fades during its final growth and is
            // gone before the step moves on at 2.
            label->run(act::spawn(
                act::sequence(act::scaleTo(0.5, 1.45), act::scaleTo(0.3, 1.3), act::delay(0.7), act::scaleTo(0.4, 2)),
                act::sequence(act::fadeIn(0.5), act::delay(1.0), act::fadeOut(0.4), act::removeSelf())));
        });
        return start + kTotalTime;
    }

    // The win display.

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        // The wolf plays its frames itself, and the empty animation tells the caller that there is
        // nothing more to play.
        if (key == 0) {
            playWolfEffect(pos);
            return {};
        }
        if (show.cycling || show.stage == WinStage::Skip) return ItemAnimation(getItemAnimate_5(key));
        return ItemAnimation(getItemAnimate_4(key));
    }

    void playWolfEffect(CellPos pos) {
        hideTheItem(pos, kHidesSymbol);
        playMusic("w8", true);
        stopMusic("w1");
        const auto frames = addFrameAnimation(animateNode(), {.pattern = getPic("i_0_effect/%d.png"),
                                                              .count = kSymbolFrames,
                                                              .fps = kSymbolFps,
                                                              .position = getCellPos(pos)});
        // Row 1 gets 19 and row 4 gets 16, so where tall frames overlap, the smaller row number is
        // drawn on top.
        frames.node->setZOrder(kWolfZ - pos.row);
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        // Goes to Theme's version directly, past the one of ThemeModel5, as the wild's frames are
        // added here.
        Theme::runWildAction(pos, show);
        addFrameAnimation(addAnimateNode(retCell(pos)),
                          {.pattern = getPic("wild/%d.png"), .count = kSymbolFrames, .fps = kSymbolFps});
        hideTheItem(pos, kHidesSymbol);
    }

    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        // With `play` false nothing on the board may change, so the symbol is hidden only for a
        // real run.
        if (play) hideTheItem(pos, kHidesSymbol);
        return ThemeModel5::animateItem(kind, pos, play);
    }

    List<int> fsCollectConfig;
    // Within a step this runs ahead of the number on screen, since it is raised while the shows
    // are being planned.
    int collectCnt = 0;
    // The plain sets are in force: all upgraded symbols, and those that turn in this step. The
    // "temp" pair holds the same for the result just received, until theme_deal_delay copies it
    // over.
    std::set<Symbol> cowItemSet, toCowItemSet, tempCowItemSet, tempToCowItemSet;
    bool isEnteredFree = false;
    Ref<Sprite> floorBg;
    Ref<Layout> frameNode;
    Ref<Node> collectRoot;
    std::map<int, ItemLook> itemLooks;

    InitialBoard board{*this, {.byReel = {firstScreenWeights()}}};
    // Symbols 1 to 4 are in neither rule, as these are the ones that the meter upgrades.
    RollingSwaps swaps{*this,
                       {{.keys = {5, 6, 7, 8}, .percent = 10, .to = 0}, {.keys = {9, 10}, .percent = 10, .to = "w"}}};
    FillerFilter filter{*this,
                        {{.keys = {"s"}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true},
                         // A wild never rolls by on the outer reels; a result may still hold one.
                         {.keys = {"w"}, .barredReels = {1, 5}}}};
};

const RegisterTheme<ThemeGoldWolf> registered{kThemeId};

}
