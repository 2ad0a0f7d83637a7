#include "server/slots/Spin.h"

namespace standin {
namespace {

constexpr int kHearts = 12, kPerVessel = 3;
/// The reel that each full vessel covers with a wild bar.
constexpr int kBarReels[] = {5, 4, 3, 2};

/// Counts the hearts that the cupid on reel 1 collects in a free-spin round, pays the reels under full vessels as
/// wild, and tells an entry in the middle of the round how many hearts it holds.
class HeartVessels final : public MachineHook {
    static int hearts(const Play& play) { return play.state["round"]["hearts"].asInt(); }

    void onEnter(Play& play, Value& reply) const override {
        if (play.freeSpinsLeft() > 0) reply.set("freespin_heart_status", hearts(play));
    }

    void onBoard(Spin& spin) const override {
        if (!spin.isFree) return;
        for (int vessel = 1; vessel <= hearts(spin) / kPerVessel; ++vessel)
            for (int row = 1; row <= spin.paid.rows(); ++row)
                spin.paid[{kBarReels[vessel - 1], row}] = "w";
    }

    void onResult(Spin& spin) const override {
        const Value shots = spin.result.take("heart_shots");
        if (!spin.isFree || !shots) return;
        bool cupid = false;
        for (const Cell cell : spin.shown.cellsOf("s"))
            cupid = cupid || cell.reel == 1;
        if (!cupid) return;
        Value round = spin.state.table("round");
        int count = hearts(spin);
        Value list = Value::list();
        for (int shot = 0; shot < shots.asInt() && count < kHearts; ++shot)
            list.push(++count);
        if (list.empty()) return;
        round.set("hearts", count);
        spin.result.set("freespin_collect_heart", list);
    }
};

const RegisterHook<HeartVessels> registered{10082, 20060};

}
}
