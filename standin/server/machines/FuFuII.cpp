/*
 * Runs a progress bar, a dynamite respin and an envelope picking game, all settled on the server
 * within the result of one spin. onResult first grows the pools, then deals any respin, then
 * either advances the bar or deals the picks and moves the rank on. The respin is planned
 * backwards: blocks are placed for the last grid, and the cells not yet held are then landed step
 * by step. Rank, progress and pool growth stay in one saved table, which entries read and results
 * update.
 */
#include "server/slots/Spin.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace standin {
namespace {

constexpr int kReels = 5, kRows = 3;
constexpr int kLastKnot = 20;
constexpr int kSinglePage = 2, kTwoPages = 3, kThreePages = 4;
// Negative, so that jackpot codes can share a list with the positive bet multiples; -1 is left
// free to mark a cell without a prize.
constexpr int kMini = -2, kMinor = -3, kMajor = -4, kGrand = -5;
constexpr std::int64_t kPoolStep = 40;

// Sizes are in cells. A type of 4 or more counts as a large block when its prize is chosen, so
// small shapes must stay below 4.
struct Shape {
    int type, reels, rows;
};
const List<Shape> kSmall = {{1, 1, 1}, {2, 1, 2}, {3, 1, 3}};
const List<Shape> kLarge = {{4, 2, 2}, {6, 3, 2}, {7, 2, 3}, {8, 4, 2}, {9, 3, 3}, {10, 5, 2}, {12, 4, 3}, {15, 5, 3}};

/// What a large block's rolling envelope may show; the award is one of these.
List<int> largePrizes(int type) {
    switch (type) {
    case 4: return {6, 7, 8, 10, 15, kMini, kMinor};
    case 6:
    case 7: return {10, 15, 20, 25, 30, kMini, kMinor};
    case 8: return {15, 20, 30, 40, 50, kMini, kMinor};
    case 9: return {30, 40, 50, 60, 80, kMini, kMinor};
    case 10: return {40, 60, 80, 100, kMini, kMinor, kMajor};
    case 12: return {50, 80, 100, 120, 150, kMinor, kMajor};
    default: return {100, 150, 200, 300, 500, kMajor, kGrand};
    }
}

// The corner with the lowest column and row; the shape extends from there towards higher ones.
struct Block {
    int col, row;
    Shape shape;
};
using Grid = std::array<std::array<int, kRows + 1>, kReels + 1>;

// Index 0 of both dimensions is unused, so the loops start at 1.
Value toValue(const Grid& grid) {
    Value columns = Value::list();
    for (int col = 1; col <= kReels; ++col) {
        Value column = Value::list();
        for (int row = 1; row <= kRows; ++row)
            column.push(grid[col][row]);
        columns.push(column);
    }
    return columns;
}

/// Dynamite on the shown board is held from the start; neighbours merge into blocks of the red envelopes' shapes as
/// the missing cells of a block land. Each respin grid shows a block whole once all its cells have landed.
class FuFuII final : public MachineHook {
    void onEnter(Play& play, Value& reply) const override {
        reply.set("theme_data", themeData(play, false));
        reply.set("theme_jackpot_pool", pools(play));
    }

