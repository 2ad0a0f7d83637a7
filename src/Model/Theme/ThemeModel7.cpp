// The seventh model's strips, stop caches and scatter blink.

#include "Model/Theme/ThemeModel7.h"

#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeFeature.h"
#include "ThemeControls/ThemeControl.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"

#include <algorithm>

namespace casino {

namespace {

/// The scale at which the frame pictures are drawn.
constexpr double kFrameArtScale = 0.625;

/// Whether a strip may not start between these two entries. Any text but the standard specials counts as part of a bar.
bool splitsRun(Symbol before, Symbol after) {
    // Equal neighbours may be a stack. Otherwise a split is barred before a later part such as
    // "0_2", but allowed before "0_1", where a bar begins.
    if (before == after) return true;
    if (!after.isText() || SymbolSet{"s", "w", "b", "d"}.contains(after)) return false;
    const std::string text = after.text();
    const std::size_t underscore = text.find('_');
    return underscore == std::string::npos || text.substr(underscore + 1) != "1";
}

}

ThemeModel7::ThemeModel7() {
    ctrVersion = ControlVersion::VB;
}

ThemeModel7::~ThemeModel7() = default;

void ThemeModel7::init(ThemeSpec numbers) {
    AnticipatingModel::init(std::move(numbers));
    defineStep("spin_respin_list", [this](Value& rets) { spin_respin_list(rets); });
}

void ThemeModel7::setControl(ThemeControl& control) {
    AnticipatingModel::setControl(control);
    // The design points are the phone's; on a taller screen the reels stand higher by its vertical offset.
    const Vec2 offset = Vec2{0, quor::winFixY()} - spinLayer->position();
    for (const FramePicture& part : framePictures) {
        // Pictures not behind the reels go one above the effects, so that effects stay under the
        // frame.
        const int z = part.layer == FrameLayer::BehindReels ? -1 : SpinLayer::kEffectsZ + 1;
        const Ref<Sprite> picture = spinLayer->add<Sprite>(
            {.position = part.onScreen + offset, .scale = kFrameArtScale, .z = z}, getPic(part.file));
        if (part.heightScale != 1) picture->setScaleY(kFrameArtScale * part.heightScale);
        // Pushed in the order of framePictures, because showFramePictures pairs the two lists by
        // index.
        framePictureSprites_.push_back(picture);
    }
}

void ThemeModel7::enterFreeSpin() {
    AnticipatingModel::enterFreeSpin();
    showFramePictures(true);
}

void ThemeModel7::hideFreeSpinNode() {
    AnticipatingModel::hideFreeSpinNode();
    showFramePictures(false);
}

void ThemeModel7::showFramePictures(bool free) {
    // Both sizes are checked, so nothing is touched before setControl has made the sprites or if
    // the lists differ in length.
    for (std::size_t index = 0; index < framePictureSprites_.size() && index < framePictures.size(); ++index) {
        const FramePicture& part = framePictures[index];
        const Ref<Sprite>& picture = framePictureSprites_[index];
        // A picture without a free-spin file looks the same in both modes.
        if (part.freeFile.empty() || !picture) continue;
        picture->setPicture(getPic(free ? part.freeFile : part.file));
    }
}

EntryAnswer ThemeModel7::onEnterTheme(Value& reply) {
    // An entry that leads straight into free spins does not start the base music.
    if (!baseMusic.empty() && !reply["free_spins"]) after(baseMusicDelay, [this] { playMusic(baseMusic); });
    return EntryAnswer::GoOn;
}

void ThemeModel7::after_superWin() {
    if (!baseMusic.empty()) playMusic(baseMusic);
}

Owned<ReelCell> ThemeModel7::createCellSprite(Symbol key, const CellSlot& slot) {
    // The first scatter on each reel stays and any later one becomes a normal key; initialPics
    // remembers the reels that have had theirs.
    if (oneScatterAReelAtFirst && key == "s") {
        if (initialPics.contains(slot.col))
            key = getNormalKey(slot.col);
        else
            initialPics.push(slot.col);
    }
    return AnticipatingModel::createCellSprite(key, slot);
}

ItemAnimation ThemeModel7::getItemAnimate(Symbol key, CellPos pos, const WinShow& show) {
    if (!blinksWinners) return AnticipatingModel::getItemAnimate(key, pos, show);
    // Features are asked in order and the first answer wins; only then does it matter whether the
    // wins are being shown in a cycle.
    for (ThemeFeature* feature : features())
        if (auto animation = feature->getItemAnimate(key, pos, show)) return std::move(*animation);
    return show.cycling ? getSingleItemAnimate() : getItemAnimate_4(key);
}

void ThemeModel7::runWildAction(CellPos pos, const WinShow& show) {
    if (animatesWilds)
        AnticipatingModel::runWildAction(pos, show);
    else
        Theme::runWildAction(pos, show);
}

std::optional<double> ThemeModel7::animateItem(Symbol kind, CellPos pos, bool play) {
    if (!featureSymbolPause) return AnticipatingModel::animateItem(kind, pos, play);
    if (auto seconds = featureAnimateItem(kind, pos, play)) return seconds;
    // Nothing is played here, but the set pause is still reported as the time taken.
    return play ? *featureSymbolPause : 0;
}

int ThemeModel7::getReelRandomIndex(int reel, const SymbolList& strip, bool avoidSplit) {
    int index = Theme::getReelRandomIndex(reel, strip, avoidSplit);
    // Moves on to the last entry of a run. In 5, 0_1, 0_2, 0_3, 7 an index of 2 becomes 4, so the
    // bar is not cut. At the end of the strip it stays on the last entry.
    while (avoidSplit && strip.has(index + 1) && splitsRun(strip[index], strip[index + 1]))
        ++index;
    return index;
}

// Builds the whole stop queue from the bottom up: the lead-in drawn from the controller, the
// completion below the result, and the completion above it.
void ThemeModel7::adjustStopColKeyCache(int reel, int leadIn, const SymbolList& result) {
    const bool hasSpecial = holdsSpecial(result);
    const SymbolList below = nearestCompletionBelow(result, reel, leadIn);

    SymbolList cache;
    while (cache.size() < leadIn - below.size()) {
        const Symbol fresh = ctl->getNextSprite(reel);
        const BarPart part = tranItemKey(fresh);
        // Of a bar, only the top part gets through; a lower part could end up without the rest of
        // its bar above it.
        const bool wouldBeCut = part.index && *part.index != bar_len.at(part.base);
        // A result with a special lets no other special into the lead-in, so none rolls by just
        // before it.
        cache.push(wouldBeCut || (hasSpecial && specials_pic.contains(fresh)) ? getNormalKey(reel) : fresh);
    }
    cache.append(below);
    cache.append(completionAbove(result, reel));
    if (hasSpecial) cache.push(getNormalKey(reel));

    ctl->resetTheCurReelIndex(reel);
    // The queue goes into stopCaches, unlike in ThemeModel4, and the reel's entry in caches is
    // dropped so that no older queue remains beside it.
    ctl->stopCaches[reel] = cache;
    ctl->caches.erase(reel);
}

void ThemeModel7::playReelStopMusic(int reel, Callback<> landing) {
    // A muted reel makes no sound at all here, not even the base model's.
    if (isReelMuted(reel)) return;
    if (newScatterEffect && landing)
        landing();
    else
        AnticipatingModel::playReelStopMusic(reel, landing);
}

std::optional<double> ThemeModel7::getReelStopDelay(int reel, bool speedUp, bool fastStopped) {
    const auto skips = [&](const ThemeFeature* feature) { return feature->skipsStopDelay(reel, speedUp, fastStopped); };
    // Any one feature can call the wait off, and this comes before the sound is touched.
    if (!newScatterEffect || std::ranges::any_of(features(), skips)) return std::nullopt;
    if (!speedUp || fastStopped) {
        // A reel marked by an earlier wait leaves the sound running.
        if (!special_music_state_list.contains(reel)) stopMusic("b1");
        return std::nullopt;
    }
    if (showsFastSpeed) {
        showFastSpeed(reel);
        playMusic("b1", true);
    }
    // A wait on reel 4 marks reels 1 to 4, so that their stops do not end the sound. The marks
    // last until cleanItemListCheckCache.
    if (holdsWaitSound)
        for (int waited : range(1, reel))
            if (!special_music_state_list.contains(waited)) special_music_state_list.push(waited);
    return 1;
}

HideSelf ThemeModel7::playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) {
    // A feature's own effect replaces the blink altogether.
    if (auto effect = featureNotifyEffect(key, pos, state)) return std::move(*effect);
    if (!newScatterEffect || !blinksScatters) return {};
    if (!blinkNode) {
        blinkNode = animateNode().add<Node>({.name = "blinks"});
        // With the group's opacity passed down, a blink added late joins the running pulse in
        // step.
        blinkNode->setCascadeOpacity(true);
        blinkNode->setOpacity(0);
        pulseBlinks();
    }
    const auto blink = blinkNode->add<Sprite>({.position = getCellPos(pos)}, getPic("scatter_notify/blink.png"));
    blink->setBlend(Blend::Additive);
    // The scale is set on each blink and not on the group, which would move their positions as
    // well.
    blink->setScaleY(blinkScaleY);
    if (blinkScaleX != 1) blink->setScaleX(blinkScaleX);
    blink->setOpacity(0);
    blink->run(act::sequence(act::delay(0.1), act::fadeIn(0.05)));
    blinkSList.push(blink);
    return blink->call([this, blink] {
        // It may be hidden before it has faded in.
        blink->stopAllActions();
        // Each blink fades by itself when hidden, while the others keep pulsing.
        blink->run(act::fadeOut(0.2));
        blinkSList.removeIf([&blink](const Ref<Sprite>& other) { return other == blink; });
    });
}

