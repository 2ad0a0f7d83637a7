/*
 * Runs a reel machine with stacked symbols and a JACK meter fed by the bonus symbol of the third
 * reel. When a result arrives, onSpinStop keeps the reel matrix, the new count and the bonus
 * symbol's row; when the third reel halts, onReelStop plays that symbol and sends a particle,
 * whose arrival moves the figure. Meanwhile the theme_deal_show step holds up the rest of the
 * result. jackNum is the count reached on screen and jackNumCache the one the server gave, and
 * they differ while a particle is under way. The meter exists only once adjustTheme has received a
 * count.
 */
#include "Themes_free/RereZeviv/ThemeRereZeviv.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/ItemAnimations.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeRegistry.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/common/ShakyNode.h"
#include "Utils/Fonts.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Picture.h"
#include "engine/layout/Layout.h"

namespace casino::rere_zeviv {
namespace {

constexpr int kSymbolFrames = 36, kMoveFrames = 19, kTopFrames = 35;
constexpr int kStackLength = 4;
constexpr int kBonusReel = 3;
constexpr int kFullMeter = 5;
/// The low symbols, of which each reel keeps a current one.
const SymbolList randomKey{6, 7, 8, 9, 10};
constexpr double kWildPause = 2.6;
constexpr double kBonusSeconds = 3;

// Places of the figure for counts 0 to 5, in the coordinates of the meter's background; jackpotPos
// must be added for anything placed outside the meter. The list needs kFullMeter + 1 entries.
const List<Vec2> jackConfig{{36.5, 44.5}, {75.5, 85.5}, {37.5, 111.5}, {59.5, 142.5}, {34.5, 163.5}, {49.5, 198.5}};
constexpr Vec2 jackpotPos{3, 75};
constexpr int kMeterZ = 3;
constexpr Vec2 kLightAt{7, 15.5};
constexpr double kLightScale = 1.25;

constexpr std::string_view kTipPicture = "dragonAdd/jackpot/tip.png";
constexpr Vec2 kTipShift{-5, 5}, kTipTextAt{93, 50};
constexpr int kTipZ = 7;
constexpr double kTipStays = 2, kTipFades = 1;

/// The particle leaves the bonus symbol from here, and starts and flies for these times.
constexpr Vec2 kFlightFromCell{-2, -48}, kFlightLift{0, 60};
// The particle lands 0.6 + 1 = 1.6 s after it is launched, and the figure's move takes 0.9 s more,
// which together make the 2.5 s of kPipelineWait. A change to one of these calls for a look at the
// others.
constexpr double kFlightDelay = 0.6, kFlightTime = 1;
constexpr double kPipelineWait = 2.5, kPipelineWaitAtFull = 0.2;

// Offsets within one move: the figure vanishes at 0.25 s, the second puff comes at 0.5 s, the
// figure reappears 0.25 s after that, at 0.75 s, and the frames at the top follow at 0.8 s.
constexpr double kHideAfter = 0.25, kLandAfter = 0.5, kTopAfter = 0.8;
constexpr double kMoveTime = 0.9, kMoveTimeAtFull = 2.9;

// The list counts from 1, so count 0 takes the first entry and 5 the sixth. Counts outside the
// range are clamped, so 7 also gives the sixth.
Vec2 jackPosition(int count) {
    return jackConfig[std::clamp(count, 0, kFullMeter) + 1];
}

}

void ThemeRereZeviv::init() {
    up_pic = retain_pic = specials_pic = {"s", "b"};
    big_pic = {};
    on_pic = {1, 2};
    stacked_pic = {"s", "w"};
    stacked_len = {{"s", kStackLength}, {"w", kStackLength}};
    // Numbers 0 to 10 are the 11 plain symbols. With the wild and the scatter they all stack in
    // fours; the bonus symbol is left out and stays single.
    for (int number : range(0, 10)) {
        stacked_pic.insert(number);
        stacked_len[number] = kStackLength;
    }
    // Each reel must have a low symbol from the start, because noteLowSymbol only updates reels
    // that are already in the list.
    colRandomList = List<Symbol>::filled(5, {});
    for (Symbol& low : colRandomList)
        low = rng().pick(randomKey);
    theme_musics_add = {"b2", "b3", "b5", "b6", "b7"};
    // One sound for each step of the egg ladder; the bonus scene plays b4_1 to b4_8 with the rungs
    // and b4_9 with the jackpot.
    for (int step : range(1, 9))
        theme_musics_add.push_back(fmt::format("b4_{}", step));
    frameAnimate = {{"scatter/%d.png", kSymbolFrames},
                    {"wild/%d.png", kSymbolFrames},
                    {"bonus/%d.png", kSymbolFrames},
                    {"freespin/cloud_bottom/%d.png", kSymbolFrames},
                    {"freespin/cloud_edge/%d.png", kSymbolFrames},
                    {"jackpot/move/%d.png", kMoveFrames},
                    {"jackpot/top/%d.png", kSymbolFrames}};
    ThemeModel1::init({.id = kThemeId,
                       .count = 11,
                       .lines = 50,
                       .grid = {5, 4, 114, 83},
                       .frameOffset = {50, 36},
                       .specialKeys = {"w", "s", "b"}});
    preLoadResAsync();
    // The name must match the key that onSpinStop sets in the result, as that key is what calls
    // for the step.
    defineStep("theme_deal_show", [this](Value& rets) { theme_deal_show(rets); });
}

// Strips and cells.

/// Every key but the bonus symbol comes in a run of four.
SymbolList ThemeRereZeviv::getFrames(int reel, std::optional<int> length) {
    // A strip supplied by a feature takes precedence over the random one.
    if (auto strip = featureFrames(reel, length)) return *strip;
    SymbolList drawable = {"w", "s", "b"};
    for (int number : range(0, count - 1))
        drawable.push(number);
    SymbolList strip;
    // This counts draws, not cells. A length of 10 on 4 rows gives 16 draws, hence 16 to 64 keys,
    // so the strip is never shorter than asked for.
    for (int draws = (length ? *length : rng().between(1, 20)) + row + 2; draws > 0; --draws) {
        const Symbol key = rng().pick(drawable);
        strip.append(SymbolList::filled(key == "b" ? 1 : kStackLength, key));
    }
    return strip;
}

Owned<ReelCell> ThemeRereZeviv::createCellSprite(Symbol key, const CellSlot& slot) {
    if (key == "b") {
        // A single bonus symbol may be created, on the third reel; later ones, and those on other
        // reels, become a normal key.
        if (slot.col == kBonusReel && !firstBonusPlaced)
            firstBonusPlaced = true;
        else
            key = getNormalKey(slot.col);
    }
    // Noted after the replacement, so the reel remembers the key that is really drawn.
    noteLowSymbol(key, slot.col);
    return ThemeModel1::createCellSprite(key, slot);
}

void ThemeRereZeviv::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    // A result cell is left as the server dealt it. Among fillers the third reel keeps its bonus
    // symbols, while the other reels show a normal key instead.
    if (!slot.isResult() && key == "b" && slot.col != kBonusReel) key = getNormalKey(slot.col);
    noteLowSymbol(key, slot.col);
    ThemeModel1::updateCellSprite(cell, key, slot);
}

