#include "server/slots/Spin.h"

namespace standin {
namespace {

/// The dog's strike: in the episode "dog_strike" one to three columns are struck and some of their cells become wilds,
/// which pay as such; "dog_tease" strikes none. The episode "bonus" deals the two wheels and pays their pool with
/// the spin, outside its `total_win`, since the client counts the pool in as its wheels stop.
class GreatBolt final : public MachineHook {
    static constexpr int kGrandMul = 2000, kMajorMul = 200, kMinorMul = 50;
    static constexpr int kCounts[] = {80, 120, 160, 200, 240, 320, 400, 480, 560, 640, 720, 800, 1000, 1200, 4000};
    static constexpr int kMultiples[] = {1, 1, 2, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10};
    /// The wheels' product counts in hundredths of the total bet.
    static constexpr Coins kBetShare = 100;

    void onEnter(Play&, Value& reply) const override {
        reply.set("theme_data",
                  Value::map({{"grand_mul", kGrandMul}, {"major_mul", kMajorMul}, {"minor_mul", kMinorMul}}));
    }

    void onScript(Spin& spin) const override {
        if (spin.episode != "dog_strike") return;
        platform::Random& random = spin.random();
        Value strikes = Value::list();
        const int columns = random.between(1, 3);
        int col = random.between(1, 5 - columns + 1);
        for (int index = 0; index < columns && col <= 5; ++index) {
            Value rows = Value::list();
            for (int row = 1; row <= 3; ++row)
                if (random.chance(0.5)) rows.push(row);
            strikes.push(Value::list({col, random.between(1, 3), rows}));
            col += random.between(1, 2);
        }
        spin.locals.set("strikes", strikes);
    }

    void onBoard(Spin& spin) const override {
        for (const Value& strike : spin.locals["strikes"])
            for (const Value& row : strike[3])
                spin.paid[{strike[1].asInt(), row.asInt()}] = "w";
    }

    void onResult(Spin& spin) const override {
        if (spin.episode == "dog_strike") spin.result.set("theme_feature_data", spin.locals["strikes"]);
        if (spin.episode == "dog_tease") spin.result.set("theme_feature_data", Value::list());
        if (spin.episode != "bonus") return;
        platform::Random& random = spin.random();
        const int count = kCounts[random.between(0, std::size(kCounts) - 1)];
        const int multiple = kMultiples[random.between(0, std::size(kMultiples) - 1)];
        const Coins bet = std::max<Coins>(spin.totalBet() / kBetShare, 1);
        const Coins pool = bet * count * multiple;
        spin.result.set("theme_bonus_game",
                        Value::map({{"bet", bet}, {"cnt", count}, {"mul", multiple}, {"pool", pool}}));
        spin.account().addCoins(pool);
        spin.featureWin += pool;
    }
};

const RegisterHook<GreatBolt> registered{30017};

}
}
