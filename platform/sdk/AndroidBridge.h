#pragma once

#include "sdk/Agent.h"
#include "sdk/SandboxStore.h"

namespace platform::sdk {

/// The static methods of the app's Android side. Each call is recorded under the method's name.
class AndroidBridge final : public Agent {
public:
    explicit AndroidBridge(std::string_view name) : Agent(name), store_(name) {}

    /// Buys in the Amazon store. The result is the JSON of {"success": 1, "sku", "receiptId", "amazon_userid"}, or of
    /// {"success": 0}. An unconsumed purchase of the product comes again in place of a new one.
    void purchase(const std::string& productId, Callback<void(const std::string& result)> done);
    void consume(std::string_view receiptId, std::string_view userId);

    /// The parameter of the link that opened the app, possibly empty. Nothing when the call fails.
    std::optional<std::string> getUrlParameter() const;

    void sendSMS(std::string_view text, std::string_view imagePath, bool withImage) const;
    void sendEmail(std::string_view text, std::string_view imagePath, bool withImage) const;
    void shareViaIntentSend(std::string_view text, std::string_view imagePath, std::string_view package,
                            std::string_view activity) const;
    /// Nothing when the call fails.
    std::optional<bool> isAppInstalled(const std::string& package) const;
    void goToMarket(std::string_view package) const;
    void copyText(std::string_view text, std::string_view toast) const;

    // The state of the pretended phone.
    void setUrlParameter(std::string_view parameter) { urlParameter_ = parameter; }
    void setInstalledApps(List<std::string> packages) { installedApps_ = std::move(packages); }

private:
    SandboxStore store_;
    std::string urlParameter_;
    List<std::string> installedApps_;
};

}
