/*
 * Builds the configuration from the property lists under res/ and answers the questions the rest
 * of the app asks about it. The read functions take paths and return plain values, touching no
 * shared state. The accessors below them go through Environment::current() or Shell::current() at
 * each call, so they need those to exist first. A damaged file of the app's own ends the start
 * through fail, while an absent developer file is normal.
 */
#include "Config.h"

#include "Environment.h"
#include "shell/PropertyList.h"
#include "shell/Shell.h"

#include <fstream>
#include <iterator>

namespace casino {
namespace {

// The comparison in keepsPackVersions is strict: a shell of exactly 20161212 still counts as
// without, and 20161213 is the first with.
constexpr int kLastShellWithoutPackVersions = 20161212;

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The parser is passed in so that property lists and JSON share the same checks. Text that parses
// but has no map at its root counts as damaged too, since callers look keys up by name. An empty
// appFolder means the working directory: "config.plist" is then read from "./res/config.plist".
Value readAppFile(const std::string& appFolder, std::string_view name,
                  std::optional<Value> (*parse)(std::string_view)) {
    const std::string path = fmt::format("{}/res/{}", appFolder.empty() ? "." : appFolder, name);
    const auto text = readFile(path);
    if (!text) fail(fmt::format("cannot read {}", path));
    const auto parsed = parse(*text);
    if (!parsed || !parsed->isMap()) fail(fmt::format("{} is damaged", path));
    return *parsed;
}

TargetPlatform targetPlatform() {
    return Shell::current().platform();
}

}

// The shared empty text lets a missing name return a reference that stays valid, and the lookup
// adds nothing to the map.
const std::string& Settings::operator[](std::string_view name) const {
    static const std::string kEmpty;
    const auto found = texts_.find(name);
    return found == texts_.end() ? kEmpty : found->second;
}

void Settings::set(std::string name, std::string text) {
    texts_.insert_or_assign(std::move(name), std::move(text));
}

// "1.15" gives 1.15, and a version that is not a number counts as 1.
double Config::versionNumber() const {
    return parseNumber(version).value_or(1);
}

Config readConfig(const std::string& appFolder, std::string_view editionName, const Value& overrides) {
    Value keys = readAppFile(appFolder, "config.plist", parsePropertyList);
    // The order of the merges sets the precedence: the edition lies over the base file, and the
    // caller's overrides lie over both. They must all be done before the fields below are read.
    if (!editionName.empty() && editionName != "default")
        keys.merge(readAppFile(appFolder, fmt::format("editions/{}.plist", editionName), parsePropertyList));
    keys.merge(overrides);

    Config config{
        .package = keys["package"].asText(),
        .version = keys["version"].asText("1.00"),
        .platform = keys["platform"].asText(),
        .apiVersion = keys["apiVersion"].asInt(),
        .server = keys["server"].asText(),
        .md5 = keys["md5"].asText(),
        .cachedir = keys["cachedir"].asText(),
        .logLevel = keys["logLevel"].asInt(1),
        .BuglyID = keys["BuglyID"].asText(),
        .HELPSHIFT_API_KEY = keys["HELPSHIFT_API_KEY"].asText(),
        .HELPSHIFT_DOMAIN = keys["HELPSHIFT_DOMAIN"].asText(),
        .HELPSHIFT_APP_ID = keys["HELPSHIFT_APP_ID"].asText(),
        .PayssionAPIKey = keys["PayssionAPIKey"].asText(),
        .PayssionSecretKey = keys["PayssionSecretKey"].asText(),
        .supportNuvi = keys["supportNuvi"].asText() == "1",
        .FacebookNamespace = keys["FacebookNamespace"].asText(keys["DefaultFacebookNamespace"].asText()),
        .FacebookLink = keys["FacebookLink"].asText(keys["DefaultFacebookLink"].asText()),
        .settings = {},
    };
    // Copies the merged keys, not those of config.plist alone. The defaults given above are not
    // among them: without a "version" key, config.version is "1.00" but settings["version"] is
    // empty.
    for (const auto& [key, value] : keys.entries())
        config.settings.set(key, value.asText());
    return config;
}

// No file gives a DeveloperConfig with everything unset, but a file that is not valid JSON fails,
// so that a typing error does not pass for missing settings.
DeveloperConfig readDeveloperConfig(const std::string& path) {
    const auto text = readFile(path);
    if (!text) return {};
    const auto keys = Value::fromJson(*text);
    if (!keys) fail(fmt::format("{} is damaged", path));
    const Value& Native_path = *keys;

    const List<std::string> searchPath = Native_path["searchPath"].asTexts();
    DeveloperConfig developer{
        .searchPath = {searchPath.begin(), searchPath.end()},
        .logFilePath = Native_path["logFilePath"].asText(),
        .script_server = Native_path["script_server"].asText(),
        .resourceServer = Native_path["resourceServer"].asText(),
        .updatePublicKey = Native_path["updatePublicKey"].asText(),
        .runOnIosSimulator = static_cast<bool>(Native_path["runOnIosSimulator"]),
        .debugMode = static_cast<bool>(Native_path["debugMode"]),
        .socketServerIp = Native_path["socketServerIp"].asText(),
        .socketServerPort = Native_path["socketServerPort"].optInt(),
        .TEST_FILE_ARR = {},
    };
    // The optional is filled only inside this test, because its presence alone already switches
    // the server. Emplacing even an empty set would count as present.
    if (const Value testFiles = Native_path["TEST_FILE_ARR"]) {
        const List<std::string> names = testFiles.asTexts();
        developer.TEST_FILE_ARR.emplace(names.begin(), names.end());
    }
    return developer;
}

Value readEditionsTable(const std::string& appFolder) {
    return readAppFile(appFolder, "editions.json", Value::fromJson);
}

// The reference leads into the current Environment, so don't keep it beyond that environment's
// life.
const Config& config() {
    return Environment::current().config;
}

const DeveloperConfig& developerConfig() {
    return Environment::current().developer;
}

bool appDebugMode() {
    return Shell::current().debugMode();
}

namespace quor {

bool isAndroid() {
    return targetPlatform() == TargetPlatform::Android || targetPlatform() == TargetPlatform::Amazon;
}

// Asks the configuration, whereas isAndroid asks the shell, so the two answers come from different
// sources.
bool isAmazon() {
    return config().platform == "amazon";
}

// An iPad answers true here as well, so code that treats tablets apart has to test isIPad first.
bool isIOS() {
    return targetPlatform() == TargetPlatform::IPhone || isIPad();
}

bool isIPad() {
    return targetPlatform() == TargetPlatform::IPad;
}

bool isWP8() {
    return targetPlatform() == TargetPlatform::WindowsPhone;
}

bool keepsPackVersions() {
    return config().apiVersion > kLastShellWithoutPackVersions;
}

const std::string& resourceRoot() {
    return Environment::current().resourceRoot;
}

const std::string& resourceServer() {
    return Environment::current().resourceServer;
}

double launchTime() {
    return Environment::current().launchTime;
}

std::int64_t GameStartTime() {
    return Environment::current().gameStartTime;
}

}
}
