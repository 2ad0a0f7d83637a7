/*
 * Turns a login reply into the player's state and starts what depends on it. `onLogin` first takes
 * identity, level and balance, then has the readers fill the sale, purchase and session fields,
 * and only afterwards reports the login, switches the economy, refreshes the screen and queues
 * downloads. The order matters, because later steps read fields that earlier ones set and some
 * overwrite them. Tournament results and stamp awards are stored for later rather than shown.
 */
#include "Controllers/Guide/GuideControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Progress/DailyMissionControl.h"
#include "Controllers/Progress/TournamentResults.h"
#include "Controllers/Quests/BlastController.h"
#include "Controllers/Quests/EventControl27.h"
#include "Controllers/Social/FanPageControl.h"
#include "Controllers/Social/LuckyCodeControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "Edition.h"
#include "Model/Amounts.h"
#include "Model/StoreItems.h"
#include "Model/User.h"
#include "Utils/ABTestTool.h"
#include "Utils/Log.h"
#include "Utils/Socket.h"
#include "plugins/Adjust.h"
#include "plugins/Splunk.h"
#include "plugins/plugin_host.h"
#include "shell/Device.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

constexpr std::int64_t kDay = 86'400;
constexpr std::int64_t kLongestSale = 30 * kDay;
constexpr int kBigSaleEvent = 16;
constexpr int kQuestEvent = 27;
constexpr int kCrashUserIdAfterShell = 20180606;

bool hasEvent(const Value& reply, int eventId) {
    for (const Value& record : reply["event_list"])
        if (record["event"].optInt() == eventId) return true;
    return false;
}

// Copies just the stamp keys, since the result is kept in `slotstamp_save_` beyond the life of the
// reply.
Value stampAwards(const Value& reply) {
    Value awards = Value::map();
    for (const char* key : {"win_slotstamp", "win_st_num", "st_full_group", "st_full_coins", "st_complete",
                            "st_complete_coins", "season", "gold_bag"})
        awards.set(key, reply[key]);
    return awards;
}

/// Reports carry the id with the edition's number in three more digits, so a larger one is no id.
std::optional<std::int64_t> readUserId(const Value& value) {
    // Three more digits on 10^15 make about 10^18, which still fits a signed 64-bit integer (about
    // 9.2 * 10^18).
    constexpr std::int64_t kLargestUserId = 1'000'000'000'000'000;
    // A missing id is accepted silently; one that is present but unreadable, negative or too large
    // also gives none, with a warning that quotes at most 40 characters.
    if (value.isAbsent()) return std::nullopt;
    const std::optional<std::int64_t> id = value.optInt64();
    if (id && *id >= 0 && *id <= kLargestUserId) return id;
    logLine(LogLevel::Warning, fmt::format("bad reply: user_id is {:.40}", value.toJson()));
    return std::nullopt;
}

void reportDevice() {
    const std::string version = quor::code_ver();
    Splunk::send(Value::map({
        {"ver", version},
        {"login", 1},
        {"model", device().model()},
        {"macaddr", device().macAddress()},
        {"duid", device().imei()},
        {"android_id", quor::isIOS() ? Value() : Value(device().deviceId())},
    }));
    log::i("==== version {} ====", version);
}

/// Where the level-up promotion is under test, only group B sees it.
void splitLevelUpPromotion() {
    Edition& running = edition();
    // This changes the shared edition and nothing here sets it back, so later logins in the same
    // run stop at the first condition.
    if (running.LEVELUP_OTA_SHOW && running.has(EditionFlag::LevelUpOtaSplit) && ABTestTool::LEVELUP_OTA_SHOW::if_A())
        running.LEVELUP_OTA_SHOW = false;
}

}

