/*
 * Sets up the lobby footer's buttons over a background that it is given. `init` binds the
 * background's own gifts and leaderboard buttons, then goes one of two ways: it keeps the old look
 * and binds the tournaments button, or it changes the picture and adds mission, VIP and stamp
 * buttons and a season label. Where a feature can be closed or locked, its button answers the
 * press with a tip from `showTip`, and otherwise acts on release. `DownloadRing` gives the mission
 * and stamp controllers hooks through which they draw progress over their buttons.
 */
#include "UI/Footer/LobbyFooterButtons.h"

#include "Controllers/Analytics/AddLogControl.h"
#include "Controllers/Footer/LobbyFooterControl.h"
#include "Controllers/Guide/GuideControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Progress/DailyMissionControl.h"
#include "Controllers/Social/GiftControl.h"
#include "Controllers/Social/LeaderboardControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Controllers/Vip/VIPControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "UI/Store/StoreScreen.h"
#include "Utils/HttpRequest.h"
#include "Utils/Packs.h"
#include "Utils/ServerTime.h"
#include "shell/Preferences.h"

#include <algorithm>
#include <cmath>

namespace casino {
namespace {

constexpr Vec2 kMissionPlace{76, 38}, kStampPlace{190, 38};
constexpr Vec2 kVipPlace{584, 38}, kGiftPlace{668, 38}, kLeaderboardPlace{750, 38};
constexpr double kTipY = 72;
constexpr double kHalf = 0.5;
constexpr const char* kMissionTipShown = "lobby_mission";
constexpr int kMissionsPerDay = 3;
constexpr int kLimitedSeason = 3;
constexpr std::int64_t kLimitedSeasonEnd = 1'546'945'200;
constexpr double kDay = 24 * 3600;

std::string fileOf(std::string_view name) {
    return fmt::format("newLobbyFooter/res/{}", name);
}

std::string art(std::string_view name) {
    return fileOf(name) + ".png";
}

bool isAltLook() {
    return edition().FooterType == 1;
}

// `logo02` becomes `newui/logo02` in the alt look and stays as it is otherwise; `art` then adds
// the folder and the extension.
std::string inLook(std::string_view name) {
    return fmt::format("{}{}", isAltLook() ? "newui/" : "", name);
}

std::string comingSoonTip() {
    return quor::isBlueUI() ? "common/tips_com_blue.png" : "common/tips_com.png";
}

/// Dims a button under a ring that fills.
class DownloadRing final : public Node {
public:
    explicit DownloadRing(List<std::string> covers) : covers_(std::move(covers)) {}

    // The way in for a controller, which gets three calls and no node. `show` has to come first:
    // `update` does nothing without a ring.
    ProgressHooks hooks() {
        return {.show = call([this] { return show(); }),
                .update = call([this](int percent) { update(percent); }),
                .remove = call([this] { removeAllChildren(); })};
    }

private:
    bool show() {
        // False tells the caller that a ring was there already, so a second start does not stack
        // covers and labels.
        if (ring_) return false;
        for (const std::string& cover : covers_)
            add<Sprite>({.scale = kHalf}, cover);
        add<Sprite>({.scale = 0.25}, art("guang_di"));
        ring_ = add<Progress>({.scale = 0.25}, art("guang2"));
        percent_ = FONTS::addLabel(this, {.scale = 0.3, .name = "percent"}, fileOf("ziti12.fnt"), "0%");
        return true;
    }

    void update(int percent) {
        if (!ring_) return;
        ring_->setPercent(percent);
        percent_->setText(fmt::format("{}%", percent));
    }