void ThemeModel7::pulseBlinks() {
    // The loop stops here once the cleanup has dropped the node.
    if (!blinkNode) return;
    // A pulse takes 0.3 + 0.2 + 0.3 + 0.2 = 1 second. With no blinks the list is looked at again
    // after a tenth, so a new scatter soon starts a pulse.
    const Action pulse =
        blinkSList.empty() ? act::delay(0.1)
                           : act::sequence(act::fadeTo(0.3, 200), act::delay(0.2), act::fadeOut(0.3), act::delay(0.2));
    blinkNode->run(act::sequence(pulse, call([this] { pulseBlinks(); })));
}

void ThemeModel7::cleanItemListCheckCache() {
    blinkNode.reset();
    blinkSList.clear();
    // Marks left from this spin would keep the next spin's stops from ending the sound.
    special_music_state_list.clear();
    AnticipatingModel::cleanItemListCheckCache();
}

void ThemeModel7::stopTheItemAllNotify(int reel, Symbol key) {
    // A marked reel may hide its effects, but the sound goes on for the wait.
    if (newScatterEffect && !special_music_state_list.contains(reel)) stopMusic("b1");
    AnticipatingModel::stopTheItemAllNotify(reel, key);
}

// The base version is not called: hiding is done here, so that the setting can decide whether the
// blinks outlast the last reel.
void ThemeModel7::stopAllItemNotifyWithFinalCol(int) {
    if (newScatterEffect) after(0.2, [this] { stopMusic("b1"); });
    hideAllNotifyEffects(blinksOutlastLastReel);
}

// Works on its own copy, so the caller's matrix keeps its order. The three methods mirror top and
// bottom and must be used together for results, win positions and lines to agree.
SymbolMatrix ThemeModel7::getOppositeItemList(SymbolMatrix matrix) {
    for (SymbolList& column : matrix)
        std::ranges::reverse(column);
    return matrix;
}

Cells ThemeModel7::getOppositeWinPosList(Cells cells) const {
    for (CellPos& pos : cells)
        pos.row = row + 1 - pos.row;
    return cells;
}

PayLines ThemeModel7::getOppositeLines(PayLines table) const {
    for (PayLine& line : table)
        for (int& crossed : line)
            crossed = row - 1 - crossed;
    return table;
}

}
