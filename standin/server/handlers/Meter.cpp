#include "server/slots/Spin.h"

namespace standin {
namespace {

constexpr Coins kDefaultStart = 100'000;

/// The collect meter: symbols are counted stage by stage, and the last one pays the pool.
class Meter {
public:
    explicit Meter(const Play& play) : setting_(play.machine.play["meter"]), state_(play.state) {}

    bool exists() const { return static_cast<bool>(setting_); }
    /// Pairs of a symbol and how many of it to collect.
    Value stages() const { return setting_["stages"]; }
    double percent() const { return setting_["percent"].asDouble(1); }
    /// Counts the board as it pays, with the cells that turned wild, rather than as the reels stop.
    bool countsPaid() const { return static_cast<bool>(setting_["paid"]); }
    int count() const { return state_["meter"]["count"].asInt(); }
    Coins pool() const { return state_["meter"]["pool"].asInt64(setting_["start"].asInt64(kDefaultStart)); }

    int target() const {
        int sum = 0;
        for (const Value& stage : stages())
            sum += stage[2].asInt();
        return sum;
    }

    int collectedOn(const Board& board) const {
        const List<Cell> cells = board.cellsOf(wantedSymbol());
        const Value only = setting_["cell"];
        if (only) return cells.contains({only[1].asInt(), only[2].asInt()});
        return setting_["by_reel"] ? reelsOf(cells) : cells.size() + worthOthers(board);
    }

    void store(int count, Coins pool) { state_.set("meter", Value::map({{"count", count}, {"pool", pool}})); }
    void reset() { state_.erase("meter"); }

private:
    /// Other symbols that count for the one collected, each cell by its worth: a double wild as two wilds.
    int worthOthers(const Board& board) const {
        int sum = 0;
        for (const auto& [key, worth] : setting_["worth"].entries())
            sum += board.cellsOf(key).size() * worth.asInt();
        return sum;
    }

    static int reelsOf(const List<Cell>& cells) {
        List<int> reels;
        for (const Cell& cell : cells)
            if (!reels.contains(cell.reel)) reels.push(cell.reel);
        return reels.size();
    }

    Value wantedSymbol() const {
        int end = 0;
        for (const Value& stage : stages()) {
            end += stage[2].asInt();
            if (count() < end) return stage[1];
        }
        return {};
    }

    Value setting_;
    Value state_;
};

void addToEntry(Play& play, Value& reply) {
    const Meter meter(play);
    if (!meter.exists()) return;
    reply.set("theme_jackpot_symbol_target", meter.target())
        .set("theme_jackpot_items", meter.stages())
        .set("theme_jackpot_symbol_count", meter.count())
        .set("theme_jackpot_pool", meter.pool())
        .set("theme_jackpot_symbol_percentage", meter.percent());
}

void collect(Spin& spin) {
    Meter meter(spin);
    if (!meter.exists()) return;
    const int collected = meter.collectedOn(meter.countsPaid() ? spin.paid : spin.shown);
    // The client passes over the count that comes with a payout, so the empty meter is told with the next spin.
    const bool wasPaid = static_cast<bool>(spin.state.take("meter_paid"));
    const Coins share = spin.isFree ? 0 : platform::roundToInt64(spin.totalBet() * meter.percent() / 100);
    meter.store(meter.count() + collected, meter.pool() + share);

    const bool full = meter.count() >= meter.target();
    if (full) {
        spin.result.set("theme_jackpot_coins", meter.pool());
        spin.account().addCoins(meter.pool());
        meter.reset();
        spin.state.set("meter_paid", true);
    }
    if (full || wasPaid || collected > 0)
        spin.result.set("theme_jackpot_symbol_count", meter.count()).set("theme_jackpot_pool", meter.pool());
}

/// `meter: full` fills it on this spin.
void fill(Spin& spin, const Value&) {
    Meter meter(spin);
    meter.store(meter.target(), meter.pool());
}

void signUp(Handlers& on) {
    on.enter(addToEntry);
    on.spin(collect);
    on.templateKey("meter", fill);
}

const Feature meter{"meter", signUp};

}
}
