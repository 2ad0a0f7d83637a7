/*
 * Puts a machine on screen by joining its theme, control, header and footer under a cover. The
 * first onEnter builds everything through initLayout, and later ones keep what is there. The
 * control comes before the header and footer because both are given it. If no theme can be built,
 * ctl stays empty and the scene goes back to the lobby, which is why onEnter and onExit check it.
 */
#include "UI/Slot/PlayScene.h"

#include "Controllers/Header/HeaderControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Login/SceneControl.h"
#include "Controllers/Progress/LevelUpControl.h"
#include "Controllers/Slot/ThemeRankControl.h"
#include "Controllers/Social/GiftControl.h"
#include "Controllers/Vip/VIPControl.h"
#include "Model/Theme/Theme.h"
#include "Model/Theme/ThemeRegistry.h"
#include "ThemeControls/ThemeControlBibei.h"
#include "ThemeControls/ThemeControlVA.h"
#include "ThemeControls/ThemeControlVip.h"
#include "UI/Header/Header.h"
#include "UI/Login/LoadingView.h"
#include "UI/Slot/Footer.h"
#include "Utils/Log.h"
#include "Utils/Touch.h"

namespace casino {
namespace {

constexpr int kCoverZ = 101;

// The first match wins, so the order matters: a VIP machine whose ctrVersion is VA gets
// ThemeControlVA, not ThemeControlVip. A control that the theme makes itself comes before all
// others.
Owned<ThemeControl> makeControl(Theme& theme, int themeId) {
    if (Owned<ThemeControl> own = theme.createControl()) return own;
    if (themeId == ThemeControlBibei::kThemeId) return create<ThemeControlBibei>(theme);
    if (theme.ctrVersion == ControlVersion::VA) return create<ThemeControlVA>(theme);
    if (theme.ctrVersion == ControlVersion::VB) return create<ThemeControlVB>(theme);
    if (VIPControl::getInstance().isVipThemeId(themeId)) return create<ThemeControlVip>(theme);
    return create<ThemeControl>(theme);
}

void leave() {
    LobbyControl::getInstance().initScene(SCENE_NAME::PLAY);
}

}

PlayScene::PlayScene(int themeId) : themeid(themeId) {
    sceneName = SCENE_NAME::PLAY;
}

PlayScene::~PlayScene() = default;

void PlayScene::onEnter() {
    Scene::onEnter();
    initLayout();
    if (ctl) ctl->onEnter();
    // Cleared on entry and on exit, so that a limit set during play does not outlast the scene.
    LevelUpControl::getInstance().g_levelupLimit = false;
}

void PlayScene::onExit() {
    Scene::onExit();
    LevelUpControl::getInstance().g_levelupLimit = false;
    if (ctl) ctl->onExit();
}

void PlayScene::initLayout() {
    if (ctl) return;
    const Owned<Theme> theme = THEME_LIST().build(themeid);
    if (!theme) {
        log::i("there is no machine {}", themeid);
        // Leaving is deferred because this runs inside onEnter, and the scene should finish
        // entering before another replaces it.
        after(0, leave);
        return;
    }
    ctl = openControl(*theme);
    theme->setControl(*ctl);
    theme->fitToTablet();
    quor::addKeyboardEvent(theme, call([] {
                               GiftControl::getInstance().getGiftList();
                               leave();
                           }));
    addNode(theme);
    tempLayer_ = layer()->add<Node>();

    LoginControl::getInstance().checkLoadFilesState(SCENE_NAME::PLAY);
    const Owned<Header> header = Header::make();
    header->themeCtl = ctl;
    header->setName("Header_Node");
    HeaderControl::getInstance().setHeader(header);
    setUpHeader(*header);
    addNode(header);

    const Owned<Footer> footer = Footer::make(*ctl);
    ctl->setFooter(*footer);
    addNode(footer);

    // Hides the machine, the header, the footer and the temporary layer. The cover has to be added
    // after this loop, or it would be hidden too.
    for (const Ref<Node>& part : layer()->children())
        part->setVisible(false);
    addCoverView(*theme);
}

// The ranking is told of the entry before it receives the control. Both happen before initLayout
// asks the ranking for a cover.
Owned<ThemeControl> PlayScene::openControl(Theme& theme) {
    Owned<ThemeControl> control = makeControl(theme, themeid);
    ThemeRankControl& ranking = ThemeRankControl::getInstance();
    ranking.sendEnterThemeCmd(themeid, true);
    ranking.setThemeCtl(*control);
    return control;
}

void PlayScene::setUpHeader(Header& header) {
    header.curSceneName = "theme";
    header.enterTheme();
}

// The ranking preview needs all three conditions: the ranking is open, the machine was not entered
// directly, and the theme does not close its ranking. If one fails, the loading view covers the
// scene at the same height.
void PlayScene::addCoverView(const Theme& theme) {
    ThemeRankControl& ranking = ThemeRankControl::getInstance();
    if (ranking.isOpen() && !ranking.isEnterThemeDirectly() && !theme.close_rank)
        ranking.showPreview(*layer(), kCoverZ);
    else
        addLoadingView(theme.artId());
}

void PlayScene::addLoadingView(int artId) {
    layer()->add<LoadingView>({.z = kCoverZ, .name = "loading"}, artId);
}

}
