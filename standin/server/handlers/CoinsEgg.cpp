// The egg machine. It announces each egg one draw ahead, and pays it at the draw.

#include "server/Sale.h"

namespace standin {
namespace {

// Both lists are read by tier, counted from 1, so they must stay equally long: tier 4 has one egg
// worth 150,000,000.
const List<int> kFullPile{10, 7, 2, 1};
const List<Coins> kPrizes{100'000, 300'000, 3'000'000, 150'000'000};
constexpr int kRefillTickets = 3;
constexpr int kRefillSeconds = 3600;
/// With so few eggs left, the machine waits for its refill.
constexpr int kLeastEggs = 10;

void refill(Value machine) {
    machine.set("eggs", kFullPile).set("next", 1).erase("refill_at");
}

// Fills the pile at first use and once refill_at has passed, so no timer is needed. Tickets are
// left as they were.
Value machineOf(const Request& request) {
    Value machine = request.state("eggs");
    if (!machine["eggs"] || (machine["refill_at"] && machine["refill_at"].asInt64() <= request.now())) refill(machine);
    return machine;
}

Value describe(const Request& request) {
    const Value machine = machineOf(request);
    // Without a refill time the wait comes out as 0. The egg's tier is sent in reverse: tier 1
    // becomes 4 + 1 - 1 = 4.
    return Value::map({{"next_time", machine["refill_at"].asInt64(request.now()) - request.now()},
                       {"tickets", machine["tickets"].asInt()},
                       {"next_egg", kPrizes.size() + 1 - machine["next"].asInt()},
                       {"eggs_count", machine["eggs"].clone()},
                       {"eggs_count2", kFullPile}});
}

bool pay(Value machine, int tickets) {
    if (machine["tickets"].asInt() < tickets) return false;
    machine.set("tickets", machine["tickets"].asInt() - tickets);
    return true;
}

void draw(Request& request) {
    Value machine = machineOf(request);
    // The wait is tested before paying, so a draw during it costs no ticket.
    if (!machine["refill_at"] && pay(machine, 1)) {
        const int tier = machine["next"].asInt();
        Value eggs = machine["eggs"];
        request.account().addCoins(kPrizes[tier]);
        eggs.set(tier, eggs[tier].asInt() - 1);
        // The weights are what remains after this egg: a first draw from a full pile leaves 9, 7,
        // 2 and 1.
        machine.set("next", request.random().weighted(eggs.asDoubles()));
        int left = 0;
        for (int count : eggs.asInts())
            left += count;
        // A full pile holds 20 eggs, so the tenth draw leaves 10 and starts the wait.
        if (left <= kLeastEggs) machine.set("refill_at", request.now() + kRefillSeconds);
    }
    request.reply(describe(request));
}

void refillNow(Request& request) {
    if (const Value machine = machineOf(request); pay(machine, kRefillTickets)) refill(machine);
    request.reply(describe(request));
}

/// The product is "ticket.COUNT.CENTS".
void sellTickets(Sale& sale) {
    if (!sale.product.starts_with("ticket.")) return;
    const std::size_t start = sale.product.find('.') + 1;
    // In "ticket.5.199" start is 7 and the last dot is at 8, so the count is the single character
    // between them, 5.
    const int count = Value(sale.product.substr(start, sale.product.rfind('.') - start)).asInt();
    Value machine = machineOf(sale.request);
    machine.set("tickets", machine["tickets"].asInt() + count);
    sale.reply.merge(describe(sale.request));
}

void signUp(Handlers& on) {
    on.command("draw_egg", draw);
    on.command("add_eggs", refillNow);
    on.sale(sellTickets);
}

const Feature coinsEgg{"eggs", signUp};

}
}
