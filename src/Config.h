#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace casino {

/// Texts by name. A name that is not there reads as empty.
class Settings {
public:
    const std::string& operator[](std::string_view name) const;
    void set(std::string name, std::string text);

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

/// The contents of config.plist. An absent text is empty.
struct Config {
    std::string package;
    std::string version;
    /// "android", "ios", "amazon" or "windows".
    std::string platform;
    /// Interface version of the native shell, as a date: yyyymmdd.
    int apiVersion = 0;
    std::string server;
    std::string md5;
    std::string cachedir;
    int logLevel = 1;

    std::string BuglyID;
    std::string HELPSHIFT_API_KEY;
    std::string HELPSHIFT_DOMAIN;
    std::string HELPSHIFT_APP_ID;
    std::string PayssionAPIKey;
    std::string PayssionSecretKey;
    bool supportNuvi = false;
    std::string FacebookNamespace;
    std::string FacebookLink;

    /// Every key of the file as text, for hosts, keys and tokens that only one place reads.
    Settings settings;

    /// Versions compare as decimals, so 1.2 is above 1.15.
    double versionNumber() const;
};

/// The developer's own settings (`Native_path`). Read in debug mode only; otherwise all of it is unset.
struct DeveloperConfig {
    std::vector<std::string> searchPath;
    std::string logFilePath;
    std::string script_server;
    std::string resourceServer;
    /// Verifies the script pack in place of the configured key.
    std::string updatePublicKey;
    /// Skips the hot update.
    bool runOnIosSimulator = false;
    /// Shows the frame statistics.
    bool debugMode = false;
    std::string socketServerIp;
    std::optional<int> socketServerPort;
    /// Server file names to fetch from "test/". Its mere presence selects the test game server.
    std::optional<std::set<std::string, std::less<>>> TEST_FILE_ARR;

    bool isTestFile(std::string_view name) const { return TEST_FILE_ARR && TEST_FILE_ARR->contains(name); }
};

const Config& config();
const DeveloperConfig& developerConfig();
bool appDebugMode();

namespace quor {

/// Also true on Amazon devices.
bool isAndroid();
bool isAmazon();
bool isIOS();
bool isIPad();
bool isWP8();

/// Whether the shell remembers which version of a pack is installed. Older shells can only be asked for files.
bool keepsPackVersions();

/// Root of the download cache, with its trailing slash.
const std::string& resourceRoot();
/// Base address of the resource server, with its trailing slash.
const std::string& resourceServer();

/// The installed version of the script pack, or "pkgVersion" while the app runs on what it shipped with.
std::string code_ver();

/// Unix time, with its fraction, at which the app was started.
double launchTime();
/// Unix time at which the game-server connection was made.
std::int64_t GameStartTime();

}
}
