/*
 * Puts plain functions over the client's singletons, scenes and machine controls, so that callers
 * deal in nodes, numbers and Values. Questions about a machine go through control(), and those
 * about the bar through the header; both are looked up on each call, so nothing here goes stale
 * when the scene changes. Many answer with 0, false or an empty reference when their object is not
 * there, but totalBet, reelKeys and payLines need a machine to be running.
 */
#include "harness/Client.h"

#include "Config.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Lobby/LobbyThemeControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Edition.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "Model/Theme/ThemeRegistry.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Header/Header.h"
#include "UI/Lobby/LobbyScene.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/PlayScene.h"
#include "Utils/Packs.h"
#include "Utils/Screens.h"
#include "Utils/Socket.h"
#include "engine/Engine.h"
#include "shell/Device.h"
#include "shell/PackManager.h"
#include "shell/Shell.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <typeinfo>

namespace tools::client {

using namespace casino;

namespace {

// These count anywhere in a name, as in "btn_close". Those in the next list must be the whole
// name, since "no" as a part would also fit every "node".
constexpr const char* kDismissWords[] = {"close", "cancel", "later", "skip", "guest"};
constexpr const char* kDismissNames[] = {"cha", "no", "x", "reject", "button_2"};

Ref<ThemeControl> control() {
    // By name, so that programs link before any machine does.
    const Ref<Scene> scene = Scene::current();
    // The name takes the place of a checked cast: the static_cast below holds only while no other
    // class of scene bears this name.
    if (!scene || scene->sceneName != "PlayScene") return {};
    return static_cast<PlayScene&>(*scene).ctl;
}

Ref<Node> headerButton(std::string_view name) {
    const Ref<Header> header = quor::getHeader();
    return header ? header->findDescendant(name) : nullptr;
}

}

std::string resourceServer() {
    return quor::resourceServer();
}

void downloadPack(const std::string& folder, const std::string& serverPath) {
    quor::downloadZip(folder, serverPath);
}

bool isDownloading() {
    return Shell::current().packs().isBusy();
}

bool isLoggingIn() {
    return LoginControl::getInstance().isLoggingIn();
}

Value databaseRecord(std::string_view key) {
    return LoginControl::getInstance().getDBWithKey(key);
}

void showEmptyScene() {
    create<Scene>()->run();
}

void connect() {
    // The login controller is there for its local store, but is not to start loading when the connection opens.
    quor::potp().unregisterDelegate(LoginControl::getInstance());
    // The address is the loopback one, so the server has to run on this same machine, and it must
    // be set before connecting.
    quor::potp().setServer("127.0.0.1");
    quor::potp().connect();
}

void applyLogin(const Value& reply) {
    // The reply takes the same way into the user as a "login" command, with no request sent from
    // here.
    User::getInstance().oncmd("login", reply);
    User::getInstance().neverEnterLobby = false;
}

std::int64_t coins() {
    return User::hasInstance() ? User::getInstance().coins : 0;
}

std::int64_t shownCoins() {
    const Ref<Header> header = quor::getHeader();
    // The header's target is preferred, as the balance may differ from what is shown; without a
    // header or a target the balance has to do.
    return header ? header->endCoins.value_or(coins()) : coins();
}

int level() {
    return User::hasInstance() ? User::getInstance().level : 0;
}

void giveCoins(std::int64_t amount) {
    User::getInstance().addCoinsDirect(amount);
}

int balancesTaken() {
    return User::hasInstance() ? User::getInstance().balancesTaken : 0;
}

std::string sceneName() {
    const Ref<Node> running = engine().runningScene();
    if (!running) return {};
    // The scene's own name comes first, then its node's name, and the class only when both are
    // empty.
    if (const auto scene = running.as<Scene>(); scene && !scene->sceneName.empty()) return scene->sceneName;
    if (!running->name().empty()) return running->name();

    // typeid needs a reference to the object itself to give its actual class rather than that of
    // the handle.
    const Node& object = *running;
    // __cxa_demangle returns memory from malloc, hence std::free as the deleter. On failure it
    // gives null, and the name ends up empty.
    const std::unique_ptr<char, void (*)(void*)> type(
        abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, nullptr), std::free);
    const std::string_view name = type ? type.get() : "";
    // Drops the namespaces: "casino::LobbyScene" becomes "LobbyScene". Without a colon rfind gives
    // npos, and adding 1 wraps to 0, which keeps the whole name.
    return std::string(name.substr(name.rfind(':') + 1));
}

bool isInLobby() {
    return sceneName() == "LobbyScene";
}

void openLobby() {
    LobbyControl::getInstance().initScene();
}