void User::onLogin(const Value& reply) {
    // Must come before `readSale`, which chooses its ratios by this flag.
    if (hasEvent(reply, kBigSaleEvent)) economy().USE_EVENT16_SALE_RATIO = true;
    user_id = readUserId(reply["user_id"]);
    // Without a level in the reply the current one stays, but it still passes through `setLevel`
    // and its bounds.
    setLevel(reply["level"].asInt(level));
    exp = reply["experience"].asDouble(exp);
    coins = replyCoins(reply["coins"], "coins").value_or(coins);
    // The login's balance is taken as it stands: nothing paid ahead before it is left to give back.
    paidAhead_.clear();
    beginSession();
    forgetWaitingPurchases();
    package_id = reply["package_id"].asInt();
    refreshVip(reply);
    // A shell that keeps no pack versions has no script version to report.
    if (quor::keepsPackVersions()) reportDevice();

    readSale(reply);
    readPurchaseHistory(reply);
    readSession(reply);
    // Needs `login_count` and `registerTimeLength` from `readSession`.
    reportLogin();
    splitLevelUpPromotion();
    if (reply["mission_status"]) DailyMissionControl::getInstance().updateMission(reply["mission_status"]);
    // Has to follow `readSale`, whose `saleRatio` it may replace.
    switchEconomy(reply);
    // Only now is the level curve known that the experience bar depends on.
    if (screens().refresh) screens().refresh();

    if (reply["modify_user"] && screens().gift) screens().gift(reply["modify_user"], GiftSource::Login);
    for (const Value& result : reply["tournament_finished"])
        TournamentResults::queue(tournamentData_, result);
    if (reply["win_slotstamp"]) slotstamp_save_ = stampAwards(reply);
    setUpSaleRatios();
    if (quor::isIOS()) queryAppleProducts();
    preferences().setInt("login_spin_count", 0);
    checkDownloadAfterLogin(reply);

    // Asked for before the request goes out, so that the controller exists by the time an answer
    // can arrive.
    BlastController::getInstance();
    quor::potp().send("blast_info", Value::map());
}

void User::readSale(const Value& reply) {
    Economy& tables = economy();
    if (tables.USE_EVENT16_SALE_RATIO) {
        // During the event the reply's own ratios are ignored: the six rows get 250 percent each
        // and the highlighted rows no bonus on top.
        saleRatio = {250, 250, 250, 250, 250, 250, 0};
        tables.FIRST_PURCHASE_RATIO = 250;
    } else {
        saleRatio = reply["sale_ratio"] ? reply["sale_ratio"].asDoubles() : List<double>{30, 0, 0, 0, 0, 0, 20};
    }
    storeSaleRatio.clear();
    saleName = reply["sale_name"].asText();
    saleExpireTime = reply["sale_expire_time"].asInt64();
    // The value is treated as a length in seconds, not a point in time: up to 2,592,000 (30 days)
    // is kept, and anything longer counts as no sale.
    if (saleExpireTime > kLongestSale) saleExpireTime = 0;
    saleStartTime = unixTime();
    sale_history = reply["sale_history"] ? reply["sale_history"].asInts() : List<int>{0, 0, 0};
    // The theme ratios keep their present values when the reply brings none, unlike the sale
    // ratios, which fall back to fixed defaults.
    if (!reply["theme_vip_ratio"].empty()) tables.LOBBY_THEME_VIP_RATIO = reply["theme_vip_ratio"].asDoubles();
    tables.LOBBY_THEME_ADD_RATIO = reply["theme_add_ratio"].asDouble(tables.LOBBY_THEME_ADD_RATIO);
}

void User::readPurchaseHistory(const Value& reply) {
    last_purchase = reply["last_purchase"].asDouble();
    last_purchase_time = reply["last_purchase_time"].asInt64();
    // The reported maximum is capped at 100 dollars, but the result is never below the last
    // purchase: 250 with a last purchase of 20 gives 100, with a last purchase of 150 it gives
    // 150.
    max_purchase = std::max(std::min(reply["max_purchase"].asDouble(), 100.0), last_purchase);
    // The last fallback is `max_purchase`, so that must be computed first.
    total_purchase = reply["total_purchase"].asDouble(reply["u_t_purchase"].asDouble(max_purchase));
    purchase_cnt = reply["purchase_cnt"].asInt();
    first_store_buy = reply["first_store_buy"].asInt();

    constexpr double kSmallSpender = 10;
    // The average purchase weighs twice as much as the last one. A total of 30 over 3 purchases
    // with a last of 5 gives (20 + 5) / 3, about 8.3, and hides the pack; a last of 12 gives about
    // 10.7 and shows it. Testing the count first also prevents a division by zero.
    hide_99dao = purchase_cnt <= 0 || ((total_purchase / purchase_cnt * 2 + last_purchase) / 3 < kSmallSpender &&
                                       last_purchase < kSmallSpender);
}

