/*
 * Runs a five-reel slot theme whose gifts fill five boxes in turn. A result passes through
 * proAdjustRecData, which looks for the current box's gift, adds to the collected bet and writes a
 * theme_deal_show entry; that step plays the flight and queues the move to the next box, which
 * theme_deal_delay_after_win performs later. Effects are scheduled rather than awaited: the timed
 * methods take a start in seconds, and those that return a double give the time at which play may
 * go on. collectBoxIndex and collectTotalBet drive the boxes, floor lights and tag, whose nodes
 * initFrameNodeSelf must have built first.
 */
#include "Themes_free/DurEvezuzuza/ThemeDurEvezuzuza.h"
#include "Model/Numbers.h"

#include "Model/Theme/Machine.h"
#include "Model/Theme/PadBar.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "ThemeControls/ThemeControl.h"
#include "Utils/NumberText.h"
#include "Utils/Stage.h"
#include "core/Random.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/widgets/Control.h"

#include <algorithm>
#include <fmt/core.h>

namespace casino::dur_evezuzuza {
namespace {

constexpr double kCellScale = 0.3333;
// One and a half times kCellScale: the gift swells to this during the first 80% of its flight and
// is back at cell size when it lands.
constexpr double kGiftGrown = 0.49995;
constexpr double kGiftSpeed = 300;
constexpr double kShortestGiftFlight = 0.3, kLongestGiftFlight = 0.5;
constexpr double kWildShowAfter = 0.2, kWildAfter = 1.2;
constexpr double kBoxOpenLead = 0.1, kAfterOpening = 0.3, kLastBoxPause = 0.8;
constexpr double kLaunchGap = 0.3, kCloseAfterLaunches = 0.5, kHandOnAfterLaunches = 3;
constexpr double kBallRise = 20, kBallScale = 0.3, kBallGrown = 0.9, kBallShrunk = 0.6;
// The landing time must not be less than the three legs together, 0.9 + 0.5 + 0.6 = 2.0 s; the
// remaining 0.1 s is the ball's rest on the cell.
constexpr double kBallLanding = 2.1, kBurstFps = 12;
// kBurstFps is a double, so dividing these counts by it keeps the fraction: 4 / 12 gives 0.33 s,
// where whole numbers would give 0.
constexpr int kBurstFrames = 17, kBurstWildFrame = 4;
constexpr double kStepTime = 0.01;
constexpr double kFloorFade = 1, kTagSlide = 0.6, kFloorsOut = 0.3;
constexpr double kTipShows = 4, kTipFade = 0.5, kTipScale = 0.5, kTipAfterEntry = 0.1;
constexpr Vec2 kSpineShift{-1, 10};
constexpr double kSpineScale = 0.68;
constexpr double kTagRise = 42;
constexpr int kFrameZ = SpinLayer::kEffectsZ - 1;
constexpr int kLastFloorZ = SpinLayer::kEffectsZ - 1;
constexpr int kFlightZ = 50;
/// Of a hundred, the held-wild cells that the result marks wild and that are drawn plain beneath.
constexpr int kPlainBeneath = 90;

/// The ball's three legs, in the reel layer: two fixed, the last by the target's reel.
struct Leg {
    double seconds;
    Vec2 control1, control2, end;
};
constexpr Leg kFirstLeg{0.9, {-17, 380}, {100, 231}, {172, 240}};
constexpr Leg kSecondLeg{0.5, {208, 304}, {367, 294}, {236, 241}};
constexpr double kLastLeg = 0.6;

// Gives the two control points of the last leg, which starts where kSecondLeg ends. Reels 1 and 2
// have their own curves; reels 3 to 5 share the final one.
std::pair<Vec2, Vec2> lastLegControls(int reel) {
    if (reel == 1) return {{185, 149}, {126, 214}};
    if (reel == 2) return {{177, 203}, {285, 200}};
    return {{177, 203}, {324, 205}};
}

Symbol giftOf(int box) {
    return Symbol("s" + std::to_string(box));
}

}

// Builds the light sequence backwards from its end: the last five steps take their speeds from
// kSlowing, the ones before speed up. For one lap and box 2 there are 7 steps on boxes 1, 2, 3, 4,
// 5, 1, 2 at speeds 10, 12, 10, 6, 4, 2.5, 2. A total of zero or less gives an empty list.
List<RollStep> rollSteps(int laps, int box) {
    constexpr double kFirstSpeed = 8, kSpeedStep = 2, kTopSpeed = 20;
    constexpr double kSlowing[] = {10, 6, 4, 2.5, 2};
    constexpr int kSlowSteps = 5;
    constexpr int iconCount = kBoxes;
    const int total = iconCount * laps + box;
    List<RollStep> steps;
    double running = kFirstSpeed;
    for (int step = 1; step <= total; ++step) {
        const int index = (step - 1) % iconCount + 1;
        const int fromEnd = total - step;
        double speed = 0;
        // With fewer than five steps in total the roll starts inside the table: three steps run at
        // 4, 2.5 and 2.
        if (fromEnd < kSlowSteps) {
            speed = kSlowing[kSlowSteps - 1 - fromEnd];
        } else {
            // Raised before use, so the first fast step runs at 10 and not at 8; the sixth reaches
            // the cap of 20.
            running = std::min(running + kSpeedStep, kTopSpeed);
            speed = running;
        }
        steps.push({.index = index, .curSpeed = speed, .isFinal = step == total});
    }
    return steps;
}

// Rows count upwards, so row 3 lies nearest the boxes. Row 1 gives 3 * 73 / 300 = 0.73 s, cut to
// 0.5; row 2 gives 0.49 s; row 3 gives 0.24 s, raised to 0.3.
double giftFlightTime(int row) {
    constexpr int kAboveTop = 4;
    constexpr double kRowHeight = 73;
    return std::clamp((kAboveTop - row) * kRowHeight / kGiftSpeed, kShortestGiftFlight, kLongestGiftFlight);
}

// The animation name is the letter followed by the box number, so 'd' on box 3 plays "d3". Without
// a skeleton the call does nothing.
void GiftBox::play(char letter, bool loop) const {
    if (spineNode) spineNode->play(fmt::format("{}{}", letter, index), loop);
}

void ThemeDurEvezuzuza::init() {
    up_pic = specials_pic = {"s", "s1", "s2", "s3", "s4", "s5"};
    big_pic = {"w"};
    specials_rate = {{"s", 40}, {"s1", 40}, {"s3", 40}, {"s4", 40}, {"s5", 40}};
    specialItemConfig = {};
    for (int sound = 2; sound <= 15; ++sound)
        theme_musics_add.push_back(fmt::format("w{}", sound));
    freeSpinsDealy = 0.5;
    boardPos = Vec2{127.5, 86};
    // Each pattern goes with its number of frames. The ball's 12, the burst's 17 and effect_2's 37
    // are repeated where those animations are played, so a change in the art has to be made in
    // both places.
    frameAnimate = {{"box/blink_final/%d.png", 19},
                    {"box/blink/%d.png", 15},
                    {"theme_frame/effect_2/%d.png", 37},
                    {"toS1/ball/%d.png", 12},
                    {"toS1/break/%d.png", 17}};
    specialPicFileList = {"wild/wild.png",
                          "wild/wild2.png",
                          "wild/wild3.png",
                          "wild/wild4.png",
                          "wild_show/wild1.png",
                          "theme_frame/bg_normal.png",
                          "theme_frame/floor.png",
                          "theme_frame/modify_freespin.png",
                          "theme_frame/tip_bar.png",
                          "box/box_spine/xiangzi.png",
                          "box/box_spine/xiangzi2.png",
                          "box/box_spine/xiangzi3.png",
                          "theme_frame/effect_1/elk.png",
                          "theme_frame/effect_1/xiaoluchaifen.png",
                          "theme_frame/effect_1/xiaoluchaifen5.png"};
    blinksWinners = true;
    animatesWilds = false;
    ThemeModel7::init({.id = kThemeId,
                       .count = 11,
                       .lines = 40,
                       .grid = {5, 3, 109, 73},
                       .frameOffset = {49, 36},
                       .specialKeys = {"w", "s"},
                       .paytablePages = 4});
    roundLightIndex = 7;
    duration = 0.07;
    stopInterval = 0;
    reelStopDur = 0.04;
    // These names are also the keys that proAdjustRecData and theme_deal_show write into the
    // result; the strings must stay identical.
    defineStep("theme_deal_show", [this](Value& rets) { theme_deal_show(rets); });
    defineStep("theme_deal_delay_after_win", [this](Value& rets) { theme_deal_delay_after_win(rets); });
}

// Adds pictures for the symbols that giftOf builds, "s1" to "s5", from i_s1.png to i_s5.png.
void ThemeDurEvezuzuza::initPics() {
    ThemeModel7::initPics();
    for (int box = 1; box <= kBoxes; ++box)
        specialPics[giftOf(box)] = getPic(fmt::format("i_s{}.png", box));
}

void ThemeDurEvezuzuza::initCellSize() {
    ThemeModel7::initCellSize();
    speedUpScaleX = notifyScaleX = winCellScaleX = cellw / 114;
    speedUpScaleY = notifyScaleY = winCellScaleY = cellh / 110;
}

void ThemeDurEvezuzuza::setControl(ThemeControl& control) {
    ThemeModel7::setControl(control);
    initFrameNodeSelf();
}

// Later methods use the nodes found or made here without a null check, so this has to run before
// adjustTheme or any collection.
void ThemeDurEvezuzuza::initFrameNodeSelf() {
    // The shift is added to the present position, so a second call would move the layer twice.
    spinLayer->setY(spinLayer->y() + quor::winFixY());
    spinLayer->add<Sprite>({.position = {getWidth() / 2, getHeight() / 2}, .scale = kArtScale, .z = -1},
                           getPic("theme_frame/floor.png"));
    frameNode = addScreenLayout(*this, spinLayer, "theme_frame/theme_mofify", kFrameZ);
    // The layout's own floors are made transparent and serve as position markers: their places are
    // converted into frameNode's space, where the lit sprites are added.
    const Ref<Node> floors = frameNode->child("bg_floor");
    floors->setOpacity(0);
    for (int box = 1; box <= kBoxes; ++box)
        floorPlaces[box - 1] = pointIn(*frameNode, *floors->child(fmt::format("floor_{}", box)), {});
    // Two sprites are enough for boxes 1 to 4, since a cross-fade needs the old floor and the new
    // one; the second lies above the first. The fifth box has a sprite of its own with a fixed
    // picture and place, which is why later code treats kBoxes separately.
    const auto addFloor = [this](int z) {
        Ref<Sprite> floor = frameNode->add<Sprite>({.z = z});
        floor->setBlend(Blend::Additive);
        floor->setVisible(false);
        return floor;
    };
    floorFirst = addFloor(-2);
    floorSecond = addFloor(-1);
    floorLast = spinLayer->add<Sprite>(
        {.position = {getWidth() / 2, getHeight() / 2}, .scale = kArtScale / 2, .z = kLastFloorZ},
        getPic("theme_frame/floor_5.png"));
    floorLast->setBlend(Blend::Additive);
    floorLast->setVisible(false);
    effectPic = frameNode->child("effect_pic");
    tag = frameNode->child("bg_tb");
    tagLabel = tag->child<Label>("label_tb");
    boxRow = frameNode->child("bg_normal");
    // The row of gifts runs over the frame's edges: a tablet's side bar must leave it whole.
    if (padBar) padBar->keepClear(boxRow);
    for (int box = 1; box <= kBoxes; ++box) {
        // Boxes are numbered from 1 and the array from 0, hence the "box - 1" throughout.
        GiftBox& gift = boxList[box - 1];
        gift.index = box;
        gift.place = boxRow->child(fmt::format("box_node_{}", box));
        gift.place->child(fmt::format("box_{}", box))->setVisible(false);
        gift.title = boxRow->child(fmt::format("title_{}", box));
        gift.title->setVisible(false);
        gift.titlePosition = gift.title->position();
        gift.titleScale = gift.title->scale();
        gift.titleZ = gift.title->zOrder();
        // The skeleton replaces the layout's still box, hidden above. Its shift and scale are
        // divided by kArtScale, as is the rise in placeTag.
        gift.spineNode = boxRow->add<Clip>(
            {.position = gift.place->position() + kSpineShift / kArtScale, .scale = kSpineScale / kArtScale},
            getPic("box/box_spine/spine.json"));
        gift.spineNode->setVisible(false);
        // The idle loop starts while the box is still hidden, so adjustCollectState has only to
        // switch visibility.
        gift.play('d', true);
    }
    boxRow->child<Control>("t3")->onClick(call([this] {
        if (!inFreeSpins()) showTipNode();
    }));
    freeSpinCounter = frameNode->child("bg_fs");
    countLabel = freeSpinCounter->child<Label>("label_fs_cnt");
    freeSpinCounter->setVisible(false);
    // Paints the starting state, box 1 with nothing collected, until adjustTheme brings the
    // server's values.
    adjustCollectState(collectBoxIndex, collectTotalBet);
}

// Sets the theme up from the entry reply. With free spins left it goes to restoreFreeSpins and
// skips both the tip and the collection state read below.
void ThemeDurEvezuzuza::adjustTheme(Value& reply) {
    ThemeModel7::adjustTheme(reply);
    if (reply["free_spins"].asInt() > 0) return restoreFreeSpins(reply);
    after(kTipAfterEntry, [this] { showTipNode(); });
    const Value data = reply["theme_data"];
    // The clamp keeps the index usable for boxList and floorPlaces whatever the reply holds.
    collectBoxIndex = std::clamp(data["collect_box_index"].asInt(1), 1, kBoxes);
    collectTotalBet = replyCoins(data["collect_total_bet"], "collected bet").value_or(0);
    adjustCollectState(collectBoxIndex, collectTotalBet);
}

void ThemeDurEvezuzuza::onSpinStart() {
    ThemeModel7::onSpinStart();
    removeTip();
    if (hidePadBarOnSpin && padBar) padBar->setVisible(false);
}

// Gifts on the reels.

Symbol ThemeDurEvezuzuza::giftFor(Symbol key, int reel) {
    if (key != "s") return key;
    // Reels and boxes share their numbering: while box 3 is current, "s" on reel 3 becomes "s3"
    // and on any other reel a normal symbol.
    return reel == collectBoxIndex ? giftOf(reel) : getNormalKey(reel);
}

// When cells are first made, only the first "s" on the current box's reel becomes a gift.
// initialPics remembers that reel, so with box 2 current a second "s" on reel 2 turns into a
// normal symbol.
Owned<ReelCell> ThemeDurEvezuzuza::createCellSprite(Symbol key, const CellSlot& slot) {
    if (key == "s") {
        const bool first = slot.col == collectBoxIndex && !initialPics.contains(slot.col);
        if (first) initialPics.push(slot.col);
        key = first ? giftOf(slot.col) : getNormalKey(slot.col);
    }
    return ThemeModel7::createCellSprite(key, slot);
}

void ThemeDurEvezuzuza::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    // Only cells that are not part of the result have the placeholder replaced. A result cell
    // keeps its key, and proAdjustRecData looks for the real gift symbol there.
    if (!slot.isResult()) {
        key = giftFor(key, slot.col);
    } else if (slot.free && key == "w" && isHeldWild({slot.col, slot.index}) &&
               rng().between(0, 100) <= kPlainBeneath) {
        // The held wild covers the cell; what lies beneath is mostly plain.
        key = getNormalKey(slot.col);
    }
    // Undoes any earlier hiding of the cell, so that the new symbol shows.
    cell.setVisible(true);
    ThemeModel7::updateCellSprite(cell, key, slot);
}

