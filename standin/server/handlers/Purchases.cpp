// Verifies the sandbox stores' receipts, and credits each of them once.

#include "core/Runtime.h"
#include "server/Levels.h"
#include "server/Sale.h"
#include "shell/Files.h"

namespace standin {
namespace {

constexpr int kVerified = 0;
constexpr int kSeenBefore = 1;
constexpr int kForged = 2;
constexpr int kNotSold = 3;
/// For a pack whose coins the client could not tell.
constexpr Coins kCoinsPerCent = 2000;
/// No pack comes near this many coins a cent: the dearest rows at the highest level, VIP tier and sale give some 10^9,
/// the lucky spin ten times that. A figure above it, such as a damaged value read at the largest amount, is no pack's.
constexpr Coins kMostCoinsPerCent = 100'000'000'000;
constexpr Coins kMonthCardCoins = 300'000;
constexpr Coins kCheapMonthCardCoins = 200'000;

struct Order {
    std::string id = {};
    std::string productId = {};
    /// What the store needs back in order to consume it.
    Value echo = Value::map();
};

Value parse(const Value& text) {
    return Value::fromJson(text.asText()).value_or(Value());
}

/// Without an id when the receipt is no good.
Order readReceipt(const Value& text) {
    const Value receipt = parse(text);
    const Value data = receipt["data"];
    if (receipt["platform"] == "amazon")
        return {data["receiptId"].asText(), data["productId"].asText(),
                Value::map({{"receiptId", data["receiptId"]}, {"amazon_userid", data["amazon_userid"]}})};
    if (const std::string id = receipt["transaction_id"].asText(); receipt["receipt"] == platform::hashName(id))
        return {id, receipt["identifier"].asText()};
    if (receipt["signature"] == platform::hashName(data.asText()))
        return {parse(data)["orderId"].asText(), parse(data)["productId"].asText()};
    return {};
}

Coins firstDayOfMonthCard(const Account& account, std::string_view code) {
    if (code == "1") return kMonthCardCoins;
    const Coins base = code == "099" ? kCheapMonthCardCoins : kMonthCardCoins;
    return platform::roundToInt64(static_cast<double>(base) * std::max(coinRatio(account), 1.0));
}

/// A product's last part is its price in cents, or a name; no store sells one at no price or less.
bool isSold(std::string_view id) {
    const std::size_t dot = id.rfind('.');
    const std::optional<int> cents = Value(std::string(id.substr(dot == id.npos ? 0 : dot + 1))).optInt();
    return !cents || *cents > 0;
}

/// Reads a product id from its end, since editions differ in what comes before.
void describeProduct(Sale& sale, std::string_view id) {
    const auto takeLast = [&id] {
        const std::size_t dot = id.rfind('.');
        std::string part(id.substr(dot + 1));
        id = id.substr(0, dot == id.npos ? 0 : dot);
        return part;
    };
    const std::string code = takeLast();
    const std::string before = takeLast();
    sale.product = code;
    sale.cents = Value(code).asInt(code == "megabonus" ? 99 : 499);
    if (!Value(code).optInt()) return;

    if (before == "monthcard") {
        sale.product = "monthcard." + code;
        sale.coins = firstDayOfMonthCard(sale.request.account(), code);
        if (code == "1") sale.cents = 299;
    } else if (takeLast() == "ticket") {
        sale.product = "ticket." + before + "." + code;
    } else {
        // A pack of fewer than no coins is as unknown as one whose coins are not a number.
        sale.coins = Value(before).asInt64(-1);
        if (sale.coins < 0) sale.coins = sale.cents * kCoinsPerCent;
    }
}

/// The store's sheet sells a pack by its price alone, so the client tells its coins; they count only when the price
/// could buy them. Otherwise the product's own coins are paid.
Coins packCoins(const Sale& sale, const Value& told) {
    const std::optional<std::int64_t> coins = told.optInt64();
    if (!coins || *coins <= 0) return sale.coins;
    if (*coins / kMostCoinsPerCent >= std::max(sale.cents, 1)) {
        platform::logLine(
            platform::LogLevel::Info,
            fmt::format("server: a purchase of {} cents claims {} coins; it pays {}", sale.cents, *coins, sale.coins));
        return sale.coins;
    }
    return *coins;
}

void addToHistory(Sale& sale) {
    Value history = sale.request.state("purchases");
    const int dollars = (sale.cents + 99) / 100;
    history.set("last_purchase", dollars)
        .set("max_purchase", std::max(dollars, history["max_purchase"].asInt()))
        .set("total_purchase", history["total_purchase"].asInt() + dollars)
        .set("purchase_cnt", history["purchase_cnt"].asInt() + 1)
        .set("last_at", sale.request.now());
    if (sale.tag.starts_with("store")) history.set("first_store_buy", 1);
    sale.reply.set("last_purchase", dollars).set("first_store_buy", history["first_store_buy"].asInt());
}

/// The answers to the receipts verified since this connection's login, whose balance counts every earlier one.
Value answersSinceLogin(const Request& request) {
    return request.session.kept.table("receipt_answers");
}

/// `details` is what "new_pay" says beside the receipt.
Value verify(Request& request, const Order& order, const Value& details = {}) {
    if (order.id.empty()) return Value::map({{"status", kForged}});
    Value reply = order.echo.clone().set("productId", order.productId);
    if (!isSold(order.productId)) {
        platform::logLine(platform::LogLevel::Info, fmt::format("server: no store sells {}", order.productId));
        return reply.set("status", kNotSold);
    }
    Account& account = request.account();
    // The first answer may have been lost on its way, so a retry states the VIP standing that the purchase reached,
    // and the answer itself while the client's balance cannot hold its coins yet.
    if (!account.once("receipt", order.id)) {
        reply.set("status", kSeenBefore)
            .set("duplicate", 1)
            .set("vip_level", account.vipLevel())
            .set("vip_points", account.state("vip")["points"].asInt());
        if (const Value first = answersSinceLogin(request)[order.id]) reply.set("first_answer", first);
        return reply;
    }

    constexpr std::string_view kDelayed = "delayed_";
    const std::string tag = details["pay_tag"].asText();
    Sale sale{.request = request,
              .product = {},
              .tag = tag.starts_with(kDelayed) ? tag.substr(kDelayed.size()) : tag,
              .prefix = details["pay_prefix_cache"].asText(),
              .where = details["where"].asText(),
              .reply = reply};
    describeProduct(sale, order.productId);
    if (sale.coins > 0) sale.coins = packCoins(sale, details["pay_id_coins_cache"]);
    addToHistory(sale);
    for (const auto extend : Handlers::all().saleExtenders)
        extend(sale);

    account.addCoins(sale.coins);
    if (sale.coins > 0) sale.reply.set("buy_coins", sale.coins);
    sale.reply.set("status", kVerified).set("coins", account.coins());
    answersSinceLogin(request).set(order.id, sale.reply.clone());
    return sale.reply;
}

void verifyBare(Request& request) {
    request.reply(verify(request, readReceipt(request.payload)));
}

void verifyWithDetails(Request& request) {
    request.reply(verify(request, readReceipt(request.payload["data"]), request.payload));
}

void verifyTrades(Request& request) {
    Value items = Value::list();
    for (const Value& trade : request.payload[1])
        items.push(verify(request, {trade["trade_no"].asText(), trade["goods_id"].asText(),
                                    Value::map({{"trade_no", trade["trade_no"]}})}));
    request.reply(items);
}

void addHistory(Request& request, Value& reply) {
    Value history = request.state("purchases").clone();
    if (const auto at = history.take("last_at").optInt64()) history.set("last_purchase_time", request.now() - *at);
    reply.merge(history);
}

void forgetAnswers(Request& request, Value&) {
    request.session.kept.erase("receipt_answers");
}

void signUp(Handlers& on) {
    on.command("iab_verify", verifyBare);
    on.command("ios_verify", verifyBare);
    on.command("new_pay", verifyWithDetails);
    on.command("adeasygo_verify", verifyTrades);
    on.ignore({"passion_verify"});
    on.reply("login", addHistory);
    on.reply("login", forgetAnswers);
}

const Feature purchases{"purchases", signUp};

}
}
