/*
 * Builds the app from its options and config and hands its frames to the engine. App's constructor
 * reads the config first, and Services then constructs the runtime, shell, engine, plugins and
 * controllers before its body fills in the environment. That body goes step by step, as the search
 * paths need the folders, the developer config and the package name settled before them.
 */
#include "App.h"

#include "AppOptions.h"
#include "Controllers/Controller.h"
#include "Environment.h"
#include "Startup.h"
#include "Utils/Log.h"
#include "sdk/PluginManager.h"
#include "shell/Files.h"
#include "shell/Shell.h"

#include <fstream>

namespace casino {
namespace {

ShellOptions shellOptionsFor(const AppOptions& options, const Config& config) {
    ShellOptions shell = options.shell;
    shell.shellVersion = config.apiVersion;
    // Only a window's frames are watched while packs arrive.
    shell.sharesUnpacking = options.engine.output == EngineOptions::Output::Window;
    // The tablet option matters only for "ios", and a name not listed here counts as Android.
    if (config.platform == "ios")
        shell.platform = options.tablet ? TargetPlatform::IPad : TargetPlatform::IPhone;
    else if (config.platform == "windows")
        shell.platform = TargetPlatform::WindowsPhone;
    else
        shell.platform = config.platform == "amazon" ? TargetPlatform::Amazon : TargetPlatform::Android;
    return shell;
}

DeveloperConfig loadDeveloperConfig(const AppOptions& options) {
    // Outside debug mode the developer file is not even read, whether or not the options name one.
    if (!options.shell.debugMode) return {};
    DeveloperConfig developer = readDeveloperConfig(
        options.developerConfigFile.empty() ? files().writablePath() + "selfConfig.json" : options.developerConfigFile);
    // Opening the log here empties what an earlier run left in it and shows whether it can be
    // written. If not, the path is cleared.
    if (!developer.logFilePath.empty() && !(std::ofstream(developer.logFilePath) << "----start----\n"))
        developer.logFilePath.clear();
    return developer;
}

/// Downloads come before the packaged art, and the developer's folders last.
void addCustomSearchPath(const Environment& environment) {
    Files& paths = files();
    paths.addSearchPath("res");
    paths.addSearchPath(paths.createDownloadDir(), true);
    paths.addSearchPath(environment.resourceRoot, true);
    // Each name is added twice, under the resource root and under the packaged "res". Only the
    // first is created, as it may not exist yet.
    for (const std::string name : {"theme_logo", "theme_resource"}) {
        paths.createFolder(environment.resourceRoot + name);
        paths.addSearchPath(environment.resourceRoot + name, true);
        paths.addSearchPath("res/" + name);
    }
    for (const std::string& folder : environment.developer.searchPath)
        paths.addSearchPath(folder);
    if (!appDebugMode()) return;
    for (const char* name : {"src", "res"})
        paths.addSearchPath(fmt::format("/sdcard/quor/{}/{}", environment.config.package, name));
}

}

/// Each member needs those before it.
struct App::Services {
    // Members are built in the order of their declaration, not of this list, and all of them
    // before the body runs. The constructors of the engine, plugins and controllers must therefore
    // not count on a filled environment.
    Services(const AppOptions& options, Config config)
        : runtime(options.runtime), shell(shellOptionsFor(options, config)), engine(options.engine) {
        const Value editions = readEditionsTable(options.shell.appFolder);
        // Settled before the config moves into the environment, since the search paths and the
        // edition are worked out from it there.
        config.package = settlePackage(editions, config.package);

        environment.launchTime = preciseTime();
        environment.developer = loadDeveloperConfig(options);
        // Ends with a slash because folder names are joined straight onto it.
        environment.resourceRoot = files().writablePath() + config.cachedir + "/";
        environment.resourceServer =
            environment.developer.resourceServer.empty() ? config.server : environment.developer.resourceServer;
        // `config` is moved from here, so the lines above must read it first and those below use
        // environment.config.
        environment.config = std::move(config);
        addCustomSearchPath(environment);
        environment.edition = chooseEdition(editions, environment.config);
        if (options.tablet && environment.config.platform != "ios")
            log::i("--tablet: {} is no iOS edition, so it runs as on its own devices", environment.config.package);
    }

    Runtime runtime;
    Shell shell;
    Environment environment;
    Engine engine;
    sdk::PluginManager plugins;
    Controllers controllers;
};

App::App(const AppOptions& options)
    : services_(std::make_unique<Services>(
          options, readConfig(options.shell.appFolder, options.edition, options.configOverrides))) {}

// Defined where Services is complete, as unique_ptr needs that to delete it. The members go in
// reverse order, the runtime last.
App::~App() = default;

void App::start() {
    Startup::getInstance().showLaunchScene();
}

void App::frame() {
    services_->engine.step();
}

void App::run() {
    services_->engine.runLoop();
}

}