// Detecting a filled box.

void ThemeDurEvezuzuza::proAdjustRecData(Value& rets) {
    ThemeModel7::proAdjustRecData(rets);
    // During free spins nothing is collected and no trigger is noted.
    if (isEnteredFree || ctl->freewin) return;
    if (collectBoxIndex > 0) {
        const int box = collectBoxIndex;
        const SymbolMatrix matrix = toMatrix(rets["item_list"]);
        // The matrix is indexed by reel from 1, so a box equal to its size is still valid. A
        // larger one skips the collection but not noteTrigger.
        if (box > matrix.size()) return noteTrigger(rets);
        const SymbolList& reel = matrix[box];
        for (int row : reel.indices()) {
            if (reel[row] != giftOf(box)) continue;
            // A fifth of the bet, rounded to whole coins: a bet of 1,003 adds 201. The total grows
            // here, before anything is shown; the tag gets the new sum from the entry below when
            // the gift lands.
            collectTotalBet += platform::roundToInt64(static_cast<double>(ctl->getCurTotalBet()) / kBoxes);
            // fly_wild_list becomes an empty list when the result has none, which later means that
            // no balls are launched.
            rets.set("theme_deal_show",
                     Value::map({{"collect_box",
                                  Value::map({{"collect_index", box},
                                              {"collect_row", row},
                                              {"collect_total_bet", collectTotalBet},
                                              {"fly_wild_list", rets["fly_wild_list"].isList() ? rets["fly_wild_list"]
                                                                                               : Value::list()}})}}));
            // One gift at most is collected per spin, the first found in row order.
            break;
        }
    }
    noteTrigger(rets);
}

