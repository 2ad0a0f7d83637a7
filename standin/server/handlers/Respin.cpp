#include "core/Error.h"
#include "server/slots/BoardMaker.h"
#include "server/slots/Spin.h"
#include "server/slots/Undo.h"
#include "server/slots/Words.h"

#include <algorithm>

namespace standin {
namespace {

constexpr int kRespins = 3;

/// The least bet per line that plays for the grand: `grand_bets` gives it by player level, in one table for the first
/// economies and one for those from the second on, or as one number.
double grandBetFor(const Play& play) {
    const Value bets = play.machine.play["grand_bets"];
    if (!bets.isTable()) return bets.asDouble(0);
    double least = 0;
    int reached = 0;
    for (const auto& [level, bet] : bets[play.account().economy() > 1 ? "second" : "first"].entries()) {
        const int from = Value(level).asInt();
        if (from > play.account().level() || from < reached) continue;
        reached = from;
        least = bet.asDouble();
    }
    return least;
}

/// The client fixes the grand's least bet when the machine opens, so a level gained in play moves neither side.
bool isGrandUnlocked(const Spin& spin) {
    return spin.bet >= spin.state["grand_bet"].asDouble(grandBetFor(spin));
}

/// Plays a hold-and-spin game to its end: a respin that lands a symbol sets the respins left back to three.
class RespinGame {
public:
    RespinGame(Spin& spin, Value setting)
        : spin_(spin), setting_(std::move(setting)), filler_(spin, setting_["fill"]),
          grandUnlocked_(isGrandUnlocked(spin)) {
        if (!setting_["land"]) platform::fail("a respin needs `land`, the symbols that may land");
        readWorths();
        board_ = setting_["grid"] ? ownStartBoard() : spin.shown;
    }

    /// The boards of all respins, in order.
    Value playThrough() {
        const Value series = spin_.evaluate(setting_["series"]);
        const int limit = spin_.evaluate(setting_["count"]).asInt(100);
        const bool resets = !setting_["count"];
        Value boards = Value::list();
        for (int misses = 0; boards.size() < limit && (!resets || misses < kRespins) && room() > 0;) {
            const int landing = landingCount(series, boards.size() + 1);
            misses = landing > 0 ? 0 : misses + 1;
            respin(landing);
            boards.push(board_);
        }
        return boards;
    }

    /// A full board wins the grand only while the bet unlocks it, as the client shows.
    bool winsGrand() const { return room() == 0 && grandUnlocked_; }

    /// In coins, once the game is played through.
    Coins worth() const {
        Coins sum = winsGrand() ? spin_.evaluate(setting_["full"]).asInt64() : 0;
        for (const Cell cell : board_.cells()) {
            if (setting_["giant"] && cell.reel >= 2 && cell.reel <= 4 && cell != Cell{3, 2}) continue;
            const Value worth = worths_[board_[cell].asText()];
            sum += worth.isNumber() ? platform::roundToInt64(worth.asDouble() * spin_.totalBet())
                                    : spin_.evaluate(worth).asInt64();
        }
        if (setting_["lines"]) sum += sumOf(findWins(spin_.machine, board_, {.betPerLine = spin_.bet}));
        return sum;
    }

private:
    /// A list under a numbered key gives the worths of that key and the following ones.
    void readWorths() {
        const auto entries = setting_["cash"].entries();
        for (const auto& [key, worth] : entries)
            for (int index : range(1, worth.size()))
                worths_.set(std::to_string(Value(key).asInt() + index - 1), worth[index]);
        for (const auto& [key, worth] : entries)
            if (!worth.isTable()) worths_.set(key, worth);
    }

    Board ownStartBoard() const {
        Board start(setting_["grid"][1].asInt(), setting_["grid"][2].asInt());
        if (const auto firstRow = setting_["from_row"].optInt())
            for (const Cell cell : start.cells())
                start[cell] = spin_.shown[{cell.reel, cell.row + *firstRow - 1}];
        BoardMaker maker(spin_, start);
        maker.place(setting_["start"]);
        return maker.filled(filler_);
    }

