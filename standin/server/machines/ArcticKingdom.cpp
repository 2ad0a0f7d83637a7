#include "server/slots/Spin.h"

namespace standin {
namespace {

/// The free spins open with a pick of one of five items, 0 to 4, which their reels stack taller. The pick is kept
/// for an entry in the midst of the round, and offered again while no free spin of it has been played.
class ArcticKingdom final : public MachineHook {
    static constexpr int kItems = 5;

    void onEnter(Play& play, Value& reply) const override {
        const Value pick = play.state["fs_pick"];
        if (play.freeSpinsLeft() <= 0 || !pick) return;
        reply.set("free_spins_game", pick.clone());
        if (play.state["fs_played"].asInt() == 0) reply.set("fs_pick_open", 1);
    }

    void onResult(Spin& spin) const override {
        if (spin.isFree) {
            spin.state.set("fs_played", spin.state["fs_played"].asInt() + 1);
            return;
        }
        if (spin.episode != "free_spins") return;
        List<int> items;
        for (int item = 0; item < kItems; ++item)
            items.push(item);
        spin.random().shuffle(items);
        Value left = Value::list();
        for (int index = 2; index <= kItems; ++index)
            left.push(items[index]);
        const Value game = Value::map({{"items", Value::list({items[1]})}, {"left_items", left}});
        spin.state.set("fs_pick", game.clone()).set("fs_played", 0);
        spin.result.set("free_spins_game", game);
    }
};

const RegisterHook<ArcticKingdom> registered{40012};

}
}
