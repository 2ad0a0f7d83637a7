#pragma once

#include "sdk/Agent.h"
#include "sdk/SandboxStore.h"

namespace platform::sdk {

/// The payment functions of the Windows-phone shell. Answers are JSON, and a trade is {"goods_id", "trade_no"}.
class WindowsPayments final : public Agent {
public:
    enum Code { Success = 0, Failed = 1, Cancelled = 2 };

    /// Among the goods, this stands for every product, each under its own id.
    static constexpr const char* kAnyProduct = "*";

    explicit WindowsPayments(std::string_view name) : Agent(name), store_(name) {}

    void easygoSetKey(std::string_view key, std::string_view secret) const;
    /// Answers with the map from product id to goods id. In the sandbox the two are the same.
    void easygoGetGoods(ResultCallback done) const;
    /// `order` is the JSON of {"gid", "payType"}. Answers with a list of one trade.
    void easygoPay(std::string_view order, ResultCallback done);
    /// Answers with the trades paid since it was last asked. The sandbox cannot see which ones the server confirmed.
    void easygoGetUnSyncTrade(ResultCallback done);
    std::string easygoDUID() const;

    /// Stocks the sandbox, as the provider's web console would. It starts with `kAnyProduct`, since product ids
    /// carry coin counts that no list could foresee.
    void setProducts(List<std::string> productIds) { products_ = std::move(productIds); }

private:
    SandboxStore store_;
    List<std::string> products_{kAnyProduct};
};

}