    void onResult(Spin& spin) const override {
        Value data = state(spin);
        // Grows on free spins as well, and before the pools are read, so a jackpot won on this
        // spin includes its step.
        data.set("growth", data["growth"].asInt64() + kPoolStep);
        spin.result.set("theme_jackpot_pool", pools(spin));
        const int respinMode = spin.result.take("dynamite_respin").asInt();
        const bool hold = static_cast<bool>(spin.result.take("hold_respin"));
        if (hold) addHoldBoard(spin);
        if (respinMode > 0) startRespin(spin, respinMode);

        if (!spin.isFree && respinMode == 0) {
            const int goal = goalOf(spin);
            // Stops one short of the goal, so that only a bonus shows a full bar: with a goal of
            // 20, 18 held and 3 more dynamite give 19.
            data.set("progress",
                     std::min<int>(data["progress"].asInt() + spin.shown.cellsOf(Value("c")).size(), goal - 1));
        }
        const Value bonus = spin.result["bonus_game"];
        if (!bonus) {
            spin.result.set("theme_data", themeData(spin, false));
            return;
        }
        const int type = bonus["game_type"].asInt();
        if (type >= kSinglePage && type <= kThreePages) dealPicks(spin, type);
        // Must come before the rank moves on, since the client is sent the rank at which the bonus
        // was won, with a full bar.
        spin.result.set("theme_data", themeData(spin, true));
        const int rank = data["rank"].asInt();
        // The three-page game restarts the ranks at 0, as does any bonus won at the last knot;
        // otherwise 19 becomes 20. Progress is emptied either way.
        data.set("rank", type == kThreePages || rank >= kLastKnot ? 0 : rank + 1).set("progress", 0);
    }

    // onResult sets fields on the returned value and does not store it back, so this has to be the
    // saved table itself.
    static Value state(Play& play) { return play.state.table("fufu2"); }
    static int goalOf(const Play& play) { return play.machine.play["hook"]["goal"].asInt(20); }

    static Value themeData(Play& play, bool full) {
        const Value data = state(play);
        const int goal = goalOf(play);
        return Value::map(
            {{"rank", data["rank"].asInt()}, {"cur_progress", full ? goal : data["progress"].asInt()}, {"goal", goal}});
    }

    // The Grand's pool comes first and the Major's second: a growth of 200 gives 600 and 200.
    // These come on top of the bet multiples in jackpotOf.
    static Value pools(Play& play) {
        const std::int64_t growth = state(play)["growth"].asInt64();
        return Value::list({growth * 3, growth});
    }

    static std::int64_t jackpotOf(Play& play, int code) {
        const std::int64_t bet = play.totalBet();
        const Value pool = pools(play);
        switch (code) {
        case kMini: return bet * 10;
        case kMinor: return bet * 40;
        case kMajor: return bet * 200 + pool[2].asInt64();
        default: return bet * 1000 + pool[1].asInt64();
        }
    }

    // The hold re-spin first shows some of the dynamite held, then every reel spins onto the board that pays.
    static void addHoldBoard(Spin& spin) {
        Board held = spin.shown;
        const List<Cell> dynamite = spin.shown.cellsOf(Value("c"));
        int kept = 0;
        for (const Cell cell : held.cells()) {
            // The first dynamite is always kept and each later one with a chance of 0.6, so the
            // first stop shows at least one whenever the board has any.
            const bool keep = held[cell] == Value("c") && (kept == 0 || spin.random().chance(0.6));
            if (keep) ++kept;
            if (!keep) held[cell] = spin.random().between(0, 8);
        }
        if (dynamite.empty()) return;
        spin.result.set("hold_respin_list", held.toValue());
    }

    static bool fits(const Grid& owner, int col, int row, const Shape& shape) {
        // Has to precede the cell checks, which would otherwise read past the grid: a shape two
        // reels wide at column 5 would need column 6.
        if (col + shape.reels - 1 > kReels || row + shape.rows - 1 > kRows) return false;
        for (int c = col; c < col + shape.reels; ++c)
            for (int r = row; r < row + shape.rows; ++r)
                if (owner[c][r] != 0) return false;
        return true;
    }

