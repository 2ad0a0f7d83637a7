#pragma once

#include "server/Handlers.h"
#include "server/slots/Machine.h"
#include "server/slots/Wins.h"

namespace standin {

/// A player at a machine.
struct Play {
    Play(Request& request, int machineId);

    Request& request;
    const Machine& machine;
    /// What the account remembers of this machine.
    Value state;
    /// Per line: that of the running free-spin round, or else of the last spin.
    double bet;
    /// Values for `$name` that last for this spin only. Those that last are `variables()`.
    Value locals = Value::map();

    Account& account() const { return request.account(); }
    platform::Random& random() const { return request.random(); }
    Coins totalBet() const;
    /// The lines that the bet per line is multiplied by: those of the mode of the last paid spin.
    int betLines() const;
    bool isSuper() const { return machine.superLines > 0 && betLines() == machine.superLines; }
    Value variables() { return state.table("variables"); }
    int freeSpinsLeft() const { return state["round"]["left"].asInt(); }

    /// Works out the expressions in a piece of recipe: `5x`, `2..4`, `2|3|5`, `$name`, `3 of 1..5x`.
    Value evaluate(const Value& recipe) const;
    /// The same for one word of a phrase, where digits are a number.
    Value evaluateWord(std::string_view word) const;

    /// Opens a free-spin round, or adds to the running one.
    void grantFreeSpins(int count);
    /// Does what a template says about later spins: `free_spins`, `grant`, `round`, `then` and `set`.
    void follow(const Value& script, Value& message);
};

/// One result in the making.
struct Spin : Play {
    using Play::Play;

    bool isFree = false;
    /// Empty for an ordinary spin.
    std::string episode;
    /// The template, with the machine's and the round's own merged in.
    Value script;
    /// The board that the reels stop on, and the board as it pays, after wild changes.
    Board shown, paid;
    List<Win> wins;
    /// Becomes `total_win`.
    Coins win = 0;
    /// The part of it that waits for a collect message.
    Coins withheld = 0;
    /// Feature wins outside `total_win`; they only count towards the machine's return.
    Coins featureWin = 0;
    bool givesExperience = true;
    /// Set it when the client must act before the next result can be known.
    bool endsBatch = false;
    Value result = Value::map();
};

/// For a machine that needs more than its recipe can say. Its file goes in machines/. A hook keeps its state in
/// `Play::state` or `Play::variables()`, never in itself.
class MachineHook {
public:
    virtual ~MachineHook() = default;

    virtual void onEnter(Play&, Value& /*reply*/) const {}
    /// May change `script` before anything is drawn.
    virtual void onScript(Spin&) const {}
    /// May change `shown` and `paid` before the wins are found. It runs for every board that is tried.
    virtual void onBoard(Spin&) const {}
    /// May change `win`, `result` and the state, before the features see the spin and the coins are booked.
    virtual void onResult(Spin&) const {}
    /// May add to the answer of a settled choice; `value` is absent when the server settled it for the player.
    virtual void onChoice(Play&, const Value& /*value*/, Value& /*answer*/) const {}
    /// The value of a "theme_fs_cmd" as the machine accepts it; one that its state does not allow may be replaced.
    virtual Value acceptChoice(Play&, const Value& value) const { return value; }

    /// The hook of a machine; one that does nothing when it has none.
    static const MachineHook& of(int machineId);
    static void add(int machineId, const MachineHook& hook);
};

/// `const RegisterHook<GoldMonkey> registered{10053};`
template <class Hook>
struct RegisterHook {
    RegisterHook(std::initializer_list<int> machineIds) {
        for (int id : machineIds)
            MachineHook::add(id, hook);
    }
    Hook hook{};
};

}
