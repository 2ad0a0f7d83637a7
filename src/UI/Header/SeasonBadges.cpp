/*
 * Hangs the badges of the running experience activities under the header and shows their tips.
 * init reads the season given at construction and adds what applies; a boosted Christmas also
 * starts a countdown that ticks once a second and writes to the badge and to an open tip.
 * queueTips puts the tips among the lobby's pop-ups, and showTip, reached from there or by a tap,
 * remembers a Christmas tip so that the countdown can update and finally remove it.
 */
#include "UI/Header/SeasonBadges.h"

#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Progress/LevelUpControl.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "engine/Engine.h"
#include "engine/TextureCache.h"

namespace casino {
namespace {

constexpr int kTipZ = 100;
constexpr int kTipPriority = -2;
constexpr int kGlowFrames = 36;
constexpr Placement kBadge{.scale = 0.5, .name = "seasonBadge"};

}

SeasonBadges::SeasonBadges(ExpSeason season, Node& header, Node& diamond)
    : season_(season), header_(header), diamond_(diamond) {}

std::string SeasonBadges::folderOf(ExpActivity activity) {
    if (activity == ExpActivity::Christmas3x) return "christmasSpecial3Exp/";
    // Activities other than the two Christmas ones share this folder.
    return activity == ExpActivity::Christmas ? "christmasSpecialExp/" : "2hrpower/";
}

void SeasonBadges::init() {
    if (season_.christmasBoosted) addDiamondBadge();
    if (season_.isChristmas()) christmasDayActivity();
    if (season_.thanksgiving) addThanksgivingBadge();
}

void SeasonBadges::addDiamondBadge() {
    const std::string_view picture =
        season_.christmas3x ? "christmasSpecial3Exp/baoshix3.png" : "christmasSpecialExp/baoshix2.png";
    // The activity's art may not be there yet; the diamond then simply goes without the badge.
    if (!files().exists(picture)) return;
    diamond_->add<Sprite>({.position = diamond_->size().center() - Vec2{0, 4}, .scale = 1.0 / 3, .z = 4}, picture);
}

void SeasonBadges::christmasDayActivity() {
    // Needs a leading activity, as the optional is read without a test; init calls this only
    // during Christmas.
    const std::string folder = folderOf(*season_.leading());
    const auto badge = add<Sprite>(kBadge, folder + (season_.christmasBoosted ? "x2.png" : "LEVELBLAST.png"));
    // Only the boosted form has an end to count down to, so the plain badge gets no timer.
    if (!season_.christmasBoosted) return;

    timer_ = FONTS::addLabel(badge, {.position = badge->size().center() + Vec2{0, 9}, .name = "timer"},
                             folder + "ziti52.fnt", "00:00:00");
    timer_->setScale(timer_->scale() * 1.4);
    if (season_.boostSecondsLeft) setChristmasTimer(*season_.boostSecondsLeft);
}

void SeasonBadges::setChristmasTimer(int seconds) {
    const std::string text = quor::parseTime(seconds);
    timer_->setText(text);
    // The tip may open or close at any time during the countdown, so it is looked up at each tick;
    // one opened between ticks is filled at the next.
    if (christmasActTip_)
        if (const auto tipTimer = christmasActTip_->findDescendant<Label>("timer")) tipTimer->setText(text);

    after(1, [this, seconds] {
        // Calls itself with one second less. From 3 the texts show 3, 2 and 1, and a second after
        // the 1 the tip is removed instead of showing zero.
        if (seconds > 1) return setChristmasTimer(seconds - 1);
        if (christmasActTip_) christmasActTip_->removeFromParent();
    });
}

void SeasonBadges::addThanksgivingBadge() {
    const auto badge = add<Sprite>(kBadge, season_.thanksgivingTriple ? "2hrpower/X3.png" : "2hrpower/LEVELBLAST.png");
    engine().textures().loadSheet("2hrpower/effectLevel.plist");
    if (!files().exists("2hrpower/a_00000.png")) return;

    std::vector<std::string> frames;
    for (int frame : range(0, kGlowFrames - 1))
        frames.push_back(Display::frameName("#2hrpower/a_000%02d.png", frame));
    const auto glow = badge->add<Sprite>({.position = badge->size().center()});
    glow->setBlend(Blend::Additive);
    // The 36 frames at 18 a second take 2 seconds, and with the pause the glow repeats every 4.
    glow->run(act::forever(act::animate(std::move(frames), 1.0 / 18), act::delay(2)));
}

void SeasonBadges::queueTips() {
    LevelUpControl& levelUp = LevelUpControl::getInstance();
    // The activity is tested first, so the flag isn't used up while the activity is off. The flags
    // live in LevelUpControl, not here, so a header that is built anew doesn't queue the tips
    // again.
    if (season_.thanksgiving && !std::exchange(levelUp.isShowThanksgivingTipForExp, true))
        queueTip(ExpActivity::Thanksgiving);
    if (season_.isChristmas() && !std::exchange(levelUp.isShowChristmasTipForExp, true))
        queueTip(season_.christmas ? ExpActivity::Christmas : ExpActivity::Christmas3x);
}

void SeasonBadges::queueTip(ExpActivity activity) {
    // The queue goes on once the tip is closed. Badges that have left with their header show nothing and hand on.
    const auto popUp = [badges = Ref<SeasonBadges>(*this), activity](Callback<> next) {
        // next must be called on this path too, or the pop-ups behind this one would wait for
        // good.
        if (!badges) return next();
        badges->after(1, [badges, activity, next] { badges->showTip(activity, next); });
    };
    LobbyControl::getInstance().insertLoginPopDialog(LobbyControl::getInstance().call(popUp), kTipPriority);
}

void SeasonBadges::showTip(ExpActivity activity, Callback<> onClosed) {
    const User& user = User::getInstance();
    const Ref<Node> tip = ActivityCenterControl::getInstance().showExpTip(activity, *header_, kTipZ, user.level + 1,
                                                                          user.getDiamondLevel() - user.exp);
    // Tied to the tip's leaving the scene, so the queue goes on however the tip goes, including
    // when the countdown removes it.
    if (onClosed) tip->addExitHandler(std::move(onClosed));
    // The badges stand just under the middle of the bar: the tip hangs from there.
    tip->setPosition(header_->toLocal(worldPosition()));
    if (activity != ExpActivity::Thanksgiving) christmasActTip_ = tip;
}

}
