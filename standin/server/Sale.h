#pragma once

#include "server/Handlers.h"

namespace standin {

/// A good receipt that the server sees for the first time. Features shape it before it is credited:
///
///     on.sale([](Sale& sale) {
///         if (sale.tag == "Zuduz") sale.coins = sale.request.state("piggy").take("coins").asInt64();
///     });
struct Sale {
    Request& request;
    /// The product id without the edition's prefix: "499", "megabonus", "monthcard.299", "ticket.5.499".
    std::string product;
    int cents = 0;
    /// Credited afterwards and answered as `buy_coins`, unless 0. It starts as the coins of the pack, if it is one.
    Coins coins = 0;
    /// The purchase's buy tag (without "delayed_"), prefix and where tag; empty for none.
    std::string tag;
    std::string prefix;
    std::string where;
    /// Further fields for the answer.
    Value reply = Value::map();

    void addEvent(const Value& entry) { reply.table("event_list").push(entry); }
};

}
