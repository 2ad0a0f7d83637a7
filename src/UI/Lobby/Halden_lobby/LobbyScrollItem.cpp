/*
 * Fills a card layout for one machine and changes it as the machine's state changes. `init` hides
 * the optional parts, shows those that the machine's record calls for, and hands the card to the
 * catalogue for a refresh. The overrides then switch lock, stars and download bar one by one, and
 * a tap goes back to the catalogue.
 */
#include "UI/Lobby/Halden_lobby/LobbyScrollItem.h"

#include "Controllers/Lobby/LobbyThemeControl.h"
#include "Controllers/Slot/JackpotControl.h"
#include "UI/Screen.h"
#include "Utils/ShaderUtil.h"

namespace casino {

LobbyScrollItem::LobbyScrollItem(LobbyThemeControl& catalogue, std::optional<int> themeId, int index)
    : ctl_(catalogue), index_(index) {
    themeid = themeId;
}

void LobbyScrollItem::init() {
    root_ = add<Layout>("lobby/card/lobbyCard.csb")->child("root");
    logo_ = root_->child<Sprite>("logo");
    // A placeholder returns early, so whatever it must not show has to be hidden before that.
    for (const char* name : {"mask", "panel_progress", "panel_lock", "highlimit", "label"})
        part(name)->setVisible(false);
    showStar(0);
    if (!themeid) return logo_->setPicture("theme_logo/comming_soon.png");

    root_->setName(fmt::format("theme{}", *themeid));
    const ThemeRecord& record = *ctl_.getThemeData(*themeid);
    updateIcon();
    refreshIconPic();
    part("highlimit")->setVisible(record.high_limit);
    if (record.jackpot_total_coins) setJackpot(*record.jackpot_total_coins);
    ctl_.refreshThemeUI(*this);
    root_->child<Label>("panel_lock/level")->setText(std::to_string(record.need_level));
    showPresence();
    // A download already running when the card is made shows its progress at once.
    if (const auto percent = ctl_.downloadPercent(*themeid)) refreshDownload(*percent);
}

void LobbyScrollItem::updateIcon() {
    // New wins over open to all when both hold; with neither, the badge stays hidden as `init`
    // left it.
    if (!ctl_.isNew(index_) && !ctl_.isOpenToAll(index_)) return;
    const auto badge = root_->child<Sprite>("label");
    badge->setPicture(ctl_.isNew(index_) ? "lobby/card/icon_new.png" : "lobby/card/icon_open.png");
    badge->setVisible(true);
}

void LobbyScrollItem::refreshIconPic() {
    constexpr const char* kStandIn = "lobby/tempIcon/0.png";
    const std::string logo = fmt::format("theme_logo/theme{}/0.png", *themeid);
    // Shows until `awaitArt` reports the machine's own logo; without this file the layout's
    // picture stays meanwhile.
    if (files().exists(kStandIn)) logo_->setPicture(kStandIn);
    awaitArt(logo, {}, call([this, logo] { logo_->setPicture(logo); }));
}

void LobbyScrollItem::setJackpot(Coins coins) {
    const auto counter = part("node_jackpot")->add<Layout>({.position = {0, -5}}, "jackpot/lobby/jackpot.csb");
    const auto label = counter->child<Label>("root/label");
    label->setText(FONTS::formatFull(coins));
    JackpotControl::getInstance().addUI(*themeid, label);
}

void LobbyScrollItem::showPresence() {
    part("mask")->setVisible(!LobbyThemeControl::exitResource(*themeid));
}

void LobbyScrollItem::grey() {
    ShaderUtil::setGreyShader(logo_);
}

void LobbyScrollItem::showStar(int count) {
    for (int star : range(1, 3))
        part(fmt::format("panel_star/{}", star))->setVisible(star <= count);
}

void LobbyScrollItem::setBtn(bool locked) {
    part("panel_lock")->setVisible(locked);
}

void LobbyScrollItem::showNeedLevel(int) {
    wobble(*part("panel_lock"), 0.1);
}

void LobbyScrollItem::refreshDownload(int percent) {
    // At 100 the bar goes away instead of showing full, and the mask is decided anew.
    if (percent >= 100) return removeDownload();
    part("panel_progress")->setVisible(true);
    root_->child<Progress>("panel_progress/progress")->setPercent(percent);
}

void LobbyScrollItem::removeDownload() {
    part("panel_progress")->setVisible(false);
    showPresence();
}

void LobbyScrollItem::onTouchEnded(const Touch& touch) {
    constexpr double kTapSlack = 5;
    // The ring passes the end of a touch to every card, so the card itself has to tell a tap from
    // a drag: a move of 4 points on both axes still counts as a tap, 5 on either does not.
    const Vec2 moved = touch.location - touch.start;
    if (std::abs(moved.x) < kTapSlack && std::abs(moved.y) < kTapSlack && root_->hitTest(touch.location))
        ctl_.handleEvent(*this);
}

}
