/*
 * Turns the count of hearts in free spins into lit hearts and wild bars, and runs the step that
 * plays the machine's shows after a spin. A stopped spin sets the step; the step starts the wild
 * show, passes the time it returns to the heart show, waits for the last time returned and hands
 * on. The bars' map is the shared state: a reel is absent, coming or holds its sprite. Delayed
 * callbacks look at it again before they draw, and the symbol filter reads it to hide wilds. The
 * layout must be set up first, as the heart and bar methods use the nodes found there.
 */
#include "Themes_free/features/HeartVessels.h"

#include "Model/Theme/Machine.h"
#include "Model/Theme/PadBar.h"
#include "Model/Theme/SpinLayer.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Slot/SideWidgets.h"
#include "Utils/Motion.h"
#include "engine/layout/Layout.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>

namespace casino {

namespace {

constexpr double kFirstWait = 0.01;
constexpr double kFps = 12;
constexpr double kHeartFade = 0.2;
/// The light of the middle heart of a vessel is drawn smaller.
constexpr double kMiddleLightScale = 0.74;
constexpr double kBarFadeIn = 0.4, kQuietBarFadeIn = 0.1, kBarFadeOut = 0.3;
// Puts the bar under the falling frames, which are added to the same layer, so that it fades in
// behind them.
constexpr int kBarBelowFall = -1;
constexpr int kBarWinFrames = 36;
constexpr double kLastHeartAfter = 1, kLastHeartWait = 1, kBarWait = 2;

}

void HeartVessels::setShows(WildShow wilds, HeartShow hearts) {
    showWilds_ = std::move(wilds);
    showHearts_ = std::move(hearts);
}

void HeartVessels::onInit() {
    theme.defineStep(kStep, [this](Value& rets) { theme_deal_show(rets); });
}

void HeartVessels::onSetControl() {
    // Drawn for the design area, which a tablet shows higher.
    fsModifyNode_ = theme.shakyNode->add<Layout>({.position = onScreen({}), .z = kPanelZ, .name = kPanel},
                                                 theme.getPic(look_.panel));
    fsModifyNode_->setVisible(false);
    // The vessels must be found before they are measured for the pad bar.
    fsmInitLayout();
    keepVesselsClearOfPadBar();
}

void HeartVessels::keepVesselsClearOfPadBar() {
    if (!theme.padBar) return;
    // The panel shows only in free spins, long after the machine is fitted beside a tablet's side bar: its vessels
    // beside the reels are given their room beforehand, or the bar covers those on the right.
    PadBar::Room room{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    // The room starts inside out, so the first measured part sets both edges and later ones widen
    // it. When nothing has a size it stays inside out, and the test at the end asks for no room.
    for (const Ref<Node>& vessel : heartVesselList_)
        vessel->walk([&](Node& part) {
            // Parts without a size are left out: their boxes would stretch the room to points
            // where nothing is drawn.
            if (part.width() <= 0 || part.height() <= 0) return;
            const Rect box = part.worldBox();
            room.from = std::min(room.from, theme.toLocal(box.origin()).x);
            room.to = std::max(room.to, theme.toLocal({box.right(), box.y}).x);
        });
    if (room.from < room.to) theme.padBar->keepRoom(room);
}

void HeartVessels::fsmInitLayout() {
    for (int vessel = 1; vessel <= kVessels; ++vessel) {
        heartVesselList_[vessel - 1] = fsModifyNode_->child(fmt::format("collect_{}", vessel));
        for (int place = 1; place <= kPerVessel; ++place) {
            const Ref<Node> heart = heartVesselList_[vessel - 1]->child(fmt::format("heart_{}", place));
            heart->setVisible(false);
            // Names count from 1 and the list from 0: place 1 of vessel 2 lands at index 3 and is
            // heart 4.
            heartList_[(vessel - 1) * kPerVessel + place - 1] = heart;
        }
    }
    // The layer is made once and kept, while the list of bars starts empty.
    if (!fixedLayer_) fixedLayer_ = theme.spinLayer->add<Node>({.z = SpinLayer::kEffectsZ - 1, .name = kBarLayer});
    fixedList_.clear();
}

// Coming back into running free spins restores the hearts and the bars of full vessels without
// light, fall or sound.
void HeartVessels::adjustTheme(Value& reply) {
    const Value status = reply["freespin_heart_status"];
    if (reply["free_spins"].asInt() > 0 && status) fsmResetStatus(int(status.asInt()), false, false);
}

void HeartVessels::onSpinStop(Value& rets) {
    rets.set(kStep, true);
}

void HeartVessels::enterFreeSpin() {
    // Further calls do nothing until the panel is hidden, which clears the flag for the next
    // round.
    if (isEnteredFree_) return;
    isEnteredFree_ = true;
    fsModifyNode_->setVisible(true);
    // The vessels beside the reels come long after the widgets there found their room: those that they meet look
    // again, and come back once the round ends.
    theme.after(0, [&machine = theme] { keepSideWidgetsClearOfShownPanels(machine); });
}

void HeartVessels::hideFreeSpinNode() {
    fsModifyNode_->setVisible(false);
    cleanFixWildBarList(true);
    isEnteredFree_ = false;
}

Owned<ReelCell> HeartVessels::makeCell() {
    return create<WildFlagCell>();
}

Symbol HeartVessels::filterKey(Symbol key, const CellSlot& slot) {
    // The bar covers the reel: a wild under it would show through its edges.
    if (key == "w" && theme.inFreeSpins() && hasBar(slot.col)) return theme.getNormalKey(slot.col);
    return key;
}

// The flag is worked out afresh each time a cell gets its skin, so a mark set by a show lasts
// until then. In free spins a plain wild stays unflagged, and just the marked cells count.
void HeartVessels::afterSkin(ReelCell& cell, const CellSlot&) {
    cell.setScale(1);
    if (auto* flagged = dynamic_cast<WildFlagCell*>(&cell)) flagged->isWild = cell.key == "w" && !theme.inFreeSpins();
}

bool HeartVessels::isWild(CellPos pos) const {
    const auto* flagged = dynamic_cast<const WildFlagCell*>(&*theme.retCell(pos));
    return flagged && flagged->isWild;
}

void HeartVessels::markWild(CellPos pos) {
    if (auto* flagged = dynamic_cast<WildFlagCell*>(&*theme.retCell(pos))) flagged->isWild = true;
}

std::optional<int> HeartVessels::cehckHaveScatterCupid(const Value& rets) const {
    if (!theme.inFreeSpins()) return std::nullopt;
    const SymbolList reel = toSymbols(rets["item_list"][1]);
    // Rows are searched from the last down to 1: with scatters in rows 1 and 3 the answer is 3.
    for (int row = int(reel.size()); row >= 1; --row)
        if (reel[row] == "s") return row;
    return std::nullopt;
}

void HeartVessels::theme_deal_show(Value& rets) {
    rets.erase(kStep);
    double wait = kFirstWait;
    // A show returns when the next may start, so the hearts follow the wilds. With no show at all
    // the step still hands on after the first short wait.
    if (const Value cells = rets[kCells]; cells && showWilds_) wait = showWilds_(toCells(cells), wait);
    const Value hearts = rets[kHearts];
    if (const auto row = cehckHaveScatterCupid(rets); row && hearts && showHearts_) {
        std::vector<int> numbers;
        for (const Value& number : hearts)
            numbers.push_back(int(number.asInt()));
        // An empty list of hearts skips the show and leaves the wait as it was.
        if (!numbers.empty()) wait = showHearts_(std::move(numbers), {1, *row}, wait);
    }
    theme.after(wait, [this] {
        // The scan comes before handing on, so that the later steps work with the wilds that the
        // show put in.
        if (look_.rescans) theme.ctl->genSpecials();
        theme.handOn();
    });
}

double HeartVessels::afterLastHeart(double next, int lastHeart) {
    // Worked through: 1.5 with heart 6 as the last becomes 2.5, then 4.5 as it fills vessel 2; 0.8
    // with heart 4 stays 0.8. Exactly 1 adds no extra second.
    if (next > kLastHeartAfter) next += kLastHeartWait;
    if (lastHeart % kPerVessel == 0) next += kBarWait;
    return next;
}

Ref<Node> HeartVessels::heart(int number) const {
    // Takes 1 to 12 and doesn't check it.
    return heartList_[number - 1];
}

Vec2 HeartVessels::effectPos(int number) const {
    // Heart 5 gives (5 - 1) / 3 = 1, the second vessel. Just positions are added up, from the
    // panel down to the heart, so a scale on the panel or a vessel would not enter the sum.
    const int vessel = (number - 1) / kPerVessel;
    return fsModifyNode_->position() + heartVesselList_[vessel]->position() + heart(number)->position();
}

void HeartVessels::fsmResetStatus(int count, bool animate, bool withEffect) {
    // A count outside 0 to 12 changes nothing.
    if (count > kHeartCount || count < 0) return;
    // Zero hides the hearts but leaves the bars alone; clearing those is up to the caller.
    if (count == 0) {
        for (const Ref<Node>& each : heartList_)
            each->setVisible(false);
        return;
    }
    // One is taken off so that a vessel just being filled is not yet counted as full. For 6 this
    // gives 1: vessel 1 is full, hearts 4 and 5 are shown, and heart 6 gets its own treatment and
    // drops the bar on reel 4.
    const int fullVessels = (count - 1) / kPerVessel;
    for (int vessel = 1; vessel <= fullVessels; ++vessel) {
        // Asking again for a bar that stands or is coming has no effect, so this may run at every
        // count.
        fsmFallWildByCol(kBarReels[vessel - 1], false);
        for (int place = 1; place <= kPerVessel; ++place)
            heart((vessel - 1) * kPerVessel + place)->setVisible(true);
    }
    for (int before = fullVessels * kPerVessel + 1; before < count; ++before)
        heart(before)->setVisible(true);

    const bool fillsVessel = count % kPerVessel == 0;
    const int barReel = kBarReels[fullVessels];
    if (animate && withEffect) {
        lightHeart(count);
        if (fillsVessel) fsmFallWildByCol(barReel, true, look_.barAfterHeart);
    } else {
        heart(count)->setVisible(true);
        // An earlier lighting may have left the heart transparent.
        heart(count)->setOpacity(255);
        if (fillsVessel) fsmFallWildByCol(barReel, withEffect);
    }
    for (int after = count + 1; after <= kHeartCount; ++after)
        heart(after)->setVisible(false);
}

void HeartVessels::lightHeart(int number) {
    const Ref<Node> shown = heart(number);
    const auto light = addFrameAnimation(*shown->parent(), {.pattern = theme.getPic("scatter_showheart/%d.png"),
                                                            .count = look_.heartFrames,
                                                            .fps = kFps,
                                                            .position = shown->position(),
                                                            .blend = Blend::Additive});
    // Hearts 2, 5, 8 and 11 are the middle ones.
    if (number % kPerVessel == 2) light.node->setScale(kMiddleLightScale);
    if (!look_.heartSound.empty()) theme.playMusic(look_.heartSound);
    shown->setVisible(true);
    // Visible but transparent, the heart waits out the delay under its light and then fades in.
    shown->setOpacity(0);
    shown->run(act::sequence(act::delay(look_.heartFadeDelay), act::fadeIn(kHeartFade)));
}

Vec2 HeartVessels::barPosition(int reel) const {
    return quor::getMidPoint(theme.getCellPos({reel, 2}), theme.getCellPos({reel, 3}));
}

bool HeartVessels::hasBar(int reel) const {
    // A bar still on its way does not count, so wilds keep showing on the reel until the sprite
    // stands.
    const auto found = fixedList_.find(reel);
    return found != fixedList_.end() && std::holds_alternative<Ref<Sprite>>(found->second);
}

bool HeartVessels::barAsked(int reel) const {
    return fixedList_.contains(reel);
}

void HeartVessels::fsmFallWildByCol(int reel, bool animated, double delay) {
    if (barAsked(reel)) return;
    // The reel is marked before any delay, so a second request in the meantime is dropped.
    fixedList_[reel] = Bar::Coming;
    if (delay <= 0) {
        placeBar(reel, animated);
        return;
    }
    theme.after(delay, [this, reel, animated] { placeBar(reel, animated); });
}

void HeartVessels::placeBar(int reel, bool animated) {
    // The round may have ended while the bar was on its way.
    const auto found = fixedList_.find(reel);
    // Goes on just while the reel is still marked as coming; an emptied list or a standing bar
    // ends it here.
    if (found == fixedList_.end() || !std::holds_alternative<Bar>(found->second)) return;
    const Vec2 at = barPosition(reel);
    // Reel and place are held by value, because a copy of this runs later, after this method has
    // returned.
    const auto addBar = [this, reel, at](double fade) {
        const Ref<Sprite> bar =
            fixedLayer_->add<Sprite>({.position = at, .z = kBarBelowFall}, theme.getPic("i_w_b.png"));
        bar->setOpacity(0);
        bar->run(act::fadeIn(fade));
        // The sprite replaces the mark, and from here on the filter hides wilds on this reel.
        fixedList_[reel] = bar;
    };
    if (!animated) {
        addBar(kQuietBarFadeIn);
        return;
    }
    theme.playMusic("w4");
    addFrameAnimation(
        *fixedLayer_,
        {.pattern = theme.getPic("wild_tobar/%d.png"), .count = look_.fallFrames, .fps = kFps, .position = at});
    theme.after(look_.barAppears, [this, reel, addBar] {
        // The list may have been emptied during the fall, so it is looked up once more.
        const auto still = fixedList_.find(reel);
        if (still != fixedList_.end() && std::holds_alternative<Bar>(still->second)) addBar(kBarFadeIn);
    });
}

void HeartVessels::cleanFixWildBarList(bool fade) {
    for (auto& [reel, entry] : fixedList_) {
        // A bar still on its way has no sprite to remove. Emptying the list below is what makes
        // its pending callback give up.
        if (!std::holds_alternative<Ref<Sprite>>(entry)) continue;
        const Ref<Sprite> bar = std::get<Ref<Sprite>>(entry);
        if (!bar) continue;
        if (fade)
            bar->run(act::sequence(act::fadeOut(kBarFadeOut), act::removeSelf()));
        else
            bar->removeFromParent();
    }
    fsmResetStatus(0, false, false);
    fixedList_.clear();
}

void HeartVessels::playWildBarAction(int reel) {
    if (!hasBar(reel)) return;
    const Ref<Sprite> bar = std::get<Ref<Sprite>>(fixedList_[reel]);
    theme.playMusic("w3", true);
    // The win may come while the bar still fades in: the fade is stopped and the bar made opaque
    // before its frames play.
    bar->stopAllActions();
    bar->setOpacity(255);
    playSelfFrameAnimation(
        *bar, {.pattern = theme.getPic("wild_bar/%d.png"), .count = kBarWinFrames, .fps = kFps, .end = FrameEnd::Hold});
}

}
