/*
 * Plays one spin from stake to booking, as a fixed series of steps that share one `Spin`. A
 * pending choice is settled and the stake taken, then the script is layered together, boards are
 * drawn until one suits, and the result is described, extended by features and booked. The order
 * matters, because each step reads what earlier ones left in the `Spin` and in the machine's saved
 * state. `settleChoice` works on any `Play`, so a choice can also be answered apart from a spin.
 */
#include "server/slots/Spinner.h"

#include "core/Error.h"
#include "server/slots/BoardMaker.h"
#include "server/slots/Undo.h"
#include "server/slots/Words.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace standin {

namespace {

// In total bets.
constexpr double kMegaWin = 25;
constexpr double kBigWin = 10;
constexpr double kFiveOfAKindWin = 3;

// In total bets: a paid spin that is not forced adds 0.95 to what the machine owes, and winnings
// are taken off.
constexpr double kTargetReturn = 0.95;
/// A machine that is this many bets off its target return draws one more board and keeps the one that helps.
constexpr double kBetsPerExtraDraw = 25;
constexpr double kMostExtraDraws = 3;
// The limit when a template asks for a win range; after that the closest board is used.
constexpr int kTriesForWin = 60;

/// Phrases add up and maps merge; all else replaces.
void layOver(Value& script, const Value& layer) {
    for (const auto& [key, setting] : layer.entries()) {
        if ((key == "place" || key == "change") && setting) {
            // The newer layer's phrases come first: "A" laid over "B" gives A, B.
            Value phrases = asList(setting).clone();
            for (const Value& earlier : asList(script[key]))
                phrases.push(earlier);
            script.set(key, phrases);
        } else if (key == "let" || key == "send" || key == "add" || key == "set") {
            script.table(key).merge(setting);
        } else {
            script.set(key, setting);
        }
    }
}

// Each `let` entry is worked out once and stored, so all boards tried for a spin and all later
// `$name` uses see the same draw.
void evaluateLocals(Play& play, const Value& script) {
    for (const auto& [name, recipe] : script["let"].entries())
        play.locals.set(name, play.evaluate(recipe));
}

void addToVariables(Play& play, const Value& script) {
    // The amounts are all evaluated before a variable changes. The old value is read through
    // `$name`, which falls back to the recipe's `state`: a start of 5 and an `add` of 2 stores 7.
    // A name found in no scope fails.
    for (const auto& [name, amount] : play.evaluate(script["add"]).entries())
        play.variables().set(name, play.evaluateWord("$" + name).asDouble() + amount.asDouble());
}

class Spinner {
public:
    // `note_` is declared first and so initialised first: it must copy the account's record before
    // the spin touches any state.
    explicit Spinner(Request& request)
        : note_(request.account()), spin_(request, request.session.machineId), machine_(spin_.machine),
          hook_(MachineHook::of(machine_.id)) {}

    std::optional<Outcome> play() {
        // An unanswered choice is settled with its first option. This comes before the stake
        // because the option may grant free spins, which decide whether this spin is paid.
        settleChoice(spin_, {});
        if (!takeStake()) return std::nullopt;
        chooseScript();
        hook_.onScript(spin_);
        // Follows the hook's `onScript`, which may still change `let`.
        evaluateLocals(spin_, spin_.script);
        drawBoard();
        describe();
        runFeatures();
        book();
        return Outcome{spin_.result, spin_.endsBatch};
    }

private:
    // One tried board with its wins. It is kept apart because the next try overwrites `shown` and
    // `paid` in the spin.
    struct Draw {
        Board shown, paid;
        List<Cell> changed;
        List<Win> wins;
        Coins win = 0;
    };

    Value round() const { return spin_.state["round"]; }
    Value setting(const char* key) const { return spin_.script[key]; }

    /// The last free spin's request looks like a paid one, so only the server's own count tells them apart.
    bool takeStake() {
        spin_.isFree = spin_.freeSpinsLeft() > 0;
        if (spin_.isFree) {
            // Taken off before the spin is played, so free spins that it wins are added to what
            // remains.
            spin_.grantFreeSpins(-1);
            return true;
        }
        spin_.bet = spin_.request.payload["bet"].asDouble();
        // Must precede the cost check, since `totalBet` reads the number of lines from the state.
        if (machine_.superLines > 0) spin_.state.set("lines", spin_.request.payload["lines"].asInt());
        if (spin_.account().coins() < spin_.totalBet()) return false;
        spin_.account().addCoins(-spin_.totalBet());
        // The saved bet is what the following free spins are played at. Erasing the round drops
        // its opener, script and held cells, so a new round starts without them.
        spin_.state.set("bet", spin_.bet).erase("round");
        return true;
    }

