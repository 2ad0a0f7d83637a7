/*
 * Runs a pick game as a chain of delayed steps on one layout: start stage, board, up to four
 * picks, collect stage, payout. The record in `data` decides the values, and currentLevel_ selects
 * which of them are in play, so it may advance only after a level's reveals are done. A tap
 * updates and saves the record before its animations play, which lets a game resume from the
 * record alone. isClicking_ and gameOver_ gate the taps, while the exchanged flags let each stage
 * be left once.
 */
#include "Themes_free/features/LevelPick.h"

#include "Model/Amounts.h"
#include "Model/Numbers.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "Themes_free/features/CashTable.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Effects.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/widgets/Control.h"

#include <algorithm>

namespace casino {

namespace {

constexpr int kGameZ = 3;
constexpr int kCollectAllKey = -1;
constexpr double kPressedScale = 0.9;
constexpr double kRecoveryFade = 0.2, kOtherFade = 0.3, kValueFade = 0.35;
constexpr double kStartLeaves = 0.2, kBoardLeaves = 0.2, kBoardFade = 0.2, kDoneAfterCollect = 1.0 / 6;
constexpr Color kDimmed{100, 100, 150}, kWhite{255, 255, 255};
constexpr Vec2 kCoinsFrom{-150, 0};

// The flight of a picked collect-all to its display.
constexpr double kFlightScale = 0.6, kLandedScale = 0.3, kFlightStart = 0.5, kFlightTime = 0.5, kFlightFade = 0.2;
constexpr int kFlightZ = 50;
// Seconds that a picked collect-all adds to the wait for the next step when the look has
// waitsForEffect.
constexpr double kPickedCollectEffect = 1;

// Children that every item node must have. They are hidden as a set first, and then the face or
// value in use is shown.
const char* const kItemParts[] = {"lv1", "lv2", "lv3", "lv4", "chili", "cactus", "label"};

}

LevelValue levelValueOf(int value) {
    if (value == kCollectAllKey) return LevelValue::CollectAll;
    // Any other value that is not positive, such as 0 or -2, counts as an end.
    return value > 0 ? LevelValue::Points : LevelValue::End;
}

Coins levelPickPoints(int value, const Value& others) {
    switch (levelValueOf(value)) {
    case LevelValue::Points: return value;
    case LevelValue::End: return 0;
    case LevelValue::CollectAll: break;
    }
    // Lists are read from 1. Codes below zero count as nothing, so others of 5, -1, 0, 3, 2 and 4
    // give 14, and the running sum is capped at the largest amount after every step.
    Coins sum = 0;
    for (int index = 1; index <= others.size(); ++index)
        sum = std::min(sum + std::max<Coins>(others[index].asInt64(), 0), Value::kLargestAmount);
    return sum;
}

void scaleLevelPoints(Value& record, int times) {
    // A list of clicked items marks a record that has been through init, so scaling it again would
    // multiply its points twice.
    if (times == 1 || record["clicked_items"].isList()) return;
    const auto scaled = [times](const Value& values) {
        Value list = Value::list();
        for (int index = 1; index <= values.size(); ++index) {
            const Coins value = values[index].asInt64();
            // Zero and negative entries are codes, not points, and must stay as they are: with
            // times 10, the values 5, -1, 0 become 50, -1, 0.
            list.push(value > 0 ? timesCoins(value, times) : value);
        }
        return list;
    };
    record.set("items", scaled(record["items"]));
    Value levels = Value::list();
    for (int level = 1; level <= record["left_items"].size(); ++level)
        levels.push(scaled(record["left_items"][level]));
    record.set("left_items", levels);
}

std::string levelPickFormula(LevelFormula form, Coins bet, Coins points, const std::string& winText) {
    const std::string times = FONTS::formatFull(bet) + " X " + std::to_string(points);
    return form == LevelFormula::BetTimesPoints ? times + " = " + winText : winText + " = " + times;
}

LevelPick::LevelPick(const BonusGameContext& context, LevelPickLook look)
    : BonusGame(context), look_(std::move(look)) {}

std::string LevelPick::art(std::string_view name) const {
    return theme->getPic(name);
}

Ref<Node> LevelPick::stage(std::string_view name) const {
    return layer_->control(fmt::format("root/{}", name));
}

Ref<Node> LevelPick::face(const Item& item, int level) const {
    // The clamp keeps the child name within lv1 to lv4 whatever level is passed.
    return item.node->child(fmt::format("lv{}", std::clamp(level, 1, kLevels)));
}

// The display of the first level is the lowest, numbered last.
Ref<Node> LevelPick::display(int level) const {
    // Level 1 is display4 and level 4 is display1.
    return board()->child(fmt::format("display{}", kLevels + 1 - level));
}

Value LevelPick::levelOthers() const {
    // Follows currentLevel_, so it has to be read before the game moves on to the next level.
    return data["left_items"][currentLevel_];
}

Coins LevelPick::bet() const {
    return replyCoins(data["bet"], "a level pick's bet").value_or(0);
}

Coins LevelPick::win() const {
    // Multiplied as doubles, so that large points and a large bet do not overflow an integer
    // product before the rounding.
    return roundCoins(static_cast<double>(points_) * static_cast<double>(bet()));
}

// The order matters: scaling must come before clicked_items is added, since that list stops it,
// and the save then stores the scaled values together with the mark. The level follows from the
// picks made: two picks resume at level 3, and four stay at level 4.
void LevelPick::init() {
    scaleLevelPoints(data, look_.pointsTimes);
    if (!data["clicked_items"].isList()) data.set("clicked_items", Value::list());
    if (!data.has("bonusPoints")) data.set("bonusPoints", 0);
    currentLevel_ = std::min(picks() + 1, kLevels);
    points_ = replyCoins(data["bonusPoints"], "a level pick's points").value_or(0);
    saveBonus();
    initLayout();
}

void LevelPick::saveBonus() {
    // The record is over once every value in `items` has been picked: with three items the third
    // pick ends it. An empty list ends it at once.
    if (picks() >= data["items"].size()) data.set("end_game", true);
    BonusGame::saveBonus();
}

void LevelPick::initLayout() {
    Owned<LayoutNode> made = create<LayoutNode>(art(look_.layout));
    layer_ = made;
    layer_->node->setScale(LayoutNode::kLargeArtScale);
    quor::scene()->addChild(std::move(made), kGameZ);
    if (const Ref<Node> shadow = layer_->findControl("shadow")) quor::exShadow(shadow->parent());
    if (!look_.boardShadow.empty()) layer_->setShown(look_.boardShadow, false);
    initStartDialog();
    initGameDialog();
    initCollectDialog();
}

void LevelPick::initStartDialog() {
    stage("node_start")->setVisible(false);
    layer_->control<Control>("btn_start")->setTouchEnabled(false);
}

void LevelPick::initGameDialog() {
    // Must be hidden before setLevel runs below, which takes a hidden board to mean that the
    // layout is still being built.
    board()->setVisible(false);
    layer_->setText("muban/gameLabel", std::to_string(points_));
    if (look_.topPrize) layer_->setText("zi/jp_coins", look_.topPrize());
    showTopBoard(currentLevel_ == kLevels);
    if (!look_.figureClip.empty()) playFigure();
    for (int index = 1; index <= kItems; ++index) {
        const Ref<Node> node = board()->child(fmt::format("item{}", index));
        for (const char* part : kItemParts)
            node->child(part)->setVisible(false);
        items_.push({.node = node, .index = index});
    }
    if (look_.displays) restoreDisplays();
    // Comes last because it works on items_, which the loop above fills, and lights the current
    // level's display after restoreDisplays has put the lights out.
    setLevel(currentLevel_);
}

void LevelPick::restoreDisplays() {
    for (int level = 1; level <= kLevels; ++level)
        for (const char* part : {"chili", "light", "label"})
            display(level)->child(part)->setVisible(false);
    const Value clicked = data["clicked_items"];
    // Replays the saved picks onto the displays: clicked values 5 and -1 light display4 with the
    // label 5 and display3 with its chili. An end value leaves just the light.
    for (int level = 1; level <= std::min(clicked.size(), kLevels); ++level) {
        const Ref<Node> shown = display(level);
        shown->child("light")->setVisible(true);
        const int key = clicked[level].asInt();
        if (levelValueOf(key) == LevelValue::CollectAll) winChili(level);
        if (levelValueOf(key) == LevelValue::Points) setLabel(level, key);
    }
}

void LevelPick::showTopBoard(bool shown) {
    if (look_.topBoard.empty()) return;
    layer_->setShown(look_.topBoard, shown);
    // The looping clip is created once, at the first showing. Later calls change just the board's
    // visibility.
    if (!shown || look_.topBoardClip.empty() || topBoardLight_) return;
    const Ref<Node> board = layer_->control(look_.topBoard);
    topBoardLight_ = addSpineAnimation(
        board,
        {.path = art(look_.topBoardClip), .position = board->size().center(), .z = -1, .keep = true, .loop = true});
}

// A figure played again replaces the one that stayed on its last frame.
void LevelPick::playFigure() {
    const Ref<Node> holder = layer_->control("ren");
    const bool loops = look_.figureEvery <= 0;
    if (figure_) figure_->removeFromParent();
    figure_ = addSpineAnimation(holder, {.path = art(look_.figureClip), .keep = true, .loop = loops});
    // A figure that does not loop schedules its own next run, so calling playFigure from elsewhere
    // as well would start a second chain of timers.
    if (!loops) layer_->after(look_.figureEvery, [this] { playFigure(); });
}

void LevelPick::initCollectDialog() {
    stage("node_collect")->setVisible(false);
    layer_->control<Control>("collect_btn")->setTouchEnabled(false);
}

void LevelPick::enterBonusGame() {
    quor::stopBackgroundMusic();
    enterStart();
}

void LevelPick::resumeBonusGame() {
    quor::stopBackgroundMusic();
    // Without a pick there is no progress to restore, so the game begins at the start stage again.
    if (picks() == 0) return enterStart();
    enterBoard(true);
}

void LevelPick::enterStart() {
    layer_->runTimeLine(look_.startIn.first, look_.startIn.last);
    stage("node_start")->setVisible(true);
    theme->playMusic(look_.startSound);
    // The button was disabled in initStartDialog and takes touches from here on, once the stage
    // has had startArmed seconds to come in.
    layer_->after(look_.startArmed, [this] {
        const auto button = layer_->control<Control>("btn_start");
        button->setTouchEnabled(true);
        button->onTouch(layer_->call([this](TouchPhase phase) {
            if (phase != TouchPhase::Ended) return;
            quor::playMusic("game2");
            exitStart();
        }));
    });
}

void LevelPick::exitStart() {
    // exchange returns the old flag, so the first call goes on and later ones stop here. A second
    // touch would otherwise bring the board twice.
    if (std::exchange(startLeft_, true)) return;
    layer_->control<Control>("btn_start")->setTouchEnabled(false);
    layer_->after(kStartLeaves, [this] {
        if (look_.startOut) layer_->runTimeLine(look_.startOut->first, look_.startOut->last);
        layer_->after(look_.boardAfterStart, [this] {
            stage("node_start")->setVisible(false);
            enterBoard(false);
        });
    });
}

void LevelPick::enterBoard(bool recovery) {
    showTopBoard(currentLevel_ == kLevels);
    if (!look_.boardShadow.empty()) {
        layer_->setShown(look_.boardShadow, true);
        layer_->setShown("shadow", false);
    }
    theme->playMusic(look_.music);
    // By default a fresh board takes taps after 11/6 seconds, and a resumed one, which skips the
    // entry animation, after 2/3.
    double armed = look_.boardArmed;
    if (recovery) {
        // Made transparent before the board is shown, so that the resumed layout fades in rather
        // than appearing at full strength first.
        layer_->node->setOpacity(0);
        board()->setVisible(true);
        layer_->node->run(act::fadeIn(kRecoveryFade));
        layer_->runTimeLine(look_.recoveryFrame);
        armed = look_.recoveryArmed;
    } else {
        layer_->runTimeLine(look_.boardIn.first, look_.boardIn.last);
        board()->setVisible(true);
        if (!look_.dropSound.empty()) layer_->after(look_.dropAfter, [this] { theme->playMusic(look_.dropSound); });
    }
    if (look_.onBoard) look_.onBoard();
    // Noted before the wait below, so that bindItem uses the faces of the level at which the board
    // came.
    boundLevel_ = currentLevel_;
    layer_->after(armed, [this] {
        for (int index = 1; index <= items_.size(); ++index)
            bindItem(index);
        // isClicking_ starts out true, which blocks clickItem until this point.
        if (!gameOver_) isClicking_ = false;
    });
}

// The item answers over the face that it showed as the board came, for the whole game.
void LevelPick::bindItem(int index) {
    const auto item = items_[index].node.as<Control>();
    const Ref<Node> bound = face(items_[index], boundLevel_);
    item->setTouchEnabled(true);
    item->onTouch(layer_->call([this, index, bound](TouchPhase phase) {
        // Moves are ignored, so a finger sliding on the item leaves the face pressed. Any other
        // phase after Began restores the scale, but just Ended makes a pick.
        if (phase == TouchPhase::Moved) return;
        if (phase == TouchPhase::Began) {
            if (!gameOver_) bound->setScale(kPressedScale);
            return;
        }
        bound->setScale(1);
        if (phase == TouchPhase::Ended && !gameOver_) clickItem(index);
    }));
}

void LevelPick::setLevel(int level) {
    // A hidden board means that initGameDialog is calling: the items take their faces, but the
    // clips, frames and sounds of a level change are left out.
    const bool building = !board()->isVisible();
    for (int index = 1; index <= items_.size(); ++index) {
        Item& item = items_[index];
        // With a stagger of 0.1 the first item changes at once and the seventh after 0.6 seconds.
        const double delay = look_.levelStagger * (index - 1);
        if (delay <= 0) {
            setItemLevel(item, level);
        } else {
            layer_->after(delay, [this, index, level] { setItemLevel(items_[index], level); });
        }
        if (!look_.levelClip.empty() && !building)
            layer_->after(delay, [this, index] {
                const Ref<Node> node = items_[index].node;
                addSpineAnimation(node->parent(), {.path = art(look_.levelClip), .position = node->position()});
            });
    }
    if (look_.displays) display(level)->child("light")->setVisible(true);
    if (level == kLevels) showTopBoard(true);
    if (building) return;
    // The last level's sound plays in addition to levelSound below, not in its place.
    if (level == kLevels && !look_.topLevelSound.empty()) theme->playMusic(look_.topLevelSound);
    if (look_.levelFrames)
        layer_->after(look_.levelFramesAfter,
                      [this] { layer_->runTimeLine(look_.levelFrames->first, look_.levelFrames->last); });
    if (!look_.levelSound.empty()) theme->playMusic(look_.levelSound);
}

void LevelPick::setItemLevel(Item& item, int level) {
    const Ref<Node> node = item.node;
    // Ends fades still running from the previous level's reveal, which would otherwise go on
    // changing the opacity set next.
    node->stopAllActions();
    node->setOpacity(0);
    node->setColor(kWhite);
    for (const char* part : kItemParts)
        node->child(part)->setVisible(false);
    const Ref<Node> shown = face(item, level);
    shown->setScale(1);
    // Frees the item for the new level: showResult does nothing for an item that still has a key.
    item.key.reset();
    if (level == 1 || look_.faceDelay <= 0) {
        shown->setVisible(true);
        node->run(act::fadeIn(look_.faceFade));
        return;
    }
    // The node stays transparent through the delay, and the face is switched on just before the
    // fade, so it does not pop in.
    node->run(act::sequence(act::delay(look_.faceDelay), layer_->call([shown] { shown->setVisible(true); }, shown),
                            act::fadeIn(look_.faceFade)));
}

// Handles one pick from tap to next step. The value comes from the record by level, so the tapped
// index decides where it is shown and not what it is. Points, the record and the save are settled
// within the call, and what follows is timed display.
void LevelPick::clickItem(int index) {
    if (isClicking_ || gameOver_) return;
    isClicking_ = true;
    if (!look_.tapSound.empty()) theme->playMusic(look_.tapSound);
    Item& item = items_[index];
    const std::optional<int> key = getKey(true);
    levelPick_ = key;
    // A level that the record leaves out ends the game without a value.
    const LevelValue kind = key ? levelValueOf(*key) : LevelValue::End;
    const double effect = showResult(item, key, true);
    // A collect-all adds the sum of the level's others: with 12 points so far and others of 5, 0,
    // 3, 0, 2 and 4, the total becomes 26. A missing key adds nothing.
    if (key) points_ = std::min(points_ + levelPickPoints(*key, levelOthers()), Value::kLargestAmount);
    const std::string& sound = kind == LevelValue::Points       ? look_.pointsSound
                               : kind == LevelValue::CollectAll ? look_.collectAllSound
                                                                : look_.endSound;
    // A level without a value ends the game silently, though its kind is End.
    if (key && !sound.empty()) layer_->after(look_.outcomeSoundAfter, [this, sound] { theme->playMusic(sound); });
    if (look_.displays && kind == LevelValue::Points) setLabel(currentLevel_, *key);
    layer_->setText("muban/gameLabel", std::to_string(points_));
    if (kind == LevelValue::End || currentLevel_ == kLevels) gameOver_ = true;

    // Stored before the timers below start, so a game broken off during the animations keeps this
    // pick. The clicked list must grow before saveBonus, which counts it to decide whether the
    // record has ended.
    data.set("bonusPoints", points_);
    if (key) {
        Value clicked = data["clicked_items"];
        clicked.push(*key);
        data.set("clicked_items", clicked);
    } else {
        // Set directly, because no value joins the clicked list here and the count in saveBonus
        // may not reach the end.
        data.set("end_game", true);
    }
    saveBonus();

    // othersAfter has to be shorter than the wait for the next level, because the reveal reads the
    // others by currentLevel_ and setLevel clears the items' keys.
    layer_->after(look_.othersAfter, [this] { showOtherItemResult(); });
    // With nextAfter at 2.8 and waitsForEffect set, a picked collect-all waits 3.8 seconds and
    // other picks 2.8.
    const double next = look_.nextAfter + (look_.waitsForEffect ? effect : 0);
    layer_->after(next, [this] {
        if (gameOver_) return exitBoard();
        setLevel(++currentLevel_);
        layer_->after(look_.tapsAfterLevel, [this] { isClicking_ = false; });
    });
}

std::optional<int> LevelPick::getKey(bool picked) {
    const Value list = picked ? data["items"] : levelOthers();
    // A pick reads the entry of the current level. For the others each call moves showCnt_ on by
    // one, so successive calls deal out the list in order.
    const int position = picked ? currentLevel_ : ++showCnt_;
    if (position < 1 || position > list.size() || !list[position].isNumber()) return std::nullopt;
    return list[position].asInt();
}

double LevelPick::showResult(Item& item, std::optional<int> key, bool picked) {
    // An item that already has a key keeps its value, so nothing is revealed twice within a level.
    if (!key || item.key) return 0;
    item.key = key;
    // Copied because showValue may run after a delay and must draw for the level of the pick.
    const int level = currentLevel_;
    const LevelValue kind = levelValueOf(*key);
    const Ref<Node> node = item.node;
    // An unpicked points item keeps the face it has and gets its number on top. The rest are
    // cleared first, so hidesFaceOnPick also affects unpicked ends and collect-alls.
    if (picked || kind != LevelValue::Points) {
        for (const char* part : kItemParts)
            node->child(part)->setVisible(false);
        if (!look_.hidesFaceOnPick) face(item, level)->setVisible(true);
    }
    double delay = 0;
    if (picked) {
        // Levels 3 and 4 fall back to pickClip when the look names no second clip.
        const std::string& clip = level <= 2 || look_.pickClipHigh.empty() ? look_.pickClip : look_.pickClipHigh;
        addSpineAnimation(node, {.path = art(clip), .position = face(item, level)->position(), .z = look_.pickClipZ});
        if (!look_.pickClipSound.empty()) theme->playMusic(look_.pickClipSound);
        delay = look_.valueAfter;
    }
    const int shown = *key;
    // Just a picked item waits, while its clip plays. The callback finds the item by index when it
    // runs instead of holding a reference.
    if (delay > 0)
        layer_->after(delay, [this, index = item.index, shown, picked, level] {
            showValue(items_[index], shown, picked, level);
        });
    else
        showValue(item, shown, picked, level);
    if (look_.waitsForEffect) return picked && kind == LevelValue::CollectAll ? kPickedCollectEffect : 0;
    return picked ? 1 : 0;
}

void LevelPick::showValue(Item& item, int key, bool picked, int level) {
    const Ref<Node> node = item.node;
    const bool top = level == kLevels;
    Ref<Node> shown;
    switch (levelValueOf(key)) {
    case LevelValue::Points:
        shown = node->child("label");
        shown.as<Label>()->setText(std::to_string(key));
        break;
    case LevelValue::End:
        shown = node->child("cactus");
        // After a collect-all pick on the last level, its end items take the top face as well.
        if (top && levelPick_ == kCollectAllKey && !look_.topCollectFace.empty())
            shown.as<Sprite>()->setPicture(art(look_.topCollectFace + ".png"));
        if (!look_.revealEndSound.empty()) theme->playMusic(look_.revealEndSound);
        break;
    case LevelValue::CollectAll: {
        shown = node->child("chili");
        // On the last level the picked collect-all uses collectFace, and one revealed among the
        // others uses topCollectFace. An empty name leaves the layout's picture.
        const std::string& picture = top && !picked ? look_.topCollectFace : look_.collectFace;
        if (!picture.empty()) shown.as<Sprite>()->setPicture(art(picture + ".png"));
        if (look_.collectHidesFace) face(item, level)->setVisible(false);
        const std::string& sound = top ? look_.revealTopCollectSound : look_.revealCollectSound;
        if (!sound.empty()) theme->playMusic(sound);
        if (picked && look_.displays) flyCollect(item, level);
        break;
    }
    }
    shown->setVisible(true);
    shown->setOpacity(0);
    shown->run(act::fadeIn(kValueFade));
}

void LevelPick::flyCollect(const Item& item, int level) {
    const Ref<Node> from = item.node->child("chili");
    const Ref<Node> to = display(level)->child("chili");
    const Ref<Sprite> flying = board()->add<Sprite>(
        {.position = pointIn(*board(), *item.node, from->position()), .scale = kFlightScale, .z = kFlightZ},
        art(look_.flyingCollect));
    // Both ends of the flight are converted into the board's space, because the item and the
    // display have different parents and the sprite is a child of the board.
    const Vec2 landing = pointIn(*board(), *to->parent(), to->position());
    flying->run(act::sequence(act::delay(kFlightStart),
                              act::spawn(act::moveTo(kFlightTime, landing), act::scaleTo(kFlightTime, kLandedScale)),
                              act::fadeOut(kFlightFade), act::removeSelf()));
    // Shows the display's own chili after 0.5 + 0.5 = 1 second, as the flying one lands and starts
    // its fade of 0.2 seconds.
    layer_->after(kFlightStart + kFlightTime, [this, level] { winChili(level); });
}

void LevelPick::winChili(int level) {
    display(level)->child("chili")->setVisible(true);
}

void LevelPick::setLabel(int level, int points) {
    const Ref<Label> label = display(level)->child<Label>("label");
    label->setText(std::to_string(points));
    label->setVisible(true);
}

void LevelPick::showOtherItemResult() {
    // Restarts the dealing in getKey, so that every level begins with the first of its other
    // values.
    showCnt_ = 0;
    for (Item& item : items_) {
        // Skips the picked item without using up a value: if item 3 was picked, items 1, 2 and 4
        // get the first, second and third of the others.
        if (item.key) continue;
        const std::optional<int> key = getKey(false);
        // The others' list has run out or holds no number here, so the item keeps its face
        // undimmed.
        if (!key) continue;
        item.node->setOpacity(0);
        // levelPick_ still holds this level's pick. After a collect-all, positive values can stay
        // white because their points were added, while ends and further collect-alls are dimmed.
        const bool collected = look_.collectedStayBright && levelPick_ == kCollectAllKey && *key > 0;
        item.node->setColor(collected ? kWhite : kDimmed);
        showResult(item, key, false);
        item.node->run(act::fadeIn(kOtherFade));
    }
}

void LevelPick::exitBoard() {
    // Lets the board be left once, so the collect stage cannot be entered twice.
    if (std::exchange(boardLeft_, true)) return;
    if (!look_.boardShadow.empty()) layer_->setShown("shadow", true);
    layer_->after(kBoardLeaves, [this] {
        board()->run(act::sequence(act::fadeOut(kBoardFade), act::hide()));
        // Waits out the board's fade before the music stops and the collect stage comes in.
        layer_->after(kBoardFade, [this] {
            theme->stopMusic(look_.music);
            enterCollect();
        });
    });
}

void LevelPick::enterCollect() {
    const Coins won = win();
    // One text serves both the label and the formula, so the two agree even when a large win is
    // written short.
    const std::string text = amountText(won, look_.winFullUpTo);
    layer_->setText("coinsLabel", "$" + text);
    layer_->setText("formula", levelPickFormula(look_.formula, bet(), points_, text));
    layer_->runTimeLine(look_.collectIn.first, look_.collectIn.last);
    if (!look_.boardShadow.empty()) layer_->setShown(look_.boardShadow, false);
    stage("node_collect")->setVisible(true);
    theme->playMusic(look_.collectSound);
    layer_->after(look_.collectArmed, [this] {
        const auto button = layer_->control<Control>("collect_btn");
        button->setTouchEnabled(true);
        button->onTouch(layer_->call([this](TouchPhase phase) {
            if (phase == TouchPhase::Ended) collect();
        }));
    });
}

void LevelPick::collect() {
    // Guards the payout: a second touch must not send the coins or call finish again.
    if (std::exchange(collected_, true)) return;
    const auto button = layer_->control<Control>("collect_btn");
    button->setTouchEnabled(false);
    const Coins won = win();
    const double flight = ctl->collectFinalCoins(quor::scene(), button->worldPosition() + kCoinsFrom, won);
    // The coins' flight time sets when the stage leaves. The win is captured by value, so finish
    // gets the same amount that the coins were sent for.
    layer_->after(flight, [this, won] {
        layer_->runTimeLine(look_.collectOut.first, look_.collectOut.last);
        layer_->after(kDoneAfterCollect, [this, won] {
            theme->playMusic(theme->inFreeSpins() ? "s0" : "s4");
            if (look_.onCollected) look_.onCollected();
            layer_->removeFromParent();
            finish(won);
        });
    });
}

}
