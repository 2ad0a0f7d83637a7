/*
 * Keeps three jackpot amounts and a fill count in step with the server's replies. The entry reply
 * builds the plates and the meter; after that onSpinStop reads a result, stores the new amounts
 * and marks the steps registered in onInit, which play the collect and settle the count. The
 * amounts live in colJackCollectPool and the count in theme.colJackItemNum, and the meter node
 * only draws them. Its clock calls back into resetJcackpot when the period is over, and
 * dealThemeJpCmd starts the next one from the answer. The hasSpin flag decides whether the bet or
 * the server sets the amounts.
 */
#include "Themes_free/features/ThreeJackpotMeter.h"

#include "Commands.h"
#include "Controllers/Login/LoginControl.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/PadBar.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Screen.h"
#include "UI/Slot/SideRoom.h"
#include "UI/Slot/SideWidgets.h"
#include "UI/common/LayoutNode.h"
#include "Utils/CountUp.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Text.h"
#include "core/Runtime.h"
#include "engine/Actions.h"
#include "engine/Layer.h"
#include "engine/particles/Particles.h"
#include "engine/widgets/Panel.h"
#include "shell/Files.h"

#include <algorithm>
#include <cmath>

namespace casino {

namespace {

constexpr double kTick = 0.5;
constexpr double kLightCycle = 7.5;
constexpr Vec2 kLightOffset{2, 6};
constexpr int kPlateZ = 1, kLabelZ = 2, kLightZ = 3, kTipZ = 7;
constexpr double kFlight = 0.8;
constexpr double kFrameRate = 12;
/// What the collection step takes, whatever its art.
constexpr double kCollectSeconds = kFlight + kFlight + 34 / kFrameRate + 1;
/// A drop this large counts down; a smaller one shows at once.
constexpr Coins kCountedDrop = 300;
// Steps and seconds of a counted drop; their quotient, 29 steps a second, is the rate handed to
// the label.
constexpr int kDropSteps = 29;
constexpr double kDropSeconds = 1;
constexpr double kBetFactor = 10000;
constexpr double kMeterTipWidth = 230;
constexpr double kMeterTipSqueeze = 0.88;
/// The meter's tip over the widgets beside the reels.
constexpr int kMeterTipZ = 3;
constexpr int kBlinkOpacity = 200;
constexpr double kBlinkHold = 0.5, kBlinkFade = 0.4;

// Zero skips both number styles, so an empty plate reads "$0" whether its amounts are full or
// short.
std::string plateText(Coins value, bool full) {
    if (value == 0) return "$0";
    return "$" + (full ? FONTS::formatFull(value) : FONTS::format(value, NumberStyle::TwoDecimals));
}

}

ThreeJackpotMeter::ThreeJackpotMeter(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(std::move(rules)) {}

ThreeJackpotMeter::~ThreeJackpotMeter() = default;

void ThreeJackpotMeter::cleanJackpotStatus() {
    theme.isEnterCollectJcakpot = false;
}

// Both parts are needed: the flag belongs to the theme, and the meter is missing when its layout
// file is.
bool ThreeJackpotMeter::exists() const {
    return theme.isHasCollectJackpot && meter_;
}

// The step names are also keys of the spin's result: onSpinStop adds the first itself, and the
// second comes with the reply. Each handler takes its own key out again.
void ThreeJackpotMeter::onInit() {
    theme.defineStep("self_jackpot_item", [this](Value& rets) { playJackpotAction(rets); });
    theme.defineStep("theme_jackpot_symbol_count", [this](Value& rets) { theme_jackpot_symbol_count(rets); });
}

// The server's list counts from 1 and the array from 0, so list[1] goes to amounts[0]. An entry
// that can't be read becomes 0 and leaves the others as they are.
ThreeJackpotMeter::Amounts ThreeJackpotMeter::toAmounts(const Value& list) {
    Amounts amounts{};
    for (int index : range(1, kPlates))
        amounts[index - 1] = replyCoins(list[index], "a jackpot plate's pool").value_or(0);
    return amounts;
}

// With a bet of 100, 30 paylines and a base of 25, a plate shows 100 * 30 * 25 = 75000. Fractions
// are cut off before the value becomes coins. While jp_base is still zero the result is zero too.
ThreeJackpotMeter::Amounts ThreeJackpotMeter::betAmounts() const {
    Amounts amounts{};
    const double stake = theme.ctl->getCurBet().value() * theme.ctl->payline;
    for (int index : range(0, kPlates - 1))
        amounts[index] = roundCoins(std::floor(stake * jp_base[index]));
    return amounts;
}

void ThreeJackpotMeter::initCollectJackpot(Value& reply) {
    // Stored before createCollectJackpot runs, because that call replaces the pool with amounts
    // from the bet when the period has had no result yet.
    colJackCollectPool = toAmounts(reply["theme_jackpot_pool"]);
    theme.colJackItemData = reply.take("theme_jackpot_items");
    theme.colJackPercentage = reply.take("theme_jackpot_symbol_percentage").asDouble();
    const Value other = reply.take("theme_jackpot_other_data");
    if (rules_.logsEntry)
        platform::logLine(
            platform::LogLevel::Debug,
            fmt::format("jackpot meter: target {}, {}", reply["theme_jackpot_symbol_target"].asInt(), other.toJson()));
    createCollectJackpot(reply["theme_jackpot_symbol_target"].asInt(), other);
    const int target =
        replyInt(reply.take("theme_jackpot_symbol_target"), 0, Value::kLargestInt, "the jackpot symbols' target")
            .value_or(0);
    const int count =
        replyInt(reply.take("theme_jackpot_symbol_count"), 0, Value::kLargestInt, "the jackpot symbols' count")
            .value_or(0);
    reply.erase("theme_jackpot_pool");
    // createCollectJackpot also returns true when it made no meter, so the pointer is what has to
    // be tested. The fields have left the reply by now, with or without a meter.
    if (!meter_) return;

    theme.isHasCollectJackpot = true;
    theme.colJackItemMaxNum = target;
    theme.colJackItemNum = count;
    meter_->setItemNum(count, target, false);
    // Changes equal to the values make setAmounts start from value - value = 0, so at entry the
    // plates count up from nothing.
    meter_->setAmounts(colJackCollectPool, colJackCollectPool);
}

// The target is not used here; initCollectJackpot sets it afterwards. A second call finds the
// meter and changes nothing.
bool ThreeJackpotMeter::createCollectJackpot(int, const Value& otherData) {
    if (meter_) return true;
    const std::string folder = theme.getPic("jackpot/" + rules_.meterFolder);
    // Without its layout the machine has no meter this visit, and the jackpot symbols are plain ones.
    if (!files().exists(folder + "collectJackpot.csb")) return true;
    // The plates come before the meter, since the meter writes its amounts into labels_ and the
    // tablet bar is given jkPanel below.
    initJcakpot();
    const double left = otherData["jackpot_game_left_time"].asDouble(rules_.defaultPeriod);
    // The base has to be read before betAmounts, which multiplies by it.
    takeBase(otherData["jackpot_game_base"]);
    // A period that already has a result keeps the server's amounts, and hasSpin stops later bet
    // changes from moving them.
    if (otherData["jackpot_game_have_tb"] == Value(true))
        hasSpin = true;
    else
        colJackCollectPool = betAmounts();
    const Vec2 position = rules_.meterPosition + (quor::padScaleY() ? rules_.tabletShift : Vec2{});
    const auto meter = create<DuzeveJackpotCol>(*this, folder, position, rules_.meterTip, left);
    meter_ = meter;
    theme.collectJackpot = meter_;
    meter_->show();
    // The plates come with the entry's reply, after the machine has been fitted to a tablet.
    if (theme.padBar) theme.padBar->keepClear(jkPanel);
    if (!rules_.meterPictureTip) meter_->showTipNode(rules_.meterTip);
    if (rules_.pictureTip && !theme.inFreeSpins()) showPictureTip();
    return true;
}

// The base is taken whole or not at all. Entries are divided by kBetFactor, so 250000 becomes a
// factor of 25 on the stake.
void ThreeJackpotMeter::takeBase(const Value& base) {
    // Without a base (or with a bad one) the plates show $0, and the bet moves them only once one has come.
    Amounts read{};
    bool whole = base.size() >= kPlates;
    for (int index : range(1, kPlates)) {
        // Once one entry has failed, whole stays false and the rest are not read, so a half-read
        // base can't leave one plate moving with the bet and another at zero.
        const auto factor = whole ? replyCoins(base[index], "a jackpot plate's base") : std::nullopt;
        whole = factor.has_value();
        read[index - 1] = factor.value_or(0);
    }
    for (int index : range(0, kPlates - 1))
        jp_base[index] = whole ? static_cast<double>(read[index]) / kBetFactor : 0;
}

void ThreeJackpotMeter::initJcakpot() {
    jkPanel =
        theme.add<Node>({.position = {0, rules_.platesRiseWithReels ? quor::winFixY() : 0}, .name = "jackpotPanel"});
    for (int index : range(0, kPlates - 1)) {
        const Plate& plate = rules_.plates[index];
        plates_[index] = jkPanel->add<Sprite>({.position = plate.position, .scale = plate.scale, .z = kPlateZ},
                                              theme.getPic("jackpot/" + plate.picture));
        labels_[index] = FONTS::addLabel(
            jkPanel, {.position = plate.position, .z = kLabelZ, .name = fmt::format("plateValue_{}", index + 1)},
            theme.getPic(rules_.fontFolder + plate.font), "$0");
        // The click handler holds its own reference to the plate, as the loop's variables are gone
        // when a tap comes.
        const Ref<Node> touched = plates_[index];
        quor::addClickEvent(touched, theme.call([this, touched] {
            quor::playMusic("game2");
            showTipNode(*touched);
        }));
    }
    runLights();
}

// Builds three callbacks, one for each plate, and repeats them for as long as the panel runs its
// actions. A light is placed when its turn comes, so it follows a plate that has been moved since.
void ThreeJackpotMeter::runLights() {
    // The pattern is kept as a bare pointer and read long after this method has returned, so only
    // string literals may be passed.
    const auto light = [this](int plate, const char* pattern, int frames) {
        return theme.call([this, plate, pattern, frames] {
            const Ref<Node>& under = plates_[plate];
            Vec2 at = under->position() + kLightOffset;
            // A share of 0.5 is the plate's centre. With 0.25 on a plate 80 high at scale 1, the
            // light stands (0.25 - 0.5) * 80 = -20 from it. Only y changes; x keeps the offset of
            // kLightOffset.
            if (rules_.flippedLightAt)
                at.y = under->position().y + (*rules_.flippedLightAt - 0.5) * under->height() * under->scaleY();
            const Ref<Sprite> lit =
                addFrameAnimation(
                    jkPanel,
                    {.pattern = theme.getPic(pattern), .count = frames, .position = at, .blend = Blend::Additive})
                    .node;
            lit->setZOrder(kLightZ);
            if (rules_.flippedLightAt) lit->setScaleY(-1);
        });
    };
    // In a cycle the lights start at 0, 0.75 and 1.75 seconds, and the last two delays leave 5.75
    // seconds until the first starts again.
    jkPanel->run(act::forever(act::sequence(
        light(0, "jackpot/light_short/%d.png", 15), act::delay(0.75), light(1, "jackpot/light_long/%d.png", 18),
        act::delay(1), light(2, "jackpot/light_short/%d.png", 15), act::delay(0.75), act::delay(5))));
    // These numbers are exact in binary, so comparing doubles with == holds. Changing a delay
    // means changing kLightCycle as well.
    static_assert(0.75 + 1 + 0.75 + 5 == kLightCycle);
}

// Callers must have checked that rules_.pictureTip is set, as it is dereferenced at once.
void ThreeJackpotMeter::showPictureTip() {
    const PictureTip& tip = *rules_.pictureTip;
    // The reference outlives the sprite's removal from the panel, so parent() tells whether the
    // tip still stands. If it does, the old fade is stopped and the tip starts its full stay again
    // instead of being added twice.
    if (pictureTip_ && pictureTip_->parent()) {
        pictureTip_->stopAllActions();
        pictureTip_->setOpacity(255);
    } else {
        // Cell positions are in the animate node's space and the tip hangs on the panel, so the
        // point goes through world space.
        const Vec2 at = jkPanel->toLocal(theme.animateNode().toWorld(theme.getCellPos(tip.row, 3)));
        pictureTip_ = jkPanel->add<Sprite>({.position = at, .scale = tip.scale, .z = kTipZ}, theme.getPic(tip.picture));
    }
    pictureTip_->run(act::sequence(act::delay(tip.stay), act::fadeOut(tip.fade), act::removeSelf()));
}

void ThreeJackpotMeter::fadeTip() {
    if (!rules_.pictureTip || !pictureTip_ || !pictureTip_->parent()) return;
    // Stops the pending stay and fade first, otherwise two fades would run on the sprite together.
    pictureTip_->stopAllActions();
    pictureTip_->run(act::sequence(act::fadeOut(rules_.pictureTip->fade), act::removeSelf()));
}

// Whichever plate is tapped, the text tip stands at one spot, measured from the middle plate. A
// machine with a picture tip shows that instead.
void ThreeJackpotMeter::showTipNode(Node& plate) {
    if (rules_.pictureTip) return showPictureTip();
    const Vec2 corner = jkPanel->toLocal(plates_[1]->toWorld({-83, -120}));
    (void)plate;
    if (tipNode_gold && tipNode_gold->parent()) {
        tipNode_gold->stopAllActions();
        tipNode_gold->setOpacity(255);
    } else {
        tipNode_gold = jkPanel->add<Sprite>({.anchor = anchors::bottomLeft, .position = corner, .z = kTipZ},
                                            theme.getPic("jackpot/tipBack.png"));
        // The label is a child of the back picture and fades with it only through this setting.
        tipNode_gold->setCascadeOpacity(true);
        tipText_gold = FONTS::addLabel(tipNode_gold, {.position = {215, 63}}, 12, rules_.panelTip, 15);
        tipText_gold->setAlignment(TextAlign::Center);
        tipText_gold->setLineHeight(25);
        tipText_gold->setDimensions({430, 0});
    }
    tipNode_gold->run(act::sequence(act::delay(2), act::fadeOut(1), act::removeSelf()));
}

void ThreeJackpotMeter::setShown(bool shown) {
    // Read before setVisible below, or the change from hidden to shown could no longer be seen.
    const bool wasShown = meter_ && meter_->isVisible();
    if (jkPanel) jkPanel->setVisible(shown);
    if (meter_) meter_->setVisible(shown);
    // Free spins taken up again at entry hid the meter while the widgets beside the reels found their room.
    if (shown && meter_ && !wasShown)
        theme.after(0, [&machine = theme] { keepSideWidgetsClearOfShownPanels(machine); });
}

// Once a period has had a result, the amounts belong to the server and the bet leaves them alone.
// Without changes given, the labels take the new amounts at once.
void ThreeJackpotMeter::dealAboutBetChange() {
    if (!exists() || hasSpin) return;
    colJackCollectPool = betAmounts();
    meter_->setAmounts(colJackCollectPool);
}

// Reads the symbols, marks the collect step and takes over the new amounts. The steps themselves
// run later, from the keys left in the result.
void ThreeJackpotMeter::onSpinStop(Value& rets) {
    if (!exists()) return;
    hasSpin = true;
    checkJackpotItem(rets);
    // The collect needs at least one symbol of every plate; three of one colour alone do not start
    // it.
    if (std::ranges::all_of(positions, [](const Cells& cells) { return !cells.empty(); }))
        rets.set("self_jackpot_item", true);
    // Arms the delayed count in theme_jackpot_symbol_count; a period that restarts in between
    // disarms it.
    if (rets.has("theme_jackpot_symbol_count")) isDelayCheckeJp = true;
    noteFirstCollect(rets);
    if (!rets.has("theme_jackpot_pool")) return;
    // When jackpot coins come with the result, the plates and the stored pool stay as they were,
    // and only the key is removed.
    if (!rets.has("theme_jackpot_coins")) {
        const Amounts fresh = toAmounts(rets["theme_jackpot_pool"]);
        Amounts changes{};
        // The differences must be taken before the pool is overwritten. From 5000 to 5200 the
        // change is 200, and the plate counts up from 5000.
        for (int index : range(0, kPlates - 1))
            changes[index] = fresh[index] - colJackCollectPool[index];
        colJackCollectPool = fresh;
        meter_->setAmounts(fresh, changes);
    }
    // The base step would read the three amounts as one pool.
    rets.erase("theme_jackpot_pool");
}

void ThreeJackpotMeter::checkJackpotItem(const Value& rets) {
    // Emptied before the matrix is checked, so a result without one can't start a collect with the
    // last spin's symbols.
    for (Cells& cells : positions)
        cells = {};
    const SymbolMatrix matrix = toMatrix(rets["item_list"]);
    if (matrix.empty()) return;
    // Reels and rows count from 1, as getCellPos expects of these cells. All matching cells are
    // kept: two symbols of one plate send two sparks, yet the meter still goes up by one.
    for (int reel : range(1, static_cast<int>(matrix.size())))
        for (int row : range(1, static_cast<int>(matrix[reel].size())))
            for (int plate : range(0, kPlates - 1))
                if (matrix[reel][row] == rules_.symbols[plate]) positions[plate].push({reel, row});
}

void ThreeJackpotMeter::playJackpotAction(Value& rets) {
    rets.set("self_jackpot_item", false);
    rets.erase("self_jackpot_item");
    if (rules_.centreCollect) return playCentreCollect();
    // The two shows end differently: the plain one gives its length to handOn here, while the
    // centre collect calls handOn itself when it ends or is skipped.
    theme.handOn(showjackpotItem());
}

void ThreeJackpotMeter::noteFirstCollect(Value& rets) {
    if (!rules_.centreCollect) return;
    isCanFastStopJpCollect = true;
    const std::string tag = fmt::format(fmt::runtime(rules_.centreCollect->firstTag), theme.themeid);
    LoginControl& login = LoginControl::getInstance();
    if (!login.getDBWithKey(tag)) {
        login.saveDBWithKey(tag, true);
        isCanFastStopJpCollect = false;
    }
    // A collect that leads into a jackpot game can't be skipped, whatever the tag said.
    if (rets.has("jackpot_game")) {
        isCanFastStopJpCollect = false;
        rets.erase("play_win_notify");
    }
}

// Plays on its own layer with two possible ends, the timer and a tap. With the default rules the
// burst comes at 0.4 s, the count at about 3.82 s and the end at about 4.57 s; a tap counts from
// 0.5 s on.
void ThreeJackpotMeter::playCentreCollect() {
    const CentreCollect& show = *rules_.centreCollect;
    // counted lets the meter go up once and ended lets one of the two ends hand on. Both must be
    // reset here, or the next collect would do neither.
    counted = ended = false;
    theme.playMusic(rules_.collectSound, false, true);
    const Ref<Node> scene = quor::scene();
    const auto layer =
        scene->add<Panel>({.z = LayoutNode::kFrontZ}, Size{quor::winSize().width, quor::winSize().height});
    collectLayer = layer;
    layer->setCascadeOpacity(true);

    const Vec2 target = theme.getCellPos(2.5, 3);
    // The cells and the layer hang on different nodes, so the target, halfway between rows 2 and 3
    // of reel 3, goes through world space, as do the sparks' starts below.
    const Vec2 onLayer = layer->toLocal(theme.animateNode().toWorld(target));
    for (int plate : range(0, kPlates - 1))
        for (CellPos pos : positions[plate]) {
            const Symbol key = rules_.symbols[plate];
            // Keys 0 to 2 pick the file of that number; a key of 5, or one that is no number,
            // takes file 0.
            const int file = key.isNumber() && key.number() >= 0 && key.number() < kPlates ? key.number() : 0;
            const Vec2 from = layer->toLocal(theme.animateNode().toWorld(theme.getCellPos(pos)));
            const Vec2 d = onLayer - from;
            const auto spark = layer->add<Particles>({.position = from, .z = 1},
                                                     theme.getPic(fmt::format(fmt::runtime(show.particle), file)));
            // The control points lie a third of the distance to one side. For d = (300, 0) they
            // are (0, 100) and (300, 100), so the spark swings out by 75 at half way and still
            // lands exactly on the target.
            spark->run(act::sequence(act::bezierBy(kFlight, {-d.y / 3, d.x / 3}, {d.x - d.y / 3, d.y + d.x / 3}, d),
                                     act::delay(0.5), act::removeSelf()));
        }
    layer->after(show.burstAfter, [this, layer, onLayer, show] {
        const auto dim = layer->add<ColorLayer>({.z = 2}, Color{0, 0, 0, 0});
        dim->run(act::sequence(act::fadeTo(show.dimIn, show.dimOpacity), act::delay(show.dimHold),
                               act::fadeTo(show.dimOut, 0), act::removeSelf()));
        addFrameAnimation(layer, {.pattern = theme.getPic("jackpot/showAciton/%d.png"),
                                  .count = rules_.burstFrames,
                                  .position = onLayer - Vec2{0, show.burstDrop},
                                  .blend = rules_.burstBlend})
            .node->setZOrder(3);
    });
    layer->after(show.burstAfter + show.countAfter, [this] {
        if (meter_ && rules_.blinksEffect)
            meter_->playBlink();
        else if (meter_)
            meter_->run(act::blink(0.5, 2));
        countOnce();
    });
    layer->after(show.burstAfter + show.endAfter, [this] { endCentreCollect(); });
    // Without leave to skip, the layer gets no touch handler and the timer above is the only end.
    if (!isCanFastStopJpCollect) return;
    layer->after(show.skipFrom, [this, layer, show] {
        layer->setTouchEnabled(true);
        layer->setSwallowsTouches(true);
        layer->onTouch(layer->call([this, layer, show](TouchPhase phase) {
            if (phase != TouchPhase::Ended || ended) return;
            // Set at once, so that further taps and the timed end both return early while the
            // layer fades.
            ended = true;
            // Must come before the fade, which it would otherwise stop too.
            layer->stopAllActions();
            layer->run(act::fadeOut(show.skipFade));
            // With the default rules a tap counts and stops the sound after 0.3 s, then hands on
            // 0.2 s later. countOnce adds nothing if the timed count has already come.
            layer->after(show.skipFade, [this, layer, show] {
                countOnce();
                theme.stopMusic(rules_.collectSound);
                layer->after(show.skipRest, [this, layer] {
                    layer->removeFromParent();
                    theme.handOn();
                });
            });
        }));
    });
}

// Both the timed count and the two ends call this; only the first call of a collect has an effect.
// The count stops at the maximum, so 20 of 20 stays 20.
void ThreeJackpotMeter::countOnce() {
    if (std::exchange(counted, true)) return;
    theme.colJackItemNum = std::min(theme.colJackItemNum + 1, theme.colJackItemMaxNum);
    if (meter_) meter_->setItemNum(theme.colJackItemNum, theme.colJackItemMaxNum, false);
}

// The timed end. It counts as well, in case endAfter is set shorter than countAfter, so the
// collect can't end without its step on the meter.
void ThreeJackpotMeter::endCentreCollect() {
    if (std::exchange(ended, true)) return;
    countOnce();
    theme.stopMusic(rules_.collectSound);
    if (collectLayer) collectLayer->removeFromParent();
    theme.handOn();
}

// Starts the whole show and returns its length without waiting for it. With the default rules the
// last spark is gone after 0.8 + 34/12 + 0.8 + 0.2 = 4.63 s, and the returned time is 5.43 s. That
// time is fixed, so a longer sparkAfter uses up the difference.
double ThreeJackpotMeter::showjackpotItem() {
    theme.playMusic(rules_.collectSound, true);
    const Vec2 target = theme.getCellPos(2.5, 3);
    for (const Cells& cells : positions)
        for (CellPos pos : cells)
            flyToCentre(pos, target);
    finishFlight(target + Vec2{0, rules_.burstLift});
    return kCollectSeconds;
}

// Start and target are both in the animate node's space, so no conversion is needed. The path is
// the same sideways curve as in the centre collect.
void ThreeJackpotMeter::flyToCentre(CellPos pos, Vec2 target) {
    const Vec2 from = theme.getCellPos(pos);
    const Vec2 d = target - from;
    const auto spark =
        theme.animateNode().add<Particles>({.position = from, .z = 5}, theme.getPic("jackpot/fly_particle.plist"));
    spark->run(act::sequence(act::bezierBy(kFlight, {-d.y / 3, d.x / 3}, {d.x - d.y / 3, d.y + d.x / 3}, d),
                             act::delay(0.5), act::removeSelf()));
}

// One hidden particle node on the machine carries the timing of the rest: it waits for the sparks,
// sets off the burst, then shows itself and flies to the meter.
void ThreeJackpotMeter::finishFlight(Vec2 target) {
    const Vec2 centre = theme.toLocal(theme.animateNode().toWorld(target));
    const auto main = theme.add<Particles>({.position = centre}, theme.getPic("jackpot/fly_particle.plist"));
    main->setVisible(false);
    const Ref<Node> scene = quor::scene();
    const Vec2 onScene = scene->toLocal(theme.animateNode().toWorld(target));
    const double burstSeconds = rules_.burstFrames / kFrameRate;
    const auto burst = [this, scene, onScene, burstSeconds] {
        addFrameAnimation(scene, {.pattern = theme.getPic("jackpot/showAciton/%d.png"),
                                  .count = rules_.burstFrames,
                                  .position = onScene,
                                  .blend = rules_.burstBlend})
            .node->setZOrder(2);
        const auto shade = scene->add<ColorLayer>({.z = 1}, Color{0, 0, 0, 0});
        // The shade takes 0.3 s to darken and is removed 0.2 s before the burst's last frame is
        // over: 34 frames last 2.83 s, the shade 2.63 s. Fewer than 6 frames would make the delay
        // negative.
        shade->run(act::sequence(act::fadeTo(0.3, 150), act::delay(burstSeconds - 0.5), act::removeSelf()));
    };
    // The meter is used without a check, here and at the landing, because onSpinStop marks the
    // step only when exists() holds. Its place is read now, before the flight.
    const Vec2 home = theme.toLocal(meter_->getObjPos()) + rules_.sparkOffset;
    const auto land = [this] {
        theme.colJackItemNum = std::min(theme.colJackItemNum + 1, theme.colJackItemMaxNum);
        meter_->setItemNum(theme.colJackItemNum, theme.colJackItemMaxNum, false);
    };
    const auto pop = [this, home] {
        if (!rules_.popsTip) return;
        const auto tip = theme.add<Sprite>({.position = home + Vec2{1, 0}, .scale = 0.06, .z = 1},
                                           theme.getPic("jackpot/item_tip/10.png"));
        tip->setOpacity(0);
        tip->run(act::spawn(act::sequence(act::scaleTo(0.4, 0.108), act::scaleTo(0.6, 0.132)),
                            act::sequence(act::fadeIn(0.4), act::fadeOut(0.6), act::removeSelf())));
    };
    // The spawn's two branches both reach their callback after 0.8 s, by the flight or by 0.5 +
    // 0.3, so the count and the little picture come together.
    main->run(act::sequence(act::delay(kFlight), theme.call(burst), act::delay(rules_.sparkAfter), act::show(),
                            act::spawn(act::sequence(act::moveTo(kFlight, home), theme.call(land)),
                                       act::sequence(act::scaleTo(0.5, 0.8), act::delay(0.3), theme.call(pop))),
                            act::delay(0.2), act::removeSelf()));
}

// The server's count replaces the locally raised one a moment later, while the step itself hands
// on at once. A count that can't be read changes nothing.
void ThreeJackpotMeter::theme_jackpot_symbol_count(Value& rets) {
    const auto count =
        replyInt(rets.take("theme_jackpot_symbol_count"), 0, Value::kLargestInt, "the jackpot symbols' count");
    if (count && meter_)
        meter_->after(rules_.countDelay, [this, count] {
            // The flag is used up here. If dealThemeJpCmd cleared it during the delay, a new
            // period has begun, and the old count must not overwrite its zero.
            if (!std::exchange(isDelayCheckeJp, false)) return;
            theme.colJackItemNum = *count;
            meter_->setItemNum(*count, theme.colJackItemMaxNum, false);
        });
    theme.handOn();
}

// The clock calls this on every tick after the period has ended, so reqing is what keeps it to one
// request. With a timeout of 15 s, the first call at or after 15 s sends again.
void ThreeJackpotMeter::resetJcackpot(bool fromTimer) {
    // A request that was lost, as one sent while the connection was down, is sent again after a while.
    if (reqing && preciseTime() - reqTime >= rules_.requestTimeout) reqing = false;
    if (!reqing && meter_) {
        theme.sendJpCmdReq(Value::map({{"value", 0}, {"theme_id", theme.themeid}}));
        theme.ctl->cleanUnusedCacheSpins();
        // When the time runs out, the amounts follow the bet again. Any other call keeps hasSpin,
        // so dealThemeJpCmd reads the amounts from the reply.
        if (fromTimer) hasSpin = false;
        reqTime = preciseTime();
    }
    reqing = true;
}

// Starts the new period from the server's answer. An empty reply leaves the count and amounts
// alone but frees the request, so the clock's next tick can ask again.
void ThreeJackpotMeter::dealThemeJpCmd(const Value& reply) {
    if (reply && meter_) {
        theme.colJackItemNum = 0;
        meter_->restart(reply["jackpot_game_left_time"].asDouble(rules_.replyPeriod));
        meter_->setItemNum(0, theme.colJackItemMaxNum, false);
        // A spin that stopped while the request was under way has set hasSpin again, and then the
        // reply's own values are used instead of the bet's.
        if (hasSpin) {
            colJackCollectPool = toAmounts(reply["jackpot_game_value"]);
        } else {
            takeBase(reply["jackpot_game_base"]);
            colJackCollectPool = betAmounts();
        }
        meter_->setAmounts(colJackCollectPool);
    }
    isDelayCheckeJp = false;
    // Cleared only after restart above, which redraws the clock at once. If the reply gives 0
    // seconds, that redraw finds the request still marked, and the next one waits for a later
    // tick.
    reqing = false;
}

DuzeveJackpotCol::DuzeveJackpotCol(ThreeJackpotMeter& owner, std::string folder, Vec2 position, std::string tip,
                                   double secondsLeft)
    : CollectJackpot(&owner.theme, std::move(folder), position, std::move(tip)), owner_(owner), left_time(secondsLeft),
      start_time(preciseTime()) {}

// Looks up the clock's label before starting the loop that writes to it every half second.
void DuzeveJackpotCol::loadControls() {
    timer = control<Label>("timer");
    if (owner_.rules_.blinksEffect) {
        effectPic = control("effect_pic");
        effectPic->setBlend(Blend::Additive);
        effectPic->setVisible(false);
    }
    CollectJackpot::loadControls();
    run(act::forever(act::sequence(call([this] { refreshTime(); }), act::delay(kTick))));
}

void DuzeveJackpotCol::restart(double secondsLeft) {
    left_time = secondsLeft;
    start_time = preciseTime();
    refreshTime();
}

void DuzeveJackpotCol::refreshTime() {
    // Worked out from the start time rather than counted down tick by tick, so late ticks add no
    // error. The fraction is cut off below: 59.9 s left shows as 59.
    const double left = left_time - (preciseTime() - start_time);
    if (left <= 0) {
        owner_.resetJcackpot(true);
        timer->setText("00:00:00");
        return;
    }
    timer->setText(quor::parseTime(static_cast<std::int64_t>(left)));
}

// A rise counts up, a drop of 300 or more counts down over a second, and the rest is written at
// once. With a value of 1000 and a change of -4000 the label starts at 5000; a change of -299
// shows straight away.
void DuzeveJackpotCol::setAmounts(const ThreeJackpotMeter::Amounts& values,
                                  std::optional<ThreeJackpotMeter::Amounts> changes) {
    for (int index : range(0, ThreeJackpotMeter::kPlates - 1)) {
        const Ref<Label>& label = owner_.labels_[index];
        const bool full = owner_.rules_.plates[index].full;
        const NumberFormatter text = call([full](Coins value) { return plateText(value, full); });
        // Ends a count still running on the label, which would otherwise write over the new
        // amount.
        label->clearUpdate();
        const Coins change = changes ? (*changes)[index] : 0;
        const Coins start = values[index] - change;
        if (changes && change >= 0 && change > 0)
            LABEL::update(label, start, change, {.text = text});
        else if (changes && -change >= kCountedDrop)
            LABEL::updateLongTimeNew(label, start, change, kDropSteps / kDropSeconds, kDropSeconds, text,
                                     quor::getSubSteps(change, kDropSteps));
        else
            label->setText(plateText(values[index], full));
    }
}

void DuzeveJackpotCol::playBlink() {
    if (!effectPic) return;
    // A blink still running would hide the picture in the middle of the new one. A full blink
    // lasts 0.5 + 0.4 = 0.9 s.
    effectPic->stopAllActions();
    effectPic->setVisible(true);
    effectPic->setOpacity(kBlinkOpacity);
    effectPic->run(act::sequence(act::delay(kBlinkHold), act::fadeOut(kBlinkFade), act::hide()));
}

void DuzeveJackpotCol::showPictureTip() {
    const ThreeJackpotMeter::MeterPictureTip& tip = *owner_.rules_.meterPictureTip;
    if (pictureTip_ && pictureTip_->parent()) {
        pictureTip_->stopAllActions();
        pictureTip_->setOpacity(255);
    } else {
        pictureTip_ = addPictureTipToMachine(tip);
    }
    pictureTip_->run(act::sequence(act::delay(tip.stay), act::fadeOut(tip.fade), act::removeSelf()));
}

Ref<Node> DuzeveJackpotCol::addPictureTipToMachine(const ThreeJackpotMeter::MeterPictureTip& tip) {
    // On the machine above the widgets beside its reels, as the meter's text tip, at the spot it has on the meter:
    // there the widgets that stand before it shows would cover it.
    Theme& machine = owner_.theme;
    const Vec2 at = toWorld(item->toWorld(offset) - toWorld({}));
    // Compares how long one unit is in world space on the meter and on the machine, so the tip
    // keeps the size it would have on the meter. If the meter draws at half the machine's size, a
    // scale of 0.5 becomes 0.25.
    const double scale =
        tip.scale * (toWorld({1, 0}).x - toWorld({}).x) / (machine.toWorld({1, 0}).x - machine.toWorld({}).x);
    const Ref<Sprite> shown = machine.add<Sprite>(
        {.position = machine.toLocal(at), .scale = scale, .z = Theme::kSideWidgetZ + kMeterTipZ, .name = "tip"},
        machine.getPic(tip.picture));
    // Whole on the screen, where the meter stands near its edge.
    const Rect box = shown->worldBox();
    const Size screen = quor::winSize();
    // On a screen 1280 wide, a tip 300 wide at x = 1100 moves to 980, and one at -20 moves to 0.
    // The inner max keeps the upper limit from falling below 0 when the tip is wider than the
    // screen, as clamp requires.
    const double x = std::clamp(box.x, 0.0, std::max(0.0, screen.width - box.width));
    const double y = std::clamp(box.y, 0.0, std::max(0.0, screen.height - box.height));
    if (x != box.x || y != box.y) side::moveBoxTo(*shown, {x, y});
    keepTipClearOfFooterWidgets(machine, *shown);
    return shown;
}

void DuzeveJackpotCol::showTipNode(std::string_view text) {
    if (owner_.rules_.meterPictureTip) return showPictureTip();
    // Read before showBubble fills tipNode, so the label is resized only when the bubble is new.
    const bool fresh = !tipNode;
    // On the machine above the widgets beside its reels, as the shared meter's tip: the stars at the meter's top would
    // otherwise cover the start of its lines.
    const Vec2 corner = owner_.theme.toLocal(toWorld(item->toWorld(offset)));
    showBubble(tipNode, owner_.theme, corner, Theme::kSideWidgetZ + kMeterTipZ, text);
    // This meter's tip is wider than the shared one, and its text a little narrower.
    if (fresh)
        for (const Ref<Node>& node : tipNode->children())
            if (auto* label = dynamic_cast<Label*>(node.get())) {
                label->setDimensions({kMeterTipWidth, 0});
                // Drawn at 0.88, the 230 wide lines take up about 202 units.
                label->setScaleX(kMeterTipSqueeze);
            }
    // A tap on the meter shows it again once the widgets stand, where the event icons may have taken its room.
    keepTipClear();
}

}