void User::readSession(const Value& reply) {
    unlockBets = replyBets(reply["bet_per_line"], "a login's bet").value_or(List<Bet>{});
    // Only picks one of the listed bets, so it needs no bound.
    default_bet = reply["default_bet"] ? std::optional(Bet::of(reply["default_bet"].asDouble())) : std::nullopt;

    loginTime = unixTime();
    // A missing age counts as exactly one day, which `reportLogin` does not take for a second-day
    // login, as it asks for more than a day.
    registerTimeLength = reply["register_time"].asInt(kDay);
    registerTime = loginTime - registerTimeLength;
    login_count = reply["login_count"].asInt();
    firstLogin = static_cast<bool>(reply["is_first"]);
    serverTime = reply["server_time"].asText();
    time_stamp = std::max<std::int64_t>(reply["server_timestamp"].asInt64(), 0);
    // Positive when the server is ahead: a server stamp of 1,000 against our 940 gives 60.
    diff_stamp_time = time_stamp - loginTime;
    sp_ats = reply["sp_ats"].asInt64();
    sp_bts = reply["sp_bts"].asInt64();

    GuideControl& guide = GuideControl::getInstance();
    // Leaves the whole method, so session fields that every player needs must be read above this
    // line.
    if (!guide.isOpen() || !user_id) return;
    guide.setUID(*user_id);
    if (login_count == 1) guide.overGuide(GuideType::StartGuide);
}

void User::reportLogin() const {
    const AdjustTokens& tokens = edition().adjust;
    Adjust& adjust = Adjust::getInstance();
    if (login_count == 1) {
        adjust.trackEvent(tokens.ADJUST_FIRSTLOGIN);
        adjust.trackEvent(tokens.ADJUST_LOGIN_INVITE);
    }
    // Covers ages above 86,400 and up to 172,800 seconds, so an account 30 hours old (108,000)
    // counts. Each login inside that window sends the event.
    if (registerTimeLength > kDay && registerTimeLength <= 2 * kDay) adjust.trackEvent(tokens.ADJUST_DAY2LOGIN);

    if (!config().BuglyID.empty() && config().apiVersion > kCrashUserIdAfterShell)
        plugin::buglySetUserId(Value(user_id).asText());
}

void User::switchEconomy(const Value& reply) {
    const int version = reply["use_new_number"].asInt();
    economy().applyVersion(version);
    // `setLevel` did this earlier in the login, but before the version was applied, so it is
    // repeated under the tables now in force.
    quor::setStoreBaseCoins(level);
    if (version != 2) return;
    // Without ratios from the server, whatever `readSale` filled in gives way to nine zeros, so
    // this version has no extra coins by default.
    if (!reply["sale_ratio"]) saleRatio = List<double>::filled(9, 0);
    // Lies above the highest level that `setLevel` allows, so no player reaches it.
    edition().OPEN_TO_ALL_MIN_LEVEL = 9'999'999;
}

void User::checkDownloadAfterLogin(const Value& reply) {
    queueStorePacks(reply);

    PackLists& lists = LoginControl::getInstance().fileDownloadConfig;
    // Experience stands for having played. A new account with 0 is spared the fan page, quest
    // event and stamp banner packs, while the lucky code and daily mission packs follow their own
    // conditions.
    const bool hasPlayed = exp != 0;
    if (const FanPageControl& fanPage = FanPageControl::getInstance(); fanPage.isOpen(reply) && hasPlayed)
        lists.lobby.push({.name = "fanpage", .path = "res/fanpage", .installed = fanPage.isResDownLoad()});
    // This pack joins the login list, not the lobby list, and only when the copy on the device is
    // not current.
    if (hasEvent(reply, kQuestEvent) && hasPlayed && !EventControl27::getInstance().isLobbyPackCurrent())
        lists.login.push({.name = "act_wr_lobby", .path = "res/act_wr_lobby"});
    if (const StampControl& stamps = StampControl::getInstance(); stamps.isShowBanner() && hasPlayed)
        lists.lobby.push({.name = "stampBanner", .path = "sale/stampBanner", .installed = stamps.isBannerResReady()});
    if (LuckyCodeControl::getInstance().isOpen()) {
        lists.lobby.push({.name = "luckycode", .path = "res/luckycode"});
        lists.lobby.push({.name = "wildStamp", .path = "res/wildStamp"});
    }
    if (DailyMissionControl::getInstance().isReachLevelLimit()) {
        // Both footers list the pack under the same name; only the path differs.
        const char* path = edition().FooterType == 1 ? "res/dailymission_ds" : "res/dailymission";
        lists.lobby.push({.name = "dailymission", .path = path});
    }
}

}