    // In free spins `during` must name the episode that opened the round; in a paid spin it must
    // be empty. "any" fits both.
    bool mayOccur(const Episode& episode) const {
        if (episode.during == "any") return true;
        return spin_.isFree ? round()["opener"] == episode.during : episode.during.empty();
    }

    Episode resolve(const Value& forced) const {
        if (forced.isMap()) {
            machine_.checkTemplate(forced);
            return {"custom", 0, "any", forced};
        }
        if (const auto episode = machine_.findEpisode(forced.asText())) return *episode;
        // An unknown name is removed before the failure, or it would fail again on the next spin.
        spin_.request.server.forced().popFront();
        platform::fail(fmt::format("machine {} has no episode {}", machine_.id, forced.asText()));
    }

    std::optional<Episode> forcedEpisode(bool scripted) {
        List<Value>& queue = spin_.request.server.forced();
        if (queue.empty()) return std::nullopt;
        const Episode wanted = resolve(queue.front());
        // A series that has begun is played to its end before the next paid episode.
        if (scripted && !spin_.isFree) return std::nullopt;
        // `forced_` is set here alone. When `forcedEpisode` returns a round's opening episode
        // instead, the wanted one stays in the queue and is tried again on the next spin.
        if (mayOccur(wanted)) {
            forced_ = queue.popFront();
            return wanted;
        }
        // It belongs to a round of free spins, so that round comes first.
        return spin_.isFree ? std::nullopt : machine_.findEpisode(wanted.during);
    }

    std::optional<Episode> chanceEpisode() const {
        // One draw is spent along the list of weights. With weights 5 and 10, a draw of 12 leaves
        // 7 after the first and falls below 0 at the second, which is chosen; a draw of 40 chooses
        // none.
        double percent = spin_.random().real(0, 100);
        for (const Episode& episode : machine_.episodes) {
            if (!mayOccur(episode)) continue;
            percent -= episode.weight;
            if (percent < 0) return episode;
        }
        return std::nullopt;
    }

    void chooseScript() {
        // The next queued step is used up here, and while there is one no chance episode is drawn.
        // `forcedEpisode` gets to know of it so that a paid series is not interrupted.
        const Value step = spin_.state["coming"].removeAt(1);
        std::optional<Episode> episode = forcedEpisode(step.isMap());
        if (!episode && !step) episode = chanceEpisode();

        spin_.script = Value::map();
        // Layers run from general to specific, and for most keys the later one replaces the
        // earlier. The episode goes last and so has the final say.
        layOver(spin_.script, machine_.play["every"]);
        if (spin_.isFree) {
            layOver(spin_.script, machine_.play["round"]);
            layOver(spin_.script, round()["script"]);
        }
        if (!spin_.isFree && !episode && !step) layOver(spin_.script, machine_.play["plain"]);
        layOver(spin_.script, step);
        if (!episode) return;
        layOver(spin_.script, episode->script);
        spin_.episode = episode->name;
        // Remembered so that `mayOccur` can match episodes to the free spins that this one may
        // open.
        if (!spin_.isFree) spin_.state.table("round").set("opener", episode->name);
    }

    Board heldCells() const {
        Board board(machine_.reels, machine_.rows);
        // Each entry is reel, row and key, as `holdCells` writes it.
        for (const Value& held : round()["held"])
            board[{held[1].asInt(), held[2].asInt()}] = held[3];
        return board;
    }

    // Fills the whole reel of each cell found. A second match on the same reel finds the key in
    // place already and reports no further change.
    static void expand(Board& board, const Value& key, List<Cell>& changed) {
        for (const Cell found : board.cellsOf(key)) {
            for (int row : range(1, board.rows())) {
                if (board[{found.reel, row}] != key) changed.push({found.reel, row});
                board[{found.reel, row}] = key;
            }
        }
    }

