#include "server/slots/Spin.h"

namespace standin {
namespace {

constexpr int kFullBar = 10;

/// Each chooser that a spin opens moves the collect count on, up to a full bar, after whose maximum free game it starts
/// again. The count goes out in `theme_data` of the entry and of each result.
class FreeGameCollect final : public MachineHook {
    static int count(Play& play) { return play.variables()["fs_count"].asInt(); }

    static Value themeData(Play& play) { return Value::map({{"fs_count", count(play)}}); }

    void onEnter(Play& play, Value& reply) const override { reply.set("theme_data", themeData(play)); }

    void onResult(Spin& spin) const override {
        if (spin.result["free_spins_game"]) {
            const int before = count(spin);
            spin.variables().set("fs_count", before >= kFullBar ? 1 : before + 1);
        }
        spin.result.set("theme_data", themeData(spin));
    }
};

const RegisterHook<FreeGameCollect> registered{10039, 10075};

}
}
