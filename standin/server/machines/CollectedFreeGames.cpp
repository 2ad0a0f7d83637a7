#include "server/slots/Spin.h"

namespace standin {
namespace {

/// Each free game won moves a count from 1 to 5 on, which sets the multiplier of the wild wins in its free spins; the
/// one after the fifth starts again at 1. The recipe's round multiplies by `$mult`.
class CollectedFreeGames final : public MachineHook {
    static constexpr int kMultipliers[] = {2, 3, 4, 5, 8};
    static constexpr int kMostGames = 5;

    static int count(Play& play) { return play.variables()["fs_count"].asInt(); }

    void onEnter(Play& play, Value& reply) const override {
        reply.set("theme_data", Value::map({{"fs_count", count(play)}}));
    }

    void onResult(Spin& spin) const override {
        if (spin.result["free_spins"] && !spin.isFree) {
            const int next = count(spin) % kMostGames + 1;
            spin.variables().set("fs_count", next).set("mult", kMultipliers[next - 1]);
        }
        spin.result.set("fs_count", count(spin));
    }
};

const RegisterHook<CollectedFreeGames> registered{10064, 10093};

}
}
