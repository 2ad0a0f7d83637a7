/*
 * Builds one place of the room's list and reacts to its taps. Loading picks one of three looks: an
 * open machine, a locked one, or a "coming soon" place when there is no record. The look is
 * settled once, from the player's level at that moment, and isOpen_ carries the result to onTouch.
 * Download progress is drawn in a separate node over the logo, driven by the list.
 */
#include "UI/Vip/VIPRoomCellView.h"

#include "Controllers/Vip/VIPControl.h"
#include "UI/Screen.h"
#include "UI/Vip/VIPRoomUI.h"
#include "Utils/Packs.h"
#include "dataconfig/ThemeInfo.h"

namespace casino {
namespace {

constexpr std::string_view kMissingLogo = "lobby/tempIcon/0.png";
constexpr int kDimming = 153;

}

VIPRoomCellView::VIPRoomCellView(int index, std::optional<ThemeRecord> record)
    : VIPRoomCell("viproom/item"), index_(index), record_(record) {}

std::optional<int> VIPRoomCellView::getThemeId() const {
    return record_ ? std::optional(record_->theme_id) : std::nullopt;
}

void VIPRoomCellView::loadControls() {
    // The inherited hit test and highlight work on root, so from here on the panel alone takes
    // touches and shrinks.
    root = control("panel");
    control("mask")->setOpacity(kDimming);
    control("icon_node")->add<Sprite>(vipBadge(record_ ? record_->need_level : index_));
    if (record_)
        showMachine(*record_);
    else
        FONTS::addLabel(control("coming"), {.position = {0, -11}}, 12, "COMING SOON!");
}

void VIPRoomCellView::showMachine(const ThemeRecord& record) {
    if (VIPControl::getInstance().getCurVipLevelAndPoints().level >= record.need_level)
        showOpenView();
    else
        showLockView();
    // Only the picture number is clamped, not the level compared above: a need_level of 0 shows
    // unlock_1.png.
    const int level = std::clamp(record.need_level, 1, VIPControl::kTopRoomLevel);
    setPicture("unlock", fmt::format("viproom/unlock_{}.png", level));

    const std::string picture = quor::getThemeIconByID(record.theme_id).path;
    const auto logo = control("logo_node")->add<Sprite>(picture);
    if (picture == kMissingLogo) refreshIconPic(logo, record.theme_id);
}

void VIPRoomCellView::showOpenView() {
    for (const char* part : {"unlock", "mask", "icon_node", "rope", "com_back"})
        setShown(part, false);
    isOpen_ = true;
}

void VIPRoomCellView::showLockView() {
    setShown("unlock", false);
    setShown("com_back", false);
    for (const char* part : {"mask", "icon_node", "rope"})
        setShown(part, true);
    isOpen_ = false;
}

void VIPRoomCellView::refreshIconPic(Ref<Sprite> logo, int themeId) {
    const std::string file = fmt::format("theme_logo/theme{}/0.png", themeId);
    quor::checkResAndApply(*logo, 1, 30, file, call([logo, file] { logo->setPicture(file); }, logo));
}

void VIPRoomCellView::onTouch() {
    quor::playClickSound();
    VIPControl& vip = VIPControl::getInstance();
    // isOpen_ becomes true only through showMachine, which needs a record, so a placeholder never
    // reaches the dereference.
    if (isOpen_)
        vip.openTheme(record_->theme_id);
    else if (vip.isBrenlow())
        flashLock();
}

void VIPRoomCellView::flashLock() {
    const Ref<Node> lock = control("unlock");
    // One flash lasts 3 seconds: 0.5 in, 2 held, 0.5 out. Taps during that time leave it running
    // instead of restarting it.
    if (lock->actionCount() > 0) return;
    lock->setOpacity(0);
    lock->run(act::sequence(act::show(), act::fadeIn(0.5), act::delay(2), act::fadeOut(0.5), act::hide()));
}

void VIPRoomCellView::startDownload() {
    if (indicator_) return;
    indicator_ = root->add<Node>({.position = control("logo_node")->position() + Vec2{0, -8}, .name = "download"});
    indicator_->add<Sprite>("lobby/main/loading.png")->run(act::forever(act::rotateBy(1, 360)));
    percent_ = FONTS::addLabel(indicator_, {}, 2, "0%");
}

void VIPRoomCellView::refreshDownload(int percent) {
    if (percent >= 100) return removeDownload();
    // Progress may be the first news of a download, so the indicator and its label must exist
    // before the text is set.
    startDownload();
    percent_->setText(fmt::format("{}%", percent));
}

void VIPRoomCellView::removeDownload() {
    if (indicator_) indicator_->removeFromParent();
}

}
