/*
 * Sets up the VIP room's scene on first entry: the back key handler, the room itself, and a header
 * that is registered with its control before it enters theme mode.
 */
#include "UI/Vip/VIPRoomScene.h"

#include "Controllers/Header/HeaderControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Login/SceneControl.h"
#include "Controllers/Social/GiftControl.h"
#include "UI/Header/Header.h"
#include "UI/Vip/VIPRoomUI.h"
#include "Utils/Touch.h"

namespace casino {

VIPRoomScene::VIPRoomScene() {
    sceneName = SCENE_NAME::VIP_ROOM;
}

void VIPRoomScene::onEnter() {
    Scene::onEnter();
    // Entering again finds the layer filled, so the room, header and key handler aren't added
    // twice.
    if (layer()->childCount() == 0) initLayout();
}

void VIPRoomScene::initLayout() {
    quor::addKeyboardEvent(layer(), call([] {
                               GiftControl::getInstance().getGiftList();
                               LobbyControl::getInstance().initScene(SCENE_NAME::VIP_ROOM);
                           }));
    create<VIPRoomUI>()->show(*layer());

    const Owned<Header> header = Header::make();
    header->setName("Header_Node");
    HeaderControl::getInstance().setHeader(header);
    header->enterTheme(true);
    addNode(header, 1);
}

}
