#include "Themes_free/features/GrandLock.h"

#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/FrameTip.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/SideWidgets.h"
#include "Utils/Nodes.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "dataconfig/Economy.h"

namespace casino {

namespace {

constexpr int kLockedOpacity = 102;
constexpr int kTipZ = 30, kFlashZ = 50;
constexpr int kTipShown = 20, kTipCloses = 190, kTipEnds = 210;
constexpr double kTipCloseTime = (kTipEnds - kTipCloses) / 60.0;

}

GrandBets firstGrandBets() {
    return {{1, 300},     {13, 800},     {25, 2000},      {35, 3000},       {46, 5000},
            {80, 10'000}, {540, 50'000}, {1300, 300'000}, {3700, 1'000'000}};
}

GrandBets secondGrandBets() {
    return {{1, 1000},           {10, 3000},           {20, 10'000},         {30, 15'000},          {40, 20'000},
            {50, 50'000},        {75, 60'000},         {200, 150'000},       {300, 300'000},        {400, 400'000},
            {500, 600'000},      {600, 1'000'000},     {800, 1'500'000},     {1000, 4'000'000},     {1500, 10'000'000},
            {2000, 14'000'000},  {3000, 40'000'000},   {3500, 60'000'000},   {4000, 100'000'000},   {6000, 150'000'000},
            {8000, 300'000'000}, {15000, 500'000'000}, {20000, 800'000'000}, {25000, 1'000'000'000}};
}

Bet grandBetNow(const GrandBets& second) {
    LevelBet reached{.level = 0};
    for (const LevelBet& row : economy().NUMBERICAL_VALUE_VERSION > 1 ? second : firstGrandBets())
        if (row.level <= User::getInstance().level && row.level > reached.level) reached = row;
    return Bet::of(static_cast<double>(reached.bet));
}

void GrandLock::attach(Ref<Node> bar, Ref<Node> meter, Ref<Control> button) {
    bar_ = bar;
    meter_ = meter;
    button_ = button;
    quor::setEnableRecursiveCascading(*meter, true);
    quor::addBtnEvent(button, theme.call([this] { raiseBet(); }));
    dealAboutBetChange();
}

bool GrandLock::reachesMinBet() const {
    return theme.ctl->getCurBet() >= minBet;
}

std::optional<int> GrandLock::getMinBet() const {
    for (int index : theme.ctl->unlockBets.indices())
        if (theme.ctl->unlockBets[index] >= minBet) return index;
    return std::nullopt;
}

void GrandLock::dealAboutBetChange() {
    if (!config_.locks || (config_.tipOnFooter && !theme.ctl->footer)) return;
    const bool locked = !reachesMinBet();
    if (meter_ && config_.lockedTint)
        meter_->setColor(locked ? *config_.lockedTint : Color::white());
    else if (meter_)
        meter_->setOpacity(locked ? kLockedOpacity : 255);
    if (button_) button_->setVisible(locked);
    if (std::exchange(isGrandClick_, locked) == locked) return;
    locked ? closeTip() : showUnlock();
}

void GrandLock::showUnlock() {
    if (button_) {
        const Vec2 place = bar_->toLocal(button_->worldPosition()) + Vec2{10, 5};
        addThemeClip(theme, bar_, "grand", {.position = place, .z = kFlashZ});
    }
    Node& parent = config_.tipOnFooter ? static_cast<Node&>(*theme.ctl->footer) : theme;
    const auto tip = parent.add<Layout>({.position = tipPosition(), .scale = kArtScale, .z = kTipZ, .name = "grandTip"},
                                        theme.getPic("grandTip/grand"));
    grandCsb_ = tip;
    // Over its first frames it grows from nothing where it lands: the widgets beside the reels keep off it from then.
    if (!config_.tipOnFooter)
        if (const std::optional<Rect> way = tipWayIn(*tip, {0, kTipShown})) keepTipOpeningRoom(*tip, *way);
    keepSideWidgetsClearOfTip(*tip);
    const Ref<Timeline> playing = tip->play(0, kTipEnds);
    // One shown before the widgets stand, as a restart or a relogin brings the machine back at a bet that unlocks, is
    // passed over by the entry's placing, which does not see it: they give way once they stand.
    if (!config_.tipOnFooter && !theme.sidesStand())
        theme.whenSidesStand(theme.call([this, tip, playing] {
            // A timeline that has ended is gone, and leaves the tip on its last frame.
            if (tip && grandCsb_ == tip) keepSideWidgetsClearOfTip(*tip, playing ? playing->frame() : kTipEnds);
        }));
    tip->after(kTipCloses / 60.0, theme.call([this, tip] {
        if (grandCsb_ == tip) grandCsb_.reset();
        removeAfter(tip, kTipCloseTime);
    }));
    theme.playMusic(config_.unlockSound);
}

void GrandLock::keepSideWidgetsClearOfTip(Layout& tip, double playingFrame) {
    // A tip that a raised bet brings pops up where the widgets beside the reels already stand; one shown before they
    // stand waits for them. The footer's tip stands over the footer's rim, clear of them.
    if (config_.tipOnFooter || !theme.sidesStand()) return;
    tip.showFrame(kTipShown);
    keepEventWidgetsClearOfShownPanel(theme, tip);
    tip.showFrame(playingFrame);
}

Vec2 GrandLock::tipPosition() const {
    return config_.tipPosition + (quor::padScaleY() ? config_.tabletTipShift : Vec2{});
}

void GrandLock::closeTip() {
    const Ref<Layout> tip = std::exchange(grandCsb_, {});
    if (!tip) return;
    tip->stopAllActions();
    tip->play(kTipCloses, kTipEnds);
    removeAfter(tip, kTipCloseTime);
}

// When no bet of the player's reaches the grand, the nearest is the highest; the controller's step up would wrap
// round to the lowest.
void GrandLock::raiseBet() {
    Footer& footer = *theme.ctl->footer;
    if (!footer.canChangeBet()) return;
    const int highest = theme.ctl->unlockBets.size();
    const int index = getMinBet().value_or(highest);
    if (index == theme.ctl->bet) return;
    theme.ctl->changeBet(index);
    if (config_.enablesMinus) footer.setMinBetBtnEnable(true);
}

}
