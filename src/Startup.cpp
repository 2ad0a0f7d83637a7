/*
 * Brings the client from the launch scene to its first server connection. showLaunchScene puts up
 * the view and starts the script check, whose callback runs enterGame. That picks the server,
 * hands the view to LoginControl, connects and starts the entrance download. Both steps share
 * view_, so the scene must be built before enterGame runs.
 */
#include "Startup.h"

#include "Controllers/Lobby/BoradcastManager.h"
#include "Controllers/Login/LoginControl.h"
#include "Environment.h"
#include "HotUpdate.h"
#include "UI/Login/LoginView.h"
#include "Utils/ErrorReporting.h"
#include "Utils/FrameStats.h"
#include "Utils/Log.h"
#include "Utils/Socket.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "engine/Engine.h"
#include "plugins/AppsFlyer.h"
#include "plugins/Facebook.h"
#include "plugins/plugin_host.h"
#include "shell/Files.h"

namespace casino {
namespace {

// These ports count only where the settings name no GameServerPort.
constexpr int kMainPort = 1237;
constexpr int kAltPort = 1236;

/// Undoes the stretch of the design area on a screen wider than 16:9.
double launchScaleX() {
    // With a 1280x720 design, a 2400x1080 screen gives a design width of 1600 and a scale of 0.8.
    // Narrower screens stay at 1.
    const Size frame = quor::originalSize();
    const double designWidth = quor::resSize.height * frame.width / frame.height;
    return std::min(1.0, quor::resSize.width / designWidth);
}

void logEnvironment() {
    log::d("==== {} {} ====", edition().GAME_NAME, config().version);
    for (const std::string& folder : files().searchPaths())
        log::d("search path {}", folder);
}

}

GameServerAddress chooseGameServer() {
    const Settings& settings = config().settings;
    const DeveloperConfig& developer = developerConfig();
    const bool alternative = edition().usesAltServer;
    const int port = Value(settings["GameServerPort"]).asInt(alternative ? kAltPort : kMainPort);
    // Test mode takes its host from the settings and passes over the developer's own host and
    // port, which otherwise win over both settings and defaults.
    if (developer.TEST_FILE_ARR) return {settings["TestGameServerHost"], port};

    const std::string& host = settings[alternative ? "AltGameServerHost" : "GameServerHost"];
    return {developer.socketServerIp.empty() ? host : developer.socketServerIp,
            developer.socketServerPort.value_or(port)};
}

void Startup::showLaunchScene() {
    // Set first, so that errors while the scene is being built reach the handler too.
    Runtime::current().setErrorHandler(call(handleError));
    engine().setTitle(edition().GAME_NAME);

    const auto scene = create<SceneNode>();
    scene->setName("LaunchScene");
    scene->setScaleX(launchScaleX());
    view_ = scene->add<LoginView>({.name = LoginView::kLaunchViewName}, LoginView::Use::Launch);
    engine().runScene(scene);
    quor::setScene(scene);

    scene->after(0, [this] { checkScriptCode(call([this] { enterGame(); })); });
}

void Startup::enterGame() {
    view_->beginTimedRun();
    if (developerConfig().debugMode) showFrameStats();

    const GameServerAddress server = chooseGameServer();
    log::i("socketServer={}:{}", server.host, server.port);
    quor::potp().setServer(server.host, server.port);
    Environment::current().gameStartTime = unixTime();

    plugin::init();
    Facebook::getInstance().logEvent("login_connect_potp", 1);
    LoginControl& login = LoginControl::getInstance();
    // The address and the loading view must be in place before connect, which starts the login
    // that uses them.
    login.setLoadingUI(view_);
    quor::potp().connect();

    // Called only so that the manager exists from here on; its result is not needed.
    BoradcastManager::getInstance();
    quor::loadAllMusic();
    login.addLog("K01");
    AppsFlyer::getInstance().trackEvent(AF_LOGIN);
    logEnvironment();
    login.downloadEntranceFile();
}

}
