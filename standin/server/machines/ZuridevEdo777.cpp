/*
 * Deals one lamp board prize in two steps. onBoard changes the paid board for the two prizes that
 * touch symbols, and onResult later compares the shown board with the paid one to learn which
 * cells changed, so no list of cells is kept in between. onResult then builds the client's record,
 * credits the prizes that are plain coins to the balance and to featureWin, and reports the win
 * before the change. A spin whose result names no prize gets no record.
 */
#include "server/Account.h"
#include "server/slots/Spin.h"

#include <algorithm>

namespace standin {
namespace {

/// The lamp board: an episode names the prize, and the hook deals it as the client's `theme_feature_data`. A symbol
/// prize turns cells into the landed symbol and the right-luck prize turns cells wild, so those spins pay on the
/// changed board and also tell the win before the change.
class ZuridevEdo777 final : public MachineHook {
    static constexpr int kSymbols = 7, kReels = 5;
    // Multiples of the total bet. Bars are numbered from 1, so the multiple of a bar is at index
    // bar - 1.
    static constexpr int kBarTimes[] = {20, 50, 100};
    static constexpr int kLuckBoxes = 5, kMostLuckTimes = 5, kMostNewWilds = 4;

    static std::string kind(const Spin& spin) { return spin.script["send"]["lamp_board"].asText(); }

    void onEnter(Play&, Value& reply) const override {
        reply.set("theme_data", Value::map({{"jackpot_data", Value::list({kBarTimes[0], kBarTimes[1], kBarTimes[2]})},
                                            {"winner_data",
                                             Value::map({{"coins", 12'500'000},
                                                         {"player_data", Value::list({7002, 0, "Lucky Lou", ""})}})}}));
    }

    void onBoard(Spin& spin) const override {
        const std::string prize = kind(spin);
        if (prize == "symbol") changeToSymbol(spin);
        if (prize == "right_luck") addWilds(spin);
    }

    /// One to three reels send the symbol to at most two of their cells each.
    static void changeToSymbol(Spin& spin) {
        // One key serves all the sending reels. onResult relies on this when it reads the key back
        // from the first changed cell alone.
        const int key = spin.random().between(0, kSymbols - 1);
        List<int> reels;
        for (int reel = 1; reel <= kReels; ++reel)
            reels.push(reel);
        spin.random().shuffle(reels);
        const int sending = spin.random().between(1, 3);
        for (int index = 1; index <= sending; ++index) {
            int changed = 0;
            // Goes up from the bottom row. Cells that already hold the key or a wild are skipped
            // without counting towards the two: with the key in row 1 and a wild in row 2, rows 3
            // and 4 change. A reel full of such cells changes nothing.
            for (int row = 1; row <= spin.paid.rows() && changed < 2; ++row) {
                const Cell cell{reels[index], row};
                if (spin.paid[cell] == key || spin.paid[cell] == "w") continue;
                spin.paid[cell] = key;
                ++changed;
            }
        }
    }

    static void addWilds(Spin& spin) {
        // The count is an upper limit. The same cell can be drawn twice, or a drawn cell may be
        // wild already, so fewer cells may change, or none.
        const int count = spin.random().between(0, kMostNewWilds);
        for (int added = 0; added < count; ++added) {
            const Cell cell{spin.random().between(1, kReels), spin.random().between(1, spin.paid.rows())};
            spin.paid[cell] = "w";
        }
    }

