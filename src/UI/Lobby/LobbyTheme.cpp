/*
 * Builds a machine's tile and keeps its look in step with the catalogue. `init` lays down the
 * logo, hands the tile to the catalogue for a refresh and then adds the marks. Art that is not yet
 * present is awaited and put in when it arrives. Lock, stamp and download changes take the old
 * part away before a new one is made, and `showPresence` works out the dimming and the
 * tap-to-download mark afresh after lock and download changes.
 */
#include "UI/Lobby/LobbyTheme.h"

#include "Controllers/Guide/GuideControl.h"
#include "Controllers/Lobby/LobbyThemeControl.h"
#include "Controllers/Quests/EventControl28.h"
#include "Controllers/Stamps/StampControl.h"
#include "Edition.h"
#include "Model/Theme/ThemeRegistry.h"
#include "UI/Dialog/UpdateVersionDialog.h"
#include "UI/Lobby/OpenToYouIcon.h"
#include "UI/Lobby/TileBadges.h"
#include "UI/Lobby/TileDownload.h"
#include "UI/Screen.h"
#include "Utils/Packs.h"
#include "Utils/ShaderUtil.h"
#include "dataconfig/ThemeInfo.h"

#include <algorithm>

namespace casino {
namespace {

constexpr Size kTileSize{129, 145};
constexpr double kCircularLogoScale = 1.07;
constexpr double kPressedScale = 0.95;
constexpr double kTapSlack = 30;
constexpr Color kDimmed = Color::grey(165);
constexpr const char* kHintName = "level_up_clipping_node";
constexpr const char* kLevelFont = "fonts/ziti8.ttf";

// Places count from the tile's centre.
constexpr Vec2 kLockPlace{-46, 20};
constexpr Vec2 kTagPlace{42, 36};
constexpr Vec2 kNewPlace{-60, 54};
constexpr Vec2 kStarBarPlace{68, -30};

namespace z {
// In drawing order, from back to front.
enum { Logo, Frame, Stars, Badges, Hint, Marks, Download, Maintenance };
}

constexpr int kTaggedThemes[] = {30029, 30032, 30033, 30038, 30039, 30043, 30045, 40020, 40026, 40028,
                                 40033, 40039, 40043, 40048, 40050, 40051, 40053, 40055, 40058, 40060,
                                 40062, 40063, 40065, 40069, 40072, 40076, 40077, 40079, 50002};

/// How far the square style moves a machine's logo up; its picture draws the tile that far the other way, and an
/// ornament on the other side, so that it stands balanced where it is shown unmoved.
double logoLift(int themeId) {
    constexpr std::pair<int, double> kLifts[] = {{30043, 1},  {40020, -9}, {40026, -12}, {40033, -5.5}, {40043, -9},
                                                 {40045, -8}, {40048, -8}, {40051, -8},  {40058, -8},   {40071, -9}};
    for (const auto& [id, lift] : kLifts)
        if (id == themeId) return lift;
    return 0;
}

std::string_view stampTipPicture(int themeId) {
    switch (themeId) {
    case 40026: return "theme_logo/common/stamp_tip1.png";
    case 40072: return "theme_logo/common/stamp_tip2.png";
    case 40076: return "theme_logo/common/stamp_tip3.png";
    default: return "theme_logo/common/stamp_tips.png";
    }
}

/// Empty when none is present.
std::string firstPresent(std::initializer_list<std::string_view> pictures) {
    for (std::string_view picture : pictures)
        if (files().exists(picture)) return std::string(picture);
    return {};
}

/// Art of twice the size says so in its name.
double scaleOf(std::string_view picture) {
    // The mark is `2x_` exactly: `2x_kuang.png` gives 0.5, while `tagx2.png` would give 1, so tags
    // have to be given their scale of 0.5 directly.
    return picture.find("2x_") == std::string_view::npos ? 1 : 0.5;
}

StampTheme stampStatus(int themeId) {
    return StampControl::getInstance().isThemeCanOpen(themeId);
}

}

LobbyTheme::LobbyTheme(LobbyThemeControl& catalogue, std::optional<int> themeId, int column)
    : ctl_(catalogue), column_(column) {
    themeid = themeId;
}

bool LobbyTheme::isCircular() {
    return edition().LobbyThemePictureType == 1;
}

void LobbyTheme::init() {
    setSize(kTileSize);
    centerNode_ = add<Node>({.position = kTileSize.center()});
    logo_ = centerNode_->add<Sprite>({.z = z::Logo});
    if (isCircular()) addFrame();
    // A placeholder ends here without badges, stars or a machine id, so nothing below may be moved
    // above this line.
    if (!themeid) return addPlaceholder();

    const int listedId = *themeid;
    // A launch may have the tile stand for another machine, if the catalogue knows that one. From
    // here on `themeid` is the replacement, while `listedId` keeps the listed id for the event in
    // `addMarks`.
    if (const auto launch = THEME_LIST().launchFor(listedId); launch && ctl_.getThemeData(launch->artId))
        themeid = launch->artId;
    setName(fmt::format("theme{}", *themeid));
    addLogo();
    badges = centerNode_->add<TileBadges>({.z = z::Badges}, column_);
    // Needs `badges` in place, as methods such as `showOpenToall` use it, and has to precede
    // `addMarks`, since a call to `grey` changes which tag is chosen there.
    ctl_.refreshThemeUI(*this);
    addMarks(listedId);
    if (const auto percent = ctl_.downloadPercent(*themeid)) refreshDownload(*percent);

    if (GuideControl& guide = GuideControl::getInstance(); guide.isOpen() && themeid == edition().FIRST_THEME)
        guide.setTypeParent(GuideType::FirstInTheme, this);
}

/// A copy, as a new catalogue may arrive at any time.
ThemeRecord LobbyTheme::record() const {
    const ThemeRecord* known = ctl_.getThemeData(*themeid);
    // An id without a record gives a default one, so callers need no null check.
    return known ? *known : ThemeRecord{};
}

void LobbyTheme::addPlaceholder() {
    setName("placeholder");
    const std::string picture = firstPresent({"theme_logo/2x_comming_soon.png", "theme_logo/comming_soon.png"});
    if (!picture.empty()) setLogo(picture);
}

void LobbyTheme::addLogo() {
    const std::string_view file = isCircular() ? "round.png" : "0.png";
    const std::string wanted = quor::themeLogoPath(*themeid, file);
    const std::string present = firstPresent(
        {wanted, fmt::format("theme_logo/theme{}/{}", *themeid, file), fmt::format("lobby/tempIcon/{}", file)});
    setLogo(present);
    // Unless the wanted file itself was found, whatever stands in for it is replaced once it
    // arrives; `setLogo` then works out the scale anew.
    if (present != wanted)
        awaitArt(wanted, {.firstCheck = 2, .interval = 2, .firstRequest = 6}, call([=, this] { setLogo(wanted); }));
    // Round tiles get no star bar, so `stars_` stays null and `showStar` does nothing for them.
    if (isCircular()) return;

    logo_->setY(logoLift(*themeid));
    stars_ = centerNode_->add<Sprite>({.position = kStarBarPlace, .z = z::Stars}, "lobby/main/starbg.png");
    if (TileBadges::newVersion()) stars_->setScale(0.6);
}

void LobbyTheme::setLogo(std::string_view picture) {
    if (picture.empty())
        logo_->setSize(kTileSize); // still something to tap
    else
        logo_->setPicture(picture);
    // Kept so that a press can shrink the logo and restore it exactly: a `2x_` picture on a round
    // tile has 0.5 * 1.07 = 0.535, and about 0.508 while pressed.
    logoScale_ = scaleOf(picture) * (isCircular() ? kCircularLogoScale : 1);
    logo_->setScale(logoScale_);
}

void LobbyTheme::addFrame() {
    const std::string picture = firstPresent({"lobby/main/2x_kuang.png", "lobby/main/kuang.png"});
    if (picture.empty()) return;
    frameScale_ = scaleOf(picture);
    bgsprite_ = centerNode_->add<Sprite>({.scale = frameScale_, .z = z::Frame}, picture);
}

void LobbyTheme::addMarks(int listedId) {
    if (record().jackpot_total_coins) badges->addJackpot(record());
    addThemeTag();
    if (EventControl28::isOpen()) EventControl28::getInstance().onLobbyNodeCreate(listedId, *this);
    refreshStampThemeStatus();
    if (ctl_.isMaitenance(*themeid)) showMaitenance();
    badges->loadCtls(record());
}

/// Empty for a machine without a tag.
std::string LobbyTheme::tagPath() const {
    if (comingSoon_) return "theme_logo/common/coming_soon_x2.png";
    return std::ranges::count(kTaggedThemes, *themeid) > 0 ? fmt::format("theme_logo/theme{}/tagx2.png", *themeid) : "";
}

void LobbyTheme::addThemeTag() {
    const std::string path = tagPath();
    if (path.empty()) return;
    // The retry runs the whole method again, so the path takes account of a `grey` that came in
    // the meantime.
    if (!files().exists(path)) return awaitArt(path, {.firstCheck = 1}, call([this] { addThemeTag(); }));
    badges->join(badges->add<Sprite>({.position = comingSoon_ ? Vec2{0, 10} : kTagPlace, .scale = 0.5}, path));
}

void LobbyTheme::showMaitenance() {
    static constexpr const char* kBadge = "theme_logo/common/maitenance.png";
    quor::checkResAndApply(*this, 1, 30, kBadge,
                           call([this] { centerNode_->add<Sprite>({.scale = 0.5, .z = z::Maintenance}, kBadge); }));
}

void LobbyTheme::grey() {
    comingSoon_ = true;
    ShaderUtil::setGreyShader(logo_);
}

void LobbyTheme::showStar(int count) {
    if (!stars_) return;
    for (int star : range(1, 3)) {
        const std::string name = fmt::format("star{}", star);
        // Stars stand at 0.2, 0.5 and 0.8 of the bar's height. Their names let the call be
        // repeated: a star already there is not added twice, and those above `count` are taken
        // off.
        const Vec2 position{stars_->width() / 2, stars_->height() * (0.2 + 0.3 * (star - 1))};
        if (star > count)
            stars_->removeChildByName(name);
        else if (!stars_->findChild(name))
            stars_->add<Sprite>({.position = position, .name = name}, fmt::format("lobby/main/{}.png", name));
    }
}

void LobbyTheme::showNew() {
    constexpr const char* kMark = "lobby/main/new.png";
    if (files().exists(kMark)) centerNode_->add<Sprite>({.position = kNewPlace, .z = z::Marks}, kMark);
}

void LobbyTheme::showOpenToall() {
    if (tagPath().empty()) badges->addOpenToAll();
}

void LobbyTheme::showOpenToYou() {
    if (openToAllIcon_ || !OpenToYouIcon::canShow()) return;
    const double endTime = ctl_.getStartTime() + record().left_time;
    // With a start of 1000 and 300 left, the icon runs until 1300. When that time is already over,
    // no icon appears, and the refresh is put off a little instead of running inside this call.
    if (endTime <= preciseTime()) {
        after(0.2, [this] { refreshThemeByThemeId(); });
        return;
    }
    const auto relock = [this] {
        refreshThemeByThemeId();
        ctl_.refreshLobbyThemeList();
    };
    openToAllIcon_ = centerNode_->add<OpenToYouIcon>({.z = z::Marks}, endTime, call(relock));
}

void LobbyTheme::refreshThemeByThemeId() {
    for (const Ref<ThemeTile>& tile : ctl_.themeUIs(*themeid))
        ctl_.refreshThemeUI(*tile, true);
}

void LobbyTheme::setBtn(bool locked) {
    if (btn_) btn_->removeFromParent();
    // Set again by `addLevelPlate`; left standing, it would keep an unlocked square tile dimmed in
    // `showPresence`.
    hasLevelPlate_ = false;
    if (locked) {
        const bool newLock = files().exists("lobby/main/lock_v2.png");
        btn_ = centerNode_->add<Sprite>({.position = kLockPlace, .z = z::Marks, .name = "lock"},
                                        newLock ? "lobby/main/lock_v2.png" : "lobby/main/lock.png");
        if (newLock && files().exists("lobby/main/levelback.png")) addLevelPlate();
        if (!isCircular()) btn_->setScale(hasLevelPlate_ ? 1.1 : 1.2);
    }
    showPresence();
}

void LobbyTheme::addLevelPlate() {
    hasLevelPlate_ = true;
    const auto plate = btn_->add<Sprite>({.position = {btn_->width() / 2, -3}}, "lobby/main/levelback.png");
    FONTS::addLabel(plate, {.position = plate->size().center(), .scale = 0.7}, kLevelFont,
                    std::to_string(record().need_level));
}

void LobbyTheme::showNeedLevel(int level) {
    constexpr const char* kTip = "lobby/main/tips.png";
    // The clip carries this name until its hint has slid back, so further calls meanwhile start no
    // second one.
    if (centerNode_->findChild(kHintName)) return;
    if (TileBadges::newVersion()) {
        if (!btn_ || !wobble(*btn_, 0.15) || !files().exists(kTip)) return;
        Owned<Sprite> tip = create<Sprite>(kTip);
        tip->place({.anchor = anchors::right, .position = kLockPlace + Vec2{16, -4}, .scale = 0.5});
        // The window begins at the lock's x of -46. The tip's right edge starts at -30, so 16
        // points of it lie inside at first, and the move by 90 brings that edge to 60.
        return slideOutHint(std::move(tip), {kLockPlace.x, kLockPlace.y - 50, 130, 100}, {90, 0});
    }

    const double bottom = -kTileSize.height / 2;
    Owned<Sprite> strip = create<Sprite>("lobby/main/level.png");
    strip->setPosition(0, bottom - 17);
    FONTS::addLabel(strip, {.position = {strip->width() - 20, strip->height() / 2}}, kLevelFont, std::to_string(level));
    // The window begins at the tile's bottom, -72.5. The strip starts at -89.5, below it, and
    // rises by 32 to -57.5, close to the window's middle.
    slideOutHint(std::move(strip), {-65, bottom, 130, 29}, {0, 32});
}

void LobbyTheme::slideOutHint(Owned<Node> hint, Rect window, Vec2 travel) {
    const auto clip = centerNode_->add<ClipRect>({.z = z::Hint, .name = kHintName}, window);
    // Out, a pause and back take 2.6 seconds together; then the clip goes and takes the hint with
    // it.
    hint->run(act::sequence(act::moveBy(0.4, travel), act::delay(2), act::moveBy(0.2, -travel),
                            call([clip] { clip->removeFromParent(); })));
    clip->addChild(hint);
}

void LobbyTheme::initEvent() {
    // A second listener would handle each tap twice.
    if (std::exchange(armed_, true)) return;
    const auto covers = [this](Vec2 point) { return quor::containsPointByRepair(point, logo_); };
    const auto press = [this] {
        setPressed(true);
        return true;
    };
    const auto release = [this, covers](const Touch& touch) {
        // Comes before `covers`, so that the test meets the logo at its full size and not at the
        // pressed one.
        setPressed(false);
        if (covers(touch.location) && (touch.location - touch.start).length() < kTapSlack) onTap();
    };
    addTouchListener({.began = call(press),
                      .ended = call(release),
                      .cancelled = call([this] { setPressed(false); }),
                      .swallows = false,
                      .covers = call(covers),
                      .isButton = true});
}

void LobbyTheme::setPressed(bool pressed) {
    const double factor = pressed ? kPressedScale : 1;
    logo_->setScale(logoScale_ * factor);
    if (bgsprite_) bgsprite_->setScale(frameScale_ * factor);
}

void LobbyTheme::onTap() {
    // An edition that promotes an update shows its dialog for the machines it lists; if none can
    // be made, the tap goes on to the catalogue.
    if (edition().SHOW_UPDATE_PROMOTION && edition().updatePromotion.themes.contains(*themeid))
        if (const auto dialog = UpdateVersionDialog::tryCreate()) return dialog->show();
    ctl_.handleEvent(*this);
}

void LobbyTheme::refreshStampThemeStatus() {
    if (!themeid) return;
    // Clears both parts first, so that a repeated refresh neither doubles them nor leaves them on
    // an opened machine.
    for (const Ref<Node>& part : {stamp_tip_, stamp_lock_})
        if (part) part->removeFromParent();
    if (stampStatus(*themeid) == StampTheme::Locked) lockStampTheme();
}

void LobbyTheme::lockStampTheme() {
    constexpr std::string_view kLock = "theme_logo/common/stamp_lock.png";
    const std::string_view tip = stampTipPicture(*themeid);
    // Lock and tip appear together or not at all. The wait ends in `refreshStampThemeStatus` and
    // not here, as the machine may have been opened since.
    for (std::string_view picture : {tip, kLock})
        if (!files().exists(picture))
            return awaitArt(std::string(picture), {}, call([this] { refreshStampThemeStatus(); }));

    const Vec2 lockPlace = kLockPlace + Vec2{isCircular() ? 8 : 0, 0};
    stamp_lock_ = centerNode_->add<Sprite>({.position = lockPlace, .scale = 0.5, .z = z::Marks}, kLock);
    stamp_tip_ = centerNode_->add<Sprite>({.position = {isCircular() ? 5 : 0, -30}, .scale = 0.5, .z = z::Marks}, tip);
    stamp_tip_->setOpacity(0);
    stampTipShows_ = false;
}

void LobbyTheme::showStampTip() {
    if (!stamp_tip_) return;
    // Each call switches the tip over, and a shown tip calls back here after 10.3 seconds to hide
    // itself. Dropping the running actions also drops that pending call, which would otherwise
    // show the tip again after an early hide.
    stamp_tip_->stopAllActions();
    stampTipShows_ = !stampTipShows_;
    if (stampTipShows_)
        stamp_tip_->run(act::sequence(act::fadeIn(0.3), act::delay(10), call([this] { showStampTip(); })));
    else
        stamp_tip_->run(act::fadeOut(0.5));
}

bool LobbyTheme::hasNewDownloadLook() {
    return TileBadges::newVersion() && files().exists("lobby/main/themedownload/version_2.png");
}

void LobbyTheme::refreshDownload(int percent) {
    if (percent >= 100) return removeDownload();
    if (!download_) startDownload();
    download_->setPercent(percent);
}

void LobbyTheme::startDownload() {
    using enum TileDownload::Look;
    const TileDownload::Look look = !hasNewDownloadLook() ? Spinner : isCircular() ? Ring : Bar;
    download_ = centerNode_->add<TileDownload>({.z = z::Download}, look);
    // Ring and bar count as covering the badges, the spinner does not; `removeDownload` uncovers
    // them in either case.
    badges->setCovered(look != Spinner);
    showPresence();
}

void LobbyTheme::removeDownload() {
    if (download_) download_->removeFromParent();
    badges->setCovered(false);
    showPresence();
}

void LobbyTheme::showPresence() {
    if (!hasNewDownloadLook()) return;
    // The percentage is tested for being there and not for its value, so a download at 0 already
    // counts as running.
    const bool awaitsTap =
        record().enable && !ctl_.downloadPercent(*themeid) && !LobbyThemeControl::exitResource(*themeid);
    const bool plainSquare = !isCircular() && stampStatus(*themeid) == StampTheme::None;
    // Round tiles and machines with a stamp status are never dimmed. White is set in the other
    // case, so that an earlier dimming is undone.
    logo_->setColor(plainSquare && (awaitsTap || download_ || hasLevelPlate_) ? kDimmed : Color::white());

    // The mark is rebuilt from the present state, so it vanishes once a download starts.
    if (touchToDownload_) touchToDownload_->removeFromParent();
    if (awaitsTap && isCircular())
        touchToDownload_ =
            centerNode_->add<Sprite>({.position = {-56, -48}, .z = z::Marks}, "lobby/main/redownload.png");
    else if (awaitsTap && plainSquare)
        // The logo's picture undoes its lift, so the tag keeps to the tile's own place.
        touchToDownload_ =
            centerNode_->add<Sprite>({.scale = 0.5, .z = z::Frame}, "lobby/main/themedownload/touch.png");
}

}