    static void startRespin(Spin& spin, int mode) {
        platform::Random& random = spin.random();
        Grid init{}, owner{};
        for (const Cell cell : spin.shown.cellsOf(Value("c")))
            init[cell.reel][cell.row] = 1;

        // The blocks of the last grid: a large one or two first, then the held singles grow upward where they can.
        List<Block> blocks;
        // Writes the block's number, counted from 1, into each of its cells, so 0 in owner means
        // free. It checks nothing itself; the caller makes sure that the cells are free and on the
        // board.
        const auto place = [&](int col, int row, const Shape& shape) {
            blocks.push({col, row, shape});
            for (int c = col; c < col + shape.reels; ++c)
                for (int r = row; r < row + shape.rows; ++r)
                    owner[c][r] = blocks.size();
        };
        // At most one large block is placed: always attempted from mode 2 on, in a random shape,
        // and half the time in mode 1, as a two by two. If 40 tries find no room, the respin goes
        // on without it.
        const int large = mode >= 2 ? 1 : random.chance(0.5) ? 1 : 0;
        for (int tries = 0, placed = 0; placed < large && tries < 40; ++tries) {
            const Shape shape = mode >= 2 ? random.pick(kLarge) : kLarge[1];
            const int col = random.between(1, kReels), row = random.between(1, kRows);
            if (fits(owner, col, row, shape)) {
                place(col, row, shape);
                ++placed;
            }
        }
        for (int col = 1; col <= kReels; ++col)
            for (int row = 1; row <= kRows; ++row) {
                // Held cells inside an earlier block belong to it already. The rest start their
                // own, falling back to a single cell when the drawn shape does not fit, so each
                // held cell ends up in exactly one block.
                if (init[col][row] == 0 || owner[col][row] != 0) continue;
                Shape shape = kSmall[1];
                const Shape taller = random.pick(kSmall);
                if (fits(owner, col, row, taller)) shape = taller;
                place(col, row, shape);
            }
        // A try that hits an occupied cell is spent, so fewer singles than drawn may be added.
        for (int extra = random.between(1, 3); extra > 0; --extra) {
            const int col = random.between(1, kReels), row = random.between(1, kRows);
            if (owner[col][row] == 0) place(col, row, kSmall[1]);
        }

        // The cells that land later, spread over three to five respins.
        List<Cell> later;
        for (int col = 1; col <= kReels; ++col)
            for (int row = 1; row <= kRows; ++row)
                if (owner[col][row] != 0 && init[col][row] == 0) later.push({col, row});
        random.shuffle(later);
        const int steps = random.between(3, 5);
        Grid landed = init;
        // Reads landed as it stands at the call. A block with cells still missing shows its landed
        // cells as singles, 1, and the others as 0.
        const auto gridNow = [&] {
            Grid grid{};
            for (const Block& block : blocks) {
                bool whole = true;
                for (int c = block.col; c < block.col + block.shape.reels; ++c)
                    for (int r = block.row; r < block.row + block.shape.rows; ++r)
                        whole = whole && landed[c][r] != 0;
                for (int c = block.col; c < block.col + block.shape.reels; ++c)
                    for (int r = block.row; r < block.row + block.shape.rows; ++r)
                        grid[c][r] = whole ? block.shape.type : landed[c][r] != 0 ? 1 : 0;
            }
            return grid;
        };
        // Taken before the loop below fills landed, since this is the grid that the respins start
        // from.
        const Grid start = gridNow();
        Value grids = Value::list();
        for (int step = 1; step <= steps; ++step) {
            // Whole-number division still lands everything on the last step: 7 cells over 3 steps
            // give 2, 4 and 7. With fewer cells than steps, some respins land nothing new.
            const int upTo = later.size() * step / steps;
            for (int index = 1; index <= upTo; ++index)
                landed[later[index].reel][later[index].row] = 1;
            grids.push(toValue(gridNow()));
        }

        Grid prizes{};
        for (auto& column : prizes)
            column.fill(-1);
        std::int64_t worth = 0;
        for (const Block& block : blocks) {
            const int prize = block.shape.type >= 4 ? random.pick(largePrizes(block.shape.type))
                              : random.chance(0.06) ? kMini
                                                    : random.pick(List<int>{1, 2, 3, 5, 8});
            // The prize sits only in the block's first cell; its other cells keep -1, so no block
            // is counted twice.
            prizes[block.col][block.row] = prize;
            // With a bet of 1000, a prize of 8 adds 8000 and a Mini adds 10000.
            worth += prize > 0 ? prize * spin.totalBet() : jackpotOf(spin, prize);
        }

        spin.result.set("theme_respin", grids)
            .set("init_respin_list", toValue(start))
            .set("win_respin_list", toValue(prizes))
            .set("respin_all_win", worth);
        spin.withheld = spin.win;
        spin.featureWin += worth;
        spin.endsBatch = true;
        spin.state.set("respin", Value::map({{"coins", spin.win + worth}, {"board", spin.shown}}));
    }