// Plays the collection described by the entry, then hands on. If the entry is absent or its
// numbers are out of range, the step still ends after kStepTime, so the sequence of steps goes on.
void ThemeDurEvezuzuza::theme_deal_show(Value& rets) {
    const Value show = rets.take("theme_deal_show");
    const Value box = show["collect_box"];
    double end = kStepTime;
    // A box or a row off the board collects nothing.
    const std::optional<int> index = box ? replyInt(box["collect_index"], 1, kBoxes, "collect box") : std::nullopt;
    // Here row is the member, the number of rows on the board.
    const std::optional<int> place = box ? replyInt(box["collect_row"], 1, row, "collect row") : std::nullopt;
    if (index && place) {
        end = collectReelBox(*index, *place, box["collect_total_bet"].asInt64(), heldOnBoard(box["fly_wild_list"]),
                             kStepTime);
        // After boxes 1 to 4 the move to the next box is only queued, so collectBoxIndex keeps its
        // value until the later step runs. The fifth box queues nothing.
        if (*index != kBoxes) {
            afterWinCalllFunc = call([this, next = *index + 1](double start) { return moveToNextIndex(next, start); });
            rets.set("theme_deal_delay_after_win", true);
        }
    }
    after(end, [this] {
        genSpecials();
        handOn();
    });
}