    bool isHeld(const Value& key) const { return worths_.has(key.asText()) || setting_["hold"].contains(key); }

    BoardMaker withHeldCells() const {
        Board held(board_.reels(), board_.rows());
        for (const Cell cell : board_.cells())
            if (isHeld(board_[cell])) held[cell] = board_[cell];
        return {spin_, held};
    }

    int room() const { return withHeldCells().place("all " + setting_["land"].asText()).size(); }

    int landingCount(const Value& series, int respin) const {
        if (series == "full") return spin_.random().between(1, 3);
        if (series) return series[respin].asInt();
        // Left to chance, the last cell stays open: the full board's prize is for an episode of its own.
        const int count = spin_.random().pick<int>({0, 0, 0, 0, 1, 1, 2});
        return std::min(count, room() - 1);
    }

    void respin(int landing) {
        BoardMaker maker = withHeldCells();
        maker.place(std::to_string(landing) + " " + setting_["land"].asText());
        board_ = maker.filled(filler_);
        if (landing > 0 && setting_["charge"]) chargeOne();
    }

    void chargeOne() {
        for (const Cell cell : board_.cells()) {
            if (!setting_["hold"].contains(board_[cell])) continue;
            board_[cell] = board_[cell].asInt() + setting_["charge"].asInt();
            return;
        }
    }

    Spin& spin_;
    Value setting_;
    Filler filler_;
    bool grandUnlocked_;
    Value worths_ = Value::map();
    Board board_;
};

void startRespin(Spin& spin, const Value& own) {
    Value setting = Value::map({{"fill", "plain"}}).merge(spin.machine.play["respin"]).merge(own);
    RespinGame game(spin, setting);
    spin.result.set(setting["key"].asText("theme_respin"), game.playThrough());
    const Coins worth = game.worth();
    spin.endsBatch = true;
    // The pools that the grand pays start again from the machine's own start, and only when it is won.
    if (game.winsGrand())
        for (const Value& pool : asList(setting["resets"]))
            spin.variables().take(pool.asText());

    if (setting["paid"] == "spin") {
        spin.win += worth;
        return;
    }
    if (setting["paid"] == "bonus") {
        // The game is the prize of the spin's bonus record, and that record's collect pays it.
        Value bonus = spin.state["bonus"];
        if (!bonus) platform::fail("a respin paid as a bonus needs `bonus` in the same template");
        spin.featureWin += worth - bonus["coins"].asInt64();
        bonus.set("coins", worth).set("respin", true);
        spin.result["bonus_game"].set("bonus_value", worth);
        return;
    }
    // The client holds the spin's own win back too, and collects both at once.
    spin.withheld = spin.win;
    spin.featureWin += worth;
    spin.state.set("respin", Value::map({{"coins", spin.win + worth}, {"board", spin.shown}}));
    spin.result.set("respin_total_win", worth).set("respin_all_win", spin.win + worth);
}

void fixGrandBet(Play& play, Value& /*reply*/) {
    if (play.machine.play["grand_bets"]) play.state.set("grand_bet", grandBetFor(play));
}

void addUnfinished(Play& play, Value& reply) {
    if (const Value respin = play.state["respin"]) reply.set("respin_all_win", respin["coins"]);
}

/// Pays the server's own amount, whatever the client says that it collected.
void collect(Request& request) {
    Value state = request.state("machines")[request.payload["theme_id"].asText()];
    // A game paid as a bonus that the client found no record of to play on.
    const char* const key = state["respin"] ? "respin" : state["bonus"]["respin"] ? "bonus" : nullptr;
    if (!key) return;
    request.account().addCoins(state.take(key)["coins"].asInt64());
    keepResults(request.account());
}

void signUp(Handlers& on) {
    on.templateKey("respin", startRespin);
    on.enter(fixGrandBet);
    on.enter(addUnfinished);
    on.command("collect_respin_win", collect);
}

const Feature respin{"respin", signUp};

}
}