/// A filler that replaces a bonus symbol repeats the low symbol around it.
void ThemeRereZeviv::noteLowSymbol(Symbol key, int reel) {
    if (randomKey.contains(key) && colRandomList.has(reel)) colRandomList[reel] = key;
}

// Wins and features.

ItemAnimation ThemeRereZeviv::getItemAnimate(Symbol key, CellPos, const WinShow&) {
    // Only the numbered symbols pulse; the lettered ones get an empty animation here.
    if (!key.isNumber()) return {};
    return getItemScaleAnimation();
}

/// The whole stacked run of wilds around the winning cell plays.
void ThemeRereZeviv::runWildAction(CellPos pos, const WinShow& show) {
    Theme::runWildAction(pos, show);
    runWildAction2(pos);
    const auto isWild = [this](CellPos at) {
        return resultCache.has(at.col) && resultCache[at.col].valueOr(at.row) == "w";
    };
    // Walks away from the winning cell in both directions until a cell that is not wild or the
    // edge of the window. With wilds in rows 1 to 3 and the win in row 2, it plays row 2, then 3,
    // then 1. The symbols come from resultCache, so onSpinStop must have run for this spin.
    for (CellPos above{pos.col, pos.row + 1}; above.row <= row && isWild(above); ++above.row)
        runWildAction2(above);
    for (CellPos below{pos.col, pos.row - 1}; below.row >= 1 && isWild(below); --below.row)
        runWildAction2(below);
}

