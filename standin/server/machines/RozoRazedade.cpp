#include "server/Levels.h"
#include "server/slots/Spin.h"

namespace standin {
namespace {

/// A figure throws clouds that make cells wild. Clouds stay while the total bet does, and rise one row a spin; a
/// cloud over a coin spreads wilds to its neighbours. The board goes out top row first, with codes above 20 for the
/// clouds. Three scatters open a pick of free spins, which the server deals whole.
class Clouds final : public MachineHook {
    static constexpr int kWindowBottom = 2, kWindowTop = 5;
    static constexpr double kThrowChance = 0.12;
    static constexpr int kFirstPicks = 3, kFirstFreeSpins = 5;

    static bool inWindow(Cell cell) { return cell.row >= kWindowBottom && cell.row <= kWindowTop; }

    static Coins activatingBet(const Play& play) {
        const List<Coins> bets = unlockedBets(play.account().level());
        // The middle one of the unlocked bets lights the figure.
        return bets[std::max(1, bets.size() / 2)] * play.machine.betLines;
    }

    void onEnter(Play& play, Value& reply) const override {
        reply.set("activate_bet", activatingBet(play));
        if (play.state["last_grid"]) reply.set("last_item_list", play.state["last_grid"]);
        if (play.state["cloud_bet"]) reply.set("check_last_bet", play.state["cloud_bet"]);
    }

    /// The clouds that stand from the last spin, one row higher.
    static List<Cell> standing(const Spin& spin) {
        List<Cell> cells;
        if (spin.state["cloud_bet"].asInt64() != spin.totalBet()) return cells;
        for (const Value& pair : spin.state["clouds"])
            if (const Cell risen{pair[1].asInt(), pair[2].asInt() + 1}; risen.row <= spin.shown.rows())
                cells.push(risen);
        return cells;
    }

    static int throwsOf(Spin& spin) {
        if (spin.episode == "clouds" || spin.episode == "spread") return spin.random().between(1, 2);
        if (spin.totalBet() < activatingBet(spin) || spin.random().unit() >= kThrowChance) return 0;
        return spin.random().between(1, 3);
    }

    static int codeOf(const Value& key, bool thrown) {
        if (key == Value("c")) return thrown ? 24 : 23;
        if (key == Value("s")) return thrown ? 28 : 27;
        if (key == Value(7) && !thrown) return 29;
        return thrown ? 22 : 21;
    }

    void onBoard(Spin& spin) const override {
        if (spin.isFree) return;
        const bool keepsScatters = spin.episode.starts_with("bonus");
        std::map<std::pair<int, int>, int> codes;
        for (const Cell cell : standing(spin))
            codes[{cell.reel, cell.row}] = codeOf(spin.shown[cell], false);
        if (spin.episode == "spread") spin.shown[Cell{3, 3}] = "c";
        for (int left = throwsOf(spin), tries = 0; left > 0 && tries < 40; ++tries) {
            Cell cell{spin.random().between(1, spin.shown.reels()), spin.random().between(1, spin.shown.rows())};
            if (spin.episode == "spread" && left == 1 && !codes.contains({3, 3})) cell = {3, 3};
            if (codes.contains({cell.reel, cell.row}) || (keepsScatters && spin.shown[cell] == Value("s"))) continue;
            codes[{cell.reel, cell.row}] = codeOf(spin.shown[cell], true);
            --left;
        }
        spreadCoins(spin, codes);
        for (const auto& [place, code] : codes) {
            const Cell cell{place.first, place.second};
            spin.shown[cell] = code;
            if (inWindow(cell)) spin.paid[cell] = "w";
        }
    }

    /// A clouded coin in the window turns its free neighbours there wild.
    static void spreadCoins(const Spin& spin, std::map<std::pair<int, int>, int>& codes) {
        std::map<std::pair<int, int>, int> spread;
        for (const auto& [place, code] : codes) {
            if ((code != 23 && code != 24) || !inWindow({place.first, place.second})) continue;
            for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                const Cell next{place.first + dx, place.second + dy};
                if (next.reel < 1 || next.reel > spin.shown.reels() || !inWindow(next)) continue;
                if (codes.contains({next.reel, next.row})) continue;
                spread[{next.reel, next.row}] = spin.shown[next] == Value("s") ? 26 : 25;
            }
        }
        codes.merge(spread);
    }

    void onResult(Spin& spin) const override {
        if (!spin.isFree) keepClouds(spin);
        if (spin.result["bonus_game"]) dealPick(spin);
        // The client turns the clouded cells wild itself, so the result is no plain one.
        if (spin.episode.empty() && spin.state["clouds"] && !spin.state["clouds"].empty() && !spin.isFree)
            spin.result.set("episode", "clouds");
        if (spin.machine.play["rows_from_top"]) turn(spin.result);
        if (!spin.isFree) spin.state.set("last_grid", spin.result["item_list"]);
    }

    static void keepClouds(Spin& spin) {
        Value clouds = Value::list();
        for (const Cell cell : spin.shown.cells()) {
            const int code = spin.shown[cell].isNumber() ? spin.shown[cell].asInt() : 0;
            if (code > 20 && code != 25 && code != 26) clouds.push(cell.toValue());
        }
        spin.state.set("clouds", clouds).set("cloud_bet", spin.totalBet());
        spin.result.set("check_last_bet", spin.totalBet());
    }

    /// Prizes for every pick: some add picks, most add free spins.
    static void dealPick(Spin& spin) {
        Value game = spin.result["bonus_game"];
        int picks = game["init_picks"].asInt(kFirstPicks);
        int freeSpins = game["init_free_spins"].asInt(kFirstFreeSpins);
        game.set("init_picks", picks).set("init_free_spins", freeSpins);
        Value items = Value::list();
        while (picks > 0) {
            --picks;
            const bool morePicks = spin.random().unit() < 0.25;
            const int value = morePicks ? spin.random().between(1, 2) : spin.random().between(1, 3);
            items.push(Value::map({{"item_type", morePicks ? 1 : 2}, {"item_value", value}}));
            (morePicks ? picks : freeSpins) += value;
        }
        game.set("items", items).set("free_spins", freeSpins);
        spin.result.set("free_spins", freeSpins);
        spin.grantFreeSpins(freeSpins);
    }

    /// Each column top row first, and the winning cells counted from the top.
    static void turn(Value& result) {
        Value columns = Value::list();
        int rows = 0;
        for (const Value& column : result["item_list"]) {
            Value turned = Value::list();
            rows = column.size();
            for (int row = column.size(); row >= 1; --row)
                turned.push(column[row]);
            columns.push(turned);
        }
        result.set("item_list", columns);
        Value cells = Value::list();
        for (const Value& pair : result["win_pos_list"])
            cells.push(Value::list({pair[1], rows + 1 - pair[2].asInt()}));
        if (result["win_pos_list"]) result.set("win_pos_list", cells);
    }
};

const RegisterHook<Clouds> registered{40065};

}
}
