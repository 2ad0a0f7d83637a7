/*
 * Draws the lamp board: the entry effect, the running light, the landing, the jackpot bars and the
 * card of the latest winner. `build` must come first, as it finds by name the nodes that the other
 * methods use. A feature then goes through `playEnterFeature`, `runToObjKey` and `selectTheIndex`,
 * and ends with `fadeOutFeatureScene` and `resetFeatureScene`. Three layers hold the same 52
 * lamps: `itemBg` for lit cells, `runLightBg` for the moving flash and `holdBg` for the landed
 * cell. Fades leave the layers transparent, so each stage makes its own layer visible and opaque
 * before use.
 */
#include "Themes_free/ZuridevEdo777/ThemeZuridevEdo777.h"

#include "Controllers/Social/LeaderboardControl.h"
#include "Model/Theme/Machine.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/common/LazySprite.h"
#include "Utils/Fonts.h"
#include "Utils/NumberText.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/layout/Layout.h"
#include "engine/widgets/Button.h"

namespace casino::zuridev_edo777 {

namespace {

constexpr int kFull = 255;
// The raise at 2.2 seconds falls where the blinking ends: 4 x 0.46 + 0.23 + 0.13 = 2.2. The
// remaining 1.3 seconds cover the break animation of 29 frames at 24 a second, about 1.2.
constexpr double kEnterSeconds = 3.5, kEnterRaise = 2.2, kEnterFadeIn = 0.1;
constexpr int kEnterFrames = 24, kBreakFrames = 29;
constexpr double kEnterFps = 12, kBreakFps = 24;
constexpr double kBlinkOff = 0.23, kLastBlinkOn = 0.13;
constexpr int kBlinks = 4;
constexpr double kLampAfterBreak = 0.1;
constexpr double kFlashHold = 0.1, kFlashFade = 0.2;
constexpr double kEmptyRunEnd = 0.1;
constexpr Color kDarkLamp{90, 90, 90};

constexpr double kWinnerStartX = 120, kWinnerEndX = 3.7, kWinnerSquash = 0.65;
constexpr double kWinnerSlide = 0.7, kWinnerUnsquash = 0.2, kWinnerSettle = 0.1;
constexpr double kPortraitSize = 42, kNameSize = 12, kNameMaxWidth = 93, kNameCutWidth = 85;
constexpr std::string_view kDefaultPortrait = "touxiang.png";

std::string dollars(Coins coins) {
    return "$" + FONTS::format(coins, NumberStyle::Short);
}

}

// Looks up the layers and puts them in their resting state. The lookups come before the init
// helpers, which work on these members.
void ZuridevEdo777Frame::build(Ref<Layout> frame) {
    frameBgLayer = frame->child("bg");
    frameAnimateLayer = frame->child("animate_bg");
    frameShadow = frame->child("bg_shadow");
    frameShadow->setVisible(false);
    // Lets the raised symbols, which are children of the shade, fade together with it.
    frameShadow->setCascadeOpacity(true);
    // Drops references to sprites that belonged to an earlier frame.
    upItemList.clear();

    holdBg = frameBgLayer->child("light_items");
    itemBg = frameBgLayer->child("normal_items");
    runLightBg = frameBgLayer->child("normal_run_light");
    flyBg = frameBgLayer->child("bg_fly_items");
    flyItemRoot = frameBgLayer->child("fly_items");
    jackpotRoot = frameBgLayer->child("bg_jackpot");
    leftLuckRoot = frame->child("bg_left_luck");
    RightLuckRoot = frame->child("bg_right_luck");
    initJackpotFrame();
    initFrameSelf(frame);
}

void ZuridevEdo777Frame::initFrameSelf(const Ref<Layout>& frame) {
    initFrameFlyAbout();
    initFrameRunAbout(frame);
    initFrameEnterAbout();
}

void ZuridevEdo777Frame::initFrameEnterAbout() {
    cellsBlink = frameAnimateLayer->child("cells_blink");
    effectEnter = frameAnimateLayer->child("effect_enter");
    cellsBlink->setVisible(false);
    effectEnter->setVisible(false);
}

// Hides the layers for flying symbols and the five collect effects, one for each reel.
void ZuridevEdo777Frame::initFrameFlyAbout() {
    flyBg->setVisible(false);
    flyItemRoot->setVisible(false);
    for (int reel : range(1, 5))
        frameAnimateLayer->child(fmt::format("effect_collect_{}", reel))->setVisible(false);
}

void ZuridevEdo777Frame::initFrameRunAbout(const Ref<Layout>& frame) {
    // Fades are run on a whole layer, and without cascading its lamps would keep their own
    // opacity.
    for (const Ref<Node>& layer : {holdBg, itemBg, runLightBg, flyBg, flyItemRoot})
        layer->setCascadeOpacity(true);
    holdBg->setVisible(false);
    itemBg->setVisible(false);
    itemBg->setOpacity(0);
    runLightBg->setVisible(false);
    // Additive blending makes the running flash brighten the lamp beneath it instead of covering
    // it.
    for (int cell : range(1, kBoardCellCount))
        lamp(runLightBg, cell)->setBlend(Blend::Additive);
    initLuckGames(frame);
}

void ZuridevEdo777Frame::initJackpotFrame() {
    for (int bar : range(1, 3)) {
        const Ref<Node> flash = jackpotRoot->child(fmt::format("effect_{}", bar));
        flash->setVisible(false);
        flash->setBlend(Blend::Additive);
    }
    // Two cards share the work: the first shows the current winner, and the second stays hidden
    // until `slideNextWinner` moves it in.
    winnerOnShow = frameBgLayer->child("winner_1");
    winnerSliding = frameBgLayer->child("winner_2");
    winnerSliding->setVisible(false);
}

void ZuridevEdo777Frame::initLuckGames(const Ref<Layout>& frame) {
    leftClip = frameBgLayer->child("left_luck_clip");
    leftBoard = leftClip->child("board");
    rightClip = frameBgLayer->child("right_luck_clip");
    rightBoard = rightClip->child("board");
    wildCnt = rightBoard->child<Label>("cnt");
    startView = leftLuckRoot->child("start_view");
    playView = leftLuckRoot->child("play_view");
    leftStart = startView->child<Button>("btn_start");
    leftCollect = playView->child<Button>("btn_collect");
    rightStart = RightLuckRoot->child<Button>("btn_start");
    // Refilled from scratch, so building again does not leave old labels in front. This is a
    // `std::vector`, so the label of box 1 is at index 0.
    coinsLabel.clear();
    for (int box : range(1, kLeftLuckBoxes)) {
        coinsLabel.push_back(playView->child<Label>(fmt::format("coins_{}", box)));
        playView->child(fmt::format("item_{}", box))->setVisible(false);
        coinsLabel.back()->setVisible(false);
    }
    // The panels can then be faded as a whole, with their buttons and texts.
    for (const Ref<Node>& node : {leftLuckRoot, RightLuckRoot, startView, playView})
        node->setCascadeOpacity(true);
    for (const Ref<Node>& node : {leftLuckRoot, RightLuckRoot, leftClip, rightClip, leftBoard, rightBoard})
        node->setVisible(false);
    leftStart->setEnabled(false);
    removeLuckEvent();
}

Ref<Sprite> ZuridevEdo777Frame::lamp(const Ref<Node>& layer, int cell) const {
    return layer->child<Sprite>(fmt::format("item_{}", cell));
}

// Converts a reel position from the coordinates of `spinLayer` to those of the shade, so that a
// copy placed there covers the original symbol.
Vec2 ZuridevEdo777Frame::cellOnShade(CellPos pos) const {
    return pointIn(*frameShadow, *theme_.spinLayer, theme_.getCellPos(pos));
}

Ref<Sprite> ZuridevEdo777Frame::addShadeSymbol(Symbol key, CellPos pos, ShadeTag tag) {
    Ref<Sprite> copy =
        frameShadow->add<Sprite>({.position = cellOnShade(pos)}, theme_.getPic(fmt::format("i_{}.png", key.text())));
    // The tag tells the cleanup which copies to remove; `fadeOutFeatureScene` drops raised and
    // flying ones and leaves those tagged `isWildTag`.
    copy->setTag(static_cast<int>(tag));
    return copy;
}

// The effect is added beside the lamp, to its parent, because the lamp itself is still hidden when
// the break starts and a child of it would not be drawn.
void ZuridevEdo777Frame::playBreak(const Ref<Sprite>& at, double fps) {
    addFrameAnimation(at->parent(), {.pattern = theme_.getPic("theme_frame/animation/effect_cell_break/%d.png"),
                                     .count = kBreakFrames,
                                     .fps = fps,
                                     .position = at->position(),
                                     .blend = Blend::Additive});
}

// Stopping the actions matters as much as hiding: a delayed show left running would light the lamp
// again. Without an `opacity` the lamps keep the one they have.
void ZuridevEdo777Frame::hideLamps(const Ref<Node>& layer, std::optional<int> opacity) {
    for (int cell : range(1, kBoardCellCount)) {
        const Ref<Sprite> item = lamp(layer, cell);
        item->stopAllActions();
        item->setVisible(false);
        if (opacity) item->setOpacity(*opacity);
    }
}

void ZuridevEdo777Frame::showHoldLayer() {
    holdBg->setVisible(true);
    holdBg->setOpacity(kFull);
    for (int cell : range(1, kBoardCellCount)) {
        const Ref<Sprite> held = lamp(holdBg, cell);
        held->stopAllActions();
        // Undoes the dark tint that a miss leaves on its lamp.
        held->setColor(Color::white());
        held->setOpacity(kFull);
        held->setVisible(false);
    }
}

// Schedules the entry in two stages and returns at once. The result is the time, counted from now,
// at which the light may start: `delay` plus 3.5 seconds.
double ZuridevEdo777Frame::playEnterFeature(double delay, const List<int>& lit, const Cells& winning) {
    effectEnter->setVisible(true);
    effectEnter->setOpacity(0);
    cellsBlink->setVisible(false);
    theme_.after(delay, [this] {
        theme_.playMusic("w3");
        // The 24 frames at 12 a second take 2 seconds, and the last is held until the raise hides
        // the effect.
        if (const Ref<Sprite> sprite = effectEnter.as<Sprite>())
            playSelfFrameAnimation(*sprite, {.pattern = theme_.getPic("theme_frame/animation/effect_enter/%d.png"),
                                             .count = kEnterFrames,
                                             .fps = kEnterFps,
                                             .end = FrameEnd::Hold});
        effectEnter->run(act::fadeIn(kEnterFadeIn));
        // Each round is 0.23 seconds off and 0.23 on. The last flash is cut to 0.13, so that it
        // ends as the shade appears.
        cellsBlink->run(act::sequence(
            act::repeat(act::sequence(act::hide(), act::delay(kBlinkOff), act::show(), act::delay(kBlinkOff)), kBlinks),
            act::hide(), act::delay(kBlinkOff), act::show(), act::delay(kLastBlinkOn)));
    });
    // Second stage: the effects make way for the shade, copies of the winning symbols are put on
    // it, and the lit lamps break open.
    theme_.after(delay + kEnterRaise, [this, lit, winning] {
        cellsBlink->stopAllActions();
        cellsBlink->setVisible(false);
        effectEnter->stopAllActions();
        effectEnter->setVisible(false);
        frameShadow->stopAllActions();
        frameShadow->setVisible(true);
        // An earlier `fadeOutFeatureScene` left the shade at opacity 0.
        frameShadow->setOpacity(kFull);
        for (CellPos pos : winning) {
            const Symbol key = theme_.retSymbol(pos);
            // Wilds are not raised, and neither are positions outside the visible window.
            if (key == "w" || !theme_.isInWindow(pos)) continue;
            const Ref<Sprite> raised = addShadeSymbol(key, pos, ShadeTag::isUpTag);
            upItemList.push_back(raised);
        }
        playPosListBreak(lit);
    });
    return delay + kEnterSeconds;
}

// Lights just the given cells; all other lamps on this layer stay hidden.
void ZuridevEdo777Frame::playPosListBreak(const List<int>& cells) {
    itemBg->stopAllActions();
    itemBg->setVisible(true);
    itemBg->setOpacity(kFull);
    // Must come before the loop below, since it stops the actions of every lamp, including those
    // that the loop starts.
    hideLamps(itemBg, 0);
    for (int cell : cells) {
        const Ref<Sprite> item = lamp(itemBg, cell);
        playBreak(item, kBreakFps);
        // The lamp appears 0.1 seconds into its break, so the burst hides the switch. `hideLamps`
        // set its opacity to 0, and the fade of zero length brings it back to full.
        item->run(act::sequence(act::delay(kLampAfterBreak), act::show(), act::fadeTo(0, kFull)));
    }
}

// Starts the board light; `landed` is called once, after the last step has had its wait. A new
// call replaces the step list and callback of the previous run.
void ZuridevEdo777Frame::runToObjKey(int target, bool accelerate, Callback<> landed) {
    runLightBg->stopAllActions();
    runLightBg->setVisible(true);
    runLightBg->setOpacity(kFull);
    hideLamps(runLightBg);
    actionList = generateSpinAction(target, accelerate, rng());
    endfunc = std::move(landed);
    spin();
}

// Plays one step and schedules itself after that step's wait, until the list is empty.
void ZuridevEdo777Frame::spin() {
    if (actionList.empty()) {
        theme_.after(kEmptyRunEnd, [this] {
            runLightBg->setVisible(false);
            // The member is emptied before the call, so `landed` can start another run and set a
            // new `endfunc` without it being wiped.
            if (Callback<> landed = std::exchange(endfunc, {})) landed();
        });
        return;
    }
    const LightStep step = actionList.front();
    // `List` counts from 1, so this removes the step just read.
    actionList.removeAt(1);
    setIndexSelected(step.index);
    // The waits differ from step to step, so each one sets its own timer instead of a repeating
    // one.
    runLightBg->after(step.curSpeed, theme_.call([this] { spin(); }));
}

void ZuridevEdo777Frame::setIndexSelected(int cell) {
    theme_.playMusic("r1");
    const Ref<Sprite> flash = lamp(runLightBg, cell);
    // On a run with a lap the light meets some lamps twice, and the first flash has left them at
    // opacity 0, so visibility and opacity are set anew.
    flash->stopAllActions();
    flash->setVisible(true);
    flash->setOpacity(kFull);
    // A flash lasts 0.3 seconds. At 0.04 seconds a step the light has moved 7 cells on by then,
    // which gives it a tail.
    flash->run(act::sequence(act::delay(kFlashHold), act::fadeOut(kFlashFade)));
}

// Lights the landed cell on the held layer and returns its lamp, which a prize handler can go on
// animating. `darken` is for a landing that pays nothing.
Landing ZuridevEdo777Frame::selectTheIndex(int cell, bool darken) {
    holdBg->stopAllActions();
    // Clears the lamp of an earlier landing, so at most one is held.
    showHoldLayer();
    theme_.playMusic("r2");
    const Ref<Sprite> held = lamp(holdBg, cell);
    playBreak(held, kBreakFps);
    theme_.after(
        kLampAfterBreak,
        [this, held, cell, darken] {
            held->setVisible(true);
            // The held lamp takes the place of the lit one, so the two do not overlap.
            lamp(itemBg, cell)->setVisible(false);
            if (darken) held->setColor(kDarkLamp);
        },
        held);
    return {.seconds = 2, .lamp = held};
}

// Darkens the lamps but leaves the layers as they are, unlike `resetFeatureScene`, which hides the
// layers and does not touch single lamps.
void ZuridevEdo777Frame::resetAllItems() {
    hideLamps(holdBg);
    hideLamps(itemBg, 0);
    hideLamps(runLightBg);
}

void ZuridevEdo777Frame::resetFeatureScene() {
    for (const Ref<Node>& layer : {holdBg, itemBg, runLightBg, flyBg, flyItemRoot}) {
        // Ends a fade that may still be running. Opacity is not restored here; the methods that
        // show a layer again set it.
        layer->stopAllActions();
        layer->setVisible(false);
    }
}

void ZuridevEdo777Frame::fadeOutFeatureScene(double seconds) {
    // The copies are removed only once the shade is transparent, so they do not vanish in sight.
    // The list is cleared in the same step, so that `removeUpItems` cannot reach removed copies.
    frameShadow->run(act::sequence(act::fadeOut(seconds), theme_.call([this] {
        dropShadeChildren({ShadeTag::isUpTag, ShadeTag::isFlyTag});
        upItemList.clear();
    })));
    for (const Ref<Node>& layer : {holdBg, itemBg, runLightBg, flyBg, flyItemRoot})
        layer->run(act::fadeOut(seconds));
}

void ZuridevEdo777Frame::dropShadeChildren(std::initializer_list<ShadeTag> tags) {
    for (const Ref<Node>& child : frameShadow->children())
        for (ShadeTag tag : tags)
            if (child->tag() == static_cast<int>(tag)) child->removeFromParent();
}

void ZuridevEdo777Frame::removeUpItems(bool fade, double seconds) {
    // Without `fade` the same sequence runs with a length of 0. The copies outlive the list, as
    // the shade holds them until they remove themselves.
    for (const Ref<Sprite>& raised : upItemList)
        if (raised) raised->run(act::sequence(act::fadeOut(fade ? seconds : 0), act::removeSelf()));
    upItemList.clear();
}

// The bar jackpots and the winner cards.

void ZuridevEdo777Frame::adjustJackpotWithCurBet(Coins totalBet, const List<double>& jackpotConfig) {
    for (int bar : range(1, 3)) {
        // A bar without a factor shows a jackpot of zero. A bet of 10000 with a factor of 2.5
        // gives 25000.
        const double times = jackpotConfig.has(bar) ? jackpotConfig[bar] : 0;
        jackpotRoot->child<Label>(fmt::format("jackpot_{}", bar))
            ->setText(dollars(roundToInt64(static_cast<double>(totalBet) * times)));
    }
}

// Fills a card from a record with `coins` and `player_data`. The portrait and name are created
// anew each time, so the old ones are removed by name first, or they would pile up.
void ZuridevEdo777Frame::setWinnerShow(const Ref<Node>& card, const Value& record) {
    card->removeChildByName("header");
    card->removeChildByName("name");
    card->child<Label>("jackpot_pool")->setText(dollars(record["coins"].asInt64()));

    const Ref<Node> frame = card->child("header_bg");
    const Value player = record["player_data"];
    const LeaderboardControl::PlayerPicture picture =
        player[1] ? LeaderboardControl::getPlayerPicture(player)
                  : LeaderboardControl::PlayerPicture{.path = theme_.getPic(kDefaultPortrait)};
    // A player can come without a picture path; the default portrait then fills in.
    const std::string fallback = picture.path.empty() ? theme_.getPic(kDefaultPortrait) : picture.path;
    Ref<Sprite> portrait;
    // With a URL the portrait is loaded lazily and the local picture is handed over as its
    // fallback. Either way it lies one step below the header frame.
    if (picture.url.empty())
        portrait = card->add<Sprite>({.position = frame->position(), .z = frame->zOrder() - 1}, fallback);
    else
        portrait = card->add<LazySprite>({.position = frame->position(), .z = frame->zOrder() - 1}, picture.url,
                                         Size{kPortraitSize, kPortraitSize}, fallback);
    portrait->setName("header");
    portrait->setFixedSize({kPortraitSize, kPortraitSize});
    // Fits the portrait to the shorter side of its frame: for a frame of 63 by 70 the scale is 63
    // / 42 = 1.5.
    portrait->setScale(std::min(frame->width(), frame->height()) / kPortraitSize);

    const std::string name = player[1] ? LeaderboardControl::getPlayerName(player) : player[3].asText("...");
    const Ref<Label> label = card->add<Label>(
        {.anchor = anchors::left, .position = frame->position() + Vec2{frame->width() / 2 + 6, -14}, .name = "name"},
        "", Font::system(kNameSize));
    quor::setLabelWithMaxWidth(label, name, kNameMaxWidth, kNameCutWidth);
}

void ZuridevEdo777Frame::setWinnerWithEnterTheme(const Value& record) {
    // A reply can arrive before `build` has found the cards; it is then skipped.
    if (!winnerOnShow) return;
    // Without a winner the card still gets a record with zero coins and a placeholder player, so
    // it is never left with old content.
    const Value shown = record ? record : Value::map({{"coins", 0}, {"player_data", Value::list({0, Value(), "..."})}});
    setWinnerShow(winnerOnShow, shown);
    winnerSliding->setVisible(false);
}

void ZuridevEdo777Frame::slideNextWinner(const Value& record) {
    if (!winnerSliding) return;
    // Also cancels the handover of a slide still under way: a second winner within 0.8 seconds
    // takes the place of the first, which then never reaches the resting card.
    winnerSliding->stopAllActions();
    setWinnerShow(winnerSliding, record);
    winnerSliding->setVisible(true);
    winnerSliding->setX(kWinnerStartX);
    winnerSliding->setScaleX(kWinnerSquash);
    // The move and the hand-over run as separate actions. The card slides from x 120 to 3.7 in 0.7
    // seconds and regains its full width in the first 0.2.
    winnerSliding->run(act::spawn(act::moveTo(kWinnerSlide, {kWinnerEndX, winnerSliding->y()}).ease(ease::sineOut),
                                  act::scaleTo(kWinnerUnsquash, 1, 1)));
    // At 0.8 seconds, when the sliding card has come to rest, the resting card takes over the same
    // record and the sliding one is hidden, ready for the next winner.
    winnerSliding->run(act::sequence(act::delay(kWinnerSlide + kWinnerSettle), theme_.call([this, record] {
        setWinnerShow(winnerOnShow, record);
        winnerSliding->setVisible(false);
    })));
}

}