void ThemeRereZeviv::runWildAction2(CellPos pos) {
    nextSpinInterval = kWildPause;
    addFrameAnimation(addAnimateNode(retCell(pos)), {.pattern = getPic("wild/%d.png"), .count = kSymbolFrames});
}

/// The bonus frames play as the third reel stops, so the bonus step that follows waits without playing them again.
std::optional<double> ThemeRereZeviv::animateItem(Symbol kind, CellPos pos, bool play) {
    if (kind != "b") return animateItem_kmx(kind, pos, play);
    return kBonusSeconds;
}

double ThemeRereZeviv::playBonusFrames(CellPos pos) {
    playMusic("b2", true);
    const double seconds =
        addFrameAnimation(addAnimateNode(retCell(pos)), {.pattern = getPic("bonus/%d.png"), .count = kSymbolFrames})
            .duration;
    hideTheItem(pos, seconds - 0.1);
    return seconds;
}

void ThemeRereZeviv::playNotifyPro(Symbol kind, CellPos pos) {
    // The bonus symbol gets no notice here, because onReelStop plays its frames.
    if (kind != "b") ThemeModel1::playNotifyPro(kind, pos);
}

void ThemeRereZeviv::clearNotifyAnimate() {
    Theme::clearNotifyAnimate();
    cleanAnimateList();
}

// The JACK meter.

void ThemeRereZeviv::adjustTheme(Value& reply) {
    ThemeModel1::adjustTheme(reply);
    const Value count = reply["theme_data"]["theme_jacks_bonus"];
    // Without a count no meter is built, and the rest of the meter code checks jackpotNode before
    // it acts.
    if (!count.isNumber()) return;
    // Both counts start out equal, so no move is pending, and the figure is set in place without
    // animation.
    jackNum = jackNumCache = std::clamp(count.asInt(), 0, kFullMeter);
    if (!jackpotNode) buildMeter();
    jack->setPosition(jackPosition(jackNum));
}

void ThemeRereZeviv::buildMeter() {
    jackpotNode = shakyNode->add<Layout>({.position = jackpotPos, .z = kMeterZ}, getPic("jackpot/jackpot"));
    jackpotNode->setName("jackMeter");
    const Ref<Node> background = jackpotNode->child("bg");
    jack = background->child("jack");
    jack->add<Sprite>({.position = kLightAt, .scale = kLightScale, .z = -1}, getPic("jackpot/jack_light.png"));
    bonusTitle = background->child("bonus");
    bonusTitle->setVisible(true);
    background->addTapListener(call([this] { showTipNode(); }));
}

// A tap while the tip is up reuses it: the fade is stopped, the opacity restored and the 2 s stay
// begins again. Once faded, the tip is dropped, so the next tap builds a new one beside the
// figure's current place.
void ThemeRereZeviv::showTipNode() {
    if (!Picture::exists(kTipPicture)) return;
    const Ref<Node> background = jackpotNode->child("bg");
    if (!tipNode) {
        tipNode = background->add<Sprite>(
            {.anchor = anchors::bottomLeft, .position = jack->position() + kTipShift, .z = kTipZ}, kTipPicture);
        const Ref<Label> text =
            FONTS::addLabel(tipNode, {.position = kTipTextAt}, 12, "Collect 5 JACK\n& win BONUS GAME!", 15);
        text->setAlignment(TextAlign::Center);
        text->setLineHeight(25);
        text->setMaxLineWidth(192);
    }
    tipNode->stopAllActions();
    tipNode->setCascadeOpacity(true);
    tipNode->setOpacity(255);
    tipNode->run(act::sequence(act::delay(kTipStays), act::fadeOut(kTipFades), call([this] {
                                   if (tipNode) tipNode->removeFromParent();
                                   tipNode = {};
                               })));
}

