#include "server/slots/Spin.h"

namespace standin {
namespace {

/// The money-box machines: landed wilds raise the box's progress, which a bonus empties; four pools grow with the
/// bets; and free spins on the larger boards show a fourth and a fifth row above the three that pay.
class CrazyMoney final : public MachineHook {
    static constexpr int kTiers = 4;
    /// Of the total bet, in ten-thousandths, that each spin adds to the grand, major, minor and mini pools.
    static constexpr std::array<std::int64_t, kTiers> kPoolShares{40, 30, 20, 10};
    static constexpr std::array<int, 9> kExtraKeys{7, 8, 9, 10, 11, 12, 13, 14, 5};

    static int board(Play& play) { return std::max(play.variables()["board"].asInt(1), 1); }

    static Value pools(const Play& play) {
        Value list = Value::list();
        for (int tier = 1; tier <= kTiers; ++tier)
            list.push(play.state["pools"][tier].asInt64());
        return list;
    }

    void onEnter(Play& play, Value& reply) const override {
        reply.set("theme_jackpot_pool", pools(play)).set("cur_progress", play.state["progress"].asInt());
        if (play.freeSpinsLeft() > 0) reply.set("last_choice", board(play));
    }

    void onResult(Spin& spin) const override {
        growPools(spin);
        const bool bonus = static_cast<bool>(spin.result["bonus_game"]);
        const int progress = bonus ? 0 : spin.state["progress"].asInt() + spin.shown.cellsOf("w").size();
        spin.state.set("progress", progress);
        spin.result.set("cur_progress", progress);
        if (!spin.isFree) spin.variables().set("board", 1);
        if (spin.isFree) addRows(spin, board(spin));
    }

    static void growPools(Spin& spin) {
        Value grown = Value::list();
        for (int tier = 1; tier <= kTiers; ++tier)
            grown.push(spin.state["pools"][tier].asInt64() + spin.totalBet() * kPoolShares[tier - 1] / 10'000);
        spin.state.set("pools", grown);
        spin.result.set("theme_jackpot_pool", grown);
    }

    /// The rows above the paying three: plain symbols only, as they are only shown.
    static void addRows(Spin& spin, int boardIndex) {
        Value reels = spin.result["item_list"];
        for (int reel = 1; reel <= reels.size(); ++reel) {
            Value column = reels[reel];
            for (int row = 4; row <= 2 + boardIndex; ++row)
                column.push(kExtraKeys[spin.random().between(0, kExtraKeys.size() - 1)]);
        }
    }
};

const RegisterHook<CrazyMoney> registered{30043, 40066, 30045};

}
}