    void onResult(Spin& spin) const override {
        if (spin.result.take("winner_news")) announceWinner(spin);
        // Taking the prize also removes its key from the result, so the client is told of it only
        // through theme_feature_data.
        const std::string prize = spin.result.take("lamp_board").asText();
        if (prize.empty()) return;
        Value keys = Value::list();
        // Each symbol's lamp is lit or not by an even chance. The symbol and miss branches correct
        // this list, which is why it goes into the record only after them.
        for (int key = 0; key < kSymbols; ++key)
            if (spin.random().chance(0.5)) keys.push(key);

        Value record = Value::map({{"key_data", Value::map()}});
        const List<Cell> changed = changedCells(spin);
        if (prize == "symbol") {
            // When no cell changed there is none to read the key from, so a random one is named.
            // The prize symbol must be among the lit ones and is added if chance left it out.
            const Value key = changed.empty() ? Value(spin.random().between(0, kSymbols - 1)) : spin.paid[changed[1]];
            if (!std::ranges::any_of(keys, [&](const Value& lit) { return lit == key; })) keys.push(key);
            Value reels = Value::list(), cells = Value::list();
            for (const Cell cell : changed) {
                // Two cells may have changed on one reel, but the reel is listed once, while
                // fly_list keeps both cells.
                if (!std::ranges::any_of(reels, [&](const Value& reel) { return reel == cell.reel; }))
                    reels.push(cell.reel);
                cells.push(cell.toValue());
            }
            record.set("obj_key", key).set("key_data", Value::map({{"reels", reels}, {"fly_list", cells}}));
        } else if (prize == "right_luck") {
            Value cells = Value::list();
            for (const Cell cell : changed)
                cells.push(cell.toValue());
            record.set("obj_key", "right_luck").set("key_data", Value::map({{"pos_list", cells}}));
        } else if (prize == "bar") {
            const int bar = spin.random().between(1, 3);
            // Bar 2 at a total bet of 10,000 pays 500,000. The coins go to the balance here and
            // are counted in featureWin, not in spin.win.
            const Coins win = spin.totalBet() * kBarTimes[bar - 1];
            spin.account().addCoins(win);
            spin.featureWin += win;
            spin.result.set("jackpot_win", win);
            record.set("obj_key", "bar_" + std::to_string(bar));
        } else if (prize == "left_luck") {
            record.set("obj_key", "left_luck").set("key_data", leftLuck(spin));
        } else if (prize == "miss") {
            Value unlit = Value::list();
            for (int key = 0; key < kSymbols; ++key)
                if (!std::ranges::any_of(keys, [&](const Value& lit) { return lit == key; })) unlit.push(key);
            // A miss must land on an unlit symbol. If chance lit all seven, the lamps are all put
            // out and one random symbol becomes the target.
            if (unlit.empty()) {
                keys = Value::list();
                unlit.push(spin.random().between(0, kSymbols - 1));
            }
            record.set("obj_key", unlit[spin.random().between(1, unlit.size())]);
        } else {
            // Any prize name not handled above is shown as free spins.
            record.set("obj_key", "free_spins");
        }
        record.set("key_list", keys);
        tellWinBefore(spin, !changed.empty());
        spin.result.set("theme_feature_data", record);
    }

    /// Another player's bar jackpot, which the machine slides onto its winner card.
    static void announceWinner(Spin& spin) {
        // Only a message is queued on the request. The amount is worked out from this player's
        // total bet, but this player's balance does not change.
        const int bar = spin.random().between(1, 3);
        spin.request.push("theme_jp_cmd",
                          Value::map({{"theme_id", spin.machine.id},
                                      {"coins", spin.totalBet() * kBarTimes[bar - 1]},
                                      {"player_data", Value::list({7003, 0, "Señora Ñandú Dorada", ""})}}));
    }

    static List<Cell> changedCells(const Spin& spin) {
        List<Cell> cells;
        for (const Cell cell : spin.shown.cells())
            if (spin.shown[cell] != spin.paid[cell]) cells.push(cell);
        return cells;
    }

    /// Five boxes of a symbol and some total bets; the pool that they make goes straight to the balance.
    static Value leftLuck(Spin& spin) {
        // Each box holds one to five total bets, so the pool lies between 5 and 25 of them. At a
        // total bet of 1,000, boxes of 3, 1, 5, 2 and 4 bets make 15,000, and the client gets the
        // same amounts that were added up.
        Value items = Value::list();
        Coins pool = 0;
        for (int box = 0; box < kLuckBoxes; ++box) {
            const Coins coins = spin.totalBet() * spin.random().between(1, kMostLuckTimes);
            items.push(Value::list({spin.random().between(0, kSymbols - 1), coins}));
            pool += coins;
        }
        spin.account().addCoins(pool);
        spin.featureWin += pool;
        return Value::map({{"item_list", items}, {"pool", pool}});
    }

    /// The win of the board as it stopped, which the client shows before the prize changes it.
    static void tellWinBefore(Spin& spin, bool changed) {
        if (!changed) {
            spin.result.set("origin_win", spin.win);
            return;
        }
        // The shown board is evaluated again at the same bet, and its wins are written to a
        // scratch map, so that of the real result only the position list is replaced.
        const List<Win> before = findWins(spin.machine, spin.shown, Stake{.betPerLine = spin.bet});
        Value shown = Value::map();
        writeWins(before, shown);
        // The final positions must be copied out before win_pos_list is overwritten, or both lists
        // would show the earlier board. A changed cell can also break a line that had won, so the
        // earlier win is capped at the final one: 800 before and 500 after is told as 500.
        spin.result.set("final_win_pos_list", spin.result["win_pos_list"].clone())
            .set("win_pos_list", shown["win_pos_list"])
            .set("origin_win", std::min(sumOf(before), spin.win));
    }
};

const RegisterHook<ZuridevEdo777> registered{92};

}
}
