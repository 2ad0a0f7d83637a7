#include "server/slots/Spin.h"

namespace standin {
namespace {

/// Deals the slipper pick: each text among its entries gives its pick back and raises the multiplier of the coins by
/// one, so the game pays the sum of its coin entries times one more than its texts.
class Cinderella final : public MachineHook {
    static constexpr int kPicks = 3, kMostTexts = 2;

    void onScript(Spin& spin) const override {
        if (spin.episode != "bonus") return;
        const Coins bet = spin.totalBet();
        const int texts = spin.random().between(0, kMostTexts);
        List<Value> entries;
        Coins coins = 0;
        for (int pick = 1; pick <= kPicks; ++pick) {
            const Coins amount = bet * spin.random().between(2, 10) / 2;
            coins += amount;
            entries.push(amount);
        }
        for (int text = 1; text <= texts; ++text)
            entries.insert(spin.random().between(1, entries.size()), "multiple");
        Value items = Value::list();
        for (const Value& entry : entries)
            items.push(entry);
        spin.script.set("bonus", Value::map({{"count", kPicks}, {"items", items}, {"pays", coins * (texts + 1)}}));
    }
};

const RegisterHook<Cinderella> registered{10083};

}
}
