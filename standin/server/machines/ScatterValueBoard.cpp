#include "server/slots/Spin.h"

namespace standin {
namespace {

constexpr int kSlots = 5;

/// Keeps the values that a free-spin round has put on the board, so that an entry in the middle of the round can show
/// them again as `free_spin_data`.
class ScatterValueBoard final : public MachineHook {
    static Value board(Play& play) { return play.state["round"]["board"]; }

    void onEnter(Play& play, Value& reply) const override {
        if (play.freeSpinsLeft() > 0 && board(play)) reply.set("free_spin_data", board(play));
    }

    void onResult(Spin& spin) const override {
        const Value value = spin.result["free_spin_scatter"];
        if (!spin.isFree || !value || spin.shown.cellsOf("s").empty()) return;
        Value slots = spin.state.table("round").table("board");
        if (slots.size() < kSlots) slots.push(Value::list({slots.size() + 1, value}));
    }
};

const RegisterHook<ScatterValueBoard> registered{75, 10098};

}
}
