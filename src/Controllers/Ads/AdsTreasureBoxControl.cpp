/*
 * Offers the treasure chest and puts it into the running machine or, without one, into the lobby.
 * showAdsBox creates the box and hands it to a delayed call, and place picks the parent only when
 * that call runs, so the player may have moved on in between.
 */
#include "Controllers/Ads/AdsTreasureBoxControl.h"

#include "Controllers/Events/EventControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Edition.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Ads/AdsTreasureBox.h"
#include "UI/Lobby/LobbyMain.h"
#include "UI/Lobby/LobbyScene.h"
#include "Utils/Log.h"
#include "Utils/Packs.h"
#include "Utils/Stage.h"
#include "Utils/Timers.h"
#include "dataconfig/Economy.h"

namespace casino {
namespace {

constexpr Vec2 kPhonePosition{730, 330};
constexpr Vec2 kTabletPosition{730, 210};
/// Gives the lobby or the machine the time to join its scene.
constexpr double kPlacementDelay = 0.1;

Ref<Theme> runningTheme() {
    const auto spins = EventControl::getInstance().themeCtl;
    return spins ? spins->theme : nullptr;
}

Ref<Node> lobbyScreen() {
    const auto lobby = LobbyControl::getInstance().ui;
    return lobby ? lobby->themeArea : nullptr;
}

/// Only the second family's editions at the first economy offer the chest.
bool isOffered() {
    return edition().GAME_ID == 2 && economy().NUMBERICAL_VALUE_VERSION <= 1;
}

}

// While the layout is missing, each call asks for the download and answers false, so a caller has
// to ask again later.
bool AdsTreasureBoxControl::isReady() {
    if (!isOffered()) return false;
    if (LayoutNode::hasLayout(AdsTreasureBox::kLayout)) return true;
    quor::downloadZip("treasurebox", "res/treasurebox");
    return false;
}

// Unlike isReady, this never starts a download.
bool AdsTreasureBoxControl::standsIn(const Theme& machine) {
    return isOffered() && LayoutNode::hasLayout(AdsTreasureBox::kLayout) && !machine.hideAdsBox;
}

void AdsTreasureBoxControl::showAdsBox() {
    if (!isReady()) return log::d("TreasureBox res not ready!");
    Owned<AdsTreasureBox> box = create<AdsTreasureBox>();
    // Must come before the move below, which leaves the local box empty.
    adsBox = box;
    // The call holds the box, which is gone with it unless it has found a parent.
    TimerCallFunc::getInstance().addCallFunc(call([box = std::move(box)] { place(*box); }), kPlacementDelay);
}

void AdsTreasureBoxControl::place(AdsTreasureBox& box) {
    const Ref<Theme> theme = runningTheme();
    const Ref<Node> parent = theme ? Ref<Node>(theme) : lobbyScreen();
    // Returning here leaves the box without a parent, and so drops it.
    if (!parent || !parent->isInScene() || (theme && theme->hideAdsBox)) return;

    const std::optional<double> padScaleY = quor::padScaleY();
    parent->addChild(box);
    box.setPosition(padScaleY ? kTabletPosition : kPhonePosition);
    // Undoes the tablet's vertical scale: at 0.8 the box gets 1.25, and the product is 1.
    if (padScaleY) box.setScaleY(1 / *padScaleY);
    box.show();
    if (theme) theme->moveIconToPadBar(box, PadBarItem::AdsBox);
}

}