// Performs the queued move once: the key is erased and take() empties the callback. Without a
// callback it hands on at once, otherwise when the tag has finished sliding.
void ThemeDurEvezuzuza::theme_deal_delay_after_win(Value& rets) {
    rets.erase("theme_deal_delay_after_win");
    if (!afterWinCalllFunc) return handOn();
    const double end = afterWinCalllFunc.take()(kStepTime);
    handOn(end);
}

// Drops cells outside the window, since the remaining ones are used to address cells on the board.
Cells ThemeDurEvezuzuza::heldOnBoard(const Value& pairs) const {
    Cells cells = toCells(pairs);
    cells.removeIf([this](CellPos pos) { return !isInWindow(pos); });
    return cells;
}

// Schedules the whole collection of one gift and returns when play may go on. The parameter row is
// the gift's row and hides the member of that name.
double ThemeDurEvezuzuza::collectReelBox(int box, int row, Coins collected, const Cells& wilds, double start) {
    const double flight = giftFlightTime(row);
    const CellPos cell{box, row};
    // The cell is hidden and a sprite takes its place for the flight. Growing and moving run side
    // by side for the same time; on landing the box is shown, the tag gets the new sum and the
    // sprite goes.
    after(start, [this, cell, flight, collected] {
        hideTheItem(cell);
        const Ref<Sprite> gift = animateNode().add<Sprite>(
            {.position = getCellPos(cell), .scale = kCellScale, .z = kFlightZ}, pictureOf(giftOf(cell.col)));
        playMusic("w2");
        gift->run(
            act::spawn(act::sequence(act::scaleTo(flight * 0.8, kGiftGrown), act::scaleTo(flight * 0.2, kCellScale)),
                       act::sequence(act::moveTo(flight, boxTop(cell.col)), call([this, cell, collected, gift] {
                                         adjustCollectState(cell.col, collected, true);
                                         gift->removeFromParent();
                                     }))));
    });
    after(start + kWildShowAfter, [this, cell] {
        addSpineAnimation(animateNode(),
                          {.path = getPic("wild_show/spine"), .position = getCellPos(cell), .scale = kCellScale});
    });
    // The collected cell turns wild under the effect started a second earlier. It was hidden at
    // take-off, so it must be made visible again.
    after(start + kWildAfter, [this, cell] {
        changeItemKey(cell, "w");
        retCell(cell)->setVisible(true);
        retCell(cell)->sprite->setVisible(true);
    });
    // The box starts to open 0.1 s before the gift arrives. Without wilds, boxes 1 to 4 return
    // this time: a gift from row 1 started at 0.01 gives 0.41 s, while its cell turns wild only at
    // 1.21 s.
    double next = start + flight - kBoxOpenLead;
    // Checked before the fifth-box case, so a list with cells takes this path for any box.
    if (!wilds.empty()) {
        after(next, [this, box] { spineOpenBox(box); });
        next += kAfterOpening;
        const double launched = playWildFly(wilds, box, next);
        after(launched + kCloseAfterLaunches, [this, box] { spineCloseBox(box); });
        // The launch time returned is already one gap past the last ball, so play goes on 3.3 s
        // after that launch. This leaves room for the 2.43 s that its cell needs to turn wild.
        return launched + kHandOnAfterLaunches;
    }
    if (box == kBoxes) {
        after(next, [this, box] { spineOpenBox(box); });
        next += kLastBoxPause;
        after(next, [this] {
            fadeOutColorFloors();
            playTipEffect();
        });
        return next + 1;
    }
    return next;
}

