/*
 * Runs a box-collecting bonus beside a machine's reels: a panel whose figure stacks up boxes, the
 * ladder game of ten boxes that a full stack leads to, and the screen that pays its prize. The
 * three share one EventControl28, whose laotaoState, newLaotouState, flyingGift and gameData tell
 * them where they stand. A gift moves the figure on one state at a time, through getGift,
 * goLaotouState and onBoxHanded, until the wanted state is reached. In the ladder each pick takes
 * the next outcome from gameData and climbs or ends; overGame then asks the control for the
 * collect screen, which pays the coins and sets the figure back to state 1.
 */
#include "UI/Quests/BoxLadder.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Screen.h"
#include "UI/Slot/SideWidgets.h"
#include "UI/Slot/Star.h"
#include "Utils/JackpotCounters.h"
#include "engine/audio/Audio.h"
#include "engine/widgets/LoadingBar.h"

#include <algorithm>

namespace casino {
namespace {

constexpr std::string_view kSpines = "evt28/spine/";
constexpr std::string_view kFont = "evt28/bonus_game/ziti001.fnt";
constexpr std::string_view kGiftLayout = "evt28/bonus_game/gift.csb";
constexpr int kPanelZ = 35;
constexpr double kPanelDrop = 3;
constexpr int kFigureZ = 2;
constexpr int kGiftZ = 101;
constexpr int kGiftFrames = 90;
constexpr int kGiftBoxes = 5;
constexpr double kLabelHeight = 27;
constexpr double kLabelFontSize = 16;
constexpr int kShortFromDigits = 7;
constexpr double kGrandScale = 1.3;
constexpr double kLabelDrop = 4;
/// On each side: the panel's gold rim, how far the font's outlined glyphs reach past their boxes, and the band that the
/// figures leave clear inside the rim, so that the largest pools read as inside the panel.
constexpr double kPanelRim = 5, kGlyphOverhang = 7, kInsideRim = 5;
constexpr double kTipsShownFor = 10;
constexpr double kFade = 0.5;
constexpr double kTipsBack = 0.2;
constexpr int kTipsFadeAbove = 150;
/// The ribbon's lower edge below the root's top.
constexpr double kTipsBelowTop = 22;
constexpr Size kTouchArea{200, 330};
/// Where the figure stands in the panel's root: its feet, since the boxes stack up from there.
constexpr Vec2 kFigureAt{88, 16};
/// Kept between the tower and the reels, and the screen's edge.
constexpr double kReelsGap = 3, kEdgeGap = 0;
/// Narrower than this share of its own size, its labels would read smaller than the house prize's small print beside
/// it. A scatter's glow on the first reel may leave the column little more.
constexpr double kNarrowestTower = 0.7;
/// Between the super stars' bar and the tower's top.
constexpr double kStarsGap = 3;
constexpr double kStarsLookEvery = 0.25;
constexpr double kTriggerDelay = 1.3;
/// Tags the figure's pose and its repeats.
constexpr int kPoseTag = 28;

/// The box that the figure is handed at each state, and where on the figure it goes.
struct HandedBox {
    std::string_view animation;
    Vec2 place;
};
// Indexed by the state that the figure leaves, less one: leaving state 1 plays "lan" at {-4, 48}.
// Each state below EventControl28::kArmedState needs an entry, since goLaotouState looks up
// without a further check.
constexpr HandedBox kHandedBoxes[] = {
    {"lan", {-4, 48}}, {"ju", {-10, 96}}, {"fen2", {-3, 145}}, {"zi", {0, 196}}, {"hong", {6, 267}}};

constexpr int kGameZ = 101;
constexpr double kGameRise = 10;
constexpr double kPressScale = 0.96;
constexpr double kOutcomeSound = 0.5;
constexpr double kGameOverDelay = 1.5;
// The player stands on step 1 from the start, so six climbs reach step 7, the last.
constexpr int kMostClimbs = 6;
constexpr double kRevealFade = 0.6;
constexpr double kGameFade = 0.8;
constexpr double kCollectFade = 0.6;
// Tags the pending ticks of the bar's filling, so that a new level can cancel those of the level
// before.
constexpr int kFillTag = 29;
constexpr int kCollectZ = 31;
constexpr int kCollectFrames = 130;
constexpr Coins kShortPrizeFrom = 10'000'000;

/// The colour and grey nodes of boxes 1 to 10.
struct BoxColour {
    std::string_view colour;
    std::string_view grey;
};
// Box 1 takes the first entry. The strings are looked up as children of the box's node, so they
// must match the layout's spelling, "hing_grey" included.
constexpr BoxColour kBoxColours[] = {{"hong", "hing_grey"}, {"huang", "huang_grey"}, {"huang", "huang_grey"},
                                     {"hong", "hing_grey"}, {"lan", "lan_grey"},     {"hu", "hu_grey"},
                                     {"zi", "zi_grey"},     {"zi", "zi_grey"},       {"hu", "hu_grey"},
                                     {"lan", "lan_grey"}};

constexpr double kFlameX = 172;
constexpr double kFlameAbove = 20;
// One x and y scale per step, from step 1 to step 7.
constexpr Vec2 kFlameScales[] = {{0.78, 0.48}, {0.81, 0.525}, {0.83, 0.525}, {0.86, 0.525},
                                 {0.89, 0.5},  {0.94, 0.97},  {1, 1}};
constexpr Color kWhite{255, 255, 255};
constexpr Color kOrange{252, 150, 0};
constexpr Color kRed{255, 42, 42};
constexpr Color kPassed{100, 100, 100};
constexpr double kLabelShift = 35;

std::string spinePath(std::string_view name) {
    return fmt::format("{}{}/spine", kSpines, name);
}

ClipAnimation spine(std::string_view name, std::string animation = "animation") {
    return {.path = spinePath(name), .animation = std::move(animation)};
}

/// A list entry counted from 1, or nothing past its end.
template <class T>
std::optional<T> entryAt(const List<T>& list, int index) {
    // Callers pass counts that may run past a list, such as a level after its last outcome. With
    // three entries, 1 to 3 give a value, and 0 and 4 give nothing.
    if (index < 1 || index > list.size()) return std::nullopt;
    return list[index];
}

}

// The panel in the machine.

LadderPanel::LadderPanel(Theme& machine, EventControl28& ctl)
    : LayoutNode("evt28/bonus_game/Scene.csb"), machine_(machine), ctl(ctl) {}

// The order matters in places: figure_ has to exist before setLaotouState, which clears and adds
// poses on it, and the pose is chosen from the progress that the control already holds.
void LadderPanel::loadControls() {
    node->place({.position = quor::layoutCenter() - Vec2{0, kPanelDrop}, .scale = kLargeArtScale});
    setZOrder(kPanelZ);
    multipliers_ = ctl.jackpotMultipliers();
    addLabels();
    addGiftLayout();
    figure_ = root->add<Node>({.position = kFigureAt, .z = kFigureZ});
    setLaotouState(EventControl28::calcState(ctl.progress()));
    addTips();
    if (const Ref<Control> click = findControl<Control>("click")) click->setTouchEnabled(false);
    // The machine's reels stand where they are by the next frame, and the other widgets beside them find their room
    // around the tower then.
    after(0, [this] { keepLeftOfReels(); });
    lookAgainAtSideWidgets(machine_);
    // The stars show once the machine's entry answers, and may show later still.
    run(act::forever(call([this] { keepUnderStars(); }), act::delay(kStarsLookEvery)));
}

// Width first, then height: the second pass measures the tower as the first left it and shrinks it
// further only where it still runs into the stars.
void LadderPanel::keepBesideReels() {
    keepLeftOfReels();
    keepUnderStars();
}

namespace {

/// How far left the machine's cells reach within the height of `band`: the reels' own edge, or what a cell's
/// animation shows past it, as a symbol's glow.
double cellsLeft(const Theme& machine, const Rect& band) {
    // The edge starts at the spin layer's origin and moves left only for boxes that straddle it
    // within the band's height. With the edge at 200, a box from 180 to 260 moves it to 180, while
    // one that ends at 190 is passed over.
    double left = machine.spinLayer->toWorld({}).x;
    std::vector<Rect> reach;
    addAnimationReach(machine, machine, reach);
    for (const Rect& box : reach)
        if (box.x < left && box.right() > left && box.y < band.top() && box.top() > band.y) left = box.x;
    return left;
}

}

// Moves the tower left by as much as it overlaps the reels and narrows it only where the screen's
// edge stops that. With the limit at 110, a tower from 20 to 120 still has 100 of room and just
// moves by 10. With the limit at 90, a tower from 5 to 105 has only 90 and is scaled by 0.9.
void LadderPanel::keepLeftOfReels() {
    if (!machine_.spinLayer) return;
    const Rect box = drawnBox(*this);
    const double reelsLeft = cellsLeft(machine_, box) - kReelsGap;
    if (box.width <= 0 || box.right() <= reelsLeft) return;
    // Where a wide screen leaves room at its edge the tower moves into it, else it narrows to the room there is.
    const double room = reelsLeft - std::max(box.x - (box.right() - reelsLeft), kEdgeGap);
    // Capped at 1, so a pass moves or narrows the tower but doesn't widen it again.
    const double scale = std::min(1.0, room / box.width);
    // The floor is taken from the scale that loadControls set, not from the present one, so that
    // repeated passes here can't creep below it in small steps. Where it would be crossed, the
    // tower stays as it stands.
    if (node->scaleX() * scale < kLargeArtScale * kNarrowestTower) return;
    node->setScale(node->scaleX() * scale);
    const Rect narrowed = drawnBox(*this);
    // The scaling changed the box, so it is measured anew before its right edge is set on the
    // limit. Taking away the mapped origin turns the world distance into a local one, free of the
    // panel's own position.
    const Vec2 by = toLocal({reelsLeft - narrowed.right(), 0}) - toLocal({});
    node->setPosition(node->position() + by);
}

// Shrinks the tower from the top so that it ends just below the stars. With its foot at 20, a
// height of 330 and the stars' lower edge at 300, the room is 300 - 3 - 20 = 277 and the scale
// falls to 277/330, about 0.84. The boxes then no longer meet, so the repeated look leaves it
// alone until something moves.
void LadderPanel::keepUnderStars() {
    const Ref<Star> stars = machine_.star;
    if (!stars || !stars->isVisibleInTree()) return;
    // A star bar whose own box has no width is measured by what it draws instead.
    const Rect corner = stars->worldBox().width > 0 ? stars->worldBox() : drawnBox(*stars);
    const Rect box = drawnBox(*this);
    // Stars whose lower edge is at or below the tower's foot leave no height to shrink into.
    if (box.height <= 0 || corner.width <= 0 || !box.intersects(corner) || corner.y <= box.y) return;
    const double room = corner.y - kStarsGap - box.y;
    if (room <= 0) return;
    node->setScale(node->scaleX() * room / box.height);
    const Rect shrunk = drawnBox(*this);
    // Scaling may shift the box's lower left corner, so the node is moved back by that shift and
    // the foot stays where it was.
    node->setPosition(node->position() + toLocal(box.origin()) - toLocal(shrunk.origin()));
}

// Each text in the layout only marks a place: it is emptied, and a rolling counter goes into the
// same parent beneath its spot. The counters are pushed major first, then grand, and freshJpCoins
// pairs them by that order with multipliers_.
void LadderPanel::addLabels() {
    for (const std::string_view name : {"major_coins", "grand_coins"}) {
        const auto text = control<Label>(name);
        text->setText("");
        const auto counter = text->parent()->addChild(quor::newJackpotRollBumber(kLabelHeight, kFont, kLabelFontSize));
        counter->setPosition(text->position() - Vec2{0, kLabelDrop});
        counter->openKBM(kShortFromDigits);
        if (name == "grand_coins") counter->setScale(kGrandScale);
        // Each side gives up 5 + 7 + 5 = 17, so the figures may take the root's width less 34.
        counter->setMostWidth(root->size().width - 2 * (kPanelRim + kGlyphOverhang + kInsideRim));
        panel_labels.push(counter);
    }
}

// Sets each counter to the total bet times its multiplier, rounded: a bet of 1000 at 2.5 gives
// 2500. Without a control passed in, the machine's own is used, and without either the figures
// stay. The loop stops at the shorter list, so a missing multiplier leaves its counter untouched.
void LadderPanel::freshJpCoins(ThemeControl* control) {
    ThemeControl* from = control ? control : machine_.ctl.get();
    if (!from) return;
    const Coins bet = from->getCurTotalBet();
    for (int k = 1; k <= std::min(panel_labels.size(), multipliers_.size()); ++k) {
        if (!panel_labels[k]) continue;
        panel_labels[k]->setString(0);
        panel_labels[k]->toNumber(std::llround(double(bet) * multipliers_[k]));
    }
}

// gift_ stays empty until the delayed step has run, so its users test it first. It is a child of
// the scene, not of this panel.
void LadderPanel::addGiftLayout() {
    // Into the scene a step later, over the machine's own layers.
    after(0, [this] {
        gift_ = quor::scene()->add<Layout>({.position = quor::layoutCenter(), .scale = kLargeArtScale, .z = kGiftZ},
                                           kGiftLayout);
        gift_->showFrame(0);
    });
}

void LadderPanel::addTips() {
    const Ref<Node> top = root;
    // In the panel's top right corner, under its ribbon: beside the panel it would stand over the reels and over a
    // machine's own line of text across their top.
    tips_ = top->add<Sprite>(
        {.anchor = Vec2{1, 1}, .position = {top->size().width, top->size().height - kTipsBelowTop}, .z = 5},
        "evt28/tips.png");
    tips_->setCascadeOpacity(true);
    tips_->after(kTipsShownFor, [this] { tips_->run(act::fadeOut(kFade)); });

    // Any touch fades the tips and goes on to what lies beneath.
    addTouchListener({.began = call([this](const Touch&) {
                          // The threshold leaves tips alone that are already well into their fade,
                          // so that quick touches don't keep starting it over.
                          if (tips_ && tips_->opacity() > kTipsFadeAbove) {
                              tips_->stopAllActions();
                              tips_->run(act::fadeOut(kFade));
                          }
                          return false;
                      }),
                      .swallows = false});

    const auto area = root->add<Sprite>({.position = kFigureAt + Vec2{0, kTouchArea.height / 2}, .z = kFigureZ + 1},
                                        "evt28/jiaobiao.png");
    area->setSize(kTouchArea);
    area->setOpacity(0);
    area->addTouchListener({.began = call([this](const Touch&) {
                                // Only tips that are wholly gone come back. A touch on the figure
                                // reaches both listeners: with the tips showing, the other one
                                // fades them and this one does nothing; with the tips gone, the
                                // other one finds them too faint to act on.
                                if (!tips_ || tips_->opacity() > 0) return false;
                                tips_->stopAllActions();
                                tips_->setScale(0);
                                tips_->run(act::spawn(act::fadeIn(kTipsBack), act::scaleTo(kTipsBack, 1)));
                                return false;
                            }),
                            .swallows = false,
                            .insideOnly = true});
}

// Takes away everything tagged as the pose, its timed repeats and the smile included. The box
// being handed over has no such tag, so it outlives a change of pose.
void LadderPanel::removePose() {
    figure_->stopActionsByTag(kPoseTag);
    for (const Ref<Node>& child : figure_->children())
        if (child->tag() == kPoseTag) child->removeFromParent();
}

// Stands the figure in a state and records it in the control. States up to 3 come from "daiji" and
// higher ones from "daiji2", the animation being named by the number: state 5 plays "5" of
// "daiji2", again every 4 seconds. With freeze the pose is held still and a smile laid over it, as
// goLaotouState needs while a box is handed over.
void LadderPanel::setLaotouState(int state, bool freeze) {
    removePose();
    const std::string animation = std::to_string(state);
    const Ref<Clip> pose = addSpineAnimation(
        figure_, {.path = spinePath(state <= 3 ? "daiji" : "daiji2"), .animation = animation, .keep = true});
    if (pose) {
        pose->setTag(kPoseTag);
        if (freeze) pose->setTimeScale(0);
        const double every = state == 4 || state == 6 ? 7 : 4;
        const auto again = call([pose, animation] {
            if (pose) pose->play(animation);
        });
        figure_->run(act::forever(act::sequence(act::delay(every), Action(again))), kPoseTag);
    }
    if (freeze) {
        if (const Ref<Clip> smile = addSpineAnimation(figure_, spine("xiao", "xiao"))) smile->setTag(kPoseTag);
    }
    ctl.laotaoState = state;
}

// Plays one gift. With a new state to reach, it goes on through goLaotouState, and onBoxHanded
// calls back here until the state is reached; otherwise it ends in a burst on the gift itself.
// flyingGift turns away a second call while one is under way.
void LadderPanel::getGift() {
    if (ctl.flyingGift) return;
    ctl.flyingGift = true;
    EventControl28::playMusic("w_collect");
    if (gift_) gift_->play(0, kGiftFrames);
    if (ctl.newLaotouState) {
        // The gift's parts count down as the figure's state counts up: state 1 shows "hezi5" and
        // state 5 shows "hezi1".
        const int shown = kGiftBoxes + 1 - ctl.laotaoState;
        if (gift_)
            for (int box = 1; box <= kGiftBoxes; ++box)
                if (const Ref<Node> part = gift_->findDescendant(fmt::format("hezi{}", box)))
                    part->setVisible(box == shown);
        after(kGiftSeconds, [this] { goLaotouState(ctl.laotaoState + 1); });
        return;
    }
    after(kGiftSeconds, [this] {
        if (gift_) addSpineAnimation(gift_, spine("hezi", "dandu_lihua"));
        ctl.overAnimate = true;
        ctl.runPendingStart();
        ctl.flyingGift = false;
    });
}

// Starts the handing over of one box but leaves the state as it is; onBoxHanded raises it once the
// clip is done. The target only decides whether to start and whether the box goes in front or
// behind.
void LadderPanel::goLaotouState(int target) {
    // Stopping at the armed state also keeps the index into kHandedBoxes within the table.
    if (target == ctl.laotaoState || ctl.laotaoState >= EventControl28::kArmedState) return;
    setLaotouState(ctl.laotaoState, true);
    const HandedBox& handed = kHandedBoxes[ctl.laotaoState - 1];
    if (box_) box_->removeFromParent();
    // Behind the figure from the fourth box on, as the stack has grown past its hands.
    box_ = addSpineAnimation(figure_, {.path = spinePath("hezi"),
                                       .animation = std::string(handed.animation),
                                       .position = handed.place,
                                       .z = target > 3 ? -1 : 1,
                                       .keep = true,
                                       .done = call([this] { onBoxHanded(); })});
    // Without a clip its done callback can't come, so the step is finished here, or the chain
    // would stop halfway.
    if (!box_) onBoxHanded();
}

// Moves the state up by one and either stops or fetches the next box. From state 2 with 4 wanted,
// the first box leads to 3 and to another getGift, and the second reaches 4 and ends the chain.
// Where a game start is waiting, that runs in place of the new pose.
void LadderPanel::onBoxHanded() {
    // Cleared before anything else, because getGift at the end returns at once while it is set.
    ctl.flyingGift = false;
    if (box_) box_->removeFromParent();
    box_ = {};
    ++ctl.laotaoState;
    if (ctl.newLaotouState && ctl.laotaoState == *ctl.newLaotouState) {
        if (ctl.gameStartFunc) return ctl.runPendingStart();
        setLaotouState(ctl.laotaoState);
        ctl.overAnimate = true;
        return;
    }
    setLaotouState(ctl.laotaoState);
    getGift();
}

// Shows the armed pose for kTriggerDelay seconds, then swaps it for the trigger clip and calls
// `done` when that ends.
void LadderPanel::laotouChufa(Callback<> done) {
    removePose();
    setLaotouState(EventControl28::kArmedState);
    after(kTriggerDelay, [this, done = std::move(done)]() mutable {
        removePose();
        EventControl28::playMusic("w_box");
        // `done` is copied into the clip, not moved, so that it can still be called below when no
        // clip could be made.
        const Ref<Clip> trigger =
            addSpineAnimation(figure_, {.path = spinePath("chufa"), .animation = "6", .keep = true, .done = done});
        if (trigger)
            trigger->setTag(kPoseTag);
        else if (done)
            done();
    });
}

// The boxes.

std::optional<double> LadderBox::showResult(std::optional<int> outcome, bool picked) {
    // Opens the box and returns the seconds to wait before going on, or nothing if there is no
    // outcome or the box is already open. Outcome 1 shows the climbing mark and any other the
    // collect mark, in grey for boxes that the player didn't pick. The box counts as clicked even
    // without an outcome, so it takes no more picks.
    clicked = true;
    if (!outcome || key) return std::nullopt;
    const bool climbs = *outcome == 1;
    const std::string_view mark = climbs ? (picked ? "jian" : "jian_grey") : (picked ? "collect" : "collect_grey");
    node->child(mark)->setVisible(true);
    colour->removeAllChildren();
    colour->setVisible(false);
    grey->setVisible(true);
    key = outcome;
    if (picked) addSpineAnimation(node, spine("dianji"));
    return 1.0;
}

// The ladder.

LadderGame::LadderGame(std::string_view layout, EventControl28& ctl) : LayoutNode(layout), ctl(ctl) {}

// gameNode and bar_ come first, as the helpers below read them. setGameLevel only schedules its
// ticks, and these move the flame once it is there.
void LadderGame::loadControls() {
    node->place({.position = quor::layoutCenter() + Vec2{0, kGameRise}, .scale = kLargeArtScale});
    setZOrder(kGameZ);
    setShown("node_collect", false);
    gameNode = control("node_game");
    bar_ = gameNode->descendant("Panel_8")->child<LoadingBar>("LoadingBar_1");
    showCnt = 0;
    currentLevel = 1;
    isClicking = false;
    initBoxes();
    setGameLevel(1);
    initStepLabels();
    fire = addSpineAnimation(gameNode->descendant("Panel_8"),
                             {.path = spinePath("huo"), .position = flamePlace(1), .keep = true, .loop = true});
}

void LadderGame::initBoxes() {
    for (int index = 1; index <= EventControl28::kBoxes; ++index) {
        const BoxColour& colours = kBoxColours[index - 1];
        const Ref<Node> box = gameNode->descendant(fmt::format("egg_{}", index));
        // The outcome marks are children too: all are hidden here, and showResult later reveals
        // the one that fits.
        for (const Ref<Node>& child : box->children())
            child->setVisible(false);
        LadderBox entry{
            .index = index, .node = box, .colour = box->child(colours.colour), .grey = box->child(colours.grey)};
        entry.colour->setVisible(true);
        // Pushed before the listener is added, since listenToBox reads the entry back by its
        // index.
        items.push(entry);
        listenToBox(index);
    }
}

// A pick counts on release, and only with the finger still on the box. Sliding off restores the
// size and picks nothing.
void LadderGame::listenToBox(int index) {
    const Ref<Node> colour = items[index].colour;
    colour->addTouchListener({.began = call(
                                  [colour](const Touch&) {
                                      colour->setScale(kPressScale);
                                      EventControl28::playMusic("w_boxclick");
                                      return true;
                                  },
                                  colour),
                              .ended = call(
                                  [this, colour, index](const Touch& touch) {
                                      colour->setScale(1);
                                      if (colour->hitTest(touch.location) && !items[index].clicked)
                                          clickGameItem(index);
                                  },
                                  colour),
                              .insideOnly = true,
                              .isButton = true});
}

Ref<Node> LadderGame::stepLabel(int step) const {
    return gameNode->descendant("Panel_8")->child(fmt::format("{}_label", step));
}

// Writes each step's prize and stars, with 0 for entries that the lists lack. Steps below 6 carry
// the stars in the text, ending in "X"; from step 6 on the count and the star picture are nodes of
// their own. Their positions are shifted from where they stand, so this is meant to run once per
// layout.
void LadderGame::initStepLabels() {
    const EventControl28::Game& game = ctl.gameData;
    const Ref<Node> panel = gameNode->descendant("Panel_8");
    for (int step = 1; step <= kSteps; ++step) {
        const auto label = stepLabel(step).as<Label>();
        const Coins prize = entryAt(game.price_list, step).value_or(0);
        const std::int64_t stars = entryAt(game.stars_list, step).value_or(0);
        std::string text = "$" + quor::threeDigitStr(prize);
        const bool ownStar = step >= 6;
        const Ref<Label> count = ownStar ? label->findChild<Label>("num") : nullptr;
        const Ref<Node> star = ownStar ? panel->findChild(fmt::format("{}star", step)) : nullptr;
        if (count) count->setVisible(stars > 0);
        if (star) star->setVisible(stars > 0);
        if (stars > 0 && !ownStar) text += " + " + FONTS::format(stars) + "X";
        if (stars > 0 && ownStar) {
            text += " + ";
            const std::string digits = FONTS::format(stars);
            if (count) count->setText(digits);
            // The label, the count and the star read as one line.
            label->setPosition(label->position() - Vec2{kLabelShift, 0});
            // The star makes room for the count: 15 for two characters, 25 for any other length.
            if (star) star->setPosition(star->position() + Vec2{digits.size() == 2 ? 15.0 : 25.0, 0});
        }
        label->setText(text);
    }
}

// The flame follows the step's label at a fixed x. For a label at y 100 it stands at 117 on step
// 1, at 120 on steps 2 to 5 and at 130 from step 6.
Vec2 LadderGame::flamePlace(int step) const {
    double y = stepLabel(step)->position().y + kFlameAbove;
    if (step == 1) y -= 3;
    if (step >= 6) y += 10;
    return {kFlameX, y};
}

// Fills the bar to the step's target in small ticks and lights up the step shortly before the end.
// Ticks left from the level before are cancelled first, as they would pull the bar back.
void LadderGame::setGameLevel(int step) {
    stopActionsByTag(kFillTag);
    const double start = step == 1 ? 0 : bar_->percent();
    const double target = kTargets[std::clamp(step, 1, kSteps) - 1];
    // Low targets mark the step 6 past the start, higher ones 10 before the end: from 20 to 30 the
    // mark comes at 26, and for a target of 80 at 70.
    const double marksFrom = target < 60 ? start + 6 : target - 10;
    for (int tick = 1; tick <= kFillIncrements; ++tick) {
        // The product with a double comes before the division, so no integer division cuts the
        // fraction to 0, and the last tick lands on the target.
        const double percent = start + (target - start) * tick / kFillIncrements;
        after(
            kFillTick * tick,
            [this, percent, marksFrom, step] {
                bar_->setPercent(percent);
                if (percent >= marksFrom) markStep(step);
            },
            kFillTag);
    }
}

// Greys the steps already passed, keeps their own colours on the present and later ones, and
// lights only the present step's background. Several ticks of one filling call it, which is
// harmless, as it sets everything outright.
void LadderGame::markStep(int step) {
    const Ref<Node> panel = gameNode->descendant("Panel_8");
    for (int each = 1; each <= kSteps; ++each) {
        const Color above = each == 6 ? kOrange : each == 7 ? kRed : kWhite;
        stepLabel(each)->setColor(each < step ? kPassed : above);
        if (const Ref<Node> highlight = panel->findDescendant(fmt::format("beijing{}", each)))
            highlight->setVisible(each == step);
    }
    if (!fire) return;
    fire->setPosition(flamePlace(step));
    const Vec2 scale = kFlameScales[std::clamp(step, 1, kSteps) - 1];
    fire->setScaleX(scale.x);
    fire->setScaleY(scale.y);
}

// The outcome is read by level, not by box: with 1, 1, 0 in the list, any first two picks climb to
// step 3 and the third ends the game. The index only says which box shows it. A missing outcome
// counts as 0 and ends the game too.
void LadderGame::clickGameItem(int index) {
    if (isClicking) return;
    // Held until the result has been shown, and for good once the game is over, so that no further
    // box can be picked while overGame opens the rest.
    isClicking = true;
    LadderBox& picked = items[index];
    const std::optional<int> outcome = entryAt(ctl.gameData.items, currentLevel);
    const double delay = picked.showResult(outcome.value_or(0), true).value_or(1);
    const bool ends = outcome.value_or(0) != 1;
    if (!ends) {
        ++showCnt;
        after(kOutcomeSound, [] { EventControl28::playMusic("w_arrow"); });
    } else {
        after(kOutcomeSound, [] {
            audio().stopMusic();
            EventControl28::playMusic("w_gameover");
        });
    }
    after(delay, [this, ends] {
        if (ends) return overGame();
        ++currentLevel;
        setGameLevel(currentLevel);
        if (currentLevel > ctl.gameData.items.size() || showCnt == kMostClimbs) {
            currentLevel = kSteps;
            after(kGameOverDelay, [this] { overGame(); });
            return;
        }
        isClicking = false;
    });
}

void LadderGame::overGame() {
    // Counts only the boxes still closed, so the left-over outcomes fill the gaps in order: with
    // boxes 3 and 7 picked, entry 3 goes to box 4. Where the list runs short, a box gets no mark.
    int next = 1;
    for (LadderBox& box : items) {
        if (box.key) continue;
        box.node->setCascadeOpacity(true);
        box.node->setOpacity(0);
        box.showResult(entryAt(ctl.gameData.left_items, next++), false);
        box.node->run(act::fadeIn(kRevealFade));
    }
    after(kGameOverDelay, [this] { ctl.showGameCollect(); });
}

void LadderGame::fadeAway(Callback<> gone) {
    setCascadeOpacity(true);
    node->setCascadeOpacity(true);
    node->run(act::fadeOut(kGameFade));
    after(kGameFade, [this, gone = std::move(gone)]() mutable {
        // Runs before the removal, while the ladder is still in the tree.
        if (gone) gone();
        removeFromParent();
    });
}

// The collect screen.

LadderCollect::LadderCollect(std::string_view layout, EventControl28& ctl, int level)
    : LayoutNode(layout), ctl(ctl), level_(level) {}

// Amounts below kShortPrizeFrom are written in full: 9,999,999 still is, 10,000,000 is shortened.
// The stars are added only where there are some.
std::string LadderCollect::prizeText(Coins coins, std::int64_t stars) {
    std::string text = "$" + (coins < kShortPrizeFrom ? FONTS::formatFull(coins) : FONTS::format(coins));
    if (stars > 0) text += " + " + FONTS::format(stars) + " X";
    return text;
}

void LadderCollect::loadControls() {
    node->place({.position = quor::layoutCenter(), .scale = kLargeArtScale});
    setZOrder(kCollectZ);
    // The ladder and this screen each show one half of a layout and hide the other: the ladder
    // hides "node_collect", this screen "node_game".
    setShown("node_game", false);
    runTimeLine(0, kCollectFrames);
    EventControl28::playMusic("s2");
    initGameCollect();
    onClick("collect_btn", [this] { collect(); });
}

// level_ is the step whose prize is paid. A step outside the lists shows 0 coins and no stars.
void LadderCollect::initGameCollect() {
    const Coins coins = entryAt(ctl.gameData.price_list, level_).value_or(0);
    const std::int64_t stars = entryAt(ctl.gameData.stars_list, level_).value_or(0);
    const Ref<Node> collect = control("node_collect");
    collect->setVisible(true);
    const auto label = collect->descendant<Label>("coinsLabel");
    label->setText(prizeText(coins, stars));
    if (const Ref<Label> under = label->findChild<Label>("BitmapFontLabel_17")) under->setText("");
    // The quest's rank offers nothing here: the button and the star total stay hidden.
    if (const Ref<Node> rank = findControl("beijing/Button_5")) rank->setVisible(false);
    if (const Ref<Node> total = findControl("Panel_1/free spins")) total->setVisible(false);
}

void LadderCollect::collect() {
    // The button can still be tapped during the fade, and a second pass would credit the prize
    // again.
    if (std::exchange(collected_, true)) return;
    node->setCascadeOpacity(true);
    node->run(act::fadeOut(kCollectFade));
    after(kCollectFade, [this] { removeFromParent(); });
    if (ctl.gameCsb)
        ctl.gameCsb->fadeAway(ctl.call([] { EventControl28::getInstance().finishGame(); }));
    else
        ctl.finishGame();
    if (ctl.themePanel) ctl.themePanel->setLaotouState(1);
    // setLaotouState has already stored this where there is a panel; without one the state still
    // has to go back to 1.
    ctl.laotaoState = 1;
    // Coins are credited only while the user's session is the one that the game data came with.
    // The stars are not added here.
    if (User& user = User::getInstance(); ctl.gameData.session == user.session)
        user.addCoins(entryAt(ctl.gameData.price_list, level_).value_or(0));
}

}
