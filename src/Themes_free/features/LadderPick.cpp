/*
 * Runs a pick game in which a tap reveals the next key of a list fixed beforehand, so the item
 * chosen doesn't affect the outcome. init() restores the saved picks and builds the board and the
 * hidden collect dialog; enterBonusGame() or resumeBonusGame() then opens the board, whose taps go
 * through clickItem(). A step key leads to setLevel(), an end key to collectEnd(), and both
 * finales pass through exitStage(), enterCollect() and collect() to finish(). The steps are
 * chained by timers, so isClicking_ starts true to hold taps off between them and gameOver_ keeps
 * it from being released. Lists and levels count from 1.
 */
#include "Themes_free/features/LadderPick.h"

#include "Controllers/Header/HeaderControl.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Header/Header.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Effects.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Progress.h"
#include "engine/layout/Clip.h"
#include "engine/widgets/Control.h"

#include <algorithm>

namespace casino {

namespace {

constexpr double kScale = LayoutNode::kLargeArtScale;
constexpr double kPadScale = 0.5625;
constexpr Vec2 kPadShift{38, 30};
constexpr int kMarkerZ = -1;
// Under the header's parent the dialog sits at 1 and the header is raised to 2, which keeps the
// header drawn over it. The value 10 puts celebration clips over the labels they share a parent
// with.
constexpr int kGameZ = 1000, kCollectZ = 1, kRaisedHeaderZ = 2, kCelebrationZ = 10;
constexpr int kStepKey = 1;

constexpr double kPressedScale = 0.9;
constexpr double kTapsAfterEntry = 0.3, kRecoveryFade = 0.2;
constexpr int kBarSteps = 30;
// With 30 steps of 0.02 seconds, one run of the bar takes 0.6 seconds whatever the distance.
constexpr double kBarStep = 0.02;

// The end after a collect sign, counted from the tap.
constexpr double kEndReveal = 3.0, kEndWinner = 4.5, kEndCalm = 5.7, kEndExit = 8.2;
// Continues the sequence above after its calm step at 5.7; the exit at 9.2 then replaces the one
// at 8.2.
constexpr double kEncoreWinner = 6.2, kEncoreCalm = 7.4, kEncoreExit = 9.2;
// The finale on the top level, counted from reaching it.
constexpr double kTopReveal = 2, kTopWinner = 3, kTopCalm = 4.2, kTopWinnerAgain = 4.7, kTopCalmAgain = 5.9,
                 kTopExit = 7.7;
constexpr double kLabelOut = 0.3, kLabelIn = 0.4, kWinnerOut = 0.2;

constexpr double kExitDelay = 0.2, kExitFade = 0.2;
constexpr double kCollectFadeAfter = 1.0 / 6, kCollectFade = 0.4;
constexpr Vec2 kCollectGlow{640, 372}, kCollectFrom_{-150, 0};

constexpr Color kSpentLabel{100, 100, 100}, kOpenLabel{255, 255, 255}, kHighLabel{252, 150, 0}, kTopLabel{255, 42, 42};
constexpr int kHighLevel = 6;

}

// A key of 0, which clickItem() passes on when the list has no key for the pick, therefore counts
// as End.
LadderKey ladderKeyOf(int key) {
    return key == kStepKey ? LadderKey::Step : LadderKey::End;
}

// With prices 10, 20 and 50, two picks give 20, while zero or four picks give 0 rather than
// reading outside the list.
Coins ladderWin(const Value& prices, int picks) {
    return picks >= 1 && picks <= prices.size() ? prices[picks].asInt64() : 0;
}

// The first pass looks for a price above the limit, the second formats, since one large price
// changes the form of the labels before it too. With a limit of 100,000,000, prices of 5,000,000
// and 250,000,000 both come out short; a price equal to the limit still counts as full.
List<std::string> ladderLabels(const Value& prices, Coins fullUpTo) {
    bool anyLarge = false;
    for (int index = 1; index <= prices.size(); ++index)
        anyLarge = anyLarge || prices[index].asInt64() > fullUpTo;
    List<std::string> labels;
    for (int index = 1; index <= prices.size(); ++index)
        labels.push("$" + FONTS::format(prices[index].asInt64(), anyLarge ? NumberStyle::Short : NumberStyle::Full));
    return labels;
}

LadderPick::LadderPick(const BonusGameContext& context, LadderPickLook look)
    : BonusGame(context), look_(std::move(look)) {}

std::string LadderPick::art(std::string_view name) const {
    return theme->getPic(name);
}

Ref<Node> LadderPick::board() const {
    return layer_->control("root/node_game");
}

Ref<Node> LadderPick::levelLabel(int level) const {
    return layer_->control(fmt::format("root/node_game/{}/{}{}", look_.panel, level, look_.labelSuffix));
}

// The order matters: the picks and the level must be known before the board is built, because
// initGameDialog() already sets the bar and the marker to the current level.
void LadderPick::init() {
    if (!data["clicked_items"].isList()) data.set("clicked_items", Value::list());
    clicked_ = data["clicked_items"].asInts();
    // The prize follows from the number of keys in the record, not from the picks made so far, so
    // it is known before the first tap and is the same after a resume.
    points_ = ladderWin(data["price_list"], data["items"].size());
    // The level is one ahead of the picks: no picks stand on level 1, three picks on level 4. The
    // cap keeps a full record from pointing past the last label.
    currentLevel_ = std::min<int>(1 + clicked_.size(), topLevel());
    save();
    initGameDialog();
    initCollectDialog();
}

// The game is marked as ended as soon as there are as many picks as keys, so with four keys the
// fourth pick sets the flag, before its result has been shown.
void LadderPick::save() {
    data.set("clicked_items", Value(clicked_));
    if (clicked_.size() >= data["items"].size()) data.set("end_game", true);
    BonusGame::saveBonus();
}

void LadderPick::initGameDialog() {
    Owned<LayoutNode> made = create<LayoutNode>(art(look_.layout));
    // The owning handle is moved into the parent further down; this reference is what the other
    // methods use to reach the layout.
    layer_ = made;
    // Only the presence of a pad scale is tested; its value isn't used in the placing.
    if (const std::optional<double> padY = quor::padScaleY(); padY && look_.fitsDevice) {
        layer_->node->setScale(kPadScale);
        layer_->node->setPosition(layer_->node->position() + kPadShift);
    } else {
        layer_->node->setScale(kScale);
    }
    if (look_.machineZ)
        theme->addChild(std::move(made), *look_.machineZ);
    else
        quor::scene()->addChild(std::move(made), kGameZ);
    if (look_.blocksBackKey) layer_->blockBackKey();
    if (look_.fitsDevice) quor::exShadow(layer_->control("root/shadow"));
    board()->setVisible(false);
    if (look_.intro) layer_->setShown("root/" + look_.intro->node, false);

    // Items are pushed in the order of their numbered nodes, so items_[3] is the node whose name
    // ends in 3. The saved picks rely on this match.
    for (int index = 1; index <= look_.items; ++index) {
        const Ref<Node> node = board()->child(look_.itemPrefix + std::to_string(index));
        for (const std::string& part :
             {look_.spent, look_.stepSign, look_.stepSignGrey, look_.endSign, look_.endSignGrey})
            node->child(part)->setVisible(false);
        const Ref<Node> closed = node->child(look_.closed);
        closed->setVisible(true);
        idleItem(closed, index);
        items_.push({.node = node});
    }

    const List<std::string> labels = ladderLabels(data["price_list"], look_.labelsFullUpTo);
    // A level without an entry in the price list shows "$0", so the list may be shorter than the
    // ladder.
    for (int level = 1; level <= topLevel(); ++level)
        levelLabel(level).as<Label>()->setText(level <= labels.size() ? labels[level] : "$0");

    const Ref<Node> first = levelLabel(1);
    // Behind the labels, which stay readable through it.
    marker_ = addSpineAnimation(first->parent(), {.path = art("spine/" + look_.markerClip + "/spine"),
                                                  .position = first->position(),
                                                  .z = kMarkerZ,
                                                  .keep = true,
                                                  .loop = true});
    // Starting from zero lets the first run climb to the current level's fill.
    layer_->control<Progress>(fmt::format("root/node_game/{}/{}", look_.panel, look_.bar))->setPercent(0);
    // Needs marker_ to exist, as the styling that it schedules moves the marker. For a game
    // restored on the top level with `topEndsGame` set, this call already starts the finale.
    setLevel(currentLevel_);
}

void LadderPick::idleItem(const Ref<Node>& closed, int index) {
    const Vec2 at = look_.idleAt.value_or(closed->size().center());
    const std::string path = art("spine/" + look_.idleClip + "/spine");
    if (look_.idleEvery <= 0) {
        addSpineAnimation(closed, {.path = path, .position = at, .keep = true, .loop = true});
        return;
    }
    closed->run(act::sequence(act::delay(look_.idleStagger * index), layer_->call([this, closed, path, at] {
        const Ref<Clip> idle = addSpineAnimation(closed, {.path = path, .position = at, .keep = true});
        idle->run(act::forever(
            act::sequence(act::delay(look_.idleEvery), layer_->call([idle] { idle->play(idle->animation()); }, idle))));
    })));
}

void LadderPick::initCollectDialog() {
    const LadderPickCollect& dialog = look_.collect;
    // The number of keys decides, not the level reached: with the default limit of 5, a game of
    // six keys takes the top dialog and one of five the plain one. enterCollect() repeats this
    // test and has to agree with it.
    const bool top = data["items"].size() > look_.topCollectAfter;
    collectRoot = "root/" + (top ? dialog.topNode : dialog.node);
    if (dialog.layout.empty()) {
        // The dialogs are parts of the game's layout, which stay hidden until the prize is paid.
        collectNode = layer_;
        // Both parts are hidden whichever one will be used; enterCollect() shows only the one in
        // collectRoot.
        for (const std::string& node : {dialog.node, dialog.topNode})
            layer_->setShown("root/" + node, false);
        const int picks = data["items"].size();
        for (const auto& [count, picture] : dialog.hiddenByPicks)
            if (top && count == picks) layer_->setShown(collectRoot + "/" + picture, false);
        return;
    }
    collectPath = art(top ? dialog.topLayout : dialog.layout);
    Owned<LayoutNode> made = create<LayoutNode>(collectPath);
    collectNode = made;
    collectNode->node->setScale(kScale);
    collectNode->node->setVisible(false);
    // Beside the header, which is raised over it so that the coins fly to a bar in full view.
    const Ref<Header> header = HeaderControl::getInstance().header;
    // Without a header in place, or with `raisesHeader` off, the dialog goes on the scene and the
    // header's depth is left alone.
    const bool underHeader = header && header->parent() && dialog.raisesHeader;
    (underHeader ? header->parent() : quor::scene())->addChild(std::move(made), kCollectZ);
    if (underHeader) header->setZOrder(kRaisedHeaderZ);
}

void LadderPick::enterBonusGame() {
    if (look_.onEnter) look_.onEnter();
    // The start page opens the board itself once its button is pressed, so the rest of this method
    // must not run as well.
    if (look_.intro && !look_.intro->button.empty()) return openStartPage();
    if (look_.intro) initStartDialog();
    enterStage(false);
    layer_->control("root/shadow")->setOpacity(0);
    quor::stopBackgroundMusic();
    theme->playMusic(look_.music);
}

void LadderPick::resumeBonusGame() {
    // This test comes before `onEnter`, because enterBonusGame() calls it too and it would
    // otherwise run twice.
    if (look_.freshWithoutPicks && clicked_.empty()) return enterBonusGame();
    if (look_.onEnter) look_.onEnter();
    quor::stopBackgroundMusic();
    enterStage(true);
    // Replays the saved picks in order, so the second saved pick belongs to the second key.
    // Indexes outside the board are skipped, and a pick beyond the end of the keys falls back to a
    // step sign.
    const Value& keys = data["items"];
    for (int order = 1; order <= clicked_.size(); ++order) {
        const int index = clicked_[order];
        if (index < 1 || index > items_.size()) continue;
        // bindItem() later turns touch back on for these items too, so this flag is what makes
        // clickItem() refuse them.
        items_[index].picked = true;
        const std::optional<int> key = look_.recoveryShowsKeys && order <= keys.size()
                                           ? std::optional<int>(keys[order].asInt())
                                           : std::optional<int>(kStepKey);
        showResult(items_[index], key, true, !look_.recoveryShowsKeys);
    }
    theme->playMusic(look_.music);
}

void LadderPick::initStartDialog() {
    const LadderIntro& intro = *look_.intro;
    layer_->runTimeLine(intro.fromFrame, intro.toFrame);
    const std::string path = "root/" + intro.node;
    layer_->setShown(path, false);
    layer_->after(intro.exitAfter, [this, path, fade = intro.exitFade] {
        layer_->control(path)->run(act::sequence(act::fadeOut(fade), act::hide()));
    });
}

void LadderPick::openStartPage() {
    const LadderIntro& intro = *look_.intro;
    const std::string path = "root/" + intro.node;
    layer_->control("root/shadow")->setOpacity(0);
    quor::stopBackgroundMusic();
    layer_->runTimeLine(intro.fromFrame, intro.toFrame);
    layer_->setShown(path, true);
    if (!intro.titleClip.empty())
        layer_->after(intro.titleClipAfter, [this, path] {
            const Ref<Node> title = layer_->control(path)->descendant(look_.intro->title);
            addSpineAnimation(title->parent(), {.path = art("spine/" + look_.intro->titleClip + "/spine"),
                                                .position = title->position(),
                                                .z = title->zOrder() + 1});
        });
    if (!intro.sound.empty()) theme->playMusic(intro.sound);
    // The button does nothing until this delay has passed, which keeps an early tap from skipping
    // the page's opening.
    layer_->after(intro.armedAfter, [this, path] {
        // The page's button, which other pages of the layout may share the name of.
        const auto button = layer_->control(path)->descendant<Control>(look_.intro->button);
        button->setTouchEnabled(true);
        quor::addBtnClickEvent(button, layer_->call([this, path] {
            // A second press during the fade would otherwise enter the stage twice.
            if (std::exchange(started_, true)) return;
            const double fade = look_.intro->exitFade;
            layer_->control(path)->run(act::sequence(act::fadeOut(fade), act::hide()));
            layer_->after(fade, [this] {
                enterStage(false);
                quor::stopBackgroundMusic();
                theme->playMusic(look_.music);
            });
        }));
    });
}

// Shows the board at once but opens it for taps only after a short delay. The item handlers are
// bound in that same callback, so the lock is released with the handlers in place, unless the game
// is already over because it stands on the top level.
void LadderPick::enterStage(bool recovery) {
    if (recovery) {
        layer_->node->setOpacity(0);
        layer_->node->run(act::fadeIn(kRecoveryFade));
    }
    board()->setVisible(true);
    if (const std::optional<int> frame = recovery ? look_.recoveryFrame : look_.boardFrame) layer_->runTimeLine(*frame);
    setLevel(currentLevel_);
    layer_->after(kTapsAfterEntry, [this] {
        for (int index = 1; index <= items_.size(); ++index)
            bindItem(index);
        if (!gameOver_) isClicking_ = false;
    });
}

void LadderPick::bindItem(int index) {
    const auto closed = items_[index].node->child<Control>(look_.closed);
    closed->setTouchEnabled(true);
    // A touch that finishes in a phase other than Ended restores the size without picking. The
    // pressed look is given even while taps are locked; clickItem() decides whether the tap
    // counts.
    closed->onTouch(layer_->call([this, index, closed](TouchPhase phase) {
        if (phase == TouchPhase::Moved) return;
        if (phase == TouchPhase::Began) {
            if (gameOver_ && look_.stillOnceOver) return;
            closed->setScale(kPressedScale);
            return;
        }
        closed->setScale(1);
        if (phase == TouchPhase::Ended) clickItem(index);
    }));
}

// Moves the bar, restyles the ladder and, on the top level, may end the game. It is called during
// setup, on entry and after each step, so it has to cope with being called again for the same
// level.
void LadderPick::setLevel(int level) {
    level = std::clamp(level, 1, topLevel());
    // A run still in progress is stopped first, or two runs would write to the bar in turn. The
    // new one starts from the percentage where the old one stood.
    barRun_.stop();
    const auto bar = layer_->control<Progress>(fmt::format("root/node_game/{}/{}", look_.panel, look_.bar));
    const double from = bar->percent(), to = look_.levels[level].fill;
    // The counter is shared because the callback has to keep its count between repeats. From 9 to
    // 22 percent, step 15 of 30 sets 9 + 13 * 15 / 30 = 15.5, and step 30 lands exactly on 22.
    auto step = std::make_shared<int>(0);
    barRun_ = bar->run(act::repeat(act::sequence(act::delay(kBarStep), layer_->call([bar, from, to, step] {
                                       ++*step;
                                       bar->setPercent(from + (to - from) * *step / kBarSteps);
                                   })),
                                   kBarSteps));
    layer_->after(0, [this, level] { styleLevel(level); });
    // Setting both flags here is what keeps clickItem()'s callback from unlocking the board after
    // the last step. The finale has its own guard since this method can run more than once on the
    // top level.
    if (level == topLevel() && look_.topEndsGame) {
        isClicking_ = gameOver_ = true;
        if (!std::exchange(finaleRun_, true)) topFinale();
    }
}

void LadderPick::styleLevel(int level) {
    for (int each = 1; each <= topLevel(); ++each) {
        const Ref<Node> label = levelLabel(each);
        // Levels already passed are grey. Among the rest the top level's colour takes precedence,
        // so on a ladder of only six levels the sixth gets the top colour rather than the high
        // one.
        if (each < level)
            label->setColor(kSpentLabel);
        else
            label->setColor(each == topLevel() ? kTopLabel : each == kHighLevel ? kHighLabel : kOpenLabel);
        layer_->setShown(fmt::format("root/node_game/{}/{}{}", look_.panel, look_.highlight, each), each == level);
        if (!look_.levelDecoration.empty())
            layer_->setShown(fmt::format("root/node_game/{}{}", look_.levelDecoration, each), each == level);
    }
    const Ref<Node> label = levelLabel(level);
    marker_->setPosition(label->position() + look_.levels[level].markerShift);
    const Vec2 scale = look_.levels[level].markerScale;
    marker_->setScale(scale.x, scale.y);
}

// Locks the board, reveals the key for the current level and saves the pick, then waits for the
// reveal before climbing or ending. The lock is released only after a step that doesn't end the
// game.
void LadderPick::clickItem(int index) {
    Item& item = items_[index];
    if (isClicking_ || item.picked) return;
    isClicking_ = item.picked = true;
    // Must be read before the level goes up, since the current level is the position in the key
    // list.
    const std::optional<int> key = getKey(true);
    const double reveal = showResult(item, key.value_or(0), true, false).value_or(look_.revealTime);
    theme->playMusic(look_.clickSound);
    const bool steps = key && ladderKeyOf(*key) == LadderKey::Step;
    if (!steps) gameOver_ = true;
    // The level is raised only after the reveal, hence the + 1: a step from level 2 plays the
    // sound numbered 3.
    const std::string stepSound =
        look_.stepSoundByLevel ? look_.stepSound + std::to_string(currentLevel_ + 1) : look_.stepSound;
    layer_->after(reveal, [this, steps, stepSound] { theme->playMusic(steps ? stepSound : look_.endSound); });
    clicked_.push(index);
    // Saved before the animation has run, so a game left in the middle of the reveal resumes with
    // this pick counted.
    save();
    layer_->after(reveal, [this, steps] {
        if (!steps) return collectEnd();
        // setLevel() may set gameOver_ here, which is why the flag is checked right after it and
        // not before.
        setLevel(++currentLevel_);
        if (gameOver_) return;
        if (look_.tapsAfterStep > 0)
            layer_->after(look_.tapsAfterStep, [this] { isClicking_ = false; });
        else
            isClicking_ = false;
    });
}

// Picked keys are looked up by level: the third pick, made on level 3, takes the third entry of
// `items`. Keys for the closed items are handed out in sequence through showCnt_, which moves on
// with each call, so calling this only to look would use up a key.
std::optional<int> LadderPick::getKey(bool picked) {
    const Value& list = picked ? data["items"] : data["left_items"];
    const int position = picked ? currentLevel_ : ++showCnt_;
    if (position < 1 || position > list.size()) return std::nullopt;
    return list[position].asInt();
}

// Returns the time until the game may go on, or nothing when there is no key or the item already
// has one; in that case the item is left untouched. This keeps an item from being opened twice.
// With `quiet` set the sign appears without the pick clip and particles, as used for restored
// picks.
std::optional<double> LadderPick::showResult(Item& item, std::optional<int> key, bool picked, bool quiet) {
    if (!key || item.key) return std::nullopt;
    // Stored at once, ahead of the delayed opening, so that showOtherItemResult() passes over this
    // item.
    item.key = key;
    const Ref<Node> node = item.node;
    const Ref<Node> closed = node->child(look_.closed);
    closed.as<Control>()->setTouchEnabled(false);
    if (picked && !quiet) {
        if (look_.hidesClosedAtPick)
            layer_->after(
                0, [closed] { closed->setVisible(false); }, closed);
        if (!look_.pickClip.empty())
            addSpineAnimation(node, {.path = art("spine/" + look_.pickClip + "/spine"),
                                     .position = closed->position() + look_.pickClipShift});
        for (const std::string& particles : look_.pickParticles)
            addThemeParticles(*theme, node, "particle/" + particles, {.position = closed->position()});
    }
    const bool steps = ladderKeyOf(*key) == LadderKey::Step;
    const std::string sign =
        steps ? (picked ? look_.stepSign : look_.stepSignGrey) : (picked ? look_.endSign : look_.endSignGrey);
    const auto open = [this, node, closed, sign] {
        // Takes the idle clip away together with the closed picture.
        closed->removeAllChildren();
        closed->setVisible(false);
        node->child(look_.spent)->setVisible(true);
        node->child(sign)->setVisible(true);
    };
    // The delay is shorter than the reveal time by default, 0.75 against 1.5 seconds, so the sign
    // is on view before the level changes.
    layer_->after(picked ? look_.openAfter : look_.othersOpenAfter.value_or(look_.openAfter), open);
    return look_.revealTime;
}

// Gives each unopened item the next key of `left_items`. When that list runs out, the remaining
// items stay closed.
void LadderPick::showOtherItemResult() {
    for (Item& item : items_) {
        if (item.key) continue;
        const std::optional<int> key = getKey(false);
        if (!key) continue;
        item.node->setOpacity(0);
        item.node->run(act::fadeIn(look_.otherFade));
        showResult(item, key, false, false);
    }
}

// Swaps the label for the winner clip, so each call needs a later calmLabel() at the same level to
// bring the label back.
void LadderPick::celebrate(int level, bool sound) {
    const Ref<Node> label = levelLabel(level);
    label->run(act::fadeOut(kLabelOut));
    // The previous clip was only faded out and is still attached, so it is removed before its
    // successor takes its place.
    if (winnerClip_) winnerClip_->removeFromParent();
    winnerClip_ = addSpineAnimation(label->parent(), {.path = art("spine/" + look_.winnerClip + "/spine"),
                                                      .position = label->position() + look_.winnerShift,
                                                      .z = kCelebrationZ,
                                                      .keep = true});
    if (look_.winnerScale) winnerClip_->setScale(*look_.winnerScale);
    if (sound) theme->playMusic(look_.winnerSound);
}

void LadderPick::calmLabel(int level) {
    levelLabel(level)->run(act::fadeIn(kLabelIn));
    if (winnerClip_) winnerClip_->run(act::fadeOut(kWinnerOut));
}

void LadderPick::collectEnd() {
    // The end times are counted from the tap, but this runs once the reveal is over, so that time
    // is taken off. With a reveal of 1.5 seconds, the celebration at 4.5 comes 3 seconds from
    // here. A longer reveal must stay below the first of these times.
    const double since = look_.revealTime;
    if (look_.twoWinners && !look_.endEncore) return topFinale(since);
    layer_->after(kEndReveal - since, [this] { showOtherItemResult(); });
    layer_->after(kEndWinner - since, [this] {
        celebrate(currentLevel_, true);
        const Ref<Node> label = levelLabel(currentLevel_);
        const Ref<Clip> top = addSpineAnimation(label->parent(), {.path = art("spine/" + look_.topClip + "/spine"),
                                                                  .position = label->position() + look_.winnerShift,
                                                                  .z = kCelebrationZ,
                                                                  .keep = true,
                                                                  .loop = true});
        const Vec2 scale = look_.levels[currentLevel_].markerScale;
        top->setScale(scale.x, scale.y);
    });
    layer_->after(kEndCalm - since, [this] { calmLabel(currentLevel_); });
    if (!look_.endEncore) {
        layer_->after(kEndExit - since, [this] { exitStage(); });
        return;
    }
    layer_->after(kEncoreWinner - since, [this] { celebrate(currentLevel_, true); });
    layer_->after(kEncoreCalm - since, [this] { calmLabel(currentLevel_); });
    layer_->after(kEncoreExit - since, [this] { exitStage(); });
}

// Serves both a climb to the top, with `since` at 0, and an end sign with `twoWinners`, which
// passes the reveal time. Without `twoWinners` the winner sound plays once, after the music is
// stopped; with it, both celebrations sound and the music stops only for a climb with
// `topStopsMusic`.
void LadderPick::topFinale(double since) {
    const int top = currentLevel_;
    const bool eachSounds = look_.twoWinners;
    layer_->after(kTopReveal - since, [this] { showOtherItemResult(); });
    const bool climbed = since == 0;
    layer_->after(kTopWinner - since, [this, top, eachSounds, climbed] {
        if (eachSounds && climbed && look_.topStopsMusic) quor::stopBackgroundMusic();
        celebrate(top, eachSounds);
        if (eachSounds) return;
        quor::stopBackgroundMusic();
        theme->playMusic(look_.winnerSound);
    });
    layer_->after(kTopCalm - since, [this, top] { calmLabel(top); });
    layer_->after(kTopWinnerAgain - since, [this, top, eachSounds] { celebrate(top, eachSounds); });
    layer_->after(kTopCalmAgain - since, [this, top] { calmLabel(top); });
    layer_->after(kTopExit - since, [this] { exitStage(); });
}

// Runs once even if several timers lead here, as a second pass would open the collect dialog
// again.
void LadderPick::exitStage() {
    if (std::exchange(exited_, true)) return;
    layer_->after(kExitDelay, [this] {
        // The game's layer takes every tap while it exists, so it goes once the board has faded.
        board()->run(act::sequence(act::fadeOut(kExitFade), act::hide(), act::removeSelf()));
        // When the dialog is part of the game's own layout, the layer has to stay, and collect()
        // removes it at the end.
        if (collectNode != layer_) layer_->after(kExitFade, [this] { layer_->removeFromParent(); });
        theme->stopMusic(look_.music);
        enterCollect();
    });
}

void LadderPick::enterCollect() {
    const LadderPickCollect& dialog = look_.collect;
    const Coins won = points_;
    // A win exactly at the limit is still written in full; only a larger one is shortened.
    collectNode->setText(collectRoot + "/" + dialog.label,
                         "$" + FONTS::format(won, won > look_.winFullUpTo ? NumberStyle::Short : NumberStyle::Full));
    collectNode->runTimeLine(dialog.fromFrame, dialog.toFrame);
    collectNode->node->setVisible(true);
    collectNode->setShown(collectRoot, true);
    if (dialog.stopsMusic) quor::stopBackgroundMusic();
    theme->playMusic(look_.dialogSound);
    if (dialog.particleOnLabelAfter && !dialog.particle.empty())
        collectNode->after(*dialog.particleOnLabelAfter, [this] {
            const Ref<Node> label = collectNode->control(collectRoot + "/" + look_.collect.label);
            addThemeParticles(*theme, label, look_.collect.particle, {.position = label->size().center()});
        });
    const auto button = collectNode->control<Control>(collectRoot + "/" + dialog.button);
    button->setTouchEnabled(false);
    collectNode->after(dialog.armedAfter, [this, button] {
        const LadderPickCollect& shown = look_.collect;
        const bool top = data["items"].size() > look_.topCollectAfter;
        if (top && !shown.topClip.empty())
            addThemeClip(*theme, collectNode, shown.topClip,
                         {.position = shown.topClipAt, .z = kCelebrationZ, .animation = shown.topClipAnimation});
        // Particles set to start on the label have their own timer above, so they are left out
        // here and don't appear twice.
        if (!top && !shown.particle.empty() && !shown.particleOnLabelAfter)
            addThemeParticles(*theme, collectNode, shown.particle, {.position = shown.particleAt, .z = kCelebrationZ});
        if (look_.collect.highlight)
            addSpineAnimation(collectNode->node, {.path = art("spine/common_tanbanjiesuan/spine"),
                                                  .position = kCollectGlow,
                                                  .z = kCelebrationZ,
                                                  .keep = true,
                                                  .loop = true});
        button->setTouchEnabled(true);
        button->onClick(collectNode->call([this] { collect(); }));
    });
}

void LadderPick::collect() {
    // Guards the payment: coins are sent and finish() is reached once, however often the button
    // reports a click.
    if (std::exchange(collected_, true)) return;
    const Ref<Node> button = collectNode->control(collectRoot + "/" + look_.collect.button);
    button.as<Control>()->setTouchEnabled(false);
    // The returned time sets when the dialog may fade, so it stays up until the coins have landed.
    // After a flight of 2 seconds the fade starts at about 2.17 and the dialog is removed at about
    // 2.57.
    const double flight = ctl->collectFinalCoins(quor::scene(), button->worldPosition() + kCollectFrom_, points_);
    if (look_.onCollect && !look_.collectsAfterFade) look_.onCollect();
    collectNode->after(flight + kCollectFadeAfter, [this] {
        // When the dialog shares the game's layout only its own part is faded; the whole layout is
        // then removed below.
        const Ref<Node> dialog = collectNode == layer_ ? collectNode->control(collectRoot) : collectNode->node;
        dialog->run(act::fadeOut(kCollectFade));
        collectNode->after(kCollectFade, [this] {
            const Coins won = points_;
            theme->stopMusic(look_.music);
            theme->playMusic(theme->inFreeSpins() ? "s0" : "s4");
            if (const Ref<Header> header = HeaderControl::getInstance().header; header && look_.collect.raisesHeader)
                header->setZOrder(0);
            if (look_.onCollect && look_.collectsAfterFade) look_.onCollect();
            collectNode->removeFromParent();
            // Comes last, once the music, the header and the dialog have been dealt with and
            // `onCollect` has run.
            finish(won);
        });
    });
}

}