// Launches the balls 0.3 s apart. Three cells from 1.0 start at 1.0, 1.3 and 1.6 and give back
// 1.9; an empty list gives back the start.
double ThemeDurEvezuzuza::playWildFly(const Cells& wilds, int box, double start) {
    double launch = start;
    for (CellPos target : wilds) {
        changeToWild(target, box, launch);
        launch += kLaunchGap;
    }
    return launch;
}

void ThemeDurEvezuzuza::changeToWild(CellPos target, int box, double start) {
    after(start, [this, target, box] {
        const auto ball = addFrameAnimation(animateNode(), {.pattern = getPic("toS1/ball/%d.png"),
                                                            .count = 12,
                                                            .fps = 12,
                                                            .position = boxTop(box) + Vec2{0, kBallRise},
                                                            .end = FrameEnd::Loop,
                                                            .blend = Blend::Additive});
        const Ref<Sprite> sprite = ball.node;
        sprite->setZOrder(kFlightZ);
        sprite->setScale(kBallScale);
        playMusic("w4");
        const auto [control1, control2] = lastLegControls(target.col);
        // Runs beside the flight below and ends after 1.6 s, well before the landing.
        sprite->run(act::sequence(act::scaleTo(1, kBallGrown), act::delay(0.4), act::scaleTo(0.2, kBallShrunk)));
        sprite->run(act::sequence(
            act::bezierTo(kFirstLeg.seconds, kFirstLeg.control1, kFirstLeg.control2, kFirstLeg.end),
            act::bezierTo(kSecondLeg.seconds, kSecondLeg.control1, kSecondLeg.control2, kSecondLeg.end),
            act::bezierTo(kLastLeg, control1, control2, getCellPos(target)),
            // It rests on the cell a moment before it bursts.
            act::delay(kBallLanding - kFirstLeg.seconds - kSecondLeg.seconds - kLastLeg), call([this, sprite] {
                playMusic("w5");
                // Ends what still runs on the sprite, so that the burst has it to itself.
                sprite->stopAllActions();
                sprite->setScale(1, 0.7);
                playSelfFrameAnimation(*sprite, {.pattern = getPic("toS1/break/%d.png"),
                                                 .count = kBurstFrames,
                                                 .fps = kBurstFps,
                                                 .end = FrameEnd::Hold,
                                                 .blend = Blend::Additive});
            })));
        // Timed from the launch and not as part of the sprite's own actions, since those are
        // stopped at landing: 2.1 + 17 / 12 = 3.52 s.
        removeAfter(sprite, kBallLanding + kBurstFrames / kBurstFps);
    });
    // The cell changes 0.33 s into the burst, 2.43 s after the launch, while the burst still
    // covers it.
    after(start + kBallLanding + kBurstWildFrame / kBurstFps, [this, target] { changeItemKey(target, "w"); });
}

