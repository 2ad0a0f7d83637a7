/*
 * Plays a series of free spins inside the respin game, in one of four styles: house, plane, ship
 * or car. A dealt symbol sets the style, the background and the hold layer, and then start hands
 * over to the controller. For each spin, onSpinStop reads the reply and sets the flags,
 * playEffects runs what is due, and afterWin and endSeries decide what follows. Spins and a
 * multiplier granted by a reply wait in members until the next series uses them up.
 * exitThisFreeSpin puts the respin reels back and resumes the game's queue.
 */
#include "Themes_free/VaviZivaze/FreeSeries.h"

#include "Themes_free/VaviZivaze/ThemeVaviZivaze.h"
#include "Themes_free/features/CashMachine.h"
#include "Utils/Effects.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "engine/Label.h"

namespace casino::vavi_zivaze {

namespace {

// From the moment that the collect reaches a feature symbol.
constexpr double kSymbolPlaysAt = 0.5, kReelsReturnAt = 3, kSpinsStartAt = 4, kShipsAt = 6.5;
constexpr double kShipWildAfter = 0.8;
constexpr double kHouseJumpTime = 2.4;
// kPassTime is the time of one row in planePassesAt, 40 frames at 30 a second, so the sound of
// each pass keeps step with the wilds; change them together.
constexpr double kFlyOverTime = 5.4, kPassTime = 4.0 / 3, kTurnsWildAfter = 0.7;
constexpr double kCarTime = 3, kMultiplierAfter = 50 / 60.0;
constexpr double kEndPause = 1, kLastWinTime = 3;

// Must stay in ascending order, because carSteps stops at the first step that reaches the final
// multiplier.
constexpr int kCarMultipliers[] = {10, 15, 20, 25, 30};
constexpr int kHouseReel = 2;
constexpr int kUnderEffectsZ = SpinLayer::kEffectsZ - 1, kOverReelsZ = 4, kWildBand = 30;
constexpr Vec2 kScreenCentre{400, 225};
/// In the background's own units.
constexpr Vec2 kBannerCentre{640, 580};

struct Sounds {
    std::string_view symbol, music;
};

// The rows follow the numeric order of Feature, whose first value here is 1, so the feature must
// be set before its sounds are asked for.
Sounds soundsOf(Feature feature) {
    static constexpr Sounds kSounds[] = {{"w_cashrespin_house_effect", "s6"},
                                         {"w_cashrespin_plane_effect", "s8"},
                                         {"w_cashrespin_boat_effect", "s7"},
                                         {"w_cashrespin_car_effect", "s9"}};
    return kSounds[static_cast<int>(feature) - 1];
}

/// The plane crosses the top row to the right, the middle one back, and the lowest to the right again.
double planePassesAt(CellPos pos) {
    constexpr int kFramesPerRow = 40, kFramesPerReel = 12;
    // Counts reels from the side where the plane enters, which assumes three reels. In the top row
    // reel 3 is reached after 24 frames, or 0.8 s; in the row below, flown backwards, reel 3 comes
    // first, at 40 frames, or 1.33 s.
    const int reelsPassed = pos.row == kMiddleRow ? 3 - pos.col : pos.col - 1;
    return ((kHighestPayRow - pos.row) * kFramesPerRow + reelsPassed * kFramesPerReel) / 30.0;
}

}

// Lists the multipliers shown on the way to the final one: 20 gives 10, 15, 20. A value between
// two steps ends on the higher one, and one above 30 gives the whole list.
List<int> carSteps(int finalMultiplier) {
    List<int> steps;
    for (int step : kCarMultipliers) {
        steps.push(step);
        if (step >= finalMultiplier) break;
    }
    return steps;
}

FreeSeries::FreeSeries(ThemeVaviZivaze& owner) : ThemeFeature(owner), vavi_(owner) {}

std::string_view FreeSeries::music() const {
    return soundsOf(fsType_).music;
}

// A message without these fields leaves the earlier values alone, so a grant survives until it is
// used.
void FreeSeries::noteNextSeries(const Value& message) {
    if (const Value cell = message["next_fs"]) next_fs = CellPos{cell[1].asInt(), cell[2].asInt()};
    if (message["fs_mul"]) fs_mul_ = message["fs_mul"].optInt();
}

void FreeSeries::dealFreeSpinSymbol(const HeldSymbol& symbol) {
    fsType_ = static_cast<Feature>(symbol.worth.feature);
    const Vec2 place = theme.getCellPos(symbol.pos);
    quor::stopBackgroundMusic();
    addThemeClip(theme, vavi_.respinLayer, "jiesuan", {.position = place, .z = 12});
    theme.playMusic("w_lightlink");
    theme.after(kSymbolPlaysAt, [this, place] {
        addThemeClip(theme, vavi_.respinLayer, featureName(fsType_),
                     {.position = place, .z = 10, .scale = kBoardEffectScale});
        theme.playMusic(soundsOf(fsType_).symbol);
    });

    // The background has to come first, since prepareHoldLayer changes nodes inside it for the
    // house and the car.
    showBackground();
    prepareHoldLayer();
    theme.after(kReelsReturnAt, [this] { vavi_.changeSpinLayer(ReelMode::FreeSpin); });
    theme.after(kSpinsStartAt, [this] { start(); });
}

void FreeSeries::showBackground() {
    if (!freeSpinBG_) {
        freeSpinBG_ = vavi_.frameNode->child("freespin")->add<Layout>(theme.getPic("freespin/MainScene"));
        addThemeClip(theme, freeSpinBG_, "freespin_bar",
                     {.position = kBannerCentre, .scale = 1, .animation = "animation1", .end = ClipEnd::Loop});
    }
    for (Feature feature : {Feature::House, Feature::Plane, Feature::Ship, Feature::Car})
        freeSpinBG_->child(featureName(feature))->setVisible(feature == fsType_);
    // Only reads free_spins, which start still needs. A resumed game takes the controller's count
    // instead.
    showSpinsLeft(vavi_.respinResumeState ? theme.ctl->freespin : free_spins.value_or(1));
}

void FreeSeries::removeBackground() {
    if (freeSpinBG_) freeSpinBG_->removeFromParent();
}

void FreeSeries::showSpinsLeft(int spinsLeft) {
    // Zero left means that the spin now under way is the last; onSpinStop relies on this.
    lastFreeSpin_ = spinsLeft == 0;
    if (freeSpinBG_) freeSpinBG_->descendant<Label>("spins_left")->setText(std::to_string(spinsLeft));
}

void FreeSeries::prepareHoldLayer() {
    switch (fsType_) {
    case Feature::House:
        holdLayer_ = theme.parent()->add<Node>();
        // Stays set until afterWin, and makes playEffects lay the long wild and afterWin play the
        // jump.
        awaitsFirstWin_ = true;
        freeSpinBG_->child("house/f_fangzi4")->setVisible(true);
        freeSpinBG_->child("house/f_fangzi3")->setVisible(false);
        break;
    case Feature::Plane:
        holdLayer_ = theme.shakyNode->add<Node>({.z = kOverReelsZ});
        // Used up by the first playEffects, so the plane flies once in a series.
        isPlane_ = true;
        break;
    case Feature::Ship:
        holdLayer_ = vavi_.originSpinLayer->add<Node>({.z = kUnderEffectsZ});
        holdLayer_->after(kShipsAt, [this] { sailShips(); });
        break;
    case Feature::Car:
        holdLayer_ = theme.shakyNode->add<Node>({.z = kOverReelsZ});
        // The multiplier is taken out as it is read, so that a later series can't inherit it;
        // without one, a single car brings 10. The sign shows 1 until the cars have driven.
        multipleList_ = carSteps(std::exchange(fs_mul_, {}).value_or(kCarMultipliers[0]));
        showMultiplier(1);
        break;
    }
}

void FreeSeries::start() {
    theme.ctl->freewin = vavi_.respinWinCoins;
    // After a restart the controller has its count from the entry reply.
    if (vavi_.respinResumeState) return vavi_.respinCallback.take()();
    // Emptying free_spins here lets endSeries read a filled one as a new grant made during this
    // series.
    theme.ctl->rets.set("free_spins", std::exchange(free_spins, {}).value_or(1));
    theme.handOn();
}

void FreeSeries::onSpinStart() {
    // The house exists only after jumpHouse, so spins before the first win skip this.
    if (!house_) return;
    quor::spChangeAnimation(house_, quor::padScaleY() ? "animation2_2" : "animation_2", false);
    theme.playMusic("w_house_duang");
}

void FreeSeries::onSpinStop(Value& rets) {
    // Spins that are left once the total has been paid are an ordinary round of the controller's.
    if (!vavi_.game.isOpen()) return;
    noteNextSeries(rets);
    // Taken out of the reply and kept for the next series.
    if (rets["free_spins"]) free_spins = rets.take("free_spins").optInt();

    const bool isLast = theme.inFreeSpins() && lastFreeSpin_;
    isOver_ = theme.inFreeSpins() && (isLast || rets["fs_complete"]);
    wins_ = rets["respin_total_win"].asInt64() > 0;
    // Asks for the pause in which afterWin can end the series or let the house jump.
    if (isOver_ || (awaitsFirstWin_ && wins_)) rets.set("theme_deal_delay_after_win", true);
    // These cases match the work in playEffects: the cars on the last spin, the plane's flight,
    // and the house's wild before it has been laid.
    if ((isLast && !multipleList_.empty()) || isPlane_ || (awaitsFirstWin_ && !holdSymbol_))
        rets.set("theme_deal_show", true);
}

double FreeSeries::playEffects(double delay) {
    if (awaitsFirstWin_ && !holdSymbol_) holdSymbol_ = addLongWild(*theme.spinLayer, kHouseReel);
    if (std::exchange(isPlane_, false)) delay = flyPlane(delay);
    return playFreeSpinCarEffects(delay);
}

Ref<Node> FreeSeries::addLongWild(Node& parent, int reel) {
    return parent.add<Sprite>({.position = theme.getCellPos({reel, kMiddleRow}),
                               .scale = vavi_.cellSpriteScale,
                               .z = kUnderEffectsZ,
                               .name = "heldWild"},
                              theme.pictureOf(kLongWild));
}

void FreeSeries::sailShips() {
    for (int reel : {1, 3}) {
        addThemeClip(theme, holdLayer_, "ship_wild",
                     {.position = theme.getCellPos({reel, kMiddleRow}),
                      .z = 10,
                      .animation = reel == 1 ? "animation" : "animation2"});
        // The wilds belong to the hold layer and so leave with it when the series ends.
        holdLayer_->after(kShipWildAfter, [this, reel] { addLongWild(*holdLayer_, reel); });
    }
    theme.playMusic("w_boat_cross");
}

void FreeSeries::jumpHouse() {
    freeSpinBG_->child("house/f_fangzi4")->setVisible(false);
    freeSpinBG_->child("house/f_fangzi3")->setVisible(true);
    house_ = addThemeClip(theme, holdLayer_, "house_jump",
                          {.position = onScreen(kScreenCentre),
                           .animation = quor::padScaleY() ? "animation2" : "animation",
                           .end = ClipEnd::Hold});
    theme.playMusic("w_house_fly");
    // The held wild gives way to the jumping house, whose clip holds its end so that onSpinStart
    // can animate it again.
    if (holdSymbol_) holdSymbol_->removeFromParent();
}

double FreeSeries::flyPlane(double delay) {
    addThemeClip(theme, holdLayer_, "plane_fly", {.position = onScreen(kScreenCentre)});
    for (int pass : range(0, 2))
        theme.after(pass * kPassTime, [this] { theme.playMusic("w_plane_fly"); });
    for (int reel : range(1, theme.col))
        for (int row : range(kLowestPayRow, kHighestPayRow))
            if (const CellPos pos{reel, row}; isMarkedWild(theme.retSymbol(pos)))
                theme.after(planePassesAt(pos), [this, pos] { turnWild(pos); });
    // Leaves time for the last conversion: with three rows, the lowest row's reel 3 is passed at
    // 104 frames, about 3.5 s, and its symbol changes 0.7 s later.
    return delay + kFlyOverTime;
}

void FreeSeries::turnWild(CellPos pos) {
    addThemeClip(theme, theme.animateNode(), "wild_convert", {.position = theme.getCellPos(pos), .end = ClipEnd::Hold});
    theme.playMusic("w_plane_wildappear");
    // The key changes while the clip covers the symbol. Lower rows get a higher z, so row 1 at 29
    // is drawn over row 3 at 27.
    theme.after(kTurnsWildAfter, [this, pos] { theme.changeItemKey(pos, "w")->setZOrder(kWildBand - pos.row); });
}

double FreeSeries::playFreeSpinCarEffects(double delay) {
    // Emptying the list makes the cars drive once. Steps 10, 15, 20 take 9 s: the cars start at 0,
    // 3 and 6 s after the delay, and the second, having an even index, is mirrored.
    const List<int> steps = std::exchange(multipleList_, {});
    if (steps.empty()) return delay;
    const double length = steps.size() * kCarTime;
    holdLayer_->after(delay, [this, length] {
        quor::addMaskLayer(holdLayer_)->run(act::sequence(act::delay(length), act::fadeOut(0.3), act::removeSelf()));
    });
    for (int index : steps.indices())
        holdLayer_->after(delay + (index - 1) * kCarTime,
                          [this, multiplier = steps[index], index] { driveCar(multiplier, index % 2 == 0); });
    return delay + length;
}

void FreeSeries::driveCar(int multiplier, bool mirrored) {
    const double facing = mirrored ? -1 : 1;
    const auto car =
        addThemeClip(theme, holdLayer_, "car_drive", {.position = onScreen(kScreenCentre), .end = ClipEnd::Hold});
    car->setScaleX(facing * kArtScale);
    removeAfter(car, kCarTime);
    theme.playMusic("w_car_appear");

    // Mirrored once more, so that it still reads from the left.
    const auto sign = car->add<Layout>(theme.getPic("theme_frame/mutiple"));
    // Cancels the car's scale: for a mirrored car the two x factors are -kArtScale and -1 /
    // kArtScale, whose product is 1.
    sign->setScale(facing / kArtScale, 1 / kArtScale);
    for (const Ref<Node>& number : sign->child("scale/root/muls")->children())
        number->setVisible(number->name() == fmt::format("r_{}", multiplier));
    sign->play(0, 92);
    holdLayer_->after(kMultiplierAfter, [this, multiplier] { showMultiplier(multiplier); });
}

void FreeSeries::showMultiplier(int multiplier) {
    for (const Ref<Node>& number : freeSpinBG_->child("car/Node_6")->children())
        number->setVisible(number->name() == std::to_string(multiplier));
}

void FreeSeries::afterWin() {
    // A house series that ends without a win ends without the jump, which is for the first win.
    if (!std::exchange(awaitsFirstWin_, false) || !wins_) return endSeries();
    jumpHouse();
    // The first win may come with the last spin.
    theme.after(kHouseJumpTime, [this] { isOver_ ? endSeries() : theme.handOn(); });
}

void FreeSeries::endSeries() {
    theme.ctl->checkAdjustWin();
    // With no further series to play, the controller carries on after a pause. The other path
    // shows the win itself and then leaves through exitThisFreeSpin.
    if (!free_spins || !vavi_.game.hasFeatureLeft()) {
        free_spins.reset();
        theme.ctl->freewin = 0;
        return theme.handOn(kEndPause);
    }
    // The pipeline waits for the next series, and so never gets to show this spin's win.
    theme.after(kEndPause, [this] {
        const Cells winning = theme.winningCells();
        for (CellPos pos : winning)
            theme.drawPayLineItem(pos, {.allAtOnce = true, .stage = WinStage::Forever});
        theme.after(winning.empty() ? 0 : kLastWinTime, [this] { exitThisFreeSpin(); });
    });
}

void FreeSeries::collect(const FreeSpinData& data) {
    if (!vavi_.game.isOpen()) {
        theme.playMusic("s4");
        return data.event();
    }
    // The callback is stored before the queue resumes, so that it is in place when the game pays;
    // with the game closed it is called at once.
    vavi_.game.onPaid = data.event;
    exitThisFreeSpin();
}

void FreeSeries::exitThisFreeSpin() {
    quor::stopBackgroundMusic();
    vavi_.changeSpinLayer(ReelMode::Respin);
    if (holdLayer_) holdLayer_->removeFromParent();
    // A house's wild lies on the base reels, which the next series and the base game share.
    if (holdSymbol_) holdSymbol_->removeFromParent();
    // Drops cars that never drove, which would otherwise turn up in the next series.
    multipleList_.clear();
    vavi_.game.queue.resume(kEndPause);
}

}
