/*
 * Runs a board of covered tiles on which jackpots gather marks until the picks are used up, and
 * hands the won key on. openMatch builds the board, after an intro if there is one, and the board
 * then moves on timers from an optional start page to armed tiles, taps, leftover tiles and the
 * result. The record fixes the keys of the picks beforehand, so a tap chooses where a key shows
 * and not which. Tile numbers and List places count from 1, while the vectors of tiles and marks
 * are indexed from 0.
 */
#include "Controllers/Header/HeaderControl.h"
#include "Model/Numbers.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/JackpotPick.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Header/Header.h"
#include "UI/Slot/Footer.h"
#include "Utils/CoinFlight.h"
#include "Utils/Effects.h"
#include "Utils/Log.h"
#include "Utils/NumberText.h"
#include "Utils/Screens.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "core/Random.h"
#include "core/Runtime.h"
#include "engine/Actions.h"
#include "engine/Clipping.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/widgets/Control.h"

#include <algorithm>
#include <fmt/core.h>

namespace casino {

namespace {

constexpr int kBoardZ = 3;
/// Under a raised header, on its own layer.
constexpr int kUnderHeaderZ = 1, kRaisedHeaderZ = 2;

// Does nothing without a header. The board's endings call this with false when raisesHeader is
// set, or the header would keep its raised order after the board is gone.
void raiseHeader(bool raised) {
    if (const Ref<Header> header = HeaderControl::getInstance().header) header->setZOrder(raised ? kRaisedHeaderZ : 0);
}
constexpr int kMarkZ = 5;
constexpr double kSparkleTime = 2;

/// A damaged amount is shown and paid as nothing.
Coins matchAmount(const Value& field, std::string_view what) {
    return replyCoins(field, what).value_or(0);
}

}

namespace match_pick {

// Picks the tiles that start out open because their jackpot is closed, at most closedMost of them,
// and takes their entries out of the leftovers. A place in the list becomes a tile number by
// adding draw: with {a, x, b, x}, x closed, two allowed and a draw of 1, tiles 3 and 5 open and
// {a, b} remains.
Closing closeTiles(const JackpotPick::Match& match, List<std::string> left, int draw) {
    Closing closing;
    if (match.closed == JackpotPick::Match::Closed::Offset) {
        // Each find keeps its place in the list as it came, however many were taken out before it.
        List<std::string> kept;
        for (int place : left.indices()) {
            if (left[place] == match.closedKey && static_cast<int>(closing.tiles.size()) < match.closedMost)
                closing.tiles.push_back(place + draw);
            else
                kept.push(left[place]);
        }
        closing.left = std::move(kept);
        return closing;
    }
    int from = 1;
    for (int find = 0; find < match.closedMost; ++find) {
        std::optional<int> place;
        for (int index = from; index <= left.size() && !place; ++index)
            if (left[index] == match.closedKey) place = index;
        if (!place) break;
        closing.tiles.push_back(*place + draw);
        left.removeAt(*place);
        from = *place;
        // The removal has moved the later entries one place down, which the higher draw makes up
        // for in their tile numbers.
        ++draw;
    }
    closing.left = std::move(left);
    return closing;
}

// Unless the last pick decides, follows the picks in order, so that the first jackpot to reach its
// marks wins even if another fills up later: with 3 marks, the picks a, b, a, b, b, a give b. The
// result is empty without picks, or when no jackpot gets that far.
std::string winnerOf(const JackpotPick::Match& match, const List<std::string>& picks) {
    if (picks.empty()) return {};
    if (match.winner == JackpotPick::Match::Winner::LastPick) return picks.back();
    std::map<std::string, int> counts;
    for (const std::string& key : picks)
        if (++counts[key] == match.marks) return key;
    return {};
}

// Gives the keys for the tiles still covered after the last pick. Counted from the board, a
// jackpot has perJackpot tiles less those picked, and the closed one also less the tiles opened at
// the start: 3 of a kind with 2 picked leaves one. A count below zero adds nothing. The keys come
// out grouped, in the order of jackpots.
List<std::string> leftOver(const JackpotPick::Match& match, const List<std::string>& picks,
                           const List<std::string>& recordLeft, int closedTiles) {
    switch (match.left) {
    case JackpotPick::Match::Left::RecordList: return recordLeft;
    case JackpotPick::Match::Left::Closed: return {};
    case JackpotPick::Match::Left::CountedFromBoard: break;
    }
    List<std::string> left;
    for (const std::string& key : match.jackpots) {
        int count = match.perJackpot - static_cast<int>(std::ranges::count(picks, key));
        if (key == match.closedKey) count -= closedTiles;
        for (int index = 0; index < count; ++index)
            left.push(key);
    }
    return left;
}

}

// The board reports back here: decided runs while a framed board is still up, finished at the
// board's end, and then the theme goes on with handOn. The callbacks are looked up when they are
// due, so they may still be set after the board has been opened.
void JackpotPick::openMatch(Value record) {
    const Match& match = *rules_.match;
    // Asked before the intro, so the board opens with the answer from this moment.
    const bool closed = isClosed && isClosed();
    auto board = [this, &match, closed, record]() mutable {
        create<JackpotMatchBoard>(theme, match, std::move(record), closed, theme.call([this](const std::string& won) {
            if (finished) finished(won);
            theme.handOn();
        }),
                                  theme.call([this](const std::string& key) {
                                      if (marksFull) marksFull(key);
                                  }),
                                  theme.call([this] {
                                      if (resultShown) resultShown();
                                  }))
            ->showDeciding(theme.call([this](const std::string& won) {
                if (decided) decided(won);
            }));
    };
    // The record is moved into the board, so an intro must call back just once.
    if (intro) return intro(theme.call(std::move(board)));
    board();
}

JackpotMatchBoard::JackpotMatchBoard(Theme& owner, const JackpotPick::Match& match, Value record, bool closed,
                                     Callback<void(const std::string&)> done, Callback<void(const std::string&)> full,
                                     Callback<> resultShown)
    : LayoutNode(owner.getPic(match.layout)), theme(owner), match_(match), data(std::move(record)), closed_(closed),
      callback(std::move(done)), marksFull_(std::move(full)), resultShown_(std::move(resultShown)) {
    // The prize is held from the start and taken in collect, the one place where this board pays.
    // Without a collect page nothing is held.
    if (match_.collect) unpaid_.hold(matchAmount(data[match_.collect->amountKey], "the jackpot match's prize"));
}

void JackpotMatchBoard::loadControls() {
    // The lists are read before the layouts are set up, because initGameLayout needs both to open
    // a closed jackpot's tiles.
    for (const Value& key : data[match_.picksKey])
        picked_.push(key.asText());
    for (const Value& key : data[match_.leftKey])
        left_.push(key.asText());
    gameLayer = control(match_.tileLayer);
    if (match_.start) startLayer = control(match_.start->panel);
    if (match_.collect) resultLayer = control(match_.collect->panel);
    initGameLayout();
    initResultLayout();
}

int JackpotMatchBoard::placeOf(const std::string& key) const {
    const auto found = std::ranges::find(match_.jackpots, key);
    return found == match_.jackpots.end() ? 0 : static_cast<int>(found - match_.jackpots.begin()) + 1;
}

Ref<Node> JackpotMatchBoard::dimBackOf(const Tile& tile) const {
    return match_.dimBack.empty() ? Ref<Node>() : tile.node->child(match_.dimBack);
}

// Finds the node that shows a jackpot's face on a tile, by one of three schemes: a shared picture,
// a child named by key and face, or a child tagged by number. A layout may lack some faces, so the
// callers test the result for null.
Ref<Node> JackpotMatchBoard::faceOf(Tile& tile, const std::string& key, int face) const {
    if (match_.faces == JackpotPick::Match::Faces::Picture) {
        // One picture serves every jackpot and face; it takes the jackpot's picture as it shows.
        const Ref<Sprite> picture = tile.node->child<Sprite>(match_.faceChild);
        // The shared picture changes here, as a side effect, when the first lit or dim face is
        // asked for. Both lists need an entry for this, since their fronts are read.
        if (face == match_.litFaces.front() || face == match_.dimFaces.front())
            picture->setPicture(theme->getPic(fmt::format(fmt::runtime(match_.facePicture), key)));
        return picture;
    }
    if (match_.faces == JackpotPick::Match::Faces::ByKey) return tile.node->child(fmt::format("{}{}", key, face));
    // The second jackpot's face 1 has the tag 2 * 100 + 1 = 201, so faces must stay below 100 to
    // keep the tags apart.
    return tile.node->childByTag(placeOf(key) * 100 + face);
}

void JackpotMatchBoard::initGameLayout() {
    setShown("shadow", false);
    if (match_.collect) setShown(match_.collect->panel, false);
    if (match_.start) gameLayer->setVisible(false);
    for (int index : range(1, match_.tiles)) {
        Tile tile{.node = gameLayer->child(fmt::format(fmt::runtime(match_.tileName), index))};
        tile.cover = tile.node->child(match_.cover);
        for (const std::string& key : match_.jackpots) {
            for (int face : match_.litFaces)
                if (const Ref<Node> shown = faceOf(tile, key, face)) shown->setVisible(false);
            for (int face : match_.dimFaces)
                if (const Ref<Node> shown = faceOf(tile, key, face)) shown->setVisible(false);
        }
        if (const Ref<Node> back = dimBackOf(tile)) back->setVisible(false);
        if (tile.cover) tile.sweep = sweepCover(*tile.cover);
        nodes.push_back(std::move(tile));
    }
    if (match_.tilesLowered != 0) gameLayer->setY(gameLayer->position().y - match_.tilesLowered);

    const int picks = static_cast<int>(picked_.size());
    if (!closed_ || picks == 0) return;
    // The draw shifts the places past some of the picks: with 5 picks and 7 keys left, place 7
    // becomes a tile from 8 to 12, and tile 1 is not opened here.
    const match_pick::Closing closing = match_pick::closeTiles(match_, left_, rng().between(1, picks));
    left_ = closing.left;
    for (int tile : closing.tiles) {
        // A tile off the board is passed over and not counted, so that leftOver still deals its
        // key when it counts from the board.
        if (tile < 1 || tile > match_.tiles) continue;
        toOpen(tile, match_.closedKey, false);
        ++closedTiles_;
    }
}

// Gives the clip that holds the light, which toOpen later moves onto the lit face, or null where
// there is no sweep or no anchor.
Ref<Node> JackpotMatchBoard::sweepCover(Node& cover) {
    if (!match_.coverSweep) return {};
    const JackpotPick::Match::CoverSweep& look = *match_.coverSweep;
    const Ref<Node> anchor = gameLayer->findDescendant(look.anchor);
    if (!anchor) return {};
    // One point of the tile area for every cover, so that the lights of all tiles cross the board as one.
    const Vec2 start = cover.toLocal(anchor->parent()->toWorld(anchor->position() + look.offset));
    const Flash flash = quor::addFlash(cover, theme->getPic(look.mask), theme->getPic(look.light));
    for (const Ref<Sprite>& sweep : flash.sweeps) {
        sweep->stopAllActions();
        sweep->setPosition(start);
        // moveBy is relative, so each round has to be put back to the start, or the light would
        // drift farther off the tile.
        sweep->run(act::forever(act::moveBy(look.time, {look.distance, 0}), act::delay(look.wait), act::place(start)));
    }
    return flash.clip;
}

void JackpotMatchBoard::initResultLayout() {
    const Ref<Node> rows = match_.rowLayer.empty() ? gameLayer : control(match_.rowLayer);
    for (const std::string& key : match_.jackpots) {
        Row row{.node = rows->child(key)};
        if (match_.frames) {
            // Without this the grey of decide would tint the row's own node and not its children.
            row.node->setCascadeColor(true);
            for (const std::string& part : {match_.frames->flashChild, match_.frames->glowChild})
                if (const Ref<Node> effect = row.node->child(part)) effect->setVisible(false);
        }
        if (!match_.valuesKey.empty()) {
            const Coins amount = matchAmount(data[match_.valuesKey][key], "a jackpot match's value");
            row.node->child<Label>(match_.valueLabel)
                ->setText("$" +
                          FONTS::format(amount, key == match_.fullValueOf ? NumberStyle::Full : NumberStyle::Short));
        }
        for (int mark : range(1, match_.marks)) {
            const Ref<Node> node = row.node->child(fmt::format(fmt::runtime(match_.markName), mark));
            if (node) node->setOpacity(0);
            // A missing mark is stored as null too, so that the n-th mark stays at index n - 1 for
            // addCnt.
            row.marks.push_back(node);
        }
        rNodes[key] = std::move(row);
    }
}

// Puts the board on the stage and takes one of three ways in: the start page, a plain board that
// arms its tiles after armAt, or a framed one that stays hidden until showAfter. All three end in
// armTiles, before which no tap counts.
void JackpotMatchBoard::show() {
    node->setScale(kLargeArtScale);
    const Ref<Header> header = HeaderControl::getInstance().header;
    if (match_.raisesHeader && header && header->parent()) {
        // The balance stays in view over the board.
        header->parent()->addChild(this, kUnderHeaderZ);
        raiseHeader(true);
    } else {
        // Over the machine on the scene, so that a tablet's scaling of the machine keeps every tile in view.
        quor::scene()->addChild(this, kBoardZ);
    }
    if (match_.start) return showStartLayer();
    if (!match_.music.empty()) theme->playMusic(match_.music, false, true);
    if (!match_.frames) {
        after(match_.armAt, [this] { armTiles(); });
        return;
    }
    const JackpotPick::Match::Frames& frames = *match_.frames;
    // The back key is spent on the board, so that it does not leave the machine mid-pick.
    quor::addKeyboardEvent(*this, {}, {.once = false});
    setVisible(false);
    after(frames.showAfter, [this, &frames] {
        setVisible(true);
        runTimeLine(frames.enter.from, frames.enter.to);
        // The tiles take touches while the board is still coming in.
        armTiles();
    });
}

void JackpotMatchBoard::showDeciding(Callback<void(const std::string&)> decided) {
    // Set before show, so that decide finds it. Boards without frames do not run decide, so this
    // callback is not called for them.
    onDecided = std::move(decided);
    show();
}

void JackpotMatchBoard::showStartLayer() {
    const JackpotPick::Match::Start& start = *match_.start;
    runTimeLine(start.intro.from, start.intro.to);
    theme->playMusic(start.sound);
    after(start.buttonAt, [this, &start] {
        onRelease(start.panel + "/" + start.button, [this, &start] {
            // A second press during the outro would start the board twice.
            if (armed_) return;
            armed_ = true;
            runTimeLine(start.outro.from, start.outro.to);
            after(start.outro.seconds(), [this, &start] {
                startLayer->setVisible(false);
                runTimeLine(start.board.from, start.board.to);
                gameLayer->setVisible(true);
                theme->playMusic(match_.music, false, true);
                after(match_.armAt, [this] { armTiles(); });
            });
        });
    });
}

void JackpotMatchBoard::armTiles() {
    for (int index : range(1, match_.tiles)) {
        Tile& tile = nodes[index - 1];
        // A closed jackpot's tiles are open by now and take no touches, nor does a tile without a
        // cover.
        if (!tile.cover || tile.isOpen) continue;
        // Asked at each touch, with the conditions of onTap, so that a tile that cannot be opened
        // does not look pressed either.
        const auto pressable = [this, index] { return !nodes[index - 1].isOpen && !finished_ && !isPause; };
        quor::addClickEvent(tile.cover, call([this, index] { onTap(index); }),
                            {.down = call([this, pressable](Node& cover) {
                                 if (!pressable()) return;
                                 cover.setScale(match_.pressedScale);
                                 // A framed board presses with the shared sound.
                                 if (match_.frames)
                                     quor::playMusic(match_.pressSound);
                                 else
                                     theme->playMusic(match_.pressSound);
                             }),
                             .up = call([](Node& cover) { cover.setScale(1); })});
    }
}

// The n-th tap opens the tapped tile with the n-th key of the record. A tap on an open tile, after
// the last pick or within tapPause of the one before is dropped without using up a key.
void JackpotMatchBoard::onTap(int tile) {
    if (nodes[tile - 1].isOpen || finished_ || isPause) return;
    if (match_.tapPause > 0) {
        isPause = true;
        after(match_.tapPause, [this] { isPause = false; });
    }
    ++cnt;
    // With 5 picks the fifth tap gets here. The waits run from this tap, while the last tile still
    // has its own revealAt and markAfter to go through.
    if (cnt >= picked_.size()) {
        finished_ = true;
        after(match_.othersAt, [this] { showOthers(); });
        if (match_.frames) after(match_.frames->decideAt, [this] { decide(); });
        after(match_.resultAt, [this] { showResult(); });
    }
    toOpen(tile, picked_[std::min(cnt, picked_.size())], true);
}

void JackpotMatchBoard::showFaces(Tile& tile, const std::string& key, const std::vector<int>& faces) {
    for (int face : faces)
        if (const Ref<Node> shown = faceOf(tile, key, face)) shown->setVisible(true);
}

// Opens a tile in one of two ways. An unpicked one, closed or left over, fades its cover and shows
// its dim faces at once; a picked one plays its tap effects, shows the lit faces after revealAt
// and brings its mark after a further markAfter.
void JackpotMatchBoard::toOpen(int index, const std::string& key, bool picked) {
    Tile& tile = nodes[index - 1];
    if (tile.isOpen) return;
    // Set at once and not at the reveal, so that a second tap or showOthers cannot fill the same
    // tile again.
    tile.isOpen = true;
    if (!picked) {
        const double fade = match_.frames ? match_.frames->leftFade : match_.coverFade;
        if (tile.cover) tile.cover->run(act::fadeOut(fade));
        showFaces(tile, key, match_.dimFaces);
        if (match_.frames)
            for (int face : match_.dimFaces)
                if (const Ref<Node> shown = faceOf(tile, key, face)) {
                    shown->setOpacity(0);
                    shown->run(act::fadeIn(fade));
                }
        if (const Ref<Node> back = dimBackOf(tile)) back->setVisible(true);
        return;
    }
    if (tile.cover && !match_.tapClip.empty())
        addSpineAnimation(tile.cover, {.path = theme->getPic("spine/" + match_.tapClip + "/spine")});
    if (!match_.revealSound.empty()) theme->playMusic(match_.revealSound);
    // decide compares this with the won key to choose the tiles it greys; an unpicked tile keeps
    // it empty.
    tile.picked = key;
    if (match_.frames) {
        const JackpotPick::Match::Frames& frames = *match_.frames;
        addSelfFrameAnimation(*tile.node->parent(), {.pattern = theme->getPic(frames.tapBurst),
                                                     .count = frames.tapFrames,
                                                     .fps = frames.tapFps,
                                                     .position = tile.node->position(),
                                                     .blend = frames.tapAdditive ? Blend::Additive : Blend::Normal});
        after(match_.revealAt + frames.flashAfter, [this, key] { flashRow(key); });
    }
    after(match_.revealAt, [this, index, key] {
        Tile& opened = nodes[index - 1];
        if (opened.cover) {
            if (match_.coverFade > 0)
                opened.cover->run(act::fadeOut(match_.coverFade));
            else
                opened.cover->setVisible(false);
        }
        showFaces(opened, key, match_.litFaces);
        if (match_.faceFade > 0)
            for (int face : match_.litFaces)
                if (const Ref<Node> shown = faceOf(opened, key, face)) {
                    shown->setOpacity(0);
                    shown->run(act::fadeIn(match_.faceFade));
                }
        // The light goes on crossing the tile over its lit face.
        if (opened.sweep && !match_.litFaces.empty())
            if (const Ref<Node> lit = faceOf(opened, key, match_.litFaces.front())) opened.sweep->reparentInPlace(lit);
        after(match_.markAfter, [this, key, index] { addCnt(key, index); });
    });
}

// Gives a jackpot its next mark. The count goes up even where the layout has no picture for the
// mark, so the winner does not depend on the art; keys without a row and marks beyond the full set
// are ignored.
void JackpotMatchBoard::addCnt(const std::string& key, int tile) {
    const auto found = rNodes.find(key);
    if (found == rNodes.end()) return;
    Row& row = found->second;
    if (row.count >= match_.marks) return;
    const int count = ++row.count;
    // The first row to fill keeps the win, as a later one finds win_key set.
    if (count == match_.marks && win_key.empty() && match_.winner == JackpotPick::Match::Winner::ThirdMark)
        win_key = key;
    const Ref<Node> mark = row.marks[count - 1];
    if (!match_.markSound.empty()) theme->playMusic(match_.markSound);
    if (!mark) return;
    if (!match_.markFlight.empty())
        flyParticle(*this, {.file = theme->getPic("lizi/" + match_.markFlight + ".plist"),
                            .from = pointIn(*this, *nodes[tile - 1].node, {}),
                            .to = pointIn(*this, *mark, {}),
                            .time = match_.markFade * 2});
    mark->run(act::fadeIn(match_.markFade));
    // The rest needs a markClip, and marksFull_ below needs a wonLoop as well.
    if (match_.markClip.empty()) return;
    addSpineAnimation(mark, {.path = theme->getPic("spine/" + match_.markClip + "/spine"),
                             .z = kMarkZ,
                             .done = call([this, mark] {
                                 if (!mark || match_.markLoop.empty()) return;
                                 addTxs.emplace_back(addSpineAnimation(
                                     mark, {.path = theme->getPic("spine/" + match_.markLoop + "/spine"),
                                            .z = kMarkZ,
                                            .keep = true,
                                            .loop = true}));
                                 restartLoops();
                             })});
    if (count < match_.marks || match_.wonLoop.empty()) return;
    const Ref<Node> won = match_.wonOnMiddle && row.marks.size() > 1 ? row.marks[row.marks.size() / 2] : mark;
    after(match_.wonAfter, [this, won, key] {
        if (!won) return;
        if (match_.wonOnMiddle) won->setZOrder(kMarkZ);
        addSpineAnimation(
            won,
            {.path = theme->getPic("spine/" + match_.wonLoop + "/spine"), .z = kMarkZ + 1, .keep = true, .loop = true});
        if (marksFull_) marksFull_(key);
    });
}

void JackpotMatchBoard::restartLoops() {
    // Every loop starts over as one joins, so that all the marks pulse in step.
    for (const Ref<Node>& node : addTxs)
        if (const Ref<Clip> loop = node.as<Clip>()) {
            const std::string animation = loop->animation();
            loop->setToSetupPose();
            loop->play(animation, true);
        }
}

void JackpotMatchBoard::showOthers() {
    const List<std::string> left = match_pick::leftOver(match_, picked_, left_, closedTiles_);
    int next = 1;
    for (int index : range(1, match_.tiles)) {
        // The list moves on only when a key is dealt, so the keys fill the covered tiles from the
        // lowest number up. Once they run out, which with Left::Closed is at once, the remaining
        // covers stay shut.
        if (nodes[index - 1].isOpen || !left.has(next)) continue;
        toOpen(index, left[next++], false);
    }
    if (!match_.dimmed) return;
    const std::string won = match_pick::winnerOf(match_, picked_);
    for (const auto& [key, row] : rNodes)
        if (key != won && row.node) row.node->setColor(*match_.dimmed);
}

// Settles the winner and leaves by one of three endings: a framed board plays its exit, one
// without a collect page reports and goes at once, and the others put up the page whose button
// pays.
void JackpotMatchBoard::showResult() {
    // Still empty when the last pick decides, or when a third mark has not been counted by now;
    // then the picks themselves tell the winner.
    if (win_key.empty()) win_key = match_pick::winnerOf(match_, picked_);
    if (match_.frames) return closeFramed();
    if (!match_.collect) {
        if (match_.raisesHeader) raiseHeader(false);
        // The key is passed by reference to this board's own member, so the board is removed after
        // the call.
        callback.take()(win_key);
        return removeFromParent();
    }
    const JackpotPick::Match::Collect& page = *match_.collect;
    if (resultShown_) resultShown_();
    theme->stopMusic(match_.music);
    theme->playMusic(page.sound);
    setShown("shadow", true);
    resultLayer->setVisible(true);
    for (const std::string& key : match_.jackpots)
        if (const Ref<Node> title = resultLayer->findChild(key)) title->setVisible(key == win_key);
    const Ref<Node> button = resultLayer->child(page.button);
    if (!page.flashMask.empty()) quor::addBtnFlash(button, theme->getPic(page.flashMask), page.flashPicture);
    if (!page.sweepMask.empty())
        quor::addFlash(button, theme->getPic(page.sweepMask), theme->getPic(page.sweepPicture), page.sweeps);
    runTimeLine(page.frames.from, page.frames.to);
    if (!page.clip.empty())
        after(page.clipAt, [this, &page] {
            if (!page.clipSound.empty()) theme->playMusic(page.clipSound);
            addSpineAnimation(
                resultLayer,
                {.path = theme->getPic("spine/" + page.clip + "/spine"), .z = kMarkZ - 1, .scale = page.clipScale});
        });

    const Coins amount = matchAmount(data[page.amountKey], "the jackpot match's prize");
    setText(page.panel + "/" + page.label,
            amount > page.fullUpTo ? "$" + FONTS::format(amount, NumberStyle::TwoDecimals) : COIN_PARSER(amount));
    after(page.sparkleAt, [this, &page] {
        const Ref<Node> label = control(page.panel + "/" + page.label);
        removeAfter(addThemeParticles(*theme, label, "lizi/" + page.sparkle), kSparkleTime);
    });
    if (!page.burst.empty())
        after(page.burstAt, [this, &page] {
            addThemeParticles(*theme, resultLayer, "lizi/" + page.burst);
            resultLayer->child(page.label)->setZOrder(kMarkZ);
        });
    after(page.buttonAt, [this, &page] {
        onRelease(page.panel + "/" + page.button, [this, &page] {
            if (const Ref<Control> button = findControl<Control>(page.panel + "/" + page.button))
                button->setTouchEnabled(false);
            collect(*control(page.panel + "/" + page.button));
        });
    });
}

// Pays, then reports. The callback waits for the coin flight and then for the fade, so that the
// theme does not go on while the page is still in view.
void JackpotMatchBoard::collect(Node& button) {
    const JackpotPick::Match::Collect& page = *match_.collect;
    // The prize leaves unpaid_ at the first press; a further one would start a second flight and a
    // second report.
    if (std::exchange(collected_, true)) return;
    const double flight = quor::flyCoinsOnButton(button, unpaid_.take());
    after(flight, [this, &page] {
        run(act::fadeOut(page.fade));
        after(page.fade, [this] {
            if (match_.raisesHeader) raiseHeader(false);
            callback.take()(win_key);
            removeFromParent();
        });
    });
}

void JackpotMatchBoard::flashRow(const std::string& key) {
    const auto found = rNodes.find(key);
    if (found == rNodes.end()) return;
    const JackpotPick::Match::Frames& frames = *match_.frames;
    const Ref<Sprite> flash = found->second.node->child<Sprite>(frames.flashChild);
    if (!flash) return;
    // Two picks of one jackpot can follow closely, so a flash still running is cut off and starts
    // over.
    flash->stopAllActions();
    theme->playMusic(frames.flashSound);
    flash->setBlend(Blend::Additive);
    playSelfFrameAnimation(
        *flash, {.pattern = theme->getPic(frames.flash), .count = frames.flashFrames, .end = FrameEnd::Hold});
    flash->setVisible(true);
}

// Shows the outcome on a framed board: the won row glows, the other rows and tiles turn grey, and
// the callback given to showDeciding gets the key. The winner is worked out from the picks and not
// read from win_key, which may not be set yet.
void JackpotMatchBoard::decide() {
    const JackpotPick::Match::Frames& frames = *match_.frames;
    const std::string won = match_pick::winnerOf(match_, picked_);
    if (const auto row = rNodes.find(won); row != rNodes.end())
        if (const Ref<Sprite> glow = row->second.node->child<Sprite>(frames.glowChild)) {
            glow->setBlend(Blend::Additive);
            playSelfFrameAnimation(*glow, {.pattern = theme->getPic(fmt::format(fmt::runtime(frames.glow), won)),
                                           .count = frames.glowFrames,
                                           .end = FrameEnd::Loop});
            theme->playMusic(frames.glowSound);
            glow->setVisible(true);
        }
    for (Tile& tile : nodes) {
        if (tile.picked == won) continue;
        // Lets the tint reach the tile's cover and faces, which are children of its node.
        tile.node->setCascadeColor(true);
        tile.node->run(act::tintTo(frames.greyTime, frames.grey));
    }
    for (const auto& [key, row] : rNodes)
        if (key != won && row.node) row.node->run(act::tintTo(frames.greyTime, frames.grey));
    if (onDecided) onDecided(won);
}

// The footer is back in view as the exit timeline starts, and the report waits until that timeline
// and exitTail are over.
void JackpotMatchBoard::closeFramed() {
    const JackpotPick::Match::Frames& frames = *match_.frames;
    if (theme->ctl && theme->ctl->footer) theme->ctl->footer->setVisible(true);
    runTimeLine(frames.exit.from, frames.exit.to);
    after(frames.exit.seconds() + frames.exitTail, [this] {
        if (match_.raisesHeader) raiseHeader(false);
        callback.take()(win_key);
        removeFromParent();
    });
}

}
