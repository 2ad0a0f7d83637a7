/*
 * Opens a web payment through the agent and encodes edition, user, time, product and coins in the
 * order id. Payment results from the agent are merely logged, and questions about purchases go to
 * the game server instead. The keys from the configuration are added both to the developer
 * information at start and to each payment.
 */
#include "plugins/store/Payssion.h"

#include "Commands.h"
#include "Edition.h"
#include "Model/StoreItems.h"
#include "Model/User.h"
#include "Utils/Log.h"
#include "Utils/Socket.h"
#include "Utils/Text.h"
#include "sdk/SdkAgent.h"

#include <algorithm>

namespace casino {
namespace {

constexpr int kFirstShellWithQuery = 20170907;
constexpr int kProductDetails = -1;
constexpr int kUnknownProduct = 8;

/// What follows the purchase prefix; a product's code is its place here.
const List<std::string_view> kProducts{"4999", "monthcard.099", "299", "megabonus",     "799",  "2999", "monthcard.299",
                                       "099",  "monthcard.1",   "499", "monthcard.799", "1999", "9999"};

constexpr std::string_view kDefaultMethod = "alipay_cn";
constexpr std::pair<std::string_view, std::string_view> kMethodsByCountry[] = {
    {"au", "polipayment"}, {"cn", "alipay_cn"},       {"id", "atmva_id"}, {"my", "hlb_my"},
    {"nz", "polipayment"}, {"ph", "dragonpay_ph"},    {"sg", "enets_sg"}, {"th", "molpointscard"},
    {"tw", "alipay_cn"},   {"vn", "telcovoucher_vn"},
};

std::string_view methodOf(std::string_view country) {
    for (const auto& [code, method] : kMethodsByCountry)
        if (code == country) return method;
    // A country outside the table gets the default, alipay_cn.
    return kDefaultMethod;
}

/// Drawn from a generator of its own, so that buying leaves the game's sequence alone.
int orderSerial() {
    // The reversal puts the fastest digits first: time 1700001234 becomes 4321000071, and its
    // first six digits, 432100, seed the generator. Neighbouring seconds thus give widely
    // different seeds.
    std::string digits = std::to_string(unixTime());
    std::ranges::reverse(digits);
    return Random(std::stoull(digits.substr(0, 6))).between(1, 100);
}

// Five fields joined by #. App 7, user 42, the 14th at 09:05:30, serial 56 and product code 2 give
// "7#42#1409053056#2#" and then the coins. Time and serial run together without a separator, so
// the third field varies in length with the serial.
std::string orderIdOf(std::string_view productId, std::optional<Coins> coins) {
    return fmt::format("{}#{}#{}{}#{}#{}", Payssion::appid(), User::getInstance().user_id.value_or(0),
                       quor::localTimeText("%d%H%M%S"), orderSerial(), Payssion::productOrderid(productId),
                       Value(coins).asText());
}

Value withKeys(Value fields) {
    fields.set("PayssionApiKey", config().PayssionAPIKey);
    fields.set("PayssiosecreKey", config().PayssionSecretKey);
    return fields;
}

}

void Payssion::init() {
    if (!loadAgent("IAPPayssion")) return;
    agent->configDeveloperInfo(withKeys(Value::map({{"PayssionAppKey", ""}})));
    agent->setCallback(call([this](int code, const std::string&) {
        // Product details carry no payment result and are dropped.
        if (code != kProductDetails) paymentCallback(code);
    }));
}

void Payssion::buy(const std::string& productId, std::string_view, std::optional<Coins> coins) {
    if (!agent) return;
    // The text from pluginVersion is looked up as a country code: "my" selects hlb_my. An empty
    // product id is priced as product "1".
    agent->payForProduct(
        withKeys(Value::map({{"PMID", methodOf(agent->pluginVersion())},
                             {"LiveMode", "1"},
                             {"orderId", orderIdOf(productId, coins)},
                             {"amount", quor::getPriceFromProduct(productId.empty() ? "1" : productId).text()},
                             {"description", productId}})));
}

void Payssion::queryPurchases() {
    if (config().apiVersion >= kFirstShellWithQuery) quor::potp().send(PAYSSION_QUERY, "");
}

int Payssion::appid() {
    const int number = Value(edition().settings["PayssionAppId"]).asInt();
    // Zero is logged but still returned, so an order id can begin with 0.
    if (number == 0) log::d("Payssion:appid  is ERROR:{}", number);
    return number;
}

int Payssion::productOrderid(std::string_view productId) {
    const std::string& prefix = edition().PURCHASE_ITEM_PREFIX;
    // An id without the edition's prefix gets the same code as one with an unlisted ending.
    if (!productId.starts_with(prefix)) return kUnknownProduct;
    return kProducts.indexOf(productId.substr(prefix.size())).value_or(kUnknownProduct);
}

void Payssion::paymentCallback(int code) {
    log::d("Payssion:paymentCallback {}", code);
}

}
