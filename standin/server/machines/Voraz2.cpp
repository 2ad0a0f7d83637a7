#include "server/slots/Spin.h"

#include <algorithm>

namespace standin {
namespace {

constexpr int kGoal = 40;
constexpr int kCastle = 20;
constexpr int kDoorGame = 3;
constexpr int kFirstCash = 9, kLastCash = 21;

/// Candies of the base game fill the bar; each bonus is a full bar and walks the map one step, and the door free
/// spins on the castle send it back to the start. A door round is told again at the entry while it lasts.
class Voraz2 final : public MachineHook {
    void onEnter(Play& play, Value& reply) const override {
        reply.set("theme_data", themeData(play));
        if (play.freeSpinsLeft() > 0 && state(play)["door"]) reply.set("bonus_game", doorRecord());
    }

    void onResult(Spin& spin) const override {
        Value data = state(spin);
        int progress = data["progress"].asInt();
        if (!spin.isFree && !spin.result["theme_respin"])
            for (int key = kFirstCash; key <= kLastCash; ++key)
                progress += spin.shown.cellsOf(Value(key)).size();
        const Value bonus = spin.result["bonus_game"];
        const bool door = bonus["game_type"].asInt() == kDoorGame;
        if (bonus) {
            progress = kGoal;
            data.set("rank", data["rank"].asInt() % kCastle + 1);
        } else if (spin.result["free_spins"] && !spin.isFree) {
            data.set("door", false);
        }
        if (door) data.set("door", true);
        data.set("progress", std::min(progress, kGoal));
        spin.result.set("theme_data", themeData(spin));
        if (progress >= kGoal) data.set("progress", 0);
        if (door && data["rank"].asInt() == kCastle) data.set("rank", 0);
    }

    static Value doorRecord() { return Value::map({{"game_type", kDoorGame}}); }
    static Value state(Play& play) { return play.state.table("voraz2"); }

    static Value themeData(Play& play) {
        const Value data = state(play);
        return Value::map(
            {{"cur_progress", data["progress"].asInt()}, {"goal", kGoal}, {"rank", data["rank"].asInt()}});
    }
};

// Davod Ovovora and Viva Dezur fill their bars and walk their maps by the same rules.
const RegisterHook<Voraz2> registered{40077, 40051, 40063};

}
}
