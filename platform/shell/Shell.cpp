/*
 * Builds the platform services as one group, hands out references to them and drives them once per
 * frame from poll(). The store and the transports may come from the options; where one is not
 * given, the shell makes and owns its own. Background changes are queued on the socket and reach
 * its listener at a later poll.
 */
#include "shell/Shell.h"

#include "shell/AppKeyStore.h"
#include "shell/Device.h"
#include "shell/FileDownloader.h"
#include "shell/Files.h"
#include "shell/HttpClient.h"
#include "shell/KeyValueStore.h"
#include "shell/Memory.h"
#include "shell/PackManager.h"
#include "shell/PackStore.h"
#include "shell/PersistentSocket.h"
#include "shell/Preferences.h"
#include "shell/ProtectedStorage.h"
#include "shell/detail/Curl.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <utility>

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr const char* kAppName = "casino";

ShellOptions withProfile(ShellOptions options) {
    if (options.profileFolder.empty()) options.profileFolder = defaultProfileFolder();
    // create_directories returns true only when it made the folder, so the permissions of an
    // existing profile are left as they are.
    if (fs::create_directories(options.profileFolder)) fs::permissions(options.profileFolder, fs::perms::owner_all);
    return options;
}

}

// Members are built in the order of declaration and destroyed in reverse, so each must stand below
// what it uses: the options come first, the files before the database that lies in their folder,
// and the transports before the socket and the clients that hold references to them.
struct Shell::Services {
    explicit Services(ShellOptions given) : options(withProfile(std::move(given))) {}

    const ShellOptions options;
    bool inBackground = false;

    std::unique_ptr<PackStore> ownStore =
        options.packStore ? nullptr : std::make_unique<DiskPackStore>(options.durableWrites);
    Files files{options.appFolder, options.profileFolder, ownStore ? *ownStore : *options.packStore};
    KeyValueStore store{files.writablePath() + "profile.db", options.durableWrites};
    Preferences preferences{store};
    AppKeyStore appKeys{store};
    ProtectedStorage protectedStorage{files.writablePath() + "protected", options.durableWrites};
    Device device{options, store};

    std::unique_ptr<SocketTransport> ownSocket =
        options.socketTransport ? nullptr : makeCurlSocket(options.certificateFile);
    std::unique_ptr<HttpTransport> ownHttp = options.httpTransport ? nullptr : makeCurlHttp(options.certificateFile);
    // HttpClient and PackManager share this one transport, so a single poll of it serves both.
    HttpTransport& web = ownHttp ? *ownHttp : *options.httpTransport;

    PersistentSocket socket{ownSocket ? *ownSocket : *options.socketTransport};
    HttpClient http{web};
    FileDownloader downloader{http, files};
    PackManager packs{web, files, store, {.sharesUnpacking = options.sharesUnpacking}};
};

Shell::Shell(ShellOptions options) {
    returnLargeBuffersAtOnce();
    services_ = std::make_unique<Services>(std::move(options));
}

// Defined here because destroying the services needs their complete type.
Shell::~Shell() = default;

void Shell::poll() {
    // The transport goes first, so that nothing a callback asks for can be answered within this frame.
    services_->web.poll();
    services_->socket.poll();
    services_->http.poll();
    services_->packs.poll();
    services_->device.poll(services_->inBackground);
}

void Shell::enterBackground() {
    // The exchange lets only a real change through: two calls in a row queue one event.
    if (!std::exchange(services_->inBackground, true)) socket().post(MessageType::enter_background);
}

void Shell::enterForeground() {
    if (std::exchange(services_->inBackground, false)) socket().post(MessageType::enter_foreground);
}

const ShellOptions& Shell::options() const {
    return services_->options;
}

Files& Shell::files() {
    return services_->files;
}

Preferences& Shell::preferences() {
    return services_->preferences;
}

KeyValueStore& Shell::keyValueStore() {
    return services_->store;
}

ProtectedStorage& Shell::protectedStorage() {
    return services_->protectedStorage;
}

AppKeyStore& Shell::appKeys() {
    return services_->appKeys;
}

Device& Shell::device() {
    return services_->device;
}

PersistentSocket& Shell::socket() {
    return services_->socket;
}

HttpClient& Shell::http() {
    return services_->http;
}

FileDownloader& Shell::downloader() {
    return services_->downloader;
}

PackManager& Shell::packs() {
    return services_->packs;
}

std::string defaultProfileFolder() {
    // A relative or empty XDG_DATA_HOME is passed over in favour of HOME; with HOME=/home/u the
    // profile is /home/u/.local/share/casino.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') return fs::path(data) / kAppName;
    if (const char* home = std::getenv("HOME"); home && home[0]) return fs::path(home) / ".local/share" / kAppName;
    throw std::runtime_error("no place for the profile: neither XDG_DATA_HOME nor HOME is set");
}

}
