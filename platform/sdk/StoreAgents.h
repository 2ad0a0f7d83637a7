#pragma once

#include "sdk/SandboxStore.h"
#include "sdk/SdkAgent.h"

namespace platform::sdk {

/// Reports a payment as {"data": the purchase record as JSON text, "signature"}. Unconsumed purchases come again when
/// the callback is set and at "queryPurchases"; until then buying the same product fails.
class AndroidStoreAgent final : public SdkAgent {
public:
    enum Code { Paid = 0, Failed = 1, Cancelled = 2 };

    explicit AndroidStoreAgent(std::string_view name) : SdkAgent(name), store_(name) {}

private:
    Value perform(std::string_view function, const Value& arguments) override;
    void onCallbackSet() override { deliverUnconsumed(); }
    void buy(const Value& order);
    void deliver(const Purchase& purchase) const;
    void deliverUnconsumed() const;

    SandboxStore store_;
};

/// Reports a payment as {"identifier", "transaction_id", "receipt"}. An unconsumed purchase comes again once in each
/// later run, and in place of a new purchase of its product.
class IosStoreAgent final : public SdkAgent {
public:
    enum Code { Purchased = 0, Failed = 1, ProductsConfirmed = 4, ProductsFailed = 5 };

    explicit IosStoreAgent(std::string_view name) : SdkAgent(name), store_(name) {}

private:
    Value perform(std::string_view function, const Value& arguments) override;
    void onCallbackSet() override { restore(); }
    void confirmProducts(std::string_view joinedIds) const;
    void buy(const std::string& productId);
    void deliver(const Purchase& purchase);
    void restore();

    SandboxStore store_;
    List<std::string> delivered_;
};

/// Payment on a web page. The game server learns of an order by itself, so there is no receipt and nothing to consume.
class WebStoreAgent final : public SdkAgent {
public:
    enum Code { Paid = 0, Failed = 1, Cancelled = 2 };

    using SdkAgent::SdkAgent;

    /// This plug-in gives the device's country here.
    std::string pluginVersion() const override { return country_; }
    void setCountry(std::string_view country) { country_ = country; }

private:
    Value perform(std::string_view function, const Value& arguments) override;

    std::string country_ = "us";
};

}
