#pragma once

#include "core/Callback.h"
#include "core/List.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::sdk {

struct Purchase {
    std::string orderId;
    std::string productId;
    std::string payload; ///< the buyer's own text, handed back with the purchase
    std::int64_t time = 0;
};

/// What the store agents share: the sheet, and the paid purchases, which are kept in the profile until consumed.
class SandboxStore : public Object {
public:
    /// Gets nothing when the player cancels.
    using Outcome = Callback<void(const std::optional<Purchase>&)>;

    explicit SandboxStore(std::string_view name);

    /// While one sheet is open, a further purchase is cancelled.
    void buy(const std::string& productId, const std::string& payload, Outcome done);

    /// Oldest first.
    List<Purchase> unconsumed() const;
    std::optional<Purchase> findUnconsumed(std::string_view productId) const;
    void consume(std::string_view orderId);
    void consumeProduct(std::string_view productId);

private:
    Purchase pay(const std::string& productId, const std::string& payload);
    void save(const List<Purchase>& purchases);

    std::string key_;
    bool sheetOpen_ = false;
};

}