Ref<Node> lobbyLandmark() {
    // Before there is a header, the running scene itself is the landmark.
    return quor::getHeader() ? headerButton("setting") : engine().runningScene();
}

Ref<Node> sceneExit() {
    // Inside a machine the same header button is given by leaveButton instead, so at most one of
    // the two functions offers it.
    return isInLobby() || control() ? nullptr : headerButton("lobby");
}

bool isInBar(const Node& node) {
    const Ref<Header> header = quor::getHeader();
    const Ref<ThemeControl> ctl = control();
    return (header && node.isDescendantOf(*header)) || (ctl && ctl->footer && node.isDescendantOf(*ctl->footer));
}

bool isDismissButton(const Node& node) {
    std::string name = node.name();
    // Taken as unsigned char because tolower is undefined for negative values, which letters
    // outside ASCII can have.
    std::ranges::transform(name, name.begin(), [](unsigned char letter) { return std::tolower(letter); });
    const auto isPart = [&](const char* word) { return name.find(word) != std::string::npos; };
    return std::ranges::any_of(kDismissWords, isPart) || std::ranges::count(kDismissNames, name) > 0;
}

Barrier barrier() {
    if (!User::hasInstance()) return Barrier::None;
    // A forced update is reported ahead of a closed lobby when both apply.
    if (edition().GAME_FORCE_UPDATE) return Barrier::Update;
    return LobbyScene::blocksPlayer() ? Barrier::Migration : Barrier::None;
}

bool showsUpdateDialog() {
    const Ref<Node> dialog = LoginControl::getInstance().getUpdateGameDialog();
    return dialog && dialog->isVisibleInTree();
}

bool isUpdatePack(std::string_view serverPath) {
    return serverPath.starts_with("res/updategamedialog");
}

Ref<Node> updateDownloadButton() {
    const Ref<Node> dialog = LoginControl::getInstance().getUpdateGameDialog();
    return dialog ? dialog->findDescendant("download") : nullptr;
}

int storePageOpenings() {
    const DeviceRequest opening{DeviceRequest::Kind::OpenUrl, edition().GAME_STORE_LINK};
    // Counts in the device's record of requests; both the kind and the link have to be equal, so
    // other pages opened are left out.
    return static_cast<int>(std::ranges::count(Shell::current().device().requests(), opening));
}

List<int> builtMachines() {
    return ThemeRegistry::ids();
}

std::string machinePack(int id) {
    return LobbyThemeControl::packOf(id);
}

bool hasMachine(int id) {
    // Older shells keep no pack versions, so the files themselves must say.
    return LobbyThemeControl::exitResource(id);
}

void openMachine(int id) {
    create<PlayScene>(id)->run();
}

void joinTournament() {
    quor::potp().send("dk_buy_time", Value::map({{"count", 1}}));
}

int machineId() {
    const Ref<ThemeControl> ctl = control();
    return ctl && ctl->theme ? ctl->theme->themeid : 0;
}

bool isMachineIdle() {
    const Ref<ThemeControl> ctl = control();
    // False outside a machine too, so a false answer does not by itself mean that something is
    // spinning.
    return ctl && !ctl->spinning && !ctl->autoSpin && ctl->freespin == 0 && !ctl->freewin;
}

bool areReelsTurning() {
    const Ref<ThemeControl> ctl = control();
    // One reel still running is enough. Outside a machine the answer is false, so a caller who
    // waits for a stop must know that a machine is open.
    return ctl && std::ranges::any_of(ctl->theme->spinLayer->spins, [](const auto& reel) { return reel->running; });
}

std::int64_t totalBet() {
    // There is no check here: the caller must know that a machine is running, for instance by
    // machineId() not being 0.
    return control()->getCurTotalBet();
}

Ref<Node> spinButton() {
    const Ref<ThemeControl> ctl = control();
    return ctl && ctl->footer ? ctl->footer->findDescendant("spin") : nullptr;
}

Ref<Node> leaveButton() {
    return control() ? headerButton("lobby") : nullptr;
}

Value reelKeys() {
    const Theme& theme = *control()->theme;
    Value reels;
    // The outer list goes by column and each inner one down the rows of that column, starting at
    // row 1.
    for (const Ref<ReelColumn>& column : theme.spinLayer->spins) {
        Value keys;
        for (int row : range(1, theme.row))
            keys.push(column->getRetCell(row)->key);
        reels.push(keys);
    }
    return reels;
}

List<List<int>> payLines() {
    List<List<int>> lines;
    for (const auto& line : control()->theme->lines) {
        lines.push({});
        // The theme counts rows from 0 and callers from 1, so a line stored as 1, 1, 0 is handed
        // out as 2, 2, 1.
        for (int row : line)
            lines.back().push(row + 1);
    }
    return lines;
}

}
