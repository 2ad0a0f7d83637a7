/*
 * Trims the parameters of an event to what one analytics service keeps and hands the rest on.
 * addLog walks the given pairs of target and name; Facebook events go through logAppEvent,
 * Mixpanel events straight to the plugin, and both pass through filter with the whitelist of their
 * service. The whitelists are constant, and the caller's parameters are never changed, so one map
 * can serve several targets.
 */
#include "Controllers/Analytics/AddLogControl.h"

#include "Model/User.h"
#include "plugins/Facebook.h"
#include "plugins/Mixpanel.h"

#include <map>

namespace casino {
namespace {

/// The parameters that are kept of each event. An event that is not listed keeps all of them.
using Whitelist = std::map<std::string_view, std::vector<std::string_view>>;

namespace LOGCONFIG_DATAS {

// Keys and parameter names are matched exactly, including case and spaces. An empty list is not
// the same as a missing entry: "App_Launch" keeps no parameter, while an event without an entry
// keeps them all. The views point at string literals, which live as long as the program.
const Whitelist facebook{
    {"App_Launch", {}},
    {"App_Close", {}},
    {"Registration", {"FB_ID"}},
    {"Collect Daily Bonus Streak", {"COINS"}},
    {"Collect Hourly Bonus", {"COINS"}},
    {"Start Slot Download", {"SLOT_ID"}},
    {"FINISH Slot Download", {"SLOT_ID", "USE_TIME", "EVENT_VALUE"}},
    {"Enter Slot", {"SLOT_ID"}},
    {"Leave Slot", {"SLOT_ID"}},
    {"First Spin", {"SLOT_ID", "BET", "EVENT_VALUE"}},
    {"Make a Spin", {"SLOT_ID", "BET", "EVENT_VALUE"}},
    {"Get Spin Result", {"SLOT_ID", "BET", "WIN"}},
    {"View_PURCHASE", {"PRICE", "COINS", "LOCATION"}},
    {"Click_PURCHASE", {"PRICE", "COINS", "LOCATION"}},
    {"Success_PURCHASE", {"PRICE", "COINS", "LOCATION"}},
    {"ADD_PURCHASE_COINS", {"PRICE", "COINS", "LOCATION", "EXTRA_RATIO", "GIFT_RATIO"}},
    {"Automatic Video start play", {}},
    {"Dialog Reward appears", {}},
    {"Dialog Reward video starts", {}},
    {"Dialog Reward Video complete", {"COINS"}},
    {"Store Reward appears", {}},
    {"Store Reward video starts", {}},
    {"Store Reward Video complete", {"COINS"}},
    {"Lobby Reward appears", {}},
    {"Lobby Reward video starts", {}},
    {"Lobby Reward Video complete", {"COINS"}},
    {"ADD_COINS", {"COINS", "EVENT_VALUE"}},
};

// The same event may be named differently for each service, so a new parameter has to be added to
// the list of every service that should receive it.
const Whitelist mixPanel{
    {"10ERROR", {}},
    {"10ENTER_LEADERBOARD", {"in_time"}},
    {"10CLICK_COLLECT", {"sp_bonus"}},
    {"10DL_THEME", {"levellimit", "dl_time"}},
    {"FIRST_OPEN_APP", {}},
    {"10LEAVE", {}},
    {"10OPEN_APP", {"loadingtime"}},
    {"BUY_REJECTED", {"status", "duplicate", "10CLICK_BUY"}},
    {"10CLICK_BUY", {"money", "source", "n_10CLICK_STORE"}},
    {"BUY_FINISH_SEND", {"money", "source", "n_10CLICK_BUY"}},
    {"10CLICK_BUY_0", {"money", "source", "n_10CLICK_STORE"}},
    {"10OUT_STORE", {"loadingtime"}},
    {"10OUT_THEME", {"spin", "revenue", "cost", "levellimit"}},
    {"10CLICK_STORE", {"source"}},
    {"10OUT_COINS", {"bet"}},
    {"10ENTER_THEME", {"levellimit", "in_time"}},
    {"10BUY_GET_COINS", {"delaytime", "10CLICK_BUY"}},
    {"10CLICK_CLOSE_TASK", {"staytime", "num"}},
    {"10CLICK_VIP", {}},
    {"10COLSE_PROMOTION", {"action", "staytime", "type"}},
    {"10LEVEL_UP", {"levelupto", "leveluptime"}},
    {"10UNLOCK_THEME", {"action"}},
};

}

/// Always a new map, since the caller's may go on to another target.
Value filter(const Whitelist& whitelist, std::string_view event, const Value& params) {
    Value kept = Value::map();
    const auto listed = whitelist.find(event);
    // An unlisted event is copied whole, so the list has to be extended for an event whose
    // parameters should be trimmed.
    if (listed == whitelist.end()) return kept.merge(params);
    for (const std::string_view key : listed->second)
        kept.set(key, params[key]);
    return kept;
}

// Here the event also carries a number of its own beside the parameters, and the user's default
// parameters.
void logAppEvent(std::string_view event, const Value& params) {
    Facebook& facebook = Facebook::getInstance();
    // Checked first, so that nothing is filtered or merged when the plugin takes no events.
    if (!facebook.logsEvents()) return;
    Value kept = filter(LOGCONFIG_DATAS::facebook, event, params);
    // Read after the filter, so only a listed "EVENT_VALUE" counts: "Make a Spin" passes its value
    // on, whereas one given to "Enter Slot" has already been dropped.
    const double value = kept["EVENT_VALUE"].asDouble(1);
    // The default parameters join after the filter, so the whitelist does not trim them.
    facebook.logEvent(event, value, kept.merge(User::getInstance().getDefaultParameter()));
}

}

void AddLogControl::addLog(std::initializer_list<Event> events, const Value& params) {
    for (const auto& [target, name] : events) {
        if (target == LogTarget::Facebook)
            logAppEvent(name, params);
        else if (target == LogTarget::Mixpanel)
            Mixpanel::getInstance().addLogByCtl(name, filter(LOGCONFIG_DATAS::mixPanel, name, params));
    }
}

}
