#include "server/slots/Spin.h"

namespace standin {
namespace {

/// In free spins the bar symbol that the player picked counts as a wild. The pick comes with every spin request.
class PickedWild final : public MachineHook {
    void onBoard(Spin& spin) const override {
        const Value picked = spin.request.payload["symbol_to_wild"];
        if (!spin.isFree || !picked) return;
        for (const Cell cell : spin.paid.cellsOf(picked))
            spin.paid[cell] = "w";
    }

    // The pick is made before the next spin is asked for.
    void onResult(Spin& spin) const override {
        if (spin.result["free_spins"].asInt() > 0) spin.endsBatch = true;
    }
};

const RegisterHook<PickedWild> registered{10044, 10049, 10020};

}
}
