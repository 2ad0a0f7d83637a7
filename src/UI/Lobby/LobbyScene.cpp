/*
 * Builds the lobby when the scene is first entered and decides what the back key does there.
 * `initLayout` puts in the background, header, machine area and footer before
 * `LobbyControl::loadUI` gets the scene, and last lays a touch blocker over everything for
 * migrated players above a certain level.
 */
#include "UI/Lobby/LobbyScene.h"

#include "Controllers/Ads/ADSControl.h"
#include "Controllers/Ads/AdsTreasureBoxControl.h"
#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Events/EventControl.h"
#include "Controllers/Footer/LobbyFooterControl.h"
#include "Controllers/Guide/GuideControl.h"
#include "Controllers/Header/HeaderControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Lobby/LobbyThemeControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Ads/ADSExitDialog.h"
#include "UI/Dialog/ExitDialog.h"
#include "UI/Footer/LobbyFooter.h"
#include "UI/Guide/GuideLayer.h"
#include "UI/Header/Header.h"
#include "UI/Lobby/LobbyMain.h"
#include "UI/Screen.h"
#include "Utils/ABTestTool.h"
#include "plugins/Mixpanel.h"

namespace casino {
namespace {

constexpr int kFooterZ = 2;
constexpr int kHeaderZ = 5;
constexpr int kBlockerZ = 200;

void addChristmasModification(Node& background) {
    constexpr const char* kSnow[] = {"christmasModification/fall_dot.plist", "christmasModification/daxuehua.plist"};
    if (!ActivityCenterControl::getInstance().getChristmasModificationSwitch()) return;
    // Both particle files are needed; with one absent there is no snow.
    if (!files().exists(kSnow[0]) || !files().exists(kSnow[1])) return;
    // The picture is larger than the design area, for wide screens and tablets.
    const Vec2 origin = background.size().center() - quor::resSize.center();
    // `origin` is the design area's corner within the picture: with a picture 1200 wide and a
    // design width of 800 it is 200 across, so emitters stand at x 350 and 850. Two effects at two
    // places make four emitters.
    for (const char* snow : kSnow)
        for (const Vec2 position : {Vec2{150, 450}, Vec2{650, 450}})
            background.add<Particles>({.position = origin + position}, snow);
}

void onBackKey() {
    // Nothing under a guide's shade can be touched, so a question asked there could not be answered.
    if (GuideLayer::shadesScene()) return;
    // An event may use up the key press itself, so it is asked before any exit question.
    if (EventControl::getInstance().tryExitGame()) return;
    ADSControl& ads = ADSControl::getInstance();
    const bool isAsking = ExitDialog::getInstance().isInScene();
    // The video offer takes the place of the plain question if no exit dialog is open, the test
    // does not close it off, its art is present and a video is ready. Otherwise the key goes to
    // `ExitDialog`, which also gets it while already open.
    if (!isAsking && !ABTestTool::CLOSE_OPEN_ADSPOPUP::ifClosePop() && ADSExitDialog::hasRes() &&
        ads.isStoreVideoReady("exit_game"))
        create<ADSExitDialog>(ADSExitDialog::Kind::ExitGame, ads.getVideoReward())->show();
    else
        ExitDialog::getInstance().onBackSpace();
}

}

LobbyScene::LobbyScene() {
    sceneName = "LobbyScene";
    Mixpanel::getInstance().flush();
}

void LobbyScene::onEnter() {
    Scene::onEnter();
    // `initLayout` sets `themeArea`, so it tells a later entry from the first one. Without this
    // check the layout and the key listener would be added a second time.
    if (themeArea) return;
    initLayout();
    quor::addKeyboardEvent(layer(), call(onBackKey), {.once = false});
    ExitDialog::destroy();
}

void LobbyScene::onExit() {
    LobbyControl::getInstance().onExit();
    Scene::onExit();
}

void LobbyScene::initLayout() {
    addChristmasModification(*layer()->add<Sprite>({.position = quor::layoutCenter()}, "lobby/main/background.jpg"));
    LoginControl::getInstance().checkLoadFilesState(sceneName);
    addHeader();
    themeArea = layer()->addChild(LobbyMain::make(LobbyThemeControl::getInstance()));
    addFooter();
    AdsTreasureBoxControl::getInstance().showAdsBox();
    LobbyControl::getInstance().loadUI(*this);
    blockMigratedPlayer();
}

void LobbyScene::addHeader() {
    const Owned<Header> header = Header::make();
    HeaderControl::getInstance().setHeader(header);
    // Out of view until its entrance.
    header->place({.position = {0, 4500}, .name = "Header_Node"});
    header->curSceneName = "lobby";
    addNode(header, kHeaderZ);
}

void LobbyScene::addFooter() {
    const Owned<LobbyFooter> footer = LobbyFooter::make(LobbyFooterControl::getInstance());
    if (!footer) return;
    addNode(footer, kFooterZ);
    if (GuideControl& guide = GuideControl::getInstance(); guide.isOpen())
        guide.setTypeParent(GuideType::LobbyFooterBonus, footer);
}

bool LobbyScene::blocksPlayer() {
    constexpr int kLastFreeLevel = 4;
    // Level 4 still plays on, level 5 is blocked.
    return edition().migration && User::getInstance().level > kLastFreeLevel;
}

void LobbyScene::blockMigratedPlayer() {
    if (!blocksPlayer()) return;
    const Placement overAll{.anchor = anchors::center, .position = quor::layoutCenter(), .z = kBlockerZ};
    // Touch has to be enabled for the panel to catch what would reach the lobby beneath; it
    // extends 1000 points from the centre to each side.
    layer()->add<Panel>(overAll, Size{2000, 2000})->setTouchEnabled(true);
}

}
