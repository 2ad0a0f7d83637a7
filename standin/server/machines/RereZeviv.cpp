#include "server/slots/Spin.h"

#include <algorithm>
#include <array>

namespace standin {
namespace {

/// Counts the bonus symbols on the third reel up to five, the fifth of which opens the egg bonus. Its strikes and
/// ladder are drawn here, so that the win is known before the client plays it.
class RereZeviv final : public MachineHook {
    static constexpr int kBonusReel = 3, kFullMeter = 5;
    static constexpr int kEggs = 9, kSteps = 8, kLives = 3;
    static constexpr const char* kCount = "theme_jacks_bonus";

    static int jacks(Play& play) { return play.variables()["jacks"].asInt(); }

    void onEnter(Play& play, Value& reply) const override { reply.table("theme_data").set(kCount, jacks(play)); }

    void onScript(Spin& spin) const override {
        if (spin.episode != "bonus") return;
        const Coins bet = spin.totalBet();
        Value values = Value::list();
        for (int step = 1; step <= kSteps; ++step)
            values.push(bet * step / 2);
        values.push(bet * 25);

        // No strike at all now and then, a single one at other times, and most often all three.
        Value strikes = Value::list();
        const int strikeCount = std::array{0, 1, kLives, kLives}[spin.random().between(0, 3)];
        List<int> taps;
        for (int tap = 1; tap <= kEggs; ++tap)
            taps.push(tap);
        spin.random().shuffle(taps);
        List<int> chosen;
        for (int index = 1; index <= strikeCount; ++index)
            chosen.push(taps[index]);
        std::ranges::sort(chosen);
        for (int tap : chosen)
            strikes.push(tap);

        // The game ends at the third strike, or when the nine taps are used.
        const int lastTap = strikeCount == kLives ? chosen.back() : kEggs;
        const int eggsFound = lastTap - std::min(strikeCount, kLives);
        Coins pays = 0;
        for (int step = 1; step <= eggsFound; ++step)
            pays += values[step].asInt64();

        spin.script.set("bonus",
                        Value::map({{"count", kEggs}, {"items", strikes}, {"values", values}, {"pays", pays}}));
    }

    void onResult(Spin& spin) const override {
        Value variables = spin.variables();
        int count = jacks(spin);
        if (spin.episode == "bonus") {
            count = 0;
            spin.result.set(kCount, kFullMeter);
        } else {
            const List<Cell> bonus = spin.shown.cellsOf("b");
            const bool landed = std::ranges::any_of(bonus, [](Cell cell) { return cell.reel == kBonusReel; });
            if (landed) count = std::min(count + 1, kFullMeter - 1);
            spin.result.set(kCount, count);
        }
        variables.set("jacks", count);
    }
};

const RegisterHook<RereZeviv> registered{10072};

}
}