// The tip.

void ThemeDurEvezuzuza::showTipNode() {
    if (!tipNode_gold)
        tipNode_gold = animateNode().add<Sprite>(
            {.position = {getWidth() / 2, getHeight() / 2}, .scale = kTipScale, .z = kFlightZ},
            getPic("theme_frame/tip_bar.png"));
    // If a tip is already up, its running fade is dropped and its four seconds start again, so a
    // second tip is not laid over it.
    tipNode_gold->stopAllActions();
    tipNode_gold->setOpacity(255);
    tipNode_gold->run(act::sequence(act::delay(kTipShows), act::fadeOut(kTipFade), act::removeSelf()));
}

void ThemeDurEvezuzuza::removeTip() {
    if (!tipNode_gold) return;
    tipNode_gold->stopAllActions();
    tipNode_gold->run(act::sequence(act::fadeOut(kTipFade), act::removeSelf()));
    // The old sprite fades and removes itself; letting go of it here makes the next showTipNode
    // create a new one.
    tipNode_gold.reset();
}

// The frame.

Vec2 ThemeDurEvezuzuza::boxTop(int box) const {
    // The place one row above the top, the same row 4 that giftFlightTime measures from. This form
    // of getCellPos takes the row first, whereas a CellPos begins with the reel.
    return getCellPos(row + 1, box);
}