    // The envelopes reveal coins in halves of the bet, steps of the multiplier and extra picks; a completed page
    // refills the picks, and the third page's game pays the Mini and the Grand with its pages.
    static void dealPicks(Spin& spin, int type) {
        platform::Random& random = spin.random();
        const std::int64_t bet = spin.totalBet();
        // All three games have 18 envelopes: one page of 18, two of 9 or three of 6.
        const int page = type == kTwoPages ? 9 : type == kThreePages ? 6 : 18;
        const int initPick = type == kSinglePage ? 5 : type == kTwoPages ? 7 : 6;
        Value items = Value::list();
        int picks = initPick, opened = 0;
        std::int64_t win = 0, jackpots = 0;
        double multiplier = 1;
        while (picks > 0 && opened < 18) {
            --picks;
            ++opened;
            const int kind = random.weighted({70, 15, 15});
            if (kind == 1) {
                const int halves = random.between(2, 20);
                // Half of an odd bet is rounded down at each envelope: 5 halves of 1001 add 2502.
                win = static_cast<std::int64_t>(
                    std::floor(static_cast<double>(win) + halves * static_cast<double>(bet) / 2));
                items.push(Value::map({{"type", 1}, {"value", halves}}));
            } else if (kind == 2) {
                const int step = random.pick(List<int>{50, 100});
                // Steps are hundredths and add up: 50 and 100 make 2.5. The multiplier is applied
                // at the end, so it also raises coins found before it.
                multiplier += step / 100.0;
                items.push(Value::map({{"type", 2}, {"value", step}}));
            } else {
                const int extra = random.between(1, 2);
                picks += extra;
                items.push(Value::map({{"type", 3}, {"value", extra}}));
            }
            // Runs after the pick is spent, so completing a page with the last pick keeps the game
            // going. Picks are set back to the initial number, not added to, and unused ones
            // lapse.
            if (type != kSinglePage && opened % page == 0) {
                picks = initPick;
                if (type == kThreePages && opened == 12) jackpots += jackpotOf(spin, kMini);
                if (type == kThreePages && opened == 18) jackpots += jackpotOf(spin, kGrand);
            }
        }
        // Fills the unopened envelopes for display; none of this is paid.
        Value left = Value::list();
        for (int closed = opened; closed < 18; ++closed)
            left.push(Value::map({{"type", 1}, {"value", random.between(2, 20)}}));
        // Jackpots stay outside the multiplier: a win of 10000 at 2.5 plus a Mini of 10000 pays
        // 35000.
        const std::int64_t prize =
            static_cast<std::int64_t>(std::floor(static_cast<double>(win) * multiplier)) + jackpots;

        Value bonus = spin.result["bonus_game"];
        bonus.set("items", items)
            .set("left_items", left)
            .set("init_pick", initPick)
            .set("init_mul", 1)
            .set("bet", bet)
            .set("bonus_value", prize);
        // Books only the difference from the amount already recorded, which must be read before
        // the next line overwrites it: 5000 recorded and a prize of 35000 add 30000.
        spin.featureWin += prize - spin.state["bonus"]["coins"].asInt64();
        spin.state["bonus"].set("coins", prize);
    }
};

const RegisterHook<FuFuII> registered{50002, 50003};

}
}
