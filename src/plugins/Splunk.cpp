/*
 * Builds events as comma-separated key=value text and posts them as JSON to the collector named in
 * the settings. Player events pass canReportPlayer first, then sampling where it applies, and
 * start with playerPairs. Error texts skip both steps and go out as they are.
 */
#include "plugins/Splunk.h"

#include "Edition.h"
#include "Model/User.h"
#include "plugins/plugin_host.h"
#include "sdk/LogCollector.h"
#include "sdk/PluginManager.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

constexpr std::string_view kHost = "CollectorHost";
constexpr std::string_view kEventsToken = "CollectorEventsToken";
constexpr std::string_view kProfileToken = "CollectorProfileToken";
constexpr std::string_view kProfileSent = "Market_Send_FbData";

bool hasCollector() {
    return !config().settings[kHost].empty();
}

void post(std::string_view event, std::string_view tokenSetting) {
    const auto collector = sdk::plugins().logCollector();
    if (!hasCollector() || !collector) return;
    collector->post(fmt::format("https://{}:8088/services/collector", config().settings[kHost]),
                    Value::map({{"Content-Type", "application/json"},
                                {"Authorization", "Splunk " + config().settings[tokenSetting]}}),
                    Value::map({{"sourcetype", "brenlow"}, {"event", event}}).toJson());
}

bool canReportPlayer() {
    const User& user = User::getInstance();
    // Has to hold before isInSample or playerPairs runs, since both dereference user_id.
    return hasCollector() && user.user_id && user.package_id != 0 && !plugin::isLocalTestServer();
}

/// The first game family reports a sampled event for one player in five.
bool isInSample(const Value& rule) {
    if (edition().GAME_ID > 1 || !rule) return true;
    // Within the first family, a rule other than quest drops the event. Under quest, the last
    // digit of the user id decides: 1240 and 1241 are reported, 1242 isn't.
    return rule == Splunk_Def::limit::quest && *User::getInstance().user_id % 10 < 2;
}

std::string pair(std::string_view key, const Value& value) {
    // The leading comma lets pairs be appended straight to playerPairs, which begins without one.
    return fmt::format(",{}={}", key, value.asText());
}

std::string pairs(const Value& fields, std::string_view keyPrefix = {}) {
    std::string text;
    for (const auto& [key, value] : fields.entries())
        if (!value.isTable()) text += pair(fmt::format("{}{}", keyPrefix, key), value);
    return text;
}

std::string playerPairs() {
    const User& user = User::getInstance();
    // Joins player and package into one number: user 42 with package 7 gives 42007. The cast comes
    // before the multiplication so that it is done in 64 bits. Package ids need to stay below 1000
    // for the two parts to remain separable.
    const auto id = static_cast<std::uint64_t>(*user.user_id) * 1000 + user.package_id;
    return fmt::format("id={},lv={},vip={},b={}", id, user.level, user.vip_level, user.coins);
}

std::string profilePair(std::string_view field, const Value& value) {
    // A nested field is flattened by one level: age_range with min 21 becomes ",age_range_min=21".
    if (value.isTable()) return pairs(value, fmt::format("{}_", field));
    if (field == "email" || field == "link" || field == "name") return pair(field, "[" + value.asText() + "]");
    // The profile's own id is renamed, because playerPairs has already used "id" for the player.
    return pair(field == "id" ? "fb_id" : field, value);
}

std::string versionOrUnknown(const std::string& version) {
    return version.empty() ? "x.x" : version;
}

}

void Splunk::send(const Value& fields) {
    if (canReportPlayer() && isInSample(fields["limit"])) post(playerPairs() + pairs(fields), kEventsToken);
}

void Splunk::send_freshQuest(const Value& fields) {
    if (canReportPlayer() && isInSample(Splunk_Def::limit::quest))
        post(playerPairs() + pair("newq", 1) + pairs(fields), kEventsToken);
}

void Splunk::sendErrorData(std::string_view text) {
    post(text, kEventsToken);
}

void Splunk::checkLoading(Loading stage) {
    if (User::getInstance().exp > 0) return;
    const std::string code(1, static_cast<char>(stage));
    // The path grows with each stage in this run: after stages a and b, code is "b" and flow is
    // "ab". The letter is added before send decides whether to post, so a withheld event still
    // shows up in later flows.
    const std::string& flow = getInstance().loadingFlow_ += code;
    send(Value::map({{Splunk_Def::login, 0},
                     {"ver", versionOrUnknown(quor::code_ver())},
                     {"vid", versionOrUnknown(config().version)},
                     {"t", static_cast<std::int64_t>((preciseTime() - quor::launchTime()) * 1000)},
                     {"code", code},
                     {"flow", flow}}));
}

void Splunk::sendFbData(const Value& profile) {
    // The stored 1 outlives a restart and blocks further posts. A player who can't be reported yet
    // leaves it unset, so a later call can try again.
    if (!canReportPlayer() || preferences().getInt(kProfileSent) == 1) return;
    std::string text = playerPairs();
    for (const char* field : {"id", "name", "email", "age_range", "link", "gender", "locale"})
        if (profile.has(field)) text += profilePair(field, profile[field]);
    post(text, kProfileToken);
    preferences().setInt(kProfileSent, 1);
}

}
