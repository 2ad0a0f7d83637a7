#include "server/slots/Spin.h"

namespace standin {

namespace {

/// The machines with a super mode: the entry tells the mode of the last paid spin, and a super result lists the cells
/// of the wins from the right apart, as the client merges both sides itself.
class SuperLines final : public MachineHook {
    void onEnter(Play& play, Value& reply) const override {
        if (play.isSuper()) reply.table("theme_data").set("is_super", 1);
    }

    void onResult(Spin& spin) const override {
        if (spin.isSuper()) splitWinSides(spin.wins, spin.result);
    }
};

const RegisterHook<SuperLines> registered{94, 95, 30013};

}

}
