#include "server/slots/Spin.h"

namespace standin {
namespace {

constexpr int kColumns = 5;
constexpr int kNoTurkey = 1, kFreeSpinTurkey = 2, kCashTurkey = 3, kReelTurkey = 4, kRandomTurkey = 5;
constexpr double kNewTurkeyChance = 0.3;
/// The column on which an episode's deal plays; the episode puts a wild there.
constexpr int kDealColumn = 3;
constexpr int kCashBets = 2;

/// The row of turkeys above the reels, one a column. It moves one column to the left at every spin, and a new turkey
/// may come in at the last. An episode that sends `turkey_deal_type` gives the turkey of the middle column that tag,
/// and deals it onto the column's wild: a cash deal pays on top of the spin, and a wild reel makes the column wild.
class TurkeyRow final : public MachineHook {
    static Value row(Play& play) {
        Value turkeys = play.state["turkeys"];
        if (turkeys.size() == kColumns) return turkeys;
        turkeys = Value::list();
        for (int column = 1; column <= kColumns; ++column)
            turkeys.push(kNoTurkey);
        play.state.set("turkeys", turkeys);
        return turkeys;
    }

    /// As the client reads it: false for an empty slot.
    static Value shownRow(const Value& turkeys) {
        Value shown = Value::list();
        for (const Value& tag : turkeys)
            shown.push(tag.asInt() == kNoTurkey ? Value(false) : tag);
        return shown;
    }

    static int dealType(const Spin& spin) { return spin.script["send"]["turkey_deal_type"].asInt(); }

    static bool dealsOnto(const Spin& spin) {
        for (int place = 1; place <= spin.shown.rows(); ++place)
            if (spin.shown[{kDealColumn, place}] == Value("w")) return true;
        return false;
    }

    void onEnter(Play& play, Value& reply) const override {
        reply.table("theme_data").set("turkey_list", shownRow(row(play)));
    }

    void onScript(Spin& spin) const override {
        const Value old = row(spin);
        Value turkeys = Value::list();
        for (int column = 2; column <= kColumns; ++column)
            turkeys.push(old[column]);
        turkeys.push(spin.random().chance(kNewTurkeyChance) ? spin.random().between(kFreeSpinTurkey, kRandomTurkey)
                                                            : kNoTurkey);
        if (const int type = dealType(spin)) turkeys.set(kDealColumn, type);
        spin.state.set("turkeys", turkeys);
    }

    void onBoard(Spin& spin) const override {
        if (dealType(spin) != kReelTurkey || !dealsOnto(spin)) return;
        for (int place = 1; place <= spin.paid.rows(); ++place)
            spin.paid[{kDealColumn, place}] = Value("w");
    }

    void onResult(Spin& spin) const override {
        spin.result.erase("turkey_deal_type");
        Value turkeys = row(spin);
        const int type = dealType(spin);
        if (type && dealsOnto(spin)) {
            Value deals = Value::list();
            for (int column = 1; column <= kColumns; ++column)
                deals.push("None");
            const Coins cash = type == kCashTurkey ? kCashBets * spin.totalBet() : 0;
            spin.win += cash;
            deals.set(kDealColumn, Value::map({{"turkey_type", type}, {"data", cash}}));
            spin.result.set("turkey_deal", deals);
        }
        spin.result.set("turkey_list", shownRow(turkeys));
        // The dealt turkey has left the row by the next spin.
        if (type && dealsOnto(spin)) turkeys.set(kDealColumn, kNoTurkey);
        if (spin.script["free_spins"] && !spin.isFree) spin.result.set("turkey_fs_list", shownRow(turkeys));
    }
};

const RegisterHook<TurkeyRow> registered{9069};

}
}
