/*
 * Runs a bonus step in which the player touches one of the landed scatters and the prizes open.
 * The step stores the record and the call that hands the pipeline on, then lays an animated sprite
 * over the scatters, and after a delay makes them touchable. A touch opens the picked prize and
 * the left ones, and finish waits for the reveal and any coin flight. Each way out ends in
 * continuePipeline.
 */
#include "Themes_free/features/ScatterPick.h"

#include "Model/Numbers.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "Utils/CoinFlight.h"
#include "Utils/Fonts.h"
#include "Utils/NumberText.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/audio/Audio.h"

#include <fmt/core.h>

namespace casino {

namespace {

/// When no scatter can be picked, the step ends after the time that a pick would take to become touchable.
constexpr double kNoPickWait = 2;
constexpr double kTouchableAfterAppear = 0.1;
constexpr double kAfterReveal = 1;

}

ScatterPick::ScatterPick(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(std::move(rules)) {}

void ScatterPick::onInit() {
    theme.defineStep(rules_.key, [this](Value& rets) { pickStep(rets); });
}

namespace {

/// The coins of a prize record: nothing for another kind of prize, or for damaged coins.
std::optional<Coins> coinsOf(const Value& prize) {
    if (prize[1].asInt() != ScatterPick::kCoinPrize) return std::nullopt;
    return replyCoins(prize[2], "a scatter pick's coins");
}

}

// The prize is paid as it is revealed. Damaged coins are not held back from the spin's win, and not paid.
void ScatterPick::onSpinStop(Value& rets) {
    if (!rules_.paysCoins || !rets.has("total_win")) return;
    // A win of 500 with a coin prize of 200 is lowered to 300, and a prize above the win leaves 0.
    if (const auto coins = coinsOf(rets[rules_.key]["items"][1]))
        rets.set("total_win", std::max<Coins>(rets["total_win"].asInt64() - *coins, 0));
}

void ScatterPick::cleanStatus() {
    theme.showAllItem();
    animateList.clear();
}

std::optional<double> ScatterPick::animateItem(Symbol, CellPos, bool) {
    return 0;
}

void ScatterPick::pickStep(Value& rets) {
    scatterData = rets.take(rules_.key);
    if (onRecord) onRecord(scatterData);
    theme.ctl->outAuto();
    // Set before ScatterSelect, which may go on at once when there is no record.
    scatterSelectCallFun = theme.call([this] { theme.handOn(); });
    ScatterSelect();
}

void ScatterPick::ScatterSelect() {
    // Without a usable record the step ends here, so the spin does not wait for a touch that
    // cannot come.
    if (!scatterData.isMap()) return continuePipeline();
    // Sprites of an earlier pick have to leave the stage before the list that refers to them is
    // emptied.
    for (const Pickable& old : animateList)
        if (old.sprite) old.sprite->removeFromParent();
    animateList.clear();
    theme.playMusic("s1", true);
    scatterCanClickDelay = kNoPickWait;
    for (int reel : rules_.reels) {
        const Rows rows = theme.ctl->specials.s.rows(reel);
        if (rows.empty()) continue;
        // One scatter per reel is offered, the first row listed, so the reel number is enough to
        // identify a touch later.
        const CellPos pos{reel, rows.front()};
        animateList.push(runScatterAction(pos));
    }
    if (hideScatter) hideScatter();
    if (animateList.empty())
        theme.after(kNoPickWait, [this] { continuePipeline(); });
    else
        theme.after(scatterCanClickDelay, [this] { initScatterEvent(); });
}

ScatterPick::Pickable ScatterPick::runScatterAction(CellPos pos) {
    const Look& look = rules_.look;
    const Vec2 at = theme.getCellPos(pos) + Vec2{0, look.raise};
    Ref<Sprite> frame;
    if (look.frame) frame = theme.animateNode().add<Sprite>({.position = at}, theme.getPic(*look.frame));
    const auto [appear, sprite] = addFrameAnimation(frame ? NodeArg(frame) : NodeArg(theme.animateNode()),
                                                    {.pattern = theme.getPic("scatter/appear/%d.png"),
                                                     .count = look.appearFrames,
                                                     .position = frame ? frame->size().center() : at,
                                                     .end = FrameEnd::Hold});
    // Each scatter overwrites this, and the last one's value counts. They share one pattern and
    // frame count, so the times agree.
    scatterCanClickDelay = appear + kTouchableAfterAppear;
    sprite->after(appear, [this, sprite = Ref<Sprite>(sprite)] {
        playSelfFrameAnimation(
            *sprite,
            {.pattern = theme.getPic("scatter/loop/%d.png"), .count = rules_.look.loopFrames, .end = FrameEnd::Loop});
        theme.playMusic("s6", true, true);
    });
    copyTallBelow(pos, appear);
    // A frame goes on top of the symbol. Without one, the animation stands in for the symbol,
    // which has to be hidden.
    if (!frame) hideItem(pos);
    // The second member is what is touched and removed, the frame if there is one; the third is
    // what plays the animations.
    return {pos, frame ? frame : Ref<Sprite>(sprite), sprite};
}

void ScatterPick::hideItem(CellPos pos) {
    theme.hideTheItem(pos);
}

// Adds the tall symbols below the scatter again on the animation node. From row 3 it looks at row
// 2, then row 1, and stops at the first symbol that is not tall. Without `tallRunBelow` it adds
// one at most, for the time of the appearance.
void ScatterPick::copyTallBelow(CellPos pos, double appear) {
    const Look& look = rules_.look;
    for (CellPos below{pos.col, pos.row - 1}; below.row >= 1; --below.row) {
        if (!theme.big_pic.contains(theme.retSymbol(below))) return;
        theme.addExtraItem(theme.animateNode(), below, look.tallRunBelow.value_or(appear));
        if (!look.tallRunBelow) return;
    }
}

void ScatterPick::initScatterEvent() {
    if (animateList.empty()) return;
    isSelectScatter = false;
    for (const Pickable& pickable : animateList) {
        if (!pickable.sprite) continue;
        pickable.sprite->setName("scatterPick");
        pickable.sprite->addTapListener(theme.call([this, reel = pickable.pos.col] {
            // The listeners share this flag, so the first touch wins and later ones are ignored.
            if (isSelectScatter) return;
            audio().stopAllEffects();
            theme.playMusic("s7", true);
            isSelectScatter = true;
            showAllScatterResult(reel);
        }));
    }
}

// The touched reel gets the first of `items`, and the others take `left_items` in the order of the
// list. With reels 1, 3 and 5 and a touch on 3, reel 1 shows left item 1 and reel 5 left item 2.
// Once the left items run out, the remaining scatters stay closed.
void ScatterPick::showAllScatterResult(int touchedReel) {
    if (!scatterData || animateList.empty()) return;
    const Pickable* touched = nullptr;
    double reveal = 0;
    int next = 1;
    const Value left = scatterData["left_items"];
    for (const Pickable& pickable : animateList) {
        if (pickable.pos.col == touchedReel) {
            touched = &pickable;
            // The longest opening counts, so finish does not start while another scatter is still
            // opening.
            reveal = std::max(reveal, showScatterResult(pickable, scatterData["items"][1], true));
        } else if (left.size() >= next) {
            reveal = std::max(reveal, showScatterResult(pickable, left[next++], false));
        }
    }
    if (touched) finish(*touched, reveal);
}

// Gives the length of the opening animation alone; the prize's own delay and fade are not part of
// it.
double ScatterPick::showScatterResult(const Pickable& pickable, const Value& prize, bool picked) {
    const Look& look = rules_.look;
    Sprite& sprite = *pickable.animated;
    // Ends the endless loop before the opening plays on the same sprite.
    sprite.stopAllActions();
    const double opening = playSelfFrameAnimation(
        sprite, {.pattern = theme.getPic("scatter/click/%d.png"), .count = look.openFrames, .end = FrameEnd::Hold});

    const int type = prize[1].asInt();
    // Prizes that were not picked use the pictures and font with this suffix: type 2 becomes
    // c_2_g.png.
    const std::string grey = picked ? "" : "_g";
    const Ref<Node> holder = sprite.add<Node>({.position = sprite.size().center() + look.prizeOffset});
    holder->setCascadeOpacity(true);
    holder->setOpacity(0);
    const auto picture = holder->add<Sprite>({.scale = look.prizeScale},
                                             theme.getPic(fmt::format("scatter/click/c_{}{}.png", type, grey)));
    if (type == kCoinPrize && look.labels) {
        const Vec2 at{picture->size().width / 2 + look.labelShift, picture->size().height * look.labelHeight};
        FONTS::addLabel(picture, {.position = at, .scale = look.labelScale},
                        theme.getPic(fmt::format("scatter/click/zi9{}.fnt", grey)),
                        FONTS::format(coinsOf(prize).value_or(0), NumberStyle::TwoDecimals));
    }
    holder->run(act::sequence(act::delay(look.fadeDelay), act::fadeIn(look.fadeTime)));
    return opening;
}

// Other prizes wait for the reveal plus the rule's own pause. Coins wait for the reveal, then the
// flight, then 1 second: a reveal of 1.2 and a flight of 2 hand on after 4.2 seconds.
void ScatterPick::finish(const Pickable& touched, double reveal) {
    const std::optional<Coins> coins = rules_.paysCoins ? coinsOf(scatterData["items"][1]) : std::nullopt;
    if (!coins) {
        theme.after(reveal + rules_.afterReveal, [this] { continuePipeline(); });
        return;
    }
    // The position and amount are captured now, so the delayed call does not depend on the sprite
    // or the list still being there.
    theme.after(reveal, [this, from = touched.sprite->worldPosition(), amount = *coins] {
        const double flight = quor::flyCoinsFrom(from, quor::scene(), amount);
        theme.after(flight + kAfterReveal, [this] { continuePipeline(); });
    });
}

void ScatterPick::continuePipeline() {
    // The call is taken out before it runs, so the pipeline is handed on once for each step.
    if (const Callback<> next = scatterSelectCallFun.take()) next();
}

}