// Shows the boxes before the current one as filled. With box 3 these are 1 and 2; showBox adds 3
// itself, as when its gift has just landed. Opacity is reset to undo an earlier fade.
void ThemeDurEvezuzuza::adjustCollectState(int box, Coins collected, bool showBox) {
    for (const GiftBox& gift : boxList) {
        const bool shown = gift.index < box || (showBox && gift.index == box);
        gift.spineNode->setVisible(shown);
        gift.spineNode->setOpacity(255);
    }
    adjustColorFloorState(box, collected);
}

// Sets the floor light and the tag at once, without a transition, stopping any fade or slide
// first. A box outside 1 to 5 turns everything off, which moveFloorToNextIndex uses by passing 0.
void ThemeDurEvezuzuza::adjustColorFloorState(int box, Coins collected) {
    for (const Ref<Sprite>& floor : {floorFirst, floorSecond, floorLast}) {
        floor->stopAllActions();
        floor->setVisible(false);
    }
    tag->stopAllActions();
    if (box < 1 || box > kBoxes) {
        tag->setVisible(false);
        return;
    }
    const Ref<Sprite> lit = box < kBoxes ? floorFirst : floorLast;
    if (box < kBoxes) {
        floorFirst->setPicture(getPic(fmt::format("theme_frame/floor_{}.png", box)));
        floorFirst->setPosition(floorPlaces[box - 1]);
    }
    lit->setVisible(true);
    lit->setOpacity(255);
    placeTag(box);
    tag->setVisible(true);
    tag->setOpacity(255);
    setTheTbString(collected);
}

// The tag belongs to frameNode but the box's place to boxRow, so the row's position is added. The
// box must be from 1 to 5; it is not checked here.
void ThemeDurEvezuzuza::placeTag(int box) {
    tag->setPosition(boxList[box - 1].place->position() + boxRow->position() + Vec2{0, kTagRise / kArtScale});
}

