#pragma once

#include "Controllers/Store/PurchaseOrder.h"

/// What the analytics services and the log collector are told about a purchase. Nothing depends on these.
namespace casino::purchase_reports {

void started(const PurchaseOrder& order, int priceCode, std::optional<Coins> coins);
void paid(std::string_view buyTag, std::string_view productId, std::optional<Coins> coins);
void receiptSent(std::string_view buyTag, std::string_view productId);
void answered(const Value& reply);
void consumed();
void revenue(Price price, const Value& reply);
void credited(const PurchaseOrder& order, Price price, const Value& reply);
void rejected(const Value& reply);
/// `paidAt` is when the store reported the payment.
void coinsGiven(std::optional<std::int64_t> paidAt);

}
