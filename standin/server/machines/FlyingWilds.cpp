#include "server/slots/Spin.h"

namespace standin {
namespace {

constexpr double kSecondLandingChance = 0.35;
constexpr double kOntoAWildChance = 0.35;
constexpr int kMostOntoAWild = 2;

Value cellTable(Cell cell) {
    return Value::map({{"col", cell.reel}, {"row", cell.row}});
}

/// The cells that an episode turned wild (`fly_to`) become flights from the wilds on the board, sent as
/// `wild_fly_list`. Now and then a second wild lands on one of them, or wilds fly from one wild onto another, to raise
/// the multipliers that the badges show.
class FlyingWilds final : public MachineHook {
    void onResult(Spin& spin) const override {
        const Value targets = spin.result.take("fly_to");
        const List<Cell> sources = spin.shown.cellsOf("w");
        if (!targets || sources.empty()) return;

        platform::Random& random = spin.random();
        Value flights = Value::list();
        const auto fly = [&](Cell from, Cell to) { flights.push(Value::list({cellTable(from), cellTable(to)})); };
        List<Cell> landed;
        for (const Value& pair : targets) {
            landed.push({pair[1].asInt(), pair[2].asInt()});
            fly(random.pick(sources), landed.back());
        }
        if (!landed.empty() && random.chance(kSecondLandingChance)) fly(random.pick(sources), random.pick(landed));
        if (sources.size() > 1 && random.chance(kOntoAWildChance)) {
            const Cell onto = random.pick(sources);
            for (int times = random.between(1, kMostOntoAWild); times > 0; --times) {
                Cell from = onto;
                while (from == onto)
                    from = random.pick(sources);
                fly(from, onto);
            }
        }
        spin.result.set("wild_fly_list", flights);
    }
};

const RegisterHook<FlyingWilds> registered{10068, 10088, 10097};

}
}
