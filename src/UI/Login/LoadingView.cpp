/*
 * Covers the scene with a dark mask, the machine's logo and waiting dots, then uncovers it without
 * a gap. init() stamps the start time, from which getEndTime() works out how long the view must
 * still stay. A caller can pass that to hideOnTime(), which starts hide() one fade length early.
 * hide() logs the entry, shows the siblings again and fades the parts in two stages.
 */
#include "UI/Login/LoadingView.h"

#include "Controllers/Analytics/AddLogControl.h"
#include "Controllers/Login/SceneControl.h"
#include "Model/Theme/Theme.h"
#include "UI/Login/WaitingDots.h"
#include "UI/Screen.h"
#include "UI/Slot/SideWidgets.h"
#include "dataconfig/ThemeInfo.h"

namespace casino {
namespace {

constexpr double kFadeIn = 0.3;
constexpr double kShortestStay = 2;

}

void LoadingView::init() {
    startTime_ = preciseTime();
    setY(quor::winFixY());
    mask_ = add<ColorLayer>({.position = {-quor::winFixX(), -quor::winFixY()}, .z = -1}, Color::black(150));
    // The mask turns opaque only once the pictures have faded in over it.
    mask_->after(kFadeIn, [this] { mask_->setOpacity(255); });

    const Vec2 center = quor::resSize.center();
    bg_ = add<Sprite>({.position = center}, "loading/bg.jpg");
    logo_ = add<Sprite>({.position = center + Vec2{0, 24}, .scale = 1.25}, quor::getThemeIconByID(themeId_).path);
    for (const Ref<Node>& picture : {bg_, logo_}) {
        picture->setOpacity(0);
        picture->run(act::fadeIn(kFadeIn));
    }
    dots_ = add<WaitingDots>({.position = center + Vec2{0, -100}});
}

double LoadingView::getEndTime() const {
    // Asked 0.5 s after init() this gives max(1, 1.5) = 1.5; asked after 1.4 s it gives 1, since
    // the fade itself needs that long.
    return std::max(fadeOutDuaration, kShortestStay - (preciseTime() - startTime_));
}

void LoadingView::hideOnTime(double seconds) {
    const double delay = seconds - fadeOutDuaration;
    if (delay <= 0) return hide();
    TimerCallFunc::getInstance().addCallFunc("hideLoadingView", call([this] { hide(); }), delay);
}

void LoadingView::hide() {
    const std::int64_t seconds = unixTime() - static_cast<std::int64_t>(startTime_);
    AddLogControl::getInstance().addLog(
        LogTarget::Mixpanel, "10ENTER_THEME",
        Value::map({{"levellimit", SceneControl::getInstance().needlevel}, {"in_time", seconds}}));
    // The log above is sent even when there is nothing left to fade.
    if (!isInScene() || !dots_) return;

    for (const Ref<Node>& sibling : parent()->children())
        sibling->setVisible(true);
    // The machine shows with its footer as the view starts to fade, a second before its entry places the widgets
    // beside its reels: they find their room around the panels that its reply brought, which a hidden machine does not
    // show, in this frame.
    for (const Ref<Node>& sibling : parent()->children())
        if (const Ref<Theme> machine = sibling.as<Theme>()) lookAgainAtSideWidgets(*machine, SidesPass::Now);
    constexpr double kHalf = fadeOutDuaration / 2;
    dots_->removeFromParent();
    bg_->run(act::fadeOut(kHalf));
    logo_->run(act::fadeOut(kHalf));
    // The mask holds for the first half second while the pictures go, then uncovers the machine in
    // the second.
    mask_->run(act::sequence(act::delay(kHalf), act::fadeOut(kHalf)));
    run(act::sequence(act::delay(fadeOutDuaration), act::removeSelf()));
}

}
