/*
 * Keeps wilds in place through free spins, in one of two modes fixed by the constructor. Without
 * cell rules, a win or a landed wild grows a sprite over its whole reel, and later wins replay it
 * until the free-spin node is hidden. With them, single cells are held by tagged nodes on a layer
 * of the reel layer, and the tag alone decides whether a cell is held. In that mode each stopped
 * result is rewritten and stored, and the start and retrigger steps read their lists from that
 * stored result.
 */
#include "Themes_free/features/HeldWilds.h"

#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/common/Display.h"
#include "Utils/Lists.h"
#include "core/Runtime.h"
#include "engine/layout/Clip.h"

#include <fmt/core.h>

namespace casino {
namespace {

/// Over the symbols, and under the win frames.
constexpr int kWildZ = SpinLayer::kColumnsZ + 1;
constexpr double kFps = 12;
// Three seconds at 12 frames a second.
constexpr int kWinFrames = 36;

Action wildFrames(const Theme& theme, int first, int last) {
    std::vector<std::string> pictures;
    for (int frame : range(first, last))
        pictures.push_back(Display::frameName(theme.getPic("wild/%d.png"), frame));
    return act::animate(std::move(pictures), 1 / kFps);
}

}

// The reel is entered in `holds` before any frames run, so a second call during the herald or the
// growth returns at once and adds no second sprite.
void HeldWilds::expand(int reel) {
    if (!theme.inFreeSpins() || isHeld(reel)) return;
    flashReel(reel);
    const Ref<Sprite> wild =
        theme.spinLayer->add<Sprite>({.position = reelMiddle(reel), .z = kWildZ, .name = "heldWild"});
    // With columns 100 wide, reel 3 has its corner at 200, so an overhang of (10, 5) puts the
    // picture's bottom left at (190, -5).
    if (rules_.overhang) wild->place({.anchor = anchors::bottomLeft, .position = reelCorner(reel) - *rules_.overhang});
    holds[reel] = wild;
    flogs.push(reel);
    if (!rules_.herald) return grow(*wild, reel);

    const auto& [pattern, count] = rules_.herald->frames;
    const auto herald = addFrameAnimation(
        theme.spinLayer,
        {.pattern = theme.getPic(pattern), .count = count, .position = reelMiddle(reel), .blend = Blend::Additive});
    herald.node->setZOrder(kWildZ + 1);
    // Until the lead has passed the wild is an empty sprite in `holds`, which `replay` must not
    // take for one standing still.
    wild->after(rules_.herald->lead, wild->call([this, wild, reel] { grow(*wild, reel); }));
}

// The flash lasts 1.1 seconds, 0.6 of fading in and 0.5 at full strength, and then removes itself.
void HeldWilds::flashReel(int reel) {
    const Ref<Sprite> floor = theme.spinLayer->addChild(theme.colBackgroundSprite(reel, true), kWildZ);
    floor->setOpacity(0);
    floor->run(act::sequence(act::fadeIn(0.6), act::delay(0.5), act::removeSelf()));
}

void HeldWilds::grow(Sprite& wild, int reel) {
    if (rules_.secondPhase)
        theme.runFullReelAnimation(wild, {.firstLoop = *rules_.secondPhase, .lastLoop = rules_.frameCount, .loops = 1});
    else
        wild.run(wildFrames(theme, 1, rules_.frameCount));

    if (!rules_.growSound.empty()) theme.playMusic(rules_.growSound, true);
    theme.after(1, wild.call([this] { theme.playMusic(rules_.heldSound, true); }));
    // Ends the reel's protection from replays. Without `undisturbedFor` the entry stays until
    // `cleanStatus`, which does no harm because `replay` then looks at the sprite instead of the
    // list.
    if (rules_.undisturbedFor)
        theme.after(*rules_.undisturbedFor, wild.call([this, reel] { quor::removeFirst(flogs, reel); }));
}

// The reel must be held, as `at` throws for one that is not; `animateWin` checks this first.
void HeldWilds::replay(int reel) {
    Sprite& wild = *holds.at(reel);
    // A wild whose frames are still loading has no action yet, and no picture either.
    const bool busy = rules_.undisturbedFor ? flogs.contains(reel) : wild.actionCount() > 0 || wild.width() == 0;
    if (busy) return;
    // The old animation would otherwise go on changing the picture alongside the new one.
    wild.stopAllActions();
    wild.run(wildFrames(theme, rules_.firstReplayFrame, rules_.lastReplayFrame));
    theme.playMusic(rules_.heldSound);
}

// Starts the growth and asks for no wait. In cell mode it gives no answer at all, as wilds there
// do not grow over reels.
std::optional<double> HeldWilds::animateWild(int reel, const Rows&) {
    if (cells_) return std::nullopt;
    expand(reel);
    return 0;
}

bool HeldWilds::drawPayLineItem(CellPos pos, const WinShow& show) {
    if (cells_) return false;
    animateWin(pos, show);
    return true;
}

// In free spins, a win on a reel that has a wild belongs to the reel's big wild, whichever symbol
// won in the cell: it is replayed if held and grown if not. Only the other wins animate their own
// cell.
void HeldWilds::animateWin(CellPos pos, const WinShow& show) {
    if (theme.inFreeSpins() && theme.ctl->specials.w.has(pos.col))
        return isHeld(pos.col) ? replay(pos.col) : expand(pos.col);

    const Symbol key = theme.retSymbol(pos);
    if (key == "w") {
        if (!rules_.winSound.empty()) theme.playMusic(rules_.winSound, true);
        theme.retCell(pos)->sprite->run(Display::frames(theme.getPic("wild_normal/%d.png"), kWinFrames, kFps));
    } else if (const Action animation = theme.getItemAnimate(key, pos, show).action) {
        // Reached only when the symbol has an animation; one without it stays still.
        theme.retCell(pos)->run(animation);
    }
}

std::optional<bool> HeldWilds::checkSpeedUp(int reel) const {
    if (cells_) return std::nullopt;
    if (rules_.calmsItsReel && isHeld(reel)) return false;
    return std::nullopt;
}

void HeldWilds::hideFreeSpinNode() {
    // Clearing the flag lets the next series record a first list of its own in `enterFreeSpin`.
    if (cells_) {
        enteredFree_ = false;
        return clearHoldLayer();
    }
    // The map is emptied before the sprites go, so no reel reads as held while they are being
    // removed.
    for (const auto& [reel, wild] : std::exchange(holds, {}))
        wild->removeFromParent();
}

// Held cells.

namespace {

constexpr std::string_view kHoldLayer = "hold_layer", kFeatureLayer = "feature_layer";
constexpr double kClipScale = 0.625;

/// The layer of that name on the current reel layer, made on first use. Each reel layer has its own.
Node& layerOf(Theme& theme, Ref<Node>& cached, std::string_view name, int depth) {
    // A cached layer counts only while it sits on the current reel layer. After a change of reel
    // layer the name is looked up on the new one, and a layer is added only if that finds nothing.
    if (cached && cached->parent() == theme.spinLayer) return *cached;
    cached = theme.spinLayer->findChild(name);
    // Depth is relative to the win animations: -2 lies two steps beneath them.
    if (!cached) cached = theme.spinLayer->add<Node>({.z = theme.animateNode().zOrder() + depth, .name = name});
    return *cached;
}

}

// Needs cell rules, like everything that goes through this layer; callers that also serve the reel
// mode test `cells_` first.
Node& HeldWilds::holdLayer() {
    return layerOf(theme, holdLayer_, kHoldLayer, cells_->holdDepth);
}

Node& HeldWilds::featureLayer() {
    return layerOf(theme, featureLayer_, kFeatureLayer, cells_->featureDepth);
}

// The raised marks refer to cells on this layer, so they go with its nodes.
void HeldWilds::clearHoldLayer() {
    holdLayer().removeAllChildren();
    needHighZOrder.clear();
}

void HeldWilds::clearFeatureLayer() {
    featureLayer().removeAllChildren();
}

// Null when nothing in the cell carries its tag. A clip that was added without a tag is not found.
Ref<Node> HeldWilds::heldAt(CellPos pos) {
    return holdLayer().findChildByTag<Node>(tagOf(pos));
}

bool HeldWilds::isHeldCell(CellPos pos) {
    return static_cast<bool>(heldAt(pos));
}

Cells HeldWilds::listedIn(const Value& message) const {
    Cells cells;
    // A list that counts from zero is moved up by one, so [0, 2] becomes reel 1, row 3.
    const int shift = cells_->listFromZero ? 1 : 0;
    for (CellPos listed : toCells(message[cells_->listKey])) {
        const CellPos pos{listed.col + shift, listed.row + shift};
        // A held cell off the board is a bad reply's: nothing is held there.
        if (theme.isInWindow(pos))
            cells.push(pos);
        else
            platform::logLine(platform::LogLevel::Warning,
                              fmt::format("bad reply: a held wild at {} {}", pos.col, pos.row));
    }
    return cells;
}

void HeldWilds::addHoldWilds(const Cells& cells, Symbol key, std::optional<std::string> prefix) {
    const std::string picture = theme.getPic(prefix.value_or(cells_->stillPrefix) + key.text() + ".png");
    for (CellPos pos : cells) {
        // Keeps one tagged node to a cell, also when the list names a cell twice.
        if (isHeldCell(pos)) continue;
        // Row 1 gets depth 4 and row 3 depth 2, so a picture that reaches out of its cell covers
        // the one below it.
        const auto still = holdLayer().add<Sprite>(
            {.position = theme.getCellPos(pos), .scale = cells_->stillScale, .z = 5 - pos.row}, picture);
        still->setTag(tagOf(pos));
    }
}

// The wild keeps its tag while invisible, so its cell still counts as held.
void HeldWilds::hideHoldItem(CellPos pos, double seconds) {
    const Ref<Node> held = heldAt(pos);
    if (!held) return;
    held->setOpacity(0);
    held->after(seconds, [held] { held->setOpacity(255); });
}

// The order matters. The test for a held cell precedes every removal, and the old node goes before
// the new clip takes the same tag; otherwise a lookup by tag could find the wrong one of two
// nodes.
void HeldWilds::change(CellPos pos, const CellChange& how, bool tagged) {
    if (how.skipsHeld && isHeldCell(pos)) return;
    if (how.dropsHeld)
        if (const Ref<Node> held = heldAt(pos)) held->removeFromParent();
    if (how.dropsCelebration) featureLayer().removeChildByTag(tagOf(pos));
    if (how.dropsWinAnimation) theme.animateNode().removeChildByTag(tagOf(pos));
    const Vec2 at = theme.getCellPos(pos);
    const Ref<Clip> clip = addThemeClip(theme, holdLayer(), how.clip,
                                        {.position = at,
                                         .z = 5 - pos.row,
                                         .scale = kClipScale,
                                         .animation = how.animation,
                                         .end = how.stays ? ClipEnd::Hold : ClipEnd::Remove});
    // A clip that stays holds the cell from this moment, even one that shows a scatter. A clip
    // that goes leaves the cell unheld until the still wild arrives.
    if (how.stays && tagged) clip->setTag(tagOf(pos));
    if (!how.stays) {
        Node& layer = holdLayer();
        const CellRules rules = *cells_;
        layer.after(how.stillAfter, [this, &layer, pos, at, how, rules] {
            // Another change may have taken the cell during the wait, and a second still would
            // double the tag.
            if (isHeldCell(pos)) return;
            const auto still =
                layer.add<Sprite>({.position = at, .scale = rules.stillScale, .z = how.stillDepth - pos.row},
                                  theme.getPic(rules.stillPrefix + "v.png"));
            still->setTag(tagOf(pos));
        });
    }
    switch (how.beneath) {
    case Beneath::Kept: break;
    case Beneath::Hidden: theme.hideTheItem(pos, how.hiddenFor); break;
    case Beneath::Wild: theme.changeItemKey(pos, "w"); break;
    }
    if (!how.sound.empty()) theme.playMusic(how.sound, true);
}

void HeldWilds::runS2ToWild(CellPos pos) {
    change(pos, cells_->toWild, true);
}

void HeldWilds::runWildToS2(CellPos pos) {
    // Asked before the change, which may drop the held wild or tag a clip of its own there.
    if (cells_->raisesUnheldScatters && isHeldCell(pos)) needHighZOrder.insert(pos);
    change(pos, cells_->toScatter, true);
}

void HeldWilds::runS3ToWild(CellPos pos) {
    // Back as a wild, the cell no longer needs its celebration above the win animations.
    needHighZOrder.erase(pos);
    change(pos, cells_->backToWild, true);
}

void HeldWilds::runSpeToWild(CellPos pos) {
    if (cells_->appears) change(pos, *cells_->appears, true);
}

void HeldWilds::restore(const Value& reply, std::optional<std::string> prefix) {
    const Value source = cells_->entryListInThemeData ? reply["theme_data"] : reply;
    cache_hold_wild_list = listedIn(source);
    addHoldWilds(cache_hold_wild_list, "v", std::move(prefix));
}

// Works on the last stored result, so `onSpinStop` or `setLastResult` must have come before. An
// empty list costs no wait.
double HeldWilds::turnListedWild() {
    const Cells listed = listedIn(batch_spin_data);
    for (CellPos pos : listed)
        runS2ToWild(pos);
    return listed.empty() ? 0 : cells_->settle;
}

std::pair<double, double> HeldWilds::moreWaits() const {
    double before = 0, after = 0;
    // Compares sizes, not cells: with 3 cells in the first list and 5 now, the dialog waits
    // `settle`, 1.2 seconds by default, before it opens.
    if (listedIn(batch_spin_data).size() != cache_hold_wild_list.size()) before = cells_->settle;
    // Any "s3" in the result sets both waits, whatever the sizes say.
    if (!s3_list.empty()) before = after = cells_->settle;
    return {before, after};
}

void HeldWilds::playMore(double shownFor, Callback<> open, Callback<> close, Callback<> done) {
    const auto [before, after] = moreWaits();
    theme.after(before, [this, shownFor, open, close, done, after] {
        open();
        theme.after(shownFor, [this, close, done, after] {
            close();
            for (CellPos pos : Cells(s3_list))
                runS3ToWild(pos);
            // Runs after the "s3" cells, so where `toWild` skips held cells, those that have just
            // been turned and hold a tag are left alone.
            for (CellPos pos : listedIn(batch_spin_data))
                runS2ToWild(pos);
            theme.after(after, done);
        });
    });
}

// A wild hidden under a win animation may still be invisible when the next spin starts, so its
// pending actions are stopped and it is made opaque here.
void HeldWilds::onSpinStart() {
    if (!cells_) return;
    clearFeatureLayer();
    const auto restoreOpacity = [this] {
        for (const Ref<Node>& held : holdLayer().children()) {
            held->stopAllActions();
            held->setOpacity(255);
        }
    };
    restoreOpacity();
    if (cells_->restoresAgain) theme.after(*cells_->restoresAgain, restoreOpacity);
}

void HeldWilds::onSpinStop(Value& rets) {
    if (!cells_) return;
    s3_list.clear();
    Value columns = rets["item_list"];
    for (int reel : range(1, columns.size())) {
        Value column = columns[reel];
        for (int place : range(1, column.size())) {
            const CellPos pos{reel, place};
            const Symbol key = Symbol::fromValue(column[place]);
            // The wild case comes first, so an "s3" under a held cell reads as a wild and is not
            // listed. Held cells count here only once the series has been entered.
            if (key == "v" || (cells_->heldReadsAsWild && enteredFree_ && isHeldCell(pos)))
                column.set(place, "w");
            else if (key == "s3")
                s3_list.push(pos);
        }
    }
    // Stored after the rewriting, for the dialogs and the lists that follow.
    batch_spin_data = rets;
}

void HeldWilds::enterFreeSpin() {
    // Only the first call of a series passes, so a retrigger keeps the first list.
    if (!cells_ || std::exchange(enteredFree_, true)) return;
    // A result without a list leaves whatever `restore` or `setFirstList` put there.
    if (batch_spin_data.has(cells_->listKey)) cache_hold_wild_list = listedIn(batch_spin_data);
}

}
