/*
 * Runs a pick board where turned tiles give marks to prizes, and the first prize with three marks
 * wins. A tap takes its next picture from the game data, shows the tile and counts its mark. The
 * win is settled at once inside `addCnt`, so `onTouchItem` can check `isGameOver` right after and
 * turn over the remaining tiles while the animations still run. `overGame` then hands the outcome
 * to the callback and removes the board.
 */
#include "Themes_free/features/MatchBoard.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "Themes_free/features/ThemeArt.h"
#include "Utils/Effects.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/widgets/Control.h"

#include <fmt/core.h>

namespace casino {

namespace {

constexpr int kBoardZ = 150;
constexpr double kOpenFrom = 0.1, kOpenTime = 0.5;
constexpr double kPressedScale = 0.9;
constexpr double kTurnTime = 0.3, kGrowTime = 0.4, kFadeInTime = 0.3;
/// From a turn to the next tap, and to the dimming of what the end shows.
constexpr double kRevealTime = 0.5;
constexpr int kEndOpacity = 100;
constexpr double kMarkDelay = 0.6, kMarkGrowTime = 0.5, kMarkEffectAfter = 0.5;
constexpr double kFlightTime = 0.5, kFlightHeight = 170, kFlightFade = 0.1;
constexpr Vec2 kFlightOffset{2, 3};
constexpr double kMarkSpacing = 50;
constexpr double kEndFirstDelay = 0.8, kEndStep = 0.1, kEndToClose = 2.4;
constexpr double kBlinkAfter = 1;
constexpr double kCloseTime = 0.3;
// The four parts add up to 1, so a blink lasts as many seconds as its time factor: 1.2 for the
// opening blinks.
constexpr double kBlinkWait = 0.3, kBlinkFadeIn = 0.2, kBlinkHold = 0.3, kBlinkFadeOut = 0.2;
constexpr int kOpenBlinks = 2;
constexpr double kOpenBlinkTime = 1.2;
constexpr double kMarkBlinkScale = 0.45, kMarkBlinkTime = 0.8;
constexpr int kResultBlinks = 5;
constexpr int kBlinkZ = 5;
constexpr std::string_view kPlate = "zuanshidi-2x", kBack = "zuanshi-2x";

std::string pictureOf(const std::string& key) {
    return (key == "w" ? "wild" : key) + "-2x";
}

}

// The order follows the layout: `initResultNode` gives entry 1, key "20", to the node `ret_1`.
const List<MatchPrize>& MatchBoard::prizes() {
    static const List<MatchPrize> table{{"20", 3}, {"15", 2}, {"11", 2}, {"10", 2}, {"7", 2}, {"5", 2}};
    return table;
}

// Lists count from 1, so code 0 reads entry 1, "w", and code 6 reads entry 7, "20". A code outside
// 0 to 6 falls back to the wild.
std::string MatchBoard::keyOf(int code) {
    static const List<std::string> keys{"w", "5", "7", "10", "11", "15", "20"};
    return keys.valueOr(code + 1, "w");
}

MatchBoard::MatchBoard(Theme& theme, const MatchBoardLook& look, Value game, Callback<void(MatchOutcome)> done)
    : LayoutNode(theme.getPic(look.layout)), theme_(theme), look_(look), gameData(std::move(game)),
      endCallFunc(std::move(done)) {}

void MatchBoard::loadControls() {
    board_ = control("background-2x");
    root = board_;
    for (int index : range(1, kPrizes))
        initResultNode(index);
    for (int index : range(1, kTiles))
        initItemNode(index);
}

// Marks are hidden and kept in order, so that `marksShown[n]` is the n-th mark. The prize is filed
// under its key, where `showItem` finds it with `at`; a picture key other than the wild must
// therefore also be a prize key.
void MatchBoard::initResultNode(int index) {
    Prize prize{.node = board_->child(fmt::format("ret_{}", index)), .rules = prizes()[index]};
    for (int mark : range(1, kMarksToWin)) {
        const Ref<Node> shown = prize.node->child(fmt::format("zs_{}", mark));
        shown->setVisible(false);
        prize.marksShown.push(shown);
    }
    results.emplace(prize.rules.changeKey, std::move(prize));
}

// Must run in index order, because `push` puts the tile where `items[index]` later looks for it.
void MatchBoard::initItemNode(int index) {
    const Ref<Node> node = board_->child(fmt::format("item_{}", index));
    for (const auto& child : node->children())
        child->setVisible(false);
    const Ref<Control> back = node->child<Control>(kBack);
    back->setVisible(true);
    items.push({.node = node, .back = back});
    // The resting scale is kept so that a press to 0.9 of it can be undone on release or cancel.
    const double scale = back->scale();
    back->onTouch(call([this, index, scale, &button = *back](TouchPhase phase) {
        switch (phase) {
        case TouchPhase::Began:
            if (!isGameOver) button.setScale(scale * kPressedScale);
            break;
        case TouchPhase::Ended:
            if (!look_.releaseSound.empty()) theme_->playMusic(look_.releaseSound);
            button.setScale(scale);
            if (!isGameOver) onTouchItem(index);
            break;
        case TouchPhase::Cancelled: button.setScale(scale); break;
        case TouchPhase::Moved: break;
        }
    }));
}

void MatchBoard::show() {
    if (!look_.openSound.empty()) theme_->playMusic(look_.openSound);
    if (look_.boardScale) node->setScale(*look_.boardScale);
    addToScene(kBoardZ);
    const double grown = board_->scale() * look_.grownScale;
    // Opens from a tenth of its final size: a board of scale 1 with a `grownScale` of 1.2 goes
    // from 0.12 to 1.2 in half a second.
    board_->setScale(grown * kOpenFrom);
    board_->run(act::scaleTo(kOpenTime, grown).ease(ease::backOut));
    showMask(0, look_.maskOpacity);
    theme_->playMusic(look_.music, false, true);
    if (look_.blink)
        for (Tile& tile : items)
            addblinkNode(*tile.back, 1, kOpenBlinkTime, kOpenBlinks);
}

// Which tile was tapped does not matter: it shows the next entry of `items`. Tiles left at the end
// read `left_items` through a counter of their own. Both counters rise before the read.
std::string MatchBoard::getKey(bool tapped) {
    const Value list = tapped ? gameData["items"] : gameData["left_items"];
    const int at = tapped ? ++clickTimes : ++showCnt;
    return keyOf(list[at].asInt());
}

void MatchBoard::onTouchItem(int index) {
    Tile& tile = items[index];
    // `isTouched` blocks a second tap until `showItem` frees it half a second later, and `isOpen`
    // keeps a tile from being turned twice.
    if (isTouched || tile.isOpen) return;
    isTouched = tile.isOpen = true;
    const std::string key = getKey(true);
    if (key == "w") isHaveWild = true;
    if (!look_.tapSound.empty()) theme_->playMusic(look_.tapSound);
    showItem(tile, key, 0, true);
    if (!isGameOver) return;
    showItem_all();
    showResult();
}

void MatchBoard::showItem(Tile& tile, const std::string& key, double delay, bool tapped) {
    tile.back->setScale(look_.turnFromScale);
    tile.back->run(act::sequence(act::delay(delay), act::scaleTo(kTurnTime, 0), act::fadeOut(kTurnTime)));
    List<Ref<Node>> faces{tile.node->child(pictureOf(key))};
    if (key != "w") faces.push(tile.node->child(kPlate));
    for (const Ref<Node>& face : faces) {
        // The target scale is read before the face is set to 0 below, else the layout's scale
        // would be lost.
        const double scale = look_.faceScale.value_or(face->scale());
        face->setVisible(true);
        face->setOpacity(0);
        face->setScale(0);
        face->run(act::sequence(act::delay(delay), act::spawn(act::scaleTo(kGrowTime, scale).ease(ease::backOut),
                                                              act::fadeIn(kFadeInTime))));
        // Tiles turned at the end dim to opacity 100 half a second after they start to turn, once
        // their 0.3 second fade-in is done.
        if (!tapped) face->run(act::sequence(act::delay(delay + kRevealTime), act::fadeTo(kFadeInTime, kEndOpacity)));
    }
    if (!tapped) return;
    after(delay + kRevealTime, [this] { isTouched = false; });
    if (look_.tapFrames)
        playFrames(*tile.node, *look_.tapFrames);
    else
        addSpineAnimation(tile.node, {.path = theme_->getPic(look_.tapClip)});
    if (key != "w") return countFor(results.at(key), tile);
    // A wild marks every prize, so it can bring several to three at once; the first one counted
    // takes the win, as `addCnt` tests `isGameOver`.
    for (auto& [name, prize] : results)
        countFor(prize, tile);
}

void MatchBoard::countFor(Prize& prize, const Tile& tile) {
    if (!look_.markSound.empty()) theme_->playMusic(look_.markSound);
    // Counted first, because the target below uses the new number: marks 1, 2 and 3 land at -50, 0
    // and 50 from the prize's position, before the small offset. The flight takes 0.5 seconds and
    // the mark starts to grow at 0.6.
    addCnt(prize, kMarkDelay);
    const Vec2 from = pointIn(*board_, *tile.node->parent(), tile.node->position());
    const Vec2 to = pointIn(*board_, *prize.node->parent(), prize.node->position()) +
                    Vec2{kMarkSpacing * (prize.marks - 2), 0} + kFlightOffset;
    const Ref<Particles> flight = addThemeParticles(*theme_, board_, look_.particle, {.position = from, .z = 10});
    // The emitter is faded and stopped, then stays for `particleLinger` so that particles already
    // out can die away.
    flight->run(act::sequence(act::jumpTo(kFlightTime, to, kFlightHeight), act::fadeOut(kFlightFade),
                              flight->call([flight] { flight->stop(); }), act::delay(look_.particleLinger),
                              act::removeSelf()));
}

void MatchBoard::addCnt(Prize& prize, double delay) {
    const int marks = ++prize.marks;
    // A prize has three mark nodes; a further count is kept but draws nothing.
    if (marks > kMarksToWin) return;
    const Ref<Node> mark = prize.marksShown[marks];
    const double scale = look_.markScale;
    mark->setVisible(true);
    mark->setScale(0);
    // The winner is fixed now, ahead of its animations. Prizes still short of three lose their
    // running and delayed effects, and the tiles stop taking touches.
    if (marks == kMarksToWin && !isGameOver) {
        isGameOver = true;
        overResultNode = prize.rules.changeKey;
        for (auto& [name, other] : results)
            if (other.marks < kMarksToWin) stopMarkEffects(other);
        for (Tile& tile : items)
            tile.back.as<Control>()->setTouchEnabled(false);
    }
    // The growth runs on the mark itself, so `stopMarkEffects`, which stops the prize node's
    // actions, lets it finish.
    mark->run(act::sequence(act::delay(delay), act::scaleTo(kMarkGrowTime, scale).ease(ease::backOut)));
    // Delayed effects run on the prize's node, so that a winner elsewhere can stop them all.
    prize.node->run(act::sequence(act::delay(delay + kMarkEffectAfter), call([this, &prize, marks, mark] {
                                      if (marks < kMarksToWin) {
                                          playEffect(*mark, look_.markFrames, look_.markClip);
                                          return;
                                      }
                                      if (!look_.winSound.empty()) theme_->playMusic(look_.winSound);
                                      // The frames play on the third mark, the clip on the second.
                                      if (look_.winFrames)
                                          playFrames(*mark, *look_.winFrames);
                                      else
                                          playOnMark(*prize.marksShown[2], look_.winClip, false);
                                  })));
    // Two marks start the near-win loop at 0.6 + 1.0 = 1.6 seconds, after the second mark's own
    // effect has begun at 1.1.
    if (marks == 2)
        prize.node->run(act::sequence(act::delay(delay + 2 * kMarkEffectAfter), call([this] { loopNearWins(); })));
}

// Restarts the loops of all prizes with two marks, so that they run in step. Old effects are
// removed first, or they would pile up on the marks.
void MatchBoard::loopNearWins() {
    for (auto& [name, prize] : results) {
        if (prize.marks != 2) continue;
        for (int mark : range(1, 2)) {
            prize.marksShown[mark]->removeAllChildren();
            if (look_.blink)
                addblinkNode(*prize.marksShown[mark], kMarkBlinkScale, kMarkBlinkTime, -1);
            else
                playOnMark(*prize.marksShown[mark], look_.nearClip, true);
        }
    }
}

void MatchBoard::stopMarkEffects(Prize& prize) {
    prize.node->stopAllActions();
    for (const Ref<Node>& mark : prize.marksShown)
        mark->removeAllChildren();
}

// The inverse scale cancels the mark's own: a mark scale of 0.5 gives the clip 2.
Ref<Node> MatchBoard::playOnMark(Node& mark, const std::string& clip, bool loop) {
    // The mark is drawn small; its effects keep their own size.
    return addSpineAnimation(mark, {.path = theme_->getPic(clip),
                                    .position = Vec2{mark.size().width / 2, mark.size().height / 2},
                                    .scale = 1 / look_.markScale,
                                    .keep = loop,
                                    .loop = loop});
}

void MatchBoard::showItem_all() {
    int turned = 0;
    for (Tile& tile : items) {
        if (tile.isOpen) continue;
        tile.isOpen = true;
        // Unturned tiles follow each other 0.1 seconds apart from 0.8. With ten of them the last
        // starts at 1.7, and the board closes at 0.8 + 1.0 + 2.4 = 4.2.
        showItem(tile, getKey(false), kEndFirstDelay + kEndStep * turned++, false);
    }
    after(kEndFirstDelay + kEndStep * turned + kEndToClose, [this] { overGame(); });
}

void MatchBoard::showResult() {
    after(kBlinkAfter, [this] {
        Prize& prize = results.at(overResultNode);
        prize.node->stopAllActions();
        for (const Ref<Node>& mark : prize.marksShown) {
            mark->removeAllChildren();
            if (look_.blink)
                addblinkNode(*mark, kMarkBlinkScale, kMarkBlinkTime, kResultBlinks);
            else
                playOnMark(*mark, look_.markClip, false);
        }
    });
}

void MatchBoard::overGame() {
    // The outcome is copied into the delayed call, which hands it over once the board has shrunk
    // and before the board removes itself.
    const MatchOutcome outcome{.foundWild = isHaveWild, .prize = results.at(overResultNode).rules};
    board_->run(act::sequence(act::scaleTo(kCloseTime, 0), call([this, outcome] {
                                  if (endCallFunc) endCallFunc.take()(outcome);
                              }),
                              act::delay(look_.removeAfter), call([this] { removeFromParent(); })));
}

void MatchBoard::playEffect(Node& on, const std::optional<MatchFrames>& frames, const std::string& clip) {
    if (frames)
        playFrames(on, *frames);
    else
        playOnMark(on, clip, false);
}

void MatchBoard::playFrames(Node& on, const MatchFrames& frames) {
    const Vec2 centre{on.size().width / 2, on.size().height / 2};
    const Ref<Sprite> sprite = addFrameAnimation(on, {.pattern = theme_->getPic(frames.pattern),
                                                      .count = frames.count,
                                                      .fps = frames.fps,
                                                      .position = centre + frames.at,
                                                      .blend = Blend::Additive})
                                   .node;
    sprite->setScale(frames.scale);
}

bool MatchBoard::isThirdMark(const Node& node) const {
    for (const auto& [name, prize] : results)
        if (&*prize.marksShown[kMarksToWin] == &node) return true;
    return false;
}

// Needs `look_.blink` to be set, which the callers test first. A negative count blinks for ever; a
// positive one removes the sprite at the end.
void MatchBoard::addblinkNode(Node& node, double scale, double timeFactor, int count) {
    const double t = timeFactor;
    const Ref<Sprite> blink = node.add<Sprite>(
        {.position = Vec2{node.size().width / 2, node.size().height / 2}, .scale = scale, .z = kBlinkZ},
        theme_->getPic(look_.blink->blinkPath));
    blink->setBlend(Blend::Additive);
    blink->setOpacity(0);
    // If the look has them, sparks come with the five closing blinks of a winner's third mark, not
    // with the two opening blinks or the endless near-win loop, whose count is -1.
    const bool sparks = count > 2 && look_.blink->thirdMark && isThirdMark(node);
    const Action once = act::sequence(call([this, &node, sparks] {
                                          if (sparks) playFrames(node, *look_.blink->thirdMark);
                                      }),
                                      act::delay(kBlinkWait * t), act::fadeIn(kBlinkFadeIn * t),
                                      act::delay(kBlinkHold * t), act::fadeOut(kBlinkFadeOut * t));
    if (count < 0) {
        blink->run(act::forever(once));
        return;
    }
    blink->run(act::sequence(act::repeat(once, count), act::removeSelf()));
}

}