// Moves the light and the tag from the present box to the given one. One past the last box means
// the round is over: everything fades out and the index returns to 1.
double ThemeDurEvezuzuza::moveFloorToNextIndex(int box, double start) {
    if (box == kBoxes + 1) {
        after(start, [this] {
            for (const Ref<Node>& part : {Ref<Node>(floorFirst), Ref<Node>(floorSecond), Ref<Node>(floorLast), tag})
                part->run(act::fadeOut(kFloorsOut));
            collectBoxIndex = 1;
        });
        return start + kFloorsOut;
    }
    if (box < 1 || box > kBoxes + 1) {
        after(start, [this] { adjustColorFloorState(0, 0); });
        return start;
    }
    // Cross-fades from floorFirst to the next floor. The first four boxes borrow floorSecond for
    // this, the fifth uses floorLast.
    after(start, [this, box] {
        floorFirst->stopAllActions();
        floorFirst->setOpacity(255);
        floorFirst->run(act::fadeOut(kFloorFade));
        const Ref<Sprite> next = box < kBoxes ? floorSecond : floorLast;
        if (box < kBoxes) {
            floorSecond->setPicture(getPic(fmt::format("theme_frame/floor_{}.png", box)));
            floorSecond->setPosition(floorPlaces[box - 1]);
        }
        next->setVisible(true);
        next->setOpacity(0);
        next->run(act::fadeIn(kFloorFade));
        // After the fade floorFirst takes over the new picture and place at full opacity, so the
        // next move can again start from it. For the fifth box floorLast stays lit and floorFirst
        // is hidden.
        after(kFloorFade, [this, box] {
            floorSecond->setVisible(false);
            if (box < kBoxes) {
                floorFirst->stopAllActions();
                floorFirst->setPicture(getPic(fmt::format("theme_frame/floor_{}.png", box)));
                floorFirst->setPosition(floorPlaces[box - 1]);
                floorFirst->setOpacity(255);
            } else {
                floorFirst->setVisible(false);
            }
        });
        // placeTag is used to work out the target; the tag is then put back so that it slides
        // there instead of jumping.
        const Vec2 from = tag->position();
        placeTag(box);
        const Vec2 to = tag->position();
        tag->setPosition(from);
        tag->setVisible(true);
        tag->run(act::moveTo(kTagSlide, to));
    });
    // The time returned is the end of the tag's 0.6 s slide; the floors go on fading for another
    // 0.4 s.
    return start + kTagSlide;
}

double ThemeDurEvezuzuza::moveToNextIndex(int box, double start) {
    // The index changes at the call and not at start, so giftFor already uses the new box while
    // the light is still moving.
    collectBoxIndex = box;
    return moveFloorToNextIndex(box, start);
}

void ThemeDurEvezuzuza::fadeOutColorFloors(double seconds) {
    for (const Ref<Sprite>& floor : {floorFirst, floorSecond, floorLast})
        if (floor->isVisible()) floor->run(act::fadeOut(seconds));
}

void ThemeDurEvezuzuza::setTheTbString(Coins collected) {
    tagLabel->setText(FONTS::formatFull(collected));
}

// The 37 frames at 18 a second last about 2 s, longer than the one second that collectReelBox
// allows after starting them.
void ThemeDurEvezuzuza::playTipEffect() {
    addFrameAnimation(effectPic, {.pattern = getPic("theme_frame/effect_2/%d.png"),
                                  .count = 37,
                                  .fps = 18,
                                  .end = FrameEnd::Hold,
                                  .blend = Blend::Additive});
    playMusic("w8");
}

void ThemeDurEvezuzuza::spineOpenBox(int box) {
    playMusic("w3");
    boxList[box - 1].play('g');
}

void ThemeDurEvezuzuza::spineCloseBox(int box) {
    const GiftBox& gift = boxList[box - 1];
    gift.play('h');
    // The name must match the one that play builds, as its length decides when the idle loop
    // returns.
    const double closing = gift.spineNode->duration(fmt::format("h{}", box));
    after(closing, [this, box] { boxList[box - 1].play('d', true); });
}

// The win display.

ItemAnimation ThemeDurEvezuzuza::getItemAnimate(Symbol key, CellPos pos, const WinShow& show) {
    // A held wild gets its own animation through runWildAction, so an empty answer is returned for
    // the cell itself.
    if (isHeldWild(pos)) {
        runWildAction(pos, show);
        return {};
    }
    return ThemeModel7::getItemAnimate(key, pos, show);
}

void ThemeDurEvezuzuza::runWildAction(CellPos pos, const WinShow& show) {
    ThemeModel7::runWildAction(pos, show);
    // The base still runs when the display is skipped, but no looping animation is added then.
    if (show.stage == WinStage::Skip) return;
    addSpineAnimation(animateNode(), {.path = getPic("wild/spine"),
                                      .animation = "animation3",
                                      .position = getCellPos(pos),
                                      .scale = cellSpriteScale,
                                      .keep = true,
                                      .loop = true});
}

// Constructed during static initialisation, this registers the class under the same id that init
// passes to the base.
const RegisterTheme<ThemeDurEvezuzuza> registered{kThemeId};

}
