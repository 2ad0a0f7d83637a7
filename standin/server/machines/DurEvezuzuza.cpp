/*
 * Carries a gift collection from spin to spin in the play's variables, which hold the open box,
 * the running total and the marks of the free-spin round. Within a spin the locals link the steps:
 * onScript notes the box, onBoard places its gift, and onResult books the bet and moves on. The
 * steps have to run in that order, since a box of 0 in the locals makes the later two pass the
 * spin by.
 */
#include "server/slots/Spin.h"

#include <cmath>

namespace standin {
namespace {

constexpr int kBoxes = 5;
constexpr int kFreeSpins = 8;
constexpr int kMostFlyingWilds = 3;

/// Gift boxes filled in turn, one per reel, each taking a fifth of its spin's bet. The fifth starts free spins at the
/// average of those bets, with wilds held in a few cells for the whole round; the episode "free_spins" starts them
/// with the gift of whichever box is open.
class DurEvezuzuza final : public MachineHook {
    static int box(Play& play) { return std::max(play.variables()["box"].asInt(), 1); }

    // The marks stay while free spins are left, and the first entry or spin that finds none clears
    // them. The box has to go back to 1 here, as the spin that starts a round does not advance it.
    static void startCollectingAgain(Play& play) {
        if (play.freeSpinsLeft() > 0 || !play.variables()["in_round"]) return;
        Value variables = play.variables();
        for (const char* key : {"in_round", "holds", "normal_bet"})
            variables.erase(key);
        variables.set("box", 1).set("total", 0);
    }

    void onEnter(Play& play, Value& reply) const override {
        startCollectingAgain(play);
        Value data = Value::map({{"collect_total_bet", play.variables()["total"].asInt64()}});
        if (play.freeSpinsLeft() > 0) {
            data.set("last_normal_bet", play.variables()["normal_bet"]);
            if (play.variables()["holds"]) data.set("hold_wild_list", play.variables()["holds"]);
        } else {
            data.set("collect_box_index", box(play));
        }
        reply.set("theme_data", data);
    }

    void onScript(Spin& spin) const override {
        startCollectingAgain(spin);
        if (spin.isFree || (spin.episode != "gift" && spin.episode != "free_spins")) return;
        const int filled = box(spin);
        spin.locals.set("box", filled);
        if (filled == kBoxes || spin.episode == "free_spins") spin.script.set("free_spins", kFreeSpins);
    }

    void onBoard(Spin& spin) const override {
        if (spin.isFree) {
            for (const Value& cell : spin.variables()["holds"])
                spin.shown[{cell[1].asInt(), cell[2].asInt()}] = spin.paid[{cell[1].asInt(), cell[2].asInt()}] = "w";
            return;
        }
        const int filled = spin.locals["box"].asInt();
        if (filled == 0) return;
        const int row = spin.random().between(1, spin.shown.rows());
        // The gift is drawn as its own symbol but pays as a wild: box 3 puts "s3" on reel 3 of the
        // shown board and "w" on the same cell of the paid one.
        spin.shown[{filled, row}] = "s" + std::to_string(filled);
        spin.paid[{filled, row}] = "w";
        Value flying = Value::list();
        // A spin that starts the round sends no flying wilds. On the others, a wild that falls on
        // the gift's own cell is dropped, so fewer may fly than were drawn.
        const int count = spin.script["free_spins"] ? 0 : spin.random().between(0, kMostFlyingWilds);
        for (int wild = 0; wild < count; ++wild) {
            const Cell cell{spin.random().between(1, spin.shown.reels()), spin.random().between(1, spin.shown.rows())};
            if (cell.reel == filled && cell.row == row) continue;
            spin.paid[cell] = "w";
            flying.push(Value::list({cell.reel, cell.row}));
        }
        spin.locals.set("flying", flying);
    }

    void onResult(Spin& spin) const override {
        const int filled = spin.locals["box"].asInt();
        if (filled == 0) return;
        // Five spins at a total bet of 1,000 add 200 each, so the sum of the fifths, 1,000, is
        // already the average.
        const Coins total =
            spin.variables()["total"].asInt64() + platform::roundToInt64(static_cast<double>(spin.totalBet()) / kBoxes);
        spin.variables().set("total", total);
        if (!spin.locals["flying"].empty()) spin.result.set("fly_wild_list", spin.locals["flying"]);
        if (!spin.script["free_spins"]) {
            spin.variables().set("box", filled + 1);
            return;
        }
        Value holds = Value::list();
        // Drawn once for the round; onBoard lays these same cells as wilds on its free spins.
        for (const Cell cell : spin.paid.cells())
            if (spin.random().chance(0.2)) holds.push(Value::list({cell.reel, cell.row}));
        spin.result.set("free_spin_data",
                        Value::map({{"box_index", spin.random().between(1, kBoxes)}, {"hold_wild_list", holds}}));
        spin.variables().set("in_round", true).set("holds", holds).set("normal_bet", spin.bet);
        // The round plays at the average of the bets that filled the boxes.
        const double roundBet = std::round(static_cast<double>(total) * 10 / spin.betLines()) / 10;
        // The total is spread over the bet lines and kept to one decimal: 1,000 over 30 lines
        // gives 33.3. The floor keeps the bet above zero.
        spin.state.set("bet", std::max(roundBet, 0.1));
    }
};

const RegisterHook<DurEvezuzuza> registered{93};

}
}