void ThemeRereZeviv::onSpinStop(Value& rets) {
    // Kept first, as the search below and the later wild runs both read it.
    resultCache = ctl->getRetMatrix();
    // A result that says nothing of the meter flies nothing: the row of an earlier bonus symbol is not this spin's.
    hasBounsRow.reset();
    if (rets["theme_jacks_bonus"].isNumber() && jackpotNode) {
        // Only the target count changes here; jackNum follows when the particle arrives.
        jackNumCache = std::clamp(rets["theme_jacks_bonus"].asInt(), 0, kFullMeter);
        const SymbolList bonusReel = resultCache.valueOr(kBonusReel);
        for (int place : bonusReel.indices())
            if (bonusReel[place] == "b") {
                hasBounsRow = place;
                break;
            }
        // Set before the base call, which is handed the same result. Without a bonus symbol on the
        // third reel there is no flight to wait for, so the step is not requested.
        if (hasBounsRow) rets.set("theme_deal_show", true);
    }
    ThemeModel1::onSpinStop(rets);
}

void ThemeRereZeviv::onReelStop(int reel) {
    ThemeModel1::onReelStop(reel);
    if (reel != kBonusReel || !jackpotNode || !hasBounsRow) return;
    const CellPos bonus{kBonusReel, *hasBounsRow};
    playBonusFrames(bonus);
    // After a fifth JACK the count starts again; the particle then flies to the top.
    const int target = jackNumCache > 0 ? jackNumCache - 1 : kFullMeter;
    // For a new count of 3 the particle flies to place 2, where the figure still stands, and
    // arriveAtJack then moves it on to 3. Start and target are shifted by the positions of the
    // reel layer and the meter, since each is given in the coordinates of its own parent.
    flyParticle(*this, {.file = getPic("jackpot/fly.plist"),
                        .from = getCellPos(bonus) + kFlightFromCell + spinLayer->position() + kFlightLift,
                        .to = jackPosition(target) + jackpotPos,
                        .time = kFlightTime,
                        .delay = kFlightDelay,
                        .arrived = call([this] { arriveAtJack(); })});
}

// Going from 2 to a server count of 3, the two agree after the increment and the figure moves.
// From 4 to a server count of 0, the fifth JACK has wrapped round: the figure still climbs to the
// top, and only the number returns to 0. In other cases the server's count is taken over without a
// move.
void ThemeRereZeviv::arriveAtJack() {
    ++jackNum;
    if (jackNum == jackNumCache) {
        playJackMove(jackNum, 0);
    } else if (jackNum == kFullMeter && jackNumCache == 0) {
        playJackMove(kFullMeter, 0);
        jackNum = 0;
    } else {
        jackNum = jackNumCache;
    }
}

void ThemeRereZeviv::theme_deal_show(Value& rets) {
    // The request is removed once served, so that it does not stay in the result handed on.
    rets.erase("theme_deal_show");
    handOn(jackNumCache == kFullMeter ? kPipelineWaitAtFull : kPipelineWait);
}

// Plays a puff at the old place and another at the new one, with the figure hidden in between.
// Returns the move's length without the delay: 0.9 s, 2.9 s at the full count, or 0 when there is
// no meter.
double ThemeRereZeviv::playJackMove(int count, double delay) {
    if (!jackpotNode) return 0;
    // Both places are fixed now, because the figure's own position changes while the delayed steps
    // run.
    const Vec2 start = jack->position(), target = jackPosition(count);
    const Ref<Node> meter = jackpotNode->child("bg");
    const auto hop = [this, meter](Vec2 at) {
        addFrameAnimation(meter, {.pattern = getPic("jackpot/move/%d.png"), .count = kMoveFrames, .position = at});
    };
    after(delay, [this, hop, start] {
        playMusic("b7");
        hop(start);
    });
    after(delay + kHideAfter, [this] { jack->setVisible(false); });
    after(delay + kLandAfter, [this, hop, target] {
        hop(target);
        after(kHideAfter, [this, target] {
            jack->setPosition(target);
            jack->setVisible(true);
        });
    });
    if (count != kFullMeter) return kMoveTime;
    after(delay + kTopAfter, [this, meter] {
        addFrameAnimation(
            meter, {.pattern = getPic("jackpot/top/%d.png"), .count = kTopFrames, .position = bonusTitle->position()});
    });
    return kMoveTimeAtFull;
}

// The bonus scene calls this as it opens. Figure and counts are reset together; otherwise the next
// arrival would start from an old number.
void ThemeRereZeviv::setJackOrigin() {
    if (!jackpotNode) return;
    jack->setPosition(jackPosition(0));
    jackNum = jackNumCache = 0;
}

const RegisterTheme<ThemeRereZeviv> registered{kThemeId};

}
