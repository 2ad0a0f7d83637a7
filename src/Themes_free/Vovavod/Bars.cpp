/*
 * Animates four widgets of this machine: the top bar, the map's jackpot figure, the paged stage
 * map and the coin bar. Each must be given its layout or label through attach() or build() before
 * other calls, since the nodes found there are used unchecked. The map is the intricate one: its
 * longer scenes are timers on the theme, counted from one call, that open the map, change
 * something on it and close it again. Three flags keep these from colliding: isMoving_ while the
 * map opens or closes, isPageing_ while its layers slide, and isCanTouch_, which shuts out
 * toggle() during a scene.
 */
#include "Themes_free/Vovavod/Bars.h"

#include "Model/Theme/Theme.h"
#include "Themes_free/Vovavod/Vovavod.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Slot/SideWidgets.h"
#include "Utils/CountUp.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/widgets/Control.h"

#include <cmath>

namespace casino::vovavod {
namespace {

constexpr double kFillSlide = 0.3, kSweepShift = 160;
constexpr int kFeedbackZ = 10;
constexpr double kSnowLife = 2;

constexpr double kMapMove = 0.2;
constexpr double kPageWidth = 981, kMiddleShare = 4.0 / 21;
constexpr double kPageSlide = 1, kButtonPageSlide = 0.3;
constexpr double kSwipeMin = 10;
constexpr int kMapActions = 8101, kPanelActions = 8102;

// The advance to a stage and to the final stage.
constexpr double kArrowAt = 0.8, kArrowSlide = 0.5, kMarkAt = 1.6, kHideAt = 6.6, kTouchAt = 7.8;
constexpr double kFinalHideAt = 4, kFinalTouchAt = 5.2, kSecondCelebration = 1.1667, kCelebrationLife = 3;
constexpr double kFireShows = 0.7;
constexpr double kKeyAt = 0.8, kKeyHideAt = 3.3;
constexpr double kBuffPageAt = 0.6, kBuffDialogAt = 1.8;
constexpr double kBuffClipAt = 0.8, kBuffClipAgain = 1.5333, kBuffCountAt = 2.4667, kBuffHideAt = 5.2,
                 kBuffDoneAt = 5.5;
constexpr Vec2 kBuffClipAt2{0, 60}, kCelebrationAt{0, 120};

constexpr double kJackpotRoll = 300, kJackpotRate = 18;

constexpr double kStageChangeAfter = 0.6, kFade = 0.3, kSparkleAfter = 0.3, kSparkleRise = 0.8333;

std::string buffText(int value) {
    return "X" + std::to_string(value);
}

Vec2 centreOf(const Node& node) {
    return node.position();
}

// Also serves as the formatter of the rolling label, so a rolling amount and one set at once read
// alike.
std::string dollarText(Numeric amount) {
    return "$" + formatVovavodCoins(static_cast<Coins>(amount.real()));
}

}

// The list counts from 1 and the result from 0: entry 1 lands in buffs[0]. Buff numbers elsewhere
// count from 1 too, hence the same shift in initBuff() and addBuff().
BuffList buffsOf(const Value& list) {
    BuffList buffs{};
    for (int buff : range(1, kBuffs))
        buffs[buff - 1] = list[buff].asInt();
    return buffs;
}

// The top bar.

void TopBar::attach(Ref<Layout> layout) {
    layout_ = layout;
    fill_ = layout->descendant("loading_bar");
    counter_ = layout->descendant("top_bg");
    ice_ = layout->descendant("sp_ice");
}

// A slide still running would carry the fill on to its old target, so it is stopped before the
// jump.
void TopBar::initByPercent(double fraction) {
    fill_->stopAllActions();
    fill_->setX(fillX(fraction));
}

// The slide starts from wherever the fill stands, so a call in the middle of an earlier slide goes
// on from there without a jump.
void TopBar::toByPercent(double fraction) {
    fill_->stopAllActions();
    fill_->run(act::moveTo(kFillSlide, {fillX(fraction), fill_->y()}));
}

// The sweep is added to the fill's parent because its place is reckoned from the fill's own
// position, 160 to the left of it.
void TopBar::backAni() {
    addThemeClip(theme_, layout_, "bar_feedback",
                 {.position = centreOf(*counter_), .z = kFeedbackZ, .animation = "animation1"});
    addThemeClip(theme_, fill_->parent(), "bar_sweep",
                 {.position = centreOf(*fill_) - Vec2{kSweepShift, 0}, .z = kFeedbackZ});
}

// Drawn one above the landing feedback, so it covers a backAni() that is still playing. The snow
// is removed after two seconds.
void TopBar::showEffect() {
    addThemeClip(theme_, layout_, "bar_feedback",
                 {.position = centreOf(*counter_), .z = kFeedbackZ + 1, .animation = "animation2"});
    for (int burst : range(1, 2))
        removeAfter(addThemeParticles(theme_, layout_, fmt::format("lizi/snow{}", burst),
                                      {.position = centreOf(*counter_), .z = kFeedbackZ + 1}),
                    kSnowLife);
    theme_.playMusic("w_progressiveend");
}

void TopBar::lock(bool locked) {
    if (!locked) ice_->setVisible(false);
}

// The map's jackpot.

void MapJackpot::attach(Ref<Label> label) {
    // The text and end_ both start at zero, so the first roll counts up from the figure on show.
    label_ = label;
    end_ = 0;
    label_->setText("$" + formatVovavodCoins(0));
}

// Only a rise rolls: with end_ at 5000 and an amount of 8000 it starts at 5000 and adds 3000. end_
// holds the last target, not the figure on show, so a rise during a roll starts from that target.
void MapJackpot::rollByValue(Coins amount, bool roll) {
    if (roll && amount > end_) {
        LABEL::updateLongTimeNew(label_, end_, amount - end_, kJackpotRate, kJackpotRoll, dollarText);
    } else {
        // A roll still running would write over the text, so it is ended first.
        label_->clearUpdate();
        label_->setText(dollarText(amount));
    }
    end_ = amount;
}

// The map.

void StageMap::build(NodeArg parent, int z, Vec2 shownAt, Vec2 hiddenAt) {
    shownAt_ = shownAt;
    map_ = parent->add<Layout>({.position = shownAt_, .scale = kArtScale, .z = z}, theme_.getPic("map/map"));
    hiddenAt_ = hiddenAt;
    panel_ = map_->descendant("panel");
    stages_ = panel_->descendant("up_bg");
    middle_ = panel_->descendant("middle_bg");
    arrow_ = stages_->descendant("arrow");
    buffPanel_ = stages_->descendant("buff_panel");
    left_ = map_->descendant("btn_left");
    right_ = map_->descendant("btn_right");
    // Stages without a node or without a label_name are passed over.
    for (int number : range(1, kLastStage))
        if (const Ref<Node> node = stage(number))
            if (const Ref<Label> label = node->findDescendant<Label>("label_name"))
                label->setText(std::to_string(number));
    jackpotLabel.attach(panel_->descendant<Label>("label_coins"));
    const Ref<Node> back = panel_->descendant("down_bg");
    addThemeParticles(theme_, back->parent(), "lizi/map_back", {.position = back->position(), .z = back->zOrder() + 1});
    // The map is built at its open place and shrinks from there to hiddenAt_, without the sound.
    hide(true);
    for (auto [button, forward] : {std::pair{left_, false}, std::pair{right_, true}})
        quor::addBtnEventScale(button.as<Control>(), theme_.call([this, forward] {
            forward ? toNextPage(kButtonPageSlide) : toPrePage(kButtonPageSlide);
        }));
    listenSwipe();
    initByStep(0);
    toPageByIndex(1);
}

void StageMap::listenSwipe() {
    const Ref<Node> area = map_->descendant("touch_node");
    quor::addEventToNode(area, {.began = theme_.call([this](const Touch& touch) {
                                    swipeFrom_ = touch.location.x;
                                    return true;
                                }),
                                .ended = theme_.call([this](const Touch& touch) {
                                    // Dragging right brings the page before, dragging left the one
                                    // after. From 300 to 320 is a move of 20 and turns back; from
                                    // 300 to 305 is within the 10 allowed and does nothing.
                                    const double moved = touch.location.x - swipeFrom_;
                                    if (moved > kSwipeMin) toPrePage();
                                    if (moved < -kSwipeMin) toNextPage();
                                }),
                                .insideOnly = true});
}

// May come back null for a number the layout has no node for; callers test it.
Ref<Node> StageMap::stage(int number) const {
    return stages_->findChild(fmt::format("stage{}", number));
}

// Buffs count from 1, so 2 gives label_up. A number out of range is pulled to the nearest valid
// one instead of reading past the names.
Ref<Label> StageMap::buffLabel(int buff) const {
    static constexpr std::array<const char*, kBuffs> kNames{"label_jp", "label_up", "label_select"};
    return buffPanel_->descendant<Label>(kNames[std::clamp(buff, 1, kBuffs) - 1]);
}

void StageMap::show() {
    // A call during a move is dropped, not queued.
    if (isMoving_) return;
    isMoving_ = true;
    map_->stopActionsByTag(kMapActions);
    theme_.playMusic("w_mapopenclose");
    map_->run(act::sequence(act::spawn(act::moveTo(kMapMove, shownAt_), act::scaleTo(kMapMove, kArtScale)),
                            map_->call([this] {
                                // isShow_ changes only on arrival. Until then isMoving_ holds back
                                // toggle() and page changes.
                                isMoving_ = false;
                                isShow_ = true;
                                keepWidgetsClear();
                            })),
              kMapActions);
    // It grows out of its button over the widgets beside the reels: they make way before it does.
    keepSideWidgetsClearOfOpeningPanel(theme_, *map_, shownAt_, kArtScale);
}

void StageMap::keepWidgetsClear() {
    // The map reaches past the reels, where the widgets beside them found their room; a page slid in brings other
    // stages and hills there.
    keepLeftWidgetsClearOfShownPanels(theme_);
    keepEventWidgetsClearOfShownPanel(theme_, *map_);
}

void StageMap::hide(bool silent) {
    // A silent hide goes ahead even during a move.
    if (isMoving_ && !silent) return;
    isMoving_ = true;
    // Stopping the earlier move also drops its closing call, so a cut-off show() cannot mark the
    // map as shown later; the call at the end of this move clears isMoving_ instead.
    map_->stopActionsByTag(kMapActions);
    if (!silent) theme_.playMusic("w_mapopenclose");
    map_->run(act::sequence(act::spawn(act::moveTo(kMapMove, hiddenAt_), act::scaleTo(kMapMove, 0)), map_->call([this] {
                  isMoving_ = false;
                  isShow_ = false;
              })),
              kMapActions);
}

void StageMap::toggle() {
    if (isMoving_ || !isCanTouch_) return;
    if (isShow_) return hide();
    // The page must be set before show(), which raises isMoving_ and so makes toPageByIndex()
    // refuse. The scenes below that set a page at once keep the same order.
    toPageByIndex(pageOfStep(curStep_));
    show();
}

// Step 0 puts the arrow at stage 1, and a step past the last stage leaves it at the last. Only x
// changes. Without seconds the arrow jumps.
void StageMap::placeArrow(int step, std::optional<double> seconds) {
    const Ref<Node> target = stage(std::clamp(step, 1, kLastStage));
    if (!target) return;
    arrow_->stopAllActions();
    if (seconds)
        arrow_->run(act::moveTo(*seconds, {target->x(), arrow_->y()}));
    else
        arrow_->setX(target->x());
}

// Sets a stage's state at once; reachStage() is the animated way to the reached state. Outside the
// milestones, exactly one of huo and x_huoba1 is visible.
void StageMap::markStage(int number, bool reached) {
    const Ref<Node> node = stage(number);
    if (!node) return;
    node->descendant("duigou")->setVisible(reached);
    if (isMilestone(number)) return;
    node->descendant("huo")->setVisible(reached);
    node->descendant("x_huoba1")->setVisible(!reached);
}

// With step 3, stages 1 to 3 are marked reached, the later ones are not, and the arrow stands at
// 3. toNextStep() counts on from the curStep_ stored here.
void StageMap::initByStep(int step) {
    for (int number : range(1, kLastStage))
        markStage(number, number <= step);
    placeArrow(step);
    curStep_ = step;
}

void StageMap::popCheck(Ref<Node> check) {
    // Scaled to nothing before it is made visible, so it doesn't flash at full size. It then
    // overshoots to 1.2, dips to 0.9 and settles at 1.
    check->setScale(0);
    check->setVisible(true);
    check->setOpacity(255);
    check->run(act::sequence(act::scaleTo(0.2667, 1.2), act::scaleTo(0.2333, 0.9), act::scaleTo(0.2, 1)));
}

// The same bounce as popCheck() for a picture that rests at 0.55: 1.2 x 0.55 is 0.66 and 0.9 x
// 0.55 is 0.495. A stage without a key passes null and nothing happens, not even the sound.
void StageMap::popKey(Ref<Node> key) {
    if (!key) return;
    key->setScale(0);
    key->setVisible(true);
    key->setOpacity(255);
    key->run(act::sequence(act::scaleTo(0.2667, 0.66), act::scaleTo(0.2333, 0.495), act::scaleTo(0.2, 0.55)));
    theme_.playMusic("w_mapkey");
}

// The clip stands in for the lighting: the still fire is hidden while it starts and returns after
// 0.7 seconds, at the same position.
void StageMap::lightFire(Ref<Node> node) {
    const Ref<Node> fire = node->findDescendant("huo");
    if (!fire) return;
    addThemeClip(theme_, node, "map_fire", {.position = fire->position(), .z = -1, .animation = "chuxian"});
    if (const Ref<Node> torch = node->findDescendant("x_huoba1")) torch->setVisible(false);
    fire->setVisible(false);
    node->after(
        kFireShows, [fire] { fire->setVisible(true); }, fire);
}

void StageMap::reachStage(int number) {
    const Ref<Node> node = stage(number);
    if (!node) return;
    popCheck(node->descendant("duigou"));
    if (!isMilestone(number)) lightFire(node);
}

double StageMap::toNextStep() {
    isCanTouch_ = false;
    const int step = ++curStep_;
    if (step < kFinalStep) {
        quor::stopBackgroundMusic();
        toPageByIndex(pageOfStep(step));
        show();
        // The step is captured by value, so the timers keep to this advance whatever curStep_
        // becomes.
        theme_.after(kArrowAt, [this, step] {
            placeArrow(step, kArrowSlide);
            theme_.playMusic("w_fire");
        });
        theme_.after(kMarkAt, [this, step] { reachStage(step); });
        theme_.after(kHideAt, [this] { hide(); });
        theme_.after(kTouchAt, [this] { isCanTouch_ = true; });
        return 0;
    }
    // From kFinalStep on, no arrow moves and no stage is marked: the last page opens and the buff
    // panel celebrates.
    toPageByIndex(kPages);
    show();
    theme_.after(kArrowAt, [this] {
        quor::stopBackgroundMusic();
        theme_.playMusic("w_onezerozero");
        addThemeClip(theme_, buffPanel_, "map_win", {.z = 1});
        // Counted from the start of the scene, the bursts come at 0.8 and about 1.97 seconds; each
        // is removed three seconds after it appears.
        for (double delay : {0.0, kSecondCelebration})
            buffPanel_->after(delay, [this] {
                removeAfter(
                    addThemeParticles(theme_, buffPanel_, "lizi/map_celebration", {.position = kCelebrationAt, .z = 2}),
                    kCelebrationLife);
            });
    });
    theme_.after(kFinalHideAt, [this] { hide(); });
    theme_.after(kFinalTouchAt, [this] { isCanTouch_ = true; });
    return 0;
}

void StageMap::freshKeys(const Value& stages) {
    // All ordinary stages lose their key first, so a key missing from the new list doesn't linger.
    // An empty list leaves them all without.
    for (int number : range(1, kLastStage))
        if (!isMilestone(number))
            if (const Ref<Node> node = stage(number)) node->descendant("yaoshi")->setVisible(false);
    for (const Value& listed : stages)
        if (const Ref<Node> node = stage(listed.asInt()))
            if (const Ref<Node> key = node->findDescendant("yaoshi")) key->setVisible(true);
}

double StageMap::addKey(int number, Callback<> next) {
    isCanTouch_ = false;
    toPageByIndex(pageOfStep(number));
    show();
    theme_.after(kKeyAt, [this, number] {
        if (const Ref<Node> node = stage(number)) popKey(node->findDescendant("yaoshi"));
    });
    // next runs while the map is still closing, as hide() has just raised isMoving_. A show()
    // called directly from it would be dropped.
    theme_.after(kKeyHideAt, [this, next] {
        hide();
        next();
        isCanTouch_ = true;
    });
    return 0;
}

void StageMap::setBuffLabel(int buff, int value) {
    buffLabel(buff)->setText(buffText(value));
}

void StageMap::initBuff(const BuffList& buffs) {
    for (int buff : range(1, kBuffs))
        setBuffLabel(buff, buffs[buff - 1]);
}

// next goes through a timer of zero delay and does not wait for the 1.2 seconds returned.
double StageMap::resetBuff(Callback<> next) {
    for (int buff : range(1, kBuffs))
        setBuffLabel(buff, 0);
    theme_.after(0, [next] { next(); });
    return 1.2;
}

// Runs on two clocks. From the call, the page slides at 0.6 seconds, once the 0.2 second opening
// is over and page changes are accepted again; the slide takes a second and is done before the
// dialog at 1.8. The remaining times count from the moment the dialog calls back, however long
// that takes, and isCanTouch_ stays false throughout.
double StageMap::addBuff(int buff, const BuffList& buffs, Callback<> next) {
    isCanTouch_ = false;
    show();
    theme_.after(kBuffPageAt, [this] { toPageByIndex(kPages, true); });
    theme_.after(kBuffDialogAt, [this, buff, buffs, next] {
        buffDialog(buff, theme_.call([this, buff, buffs, next] {
            theme_.after(kBuffClipAt, [this] {
                addThemeClip(theme_, buffPanel_, "collect_buff", {.position = kBuffClipAt2, .z = 8});
                theme_.playMusic("w_bufflist");
            });
            theme_.after(kBuffClipAgain, [this] {
                addThemeClip(theme_, buffPanel_, "collect_buff", {.position = kBuffClipAt2, .z = 8});
            });
            theme_.after(kBuffCountAt, [this, buff, buffs] {
                // The label takes the new value from the list; nothing is added to the old one.
                // The list was captured by value, so the caller's need not outlive the call.
                setBuffLabel(buff, buffs[std::clamp(buff, 1, kBuffs) - 1]);
                const Ref<Label> label = buffLabel(buff);
                for (int burst : range(1, 2))
                    removeAfter(addThemeParticles(theme_, label->parent(), fmt::format("lizi/number{}", burst),
                                                  {.position = label->position(), .z = label->zOrder() + 1}),
                                2);
            });
            theme_.after(kBuffHideAt, [this] { hide(); });
            // Closing starts at 5.2 and takes 0.2 seconds, so the map is at rest when next runs at
            // 5.5.
            theme_.after(kBuffDoneAt, [this, next] {
                isCanTouch_ = true;
                next();
            });
        }));
    });
    return 0;
}

void StageMap::updateButtons() {
    left_->setVisible(curPage_ != 1);
    right_->setVisible(curPage_ != kPages);
}

// The middle layer moves 4/21 as far as the stages, which gives depth. On page 3 the stages stand
// at -1962 and the middle at about -374.
void StageMap::slideLayers(double seconds) {
    const double x = -(curPage_ - 1) * kPageWidth;
    const Vec2 stagesAt{x, stages_->y()}, middleAt{x * kMiddleShare, middle_->y()};
    if (seconds <= 0) {
        stages_->setPosition(stagesAt);
        middle_->setPosition(middleAt);
        if (isShow_) keepWidgetsClear();
        return;
    }
    isPageing_ = true;
    stages_->run(act::moveTo(seconds, stagesAt), kPanelActions);
    // Both layers take the same time, so the end of this one's slide serves as the end for both.
    middle_->run(act::sequence(act::moveTo(seconds, middleAt), middle_->call([this] {
                     isPageing_ = false;
                     if (isShow_) keepWidgetsClear();
                 })),
                 kPanelActions);
}

// A refused change returns 0, just as one made without animation does, so the result doesn't tell
// whether the page turned.
double StageMap::toPageByIndex(int page, bool animated) {
    if (isPageing_ || isMoving_ || page < 1 || page > kPages) return 0;
    stages_->stopActionsByTag(kPanelActions);
    middle_->stopActionsByTag(kPanelActions);
    curPage_ = page;
    updateButtons();
    slideLayers(animated ? kPageSlide : 0);
    return animated ? kPageSlide : 0;
}

// Unlike toPageByIndex() it plays the page sound, but only after the checks, so a swipe on page 1
// stays silent.
double StageMap::toPrePage(double seconds) {
    if (isPageing_ || isMoving_ || curPage_ == 1) return 0;
    stages_->stopActionsByTag(kPanelActions);
    middle_->stopActionsByTag(kPanelActions);
    theme_.playMusic("w_mapchange");
    --curPage_;
    updateButtons();
    slideLayers(seconds);
    return seconds;
}

double StageMap::toNextPage(double seconds) {
    // The last page ends the row; there is no wrapping round to the first.
    if (isPageing_ || isMoving_ || curPage_ == kPages) return 0;
    stages_->stopActionsByTag(kPanelActions);
    middle_->stopActionsByTag(kPanelActions);
    theme_.playMusic("w_mapchange");
    ++curPage_;
    updateButtons();
    slideLayers(seconds);
    return seconds;
}

// The coin bar.

void CoinBar::attach(Ref<Layout> layout) {
    layout_ = layout;
    play_ = layout->descendant("node_play");
    finished_ = layout->descendant("node_finish");
    coins_ = layout->descendant("label_coins");
    // These two are looked up under play_, which therefore has to be found first. initByCount()
    // should follow, as it sets the pictures and the curIndex that freshStatusByCount() compares
    // with.
    needed_ = play_->descendant("label_need");
    icon_ = play_->descendant("icon");
    curIndex = 0;
}

Ref<Node> CoinBar::plaque(int number) const {
    return layout_->descendant(fmt::format("plaque_{}", number));
}

void CoinBar::setPlaque(int number, bool gold) {
    plaque(number).as<Sprite>()->setPicture(theme_.getPic(gold ? "fs_feature_res/jin.png" : "fs_feature_res/yin.png"));
}

void CoinBar::setCounts(int count, const CoinStage& stage) {
    coins_.as<Label>()->setText(std::to_string(count));
    // Held at zero once the count passes the threshold: with a threshold of 10 and a count of 12
    // it reads 0, not -2.
    needed_.as<Label>()->setText(std::to_string(std::max(0, stage.threshold - count)));
}

// Draws the whole bar for a count without animation. At stage 3, short of the last, plaques 1 and
// 2 are gold, 3 is shown but not gold, and later ones are hidden. At the last stage all plaques
// are gold.
void CoinBar::initByCount(int count) {
    const CoinStage stage = getValueByCount(count);
    const bool finished = stage.stage == kLastCoinStage;
    setCounts(count, stage);
    finished_->setVisible(finished);
    play_->setVisible(!finished);
    // Fades in freshStatusByCount() change the opacity of these nodes, so it is restored here
    // along with the visibility.
    finished_->setOpacity(255);
    play_->setOpacity(255);
    if (!finished)
        icon_.as<Sprite>()->setPicture(theme_.getPic(fmt::format("fs_feature_res/icon_{}.png", stage.stage)));
    for (int number : range(1, kLastCoinStage - 1)) {
        plaque(number)->setVisible(number <= stage.stage);
        plaque(number)->setOpacity(255);
        setPlaque(number, number < stage.stage);
    }
    curIndex = stage.stage;
}

// The figures change with each call, the pictures only when the count enters another stage.
void CoinBar::freshStatusByCount(int count) {
    const CoinStage stage = getValueByCount(count);
    setCounts(count, stage);
    if (stage.stage == curIndex) return;
    if (stage.stage == kLastCoinStage) {
        // The last stage has no plaque of its own, so the one before it turns gold and finished_
        // fades in where play_ fades out.
        setPlaque(kLastCoinStage - 1, true);
        play_->run(act::sequence(act::fadeOut(kFade), act::hide()));
        finished_->setOpacity(0);
        finished_->setVisible(true);
        finished_->run(act::fadeIn(kFade));
        curIndex = kLastCoinStage;
        return;
    }
    // Stored before the delay, so another coin of the same stage within those 0.6 seconds doesn't
    // start the change twice.
    curIndex = stage.stage;
    layout_->after(kStageChangeAfter, [this, next = stage.stage] {
        // Going from stage 1 to 2, plaque 1 turns gold under the clip while plaque 2 fades in.
        const Ref<Node> below = plaque(next - 1);
        showIconChange(below);
        setPlaque(next - 1, true);
        const Ref<Node> current = plaque(next);
        setPlaque(next, false);
        current->setOpacity(0);
        current->setVisible(true);
        current->run(act::fadeIn(kFade));
        icon_.as<Sprite>()->setPicture(theme_.getPic(fmt::format("fs_feature_res/icon_{}.png", next)));
    });
}

void CoinBar::showIconChange(Ref<Node> plaque) {
    theme_.playMusic("w_fslightup");
    addThemeClip(theme_, plaque->parent(), "icon_change", {.position = plaque->position(), .z = 5});
    layout_->after(
        kSparkleAfter,
        [this, plaque] {
            // The sparkle starts half a height below the plaque's position and climbs one full
            // height: for a plaque 80 high at y 100, from 60 to 140.
            const Size size = plaque->size();
            const Vec2 bottom = plaque->position() - Vec2{0, size.height / 2};
            const Ref<Particles> sparkle =
                addThemeParticles(theme_, plaque->parent(), "lizi/gold_sparkle", {.position = bottom, .z = 6});
            // At the top it only stops; the node stays two seconds more, so that particles already
            // out can fade before it is removed.
            sparkle->run(act::sequence(act::moveBy(kSparkleRise, {0, size.height}),
                                       sparkle->call([sparkle] { sparkle->stop(); })));
            removeAfter(sparkle, kSparkleRise + 2);
        },
        plaque);
}

}
