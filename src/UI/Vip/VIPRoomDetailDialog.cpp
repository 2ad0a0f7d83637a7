/*
 * Fills a table of benefits and a level progress view from the VIP control, then spins the dialog
 * in and out. Both views are filled once, on loading, and don't follow later changes of level or
 * points.
 */
#include "UI/Vip/VIPRoomDetailDialog.h"

#include "Controllers/Store/StoreControl.h"
#include "Controllers/Vip/VIPControl.h"
#include "UI/Screen.h"
#include "UI/Store/StoreScreen.h"
#include "UI/Vip/VIPRoomUI.h"

namespace casino {
namespace {

constexpr double kColumnPitch = 90, kRowPitch = 34;
constexpr double kTurnTime = 0.5, kMaskTime = 0.3;
constexpr double kSmallest = 0.01;

void openStore() {
    StoreControl& store = StoreControl::getInstance();
    // Set before the dialog is requested, which may yield none.
    store.storelocation = "viproom";
    if (const Owned<StoreScreen> dialog = store.getStoreDialog()) dialog->show();
}

}

VIPRoomDetailDialog::VIPRoomDetailDialog() : LayoutNode("viproom/dailog/vipdetail") {}

void VIPRoomDetailDialog::loadControls() {
    showDetailView();
    showLevelUpView();
    onClick("btn_purchase", openStore);
    onClick("btn_close", [this] { hide(); });
}

void VIPRoomDetailDialog::showDetailView() {
    const Ref<Node> table = control("table");
    const List<List<std::string>>& rows = VIPControl::getInstance().getDetailPageData();
    // Indices count from 1, so the first entry sits on the table's origin; row 2, level 3 lands at
    // (180, -34).
    for (int row : rows.indices())
        for (int level : rows[row].indices())
            FONTS::addLabel(table, {.position = {kColumnPitch * (level - 1), -kRowPitch * (row - 1)}}, 12,
                            rows[row][level]);
}

void VIPRoomDetailDialog::showLevelUpView() {
    const VIPControl& vip = VIPControl::getInstance();
    const auto [level, points] = vip.getCurVipLevelAndPoints();
    const auto label = control<Label>("label_points");
    label->setText(FONTS::formatFull(points));
    // Must follow setText, since the label's width depends on its text.
    control("vip_pic")->setX(label->x() + 0.2 * label->width() + 8);

    if (const auto light = findControl(fmt::format("light_{}", level))) light->setVisible(true);
    setPicture("icon_pre", vipBadge(level));
    setPicture("icon_cur", vipBadge(level + 1));
    setShown("icon_cur", !VIPControl::isMaxLevel(level + 1));
    control<Progress>("bar_progress")->setPercent(vip.getProgressPercent());
}

void VIPRoomDetailDialog::show() {
    addToScene();
    showMask(kMaskTime);
    root->setScale(kSmallest);
    root->run(act::spawn(act::scaleTo(kTurnTime, 1), act::flip(kTurnTime, 0, 360)));
}

void VIPRoomDetailDialog::hide() {
    // Lets a second call during the closing turn pass without effect.
    if (!beginHiding()) return;
    hideMask(kMaskTime);
    // An opening turn that is still running would fight the closing one over the scale.
    root->stopAllActions();
    root->run(act::spawn(act::scaleTo(kTurnTime, kSmallest), act::flip(kTurnTime, 0, -360)));
    // The base version removes the dialog once the turn is over; the qualified call avoids coming
    // back into this override.
    after(kTurnTime, [this] { LayoutNode::hide(); });
}

}