    Draw drawOnce(const Filler& filler, const Stake& stake) {
        BoardMaker maker(spin_, heldCells());
        maker.paint(setting("board"));
        maker.place(setting("place"));
        spin_.shown = maker.filled(filler);

        // Changes start from the finished board and go to `paid`, so `shown` keeps what the reels
        // stop on. The hook comes after them and before the wins, so its edits count.
        BoardMaker changer = BoardMaker::overPlainSymbols(spin_, spin_.shown);
        List<Cell> changed = changer.place(setting("change"));
        spin_.paid = changer.board();
        for (const Value& key : asList(setting("expand")))
            expand(spin_.paid, key, changed);
        hook_.onBoard(spin_);

        const List<Win> wins = findWins(machine_, spin_.paid, stake);
        return {spin_.shown, spin_.paid, changed, wins, sumOf(wins)};
    }

    /// The range that `win` asks for, in coins.
    std::optional<Span> wantedWin() const {
        if (!setting("win")) return std::nullopt;
        if (setting("win") == 0) return Span();
        const auto span = Span::parse(setting("win").asText());
        if (!span || !span->inBets) platform::fail("write `win` as 0, 5x or 5..10x");
        const auto bet = static_cast<double>(spin_.totalBet());
        // A single figure means at least that much and up to twice as much: at a total bet of 200,
        // both 5x and 5..10x give 1000 to 2000 coins.
        return Span{span->low * bet, span->high > span->low ? span->high * bet : span->low * bet * 2};
    }

    /// Keeps the return near its target whatever the recipe, so that no machine needs tuning.
    int drawsForReturn(double owed) const {
        // The random part turns a fraction into a chance. Owed 10 bets gives 0.4, so a second
        // board is drawn 40% of the time; 50 bets either way gives three boards, and from 75 on it
        // is four.
        const double extra = std::min(std::abs(owed) / kBetsPerExtraDraw, kMostExtraDraws);
        return 1 + static_cast<int>(extra + spin_.random().unit());
    }

    void drawBoard() {
        const Filler filler(spin_, setting("fill") ? setting("fill") : machine_.play["fill"]);
        // The multipliers are drawn once, before the loop, so that all boards are compared at the
        // same stake.
        const Stake stake{spin_.bet, spin_.evaluate(setting("multiply")).asDouble(1),
                          spin_.evaluate(setting("wild_multiply")).asDouble(1), spin_.isSuper()};
        const std::optional<Span> wanted = wantedWin();
        const double owed = spin_.state["owed"].asDouble();
        // Lower is better. With a range of 1000 to 2000, wins of 700 and 2300 both score 300 and a
        // win inside scores 0. Without a range, a machine that owes prefers the larger win and any
        // other the smaller.
        const auto badness = [&](const Draw& draw) {
            const auto win = static_cast<double>(draw.win);
            return wanted ? std::max({wanted->low - win, win - wanted->high, 0.0}) : owed > 0 ? -win : win;
        };

        Draw best = drawOnce(filler, stake);
        const int draws = wanted ? kTriesForWin : drawsForReturn(owed);
        // Stops early just for a requested range that is met. On a tie the earlier board stays.
        for (int drawn = 1; drawn < draws && !(wanted && badness(best) == 0); ++drawn)
            if (Draw next = drawOnce(filler, stake); badness(next) < badness(best)) best = std::move(next);

        // The spin still holds the last board tried, which need not be the best one.
        spin_.shown = best.shown;
        spin_.paid = best.paid;
        spin_.wins = best.wins;
        // If no board reached the requested range, the win is raised to its lower end, and the
        // listed wins then add up to less than the total.
        spin_.win = std::max(best.win, platform::roundToInt64(wanted ? wanted->low : 0));
        spin_.win += spin_.evaluate(setting("extra")).asInt64();
        nameBoard(best.changed);
    }

    /// What a template may say about the board that was drawn.
    void nameBoard(const List<Cell>& changed) {
        Value counts = Value::map(), fromZero = Value::list();
        // Symbols are counted on the board as shown, while `$board` is the board as paid. A symbol
        // that is missing reads as 0 through `$count`.
        for (const Cell cell : spin_.shown.cells()) {
            const std::string key = spin_.shown[cell].asText();
            counts.set(key, counts[key].asInt() + 1);
        }
        for (const Cell cell : changed)
            fromZero.push(Cell{cell.reel - 1, cell.row - 1});
        spin_.locals.set("count", counts).set("changed", changed).set("changed0", fromZero);
        spin_.locals.set("board", spin_.paid).set("win", spin_.win);
    }

