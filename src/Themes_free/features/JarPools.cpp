/*
 * Runs two features of the jar machines: the pool amounts with the coin jar that leads into the
 * jar game, and the wilds that walk across the reels in free spins. Server replies fill the pool
 * parts, multipliers and coin count, which the labels and the jar's fill then show, while each
 * base game wild sends a coin into the jar. Each coin also pushes back a shared time limit, and
 * the jar game's step waits for it before the jar breaks. Both features run their part of a round
 * as a named step, and the round goes on once that step calls `handOn`.
 */
#include "Themes_free/features/JarPools.h"

#include "Controllers/Header/HeaderControl.h"
#include "Model/Numbers.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/TabletStage.h"
#include "UI/Header/Header.h"
#include "Utils/CountUp.h"
#include "Utils/Motion.h"
#include "Utils/Nodes.h"
#include "Utils/NumberText.h"
#include "Utils/Stage.h"
#include "core/Random.h"
#include "core/Runtime.h"
#include "engine/Label.h"
#include "engine/layout/Layout.h"
#include "engine/particles/Particles.h"

#include <cmath>
#include <fmt/core.h>

namespace casino {

namespace {

constexpr int kFloorZ = -1, kFrameZ = 3, kFlightZ = 100, kShadowZ = 10000;
constexpr double kBackgroundScale = 0.625;
constexpr Vec2 kBackgroundAt{50, 0};
constexpr const char* kPools[] = {"grand", "major", "minor", "mini"};

// Speed is in units per second, the rest in seconds: a flight of 350 units takes 0.5 s, the fill
// changes 0.1 s after landing, and the jar game may start 1 s after landing at the earliest.
constexpr double kFlightSpeed = 700, kFillAfter = 0.1, kSparksLinger = 0.3, kFlightTail = 1;
constexpr double kShadowFade = 0.2;
// About 3.17 s. It sets when the shadow leaves, when the jar's coins return and when the game
// comes in, so all three move together if it changes.
constexpr double kJarBreaks = 38 / 12.0;

void setHeaderZ(int z) {
    if (const Ref<Header> header = HeaderControl::getInstance().header) header->setZOrder(z);
}

}

// The frame.

void JarPools::onInit() {
    theme.defineStep(kStep, [this](Value& rets) { jackpot_game(rets); });
}

void JarPools::initFrameNodeSelf() {
    SpinLayer& reels = *theme.spinLayer;
    // The lift has to come before `origin` is worked out, because `origin` subtracts the reels'
    // position. With reels at (100, 60) and a fix of 20, the lifted reels stand at y 80 and
    // `origin` is (-100, -60); unlifted, it is (-100, -40). Either way the frame lands at the same
    // place on the screen.
    if (look_.liftsReels) reels.setY(reels.y() + quor::winFixY());
    const Vec2 origin = Vec2{0, quor::winFixY()} - reels.position();
    floorBg =
        reels.add<Sprite>({.position = origin + Vec2{400, 225}, .z = kFloorZ}, theme.getPic("theme_frame/floor1.png"));
    frameNode = reels.add<Layout>({.position = origin, .z = look_.frameZ}, theme.getPic("theme_frame/theme_frame"));
    frameBg = frameNode->descendant("bg");
    if (look_.liftsReels) {
        background = reels.add<Layout>({.position = origin, .scale = kBackgroundScale, .z = kFrameZ},
                                       theme.getPic("theme_frame/MainScene"));
    } else {
        // Here the backdrop is a child of the frame's `bg`, so its place and scale are relative to
        // that node and not to the reels.
        background = frameBg->add<Layout>({.position = kBackgroundAt, .scale = kBackgroundScale, .z = -1},
                                          theme.getPic("theme_frame/MainScene"));
        outFreeSpinArt();
    }
    for (const char* name : kPools)
        jackpotLabelList[name] = frameBg->descendant(fmt::format("jackpot_{}", name))->descendant<Label>("coins");
    jar = frameBg->descendant<Sprite>("jackpot_tag");
    // The break effect moves the jar, so its resting place is kept here for every later return.
    jarBase = jar->position();
    if (look_.jarBacking) jarBack = frameBg->descendant<Sprite>("jackpot_tag_bg");
    jarCoins = frameBg->descendant<Sprite>("jar_coins");
    // A count that arrived before the frame was built could not be drawn then, so it is drawn now.
    adjuatCollectCnt(collectWildCnt);
}

void JarPools::enterFreeSpinArt() {
    // Does nothing before the frame is built, or on machines with lifted reels, whose art stays
    // the same in free spins.
    if (!frameNode || look_.liftsReels) return;
    floorBg->setPicture(theme.getPic("theme_frame/floor2.png"));
    background->descendant("bg")->setVisible(false);
    background->descendant("fs_bg")->setVisible(true);
}

void JarPools::outFreeSpinArt() {
    if (!frameNode || look_.liftsReels) return;
    floorBg->setPicture(theme.getPic("theme_frame/floor1.png"));
    background->descendant("bg")->setVisible(true);
    background->descendant("fs_bg")->setVisible(false);
}

// The pools.

std::string JarPools::poolText(Coins value) {
    if (value == 0) return "$0";
    // 999,999 is still written in full; from 1,000,000 on the short form with two decimals is
    // used.
    if (value < 1'000'000) return "$" + FONTS::format(value, NumberStyle::Full);
    return "$" + FONTS::format(value, NumberStyle::TwoDecimals);
}

// Each amount is the server's part plus the pool's multiplier times the total bet: a part of 300,
// a multiplier of 50 and a bet of 2,000 show 100,300. A pool absent from `pools` keeps its label.
// `jackpotMulList` must be filled before the call, and nothing is written without a frame or a
// controller.
void JarPools::adjustJackpotPools(const Value& pools, bool roll) {
    if (!frameNode || !theme.ctl) return;
    const Coins totalBet = theme.ctl->getCurTotalBet();
    for (const char* name : kPools) {
        if (!pools[name]) continue;
        const Coins value = replyCoins(pools[name], "a jar's pool").value_or(0) +
                            roundCoins(jackpotMulList[name] * static_cast<double>(totalBet));
        const Ref<Label> label = jackpotLabelList[name];
        const auto shown = shownPools.find(name);
        // Only a rise over an amount already shown is rolled. A first amount, an equal one or a
        // fall is set at once.
        if (roll && shown != shownPools.end() && shown->second < value) {
            // The roll takes a start and a difference, not a target. Every value on the way goes
            // through `poolText`, so the text changes form as it passes a million.
            LABEL::update(label, shown->second, value - shown->second, {.text = NumberFormatter(+[](Numeric value) {
                                                                            return poolText(value.whole().value_or(0));
                                                                        })});
        } else {
            // A roll still running would write over the new text, so it is ended first.
            label->clearUpdate();
            label->setText(poolText(value));
        }
        shownPools[name] = value;
    }
}

void JarPools::adjustTheme(Value& reply) {
    const Value& data = reply["theme_data"];
    for (const char* name : kPools) {
        jackpotPoolList[name] = data["jackpot_add_pool_list"][name].asInt64();
        jackpotMulList[name] = data["jackpot_base_mul_list"][name].asDouble();
    }
    collectWildCnt = replyInt(data["jackpot_collect_cnt"], 0, Value::kLargestInt, "the jar's count").value_or(0);
    // Comes after the loop because the amounts need the new multipliers. The labels are set
    // without a roll.
    adjustJackpotPools(data["jackpot_add_pool_list"], false);
    adjuatCollectCnt(collectWildCnt);
}

void JarPools::dealAboutBetChange() {
    // A new bet changes only the multiplied part, so the amounts are rebuilt from the server parts
    // kept from the last reply.
    Value pools = Value::map();
    for (const auto& [name, amount] : jackpotPoolList)
        pools.set(name, amount);
    adjustJackpotPools(pools, false);
}

void JarPools::onSpinStop(Value& rets) {
    if (const Value& pools = rets["jackpot_add_pool_list"]) {
        // The parts are stored as well as shown, since a later bet change works from the stored
        // ones.
        for (const char* name : kPools)
            if (pools[name]) jackpotPoolList[name] = pools[name].asInt64();
        adjustJackpotPools(pools, true);
    }
}

// The jar.

int JarPools::fillStage(const Look& look, int count) {
    // Searches from the highest stage down for a share strictly below the jar's. With shares 0,
    // 0.3 and 0.6, a count of 30 still gives stage 1 and 31 gives stage 2. An empty jar falls
    // through to stage 1, and counts over 100 are treated as full.
    const double ratio = std::min(1.0, static_cast<double>(count) / maxCollectCnt);
    for (int stage = static_cast<int>(look.fillStages.size()); stage >= 1; --stage)
        if (look.fillStages[stage - 1] < ratio) return stage;
    return 1;
}

std::pair<double, double> JarPools::fillOf(const Look& look, int count) {
    // With the default look a count of 50 gives a height of 374.75 and a scale of 0.8. Counts over
    // 100 stay at the full jar's values.
    const double ratio = std::min(1.0, static_cast<double>(count) / maxCollectCnt);
    return {look.fillY + look.fillRise * ratio, look.fillScale + look.fillGrowth * ratio};
}

void JarPools::adjuatCollectCnt(int count) {
    // The count can arrive before the frame exists; `initFrameNodeSelf` draws it later.
    if (!jarCoins) return;
    if (!look_.fillStages.empty())
        return jarCoins->setPicture(theme.getPic(fmt::format("theme_frame/jinbi0{}.png", fillStage(look_, count))));
    const auto [y, scale] = fillOf(look_, count);
    jarCoins->setY(y);
    jarCoins->setScaleY(scale);
}

double JarPools::now() const {
    return Runtime::current().clock().elapsed();
}

void JarPools::onReelStop(int reel) {
    // Wilds count only in the base game, and only when the reply has an item list.
    if (!theme.ctl->rets["item_list"] || theme.inFreeSpins()) return;
    for (int place : range(1, theme.row))
        if (theme.retSymbol({reel, place}) == "w") collectFromCRPos({reel, place});
}

void JarPools::collectFromCRPos(CellPos pos) {
    // The count goes up as the coin sets off, while the jar shows it only after landing. The
    // callbacks carry this coin's own number, because other wilds may raise the member during the
    // flight.
    const int count = ++collectWildCnt;
    const Vec2 from = theme.getCellScenePos(pos);
    const Vec2 to = look_.jarAt + Vec2{0, quor::winFixY()};
    const double time = quor::getDistance(from, to) / kFlightSpeed;
    if (!look_.flightSound.empty()) theme.playMusic(look_.flightSound);
    const Ref<Particles> sparks =
        theme.add<Particles>({.position = from, .z = kFlightZ}, theme.getPic("jar_fly.plist"));
    sparks->run(quor::getBezierAction_n(from, to, time, {.p1_a = 0.3, .p1_l = -0.1, .p2_a = 0.7, .p2_l = -0.1}));
    theme.after(time, [this, count, sparks] {
        // The overlay plays on a sibling node just above the jar and leaves the jar's picture
        // alone. The other way swaps the jar's own frames, so a blink still running from an
        // earlier coin is stopped first.
        if (look_.overlayBlink) {
            addSelfFrameAnimation(*jar->parent(), {.pattern = theme.getPic("jar_blink/%d.png"),
                                                   .count = 15,
                                                   .fps = 18,
                                                   .position = jar->position(),
                                                   .blend = Blend::Additive})
                .node->setZOrder(jar->zOrder() + 1);
        } else {
            jar->stopAllActions();
            playSelfFrameAnimation(
                *jar, {.pattern = theme.getPic("jar_blink/%d.png"), .count = 21, .fps = 24, .end = FrameEnd::Hold});
        }
        theme.playMusic("j1");
        theme.after(kFillAfter, [this, count, sparks] {
            adjuatCollectCnt(count);
            if (!sparks) return;
            // Emission ends at once, but the node stays 0.3 s longer so that sparks already in the
            // air can die out.
            sparks->stop();
            sparks->run(act::sequence(act::delay(kSparksLinger), act::removeSelf()));
        });
    });
    // The maximum keeps the latest landing of all coins: a short flight started after a long one
    // must not bring the limit forward.
    limitTime = std::max(limitTime, now() + time + kFlightTail);
}

// Plays shadow, closing jar and breaking jar in turn, and returns the seconds from now until the
// break is over. With the default look that is the delay plus 49 / 24 (about 2.04) plus 3.17.
// Nothing here waits for the result; the caller passes it to the game's `show`, so the sum must
// match the timers below.
double JarPools::playEnterGameEffect(double delay) {
    const Ref<Sprite> shadow =
        theme.add<Sprite>({.anchor = Vec2{0, 0}, .position = {look_.shadowShift, quor::winFixY()}, .z = kShadowZ},
                          theme.getPic("jackpot_game/shadow.png"));
    shadow->setOpacity(0);
    // A tablet's taller screen is darkened to its edges as well, the copies beyond the design fading with the shadow.
    if (theme.usePadBar) {
        shadow->setCascadeOpacity(true);
        fillTabletScreen(theme, *shadow);
    }
    theme.after(
        delay,
        [this, shadow] {
            shadow->run(act::fadeIn(kShadowFade));
            addSelfFrameAnimation(shadow, {.pattern = theme.getPic("jackpot_game/shadow_tip/%d.png"),
                                           .count = 24,
                                           .position = look_.shadowTipAt,
                                           .blend = Blend::Additive});
            theme.playMusic("w3");
            jar->stopAllActions();
            jar->setScale(1);
            playSelfFrameAnimation(*jar, {.pattern = theme.getPic("jar_close/%d.png"),
                                          .count = look_.closeFrames,
                                          .fps = look_.closeFps,
                                          .end = FrameEnd::Hold});
            theme.after(look_.closeFrames / look_.closeFps, [this, shadow] {
                jar->stopAllActions();
                jar->setScale(1);
                // The break may be drawn off the resting place, so the jar is shifted for it and
                // put back when its frames end.
                jar->setPosition(jarBase + look_.breakShift);
                if (jarBack) jarBack->setVisible(false);
                playSelfFrameAnimation(*jar, {.pattern = theme.getPic("jar_break/%d.png"),
                                              .count = 60,
                                              .end = FrameEnd::Hold,
                                              .done = theme.call([this] {
                                                  if (jarBack) jarBack->setVisible(true);
                                                  jar->setPosition(jarBase);
                                              })});
                jarCoins->setVisible(false);
                theme.after(
                    kJarBreaks,
                    [this, shadow] {
                        shadow->run(act::sequence(act::fadeOut(kShadowFade), act::removeSelf()));
                        jarCoins->setVisible(true);
                    },
                    shadow);
            });
        },
        shadow);
    return delay + look_.closeFrames / look_.closeFps + kJarBreaks;
}

void JarPools::resetJackpotJar(const Value& pools) {
    if (pools) {
        for (const char* name : kPools)
            if (pools[name]) jackpotPoolList[name] = pools[name].asInt64();
        // Set without a roll, after the stored parts are replaced, so a later bet change does not
        // bring the old amounts back.
        adjustJackpotPools(pools, false);
    }
    collectWildCnt = 0;
    adjuatCollectCnt(0);
    // The break's frames must end before the picture is set, or they would replace it. Stopping
    // them can also cut off their `done` callback, which is why place and backing are restored
    // here too.
    jar->stopAllActions();
    jar->setPosition(jarBase);
    if (look_.resetScale) jar->setScale(*look_.resetScale);
    if (jarBack) jarBack->setVisible(true);
    jar->setPicture(theme.getPic(look_.resetPicture));
}

// Builds the order of coins so that the won pool's third coin comes last and no other pool reaches
// three. Picks and left jars together make twelve for a won pool from `kPools`: nine picks leave
// three jars, five leave seven.
JarPools::Draw JarPools::drawPicks(const std::string& won, bool firstGame, Random& random) {
    int count = 0;
    if (firstGame) {
        const int draw = random.between(1, 100);
        // Of 100 draws, 19 give eight picks, 20 give seven and 61 give nine.
        count = draw < 20 ? 8 : draw < 40 ? 7 : 9;
    } else {
        count = 5 + random.weighted({20, 50, 100, 100, 100}) - 1;
    }
    Draw draw{.picks = List<std::string>(std::vector<std::string>{won, won, won})};
    List<std::string> decoys;
    // Two coins for each of the three other pools make six, exactly what the longest game of nine
    // picks needs beside the three winning ones.
    for (const char* pool : kPools)
        if (pool != won)
            for (int copy = 0; copy < 2; ++copy)
                decoys.push(pool);
    // A decoy goes in at a place no later than the current last coin, which moves that coin back,
    // so the last pick is always the won pool.
    for (int pick = 3; pick < count; ++pick)
        draw.picks.insert(random.between(1, draw.picks.size()), decoys.removeAt(random.between(1, decoys.size())));
    // The third coins of the other pools are added only now, when the picks are complete, so they
    // can turn up only in jars left closed.
    for (const char* pool : kPools)
        if (pool != won) decoys.push(pool);
    while (!decoys.empty())
        draw.left.push(decoys.removeAt(random.between(1, decoys.size())));
    return draw;
}

void JarPools::jackpot_game(Value& rets) {
    Value record = rets.take(kStep);
    // Has to run before the game is created, since the game takes the record as it is then.
    if (prepare) prepare(record);
    const Value resetPools = rets["jackpot_reset_pool_list"];
    // Coins still flying get time to land and fill the jar; with none on the way the wait is zero.
    const double wait = std::max(0.0, limitTime - now());
    const double start = playEnterGameEffect(wait);
    // The game keeps a reference to its look, so `look_` must outlive it. The pools to reset are
    // held by the callback, which resets the jar before the round goes on.
    create<JarJackpotGame>(theme, look_.game, record, theme.call([this, resetPools] {
        resetJackpotJar(resetPools);
        setHeaderZ(0);
        theme.handOn();
    }))->show(start);
}

// The walking wilds.

void WalkingWilds::onInit() {
    theme.defineStep(kStep, [this](Value& rets) { theme_deal_delay(rets); });
}

void WalkingWilds::adjustTheme(Value& reply) {
    // Held positions are read only from a reply that has free spins, and are kept until
    // `enterFreeSpin` places them.
    if (reply["free_spins"]) specialHoldWildList = toCells(reply["theme_data"]["hold_wild_list"]);
}

void WalkingWilds::afterSkin(ReelCell& cell, const CellSlot& slot) {
    if (slot.col != theme.col) return;
    // The blink is found by its name, so each cell gets one and reuses it however often its skin
    // changes. The name set below must match this one, or every change would add another.
    Ref<Sprite> blink = cell.findChild("wildBlink").as<Sprite>();
    if (!blink) {
        blink = addSelfFrameAnimation(cell, {.pattern = theme.getPic("wild_blink/%d.png"),
                                             .count = 16,
                                             .end = FrameEnd::Loop,
                                             .blend = Blend::Additive})
                    .node;
        blink->setName("wildBlink");
        blink->setZOrder(2);
        quor::ignoreStopAllActions(*blink);
        wildBlinkList.push_back(blink);
    }
    // Set on each skin change, because the same cell may show a wild now and another symbol next.
    blink->setVisible(theme.inFreeSpins() && cell.key == "w");
}

void WalkingWilds::addHoldWildToList(CellPos pos) {
    SpinLayer& reels = *theme.spinLayer;
    Held held{.curCol = pos.col, .curRow = pos.row};
    held.node = reels.add<Node>({.position = theme.getCellPos(pos), .z = SpinLayer::kEffectsZ - 1});
    held.wildPic = held.node->add<Sprite>({.scale = look_.pictureScale}, theme.getPic("i_w.png"));
    // In step with the blinks of the last reel.
    int firstFrame = 1;
    // The first blink still there gives the frame: a picture named ".../7.png" starts the new
    // blink at 7. Without a blink, or with a name that has no number, it starts at 1.
    for (const Ref<Sprite>& blink : wildBlinkList)
        if (blink) {
            const std::string name = blink->picture().name();
            const auto slash = name.find_last_of('/');
            if (slash != std::string::npos) firstFrame = std::max(1, std::atoi(name.c_str() + slash + 1));
            break;
        }
    addSelfFrameAnimation(held.node, {.pattern = theme.getPic("wild_blink/%d.png"),
                                      .count = 16,
                                      .end = FrameEnd::Loop,
                                      .blend = Blend::Additive,
                                      .firstFrame = firstFrame});
    quor::ignoreStopAllActions(*held.node);
    holdWildList.push_back(std::move(held));
}

void WalkingWilds::runToNextCol(Held& held) {
    if (held.wildEffect) held.wildEffect->removeFromParent();
    held.wildEffect = {};
    // A wild that has left stays in the list with column 0 until the series ends, and is passed
    // over here.
    if (held.curCol < 1 || !held.node) return;
    const CellPos from{held.curCol, held.curRow};
    addSelfFrameAnimation(theme.animateNode(), {.pattern = theme.getPic("wild_move/%d.png"),
                                                .count = 17,
                                                .position = theme.getCellPos(from),
                                                .blend = Blend::Additive});
    // This call takes the row first and the column second, as fractions, so it can also name
    // column 0, left of the reels.
    held.node->run(act::moveTo(0.5, theme.getCellPos(static_cast<double>(held.curRow), held.curCol - 1.0)));
    theme.playMusic("w4");
    // From column 1 the wild walks off, and begins to fade 0.3 s into its 0.5 s move.
    if (held.curCol == 1) {
        held.node->setCascadeOpacity(true);
        held.node->run(act::sequence(act::delay(0.3), act::fadeOut(look_.leaveFade), act::hide()));
    }
    // The column changes at once, not when the move ends, so `runHeldWild` finds the wild at the
    // cell it is heading for.
    --held.curCol;
}

void WalkingWilds::onSpinStart() {
    if (!theme.inFreeSpins()) return;
    for (Held& held : holdWildList)
        runToNextCol(held);
}

void WalkingWilds::onSpinStop(Value& rets) {
    // Set after every spin, also outside free spins, where the step holds no wild but still runs
    // `afterUpdate` and `genSpecials`.
    rets.set(kStep, true);
}

void WalkingWilds::enterFreeSpin() {
    // Repeated calls within a series are ignored, so held wilds are not cleared or placed again;
    // `hideFreeSpinNode` opens the way for the next series.
    if (isEnteredFree) return;
    isEnteredFree = true;
    holdWildList.clear();
    if (seriesStarts) seriesStarts();
    for (const CellPos pos : specialHoldWildList)
        addHoldWildToList(pos);
    // Emptied once used, or the next series would start with the same wilds.
    specialHoldWildList.clear();
}

void WalkingWilds::hideFreeSpinNode() {
    isEnteredFree = false;
    for (const Ref<Sprite>& blink : wildBlinkList)
        if (blink) blink->setVisible(false);
    for (Held& held : holdWildList)
        if (held.node) held.node->removeFromParent();
    holdWildList.clear();
    if (seriesEnds) seriesEnds();
}

void WalkingWilds::theme_deal_delay(Value& rets) {
    rets.erase(kStep);
    // Wilds held earlier left the last reel at the start of the spin, so each wild found there now
    // is a new one.
    if (theme.inFreeSpins())
        for (int place : range(1, theme.row))
            if (theme.retSymbol({theme.col, place}) == "w") addHoldWildToList({theme.col, place});
    const double wait = afterUpdate ? afterUpdate(rets) : 0;
    theme.after(wait, [this] {
        theme.genSpecials();
        theme.handOn();
    });
}

bool WalkingWilds::runHeldWild(CellPos pos, const WinShow& show) {
    for (Held& held : holdWildList) {
        if (!held.node || held.curCol != pos.col || held.curRow != pos.row) continue;
        // Skipping starts no animation but still reports the wild as found, so the cell does not
        // answer in its place.
        if (show.stage == WinStage::Skip) return true;
        // A win may be shown several times on one wild, so the previous effect is removed before
        // the next starts.
        if (held.wildEffect) held.wildEffect->removeFromParent();
        held.wildEffect = addSelfFrameAnimation(
                              held.node, {.pattern = theme.getPic("wild/%d.png"),
                                          .count = look_.winFrames,
                                          .fps = look_.winFps,
                                          .end = show.stage == WinStage::Forever ? FrameEnd::Loop : FrameEnd::Remove})
                              .node;
        return true;
    }
    return false;
}

std::optional<ItemAnimation> WalkingWilds::getItemAnimate(Symbol key, CellPos pos, const WinShow& show) {
    // Asked first, because a held wild covers its cell whatever symbol lies beneath; the empty
    // animation keeps that symbol from playing under it.
    if (answersForHeld && runHeldWild(pos, show)) return ItemAnimation();
    if (show.stage == WinStage::Skip) return ItemAnimation(theme.getSingleItemAnimate());
    if (key == "w" || key == "s") return ItemAnimation();
    return ItemAnimation(theme.getItemAnimate_4(key));
}

}
