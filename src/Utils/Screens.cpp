/*
 * Answers which scene is showing, reaches its header, opens and closes dialogs, and passes links,
 * notifications and the screen lock to the device. The header functions look it up anew on each
 * call and do nothing, or give an empty result, where there is none. Closing a dialog relies on a
 * flag in the dialog itself.
 */
#include "Utils/Screens.h"

#include "Config.h"
#include "UI/Dialog/Dialog.h"
#include "UI/Header/Header.h"
#include "UI/common/LayoutNode.h"
#include "UI/common/Scene.h"
#include "Utils/Nodes.h"
#include "Utils/Popups.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "shell/Device.h"

namespace casino::quor {
namespace {

// The last version that is left out: the comparison below is strict.
constexpr int kLastShellWithoutKeepScreenOn = 20160512;
constexpr int kNoticeZ = 10000;

bool isInScene(std::string_view name) {
    const Ref<Scene> current = Scene::current();
    return current && current->sceneName == name;
}

}

bool isInLobby() {
    return isInScene("LobbyScene");
}

bool isInTheme() {
    return isInScene("PlayScene");
}

bool isInEggPick() {
    return isInScene("BonusControl");
}

Ref<Header> getHeader() {
    const auto running = engine().runningScene().as<Scene>();
    return running ? running->layer()->findChild<Header>("Header_Node") : nullptr;
}

std::string getCurSceneName() {
    const Ref<Header> header = getHeader();
    return header ? header->curSceneName : "";
}

void setThemeLobbyTouchEnable(bool on) {
    if (const Ref<Header> header = getHeader()) header->setEnableLobby(on);
}

void showDialog(LayoutNode& dialog) {
    setEnableRecursiveCascading(dialog, true);
    dialog.setPosition(resSize.center());
    dialog.addToScene();
    // The dialog sits at the centre, so the mask is shifted back by as much to start at the
    // screen's corner. It fades in over the time the pop returns.
    dialog.showMask(popWin(dialog.root), LayoutNode::kMaskOpacity, -resSize.center());
}

std::optional<double> closeDialog(LayoutNode& dialog) {
    // Sets the flag and reads its old value in one step, so a second tap neither restarts the
    // animation nor books another removal.
    if (std::exchange(dialog.isHiding, true)) return std::nullopt;
    setEnableRecursiveCascading(dialog, true);
    const double duration = popExitWin(dialog.root);
    dialog.hideMask(duration);
    dialog.run(act::sequence(act::delay(duration), act::removeSelf()));
    return duration;
}

void openLink(std::string_view link) {
    const Ref<Node> scene = engine().runningScene();
    // The link is tried even without a scene; only the notice needs one.
    if (device().openUrl(link) || !scene) return;
    // Over the dialog whose button it answers.
    scene->addChild(create<Dialog>(link.starts_with("mailto:") ? "No mail program can open this mail here."
                                                               : "No browser can open this link here."),
                    kNoticeZ);
}

void keepScreenAwake(bool on) {
    if (!isWP8() && config().apiVersion > kLastShellWithoutKeepScreenOn) device().keepScreenOn(on);
}

void newAddNotification(std::string_view title, std::string_view text, double delay) {
    // On iOS the title is joined to the text: "Bonus" and "Ready" become "Bonus Ready".
    if (config().platform == "ios")
        device().addNotification("", fmt::format("{} {}", title, text), delay);
    else
        device().addNotification(title, text, delay);
}

}