    void holdCells() {
        // The spin that opens a round is not free, so holding begins with the round's first free
        // spin. The new list replaces the old one.
        if (!spin_.isFree || !setting("hold")) return;
        Value held = Value::list();
        for (const Value& key : asList(setting("hold")))
            for (const Cell cell : spin_.paid.cellsOf(key))
                held.push(cell.toValue().push(key));
        round().set("held", held);
    }

    void describe() {
        Value& result = spin_.result;
        result.set("theme_id", machine_.id).set("item_list", spin_.shown);
        if (!spin_.episode.empty()) result.set("episode", spin_.episode); // for tools and traces
        writeWins(spin_.wins, result);
        for (int reel = 1; machine_.play["strips"] && reel <= machine_.reels; ++reel)
            result.table("reel_position").push(spin_.random().between(0, kStripLength - 1));

        holdCells();
        // Comes before `send`, so that the values sent include what this spin added.
        addToVariables(spin_, spin_.script);
        result.merge(spin_.evaluate(setting("send")));
    }

    void runFeatures() {
        const Handlers& handlers = Handlers::all();
        for (const auto& [key, handler] : handlers.templateKeys)
            if (const Value own = spin_.script[key]) handler(spin_, own);
        // Template handlers run first, then the grants and queued steps are stored. The hook and
        // the extenders therefore see the state as the next spin will find it.
        spin_.follow(spin_.script, spin_.result);
        if (setting("choice")) spin_.endsBatch = true;
        hook_.onResult(spin_);
        for (const auto extend : handlers.spinExtenders)
            extend(spin_);
    }

    /// The client runs a celebration for any key that is present, so the others are left out.
    void flagCelebration() {
        const double bets = static_cast<double>(spin_.win) / static_cast<double>(spin_.totalBet());
        const bool hasFive = std::ranges::any_of(spin_.wins, [](const Win& win) { return win.count >= 5; });
        // Tested from the highest down, so one key at most is set: 12 bets with five of a kind is
        // a big win, 4 bets with five of a kind is `5ofakind`.
        if (bets >= kMegaWin)
            spin_.result.set("mega_win", 1);
        else if (bets >= kBigWin)
            spin_.result.set("big_win", 1);
        else if (bets >= kFiveOfAKindWin && hasFive)
            spin_.result.set("5ofakind", 1);
    }

    void book() {
        Account& account = spin_.account();
        account.addCoins(spin_.win - spin_.withheld);
        // Forced episodes stay out of the balance, so they do not push later spins towards lower
        // wins. Otherwise, from 0, a paid spin without a win leaves 0.95 owed, and a free spin
        // winning 2 bets then makes it -1.05.
        if (!forced_) {
            const double won =
                static_cast<double>(spin_.win + spin_.featureWin) / static_cast<double>(spin_.totalBet());
            spin_.state.set("owed", spin_.state["owed"].asDouble() + (spin_.isFree ? 0 : kTargetReturn) - won);
        }

        const int index = account.record()["spin_index"].asInt() + 1;
        account.record().set("spin_index", index);
        spin_.result.set("spin_index", index).set("total_win", spin_.win).set("coins", account.coins());
        flagCelebration();
        // Must come last: the note compares the record with its state at the start, and a change
        // made after this would not be undone.
        note_.file(index, forced_);
    }

    UndoNote note_;
    Spin spin_;
    const Machine& machine_;
    const MachineHook& hook_;
    Value forced_;
};

}

std::optional<Outcome> playSpin(Request& request) {
    return Spinner(request).play();
}

Value settleChoice(Play& play, const Value& value) {
    // Taken out before anything else, so it cannot be settled twice and `follow` can store a new
    // choice that the option brings.
    const Value options = play.state.take("choice");
    if (options.empty()) return Value::map();
    // An absent or unknown value falls back to the first option.
    const Value option = options.has(value.asText()) ? options[value.asText()] : options.entries().front().value;

    evaluateLocals(play, option);
    addToVariables(play, option);
    Value answer = Value::map().merge(play.evaluate(option["send"]));
    play.follow(option, answer);
    MachineHook::of(play.machine.id).onChoice(play, value, answer);
    return answer;
}

}
