#include "server/slots/Spin.h"

namespace standin {
namespace {

/// The staged pick games reveal every value of their lists, so the server pays what the whole record comes to, at
/// the bet that it names. Each game has its own rule for the total.
class StagedPick : public MachineHook {
public:
    using Total = Coins (*)(const Value& record);

    explicit StagedPick(Total total) : total_(total) {}

    void onScript(Spin& spin) const override {
        if (!spin.script["bonus"]) return;
        Value record = spin.evaluate(spin.script["bonus"]);
        record.set("bet", spin.totalBet());
        record.set("pays", total_(record));
        spin.script.set("bonus", record);
    }

private:
    Total total_;
};

Coins positiveSum(const Value& items) {
    Coins sum = 0;
    for (const Value& item : items)
        sum += std::max<Coins>(item.asInt64(), 0);
    return sum;
}

/// The gifts: every value of `items` is caught.
Coins giftTotal(const Value& record) {
    return (record["win"].asInt64() + positiveSum(record["items"])) * record["multiple"].asInt64(1) *
           record["bet"].asInt64();
}

/// The boxes: every coin value of `items`, times the multiple with one step for each multiplier box.
Coins boxTotal(const Value& record) {
    Coins multiple = record["multiple"].asInt64(1);
    for (const Value& item : record["items"])
        if (item.asInt64() == -2) ++multiple;
    return (record["win"].asInt64() + positiveSum(record["items"])) * multiple * record["bet"].asInt64();
}

/// The cards: the bonus value, times the multiple that the first character pick multiplies.
Coins cardTotal(const Value& record) {
    const Coins picked = record["multiples"].empty() ? 1 : record["multiples"][1].asInt64(1);
    return record["bonus_value"].asInt64() * record["multiple"].asInt64(1) * picked * record["bet"].asInt64();
}

/// The items: every win of `items`; extra picks add nothing.
Coins itemTotal(const Value& record) {
    return (record["win"].asInt64() + positiveSum(record["items"])) * record["bet"].asInt64();
}

/// A wild on the last reel turns symbols 0 to 3 into wilds of their season, on the board as it pays too.
class SeasonWilds final : public StagedPick {
public:
    using StagedPick::StagedPick;

    void onBoard(Spin& spin) const override {
        const int last = spin.shown.reels();
        bool fires = false;
        for (int row = 1; row <= spin.shown.rows(); ++row)
            fires = fires || spin.shown[Cell{last, row}] == Value("w");
        if (!fires) return;
        for (int reel = 1; reel <= spin.paid.reels(); ++reel)
            for (int row = 1; row <= spin.paid.rows(); ++row) {
                const Value key = spin.shown[Cell{reel, row}];
                if (key.isNumber() && key.asInt() >= 0 && key.asInt() <= 3) spin.paid[Cell{reel, row}] = "w";
            }
    }
};

const StagedPick gifts{giftTotal}, boxes{boxTotal}, cards{cardTotal};
const SeasonWilds items{itemTotal};

struct Registered {
    Registered() {
        MachineHook::add(40003, gifts);
        MachineHook::add(40001, boxes);
        MachineHook::add(40002, cards);
        MachineHook::add(40011, items);
    }
} registered;

}
}
