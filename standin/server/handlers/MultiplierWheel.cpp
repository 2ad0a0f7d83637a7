/*
 * Remembers the last win of at least ten total bets and lets a purchase multiply it on a wheel.
 * Spins store the amount in the account's wheel state, and each sale replaces it with the
 * multiplied one.
 */
#include "server/Sale.h"
#include "server/slots/Spin.h"

namespace standin {
namespace {

const List<int> kSegments{10, 2, 6, 4, 8, 3, 5, 2, 4, 10, 2, 6, 2, 8, 3, 4, 5, 3};
constexpr Coins kDefaultWin = 100'000;
constexpr int kBigWinBets = 10;

void noteBigWin(Spin& spin) {
    if (spin.win >= kBigWinBets * spin.totalBet()) spin.request.state("wheel").set("coins", spin.win);
}

/// Each purchase multiplies what the last big win has become.
void spinWheel(Sale& sale) {
    if (sale.prefix != "bigwin_multiplier") return;
    Value state = sale.request.state("wheel");
    const int segment = sale.request.random().between(1, kSegments.size());
    const Coins before = state["coins"].asInt64(kDefaultWin), after = before * kSegments[segment];
    state.set("coins", after);
    // Only the difference is credited: 100,000 on a tenfold segment becomes 1,000,000 and adds
    // 900,000.
    sale.request.account().addCoins(after - before);
    // The event's multiple is the segment's place on the wheel, counted from 1, not its factor.
    sale.addEvent(Value::map(
        {{"event", "bigwin_multiplier"}, {"multiple", segment}, {"base_coins", before}, {"final_coins", after}}));
}

void signUp(Handlers& on) {
    on.spin(noteBigWin);
    on.sale(spinWheel);
}

const Feature wheel{"wheel", signUp};

}
}