    List<std::string> covers_;
    Ref<Progress> ring_;
    Ref<Label> percent_;
};

std::string stampCover() {
    if (StampControl::getInstance().getCurSeason() != kLimitedSeason) return art("mask2");
    const std::string grey = art("logo_lobby3_2x_grey");
    return files().exists(grey) ? grey : "stampFooter/res/mask2.png";
}

struct SeasonLabel {
    std::string picture;
    std::string mask;
    std::optional<int> days = {};
};

// Picks by precedence: a limited season that still runs, then a coming one, then one that is over.
// The last needs `stampover` to be ready; without it there is no label at all.
std::optional<SeasonLabel> chooseSeasonLabel() {
    StampControl& album = StampControl::getInstance();
    const bool isLimited = album.getCurSeason() == kLimitedSeason;
    const bool isSecond = album.isLobbyFooter2nd();
    // Rounded up, so that a part of a day counts as one: 36 hours give 2, one hour gives 1. From
    // the end on the result is 0 or less, and the limited season falls through to the label for
    // one that is over.
    const int days =
        Value(std::ceil(static_cast<double>(kLimitedSeasonEnd - quor::getServerTimeStamp()) / kDay)).asInt();
    if (isLimited && days > 0) {
        const std::string variant = isAltLook() ? "_" : "";
        std::string mask = files().exists(art("meng1")) ? art("meng1") : art("label_left_2x");
        if (isAltLook() && !isSecond) mask = art("meng1_");
        // The last day has a picture of its own, shown without a number. Where that file is
        // absent, the usual picture shows with a 1.
        if (days <= 1 && files().exists(art("label_last_2x"))) return SeasonLabel{art("label_last_2x" + variant), mask};
        return SeasonLabel{art("label_left_2x" + variant), mask, days};
    }
    // The alt look's suffix differs from here on: `label_left_2x_` above, but `label_coming_2x_2`
    // and `label_off_2x_2` below.
    const std::string variant = isAltLook() ? "_2" : "";
    if (!isLimited && isSecond) return SeasonLabel{art("label_coming_2x" + variant), art("meng1")};
    if (!album.isSubSysReady("stampover")) return std::nullopt;
    return SeasonLabel{"stampover/label_off_2x" + variant + ".png", art(isAltLook() && isSecond ? "meng1_" : "meng1")};
}

}

// With the background's left edge at -50 this node moves to 50, which puts its x = 0 at the left
// edge of the design. Places given to the background's own buttons therefore need that shift
// added, and places read from them need it taken off.
void LobbyFooterButtons::init() {
    // Places are those of the design area, however wide the background is.
    setX(-background_->boundingBox().x);
    const auto bindGifts = [this](Control& button) {
        bindFeature(button, call([] { return GiftControl::getInstance().isOpen(); }), call([this] { ctl_.gift(); }));
    };
    // The board opens itself once its pack has come, so its button never has to say that it is coming.
    const auto bindLeaderboard = [this](Control& button) { button.onClick(call([this] { ctl_.leaderboard(); })); };
    // Bound ahead of the choice below, since the old look keeps these buttons and the alt look
    // goes on showing them.
    bindLeaderboard(*background_->descendant<Control>("leaderboard"));
    if (const auto gifts = background_->findDescendant<Control>("gifts")) bindGifts(*gifts);
    if (quor::isReveVir() || quor::getResVerion("newLobbyFooter/zzz") != "20181120") return bindTournaments();

    if (StampControl::getInstance().checkReady())
        for (const char* sound : {"openBook", "getStamp"})
            quor::loadMusic(sound, "stamp/audio/");
    replaceBackground();
    addMissionButton();
    if (!isAltLook()) {
        bindGifts(*addButton("liwu", kGiftPlace, "liwu"));
        bindLeaderboard(*addButton("paihang", kLeaderboardPlace, "paihang"));
    }
    addVipCard();
    addStampButton();
    addSeasonLabel();
}

void LobbyFooterButtons::bindTournaments() {
    const auto button = background_->descendant<Control>("tournaments");
    if (edition().GAME_ID == 1) {
        return button->onTouch(call([this, button](TouchPhase phase) {
            if (phase == TouchPhase::Began) showTip(comingSoonTip(), button->x() - x());
        }));
    }
    quor::addBtnClickEvent(button, call([] {
                               if (const auto store = StoreControl::getInstance().getStoreDialog()) store->show();
                           }));
}

void LobbyFooterButtons::bindFeature(Control& button, Callback<bool()> isOpen, Callback<> open) {
    button.onTouch(call([this, isOpen, open, at = Ref<Control>(button)](TouchPhase phase) {
        // Asked at each touch and not once at binding, so a feature that opens while the footer is
        // up works from the next touch.
        if (isOpen()) {
            if (phase == TouchPhase::Ended) open();
        } else if (phase == TouchPhase::Began) {
            showTip(comingSoonTip(), toLocal(at->worldPosition()).x);
        }
    }));
}

void LobbyFooterButtons::replaceBackground() {
    background_->descendant("tournaments")->setVisible(false);
    // Pins the size before the picture changes, so that places measured from it, such as the shift
    // in `init`, still hold.
    background_->setFixedSize(background_->size());
    background_->setPicture(art(isAltLook() ? "newui/1" : "di"));
    for (const auto& [name, place] : {std::pair{"gifts", kGiftPlace}, std::pair{"leaderboard", kLeaderboardPlace}}) {
        const Ref<Node> button = background_->findDescendant(name);
        if (!button) continue;
        button->setVisible(isAltLook());
        button->setPosition(position() + place);
    }
}

Ref<Button> LobbyFooterButtons::addButton(std::string_view name, Vec2 place, std::string_view picture, double scale) {
    return add<Button>({.position = place, .scale = scale, .name = name}, art(picture),
                       art(fmt::format("{}_press", picture)));
}

void LobbyFooterButtons::addMissionButton() {
    DailyMissionControl& missions = DailyMissionControl::getInstance();
    const auto mission = missions.getMissionData().mission;
    const bool isActive = missions.isReachLevelLimit() && mission && !mission->isDayDone();
    const auto button = addButton("mission", kMissionPlace, inLook(isActive ? "logo02" : "logo01"));
    if (isActive) addMissionCountDown(*button);
    button->onTouch(call([this](TouchPhase phase) { onMissionTouch(phase); }));
    const List<std::string> covers{art(isAltLook() ? "mask_mission2" : "mask_mission1")};
    // Hooked up before the return below, so progress can show on the button while missions are
    // still closed.
    missions.funcProgress = button->add<DownloadRing>({.position = button->size().center()}, covers)->hooks();

    // Neither the guide nor the tip is to send the player to missions that are closed.
    if (!missions.isOpen()) return;
    // The guide gets the button and a question to ask: `beGuideClick_` turns true once
    // `onMissionTouch` has accepted a touch.
    if (GuideControl::isOpen())
        GuideControl::getInstance().setTypeParent(GuideType::Mission, button, call([this] { return beGuideClick_; }));
    // Shown once for good: the preference is written as soon as the tip has been asked for.
    if (preferences().getInt(kMissionTipShown) == 0 && User::getInstance().level >= DailyMissionControl::kOpenLevel) {
        showTip(art("tips"), kMissionPlace.x, 5);
        preferences().setInt(kMissionTipShown, 1);
    }
}

void LobbyFooterButtons::addMissionCountDown(Button& button) {
    const auto time = FONTS::addLabel(button, {.position = {button.width() / 2, 10}, .name = "missionTime"},
                                      fileOf("daojishi02.fnt"));
    const auto badge = button.add<Sprite>({.position = {button.width() - 14, button.height() - 12}}, art("xinxitishi"));
    const auto count = FONTS::addLabel(
        badge, {.position = badge->size().center(), .scale = kHalf, .name = "missionCount"}, fileOf("ziti2.fnt"));
    quor::loopCall(1, *time, call([time, badge, count] {
                       const DailyMissionControl& missions = DailyMissionControl::getInstance();
                       const auto mission = missions.getMissionData().mission;
                       // An index of 1 gives 3 + 1 - 1 = 3 missions still open, and an index of 3
                       // gives 1. Without a mission it is 0, and testing that first below also
                       // keeps an empty `mission` from being read.
                       const int open = mission ? kMissionsPerDay + 1 - mission->index : 0;
                       badge->setVisible(open > 0 && !mission->isDayDone());
                       count->setText(std::to_string(open));
                       const std::int64_t left = missions.getDayMissionLeftTime();
                       time->setText(quor::parseTime(std::max<std::int64_t>(left, 0)));
                       return left < 0 ? Loop::Break : Loop::Continue;
                   }));
}

void LobbyFooterButtons::onMissionTouch(TouchPhase phase) {
    const DailyMissionControl& missions = DailyMissionControl::getInstance();
    if (missions.isOpen() && missions.isReachLevelLimit()) {
        beGuideClick_ = true;
        if (phase == TouchPhase::Ended) ctl_.mission();
    } else if (phase == TouchPhase::Began) {
        const std::string locked = art(quor::isBlueUI() ? "tips_unlock_mission" : "tips_unlock_mission_zi");
        showTip(missions.isOpen() ? locked : comingSoonTip(), kMissionPlace.x);
    }
}

void LobbyFooterButtons::addVipCard() {
    if (!isAltLook()) addButton("vipPlate", kVipPlace, "bg")->setSwallowsTouches(false);
    vipLabel_ = add<Button>({.position = kVipPlace + Vec2{0, 6}, .scale = 0.37, .name = "vipCard"});
    // Comes after `vipLabel_` is made: the button starts without a picture, and `setVipLevel` does
    // nothing without the button.
    setVipLevel(User::getInstance().vip_level);
    const auto open = [] {
        VIPControl::getInstance().showVipUI();
        AddLogControl::getInstance().addLog(LogTarget::Mixpanel, "10CLICK_VIP");
        LoginControl::getInstance().addLog("K05");
    };
    quor::addBtnClickEvent(vipLabel_, call(open), {.shrinks = false, .passThrough = true});
}

void LobbyFooterButtons::setVipLevel(int level) {
    // Empty when `init` kept the old look, where there is no card to change.
    if (!vipLabel_) return;
    const std::string card = art(fmt::format("card{}_vip_1", level));
    vipLabel_->setPictures(card, art(fmt::format("card{}_vip_2", level)), card);
}

void LobbyFooterButtons::addStampButton() {
    const std::string skin = quor::isBlueUI() ? "blueui/" : "";
    Ref<Button> button;
    if (isAltLook())
        button = addButton("stamps", kStampPlace, "logo_lobby3_2x", 0.51);
    else
        button = add<Button>({.position = kStampPlace, .scale = quor::isBlueUI() ? 1 : kHalf, .name = "stamps"},
                             art(skin + "bt_stamp1"), art(skin + "bt_stamp2"));
    // In the alt look the button already wears this logo, so the copy gets an opacity of 1 out of
    // 255, all but unseen.
    add<Sprite>({.position = kStampPlace, .scale = kHalf}, art("logo_lobby3_2x"))->setOpacity(isAltLook() ? 1 : 255);

    const List<std::string> covers{art("mask1"), stampCover()};
    // Added to this node and not to the button, so that the covers are drawn over the logo above.
    StampControl::getInstance().funcProgress = add<DownloadRing>({.position = kStampPlace}, covers)->hooks();
    button->onTouch(call([this, skin](TouchPhase phase) {
        if (StampControl::getInstance().isReachLevelLimit()) {
            if (phase == TouchPhase::Ended) ctl_.stamp();
        } else if (phase == TouchPhase::Began) {
            showTip(art(skin + "tips_unlock"), kStampPlace.x);
        }
    }));
}

void LobbyFooterButtons::addSeasonLabel() {
    const std::optional<SeasonLabel> season = chooseSeasonLabel();
    if (!season) return;
    // Slanted down to the right, the label clears the button's ring only from above and to its right.
    const Vec2 place = kStampPlace + Vec2{24, 47};
    const auto label = add<Sprite>({.position = place, .scale = kHalf, .name = "season"}, season->picture);
    if (season->days) {
        const Vec2 gap{label->width() * 0.17, label->height() * 0.36};
        FONTS::addLabel(label, {.position = gap, .scale = 1}, fileOf("zit01.fnt"), std::to_string(*season->days))
            ->setRotation(-22);
    }
    // The mask has the label's place and scale, so the shine shows just where the mask's alpha
    // passes 0.5.
    const auto outline = add<ClipStencil>({.position = place, .scale = kHalf}, create<Sprite>(season->mask),
                                          StencilRule{.alphaThreshold = 0.5});
    const auto shine = outline->add<Clip>(fileOf("skeleton.json"));
    shine->run(act::forever(call([shine] { shine->play("animation"); }), act::delay(5)));
}

void LobbyFooterButtons::showTip(const std::string& picture, double x, double seconds) {
    // A missing picture is fetched, and the tip comes once it has arrived. Testing for the file
    // again in the callback keeps a failed download from starting another.
    if (!files().exists(picture)) {
        return HttpRequest::getInstance().downloadFile(picture, call([this, picture, x] {
                                                           if (files().exists(picture)) showTip(picture, x);
                                                       }));
    }
    const Action leave = act::sequence(act::fadeOut(0.5), act::removeSelf());
    if (tip_) {
        // Stopped first, or the old tip's own wait and leave would run alongside the new fade.
        tip_->stopAllActions();
        tip_->run(leave);
    }
    tip_ = add<Sprite>({.anchor = anchors::bottom, .position = {x, kTipY}, .scale = kHalf, .z = 1, .name = "footerTip"},
                       picture);
    // A tip over the outermost button would stick out of the window.
    const double half = tip_->boundingBox().width / 2;
    // Keeps half the tip's width inside each edge of the window, which reaches `winFixX` past the
    // design on both sides. With no such margin, a tip 160 wide asked for at 76 moves to 80. A tip
    // wider than the window would give `clamp` a low end above its high end, which it does not
    // allow.
    tip_->setX(std::clamp(x, half - quor::winFixX(), quor::resSize.width + quor::winFixX() - half));
    tip_->run(act::sequence(act::moveBy(0.15, {0, 5}), act::delay(seconds), leave));
}

}
