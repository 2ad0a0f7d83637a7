#include "server/slots/Spin.h"
#include "server/slots/Spinner.h"

namespace standin {
namespace {

/// The egg machines offer a choice left open in the base game again at the entry, whose free spins start with it. One
/// left open in the midst of free spins is settled at the entry for the first egg, so that the entry counts its spins.
class EggChoice final : public MachineHook {
    void onEnter(Play& play, Value& reply) const override {
        if (!play.state["choice"] || play.freeSpinsLeft() == 0) return;
        settleChoice(play, {});
        reply.erase("free_spins_game");
        reply.set("free_spins", play.freeSpinsLeft());
        reply.merge(play.evaluate(play.machine.play["resume"]));
    }
};

const RegisterHook<EggChoice> registered{10085, 10092};

}
}
